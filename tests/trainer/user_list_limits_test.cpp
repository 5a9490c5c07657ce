// The user list usr.t at its edges: damaged lines, the top ID, more users
// than the choice shows, and a name the other program added meanwhile.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "core/startup.h"
#include "core/state.h"
#include "core/text.h"
#include "core/ui_hooks.h"
#include "platform/os/codepage.h"
#include "platform/os/line_file.h"
#include "platform_ui/qt_app.h"
#include "shared/form10.h"
#include "shared/form9.h"
#include "shared/users.h"
#include "support/message_box_png.h"
#include "support/temp_dir.h"
#include "support/typing.h"
#include "trainer/user_fixture.h"

namespace {

using UserListLimits = testsupport::UserFixture;

// A line holding a NUL, or whose ID is no positive number, is no line the
// writer writes: named, kept as read through a later add, and a user whose
// line still begins with his ID is offered, named up to the NUL.
TEST_F(UserListLimits, DamagedLinesAreNamedKeptAndTheirUsersOffered) {
    std::string nul_over_line_end = "1=Anna\r\n2=Bartek\r\n";
    nul_over_line_end.replace(6, 4, std::string(4, '\0'));
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> offered;
    } cases[] = {
        {"NUL over a line end", nul_over_line_end, {"Anna"}},
        {"NUL before the first =", std::string("1\0=Anna\r\n2=Ola\r\n", 16), {"Ola"}},
        {"NUL alone", std::string("\0\0\r\n2=Ola\r\n", 11), {"Ola"}},
        {"IDs no positive number", "0=Zero\r\n-3=Minus\r\n+4=Plus\r\n2=Ola\r\n", {"Ola"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir fresh;
        sciezka_programu = fresh.path();
        fresh.write("usr.t", c.bytes);
        std::filesystem::create_directory(fresh.file("2")); // a user whose line was hit
        info.clear();
        wczytaj_userow();
        ASSERT_EQ(ile_userow, static_cast<int>(c.offered.size()));
        for (int i = 1; i <= ile_userow; ++i)
            EXPECT_EQ(nazwy_userow[i], c.offered[i - 1]);
        ASSERT_EQ(info.size(), 1u);
        EXPECT_NE(info[0].find(fresh.file("usr.t") + " "), std::string::npos) << info[0];
        EXPECT_EQ(fresh.read("usr.t.uszkodzony"), c.bytes);

        int id = 0;
        ASSERT_EQ(dodaj_usera("Cezary", &id), WynikDodania::dodany);
        EXPECT_EQ(id, 3);
        const std::string after = fresh.read("usr.t");
        // Every line comes back byte for byte; the new user is added.
        for (const std::string& line : os::split_lines(c.bytes))
            EXPECT_NE(after.find(line + "\r\n"), std::string::npos) << line;
        EXPECT_NE(after.find("3=Cezary\r\n"), std::string::npos);
        EXPECT_EQ(after.size(), c.bytes.size() + 10);
    }
}

// Past the highest ID an int holds the lowest free one is taken: none that
// a line of usr.t (kept aside too) or an entry of the program folder uses.
TEST_F(UserListLimits, ANewIdNeverWrapsPastTheTop) {
    const int top = std::numeric_limits<int>::max();
    dir.write("usr.t", IntToStr(top) + "=Max\r\n1=Anna\r\n3 x=Zly\r\n4=\r\n0005=Ewa\r\n");
    std::filesystem::create_directory(dir.file("2"));
    dir.write("3", "a file");
    std::filesystem::create_directory(dir.file("1000000000"));
    wczytaj_userow();
    int first = 0, second = 0;
    ASSERT_EQ(dodaj_usera("Nowy", &first), WynikDodania::dodany);
    ASSERT_EQ(dodaj_usera("Drugi", &second), WynikDodania::dodany);
    EXPECT_EQ(first, 6); // 1, 2 (a folder), 3 (a file), 4 and 5 are taken
    EXPECT_EQ(second, 7);
    EXPECT_EQ(folder_usera(first), dir.path() + "6/");

    // One below the top still counts up to it.
    testsupport::TempDir below;
    sciezka_programu = below.path();
    below.write("usr.t", IntToStr(top - 1) + "=Max\r\n");
    wczytaj_userow();
    int id = 0;
    ASSERT_EQ(dodaj_usera("Nowy", &id), WynikDodania::dodany);
    EXPECT_EQ(id, top);
    ASSERT_EQ(dodaj_usera("Drugi", &id), WynikDodania::dodany);
    EXPECT_EQ(id, 1);
}

// The choice says when usr.t holds more users than it lists; 50 say nothing.
TEST_F(UserListLimits, TheChoiceSaysWhenUsersAreNotListed) {
    for (int users : {50, 51, 53}) {
        SCOPED_TRACE(users);
        std::string bytes;
        for (int i = 1; i <= users; ++i)
            bytes += std::to_string(i) + "=u" + std::to_string(i) + "\r\n";
        dir.write("usr.t", bytes);
        info.clear();
        TForm9 w;
        EXPECT_EQ(w.ComboBox1.Items().Count(), 50);
        if (users == 50) {
            EXPECT_TRUE(info.empty());
            continue;
        }
        ASSERT_EQ(info.size(), 1u);
        const std::string& said = info[0];
        EXPECT_NE(said.find(dir.file("usr.t")), std::string::npos) << said;
        EXPECT_NE(said.find(" " + std::to_string(users) + " "), std::string::npos) << said;
        EXPECT_NE(said.find("50"), std::string::npos) << said;
        if (users == 53)
            testsupport::grab_message_box(os::pl(info[0]),
                                          "trainer/users/more_users_than_listed.png");
        EXPECT_EQ(dir.read("usr.t"), bytes);
    }
}

// The other program added "Kasia" while the choice was open: adding her here
// is refused, and the open list then holds her to pick, in the trainer's
// choice and in the dictionary's alike.
TEST_F(UserListLimits, ANameAlreadyInTheFileRefreshesTheOpenList) {
    for (bool slownik : {false, true}) {
        SCOPED_TRACE(slownik ? "dictionary" : "trainer");
        dir.write("usr.t", "1=Anna\r\n");
        Form10 = new TForm10;
        TForm9 w(slownik);
        ASSERT_EQ(w.ComboBox1.Items().Count(), 1);
        dir.write("usr.t", "1=Anna\r\n2=Kasia\r\n");
        info.clear();
        testsupport::run_modal(w, [&](ui::Window& shown) {
            ui::set_next_modal_hook([&](ui::Window& nowy) {
                testsupport::type_with_keys(&Form10->Edit1, "kasia");
                testsupport::key_click(&nowy, Qt::Key_Return);
                EXPECT_TRUE(nowy.isVisible());
                testsupport::key_click(&nowy, Qt::Key_Escape);
            });
            testsupport::click(&w.TransparentButton1);
            EXPECT_TRUE(shown.isVisible());
            shown.close();
        });
        ASSERT_EQ(info.size(), 1u);
        EXPECT_EQ(info[0], "Wpisany identyfikator już istnieje. Proszę wprowadzić inny.");
        ASSERT_EQ(w.ComboBox1.Items().Count(), 2);
        EXPECT_EQ(w.ComboBox1.Items()[1], "Kasia");
        EXPECT_EQ(dir.read("usr.t"), "1=Anna\r\n2=Kasia\r\n");
        delete Form10;
        Form10 = nullptr;
    }
}

} // namespace
