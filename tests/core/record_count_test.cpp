// Settings line 52 holds the records the last save wrote, those kept aside
// included: a store of more records than the item limit shrunk outside the
// program is still reported, and its backup kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/items.h"
#include "core/repetitions.h"
#include "core/settings.h"
#include "core/ui_hooks.h"
#include "course_fixture.h"
#include "platform/os/codepage.h"
#include "platform/os/date_serial.h"
#include "platform/os/paths.h"

namespace {

std::string record(int32_t id) {
    TPowtorka r;
    r.id = id;
    r.data_pierwsza = 45000;
    r.data_ostatnia = 45010;
    r.ile_powtorzen = 2;
    r.interwal = 10;
    r.wspolczynnik = 1.5;
    unsigned char b[ROZMIAR_POWTORKI];
    r.encode(b);
    return std::string(reinterpret_cast<const char*>(b), ROZMIAR_POWTORKI);
}

TEST(RecordCount, AShrunkenStoreAboveTheItemLimitIsReportedAndItsBackupKept) {
    testsupport::CourseFixture course;
    course.lay_out();
    course.start();
    sciezka_usera = course.dir.path() + "user/";
    ASSERT_TRUE(os::make_folder(sciezka_usera));
    os::set_clock([] { return os::date_serial(2024, 3, 5) + 0.5; });
    std::vector<std::string> messages;
    core::ui().info = [&](const std::string& t) { messages.push_back(t); };
    auto login = [] {
        ustawienia.domyslne();
        wyczysc_powtorki();
        czytaj_ustawienia();
        return wczytaj_powtorki();
    };

    // The course's five items and 15100 records of own words sbusr.txt
    // lacks, kept aside: more records than the store holds items.
    std::string pb;
    for (int32_t id : {101, 102, 103, 60001, 60002})
        pb += record(id);
    for (int32_t id = 40001; id < 40001 + 15100; ++id)
        pb += record(id);
    const int all = 15105;
    ASSERT_GT(all, MAX_SLOW);
    course.dir.write("user/p.b", pb);
    ASSERT_TRUE(login());
    ASSERT_TRUE(messages.empty()) << messages[0];

    // The close: the store, the settings with the count, the backup.
    ASSERT_TRUE(zapisz_powtorki());
    ASSERT_TRUE(zapisz_ustawienia());
    ASSERT_TRUE(kopia_powtorek());
    const std::string backup_name = "user/" + plik_kopii_powtorek(ustawienia.linia[U_LICZNIK]);
    const std::string backup = course.dir.read(backup_name);
    ASSERT_EQ(backup.size(), pb.size());

    // p.b loses 95 records outside the program; the next login says so and
    // its close keeps the backup.
    course.dir.write("user/p.b", pb.substr(0, pb.size() - 95 * ROZMIAR_POWTORKI));
    EXPECT_FALSE(login());
    ASSERT_EQ("user/" + plik_kopii_powtorek(ustawienia.linia[U_LICZNIK]), backup_name);
    EXPECT_EQ(ustawienia.linia[U_ILE_REKORDOW], all);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(
        messages[0].rfind(os::pl("Wczytano informacje o 15010 powtórkach. Uszkodzone pliki"), 0),
        0u)
        << messages[0];
    EXPECT_FALSE(kopia_powtorek());
    EXPECT_EQ(course.dir.read(backup_name), backup);

    core::reset_ui();
    os::set_clock({});
    sciezka_usera.clear();
    ustawienia.domyslne();
    wyczysc_powtorki();
}

} // namespace
