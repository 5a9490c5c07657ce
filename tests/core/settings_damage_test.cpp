// Damage inside the settings file: a line holding a NUL or a text that is not
// a number is named, the original kept beside the file, and no line takes
// another line's value; a file of an older layout (fewer lines) is no damage.
#include "core/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/items.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/ui_hooks.h"
#include "platform/os/codepage.h"
#include "platform/os/line_file.h"
#include "course_fixture.h"
#include "settings_fixture.h"
#include "support/temp_dir.h"

namespace {

// A file the writer could have written, every line off its default where it
// can be, so a line that took its neighbour's value shows.
const std::vector<std::string> kSaved = {
    "3",  "1",  "2", "3", "4", "1", "2",    "3",    "4",   "1", "2", "3",  "4",   "1",
    "2",  "3",                                                                           // 1-16
    "0",  "2",                                                                           // 17, 18
    "0",  "17", "1", "0", "0", "5", "1",    "299",  "0",   "0", "1", "1",  "0",   "300", // 19-32
    "55", "13", "0", "1", "9", "9", "2.50", "2.50",                                      // 33-40
    "0",  "0",  "1", "0", "1", "1", "1",    "0",    "150", "1", "7", "12", "321", "0"};  // 41-54

using testsupport::crlf;

// Where line n (1-based) of kSaved starts in its file.
size_t start_of(int n) {
    size_t at = 0;
    for (int k = 1; k < n; ++k)
        at += kSaved[static_cast<size_t>(k - 1)].size() + 2;
    return at;
}

// kSaved's file with `bytes` written over it from line n's start plus `skip`.
std::string over(int n, size_t skip, const std::string& bytes) {
    std::string s = crlf(kSaved);
    s.replace(start_of(n) + skip, bytes.size(), bytes);
    return s;
}

class SettingsDamage : public testsupport::SettingsFixture {
  protected:
    // Reads `bytes` as the settings file; the message thrown, empty when none.
    std::string load(const std::string& bytes) {
        dir.write("ustaw_tas_40.txt", bytes);
        wyczysc_ustawienia();
        sciezka_usera = dir.path();
        try {
            czytaj_ustawienia();
        } catch (const core::ConversionError& e) {
            return e.what();
        }
        return {};
    }
    // The value line n of kSaved gives as read (the counter one up).
    static int saved(int n) { return n == 51 ? 8 : std::stoi(kSaved[static_cast<size_t>(n - 1)]); }
};

TEST_F(SettingsDamage, ADamagedLineIsNamedAndNoLineTakesAnothersValue) {
    const TUstawienia defaults;
    struct Case {
        const char* what;
        std::string bytes;
        int line;        // the first damaged line named
        int defaults_to; // last line keeping its default: the line alone, or 54 when a line end was
                         // lost
    };
    const Case cases[] = {
        // A line end lost: the lines after it would move up one place.
        {"NUL bytes over line 41 and its line end", over(41, 0, std::string(3, '\0')), 41, 54},
        {"NUL bytes from inside line 34 over its end", over(34, 1, std::string(3, '\0')), 34, 54},
        {"0xFF bytes over line 34's end", over(34, 2, "\xFF\xFF"), 34, 54},
        {"random bytes over line 49's end", over(49, 1, "\x8Bq\x1F\x03"), 49, 54},
        {"NUL bytes over line 52's line end", over(52, 2, std::string(2, '\0')), 52, 54},
        // Inside a digit field of a whole file: that line alone.
        {"a NUL for a digit", over(18, 0, std::string(1, '\0')), 18, 18},
        {"a NUL over a CR", over(53, 3, std::string(1, '\0')), 53, 53},
        {"a letter in a number", over(49, 1, "x"), 49, 49},
        {"NUL bytes in the multiplier", over(40, 1, std::string(2, '\0')), 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        const std::string what = load(c.bytes);
        EXPECT_NE(what.find(dir.file("ustaw_tas_40.txt")), std::string::npos) << what;
        EXPECT_NE(what.find("wiersz " + std::to_string(c.line) + ":"), std::string::npos) << what;
        EXPECT_NE(what.find(os::pl("zachowano jako ") + dir.file("ustaw_tas_40.txt.uszkodzony")),
                  std::string::npos)
            << what;
        const bool line_end_lost = c.defaults_to == 54;
        EXPECT_EQ(what.find(os::pl("zginął koniec wiersza")) != std::string::npos, line_end_lost)
            << what;
        EXPECT_TRUE(stan_ustawien.uszkodzony);
        for (int n = 1; n <= LINII_USTAWIEN; ++n) {
            if (n == 39 || n == 40) continue;
            // A doubled line damaged alone keeps its twin's value.
            const bool own_default = n >= c.line && n <= c.defaults_to;
            EXPECT_EQ(ustawienia.linia[n], own_default ? defaults.linia[n] : saved(n))
                << "line " << n;
        }
        EXPECT_DOUBLE_EQ(ustawienia.mnoznik, c.line <= 39 && line_end_lost ? 1.2 : 2.5);

        // The close writes the file whole; the original stays beside it.
        EXPECT_TRUE(zapisz_ustawienia());
        EXPECT_EQ(os::split_lines(file()).size(), 54u);
        EXPECT_EQ(dir.read("ustaw_tas_40.txt.uszkodzony"), c.bytes);
        EXPECT_EQ(load(file()), "");
        EXPECT_FALSE(stan_ustawien.uszkodzony);
        std::filesystem::remove(dir.file("ustaw_tas_40.txt.uszkodzony"));
    }
}

TEST_F(SettingsDamage, FewerLinesAreAnOlderLayoutNotDamage) {
    const TUstawienia defaults;
    for (size_t lines : {52u, 50u, 36u, 1u}) {
        SCOPED_TRACE(std::to_string(lines) + " lines");
        auto text = kSaved;
        text.resize(lines);
        // A last line without its line end is no damage either.
        std::string bytes = crlf(text);
        if (lines == 50u) bytes.resize(bytes.size() - 2);
        EXPECT_EQ(load(bytes), "");
        EXPECT_FALSE(stan_ustawien.uszkodzony);
        EXPECT_EQ(ustawienia.linia[1], 3);
        EXPECT_EQ(ustawienia.linia[lines], saved(static_cast<int>(lines)));
        EXPECT_EQ(ustawienia.linia[53], defaults.linia[53]);
        EXPECT_FALSE(dir.exists("ustaw_tas_40.txt.uszkodzony"));
    }
    EXPECT_TRUE(messages.empty());
}

} // namespace
