#include "trainer_logic/import_2001.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/items.h"
#include "core/repetitions.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/ui_hooks.h"
#include "platform/os/atomic_file.h"
#include "platform/os/codepage.h"
#include "platform/os/line_file.h"
#include "platform/os/paths.h"
#include "platform/os/read_file.h"
#include "small_store.h"
#include "support/record_bytes.h"
#include "support/temp_dir.h"

namespace {

TPowtorka record(int id, int interval) {
    TPowtorka r;
    r.id = id;
    r.data_ostatnia = 45000;
    r.interwal = interval;
    r.ile_powtorzen = 2;
    r.wspolczynnik = 1.5;
    return r;
}

using testsupport::file_of;

// An own-word line of an item file.
std::string word_line(int id, const std::string& obce, const std::string& polski) {
    return "01 1" + liczba_z_zerami(5, id) + " 11 " + obce + " = " + polski + " == = = == = = =";
}

TEST(Import2001, FolderIsTrimmedAndEndsInASlash) {
    EXPECT_EQ(folder_2001("  /opt/old "), "/opt/old/");
    EXPECT_EQ(folder_2001("/opt/old/"), "/opt/old/");
    EXPECT_EQ(folder_2001("   "), "");
}

TEST(Import2001, UsersOfTheEarlierEdition) {
    testsupport::TempDir dir;
    std::string usr = "1=Anna\r\n 2 = Bob Smith \r\nno sign here\r\nx=Not a number\r\n\r\n";
    for (int n = 3; n <= 60; ++n)
        usr += std::to_string(n) + "=User" + std::to_string(n) + "\r\n";
    dir.write("usr.t", usr);
    const auto users = wczytaj_userow_2001(dir.path());
    ASSERT_EQ(users.size(), 50u);
    EXPECT_EQ(users[0].numer, 1);
    EXPECT_EQ(users[0].nazwa, "Anna");
    EXPECT_EQ(users[1].numer, 2);
    EXPECT_EQ(users[1].nazwa, "Bob Smith");
    EXPECT_EQ(users[49].nazwa, "User50"); // the 50th user; the rest are left out
    EXPECT_TRUE(wczytaj_userow_2001(dir.path() + "none/").empty());
}

// The current learner: built-in words 101-103, an own word 40001 and a
// sentence; the earlier edition's folder with user 7.
class Import : public ::testing::Test {
  protected:
    void SetUp() override {
        store.add({101, 1, "dog", "pies"});
        store.add({102, 1, "house", "dom"});
        store.add({103, 1, "tree", "drzewo"});
        store.add({60001, 5, "A <dog>.", "Pies."});
        const int own = store.add({40001, 1, "cat", "kot"});
        baza.slowo_usera[own] = 1;
        baza.max_id = 40001;
        sciezka_usera = dir.path() + "user/";
        os::make_folder(sciezka_usera);
        old = dir.path() + "old/";
        core::ui().info = [this](const std::string& t) { messages.push_back(t); };
        core::ui().progress_position = [this](int p) { positions.push_back(p); };
        // The earlier edition's own words: 40001 "bird", 40002 the learner's
        // "cat" again, 40003 "fish".
        dir.write("old/sbusr.txt", word_line(40001, "bird", "ptak") + "\r\n" +
                                       word_line(40002, "cat", "kot") + "\r\n" +
                                       word_line(40003, "fish", "ryba") + "\r\n");
    }
    void TearDown() override {
        os::set_atomic_fail_hook({});
        core::reset_ui();
        wyczysc_ustawienia(); // the user folder, the settings and their file
        wyczysc_powtorki();
    }
    int index_of(int id) const { return znajdz_slowko(id); }
    // The earlier edition's user 7 has a record of 101 and one of no item;
    // the login finds this edition's p.b damaged (its records of 102 and 103
    // and a stray byte) and blocks its writes. The damaged bytes.
    std::string log_in_over_a_damaged_pb() {
        dir.write("old/7/p.b", file_of({record(101, 3), record(99999, 4)}));
        const std::string damaged = file_of({record(102, 9), record(103, 5)}) + "\x07";
        dir.write("user/p.b", damaged);
        EXPECT_FALSE(wczytaj_powtorki());
        EXPECT_TRUE(zapis_powtorek_zablokowany());
        messages.clear();
        return damaged;
    }

    testsupport::SmallStore store;
    testsupport::TempDir dir;
    std::string old;
    std::vector<std::string> messages;
    std::vector<int> positions;
};

TEST_F(Import, OwnWordsTakeNewIdsAndAWordPresentIsNotAddedAgain) {
    MapaId2001 mapa;
    EXPECT_EQ(import_slowek_2001(old + "sbusr.txt", mapa), 2);
    EXPECT_EQ(baza.ile_slow, 7);
    const MapaId2001 expected = {{40001, 40002}, {40002, 40001}, {40003, 40003}};
    EXPECT_EQ(mapa, expected);
    for (auto [id, obce] : {std::pair{40002, "bird"}, {40003, "fish"}, {40001, "cat"}}) {
        SCOPED_TRACE(obce);
        const int i = index_of(id);
        ASSERT_GE(i, 1);
        EXPECT_EQ(baza.slowo_obce[i], obce);
        EXPECT_EQ(baza.slowo_usera[i], 1);
    }
    EXPECT_EQ(baza.max_id, 40003);

    // A second import adds nothing and maps onto the same words.
    MapaId2001 again;
    EXPECT_EQ(import_slowek_2001(old + "sbusr.txt", again), 0);
    EXPECT_EQ(baza.ile_slow, 7);
    EXPECT_EQ(again, expected);
}

TEST_F(Import, NewIdsFollowTheLargestBelow50000) {
    const int far = store.add({50010, 1, "far", "daleko"});
    baza.slowo_usera[far] = 1;
    store.add({40005, 1, "five", "pięć"});
    MapaId2001 mapa;
    ASSERT_EQ(import_slowek_2001(old + "sbusr.txt", mapa), 2);
    EXPECT_EQ(mapa[40001], 40006);
    EXPECT_EQ(mapa[40003], 40007);
}

// One place left: the first word comes over, the learner is told that the
// other two did not because the store is full.
TEST_F(Import, WordsLeftOutOfAFullStoreAreNamed) {
    for (int i = baza.ile_slow + 1; i < MAX_SLOW; ++i) {
        baza.id_slowa[i] = 10000 + i;
        baza.slowo_obce[i] = "w";
        baza.tlumaczenie[i] = "p";
    }
    baza.ile_slow = MAX_SLOW - 1;
    przebuduj_indeks();
    MapaId2001 mapa;
    EXPECT_EQ(import_slowek_2001(old + "sbusr.txt", mapa), 1);
    EXPECT_EQ(baza.ile_slow, MAX_SLOW);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], os::pl("Baza słówek jest pełna (15000 pozycji): nie zaimportowano 2 "
                                  "słówek z pliku ") +
                               old + os::pl("sbusr.txt. Ich powtórki zostaną odrzucone."));
}

// A line the learner's own-words reader would not understand, columns that
// are not numbers or a NUL byte in a word, is damage: nothing is imported.
TEST_F(Import, ADamagedWordFileLeavesTheStoreAsItWas) {
    for (const std::string bad : {std::string("xx 1abcde 11 bad = zle ="),
                                  word_line(40003, std::string("fi\0sh", 5), "ryba")}) {
        SCOPED_TRACE(bad);
        messages.clear();
        dir.write("old/sbusr.txt", word_line(40001, "bird", "ptak") + "\r\n" + bad + "\r\n");
        MapaId2001 mapa;
        EXPECT_EQ(import_slowek_2001(old + "sbusr.txt", mapa), -1);
        EXPECT_EQ(baza.ile_slow, 5);
        EXPECT_EQ(baza.max_id, 40001);
        EXPECT_EQ(index_of(40001), 5);
        EXPECT_EQ(messages.size(), 1u);
    }
}

TEST_F(Import, RecordsMapThroughTheStoreAndTheRejectedGoToAFile) {
    MapaId2001 mapa;
    ASSERT_EQ(import_slowek_2001(old + "sbusr.txt", mapa), 2);
    TPowtorka flagged = record(101, 10);
    flagged.typy[2] = 102;
    flagged.typy[3] = 2;
    dir.write("old/7/p.b", file_of({flagged, record(102, 0), record(99999, 4),
                                    record(40001, 8), record(40009, 3), record(60001, 2),
                                    record(40002, 6)}));
    tab_powtorek[3] = record(103, 1); // the learner's own, replaced by the import
    ile_powtorek = 3;

    ASSERT_TRUE(import_powtorek(old + "7/", mapa));
    EXPECT_EQ(tab_powtorek[index_of(103)].id, 0);
    const TPowtorka& r = tab_powtorek[index_of(101)];
    EXPECT_EQ(r.id, 101);
    EXPECT_EQ(r.typy[2], 2);
    EXPECT_TRUE(flagi_powtorek[index_of(101)][2]);
    EXPECT_EQ(r.typy[3], 2);
    EXPECT_FALSE(flagi_powtorek[index_of(101)][3]);
    EXPECT_EQ(tab_powtorek[index_of(102)].id, 102); // copied though not counted
    // The earlier "bird" (40001) is the learner's 40002 now; the earlier "cat"
    // (40002) is the learner's own 40001.
    EXPECT_EQ(tab_powtorek[index_of(40002)].interwal, 8);
    EXPECT_EQ(tab_powtorek[index_of(40002)].id, 40002);
    EXPECT_EQ(tab_powtorek[index_of(40001)].interwal, 6);
    // The save that follows takes the item count; the import itself, the
    // highest index it filled.
    EXPECT_EQ(ile_powtorek, baza.ile_slow);
    ASSERT_TRUE(wczytaj_powtorki_2001(old + "7/", mapa).wczytany);
    EXPECT_EQ(ile_powtorek, index_of(40002));

    const std::string user = sciezka_usera;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], os::pl("Zaimportowano powtórki: 4 słówek i zdań. Indeksy odrzuconych "
                                  "słówek (2) znajdują się w pliku, w katalogu: ") +
                               user + ".");
    std::vector<std::string> lines;
    ASSERT_EQ(os::read_lines(user + PLIK_ODRZUCONYCH, lines), os::ReadStatus::ok);
    const std::vector<std::string> expected = {
        os::pl("Kody słówek i zdań odrzuconych w procesie importu powtórek."),
        " - 99999 - 40009"};
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(zapis_powtorek_zablokowany());
}

TEST_F(Import, WithoutTheWordsTheEarlierOwnWordsAreRejected) {
    dir.write("old/7/p.b", file_of({record(101, 3), record(40001, 8)}));
    ASSERT_TRUE(import_powtorek(old + "7/", {}));
    EXPECT_EQ(tab_powtorek[index_of(40001)].id, 0); // not the learner's own "cat"
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("(1)"), std::string::npos);
}

TEST_F(Import, AllRecordsAcceptedNeedNoFile) {
    dir.write("old/7/p.b", file_of({record(101, 3), record(60001, 0)}));
    ASSERT_TRUE(import_powtorek(old + "7/", {}));
    EXPECT_EQ(messages, std::vector<std::string>{
                            os::pl("Zaimportowano powtórki: 1 słówek i zdań.")});
    EXPECT_FALSE(os::file_exists(sciezka_usera + PLIK_ODRZUCONYCH));
}

// The import is saved to p.b at once, before its message: kept in memory
// only, it would be lost when the program ends without a run. No message
// shows under the progress window.
TEST_F(Import, TheStoreImportedIsSavedToPbBeforeTheMessage) {
    dir.write("old/7/p.b", file_of({record(101, 3), record(60001, 0)}));
    bool progress = false;
    std::vector<std::string> steps;
    core::ui().progress_show = [&](const std::string& c, int) {
        progress = true;
        steps.push_back(c);
    };
    core::ui().progress_hide = [&] {
        progress = false;
        steps.push_back("hide");
    };
    core::ui().info = [&](const std::string& t) {
        EXPECT_FALSE(progress) << "under the progress window: " << t;
        EXPECT_TRUE(os::file_exists(sciezka_usera + "p.b")) << "the message before the save";
        messages.push_back(t);
    };
    ASSERT_TRUE(import_powtorek(old + "7/", {}));
    EXPECT_EQ(messages, std::vector<std::string>{
                            os::pl("Zaimportowano powtórki: 1 słówek i zdań.")});
    EXPECT_EQ(steps, (std::vector<std::string>{os::pl("Importuję powtórki..."), "hide",
                                               os::pl("Zapisuję powtórki..."), "hide"}));
    std::string pb;
    ASSERT_EQ(os::read_whole_file(sciezka_usera + "p.b", pb), os::ReadStatus::ok);
    EXPECT_EQ(pb, file_of({record(101, 3), record(60001, 0)}));
    EXPECT_EQ(ustawienia.linia[U_ILE_REKORDOW], 2);
    std::vector<std::string> info;
    ASSERT_EQ(os::read_lines(sciezka_usera + "p.i", info), os::ReadStatus::ok);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].rfind("p.b=", 0), 0u);
}

// A save refused (the item store did not load whole) or failed: its own
// message names the file, and the import's says the repetitions were not
// saved, never the plain success.
TEST_F(Import, ASaveRefusedOrFailedIsSaidInTheImportsMessage) {
    const std::string not_saved =
        os::pl("Zaimportowano powtórki: 1 słówek i zdań, ale nie zostały one zapisane w pliku p.b.");
    dir.write("old/7/p.b", file_of({record(101, 3)}));
    zablokuj_zapis_powtorek();
    ASSERT_TRUE(import_powtorek(old + "7/", {}));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find(sciezka_usera + "p.b"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[1], not_saved);
    EXPECT_FALSE(os::file_exists(sciezka_usera + "p.b"));
    EXPECT_EQ(tab_powtorek[index_of(101)].interwal, 3); // imported all the same

    wyczysc_powtorki();
    messages.clear();
    dir.write("old/7/p.b", file_of({record(101, 3), record(99999, 4)}));
    os::set_atomic_fail_hook([](const std::string& step) { return step == "rename"; });
    ASSERT_TRUE(import_powtorek(old + "7/", {}));
    os::set_atomic_fail_hook({});
    ASSERT_EQ(messages.size(), 3u); // p.b, the import, the rejected-codes file
    EXPECT_NE(messages[0].find(sciezka_usera + "p.b"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[1].rfind(not_saved + os::pl(" Indeksy odrzuconych słówek (1)"), 0), 0u)
        << messages[1];
    EXPECT_FALSE(os::file_exists(sciezka_usera + "p.b"));
}

// This edition's p.b, found damaged at login, is kept beside it before the
// import replaces it, and the import's message names the copy. (Its
// numbering is the restore's, tested with the repetition store.)
TEST_F(Import, ADamagedPbIsKeptBesideItAndTheMessageNamesTheCopy) {
    const std::string damaged = log_in_over_a_damaged_pb();
    ASSERT_TRUE(import_powtorek(old + "7/", {}));
    EXPECT_EQ(
        messages,
        std::vector<std::string>{
            os::pl("Zaimportowano powtórki: 1 słówek i zdań. Uszkodzony plik zachowano jako ") +
            os::path_text(sciezka_usera + "p.b.uszkodzony") +
            os::pl(". Indeksy odrzuconych słówek (1) znajdują się w pliku, w katalogu: ") +
            os::path_text(sciezka_usera) + "."});
    EXPECT_EQ(dir.read("user/p.b.uszkodzony"), damaged);
    EXPECT_EQ(dir.read("user/p.b"), file_of({record(101, 3)}));
    EXPECT_FALSE(zapis_powtorek_zablokowany());
}

// No copy of the damaged p.b can be made: the import replaces nothing (the
// store, p.b and the block stay as they were, no rejected-codes file) and
// says so.
TEST_F(Import, ADamagedPbThatCannotBeKeptStopsTheImport) {
    const std::string damaged = log_in_over_a_damaged_pb();
    os::set_atomic_fail_hook([](const std::string& step) { return step == "open"; });
    EXPECT_FALSE(import_powtorek(old + "7/", {}));
    os::set_atomic_fail_hook({});
    EXPECT_EQ(messages,
              std::vector<std::string>{os::pl("Nie można zachować kopii uszkodzonego pliku ") +
                                       os::path_text(sciezka_usera + "p.b") +
                                       os::pl(". Plik pozostanie bez zmian. Powtórki nie "
                                              "zostały zaimportowane.")});
    EXPECT_EQ(tab_powtorek[index_of(102)].interwal, 9);
    EXPECT_EQ(tab_powtorek[index_of(101)].id, 0);
    EXPECT_EQ(ile_powtorek, index_of(103));
    EXPECT_EQ(dir.read("user/p.b"), damaged);
    EXPECT_FALSE(dir.exists("user/p.b.uszkodzony"));
    EXPECT_FALSE(dir.exists(std::string("user/") + PLIK_ODRZUCONYCH));
    EXPECT_TRUE(zapis_powtorek_zablokowany());
}

TEST_F(Import, AMissingPbLeavesTheStoreWhole) {
    tab_powtorek[2] = record(102, 9);
    ile_powtorek = 2;
    EXPECT_FALSE(import_powtorek(old + "7/", {}));
    EXPECT_EQ(tab_powtorek[2].id, 102);
    EXPECT_EQ(tab_powtorek[2].interwal, 9);
    EXPECT_EQ(ile_powtorek, 2);
    EXPECT_EQ(messages, std::vector<std::string>{os::pl("Brak pliku z powtórkami [") + old +
                                                 "7/p.b]."});

    // Over a p.b found damaged at login: nothing replaced, so nothing kept.
    dir.write("user/p.b", "cut short");
    EXPECT_FALSE(wczytaj_powtorki());
    messages.clear();
    EXPECT_FALSE(import_powtorek(old + "7/", {}));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(dir.exists("user/p.b.uszkodzony"));
    EXPECT_EQ(dir.read("user/p.b"), "cut short");
    EXPECT_TRUE(zapis_powtorek_zablokowany());
}

TEST_F(Import, AFullCourseTakesIndex15000AndProgressStaysWithin100) {
    for (int i = 1; i <= MAX_SLOW; ++i)
        baza.id_slowa[i] = i;
    baza.ile_slow = MAX_SLOW;
    przebuduj_indeks();
    std::vector<TPowtorka> all;
    for (int i = 1; i <= MAX_POWTOREK; ++i)
        all.push_back(record(i, 1));
    dir.write("old/7/p.b", file_of(all));
    ASSERT_TRUE(import_powtorek(old + "7/", {}));
    EXPECT_EQ(tab_powtorek[MAX_POWTOREK].id, MAX_POWTOREK);
    EXPECT_EQ(ile_powtorek, MAX_POWTOREK);
    ASSERT_FALSE(positions.empty());
    EXPECT_LE(*std::max_element(positions.begin(), positions.end()), 100);
    EXPECT_EQ(positions.back(), 100);
}

// A record this edition would call damaged at its next login is rejected
// with those of items it lacks; one brought with interval 0 and no factor or
// dates is taken.
TEST_F(Import, RecordsThisEditionWouldCallDamagedAreRejected) {
    MapaId2001 mapa;
    TPowtorka nan = record(102, 5);
    nan.wspolczynnik = std::nan("");
    TPowtorka bin = record(103, 5);
    bin.kosz = 81;
    TPowtorka never = record(101, 0);
    never.wspolczynnik = 0;
    never.data_ostatnia = 0;
    TPowtorka type = record(60001, 4);
    type.typy[3] = 30;
    dir.write("old/7/p.b", file_of({never, nan, bin, type}));
    ASSERT_TRUE(import_powtorek(old + "7/", mapa));
    EXPECT_EQ(tab_powtorek[index_of(102)].id, 0);
    EXPECT_EQ(tab_powtorek[index_of(103)].id, 0);
    EXPECT_EQ(tab_powtorek[index_of(60001)].id, 0);
    EXPECT_EQ(tab_powtorek[index_of(101)].id, 101);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(os::pl("Indeksy odrzuconych słówek (3)")), std::string::npos)
        << messages[0];
    std::vector<std::string> lines;
    ASSERT_EQ(os::read_lines(sciezka_usera + PLIK_ODRZUCONYCH, lines), os::ReadStatus::ok);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], " - 102 - 103 - 60001");

    // The next login takes p.b whole.
    wyczysc_powtorki();
    messages.clear();
    EXPECT_TRUE(wczytaj_powtorki());
    EXPECT_TRUE(messages.empty()) << messages[0];
    EXPECT_EQ(tab_powtorek[index_of(101)].id, 101);
}

// The import writes p.b with fewer records than the last close counted; the
// trainer killed before its close saves the settings: the next login finds
// the store whole.
TEST_F(Import, AKillAfterTheImportIsNoDamage) {
    czytaj_ustawienia();
    ustawienia.linia[U_ILE_REKORDOW] = 12; // the last close
    ASSERT_TRUE(zapisz_ustawienia());
    dir.write("old/7/p.b", file_of({record(101, 3), record(60001, 2)}));
    MapaId2001 mapa;
    ASSERT_TRUE(import_powtorek(old + "7/", mapa));

    wyczysc_powtorki();
    stan_ustawien.plik = {};
    czytaj_ustawienia();
    messages.clear();
    EXPECT_TRUE(wczytaj_powtorki());
    EXPECT_TRUE(messages.empty()) << messages[0];
    EXPECT_TRUE(kopia_powtorek());
    EXPECT_EQ(dir.read("user/" + plik_kopii_powtorek(ustawienia.linia[U_LICZNIK])),
              dir.read("user/p.b"));
}

} // namespace
