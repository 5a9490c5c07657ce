// NUL bytes in the own-word, comment and correction lines: no writer writes
// them, so such a line is not understood, named, and kept as it was read.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/course_fixture.h"
#include "core/items.h"
#include "platform/os/line_file.h"

namespace {

using testsupport::CourseFixture;
using testsupport::crlf;
using testsupport::item_line;

// The own-word rule over what the writer writes (Polish letters, a TAB, an
// "=" written as "#") and over lines it never writes.
TEST(OwnWordLineRule, TheWritersLinesAreUnderstoodAndNulLinesAreNot) {
    CourseFixture f;
    f.lay_out();
    f.start();
    const int i = ++baza.ile_slow;
    baza.slowo_usera[i] = 1;
    baza.id_slowa[i] = 40001;
    baza.grupa[i] = 2;
    baza.poziom[i] = 1;
    baza.rodzaj[i] = 1;
    baza.slowo_obce[i] = os::pl("żółw\tx=y");
    baza.tlumaczenie[i] = os::pl("Ślimak");
    przebuduj_indeks();
    ASSERT_TRUE(zapisz_slowka_usera());
    const auto written = os::split_lines(f.read_program("sbusr.txt"));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(wiersz_slowka_usera_zrozumialy(written[0])) << written[0];

    std::string nul_in_text = written[0];
    nul_in_text[20] = '\0';
    struct Case {
        std::string line;
        bool understood;
    } cases[] = {
        {item_line(2, true, 40002, 1, 1, "a"), true},
        {"short", true},
        {nul_in_text, false},
        {std::string("\0\0\0", 3), false},
        {"zz 140007 11 bad = x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wiersz_slowka_usera_zrozumialy(c.line), c.understood) << c.line;
}

// Zeros over the start of a line, or inside it: the file is named, its copy
// kept, the other lines load, and the line goes back byte for byte after a
// session's write that changed the others.
TEST(LearnerLinesNul, ALineHoldingANulIsNamedAndWrittenBackAsRead) {
    CourseFixture f;
    struct Case {
        const char* file;
        std::string first, damaged, last;
        bool (*save)();
    } cases[] = {
        {"sbusr.txt", item_line(2, true, 40001, 1, 1, "a"),
         item_line(2, true, 40002, 1, 1, std::string("b\0b", 3)), item_line(2, true, 40003, 1, 1, "c"),
         zapisz_slowka_usera},
        {"sbusr.txt", item_line(2, true, 40001, 1, 1, "a"), std::string(4, '\0'),
         item_line(2, true, 40003, 1, 1, "c"), zapisz_slowka_usera},
        {"kom_user.txt", "101 = a", std::string("\0\0\0\0 = b", 8), "103 = c", zapisz_komentarze},
        {"kom_user.txt", "101 = a", std::string("102 = b\0b", 9), "103 = c", zapisz_komentarze},
        {"korekta_dane.txt", "101 = a = 1000 =b=", std::string("\0\0\0 = a = 0000 =b=", 18),
         "103 = c = 0100 =d=", zapisz_korekte},
        {"korekta_dane.txt", "101 = a = 1000 =b=", std::string("102 = a = 00\0\0 =b=", 18),
         "103 = c = 0100 =d=", zapisz_korekte},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + os::cp1250_to_utf8(c.damaged.substr(0, 9)));
        testsupport::reset_course_globals();
        std::filesystem::remove_all(f.program());
        f.lay_out();
        f.write_program("korekta_panel.cfg", "");
        const std::string bytes = crlf({c.first, c.damaged, c.last});
        f.write_program(c.file, bytes);
        f.messages.clear();
        f.start();
        ASSERT_EQ(f.messages.size(), 1u);
        EXPECT_NE(f.messages[0].find(f.program() + c.file + " "), std::string::npos) << f.messages[0];
        EXPECT_EQ(f.read_program(std::string(c.file) + ".uszkodzony"), bytes);
        // The lines around it load.
        if (std::string(c.file) == "sbusr.txt") {
            EXPECT_GE(znajdz_slowko(40001), 1);
            EXPECT_GE(znajdz_slowko(40003), 1);
            EXPECT_LT(znajdz_slowko(40002), 1);
        } else if (std::string(c.file) == "kom_user.txt") {
            EXPECT_EQ(baza.komentarz[1], "a");
            EXPECT_EQ(baza.komentarz[2], "");
            EXPECT_EQ(baza.komentarz[3], "c");
        } else {
            EXPECT_EQ(baza.ma_korekte[1], 1);
            EXPECT_EQ(baza.ma_korekte[2], 0);
            EXPECT_EQ(baza.ma_korekte[3], 1);
        }
        // A session's write, giving item 102 (or the own word 40002) a line of its own.
        baza.komentarz[2] = "new";
        baza.ma_korekte[2] = 1;
        if (const int own = znajdz_slowko(40001); own >= 1) {
            baza.id_slowa[own] = 40002;
            przebuduj_indeks();
        }
        ASSERT_TRUE(c.save());
        const auto lines = os::split_lines(f.read_program(c.file));
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.damaged), lines.end());
    }
}

} // namespace
