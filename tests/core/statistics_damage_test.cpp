// The statistics file holds only rows its writers make: anything else is
// damage, named, the original kept beside the file and the other rows read.
// A run is refused only when the rows kept fill the table, and a result
// written on the calendar's last day loads again.
#include "core/statistics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include "core/course_fixture.h"
#include "core/exercises.h"
#include "core/statistics_fixture.h"
#include "core/settings.h"
#include "platform/os/codepage.h"
#include "platform/os/date_serial.h"
#include "platform/os/le_codec.h"

using testsupport::crlf;

namespace {

using testsupport::kNow;
using testsupport::row;
using StatisticsDamage = testsupport::StatisticsFixture;

// ---- Damage inside a row ----

// A file written by the program's own writers, from lists holding what real
// lists hold: Polish letters and a 0xFF byte in names, a TAB in a title, a
// name too short for a category, an own exercise of the generator; runs
// recorded on a later date than the next login's.
std::string written_file(testsupport::CourseFixture& course) {
    course.write_program(
        "cwa_s.txt", os::pl(crlf({"7=001-1-01=Słówka jeden=00101", "7=0ść-2-02=Śląsk\tI=00102",
                                  "5=110-3-01=Zdania=60001"})) +
                         crlf({"7=0\xFF\xFF-1-03=Y=00103"}) + os::pl(crlf({"7=001=Krótka=00101"})));
    course.write_program("cwa_su.txt", crlf({"9=203-1-0001= Ćwiczenie usera [Moje]=00101"}));
    zaloz_statystyki();
    EXPECT_TRUE(dodaj_cwiczenia_usera());
    os::set_clock([] { return kNow + 400; });
    EXPECT_TRUE(zapisz_wynik(70, "001-1-01", 6, 0, true));
    EXPECT_TRUE(zapisz_wynik(-3, "001-1-01", 4, 0, false));
    EXPECT_TRUE(zapisz_wynik(100, "203-1-0001", 12, 0, true));
    os::set_clock([] { return kNow; });
    EXPECT_TRUE(zapisz_statystyki());
    return course.dir.read("program/1/tas_40");
}

TEST_F(StatisticsDamage, ARowNoWriterMakesIsLeftOutNamedAndTheOriginalKept) {
    const std::string good = written_file(course);
    ASSERT_TRUE(czytaj_statystyki());
    ASSERT_TRUE(info.empty()) << info[0];
    const std::vector<std::string> all = names();
    ASSERT_EQ(all,
              (std::vector<std::string>{os::pl("0ść-2-02/80"), "110-3-01/81", "0\xFF\xFF-1-03/80",
                                        "001/80", "001-1-01/6", "001-1-01/4", "203-1-0001/12"}));

    // Row r's bytes changed by `damage`.
    struct Case {
        const char* what;
        int row; // 0-based row of the file
        std::function<void(unsigned char*)> damage;
    };
    auto put = [](size_t at, std::string bytes) {
        return [at, bytes](unsigned char* p) { std::memcpy(p + at, bytes.data(), bytes.size()); };
    };
    auto i32 = [](size_t at, int32_t v) {
        return [at, v](unsigned char* p) { os::le::put_i32(p + at, v); };
    };
    auto f64 = [](size_t at, double v) {
        return [at, v](unsigned char* p) { os::le::put_f64(p + at, v); };
    };
    // A run row turned into a seed row of `kind`, with no run.
    auto seed_of = [](int kind) {
        return [kind](unsigned char* p) {
            p[92] = static_cast<unsigned char>(kind);
            p[104] = p[112] = 0;
            os::le::put_i32(p + 108, 0);
        };
    };
    const Case cases[] = {
        {"zero bytes over the name: a hole", 4, put(0, std::string(40, '\0'))},
        {"random bytes over name and title", 0,
         put(0, std::string("\x0A\x9B\x13q\x01Z\xC4\x05\x7F\x02"
                            "a\x11\x10\x66\x20\x1E\x03g\x88\x0C"
                            "\x15\xE0\x17\x09\x01\x06\x05\x3A"
                            "\x12\x07\x14\x1B\x16\x0D\x81\x19"
                            "\x04\x0E\x1A\x0F",
                            40))},
        {"a name byte below 0x20", 1, put(4, "\x1F")},
        {"a name whose section is another", 4, put(2, "1")},
        {"a section that is not the name's", 5, put(114, "3")},
        {"a category that is not the name's", 4, [](unsigned char* p) { p[94] ^= 2; }},
        {"a category digit of the name flipped", 1, [](unsigned char* p) { p[5] ^= 2; }},
        {"a seed row with a run", 1, i32(108, 1)},
        {"a seed row with a result", 2, put(104, "\x05")},
        {"a seed row finished", 3, put(112, "\x01")},
        {"a run row of 0 runs", 5, i32(108, 0)},
        {"kind 82 on a built-in name", 0, put(92, "\x52")},
        {"kind 80 on an own name", 6, seed_of(CW_SLOWKA)},
        {"kind 81 on an own name", 6, seed_of(CW_ZDANIA)},
        {"a date past 9999-12-31", 4, f64(96, 2958466.0)},
        {"a date before the serial's start", 1, f64(96, -1.0)},
    };
    const std::string path = course.program() + "1/tas_40";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        c.damage(reinterpret_cast<unsigned char*>(bytes.data()) + c.row * TCwInfo::ROZMIAR);
        ASSERT_NE(bytes, good);
        course.dir.write("program/1/tas_40", bytes);
        info.clear();
        EXPECT_TRUE(czytaj_statystyki());
        EXPECT_EQ(info.size(), 1u);
        const std::string said = info.empty() ? std::string() : info[0];
        EXPECT_NE(said.find(os::pl("Plik statystyk ") + path + os::pl(" jest uszkodzony.")),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find(os::pl("zachowano jako ") + path + ".uszkodzony."), std::string::npos)
            << said;
        EXPECT_EQ(course.dir.read("program/1/tas_40.uszkodzony"), bytes);
        auto rest = all;
        rest.erase(rest.begin() + c.row);
        EXPECT_EQ(names(), rest);

        // The login's own exercises write the file without the row (an own
        // exercise that lost its only row gets a new one); nothing more is said.
        EXPECT_TRUE(dodaj_cwiczenia_usera());
        info.clear();
        EXPECT_TRUE(czytaj_statystyki());
        EXPECT_TRUE(info.empty());
        if (c.row == 6) rest.push_back("203-1-0001/82");
        EXPECT_EQ(names(), rest);
        std::filesystem::remove(path + ".uszkodzony");
    }
}

// ---- The table's limit ----

TEST_F(StatisticsDamage, AFullTableTakesARunThatLeavesItFull) {
    std::vector<TCwInfo> rows;
    for (int i = 1; i <= max_cw_info; ++i)
        rows.push_back(row("0" + liczba_z_zerami(5, i), CW_SLOWKA));
    set_table(rows);
    const std::string middle = tab_cw_info[5000].nazwa;

    // The seed row becomes the run row: still 10000 rows.
    EXPECT_TRUE(zapisz_wynik(80, middle, 6, 0, true));
    EXPECT_TRUE(info.empty());
    EXPECT_EQ(ile_cw_info, max_cw_info);
    EXPECT_EQ(names().back(), middle + "/6");
    EXPECT_EQ(tab_cw_info[5000].nazwa, "0" + liczba_z_zerami(5, 5001));

    // A second type would make row 10001: refused, saying what was not saved.
    EXPECT_FALSE(zapisz_wynik(80, middle, 4, 0, true));
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0], os::pl("Błąd [max_cw_info] ! Tabela wyników jest pełna: wynik ćwiczenia '") +
                           middle + "' (" + nazwa_cwiczenia(4) + os::pl(") nie został zapisany."));
    EXPECT_EQ(ile_cw_info, max_cw_info);
    EXPECT_EQ(names().back(), middle + "/6");

    EXPECT_TRUE(zapisz_statystyki());
    EXPECT_TRUE(czytaj_statystyki());
    EXPECT_EQ(ile_cw_info, max_cw_info);
    EXPECT_EQ(tab_cw_info[max_cw_info].uruchomienia, 1);
}

TEST_F(StatisticsDamage, HolesLeaveRoomForNewRuns) {
    // 9990 rows, 7 of them holes left by deleted own exercises; six exercises
    // in the middle, each run once.
    std::vector<TCwInfo> rows;
    std::vector<std::string> run;
    for (int i = 1; i <= 9990; ++i) {
        if (i % 1000 == 700 && i < 7700) {
            rows.push_back(TCwInfo{}); // a hole
            continue;
        }
        rows.push_back(row("0" + liczba_z_zerami(5, i), CW_SLOWKA));
        if (i % 1500 == 0) {
            rows.back().rodzaj = 6;
            rows.back().uruchomienia = 1;
            run.push_back(rows.back().nazwa);
        }
    }
    ASSERT_EQ(rows.size(), 9990u);
    ASSERT_EQ(run.size(), 6u);
    set_table(rows);

    // Twelve runs of new types: each needs a row, and 9983 + 12 fit.
    for (int kind : {4, 5})
        for (const std::string& name : run)
            EXPECT_TRUE(zapisz_wynik(60, name, kind, 0, true)) << name << " " << kind;
    EXPECT_TRUE(info.empty());
    EXPECT_EQ(ile_cw_info, 9995);
    EXPECT_TRUE(zapisz_statystyki());
    EXPECT_TRUE(czytaj_statystyki());
    EXPECT_EQ(ile_cw_info, 9995);
    EXPECT_EQ(names().back(), run.back() + "/5");
}

// ---- The clock's edges ----

TEST_F(StatisticsDamage, ARunOnTheCalendarsLastDayLoadsAgain) {
    const double last_day = os::date_serial(9999, 12, 31);
    struct Case {
        const char* what;
        double clock, stamped;
    } const cases[] = {
        {"noon of 9999-12-31", last_day + 0.5, last_day + 0.5},
        {"a clock past the calendar", last_day + 400, last_day + 86399.0 / 86400},
        {"a clock before the serial's start", -10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_table({row("001-1-01", CW_SLOWKA)});
        os::set_clock([&] { return c.clock; });
        EXPECT_TRUE(zapisz_wynik(90, "001-1-01", 6, 0, true));
        EXPECT_TRUE(zapisz_statystyki());
        // The next login, with the clock put right.
        os::set_clock([] { return kNow; });
        EXPECT_TRUE(czytaj_statystyki());
        EXPECT_TRUE(info.empty()) << info[0];
        ASSERT_EQ(ile_cw_info, 1);
        EXPECT_DOUBLE_EQ(tab_cw_info[1].data, c.stamped);
        EXPECT_EQ(tab_cw_info[1].uruchomienia, 1);
    }
    EXPECT_NE(opis_statystyki("001-1-01").find("1899-12-30"), std::string::npos);
}

} // namespace
