// Damage inside p.b and its backups: records no save writes are named at the
// login, carried byte for byte, kept beside p.b, and never reach a backup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/os/codepage.h"
#include "platform/os/le_codec.h"
#include "repetitions_fixture.h"

namespace {

using testsupport::file_of;
using testsupport::record;
using testsupport::record_bytes;

class RepetitionDamage : public testsupport::RepetitionsFixture {
  protected:
    std::string pb() const { return sciezka_usera + "p.b"; }
};

// Five good records, one for each item of the course: 300 bytes.
std::string good_store() {
    TPowtorka flagged = record(102);
    flagged.typy[4] = 102; // a flagged type, as the file holds it
    flagged.typy[6] = 1;
    return file_of({record(101), flagged, record(103), record(60001), record(60002)});
}

std::string random_bytes(size_t n, uint32_t seed) {
    std::string s(n, '\0');
    for (char& c : s) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    return s;
}

std::vector<std::string> records_of(const std::string& bytes) {
    std::vector<std::string> out;
    for (size_t at = 0; at + ROZMIAR_POWTORKI <= bytes.size(); at += ROZMIAR_POWTORKI)
        out.push_back(bytes.substr(at, ROZMIAR_POWTORKI));
    std::sort(out.begin(), out.end());
    return out;
}

struct Damage {
    const char* what;
    size_t at;         // first byte changed
    std::string bytes; // written over the store from there
    int damaged;       // records the rule refuses
};

Damage span(const char* what, size_t at, std::string bytes, int damaged) {
    return {what, at, std::move(bytes), damaged};
}

// One bit of byte `at` of the good store flipped.
Damage bit(const char* what, size_t at, int b) {
    std::string s = good_store().substr(at, 1);
    s[0] = static_cast<char>(s[0] ^ (1 << b));
    return {what, at, s, 1};
}

std::vector<Damage> damages() {
    constexpr size_t r2 = 2 * ROZMIAR_POWTORKI; // the third record, item 103
    return {
        span("random bytes over two records", 150, random_bytes(50, 7), 2),
        span("0xFF over two records", 150, std::string(50, '\xff'), 2),
        span("zeros over two records", 150, std::string(50, '\0'), 2),
        span("zeros over one record's factor", r2 + 32, std::string(8, '\0'), 1),
        span("random bytes over one record's factor and types", r2 + 32, random_bytes(20, 3), 1),
        bit("an ID made negative", r2 + 3, 7),
        bit("an ID out of every item's range", r2 + 2, 4),
        bit("a first date not a whole day", r2 + 4, 0),
        bit("a last date made negative", r2 + 19, 7),
        bit("a last date past the year 9999", r2 + 19, 0),
        bit("a repetition count made negative", r2 + 23, 7),
        bit("an interval of 1073741834", r2 + 27, 6),
        bit("a previous interval made negative", r2 + 31, 7),
        bit("a factor that is no number", r2 + 39, 6),
        bit("a factor below 1.0", r2 + 38, 4),
        bit("a type byte of 4", r2 + 40, 2),
        bit("a flagged type byte of 70", ROZMIAR_POWTORKI + 43, 5),
        bit("a \"Już umiem!\" byte of 2", r2 + 55, 1),
        bit("a bin byte of 2", r2 + 56, 1),
    };
}

TEST_F(RepetitionDamage, ADamagedRecordIsNamedCarriedAndNeverReachesABackup) {
    for (const Damage& d : damages()) {
        SCOPED_TRACE(d.what);
        std::filesystem::remove_all(sciezka_usera);
        ASSERT_TRUE(os::make_folder(sciezka_usera));
        wyczysc_powtorki();
        messages.clear();
        const std::string good = good_store();
        std::string damaged = good;
        damaged.replace(d.at, d.bytes.size(), d.bytes);
        write("p.b", damaged);
        write("p_kopia.b", good);
        ustawienia.linia[U_ILE_REKORDOW] = 5;

        EXPECT_FALSE(wczytaj_powtorki());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(os::pl("Plik ") + pb() + os::pl(" jest uszkodzony: Wczytano "
                                                                   "informacje o 5 powtórkach. ") +
                                   std::to_string(d.damaged) + " z nich"),
                  std::string::npos)
            << messages[0];
        EXPECT_NE(messages[0].find(pb() + ".uszkodzony"), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(os::pl("Wczytaj powtórki z kopii")), std::string::npos);
        EXPECT_EQ(read("p.b.uszkodzony"), damaged);
        // Never due or listed: no damaged record is in the store's slots.
        for (int i = 1; i <= 5; ++i)
            EXPECT_TRUE(tab_powtorek[i].id == 0 || tab_powtorek[i].jak_zapisany()) << i;

        // A run's save carries every record as read; the good backup stays.
        ASSERT_TRUE(zapisz_powtorki());
        EXPECT_EQ(records_of(read("p.b")), records_of(damaged));
        EXPECT_EQ(ustawienia.linia[U_ILE_REKORDOW], 5);
        EXPECT_FALSE(kopia_powtorek());
        EXPECT_EQ(read("p_kopia.b"), good);
    }
}

TEST_F(RepetitionDamage, TheUnusedBytesAreCarriedNotJudged) {
    std::string pb = good_store();
    pb[2 * ROZMIAR_POWTORKI + 58] = '\x5a';
    write("p.b", pb);
    write("p_kopia.b", good_store());
    EXPECT_TRUE(wczytaj_powtorki());
    EXPECT_TRUE(messages.empty());
    ASSERT_TRUE(zapisz_powtorki());
    EXPECT_EQ(read("p.b"), pb);
    EXPECT_TRUE(kopia_powtorek());
}

TEST_F(RepetitionDamage, ASessionOverADamagedRecordSavesItsPracticeEvenWhenEveryBackupHoldsItToo) {
    std::string pb = good_store();
    pb[2 * ROZMIAR_POWTORKI + 56] = 81; // the bin byte of item 103
    const std::string bad = pb.substr(2 * ROZMIAR_POWTORKI, ROZMIAR_POWTORKI);
    for (const char* f : {"p.b", "p_kopia.b", "p_kopia_5.b", "p_kopia_10.b"})
        write(f, pb);
    EXPECT_FALSE(wczytaj_powtorki());

    // Every backup holds the record: each restore is refused and changes nothing.
    for (const char* f : {"p_kopia.b", "p_kopia_5.b", "p_kopia_10.b"}) {
        messages.clear();
        EXPECT_FALSE(wczytaj_powtorki_z_kopii(f));
        EXPECT_EQ(messages, std::vector<std::string>{os::pl("Plik ") + sciezka_usera + f +
                                                     os::pl(" jest uszkodzony. Powtórki nie "
                                                            "zostały wczytane.")});
    }

    // The run practised item 103 anew: its new record and the damaged one
    // are both written; the damaged one is never due.
    TPowtorka nowy = record(103, 45300, 20);
    tab_powtorek[3] = nowy;
    EXPECT_TRUE(powtorka_na_dzis(3, 45400));
    ASSERT_TRUE(zapisz_powtorki());
    const std::string saved = read("p.b");
    EXPECT_NE(saved.find(bad), std::string::npos);
    EXPECT_NE(saved.find(record_bytes(nowy)), std::string::npos);
    EXPECT_EQ(saved.size(), 6u * ROZMIAR_POWTORKI);
    EXPECT_EQ(read("p.b.uszkodzony"), pb);
    EXPECT_FALSE(kopia_powtorek());
    EXPECT_EQ(read("p_kopia.b"), pb);

    // The next login finds it again and still carries it; the copy kept
    // holds it, so no new one is made.
    wyczysc_powtorki();
    messages.clear();
    EXPECT_FALSE(wczytaj_powtorki());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(sciezka_usera + "p.b.uszkodzony."), std::string::npos) << messages[0];
    EXPECT_FALSE(exists("p.b.uszkodzony.2"));
    EXPECT_EQ(tab_powtorek[3].interwal, 20);
    ASSERT_TRUE(zapisz_powtorki());
    EXPECT_EQ(records_of(read("p.b")), records_of(saved));
}

TEST_F(RepetitionDamage, ARestoreFromAWholeBackupEndsIt) {
    std::string pb = good_store();
    pb[2 * ROZMIAR_POWTORKI + 55] = '\x8a';
    write("p.b", pb);
    write("p_kopia_5.b", good_store());
    EXPECT_FALSE(wczytaj_powtorki());
    messages.clear();
    ASSERT_TRUE(wczytaj_powtorki_z_kopii("p_kopia_5.b"));
    EXPECT_EQ(messages, std::vector<std::string>{os::pl("Wczytano informacje o 5 powtórkach.")});
    ASSERT_TRUE(zapisz_powtorki());
    EXPECT_EQ(read("p.b"), good_store());
    EXPECT_TRUE(kopia_powtorek());
    EXPECT_EQ(read("p.b.uszkodzony"), pb); // the damaged original stays beside it
}

TEST_F(RepetitionDamage, ARestoreFromABackupDamagedInsideChangesNothing) {
    const std::string pb = good_store();
    write("p.b", pb);
    ASSERT_TRUE(wczytaj_powtorki());
    std::string backup = file_of({record(101), record(102), record(103), record(60001),
                                  record(60002), record(40001)});
    backup.replace(150, 50, random_bytes(50, 11));
    write("p_kopia.b", backup);
    const std::string before = testsupport::record_bytes(tab_powtorek[3]);
    messages.clear();
    EXPECT_FALSE(wczytaj_powtorki_z_kopii("p_kopia.b"));
    EXPECT_EQ(messages, std::vector<std::string>{os::pl("Plik ") + sciezka_usera +
                                                 os::pl("p_kopia.b jest uszkodzony. Powtórki nie "
                                                        "zostały wczytane.")});
    EXPECT_EQ(testsupport::record_bytes(tab_powtorek[3]), before);
    ASSERT_TRUE(zapisz_powtorki());
    EXPECT_EQ(read("p.b"), pb);
    EXPECT_TRUE(kopia_powtorek());
}

// Every kind of record the program writes passes the rule.
TEST(RepetitionRecords, WhatTheProgramWritesIsNeverDamage) {
    TPowtorka imported; // the import: interval 0, dates 0, no factor
    imported.id = 101;
    imported.ile_powtorzen = 3;
    TPowtorka clock_back = record(101, 45000);
    clock_back.data_pierwsza = 45010; // first date after the last
    TPowtorka future = record(101, 50000, 1200);
    future.poprzedni_interwal = 1200;
    TPowtorka flagged = record(101);
    for (int t = 1; t <= TYPOW_POWTORKI; ++t)
        flagged.typy[t] = static_cast<uint8_t>(t % 3 + (t % 2 ? 100 : 0));
    flagged.juz_umiem = 1;
    flagged.kosz = 1;
    TPowtorka last_day = record(101, 2958465);
    last_day.wspolczynnik = 3.0;
    TPowtorka lowest = record(101);
    lowest.wspolczynnik = 1.0;
    lowest.data_pierwsza = 0;
    for (const TPowtorka& r : {imported, clock_back, future, flagged, last_day, lowest})
        EXPECT_TRUE(r.jak_zapisany()) << testsupport::record_bytes(r).size();
}

} // namespace

namespace {

// Sessions over the settings file: the close saves it (line 52 = the records
// at the last save); a kill leaves it as it was.
class RecordCount : public testsupport::RepetitionsFixture {
  protected:
    void login() {
        wyczysc_powtorki();
        stan_ustawien.plik = {};
        czytaj_ustawienia();
        messages.clear();
    }
    void close() { ASSERT_TRUE(zapisz_ustawienia()); }
};

TEST_F(RecordCount, AWriteOfPbIsCountedByTheNextLoginEvenWithoutTheClose) {
    struct Case {
        const char* what;
        void (*act)();
    };
    const Case cases[] = {
        {"a restore of a smaller backup",
         [] {
             ASSERT_TRUE(wczytaj_powtorki_z_kopii("p_kopia.b"));
             ASSERT_TRUE(zapisz_powtorki());
         }},
        {"a deleted word's record written out",
         [] {
             ASSERT_TRUE(odloz_powtorke(3));
             ASSERT_TRUE(usun_odlozone({103}));
             ASSERT_TRUE(zapisz_powtorki());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("p.b", good_store());
        write("p_kopia.b", file_of({record(101), record(102), record(103)}));
        login();
        ASSERT_TRUE(wczytaj_powtorki());
        close(); // line 52 = 5
        c.act();
        // Killed here: no close. The next login.
        login();
        EXPECT_TRUE(wczytaj_powtorki());
        EXPECT_TRUE(messages.empty()) << messages.front();
        EXPECT_TRUE(kopia_powtorek());
    }
}

// A damaged settings file's line 52 is no count of the last save: only the
// settings are named, and the backups go on.
TEST_F(RecordCount, ADamagedSettingsFileMakesNoReportOfTheStore) {
    write("p.b", good_store());
    login();
    ASSERT_TRUE(wczytaj_powtorki());
    ustawienia.linia[U_ILE_REKORDOW] = 12;
    close();
    // A NUL over the first line's digit; line 52 reads 12.
    const std::string name = plik_ustawien().substr(sciezka_usera.size());
    std::string settings = read(name);
    settings[0] = '\0';
    write(name, settings);
    wyczysc_powtorki();
    stan_ustawien.plik = {};
    EXPECT_THROW(czytaj_ustawienia(), core::ConversionError);
    ASSERT_TRUE(stan_ustawien.uszkodzony);
    messages.clear();
    EXPECT_TRUE(wczytaj_powtorki());
    EXPECT_TRUE(messages.empty()) << messages[0];
    EXPECT_EQ(ustawienia.linia[U_ILE_REKORDOW], 5);
    EXPECT_TRUE(kopia_powtorek());
}

TEST_F(RecordCount, AStoreCutOutsideTheProgramIsStillReported) {
    write("p.b", good_store());
    write("p_kopia.b", good_store());
    login();
    ASSERT_TRUE(wczytaj_powtorki());
    ASSERT_TRUE(zapisz_powtorki());
    close();
    write("p.b", good_store().substr(0, 3 * ROZMIAR_POWTORKI));
    login();
    EXPECT_FALSE(wczytaj_powtorki());
    EXPECT_EQ(messages, std::vector<std::string>{os::pl(
                            "Wczytano informacje o 3 powtórkach. Uszkodzone pliki mozna odtworzyć "
                            "funkcją Ustawienia/Wczytaj powtórki z kopii.")});
    EXPECT_FALSE(kopia_powtorek());
    EXPECT_EQ(read("p_kopia.b"), good_store());
}

} // namespace

namespace {

class RecordCountLimit : public RecordCount {};

// Line 52 takes every count the writer puts there: a store of more records
// than the store holds items, shrunk outside the program, is still reported
// and its backup kept.
TEST_F(RecordCountLimit, AShrunkenStoreAboveTheItemLimitIsReportedAndItsBackupKept) {
    // The course's five items and 15100 records of own words sbusr.txt
    // lacks, kept aside.
    std::vector<TPowtorka> records;
    for (int32_t id : {101, 102, 103, 60001, 60002})
        records.push_back(record(id));
    for (int32_t id = 40001; id < 40001 + 15100; ++id)
        records.push_back(record(id));
    const int all = 15105;
    ASSERT_GT(all, MAX_SLOW);
    const std::string pb = file_of(records);
    write("p.b", pb);
    login();
    ASSERT_TRUE(wczytaj_powtorki());
    ASSERT_TRUE(messages.empty()) << messages[0];

    // The close: the store, the settings with the count, the backup.
    ASSERT_TRUE(zapisz_powtorki());
    close();
    ASSERT_TRUE(kopia_powtorek());
    const std::string backup_name = plik_kopii_powtorek(ustawienia.linia[U_LICZNIK]);
    const std::string backup = read(backup_name);
    ASSERT_EQ(backup, pb);

    // p.b loses 95 records outside the program; the next login says so and
    // its close keeps the backup.
    write("p.b", pb.substr(0, pb.size() - 95 * ROZMIAR_POWTORKI));
    login();
    EXPECT_FALSE(wczytaj_powtorki());
    ASSERT_EQ(plik_kopii_powtorek(ustawienia.linia[U_LICZNIK]), backup_name);
    EXPECT_EQ(ustawienia.linia[U_ILE_REKORDOW], all);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(os::pl("Wczytano informacje o 15010 powtórkach. Uszkodzone pliki"), 0),
              0u)
        << messages[0];
    EXPECT_FALSE(kopia_powtorek());
    EXPECT_EQ(read(backup_name), backup);
}

} // namespace
