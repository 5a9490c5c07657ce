/*
 * Tests for the statistics table, which the global tab_cw_info holds from index 1 to ile_cw_info,
 * and for its file of 128-byte rows. They check the row encoding and how zapisz_wynik records a
 * run by moving an exercise's rows to the end. They also check the max_cw_info limit and how a
 * too-long, cut or invalid file is read, its original kept as .uszkodzony. Further checks cover
 * failed and refused writes, seeding from the built-in list cwa_s.txt, own exercises from
 * cwa_su.txt, and opis_statystyki. The fixture starts the course, fixes the clock at kNow and
 * collects each info message.
 */
#include "core/statistics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <vector>

#include "core/course_fixture.h"
#include "core/statistics_fixture.h"
#include "core/errors.h"
#include "core/exercises.h"
#include "core/settings.h"
#include "platform/os/atomic_file.h"
#include "platform/os/date_serial.h"

using testsupport::crlf;

namespace {

using testsupport::kNow;
using testsupport::row;
using StatisticsTest = testsupport::StatisticsFixture;

// ---- The 128-byte row ----

TEST_F(StatisticsTest, RowEncodesFieldByField) {
    TCwInfo r;
    r.nazwa = "010-1-a";
    r.tytul = "Dom";
    r.rodzaj = 6;
    r.kierunek = 2;
    r.kategoria = 1;
    r.data = 45356.5;
    r.wynik = 80;
    r.uruchomienia = 0x01020304;
    r.ukonczone = 1;
    r.dzial = "10";

    // The expected row starts as all zero bytes, so every unused byte of the row must also encode
    // as zero.
    std::string want(128, '\0');
    // Each text field is a length byte followed by its characters: the name at 0, the title at 26
    // and the section at 113.
    want.replace(0, 8,
                 "\x07"
                 "010-1-a");
    want.replace(26, 4,
                 "\x03"
                 "Dom");
    want[92] = 6;
    want[93] = 2;
    want[94] = 1;
    want.replace(96, 8, std::string("\x00\x00\x00\x00\x90\x25\xe6\x40", 8)); // 45356.5
    want[104] = 80;
    // The run count 0x01020304 uses four different bytes so the little-endian order is visible: 04
    // 03 02 01 at bytes 108..111.
    want.replace(108, 4, "\x04\x03\x02\x01");
    want[112] = 1;
    want.replace(113, 3,
                 "\x02"
                 "10");

    unsigned char buf[128];
    r.encode(buf);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 128), want);

    TCwInfo back = TCwInfo::decode(buf);
    EXPECT_EQ(back.nazwa, r.nazwa);
    EXPECT_EQ(back.tytul, r.tytul);
    // The date is compared exactly, so the double goes through encode and decode without any
    // change.
    EXPECT_EQ(back.data, r.data);
    EXPECT_EQ(back.uruchomienia, r.uruchomienia);
    EXPECT_EQ(back.dzial, r.dzial);
}

TEST_F(StatisticsTest, RowTextsAreCutToTheirFields) {
    TCwInfo r;
    r.nazwa = std::string(30, 'n');
    r.tytul = std::string(70, 't');
    r.dzial = std::string(20, 'd');
    unsigned char buf[128];
    r.encode(buf);
    // Texts are cut to the fields' sizes: 30 name characters to 24, 70 title characters to 64, and
    // 20 section characters to 11.
    EXPECT_EQ(buf[0], 24);
    EXPECT_EQ(buf[26], 64);
    EXPECT_EQ(buf[113], 11);

    // Length bytes above the field's size read as the size.
    buf[0] = 200;
    buf[26] = 255;
    buf[113] = 50;
    // decode clamps each length byte to its field's size, so it never reads past a field into the
    // next one.
    TCwInfo back = TCwInfo::decode(buf);
    EXPECT_EQ(back.nazwa, std::string(24, 'n'));
    EXPECT_EQ(back.tytul, std::string(64, 't'));
    EXPECT_EQ(back.dzial, std::string(11, 'd'));
}

// ---- zapisz_wynik ----

TEST_F(StatisticsTest, RecordingRunsMovesRowsToTheEnd) {
    // A hole a deleted own exercise left goes with the first new row.
    set_table({row("010-1-a", CW_SLOWKA), TCwInfo{}, row("110-2-b", CW_ZDANIA), row("203-1-0001", CW_USERA)});
    // Each step gives a run to record and the names and kinds of the whole table afterwards. The
    // hole at index 2 is gone after the first step.
    struct Step {
        int result;
        std::string name;
        int kind;
        bool finished;
        std::vector<std::string> want;
    } steps[] = {
        // The seed row moves to the end and becomes the type-6 row.
        {75, "010-1-A", 6, true, {"110-2-b/81", "203-1-0001/82", "010-1-a/6"}},
        // A second type appends a row after it.
        {-5, "010-1-a", 4, false, {"110-2-b/81", "203-1-0001/82", "010-1-a/6", "010-1-a/4"}},
        // The same type again counts up in place.
        {90, "010-1-a", 6, true, {"110-2-b/81", "203-1-0001/82", "010-1-a/6", "010-1-a/4"}},
        {50, "110-2-b", 12, true, {"203-1-0001/82", "010-1-a/6", "010-1-a/4", "110-2-b/12"}},
        // Both rows of an exercise in the middle move, then the new type is
        // added; the moves leave no holes.
        {60,
         "010-1-a",
         5,
         true,
         {"203-1-0001/82", "110-2-b/12", "010-1-a/6", "010-1-a/4", "010-1-a/5"}},
    };
    for (const Step& s : steps) {
        // The name "010-1-A" of the first step still matches the row "010-1-a".
        EXPECT_TRUE(zapisz_wynik(s.result, s.name, s.kind, 0, s.finished)) << s.name;
        EXPECT_EQ(names(), s.want) << s.name << " " << s.kind;
    }
    // After the steps, index 3 is 010-1-a's kind 6 row. It has two runs, from steps 1 and 3, and
    // keeps the latest result.
    const TCwInfo& a6 = tab_cw_info[3];
    EXPECT_EQ(a6.uruchomienia, 2);
    EXPECT_EQ(a6.wynik, 90);
    EXPECT_EQ(a6.tytul, "Title 010-1-a");
    const TCwInfo& a4 = tab_cw_info[4];
    // The kind 4 row is from step 2. Its section and category are taken from the name, and its
    // date from the fixed clock.
    EXPECT_EQ(a4.wynik, 0); // a negative result is stored as 0
    EXPECT_EQ(a4.ukonczone, 0);
    EXPECT_EQ(a4.uruchomienia, 1);
    EXPECT_EQ(a4.dzial, "10");
    EXPECT_EQ(a4.kategoria, 1);
    EXPECT_EQ(a4.data, kNow);

    // An unknown or empty name records nothing and adds no row.
    EXPECT_FALSE(zapisz_wynik(50, "no-such", 6, 0, true));
    EXPECT_FALSE(zapisz_wynik(50, "", 6, 0, true));
    EXPECT_EQ(ile_cw_info, 5);

    // Own exercises come last in the file.
    ASSERT_TRUE(zapisz_statystyki());
    czytaj_statystyki();
    // Once written and read back, the own exercise's row goes after all the others.
    EXPECT_EQ(names(), (std::vector<std::string>{"110-2-b/12", "010-1-a/6", "010-1-a/4",
                                                 "010-1-a/5", "203-1-0001/82"}));
    EXPECT_EQ(tab_cw_info[2].uruchomienia, 2);
}

TEST_F(StatisticsTest, FullTableRefusesRunsThatNeedNewRows) {
    std::vector<TCwInfo> rows;
    // The table is exactly full: 010-1-a already has a kind 6 row at index 1, and 010-2-z's seed
    // row is last.
    rows.push_back(row("010-1-a", 6, 1));
    for (int i = 2; i < max_cw_info; ++i)
        rows.push_back(row("0" + liczba_z_zerami(5, i), CW_SLOWKA));
    rows.push_back(row("010-2-z", CW_SLOWKA));
    set_table(rows);

    EXPECT_FALSE(zapisz_wynik(70, "010-1-a", 4, 0, true));
    ASSERT_EQ(info.size(), 1u);
    // rfind at position 0 checks that the message starts with the error prefix.
    EXPECT_EQ(info[0].rfind(os::pl("Błąd [max_cw_info] !"), 0), 0u) << info[0];
    EXPECT_EQ(ile_cw_info, max_cw_info);
    EXPECT_EQ(tab_cw_info[1].nazwa, "010-1-a"); // nothing moved

    // Runs that need no new row are still recorded.
    EXPECT_TRUE(zapisz_wynik(70, "010-1-a", 6, 0, true));
    EXPECT_EQ(tab_cw_info[1].uruchomienia, 2);
    EXPECT_TRUE(zapisz_wynik(70, "010-2-z", 4, 0, true));
    EXPECT_EQ(tab_cw_info[max_cw_info].rodzaj, 4);
}

TEST_F(StatisticsTest, ARunCountAtItsTopDoesNotWrap) {
    set_table({row("010-1-a", 6, std::numeric_limits<int32_t>::max())});
    EXPECT_TRUE(zapisz_wynik(70, "010-1-a", 6, 0, true));
    // The count stays at the int32 maximum instead of wrapping negative, while the result is still
    // updated.
    EXPECT_EQ(tab_cw_info[1].uruchomienia, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(tab_cw_info[1].wynik, 70);
}

// ---- Reading and writing the file ----

std::string rows_file(int n) {
    // n valid seed rows named "0" and a five-digit number: i = 3 gives "000003".
    std::string bytes;
    unsigned char buf[128];
    for (int i = 1; i <= n; ++i) {
        row("0" + liczba_z_zerami(5, i), CW_SLOWKA).encode(buf);
        bytes.append(reinterpret_cast<char*>(buf), 128);
    }
    return bytes;
}

std::string with_byte(std::string bytes, size_t at, int value) {
    // The string is taken by value, so each case changes its own copy.
    bytes[at] = static_cast<char>(value);
    return bytes;
}

std::string random_row() {
    std::string junk(128, '\0');
    // The fixed seed gives the same bytes on every run, so a case that fails can be repeated.
    uint32_t x = 20240305;
    for (char& ch : junk) {
        x = x * 1103515245u + 12345u;
        ch = static_cast<char>(x >> 23);
    }
    return junk;
}

std::string nan_date_row() {
    TCwInfo r = row("000003", CW_SLOWKA);
    r.data = std::numeric_limits<double>::quiet_NaN();
    unsigned char buf[128];
    r.encode(buf);
    return std::string(reinterpret_cast<char*>(buf), 128);
}

// Each case gives the file's bytes, the rows expected to be kept, and a piece of the message.
// Bytes past max_cw_info rows, a part row, or a row that fails a range check are all dropped. The
// original is kept as .uszkodzony.
TEST_F(StatisticsTest, AFileTooLongWithAPartRowOrARowNoWriterMakesIsReportedAndKeptBeside) {
    // Written back, the rows beyond the limit or the part row are lost: the
    // original goes aside first.
    struct Case {
        const char* what;
        std::string bytes;
        int rows;
        const char* message;
    };
    const Case cases[] = {
        {"10001 rows", rows_file(max_cw_info + 1), max_cw_info, "Błąd [max_cw_info] !"},
        {"a byte short", rows_file(3).substr(0, 3 * 128 - 1), 2, "uszkodzony"},
        {"a byte over", rows_file(2) + "x", 2, "uszkodzony"},
        // Whole rows that no writer makes: random bytes, one field out of range.
        {"a row of random bytes", rows_file(2) + random_row(), 2, "uszkodzony"},
        {"a result of 101 %", with_byte(rows_file(3), 2 * 128 + 104, 101), 2, "uszkodzony"},
        {"kind 0", with_byte(rows_file(3), 2 * 128 + 92, 0), 2, "uszkodzony"},
        {"finished 2", with_byte(rows_file(3), 2 * 128 + 112, 2), 2, "uszkodzony"},
        {"a name of 25", with_byte(rows_file(3), 2 * 128, 25), 2, "uszkodzony"},
        {"a date of NaN", rows_file(2) + nan_date_row(), 2, "uszkodzony"},
    };
    const std::string path = course.program() + "1/tas_40";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        course.dir.write("program/1/tas_40", c.bytes);
        info.clear();
        EXPECT_TRUE(czytaj_statystyki());
        EXPECT_EQ(ile_cw_info, c.rows);
        // The last row kept is the c.rows-th one, so the rows before the damage were read in
        // order.
        EXPECT_EQ(tab_cw_info[c.rows].nazwa, "0" + liczba_z_zerami(5, c.rows));
        ASSERT_EQ(info.size(), 1u);
        // The message is converted from code page 1250 before searching for the UTF-8 text.
        EXPECT_NE(os::cp1250_to_utf8(info[0]).find(c.message), std::string::npos) << info[0];
        EXPECT_NE(info[0].find(path), std::string::npos);

        // The original is kept beside it; a run and the own exercises write
        // the rows read, with no further message.
        EXPECT_NE(info[0].find(path + ".uszkodzony"), std::string::npos);
        EXPECT_EQ(course.dir.read("program/1/tas_40.uszkodzony"), c.bytes);
        EXPECT_TRUE(zapisz_wynik(50, tab_cw_info[c.rows].nazwa, 6, 0, true));
        EXPECT_TRUE(zapisz_statystyki());
        EXPECT_TRUE(dodaj_cwiczenia_usera());
        EXPECT_EQ(info.size(), 1u);
        // The rows dropped are not written back: the file now holds exactly c.rows rows.
        EXPECT_EQ(stats_file().size(), static_cast<size_t>(c.rows) * 128);
        std::filesystem::remove(path + ".uszkodzony");
    }
}

TEST_F(StatisticsTest, FailedWriteKeepsTheOldFileAtEveryStep) {
    set_table({row("010-1-a", CW_SLOWKA)});
    ASSERT_TRUE(zapisz_statystyki());
    const std::string old = stats_file();
    // Each step of the atomic write is failed in turn. The earlier file must stay byte for byte,
    // with one message for each failure.
    for (const char* step : {"open", "write", "flush", "rename"}) {
        SCOPED_TRACE(step);
        info.clear();
        set_table({row("010-1-b", CW_SLOWKA)});
        os::set_atomic_fail_hook([step](const std::string& s) { return s == step; });
        EXPECT_FALSE(zapisz_statystyki());
        os::set_atomic_fail_hook({});
        EXPECT_EQ(stats_file(), old);
        EXPECT_EQ(info.size(), 1u);
    }
}

TEST_F(StatisticsTest, AnUnreadableFileIsNotReplacedByASeededOne) {
    set_table({row("010-1-a", 6, 3)});
    ASSERT_TRUE(zapisz_statystyki());
    const std::string old = stats_file();
    const std::string path = course.program() + "1/tas_40";
    // This is skipped when the process can read any file.
    if (!testsupport::make_unreadable(path)) GTEST_SKIP() << "this process reads every file";
    EXPECT_FALSE(czytaj_statystyki());
    zaloz_statystyki();
    EXPECT_FALSE(zapisz_statystyki());
    EXPECT_FALSE(dodaj_cwiczenia_usera());
    // After the failed read, seeding, writing and adding own exercises are all refused. Only the
    // read names the file.
    ASSERT_EQ(info.size(), 1u); // the read, naming the file; the refusals are quiet
    EXPECT_NE(info[0].find(path), std::string::npos);
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(stats_file(), old);

    // With read access restored, a successful read allows writes again.
    czytaj_statystyki(); // a good read lifts the refusal
    EXPECT_TRUE(zapisz_statystyki());
}

// ---- Seeding and own exercises ----

TEST_F(StatisticsTest, SeedingFromTheBuiltInList) {
    // The list mixes accepted and rejected lines. " 010-1-A " is trimmed and lowercased, and "01"
    // is accepted with category 0. "010-x-c" is reported because its category is not a digit, and
    // the two-field line is skipped with no message.
    course.write_program("cwa_s.txt",
                         crlf({"7= 010-1-A = Dom =00101", "1=110-2-b=Zdania=60001",
                               "7=01=Short=00101", "7=010-x-c=Bad=00101", "7=only=two"}));
    set_table({row("stale", 6)});
    zaloz_statystyki();
    // Seeding replaces the earlier table; the "stale" row is gone.
    ASSERT_EQ(names(), (std::vector<std::string>{"010-1-a/80", "110-2-b/81", "01/80"}));
    const TCwInfo& a = tab_cw_info[1];
    EXPECT_EQ(a.tytul, "Dom");
    EXPECT_EQ(a.kategoria, 1);
    EXPECT_EQ(a.dzial, "10");
    EXPECT_EQ(a.data, kNow);
    EXPECT_EQ(a.uruchomienia, 0);
    EXPECT_EQ(tab_cw_info[2].kategoria, 2);
    EXPECT_EQ(tab_cw_info[3].kategoria, 0); // a name shorter than 5 characters
    ASSERT_EQ(info.size(), 1u);             // the non-digit category of 010-x-c
    EXPECT_NE(info[0].find("010-x-c"), std::string::npos);
}

TEST_F(StatisticsTest, BuiltInExercisesWithoutARowAreToppedUp) {
    // A first login that could not read the built-in list seeded none of them.
    course.write_program("cwa_s.txt", crlf({"7=010-1-a=Dom=00101", "1=110-2-b=Zdania=60001"}));
    const std::string list = course.program() + "cwa_s.txt";
    if (!testsupport::make_unreadable(list)) GTEST_SKIP() << "this process reads every file";
    // zaloz_statystyki throws core::FileError when the built-in list cannot be read.
    EXPECT_THROW(zaloz_statystyki(), core::FileError);
    set_table({row("203-1-0001", CW_USERA), row("110-2-b", 12, 1)});
    // uzupelnij_statystyki returns how many rows it added: none while the list cannot be read,
    // with one message naming it.
    EXPECT_EQ(uzupelnij_statystyki(), 0);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NE(info[0].find(list), std::string::npos);

    // Once the list reads, the missing ones come in; an exercise with run
    // rows keeps them and gets no seed row.
    ::chmod(list.c_str(), 0600);
    os::set_read_fail_hook({});
    EXPECT_EQ(uzupelnij_statystyki(), 1);
    // Only 010-1-a is added, at the end. 110-2-b already has a run row, so it gets no seed row. A
    // second call finds nothing to add.
    EXPECT_EQ(names(), (std::vector<std::string>{"203-1-0001/82", "110-2-b/12", "010-1-a/80"}));
    EXPECT_EQ(uzupelnij_statystyki(), 0);
}

TEST_F(StatisticsTest, OwnExercisesAreAddedAndVanishedOnesRemoved) {
    const std::string long_name = "203-1-a-rather-long-own-exercise-name";
    course.write_program("cwa_su.txt",
                         crlf({"9=203-1-0001=Seen=00101", "9=205-3-0003= New one =00102",
                               "9=" + long_name + "=Long=00101"}));
    set_table({row("010-1-a", CW_SLOWKA), row("203-1-0001", 6, 1), row("203-1-0001", 4, 1),
               row("203-2-0002", CW_USERA), row("203-2-0002", 6, 3)});
    EXPECT_TRUE(dodaj_cwiczenia_usera());
    // 203-2-0002 is not on the list, so both its rows become holes. 203-1-0001 keeps its two run
    // rows and gets no seed row. The new exercises are added at the end with kind 82, and the long
    // name is cut to 24 characters.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"010-1-a/80", "203-1-0001/6", "203-1-0001/4", "", "",
                                        "205-3-0003/82", long_name.substr(0, 24) + "/82"}));
    const TCwInfo& n = tab_cw_info[6];
    EXPECT_EQ(n.tytul, "New one");
    EXPECT_EQ(n.kategoria, 3);
    // The section "05" is taken from the name's second and third characters, and the title has its
    // spaces dropped.
    EXPECT_EQ(n.dzial, "05");
    EXPECT_TRUE(tab_cw_info[4].dzial.empty());

    // The next login reads the written file and finds nothing new.
    czytaj_statystyki();
    EXPECT_TRUE(dodaj_cwiczenia_usera());
    // The written file leaves out the holes, so the next login finds five rows and nothing to add
    // or report.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"010-1-a/80", "203-1-0001/6", "203-1-0001/4",
                                        "205-3-0003/82", long_name.substr(0, 24) + "/82"}));
    EXPECT_TRUE(info.empty());
}

TEST_F(StatisticsTest, OwnListNamesThatAreNoOwnExerciseAreSkipped) {
    // Such a row would be added again at every login.
    course.write_program("cwa_su.txt", crlf({"9=x-0001=X=00101", "9=203-1-0001=Own=00101"}));
    set_table({row("010-1-a", CW_SLOWKA)});
    // Two logins in a row give the same table, so the non-own name "x-0001" never gets a row.
    for (int login = 1; login <= 2; ++login) {
        EXPECT_TRUE(dodaj_cwiczenia_usera());
        czytaj_statystyki();
        EXPECT_EQ(names(), (std::vector<std::string>{"010-1-a/80", "203-1-0001/82"})) << login;
    }
}

TEST_F(StatisticsTest, AnUnreadableOwnListKeepsTheOwnRows) {
    course.write_program("cwa_su.txt", crlf({"9=205-3-0003=New=00102"}));
    const std::string path = course.program() + "cwa_su.txt";
    if (!testsupport::make_unreadable(path)) GTEST_SKIP() << "this process reads every file";
    set_table({row("203-2-0002", CW_USERA), row("203-2-0002", 6, 3)});
    // With the list unreadable, adding own exercises fails, the own rows stay as they were, and
    // one message is shown.
    EXPECT_FALSE(dodaj_cwiczenia_usera());
    EXPECT_EQ(names(), (std::vector<std::string>{"203-2-0002/82", "203-2-0002/6"}));
    EXPECT_EQ(info.size(), 1u);
}

TEST_F(StatisticsTest, ADamagedOwnListKeepsTheRowsOfTheExercisesItLacks) {
    // Cut short in the middle of its second line.
    course.write_program("cwa_su.txt", crlf({"9=205-3-0003=New=00102", "9=203-2"}));
    set_table({row("203-2-0002", CW_USERA), row("203-2-0002", 6, 3)});
    EXPECT_TRUE(dodaj_cwiczenia_usera());
    // The list is cut off in its second line. Its first exercise is still added, and the own
    // exercise it lacks keeps its rows.
    EXPECT_EQ(names(), (std::vector<std::string>{"203-2-0002/82", "203-2-0002/6", "205-3-0003/82"}));
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NE(info[0].find(course.program() + "cwa_su.txt"), std::string::npos);
}

// A list missing, emptied or naming no own exercise is no word of the
// learner's: the own rows and their results stay, and a message names the
// list once. Deleting an exercise removes its rows by name.
TEST_F(StatisticsTest, AnOwnListThatNamesNoExerciseKeepsTheOwnRows) {
    // The cases are no list, an empty list, blank lines only, and a list naming only a non-own
    // exercise.
    const char* const lists[] = {nullptr, "", "\r\n  \r\n", "9=x-0001=X=00101\r\n"};
    for (const char* list : lists) {
        SCOPED_TRACE(list ? list : "(none)");
        std::filesystem::remove(course.program() + "cwa_su.txt");
        if (list) course.write_program("cwa_su.txt", list);
        set_table({row("010-1-a", CW_SLOWKA), row("203-2-0002", CW_USERA), row("203-2-0002", 6, 3)});
        info.clear();
        EXPECT_TRUE(dodaj_cwiczenia_usera());
        czytaj_statystyki();
        EXPECT_EQ(names(), (std::vector<std::string>{"010-1-a/80", "203-2-0002/82", "203-2-0002/6"}));
        ASSERT_EQ(info.size(), 1u);
        // The path is matched with a following space, so the name found is the list itself.
        EXPECT_NE(info[0].find(course.program() + "cwa_su.txt "), std::string::npos) << info[0];
    }
    // The name is given with spaces around it, yet both of the exercise's rows are removed.
    EXPECT_TRUE(usun_statystyki_cwiczenia(" 203-2-0002 "));
    czytaj_statystyki();
    EXPECT_EQ(names(), (std::vector<std::string>{"010-1-a/80"}));
    // Without own rows there is nothing to keep, and nothing to say.
    std::filesystem::remove(course.program() + "cwa_su.txt");
    info.clear();
    EXPECT_TRUE(dodaj_cwiczenia_usera());
    EXPECT_TRUE(info.empty());
}

// A list of random bytes is there, and damaged: said once, as damaged, and
// not also as empty or missing.
TEST_F(StatisticsTest, ARandomOwnListIsSaidToBeDamagedOnly) {
    std::string junk(600, '\0');
    uint32_t x = 20240305;
    // The same fixed generator as random_row, here filling 600 bytes.
    for (char& c : junk) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 23);
    }
    course.write_program("cwa_su.txt", junk);
    set_table({row("010-1-a", CW_SLOWKA), row("203-2-0002", CW_USERA), row("203-2-0002", 6, 3)});
    EXPECT_TRUE(dodaj_cwiczenia_usera());
    EXPECT_EQ(names(), (std::vector<std::string>{"010-1-a/80", "203-2-0002/82", "203-2-0002/6"}));
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NE(info[0].find(os::pl(" jest uszkodzona.")), std::string::npos) << info[0];
    EXPECT_EQ(info[0].find(os::pl("pusta")), std::string::npos) << info[0];
}

// An exercise name quoted from a damaged list shows its control bytes as
// \xHH, as the values are quoted.
TEST_F(StatisticsTest, AQuotedExerciseNameShowsItsControlBytesAsHex) {
    course.write_program("cwa_s.txt", crlf({std::string("7=010\x01x\x1B[2J-c\x7F=Bad=00101")}));
    zaloz_statystyki();
    ASSERT_EQ(info.size(), 1u);
    // The name is quoted lowercased, its control bytes written as \xHH, followed by the reason it
    // was rejected.
    EXPECT_NE(info[0].find("'010\\x01x\\x1B[2j-c\\x7F': 'x' nie"), std::string::npos) << info[0];
    for (char c : info[0])
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << info[0];
}

TEST_F(StatisticsTest, OwnExercisesFromALeftoverTemporaryFile) {
    // The own exercise is taken from the temporary file cw_tmp.txt.
    course.write_program("cw_tmp.txt", crlf({"9=203-1-0001=From tmp=00101"}));
    set_table({row("010-1-a", CW_SLOWKA)});
    EXPECT_TRUE(dodaj_cwiczenia_usera());
    EXPECT_EQ(names(), (std::vector<std::string>{"010-1-a/80", "203-1-0001/82"}));
}

TEST_F(StatisticsTest, FullTableRefusesNewOwnExercisesButStillRemovesVanishedOnes) {
    course.write_program("cwa_su.txt", crlf({"9=205-3-0003=New=00102"}));
    // max_cw_info - 1 seed rows plus one own row that the list lacks fill the table.
    std::vector<TCwInfo> rows(max_cw_info - 1, row("010-1-a", CW_SLOWKA));
    rows.push_back(row("203-2-0002", CW_USERA));
    set_table(rows);
    EXPECT_FALSE(dodaj_cwiczenia_usera());
    EXPECT_EQ(info, (std::vector<std::string>{os::pl("Błąd [max_cw_info] !")}));
    EXPECT_EQ(ile_cw_info, max_cw_info);
    // The new exercise is refused with a bare error message. The vanished own row still becomes a
    // hole, which the next read drops.
    EXPECT_TRUE(tab_cw_info[max_cw_info].nazwa.empty());
    czytaj_statystyki();
    EXPECT_EQ(ile_cw_info, max_cw_info - 1);
}

// ---- opis_statystyki ----

TEST_F(StatisticsTest, SummaryMarksOnlyTheInterruptedLine) {
    TCwInfo t5 = row("203-1-0001", 5, 2);
    // One run row of kind 5 is unfinished and one of kind 6 finished, with dates two days apart,
    // so each line's fields can be told apart.
    t5.data = os::date_serial(2024, 3, 5) + os::time_fraction(14, 30, 0);
    t5.wynik = 40;
    t5.ukonczone = 0;
    TCwInfo t6 = row("203-1-0001", 6, 1);
    t6.data = os::date_serial(2024, 3, 6) + os::time_fraction(9, 5, 7);
    t6.wynik = 100;
    t6.ukonczone = 1;
    set_table({row("203-1-0001", CW_USERA), t5, row("010-1-a", 6, 4), t6});
    // The space after the name is dropped, and 010-1-a's row is left out. Each line ends in CR
    // alone, and only the unfinished run is marked "(przerwano!)".
    EXPECT_EQ(opis_statystyki("203-1-0001 "),
              os::pl("- Ćwiczenie użytkownika\r"
                     "- Dyktando, ostatnio: 2024-03-05 14:30:00, uruchomienia: 2, wynik: 40 %, "
                     "(przerwano!)\r"
                     "- Wpisywanie tłumaczenia, ostatnio: 2024-03-06 09:05:07, uruchomienia: 1, "
                     "wynik: 100 %\r"));
    // An exercise with no rows gives an empty summary.
    EXPECT_EQ(opis_statystyki("no-such"), "");
}

} // namespace
