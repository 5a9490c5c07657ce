// What a learner does is kept when the trainer ends, walked as the learner
// walks it through the running trainer: the settings window's import from
// the 2001 edition closed with Esc, the trainer left with Koniec, then the
// next start's store; a restore from a backup over a p.b the login found
// damaged, which keeps the damaged file beside it; a practised own word
// deleted in the generator, the trainer left, then the next login's messages
// and backups. No message shows under the progress window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/items.h"
#include "core/repetitions.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/text.h"
#include "core/ui_hooks.h"
#include "platform/os/atomic_file.h"
#include "platform/os/codepage.h"
#include "platform/os/line_file.h"
#include "platform/os/paths.h"
#include "platform/os/read_file.h"
#include "platform_ui/qt_app.h"
#include "shared/form14.h"
#include "shared/form20.h"
#include "shared/form24.h"
#include "shared/form29.h"
#include "shared/form5.h"
#include "small_store.h"
#include "support/record_bytes.h"
#include "support/message_lines.h"
#include "support/temp_dir.h"
#include "trainer/demo_edition.h"
#include "trainer/form1.h"
#include "trainer/form12.h"
#include "trainer/form13.h"
#include "trainer/form2.h"
#include "trainer/form3.h"
#include "trainer/learner_fixture.h"
#include "trainer/trainer_run.h"
#include "trainer/windows.h"
#include "trainer_logic/import_2001.h"

namespace {

const std::string kEarlier = std::string(DEMO_PROGRAM_DIR) + "/../ta2001";

// The boxes of one run: the user choice logs in, each information box is
// noted (and whether the progress window was still up over it) and closed,
// the leave box answers yes; any other window goes to `okno`, or is closed.
struct Pudelka {
    std::vector<std::string> komunikaty; // UTF-8
    int pod_postepem = 0;
    std::function<void(ui::Window&)> okno;
    // A box whose text begins so is grabbed to `zrzut` for a person to look at.
    std::string zrzut_gdy, zrzut;

    void uzbroj() {
        ui::set_next_modal_hook([this](ui::Window& w) {
            uzbroj();
            if (&w == Form9) {
                Form9->K_OKClick();
                if (Form9->isVisible()) Form9->close();
            } else if (&w == Form20) {
                komunikaty.push_back(os::cp1250_to_utf8(Form20->Label1.Caption()));
                if (Form14 && Form14->isVisible()) ++pod_postepem;
                if (!zrzut_gdy.empty() && komunikaty.back().rfind(zrzut_gdy, 0) == 0) {
                    testsupport::wait_ms(30);
                    EXPECT_TRUE(ui::grab_to_png(w, testsupport::output_path(zrzut)));
                }
                w.close();
            } else if (&w == Form24) {
                testsupport::click(&Form24->B_OK);
            } else if (okno) {
                okno(w);
            } else {
                w.close();
            }
        });
    }
    std::string wszystkie() const {
        std::string s;
        for (const std::string& k : komunikaty)
            s += "\n  " + k;
        return s;
    }
};

// One start of the trainer: log in, `na_glownym` on the main window, then
// Koniec and yes.
testsupport::TrainerRun uruchom(Pudelka& p, const std::function<void(TForm1&)>& na_glownym) {
    p.uzbroj();
    return testsupport::run_trainer_once([&](TForm1& f) {
        if (na_glownym) na_glownym(f);
        f.L_KoniecClick();
        if (f.isVisible()) f.close();
    });
}

// The item IDs of a record file, in file order.
std::vector<int> id_rekordow(const std::string& path) {
    std::string bytes;
    std::vector<int> ids;
    if (os::read_whole_file(path, bytes) != os::ReadStatus::ok) return ids;
    for (size_t at = 0; at + ROZMIAR_POWTORKI <= bytes.size(); at += ROZMIAR_POWTORKI) {
        TPowtorka r;
        r.decode(reinterpret_cast<const unsigned char*>(bytes.data()) + at);
        ids.push_back(r.id);
    }
    return ids;
}

// The IDs of the records in memory.
std::set<int> id_w_pamieci() {
    std::set<int> ids;
    for (int i = 1; i <= std::min(ile_powtorek, MAX_POWTOREK); ++i)
        if (tab_powtorek[i].id > 0) ids.insert(tab_powtorek[i].id);
    return ids;
}

// A p.b record of item `id`, practised.
std::string rekord(int id) {
    TPowtorka r;
    r.id = id;
    r.data_pierwsza = 45000;
    r.data_ostatnia = 45020;
    r.ile_powtorzen = 3;
    r.interwal = 14;
    r.wspolczynnik = 1.5;
    r.typy[6] = 2;
    return testsupport::record_bytes(r);
}

class LearnerSaves : public testsupport::QtFixture {
  protected:
    void TearDown() override { unsetenv("VOKARIN_REGISTRY"); }
    testsupport::DemoEdition demo{testsupport::linked_folders};
};

// Ustawienia -> "Kopie powtórek, import" -> "Import z wersji 2001" -> a user ->
// Importuj; Esc, Esc, Koniec. p.b holds the import, and the next start
// finds it: no backup rotation can lose it.
TEST_F(LearnerSaves, AnImportFromThe2001EditionIsInTheNextStartsStore) {
    testsupport::lay_out_learner(demo, 5, 3);
    const std::string user = demo.program() + "1/";
    const std::string pb_before = demo.read("1/p.b");
    testsupport::TempDir registry;
    registry.write("registry.ini",
                   "[HKEY_LOCAL_MACHINE\\Software\\Ostrel Multimedia\\ta2001\\Settings]\n"
                   "app_kat=" + kEarlier + "\n");
    setenv("VOKARIN_REGISTRY", registry.file("registry.ini").c_str(), 1);

    Pudelka p;
    p.zrzut_gdy = "Zaimportowano";
    p.zrzut = "trainer/learner_saves/import_message.png";
    std::set<int> zaimportowane;
    int wynik_importu = -1, zlozone = 0;
    p.okno = [&](ui::Window& w) {
        if (&w == Form12) {
            Form12->k_opcje_wiecejClick();
            Form12->K_importClick();
            zaimportowane = id_w_pamieci();
            // Esc closes it, folded back.
            for (int k = 0; k < 3 && Form12->isVisible(); ++k) {
                testsupport::key_click(Form12, Qt::Key_Escape);
                ++zlozone;
            }
            EXPECT_FALSE(Form12->isVisible()) << "Esc did not close the settings";
            if (Form12->isVisible()) Form12->close();
        } else if (&w == Form3) {
            Form3->K_PokazClick();
            ASSERT_GE(Form3->ListBox1.Items().Count(), 1);
            Form3->ListBox1.SetItemIndex(0);
            Form3->ListBox1Click();
            ASSERT_TRUE(Form3->k_importuj.Visible());
            Form3->k_importujClick();
            wynik_importu = Form3->isVisible() ? 0 : 1;
            if (Form3->isVisible()) Form3->close();
        } else {
            w.close();
        }
    };
    const auto run = uruchom(p, [](TForm1& f) { f.btn_ustawieniaClick(); });
    ASSERT_TRUE(run.main_window);
    EXPECT_EQ(wynik_importu, 1) << "the import window closes after the import";
    EXPECT_EQ(zlozone, 1);
    ASSERT_FALSE(p.komunikaty.empty());
    const std::string& info = p.komunikaty.back();
    EXPECT_EQ(info.rfind("Zaimportowano powtórki: ", 0), 0u) << p.wszystkie();
    EXPECT_EQ(info.find("nie zostały"), std::string::npos) << info;
    EXPECT_EQ(p.pod_postepem, 0) << "a message under the progress window";

    // p.b is the import, written before the message; the close's backup too.
    ASSERT_GT(zaimportowane.size(), 0u);
    EXPECT_NE(demo.read("1/p.b"), pb_before);
    const std::vector<int> w_pliku = id_rekordow(user + "p.b");
    EXPECT_EQ(std::set<int>(w_pliku.begin(), w_pliku.end()), zaimportowane);
    EXPECT_EQ(id_rekordow(user + plik_kopii_powtorek(4)), w_pliku);

    // The next start: the store is the import, and nothing is said.
    Pudelka p2;
    std::set<int> przy_starcie;
    int teapot_interwal = -1;
    const auto run2 = uruchom(p2, [&](TForm1&) {
        przy_starcie = id_w_pamieci();
        for (int i = 1; i <= baza.ile_slow; ++i)
            if (baza.slowo_obce[i] == "teapot" && i <= MAX_POWTOREK)
                teapot_interwal = tab_powtorek[i].interwal;
    });
    ASSERT_TRUE(run2.main_window);
    EXPECT_TRUE(p2.komunikaty.empty()) << p2.wszystkie();
    EXPECT_EQ(przy_starcie, zaimportowane);
    EXPECT_GT(teapot_interwal, 0) << "the imported own word keeps its repetitions";
}

// The login finds p.b damaged (its records and a stray byte) and blocks its
// writes. Ustawienia -> "Kopie powtórek, import" -> the backup -> "Wczytaj
// powtórki z kopii" -> yes: the damaged p.b is kept beside it before the
// backup replaces it, and the restore's message names the copy. The next
// start loads the restored p.b and says nothing.
TEST_F(LearnerSaves, ARestoreOverADamagedPbKeepsItBesideAndNamesTheCopy) {
    testsupport::lay_out_learner(demo, 5, 3);
    const std::string user = demo.program() + "1/";
    const std::string kopia = testsupport::demo_records(3);
    demo.write("1/p_kopia.b", kopia);
    const std::string damaged = demo.read("1/p.b") + "\x07";
    demo.write("1/p.b", damaged);

    Pudelka p;
    p.zrzut_gdy = "Wczytano informacje";
    p.zrzut = "trainer/learner_saves/restore_message.png";
    std::string wybrana;
    p.okno = [&](ui::Window& w) {
        if (&w == Form12) {
            TForm12& f = *Form12;
            testsupport::click(&f.k_opcje_wiecej);
            EXPECT_EQ(f.ListBox1.Items().Count(), 1);
            if (f.ListBox1.Items().Count() > 0)
                testsupport::click(f.ListBox1.viewport(),
                                   f.ListBox1.visualItemRect(f.ListBox1.item(0)).center());
            wybrana = f.wybrana_kopia();
            EXPECT_TRUE(f.K_import_kopia1.isVisible());
            testsupport::click(&f.K_import_kopia1);
            testsupport::key_click(&f, Qt::Key_Escape);
            if (f.isVisible()) f.close();
        } else if (&w == Form29) {
            testsupport::click(&Form29->B_OK); // "Czy chcesz wczytać powtórki z kopii?"
        } else {
            w.close();
        }
    };
    const auto run = uruchom(p, [](TForm1& f) { f.btn_ustawieniaClick(); });
    ASSERT_TRUE(run.main_window);
    EXPECT_EQ(wybrana, "p_kopia.b");
    ASSERT_EQ(p.komunikaty.size(), 2u) << p.wszystkie();
    EXPECT_NE(p.komunikaty[0].find(user + "p.b jest uszkodzony"), std::string::npos)
        << p.wszystkie();
    EXPECT_EQ(p.komunikaty[1],
              "Wczytano informacje o 3 powtórkach. Uszkodzony plik zachowano jako " + user +
                  "p.b.uszkodzony.");
    EXPECT_EQ(p.pod_postepem, 0) << "a message under the progress window";
    EXPECT_EQ(demo.read("1/p.b.uszkodzony"), damaged);
    EXPECT_EQ(demo.read("1/p.b"), kopia);

    Pudelka p2;
    const auto run2 = uruchom(p2, {});
    ASSERT_TRUE(run2.main_window);
    EXPECT_TRUE(p2.komunikaty.empty()) << p2.wszystkie();
    EXPECT_EQ(demo.read("1/p.b"), kopia);
    EXPECT_EQ(demo.read("1/p.b.uszkodzony"), damaged);
}

// The own word of the highest ID ("kite", 40003) was practised; the learner
// deletes it in the generator, adds a word (which takes 40004: the deleted
// word's record is kept aside until sbusr.txt is written without it), closes
// the generator and leaves. The word's record left p.b with the close; the
// next login says nothing, its close writes a backup, and the new word has no
// repetitions. A line of sbusr.txt not flagged own survives the rewrite as it
// was read.
TEST_F(LearnerSaves, ADeletedPractisedOwnWordLeavesNoDamageAtTheNextLogin) {
    // Five records spread over the course, "kite" among them.
    testsupport::lay_out_learner(demo, 5, 3);
    const std::string user = demo.program() + "1/";
    std::vector<int> zostaja = id_rekordow(user + "p.b");
    ASSERT_EQ(std::count(zostaja.begin(), zostaja.end(), 40003), 1);
    zostaja.erase(std::find(zostaja.begin(), zostaja.end(), 40003));
    // A line whose own flag is blank: an item of the course, written back as
    // it was read after the own words.
    const std::string nie_wlasna = "07  39500 11 " + os::pl("źdźbło") + " = " + os::pl("trawa") +
                                   " == = = == = = =  ";
    demo.write("sbusr.txt", nie_wlasna + "\r\n" + demo.read("sbusr.txt"));

    Pudelka p;
    bool usuniete = false;
    p.okno = [&](ui::Window& w) {
        if (&w == Form2) {
            TForm2& g = *Form2;
            const auto& z = g.znalezione();
            const auto it = std::find_if(z.begin(), z.end(), [](int i) {
                return baza.slowo_usera[i] == 1 && baza.id_slowa[i] == 40003;
            });
            ASSERT_NE(it, z.end());
            ASSERT_GT(tab_powtorek[*it].id, 0) << "practised";
            const int wiersz = static_cast<int>(it - z.begin());
            g.Grid1.SetSelection(wiersz, wiersz);
            g.Grid1Click();
            ASSERT_TRUE(g.K_Usun_Slowko.Visible());
            g.K_Usun_SlowkoClick();
            usuniete = true;
            g.K_Nowe_SlowkoClick();
            g.L_KoniecClick();
        } else if (&w == Form13) {
            Form13->E_Ang.SetText("comet");
            Form13->E_Pol.SetText("kometa");
            Form13->B_OKClick();
        } else {
            w.close();
        }
    };
    const auto run = uruchom(p, [](TForm1& f) { f.btn_generator.Click(); });
    ASSERT_TRUE(run.main_window);
    ASSERT_TRUE(usuniete);
    EXPECT_EQ(p.pod_postepem, 0) << "a message under the progress window";
    // The word left sbusr.txt and its record left p.b on closing the
    // generator; the new word took the next ID.
    const std::string sbusr = demo.read("sbusr.txt");
    EXPECT_EQ(sbusr.find("kite"), std::string::npos);
    const auto linie = os::split_lines(sbusr);
    EXPECT_TRUE(std::any_of(linie.begin(), linie.end(), [](const std::string& l) {
        return l.compare(2, 7, " 140004") == 0 && l.find(" comet = kometa ") != std::string::npos;
    })) << sbusr;
    ASSERT_FALSE(linie.empty());
    EXPECT_EQ(linie.back(), nie_wlasna) << sbusr;
    const std::vector<int> pb = id_rekordow(user + "p.b");
    EXPECT_EQ(pb, zostaja);

    // The next login: no damage reported, the close's backup written.
    Pudelka p2;
    int comet = 0, comet_id = -1, kite = 0;
    const auto run2 = uruchom(p2, [&](TForm1&) {
        comet = znajdz_slowko(40004);
        if (comet >= 1) comet_id = tab_powtorek[comet].id;
        kite = znajdz_slowko(40003);
    });
    ASSERT_TRUE(run2.main_window);
    EXPECT_TRUE(p2.komunikaty.empty()) << p2.wszystkie();
    ASSERT_GE(comet, 1);
    EXPECT_EQ(baza.slowo_obce[comet], "comet");
    EXPECT_EQ(demo.read("sbusr.txt"), sbusr) << "the next login changed no own word";
    EXPECT_EQ(comet_id, 0) << "the new word took the deleted word's repetitions";
    EXPECT_EQ(kite, -1);
    EXPECT_EQ(id_rekordow(user + plik_kopii_powtorek(5)), pb);
}

// A p.b that carries records of own words sbusr.txt lacks (a word deleted
// whose p.b was not saved, a sbusr.txt emptied outside the program): the
// login counts them as read and says nothing, and they stay in p.b and the
// backups; when the words are back in sbusr.txt, so is their progress.
TEST_F(LearnerSaves, RecordsOfOwnWordsSbusrLacksStayInPbAndTheBackups) {
    testsupport::lay_out_learner(demo, 5, 3);
    const std::string user = demo.program() + "1/";
    const std::string pb = demo.read("1/p.b") + rekord(40077);
    demo.write("1/p.b", pb);
    demo.write("1/ustaw_tas_40.txt", testsupport::settings_file(3, 6));
    const std::vector<int> w_pliku = id_rekordow(user + "p.b");
    ASSERT_GE(std::count_if(w_pliku.begin(), w_pliku.end(), [](int id) { return id > 40000 && id < 40077; }),
              1) << "the demo learner practised own words";
    const std::string sbusr = demo.read("sbusr.txt");
    demo.write("sbusr.txt", "");

    Pudelka p;
    std::set<int> w_pamieci;
    const auto run = uruchom(p, [&](TForm1&) { w_pamieci = id_w_pamieci(); });
    ASSERT_TRUE(run.main_window);
    EXPECT_TRUE(p.komunikaty.empty()) << p.wszystkie();
    for (int id : w_pamieci)
        EXPECT_FALSE(id > 40000 && id < 60000) << id << " is listed without its word";
    // The close's backup holds every record read, those of the missing words after the rest.
    const std::vector<int> kopia = id_rekordow(user + plik_kopii_powtorek(4));
    EXPECT_EQ(std::multiset<int>(kopia.begin(), kopia.end()),
              std::multiset<int>(w_pliku.begin(), w_pliku.end()));
    EXPECT_EQ(demo.read("1/p.b"), pb);
    std::vector<std::string> ustawienia_pliku;
    ASSERT_EQ(os::read_lines(user + "ustaw_tas_40.txt", ustawienia_pliku), os::ReadStatus::ok);
    ASSERT_GE(ustawienia_pliku.size(), 52u);
    // Written before the backup: the count read, which the next login reads again.
    EXPECT_EQ(ustawienia_pliku[51], std::to_string(w_pliku.size()));

    // The own words put back: their records are on them again.
    demo.write("sbusr.txt", sbusr);
    Pudelka p2;
    std::set<int> potem;
    const auto run2 = uruchom(p2, [&](TForm1&) { potem = id_w_pamieci(); });
    ASSERT_TRUE(run2.main_window);
    EXPECT_TRUE(p2.komunikaty.empty()) << p2.wszystkie();
    std::set<int> oczekiwane(w_pliku.begin(), w_pliku.end());
    oczekiwane.erase(40077);
    EXPECT_EQ(potem, oczekiwane);
}

// A login that reports a damaged p.b while its progress window is up: the
// message shows with the progress window gone.
TEST_F(LearnerSaves, ALoginMessageDoesNotShowUnderTheProgressWindow) {
    testsupport::lay_out_learner(demo, 5, 3);
    demo.write("1/p.b", demo.read("1/p.b") + "cut short");
    Pudelka p;
    const auto run = uruchom(p, {});
    ASSERT_TRUE(run.main_window);
    ASSERT_FALSE(p.komunikaty.empty());
    EXPECT_NE(p.komunikaty[0].find("p.b jest uszkodzony"), std::string::npos) << p.wszystkie();
    EXPECT_EQ(p.pod_postepem, 0);
}

// The messages of a restore and of an import over a p.b the login found
// damaged, in a user folder of a long Polish path, as the trainer words
// them: the copy kept and named (the import's with its rejected codes), and
// no copy possible.
std::vector<std::pair<std::string, std::string>> komunikaty_o_kopii_pb() {
    std::vector<std::pair<std::string, std::string>> out;
    testsupport::SmallStore store;
    store.add({101, 1, "dog", "pies"});
    store.add({102, 1, "house", "dom"});
    testsupport::TempDir dir;
    sciezka_usera =
        dir.path() + "home/uczennica/Dokumenty/Słówka żółwia/Tavolent 4.0 angielski/program/12/";
    os::make_folder(sciezka_usera);
    const std::string earlier = dir.path() + "ta2001/7/";
    dir.write("ta2001/7/p.b", rekord(101) + rekord(99999));
    testsupport::TempDir::write_to(sciezka_usera + "p_kopia.b", rekord(101) + rekord(102));
    std::vector<std::string> said;
    core::ui().info = [&](const std::string& t) { said.push_back(os::cp1250_to_utf8(t)); };
    auto after_a_damaged_login = [&](const std::string& pb, const std::function<void()>& action) {
        testsupport::TempDir::write_to(sciezka_usera + "p.b", pb);
        EXPECT_FALSE(wczytaj_powtorki());
        said.clear();
        action();
        return said.empty() ? std::string() : said.back();
    };
    auto restore = [] { wczytaj_powtorki_z_kopii("p_kopia.b"); };
    auto import = [&] { import_powtorek(earlier, {}); };
    out.emplace_back("restore_kept_copy", after_a_damaged_login(rekord(101) + "x", restore));
    out.emplace_back("import_kept_copy", after_a_damaged_login(rekord(102) + "y", import));
    os::set_atomic_fail_hook([](const std::string& step) { return step == "open"; });
    out.emplace_back("restore_no_copy", after_a_damaged_login(rekord(101) + "z", restore));
    out.emplace_back("import_no_copy", after_a_damaged_login(rekord(101) + "z", import));
    os::set_atomic_fail_hook({});
    core::reset_ui();
    sciezka_usera.clear();
    return out;
}

// The import's longest messages, and those of a restore or an import over a
// damaged p.b, each line inside the information box without scrolling; each
// grabbed for a person to look at.
TEST(LearnerSavesBoxes, TheImportAndRestoreMessagesFitTheInformationBox) {
    testsupport::qt_app();
    const std::string saved = sciezka_programu;
    const std::string katalog = " Indeksy odrzuconych słówek (3) znajdują się w pliku, w katalogu: "
                                "/home/uczennica/Tavolent 4.0 angielski/program/12/.";
    std::vector<std::pair<std::string, std::string>> boxes = {
        {"import_rejected", "Zaimportowano powtórki: 1049 słówek i zdań." + katalog},
        {"import_not_saved", "Zaimportowano powtórki: 1049 słówek i zdań, ale nie zostały one "
                             "zapisane w pliku p.b." +
                                 katalog},
    };
    for (auto& box : komunikaty_o_kopii_pb())
        boxes.push_back(std::move(box));
    const std::string user =
        "/home/uczennica/Dokumenty/Słówka żółwia/Tavolent 4.0 angielski/program/12/";
    EXPECT_NE(
        boxes[2].second.find("Wczytano informacje o 2 powtórkach. Uszkodzony plik zachowano jako "),
        std::string::npos)
        << boxes[2].second;
    EXPECT_NE(boxes[3].second.find(user + "p.b.uszkodzony.2. Indeksy odrzuconych"),
              std::string::npos)
        << boxes[3].second;
    EXPECT_NE(boxes[4].second.find(
                  user + "p.b. Plik pozostanie bez zmian. Powtórki nie zostały wczytane."),
              std::string::npos)
        << boxes[4].second;
    EXPECT_NE(boxes[5].second.find("Powtórki nie zostały zaimportowane."), std::string::npos)
        << boxes[5].second;

    sciezka_programu = std::string(DEMO_PROGRAM_DIR) + "/";
    {
        TForm5 form5;
        TForm20 form20;
        for (const auto& [name, text] : boxes) {
            SCOPED_TRACE(name);
            form20.Label1.SetCaption(os::utf8_to_cp1250(text));
            EXPECT_FALSE(form20.Dopasowanie.uklad().przewijany);
            EXPECT_EQ(form20.width(), 455);
            testsupport::lines_drawn_inside(form20, form20.Label1);
            EXPECT_TRUE(ui::grab_to_png(
                form20, testsupport::output_path("trainer/learner_saves/" + name + ".png")));
        }
    }
    sciezka_programu = saved;
}

} // namespace
