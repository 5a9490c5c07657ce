// A store that the course and the learner's own words fill past its 15000
// items: the items left out are named as such, their records kept as read,
// and the backups go on (the course files are whole).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/items.h"
#include "core/repetitions.h"
#include "core/settings.h"
#include "course_fixture.h"
#include "platform/os/codepage.h"
#include "platform/os/paths.h"
#include "repetitions_fixture.h"

namespace {

using testsupport::crlf;
using testsupport::file_of;
using testsupport::item_line;
using testsupport::record;

TEST(FullStore, ItemsLeftOutAreNamedAndTheirRecordsKeptWithoutStoppingTheBackups) {
    testsupport::CourseFixture course;
    course.lay_out();
    // 14999 built-in words and one own word fill the store; the two
    // sentences of zda.txt find no place.
    std::vector<std::string> words;
    for (int id = 1; id < MAX_SLOW; ++id)
        words.push_back(item_line(1, false, id, 1, 1, "w" + std::to_string(id), {"p"}));
    course.write_program("sba_slow.txt", crlf(words));
    course.write_program("sbusr.txt", crlf({item_line(1, true, 40001, 1, 1, "kite", {"latawiec"})}));
    course.start();
    ASSERT_EQ(baza.ile_slow, MAX_SLOW);
    ASSERT_EQ(course.messages.size(), 1u);
    EXPECT_EQ(course.messages[0], os::pl("Baza słówek i zdań jest pełna (15000 pozycji): nie "
                                         "wczytano 2 z pliku zda.txt. Ich powtórki zostaną "
                                         "zachowane bez zmian."));

    sciezka_usera = course.dir.path() + "user/";
    ASSERT_TRUE(os::make_folder(sciezka_usera));
    wyczysc_powtorki();
    const std::string pb = file_of({record(7), record(40001), record(60001), record(60002)});
    course.dir.write("user/p.b", pb);
    course.messages.clear();
    EXPECT_TRUE(wczytaj_powtorki());
    EXPECT_TRUE(course.messages.empty()) << course.messages[0];
    EXPECT_EQ(ile_na_dzis(), 2);
    ASSERT_TRUE(zapisz_powtorki());
    EXPECT_EQ(course.dir.read("user/p.b"), pb);
    EXPECT_TRUE(kopia_powtorek());
    wyczysc_powtorki();
    wyczysc_ustawienia();
}

} // namespace
