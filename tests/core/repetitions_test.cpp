#include "core/repetitions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/items.h"
#include "core/settings.h"
#include "core/ui_hooks.h"
#include "course_fixture.h"
#include "repetitions_fixture.h"
#include "support/record_bytes.h"
#include "platform/os/atomic_file.h"
#include "platform/os/codepage.h"
#include "platform/os/date_serial.h"
#include "platform/os/line_file.h"
#include "platform/os/paths.h"

namespace {

using testsupport::crlf;
using testsupport::item_line;

const std::string kSaved = "2024-03-05 14:30:00"; // the fixed clock as p.i shows it

using testsupport::file_of;
using testsupport::record;
using testsupport::record_bytes;

// The whole store (slots 1..5 of the small course and their flags) as bytes.
std::string snapshot() {
    std::string s = std::to_string(ile_powtorek) + ":";
    for (int i = 1; i <= 5; ++i) {
        s += record_bytes(tab_powtorek[i]);
        for (int t = 1; t <= TYPOW_POWTORKI; ++t)
            s += flagi_powtorek[i][t] ? '1' : '0';
    }
    return s;
}

class Repetitions : public testsupport::RepetitionsFixture {};

TEST_F(Repetitions, RecordBytesAreTheFileLayout) {
    TPowtorka r;
    r.id = 101;
    r.data_pierwsza = 45000; // 0x40E5F90000000000
    r.data_ostatnia = 45010; // 0x40E5FA4000000000
    r.ile_powtorzen = 3;
    r.interwal = 300;
    r.poprzedni_interwal = -2;
    r.wspolczynnik = 1.5; // 0x3FF8000000000000
    r.typy[1] = 2;
    r.typy[6] = 1;
    r.typy[15] = 7;
    r.juz_umiem = 1;
    r.kosz = 1;
    r.wolne[2] = 9;
    const unsigned char expected[ROZMIAR_POWTORKI] = {
        0x65, 0x00, 0x00, 0x00,                         // 0 ID
        0x00, 0x00, 0x00, 0x00, 0x00, 0xf9, 0xe5, 0x40, // 4 first date
        0x00, 0x00, 0x00, 0x00, 0x40, 0xfa, 0xe5, 0x40, // 12 last date
        0x03, 0x00, 0x00, 0x00,                         // 20 count
        0x2c, 0x01, 0x00, 0x00,                         // 24 interval
        0xfe, 0xff, 0xff, 0xff,                         // 28 previous interval
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xf8, 0x3f, // 32 factor
        2,    0,    0,    0,    0,    1,    0,    0,    // 40 types 1..8
        0,    0,    0,    0,    0,    0,    7,          // 48 types 9..15
        1,    1,    0,    0,    9,                      // 55 "Już umiem!", bin, unused
    };
    unsigned char out[ROZMIAR_POWTORKI];
    r.encode(out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), ROZMIAR_POWTORKI),
              std::string(reinterpret_cast<const char*>(expected), ROZMIAR_POWTORKI));

    TPowtorka back;
    back.decode(expected);
    EXPECT_EQ(back.id, 101);
    EXPECT_EQ(back.data_pierwsza, 45000);
    EXPECT_EQ(back.data_ostatnia, 45010);
    EXPECT_EQ(back.ile_powtorzen, 3);
    EXPECT_EQ(back.interwal, 300);
    EXPECT_EQ(back.poprzedni_interwal, -2);
    EXPECT_EQ(back.wspolczynnik, 1.5);
    EXPECT_EQ(back.typy, r.typy);
    EXPECT_EQ(back.juz_umiem, 1);
    EXPECT_EQ(back.kosz, 1);
    EXPECT_EQ(back.wolne, r.wolne);
}

TEST_F(Repetitions, FlaggedTypeBytesSplitOnLoadAndJoinOnSave) {
    TPowtorka r = record(102);
    r.typy[3] = 102;
    r.typy[5] = 1;
    r.typy[15] = 100;
    write("p.b", record_bytes(r));
    ASSERT_TRUE(wczytaj_powtorki());
    const int i = znajdz_slowko(102);
    EXPECT_EQ(tab_powtorek[i].typy[3], 2);
    EXPECT_TRUE(flagi_powtorek[i][3]);
    EXPECT_EQ(tab_powtorek[i].typy[5], 1);
    EXPECT_FALSE(flagi_powtorek[i][5]);
    EXPECT_EQ(tab_powtorek[i].typy[15], 0);
    EXPECT_TRUE(flagi_powtorek[i][15]);

    flagi_powtorek[i][5] = true;
    ASSERT_TRUE(zapisz_powtorki());
    r.typy[5] = 101;
    EXPECT_EQ(read("p.b"), record_bytes(r));
}

TEST_F(Repetitions, SaveWritesTheRecordsInUseInIndexOrder) {
    // 40999 is an own word sbusr.txt lacks: kept aside, written after the rest.
    write("p.b", file_of({record(60002), record(40999), record(101)}));
    ASSERT_TRUE(wczytaj_powtorki());
    EXPECT_EQ(ile_powtorek, 5);
    EXPECT_EQ(tab_powtorek[1].id, 101);
    EXPECT_EQ(tab_powtorek[5].id, 60002);
    EXPECT_EQ(ustawienia.linia[52], 3);

    ASSERT_TRUE(zapisz_powtorki());
    EXPECT_EQ(read("p.b"), file_of({record(101), record(60002), record(40999)}));
    EXPECT_EQ(ustawienia.linia[52], 3);
    EXPECT_EQ(read("p.i"), crlf({"p.b=" + kSaved + "=3= "}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(Repetitions, LoadingClearsEverySlotWhole) {
    for (int i : {2, 3}) {
        TPowtorka full = record(baza.id_slowa[i]);
        full.typy.fill(2);
        full.juz_umiem = full.kosz = 1;
        full.wolne.fill(5);
        tab_powtorek[i] = full;
        flagi_powtorek[i].fill(true);
    }
    ile_powtorek = 3;
    write("p.b", record_bytes(record(101)));
    ASSERT_TRUE(wczytaj_powtorki());
    EXPECT_EQ(ile_powtorek, 1);
    for (int i : {2, 3}) {
        EXPECT_EQ(record_bytes(tab_powtorek[i]), std::string(ROZMIAR_POWTORKI, '\0'));
        for (int t = 0; t <= TYPOW_POWTORKI; ++t)
            EXPECT_FALSE(flagi_powtorek[i][t]);
    }
}

TEST_F(Repetitions, TheLastSlotIsKept) {
    for (int i = 1; i <= MAX_SLOW; ++i)
        baza.id_slowa[i] = 100000 + i;
    baza.ile_slow = MAX_SLOW;
    przebuduj_indeks();
    write("p.b", file_of({record(100000 + MAX_SLOW), record(100000 + 14999)}));
    ASSERT_TRUE(wczytaj_powtorki());
    EXPECT_EQ(ile_powtorek, MAX_POWTOREK);
    EXPECT_EQ(tab_powtorek[MAX_POWTOREK].id, 100000 + MAX_SLOW);
    ASSERT_TRUE(zapisz_powtorki());
    EXPECT_EQ(read("p.b"), file_of({record(100000 + 14999), record(100000 + MAX_SLOW)}));
}

TEST_F(Repetitions, RecordsOfBuiltInItemsMissingFromTheCourseAreKeptAndStopTheBackups) {
    // The course files lost word 999 and sentence 60999 (cut short, say).
    const std::string pb =
        file_of({record(101), record(999), record(60999), record(40999), record(60002)});
    write("p.b", pb);
    write("p_kopia.b", pb);
    ustawienia.linia[52] = 5; // the last save wrote them all
    EXPECT_FALSE(wczytaj_powtorki());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("sba_slow.txt, zda.txt"), std::string::npos) << messages[0];
    EXPECT_EQ(ustawienia.linia[52], 5); // those set aside and the own word's count as read

    EXPECT_NE(messages[0].find(": 2 "), std::string::npos) << messages[0]; // not the own word

    // p.b keeps them, after the store's own, in the order read; no backup is written.
    const std::string kept =
        file_of({record(101), record(60002), record(999), record(60999), record(40999)});
    ASSERT_TRUE(zapisz_powtorki());
    EXPECT_EQ(read("p.b"), kept);
    EXPECT_FALSE(kopia_powtorek());
    EXPECT_EQ(read("p_kopia.b"), pb);

    // A restore the learner asks for still works, and keeps them too.
    messages.clear();
    ASSERT_TRUE(wczytaj_powtorki_z_kopii("p_kopia.b"));
    EXPECT_EQ(messages.size(), 2u); // the count and the damaged course
    ASSERT_TRUE(zapisz_powtorki());
    EXPECT_EQ(read("p.b"), kept);
    EXPECT_FALSE(kopia_powtorek());
}

TEST_F(Repetitions, AStoreOfWhichNoRecordMatchesIsDamaged) {
    // Random bytes of a whole number of records, as from a broken disc.
    std::string junk(ROZMIAR_POWTORKI * 7, '\0');
    uint32_t x = 12345;
    for (char& c : junk) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    write("p.b", junk);
    EXPECT_FALSE(wczytaj_powtorki());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("uszkodzony"), std::string::npos);
    EXPECT_FALSE(zapisz_powtorki());
    EXPECT_FALSE(kopia_powtorek());
    EXPECT_EQ(read("p.b"), junk);
    EXPECT_FALSE(exists("p_kopia.b"));
}

TEST_F(Repetitions, AnUnreadableStoreSaysSoAndIsKept) {
    const std::string pb = file_of({record(101)});
    write("p.b", pb);
    if (!testsupport::make_unreadable(sciezka_usera + "p.b"))
        GTEST_SKIP() << "this process reads every file";
    EXPECT_FALSE(wczytaj_powtorki());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(os::pl("Nie można odczytać pliku ") + sciezka_usera + "p.b"),
              std::string::npos);
    EXPECT_EQ(ile_powtorek, 0);
    EXPECT_FALSE(zapisz_powtorki());
    EXPECT_FALSE(kopia_powtorek());
    ::chmod((sciezka_usera + "p.b").c_str(), 0600);
    EXPECT_EQ(read("p.b"), pb);
}

TEST_F(Repetitions, TheInfoTableIsBroughtIntoAgreementWithTheRecordFiles) {
    // A backup written just before a crash, its line in p.i still the old one.
    write("p.b", file_of({record(101), record(102)}));
    write("p_kopia.b", file_of({record(101), record(102), record(103)}));
    write("p_kopia_5.b", file_of({record(101)}));
    write("p.i", crlf({"p.b=2999-01-01 10:00:00=2= ", "p_kopia.b=2024-01-01 10:00:00=2= ",
                       "p_kopia_10.b=2024-01-01=9= "}));
    ASSERT_TRUE(uzgodnij_info_powtorek());
    const auto lines = os::read_lines(sciezka_usera + "p.i");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "p.b=2999-01-01 10:00:00=2= "); // agrees: kept as it was
    EXPECT_EQ(lines[1].substr(0, 10), "p_kopia.b=");
    EXPECT_EQ(lines[1].substr(lines[1].size() - 4), "=3= ");
    EXPECT_NE(lines[1], "p_kopia.b=2024-01-01 10:00:00=3= "); // the file's own time
    EXPECT_EQ(lines[2], "p_kopia_10.b=2024-01-01=9= ");      // no file: left alone
    EXPECT_EQ(lines[3].substr(0, 12), "p_kopia_5.b=");
    EXPECT_EQ(lines[3].substr(lines[3].size() - 4), "=1= ");

    // Nothing to bring in line: p.i is not rewritten.
    const std::string now = read("p.i");
    ASSERT_TRUE(uzgodnij_info_powtorek());
    EXPECT_EQ(read("p.i"), now);
}

// A line whose name is none of the record files (a damaged "p.b") is no
// line of p.i: it is left out, so no restore offers it.
TEST_F(Repetitions, AnInfoLineNamingNoRecordFileIsLeftOut) {
    write("p.b", file_of({record(101)}));
    const std::string damaged = crlf({"q.b=2024-01-01 10:00:00=1= ", "p.b=2024-01-01 10:00:00=1= "});
    write("p.i", damaged);
    ASSERT_TRUE(uzgodnij_info_powtorek());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(read("p.i.uszkodzony"), damaged);
    const auto lines = os::read_lines(sciezka_usera + "p.i");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 4), "p.b=");
}

TEST_F(Repetitions, ADamagedInfoTableIsNamedKeptBesideAndRebuiltFromTheReadableFiles) {
    write("p.b", file_of({record(101), record(102)}));
    // Reading one's own memory at offset 0 fails with EIO, even as root: its
    // size reads as 0, its records are unknown.
    std::filesystem::create_symlink("/proc/self/mem", sciezka_usera + "p_kopia.b");
    const std::string damaged = "p_kopia.b=2024-01-01 10:00:00=5= \r\n\x93\x01x=\xff=\r\n" +
                                std::string(10 << 20, 'z') + "\r\np.b=yesterday=2= \r\n";
    write("p.i", damaged);
    ASSERT_TRUE(uzgodnij_info_powtorek());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(sciezka_usera + "p.i "), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(sciezka_usera + "p.i.uszkodzony"), std::string::npos) << messages[0];
    EXPECT_EQ(read("p.i.uszkodzony"), damaged);
    const auto lines = os::read_lines(sciezka_usera + "p.i");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "p_kopia.b=2024-01-01 10:00:00=5= "); // not read: left as it was
    EXPECT_EQ(lines[1].substr(0, 4), "p.b=");
    EXPECT_EQ(lines[1].substr(lines[1].size() - 4), "=2= ");

    // Rebuilt once: the next save says nothing more.
    EXPECT_TRUE(zapisz_info_powtorek("p.b", 2));
    EXPECT_EQ(messages.size(), 1u);
}

// Records of own words that sbusr.txt lacks (emptied or cut short outside the
// program, a line it cannot read, a deletion written to sbusr.txt but not to
// p.b) are kept aside: counted as read, nothing said, never due, written back
// with every save and backup; when the words are back, the next login puts
// the records on them.
TEST_F(Repetitions, RecordsOfOwnWordsSbusrLacksAreKeptAsideAndComeBackWithTheirWords) {
    const std::string both = crlf({item_line(1, true, 40001, 1, 1, "kite", {"latawiec"}),
                                   item_line(1, true, 40002, 1, 1, "comet", {"kometa"})});
    const std::string pb = file_of({record(101, 45000, 1), record(40001, 45000, 1),
                                    record(40002, 45000, 1), record(60002, 45000, 1)});
    struct Case {
        const char* name;
        std::string sbusr;
        std::vector<int32_t> aside;
        std::string saved; // p.b after a run's save and the close's backup
    } const cases[] = {
        {"emptied", "", {40001, 40002},
         file_of({record(101, 45000, 1), record(60002, 45000, 1), record(40001, 45000, 1),
                  record(40002, 45000, 1)})},
        // The word left is in place: written in index order, before the sentences.
        {"cut to its first line", crlf({item_line(1, true, 40001, 1, 1, "kite", {"latawiec"})}),
         {40002},
         file_of({record(101, 45000, 1), record(40001, 45000, 1), record(60002, 45000, 1),
                  record(40002, 45000, 1)})},
        {"a line it cannot read", crlf({"zz 140999 11 bad = x"}), {40001, 40002},
         file_of({record(101, 45000, 1), record(60002, 45000, 1), record(40001, 45000, 1),
                  record(40002, 45000, 1)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        course.write_program("sbusr.txt", c.sbusr);
        course.start();
        messages.clear();
        write("p.b", pb);
        std::filesystem::remove(sciezka_usera + "p_kopia_5.b");
        ustawienia.linia[52] = 4;
        EXPECT_TRUE(wczytaj_powtorki());
        EXPECT_TRUE(messages.empty()) << messages[0];
        EXPECT_EQ(ustawienia.linia[52], 4);
        EXPECT_FALSE(kopia_powtorek_zablokowana());
        EXPECT_EQ(id_odlozonych_powtorek(), c.aside);
        // Only the records in place are due.
        EXPECT_EQ(ile_na_dzis(), 4 - static_cast<int>(c.aside.size()));

        ASSERT_TRUE(zapisz_powtorki());
        EXPECT_EQ(read("p.b"), c.saved);
        EXPECT_EQ(ustawienia.linia[52], 4);
        ustawienia.linia[U_LICZNIK] = 5;
        ASSERT_TRUE(kopia_powtorek());
        EXPECT_EQ(read("p_kopia_5.b"), c.saved);
        EXPECT_TRUE(messages.empty());

        // sbusr.txt whole again: the next login puts every record on its word.
        course.write_program("sbusr.txt", both);
        course.start();
        EXPECT_TRUE(wczytaj_powtorki());
        EXPECT_TRUE(id_odlozonych_powtorek().empty());
        EXPECT_EQ(tab_powtorek[znajdz_slowko(40001)].id, 40001);
        EXPECT_EQ(tab_powtorek[znajdz_slowko(40002)].id, 40002);
        EXPECT_EQ(ile_na_dzis(), 4);
        EXPECT_TRUE(messages.empty());
    }
}

// A restore counts every whole record read the same way, those kept aside too.
TEST_F(Repetitions, ARestoreCountsTheRecordsKeptAside) {
    write("p_kopia_5.b", file_of({record(101), record(40999), record(60002)}));
    ustawienia.linia[52] = 1;
    ASSERT_TRUE(wczytaj_powtorki_z_kopii("p_kopia_5.b"));
    EXPECT_EQ(messages, std::vector<std::string>{os::pl("Wczytano informacje o 3 powtórkach.")});
    EXPECT_EQ(ustawienia.linia[52], 3);
    EXPECT_FALSE(kopia_powtorek_zablokowana());
    EXPECT_EQ(id_odlozonych_powtorek(), std::vector<int32_t>{40999});

    // Fewer records than the last save wrote are still said, with the count read.
    messages.clear();
    write("p.b", file_of({record(101), record(40999)}));
    ustawienia.linia[52] = 3;
    EXPECT_FALSE(wczytaj_powtorki());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(os::pl("Wczytano informacje o 2 powtórkach. "), 0), 0u) << messages[0];
    EXPECT_TRUE(kopia_powtorek_zablokowana());
    EXPECT_EQ(ustawienia.linia[52], 3);
}

TEST_F(Repetitions, AShrunkenStoreWarnsAndKeepsTheBackupsUntilARestore) {
    const std::string backup = file_of({record(101), record(102), record(103), record(60001)});
    write("p_kopia.b", backup);
    write("p.b", file_of({record(101), record(102)}));
    ustawienia.linia[52] = 5;
    EXPECT_FALSE(wczytaj_powtorki());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], os::pl("Wczytano informacje o 2 powtórkach. Uszkodzone pliki mozna "
                                  "odtworzyć funkcją Ustawienia/Wczytaj powtórki z kopii."));
    EXPECT_EQ(ustawienia.linia[52], 5);
    EXPECT_EQ(ile_powtorek, 2);

    EXPECT_FALSE(kopia_powtorek());
    EXPECT_EQ(read("p_kopia.b"), backup);
    EXPECT_TRUE(zapisz_powtorki()); // p.b itself may still be saved

    messages.clear();
    ASSERT_TRUE(wczytaj_powtorki_z_kopii("p_kopia.b"));
    EXPECT_EQ(messages, std::vector<std::string>{os::pl("Wczytano informacje o 4 powtórkach.")});
    EXPECT_EQ(ustawienia.linia[52], 4);
    EXPECT_EQ(ile_powtorek, 4);
    EXPECT_EQ(tab_powtorek[4].id, 60001);
    ASSERT_TRUE(zapisz_powtorki());
    EXPECT_EQ(read("p.b"), backup);
    EXPECT_TRUE(kopia_powtorek());
}

TEST_F(Repetitions, AnUnusableBackupChangesNothingAndLeavesSavingAsItWas) {
    struct Case {
        const char* what;
        bool present;
        std::string bytes;
    };
    const std::string two = file_of({record(101), record(102)});
    const Case cases[] = {
        {"missing", false, ""},
        {"empty", true, ""},
        {"truncated", true, two + std::string(25, '\x01')},
        {"of no record of the course", true, std::string(ROZMIAR_POWTORKI, '\xff')},
    };
    const std::string pb = file_of({record(103), record(60002)});
    const std::string damaged = pb + std::string(7, '\x07');
    for (const bool login_ok : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (login_ok ? ", good login" : ", damaged p.b at login"));
            os::remove_file(sciezka_usera + "p_kopia_5.b");
            if (c.present) write("p_kopia_5.b", c.bytes);
            write("p.b", login_ok ? pb : damaged);
            EXPECT_EQ(wczytaj_powtorki(), login_ok);
            tab_powtorek[5].interwal = 99; // a change made in this session
            const std::string before = snapshot();
            messages.clear();

            EXPECT_FALSE(wczytaj_powtorki_z_kopii("p_kopia_5.b"));
            EXPECT_EQ(messages.size(), 1u);
            EXPECT_EQ(snapshot(), before);
            EXPECT_FALSE(exists("p.b.uszkodzony")); // nothing replaced: nothing kept
            EXPECT_EQ(exists("p_kopia_5.b"), c.present);
            if (c.present) {
                EXPECT_EQ(read("p_kopia_5.b"), c.bytes);
            }
            // The session saves as the login allowed: the change reaches p.b,
            // or a damaged p.b stays as it was.
            EXPECT_EQ(zapis_powtorek_zablokowany(), !login_ok);
            EXPECT_EQ(zapisz_powtorki(), login_ok);
            EXPECT_EQ(read("p.b"),
                      login_ok ? file_of({record(103), record(60002, 45000, 99)}) : damaged);
            const std::string kopia = plik_kopii_powtorek(ustawienia.linia[U_LICZNIK]);
            os::remove_file(sciezka_usera + kopia);
            EXPECT_EQ(kopia_powtorek(), login_ok);
            EXPECT_EQ(exists(kopia), login_ok);
        }
    }
}

TEST_F(Repetitions, ADamagedStoreAtLoginKeepsWholeRecordsAndIsNotOverwritten) {
    const std::string damaged = file_of({record(101), record(102)}) + std::string(17, '\x07');
    write("p.b", damaged);
    write("p_kopia.b", record_bytes(record(103)));
    EXPECT_FALSE(wczytaj_powtorki());
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(tab_powtorek[1].id, 101);
    EXPECT_EQ(tab_powtorek[2].id, 102);
    EXPECT_EQ(ile_powtorek, 2);

    EXPECT_FALSE(zapisz_powtorki());
    EXPECT_FALSE(kopia_powtorek());
    EXPECT_EQ(read("p.b"), damaged);
    EXPECT_EQ(read("p_kopia.b"), record_bytes(record(103)));

    // The restore keeps the damaged original beside p.b first, and says where.
    messages.clear();
    ASSERT_TRUE(wczytaj_powtorki_z_kopii("p_kopia.b"));
    EXPECT_EQ(messages,
              std::vector<std::string>{os::pl("Wczytano informacje o 1 powtórkach. Uszkodzony "
                                              "plik zachowano jako ") +
                                       os::path_text(sciezka_usera + "p.b.uszkodzony") + "."});
    EXPECT_EQ(read("p.b.uszkodzony"), damaged);
    ASSERT_TRUE(zapisz_powtorki());
    EXPECT_EQ(read("p.b"), record_bytes(record(103)));
    EXPECT_TRUE(kopia_powtorek());

    // Nothing damaged is left to keep: a second restore makes no copy.
    messages.clear();
    os::remove_file(sciezka_usera + "p.b.uszkodzony");
    ASSERT_TRUE(wczytaj_powtorki_z_kopii("p_kopia.b"));
    EXPECT_EQ(messages, std::vector<std::string>{os::pl("Wczytano informacje o 1 powtórkach.")});
    EXPECT_FALSE(exists("p.b.uszkodzony"));
}

// Each damaged p.b a restore replaces is kept: the same bytes again reuse
// their copy, other bytes take the next number.
TEST_F(Repetitions, EachDamagedStoreARestoreReplacesIsKeptUnderItsName) {
    const std::string backup = file_of({record(103), record(60001)});
    write("p_kopia.b", backup);
    const std::string first = file_of({record(101), record(102)}) + "\x07";
    const std::string other = file_of({record(102)}) + "cut short";
    const struct Case {
        const char* what;
        std::string damaged;
        const char* copy;
    } cases[] = {
        {"whole records and a stray byte", first, "p.b.uszkodzony"},
        {"the same bytes again", first, "p.b.uszkodzony"},
        {"other bytes", other, "p.b.uszkodzony.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("p.b", c.damaged);
        EXPECT_FALSE(wczytaj_powtorki());
        EXPECT_TRUE(zapis_powtorek_zablokowany());
        messages.clear();
        ASSERT_TRUE(wczytaj_powtorki_z_kopii("p_kopia.b"));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0],
                  os::pl("Wczytano informacje o 2 powtórkach. Uszkodzony plik zachowano jako ") +
                      os::path_text(sciezka_usera + c.copy) + ".");
        EXPECT_EQ(read(c.copy), c.damaged);
        ASSERT_TRUE(zapisz_powtorki());
        EXPECT_EQ(read("p.b"), backup);
    }
    EXPECT_EQ(read("p.b.uszkodzony"), first);
    EXPECT_FALSE(exists("p.b.uszkodzony.3"));
}

// No copy of the damaged p.b can be made: the restore replaces nothing (the
// store, p.b and the block stay as they were) and says why.
TEST_F(Repetitions, ARestoreThatCannotKeepTheDamagedStoreChangesNothing) {
    const std::string pb = sciezka_usera + "p.b";
    const std::string damaged = file_of({record(101), record(102)}) + "\x07";
    const struct Case {
        const char* what;
        std::function<void()> lay_out; // p.b and what stops its copy
    } cases[] = {
        {"the copy cannot be written",
         [&] {
             write("p.b", damaged);
             os::set_atomic_fail_hook([](const std::string& step) { return step == "open"; });
         }},
        {"a folder under every name of a copy",
         [&] {
             write("p.b", damaged);
             for (int n = 1; n <= 999; ++n)
                 std::filesystem::create_directory(pb + ".uszkodzony" +
                                                   (n == 1 ? "" : "." + std::to_string(n)));
         }},
        // Reading one's own memory at offset 0 fails with EIO, even as root.
        {"p.b cannot be read", [&] { std::filesystem::create_symlink("/proc/self/mem", pb); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(course.dir.path() + "user");
        ASSERT_TRUE(os::make_folder(sciezka_usera));
        write("p_kopia.b", file_of({record(103)}));
        c.lay_out();
        EXPECT_FALSE(wczytaj_powtorki());
        tab_powtorek[5] = record(60002); // a change made in this session
        const std::string before = snapshot();
        messages.clear();

        EXPECT_FALSE(wczytaj_powtorki_z_kopii("p_kopia.b"));
        os::set_atomic_fail_hook({});
        EXPECT_EQ(messages,
                  std::vector<std::string>{os::pl("Nie można zachować kopii uszkodzonego pliku ") +
                                           os::path_text(pb) +
                                           os::pl(". Plik pozostanie bez zmian. Powtórki nie "
                                                  "zostały wczytane.")});
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(zapis_powtorek_zablokowany());
        EXPECT_FALSE(zapisz_powtorki());
        EXPECT_FALSE(kopia_powtorek());
        EXPECT_FALSE(std::filesystem::is_regular_file(pb + ".uszkodzony"));
        if (std::filesystem::is_symlink(pb)) continue;
        EXPECT_EQ(read("p.b"), damaged);
    }
}

TEST_F(Repetitions, AnIncompleteItemStoreBlocksWritesEvenAfterARestore) {
    const std::string pb = file_of({record(101), record(102)});
    write("p.b", pb);
    write("p_kopia.b", record_bytes(record(103)));
    ASSERT_TRUE(wczytaj_powtorki());
    zablokuj_zapis_powtorek();
    ASSERT_TRUE(wczytaj_powtorki_z_kopii("p_kopia.b"));
    zezwol_na_zapis_powtorek();
    EXPECT_TRUE(zapis_powtorek_zablokowany());
    EXPECT_FALSE(zapisz_powtorki());
    EXPECT_FALSE(kopia_powtorek());
    EXPECT_EQ(read("p.b"), pb);
    EXPECT_EQ(read("p_kopia.b"), record_bytes(record(103)));
    EXPECT_FALSE(exists("p.b.uszkodzony")); // not damaged: nothing to keep

    // The next login's load starts afresh.
    ASSERT_TRUE(wczytaj_powtorki());
    EXPECT_TRUE(zapisz_powtorki());
}

TEST_F(Repetitions, TheRunCounterChoosesTheBackup) {
    for (int n = 1; n <= 25; ++n) {
        const char* expected = n == 10 || n == 20             ? "p_kopia_10.b"
                               : n == 5 || n == 15 || n == 25 ? "p_kopia_5.b"
                                                              : "p_kopia.b";
        EXPECT_EQ(plik_kopii_powtorek(n), expected) << "counter " << n;
    }
    write("p.b", file_of({record(101), record(103)}));
    ASSERT_TRUE(wczytaj_powtorki());
    ustawienia.linia[51] = 20;
    ASSERT_TRUE(kopia_powtorek());
    EXPECT_EQ(read("p_kopia_10.b"), read("p.b"));
    EXPECT_FALSE(exists("p_kopia.b"));
    EXPECT_EQ(read("p.i"), crlf({"p_kopia_10.b=" + kSaved + "=2= "}));
}

TEST_F(Repetitions, TheInfoTableReplacesAppendsAndKeepsTheNewestTen) {
    write("p.i", crlf({"p.b=2024-01-01 10:00:00=5= ", " p_kopia.b = 2024-01-02 = 3 = "}));
    ASSERT_TRUE(zapisz_info_powtorek("p_kopia.b", 7));
    ASSERT_TRUE(zapisz_info_powtorek("p_kopia_5.b", 1));
    EXPECT_EQ(read("p.i"), crlf({"p.b=2024-01-01 10:00:00=5= ", "p_kopia.b=" + kSaved + "=7= ",
                                 "p_kopia_5.b=" + kSaved + "=1= "}));

    // A longer table written elsewhere (a damaged one repeats names) is cut
    // back to ten on the next write: the oldest lines go, the one written stays.
    const char* const names[] = {"p.b", "p_kopia.b", "p_kopia_5.b", "p_kopia_10.b"};
    std::vector<std::string> twelve;
    for (int k = 0; k < 12; ++k)
        twelve.push_back(std::string(names[k % 4]) + "=2024-02-" +
                         (k == 3 ? "01" : k == 10 ? "02" : "1" + std::to_string(k % 10)) + "=" +
                         std::to_string(k) + "= ");
    write("p.i", crlf(twelve));
    ASSERT_TRUE(zapisz_info_powtorek("p_kopia_10.b", 9));
    auto expected = twelve;
    expected[3] = "p_kopia_10.b=" + kSaved + "=9= ";
    expected.erase(expected.begin() + 10); // the oldest but the line written
    expected.erase(expected.begin() + 0);  // p.b of 2024-02-10
    EXPECT_EQ(read("p.i"), crlf(expected));

    // A damaged table that repeats the written name: the older repeats go, the
    // line just written stays.
    std::vector<std::string> same(12, "p.b=2024-01-01=1= ");
    write("p.i", crlf(same));
    ASSERT_TRUE(zapisz_info_powtorek("p.b", 3));
    std::vector<std::string> kept(9, "p.b=2024-01-01=1= ");
    kept.insert(kept.begin(), "p.b=" + kSaved + "=3= ");
    EXPECT_EQ(read("p.i"), crlf(kept));
}

TEST_F(Repetitions, AnUnreadableInfoTableIsNotRewritten) {
    const std::string pi = crlf({"p_kopia.b=2024-01-01=2= "});
    write("p.i", pi);
    if (!testsupport::make_unreadable(sciezka_usera + "p.i"))
        GTEST_SKIP() << "this process reads every file";
    write("p.b", file_of({record(101)}));
    ASSERT_TRUE(wczytaj_powtorki());
    EXPECT_FALSE(zapisz_powtorki()); // p.b written, p.i left as it was
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(read("p.b"), file_of({record(101)}));
    ::chmod((sciezka_usera + "p.i").c_str(), 0600);
    EXPECT_EQ(read("p.i"), pi);
}

TEST_F(Repetitions, AFailedWriteKeepsTheOldFilesAtEveryStep) {
    const std::string pb = file_of({record(101), record(102)});
    const std::string pi = crlf({"p.b=2024-01-01=2= "});
    for (const char* step : {"open", "write", "flush", "rename"}) {
        SCOPED_TRACE(step);
        write("p.b", pb);
        write("p.i", pi);
        ASSERT_TRUE(wczytaj_powtorki());
        tab_powtorek[3] = record(103);
        messages.clear();
        os::set_atomic_fail_hook([step](const std::string& s) { return s == step; });
        EXPECT_FALSE(zapisz_powtorki());
        os::set_atomic_fail_hook({});
        EXPECT_EQ(read("p.b"), pb);
        EXPECT_EQ(read("p.i"), pi);
        EXPECT_EQ(ustawienia.linia[52], 2);
        EXPECT_EQ(messages.size(), 1u);
    }

    // The store written, its line in p.i not: reported as well.
    int renames = 0;
    os::set_atomic_fail_hook([&](const std::string& s) { return s == "rename" && ++renames == 2; });
    messages.clear();
    EXPECT_FALSE(zapisz_powtorki());
    os::set_atomic_fail_hook({});
    EXPECT_EQ(read("p.b"), file_of({record(101), record(102), record(103)}));
    EXPECT_EQ(read("p.i"), pi);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(Repetitions, DueRecords) {
    struct Case {
        int slot, id;
        double last;
        int interval;
        uint8_t bin;
        bool due;
    };
    const double today = 45000;
    const Case cases[] = {
        {1, 101, 44990, 10, 0, true},    // last + interval = today
        {2, 102, 44991, 10, 0, false},   // tomorrow
        {3, 103, 44000, 1, 1, false},    // in the bin
        {4, 0, 44000, 1, 0, false},      // free slot
        {5, 60002, 44999.5, 0, 0, true}, // long overdue, no interval yet
    };
    for (const Case& c : cases) {
        tab_powtorek[c.slot] = record(c.id, c.last, c.interval);
        tab_powtorek[c.slot].kosz = c.bin;
    }
    ile_powtorek = 5;
    for (const Case& c : cases)
        EXPECT_EQ(powtorka_na_dzis(c.slot, today), c.due) << c.slot;
    EXPECT_FALSE(powtorka_na_dzis(0, today));
    EXPECT_FALSE(powtorka_na_dzis(MAX_POWTOREK + 1, today));

    os::set_clock([&] { return today + 0.75; });
    EXPECT_EQ(ile_na_dzis(), 2);
    ile_powtorek = 4; // slot 5 is beyond the store
    EXPECT_EQ(ile_na_dzis(), 1);
}

} // namespace
