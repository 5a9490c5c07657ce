#pragma once
// The repetition store over the small course (101, 102, 103, 60001, 60002)
// in a fresh user folder, the clock fixed at 2024-03-05 14:30, messages
// collected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/items.h"
#include "core/repetitions.h"
#include "core/settings.h"
#include "core/ui_hooks.h"
#include "course_fixture.h"
#include "platform/os/atomic_file.h"
#include "platform/os/date_serial.h"
#include "platform/os/paths.h"
#include "support/record_bytes.h"

namespace testsupport {

// A record as the scheduler leaves one.
inline TPowtorka record(int id, double last = 45000, int interval = 10) {
    TPowtorka r;
    r.id = id;
    r.data_pierwsza = last - 30;
    r.data_ostatnia = last;
    r.ile_powtorzen = 3;
    r.interwal = interval;
    r.poprzedni_interwal = 4;
    r.wspolczynnik = 1.5;
    return r;
}

class RepetitionsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        course.lay_out();
        course.start();
        ASSERT_EQ(baza.ile_slow, 5); // 101, 102, 103, 60001, 60002
        sciezka_usera = course.dir.path() + "user/";
        ASSERT_TRUE(os::make_folder(sciezka_usera));
        ustawienia.domyslne();
        wyczysc_powtorki();
        os::set_clock([] { return os::date_serial(2024, 3, 5) + os::time_fraction(14, 30, 0); });
        ASSERT_TRUE(wczytaj_powtorki()); // a new user: empty store, writes allowed
        core::ui().info = [this](const std::string& t) { messages.push_back(t); };
    }
    void TearDown() override {
        os::set_atomic_fail_hook({});
        os::set_clock({});
        core::reset_ui();
        wyczysc_ustawienia(); // the user folder, the settings and their file
        wyczysc_powtorki();
    }
    void write(const std::string& name, const std::string& bytes) const {
        course.dir.write("user/" + name, bytes);
    }
    std::string read(const std::string& name) const { return course.dir.read("user/" + name); }
    bool exists(const std::string& name) const { return course.dir.exists("user/" + name); }

    testsupport::CourseFixture course;
    std::vector<std::string> messages;
};

} // namespace testsupport
