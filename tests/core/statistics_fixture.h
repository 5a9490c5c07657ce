#pragma once
// The statistics tests' fixture: the demo course, a user folder with no
// statistics file yet, a fixed clock and the messages collected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/course_fixture.h"
#include "core/settings.h"
#include "core/statistics.h"
#include "platform/os/atomic_file.h"
#include "platform/os/date_serial.h"
#include "platform/os/paths.h"

namespace testsupport {

inline const double kNow = 45356.0 + 14.5 / 24; // 2024-03-05 14:30

// A row as the writers make it, of `runs` runs.
inline TCwInfo row(const std::string& name, int kind, int runs = 0) {
    TCwInfo r;
    r.nazwa = name;
    r.tytul = "Title " + name;
    r.rodzaj = static_cast<uint8_t>(kind);
    r.kategoria = static_cast<uint8_t>(name.size() >= 5 ? name[4] - '0' : 0);
    r.dzial = name.substr(1, 2);
    r.uruchomienia = runs;
    return r;
}

class StatisticsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        course.lay_out();
        course.start();
        sciezka_usera = course.program() + "1/";
        os::make_folder(sciezka_usera);
        core::ui().info = [this](const std::string& t) { info.push_back(t); };
        os::set_clock([] { return kNow; });
        ASSERT_TRUE(czytaj_statystyki()); // a new user's login: no file yet
    }
    void TearDown() override {
        os::set_atomic_fail_hook({});
        os::set_clock({});
    }
    static void set_table(const std::vector<TCwInfo>& rows) {
        ile_cw_info = 0;
        for (const TCwInfo& r : rows)
            tab_cw_info[++ile_cw_info] = r;
    }
    // Name and kind of every row, "" for a hole.
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int i = 1; i <= ile_cw_info; ++i)
            out.push_back(tab_cw_info[i].nazwa.empty()
                              ? ""
                              : tab_cw_info[i].nazwa + "/" + std::to_string(tab_cw_info[i].rodzaj));
        return out;
    }
    std::string stats_file() const { return course.dir.read("program/1/tas_40"); }

    testsupport::CourseFixture course;
    std::vector<std::string> info;
};

} // namespace testsupport
