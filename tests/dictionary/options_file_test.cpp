// The dictionary's options file: four lines "1" or "0". A line holding a NUL
// or a text that is not a number is named, the original kept beside the file,
// and no option takes another's value.
#include "dictionary/options_file.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/startup.h"
#include "core/ui_hooks.h"
#include "platform/os/codepage.h"
#include "support/temp_dir.h"

namespace {

TEST(OptionsFile, ADamagedLineIsNamedAndNoOptionTakesAnothersValue) {
    testsupport::TempDir dir;
    sciezka_programu = dir.path();
    std::vector<std::string> messages;
    core::ui().info = [&](const std::string& t) { messages.push_back(t); };
    struct Case {
        const char* what;
        std::string bytes;
        std::array<bool, 4> on;
        const char* message; // nullptr: none
    } const cases[] = {
        {"as written", "0\r\n0\r\n1\r\n1\r\n", {false, false, true, true}, nullptr},
        {"an older, shorter file", "0\r\n1\r\n", {false, true, false, false}, nullptr},
        // A line end lost: the options after it would move up one place.
        {"NUL bytes over line 1 and its end",
         std::string("\0\0\0", 3) + "1\r\n1\r\n1\r\n",
         {true, true, false, false},
         "wiersz 1:"},
        {"random bytes over line 2's end",
         "0\r\n1\x8B\x7F"
         "1\r\n1\r\n",
         {false, true, false, false},
         "wiersz 2:"},
        // Inside a whole file: that line alone.
        {"a NUL for a digit",
         std::string("0\r\n0\r\n\0\r\n1\r\n", 12),
         {false, false, false, true},
         "wiersz 3:"},
        {"a letter", "0\r\nx\r\n1\r\n1\r\n", {false, true, true, true}, "wiersz 2:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("ustaw_s.txt", c.bytes);
        messages.clear();
        core::PlikUcznia plik;
        const OpcjeSzukania o = czytaj_opcje_slownika(plik);
        EXPECT_EQ((std::array<bool, 4>{o.obce, o.polskie, o.cale, o.bez_wielkosci}), c.on);
        if (!c.message) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(dir.file("ustaw_s.txt")), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
        EXPECT_EQ(dir.read("ustaw_s.txt.uszkodzony"), c.bytes);
        // The close writes the options read; the copy stays.
        EXPECT_TRUE(zapisz_opcje_slownika(plik, o));
        EXPECT_EQ(dir.read("ustaw_s.txt.uszkodzony"), c.bytes);
        std::filesystem::remove(dir.file("ustaw_s.txt.uszkodzony"));
    }
    core::reset_ui();
    sciezka_programu.clear();
}

} // namespace
