// Where a print goes without a printer: a new PDF in the documents folder
// (the home folder when there is none), numbered beside the earlier ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/ui/printer.h"
#include "platform_ui/qt_app.h"
#include "support/temp_dir.h"

namespace {

using namespace testsupport;

// Sets an environment variable for the test's lifetime.
class EnvVar {
  public:
    EnvVar(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PdfFolder, TheDocumentsFolderOrElseTheHome) {
    qt_app();
    struct Case {
        const char* name;
        const char* user_dirs; // the line of user-dirs.dirs, nullptr: no file
        const char* made;      // a folder made in the home, nullptr: none
        const char* expected;  // below the home
    } const cases[] = {
        {"no documents folder", nullptr, nullptr, ""},
        {"the usual one", nullptr, "Documents", "Documents"},
        {"the one the user named", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"", "Dokumenty",
         "Dokumenty"},
        {"named but gone", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir home;
        const std::string root = home.path().substr(0, home.path().size() - 1);
        EnvVar h("HOME", root);
        EnvVar config("XDG_CONFIG_HOME", home.file(".config"));
        if (c.user_dirs) home.write(".config/user-dirs.dirs", std::string(c.user_dirs) + "\n");
        if (c.made) std::filesystem::create_directories(home.file(c.made));
        const std::string expected = *c.expected ? home.file(c.expected) : root;
        EXPECT_EQ(ui::pdf_folder(), expected);
        EXPECT_EQ(ui::new_pdf_file("lista_slowek"), expected + "/lista_slowek.pdf");
    }
}

TEST(PdfFolder, ANewFileIsNumberedBesideTheEarlierOnes) {
    TempDir dir;
    ui::set_pdf_folder(dir.path());
    struct Case {
        std::string title, made, expected;
    } const cases[] = {
        {"lista_slowek", "", "lista_slowek.pdf"},
        {"lista_slowek", "lista_slowek.pdf", "lista_slowek (2).pdf"},
        {"lista_slowek", "lista_slowek (2).pdf", "lista_slowek (3).pdf"},
        {"Pomoc", "Pomoc.pdf/", "Pomoc (2).pdf"}, // a folder of the name counts too
        {"Słówka: a/b\\c", "", "Słówka: a_b_c.pdf"},
        {" .Tytuł. ", "", "Tytuł.pdf"},
        {"\t", "", "_.pdf"},
        {"", "", "wydruk.pdf"},
        // 63 letters, then one of two bytes: not cut in two.
        {std::string(63, 'a') + "ł", "", std::string(63, 'a') + ".pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + " after " + c.made);
        if (!c.made.empty()) {
            if (c.made.back() == '/')
                std::filesystem::create_directories(dir.file(c.made));
            else
                dir.write(c.made, "%PDF-");
        }
        EXPECT_EQ(ui::new_pdf_file(c.title), dir.file(c.expected));
    }
    ui::set_pdf_folder("");
}

} // namespace
