// The own exercise list: which lines are damage, the numbers of new
// exercises at their top, and a save into a full statistics table.
#include <gtest/gtest.h>

#include <filesystem>

#include <vector>

#include "core/course_fixture.h"
#include "core/exercises.h"
#include "core/settings.h"
#include "core/statistics.h"
#include "platform/os/line_file.h"
#include "support/run_list.h"

using testsupport::crlf;
using testsupport::ids;
using testsupport::set_list;

namespace {

class OwnList : public ::testing::Test {
  protected:
    void SetUp() override {
        course.lay_out();
        course.start();
        core::ui().info = [this](const std::string& t) { info.push_back(t); };
        wyczysc_statystyki();
        ile_w_liscie = 0;
    }
    void TearDown() override {
        wyczysc_statystyki();
        ile_w_liscie = 0;
    }
    // The list as the program writes it: a new exercise, then one replaced
    // under its name, titles with Polish letters, a TAB and an "=".
    // The own list as given, and a learner whose statistics hold rows of
    // these own exercises only.
    void list_and_rows(const std::string& list, const std::vector<std::string>& rows) {
        course.write_program("cwa_su.txt", list);
        std::filesystem::create_directories(course.program() + "1");
        sciezka_usera = course.program() + "1/";
        ASSERT_TRUE(czytaj_statystyki());
        ile_cw_info = 0;
        for (const std::string& name : rows) {
            tab_cw_info[++ile_cw_info].nazwa = name;
            tab_cw_info[ile_cw_info].rodzaj = CW_USERA;
        }
        info.clear();
    }
    std::string written_list() {
        course.write_program("cwa_su.txt", "");
        std::filesystem::remove(course.program() + "cwa_su.txt");
        set_list({101, 60002});
        EXPECT_TRUE(zapisz_cwiczenie_usera("201-1", os::pl("Żółw\tą=b"), 1));
        set_list({103});
        EXPECT_TRUE(zapisz_cwiczenie_usera("203-2", "Drugie", 1));
        EXPECT_TRUE(zapisz_cwiczenie_usera("201-1-0001", os::pl("Śpiew"), 1));
        return course.read_program("cwa_su.txt");
    }

    testsupport::CourseFixture course;
    std::vector<std::string> info;
};

// What the writer writes is no damage; every line it never writes is.
TEST_F(OwnList, ALineTheWriterNeverWritesIsDamage) {
    const std::string written = written_list();
    std::vector<std::string> lines = os::split_lines(written);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lista_uszkodzona(lines)) << written;
    for (const std::string& l : lines)
        EXPECT_TRUE(linia_cwiczenia_usera(l)) << l;
    EXPECT_TRUE(info.empty());

    struct Case {
        const char* what;
        std::string line;
        bool damaged;
    } cases[] = {
        {"written", "9=201-1-0007=Tytu\xb3=00101=60002", false},
        {"blank line", "   ", false},
        {"blanks after the cells", "9=201-1-0007=T=00101  ", false},
        {"cells separated by blanks", "9=201-1-0007=T=00101 00102", false},
        {"a NUL in the title", std::string("9=201-1-0007=T\0t=00101", 22), true},
        {"a NUL alone", std::string("\0\0", 2), true},
        {"two fields", "9=201-1-0007=T", true},
        {"no cell", "9=201-1-0007=T=", true},
        {"a cell of four digits", "9=201-1-0007=T=0010", true},
        {"a cell of six digits", "9=201-1-0007=T=001011", true},
        {"a letter in a cell", "9=201-1-0007=T=00a01", true},
        {"a cell after another separator", "9=201-1-0007=T=00101x00102", true},
        {"an empty name", "9= =T=00101", true},
        {"a name of another list", "9=s01-1-01=T=00101", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lista_uszkodzona({lines[0], c.line, lines[1]}), c.damaged);
    }
}

// Ten NUL bytes from the line end of the first exercise: the list is named
// at the login, neither exercise loses its statistics rows, the damaged line
// gives no exercise and the list is never written.
TEST_F(OwnList, NulBytesOverALineEndAreNamedAndTakeNoRows) {
    std::string bytes = written_list();
    const size_t end = bytes.find("\r\n");
    bytes.replace(end, 10, std::string(10, '\0'));
    // The rows both exercises had before the damage.
    list_and_rows(bytes, {"201-1-0001", "203-2-0002"});

    dodaj_cwiczenia_usera();
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NE(info[0].find(course.program() + "cwa_su.txt"), std::string::npos) << info[0];
    EXPECT_EQ(tab_cw_info[1].nazwa, "201-1-0001");
    EXPECT_EQ(tab_cw_info[2].nazwa, "203-2-0002");

    czytaj_cwiczenie("201-1-0001");
    EXPECT_EQ(ile_w_liscie, 0); // no stray ID from the line that took in the next
    set_list({102});
    EXPECT_FALSE(zapisz_cwiczenie_usera("201-1", "Nowe", 1));
    EXPECT_EQ(course.read_program("cwa_su.txt"), bytes);
}

// A line whose cells are not the writer's (a digit overwritten) gives its
// exercise no row: the list is damaged, its rows kept, and nothing new.
TEST_F(OwnList, ADamagedLineGetsNoStatisticsRow) {
    std::string bytes = written_list();
    const size_t cell = bytes.rfind("=00103"); // the second exercise's cell
    ASSERT_NE(cell, std::string::npos);
    bytes[cell + 3] = 'x';
    list_and_rows(bytes, {"201-1-0001"});
    dodaj_cwiczenia_usera();
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(ile_cw_info, 1) << tab_cw_info[2].nazwa;
    EXPECT_EQ(tab_cw_info[1].nazwa, "201-1-0001");
}

// The number is read over the whole suffix: past 9999 a save never repeats
// a name. Suffixes longer than nine digits are no number the writer wrote.
TEST_F(OwnList, NewNumbersFollowTheHighestUpToNineDigits) {
    struct Case {
        std::vector<std::string> list;
        std::vector<std::string> added; // two saves of the same code
    } cases[] = {
        {{"9=203-2-0001=A=00101", "9=203-2-0004=B=00101"}, {"203-2-0005", "203-2-0006"}},
        {{"9=203-2-9999=A=00101"}, {"203-2-10000", "203-2-10001"}},
        {{"9=203-2-999999998=A=00101"}, {"203-2-999999999", ""}},
        {{"9=203-2-0003=A=00101", "9=203-2-1234567890=B=00101"}, {"203-2-0004", "203-2-0005"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.back());
        course.write_program("cwa_su.txt", crlf(c.list));
        std::vector<std::string> want = c.list;
        for (const std::string& name : c.added) {
            info.clear();
            set_list({102});
            EXPECT_EQ(zapisz_cwiczenie_usera("203-2", "N", 1), !name.empty());
            if (name.empty()) {
                ASSERT_EQ(info.size(), 1u);
                EXPECT_NE(info[0].find("999999999"), std::string::npos) << info[0];
                EXPECT_NE(info[0].find(os::pl("nie zostało zapisane")), std::string::npos);
                continue;
            }
            EXPECT_TRUE(info.empty());
            want.push_back("9=" + name + "=N=00102");
        }
        EXPECT_EQ(course.read_program("cwa_su.txt"), crlf(want));
    }
}

// A new exercise needs a free row of the statistics table (holes are free);
// one saved into a full table would be reported saved and never reachable.
TEST_F(OwnList, ANewExerciseNeedsAFreeStatisticsRow) {
    struct Case {
        int rows, holes;
        bool saved;
    } cases[] = {{max_cw_info - 1, 0, true}, {max_cw_info, 0, false}, {max_cw_info, 1, true}};
    const std::string list = crlf({"9=203-2-0001=A=00101"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, holes " + std::to_string(c.holes));
        wyczysc_statystyki();
        for (int i = 1; i <= c.rows; ++i)
            tab_cw_info[i].nazwa = i <= c.holes ? "" : "s01-1-" + std::to_string(i);
        tab_cw_info[c.rows].nazwa = "203-2-0001"; // the row of the exercise listed
        tab_cw_info[c.rows].rodzaj = CW_USERA;
        ile_cw_info = c.rows;
        EXPECT_EQ(wolne_wiersze_statystyki(), max_cw_info - c.rows + c.holes);
        course.write_program("cwa_su.txt", list);
        info.clear();
        set_list({102});
        EXPECT_EQ(zapisz_cwiczenie_usera("203-2", "B", 1), c.saved);
        if (c.saved) {
            EXPECT_EQ(course.read_program("cwa_su.txt"), list + "9=203-2-0002=B=00102\r\n");
            // The saved exercise gets its row: holes are no rows.
            dodaj_cwiczenia_usera(); // the table only: no statistics file was loaded
            EXPECT_EQ(tab_cw_info[ile_cw_info].nazwa, "203-2-0002");
            EXPECT_TRUE(info.empty()) << info[0];
            continue;
        }
        EXPECT_EQ(course.read_program("cwa_su.txt"), list);
        ASSERT_EQ(info.size(), 1u);
        EXPECT_NE(info[0].find(os::pl("pełna")), std::string::npos) << info[0];
        // An exercise already on the list is still saved over, and deleted.
        EXPECT_TRUE(zapisz_cwiczenie_usera("203-2-0001", "C", 1));
        EXPECT_TRUE(zapisz_cwiczenie_usera("203-2-0001", "", 0));
        EXPECT_EQ(course.read_program("cwa_su.txt"), "");
    }
}

} // namespace
