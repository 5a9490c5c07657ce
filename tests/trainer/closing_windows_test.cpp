// The small windows of a run's end on the demo edition: the word list with
// the bin, the clipboard and printing; the per-item type flags; the
// statistics box; the answer pop-up; the comment window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "core/text.h"
#include "platform/os/codepage.h"
#include "platform/ui/clipboard.h"
#include "trainer/closing_fixture.h"
#include "trainer/form25.h"
#include "trainer/form27.h"
#include "trainer/form30.h"
#include "trainer/form31.h"
#include "trainer/form6.h"
#include "trainer_logic/word_list.h"

namespace {

using namespace testsupport;

std::string utf8(const std::string& s) {
    return os::cp1250_to_utf8(s);
}

// Fixture for the word list window: a three-position plan over house, flat and room, with house
// and room given repetition records and room starting in the bin.
class ListaSlowekOkno : public ClosingFixture {
  protected:
    ListaSlowekOkno() {
        dom = item("house");
        flat = item("flat");
        room = item("room");
        sesja.plan.ile_w_planie = 3;
        sesja.plan.pozycje_planu[1] = dom;
        sesja.plan.pozycje_planu[2] = flat;
        sesja.plan.pozycje_planu[3] = room;
        // Only positions 1 and 3 get attempts, in slots 6 and 2. Flat at position 2 has none, so
        // the window lists two rows, house and room, and never flat.
        sesja.plan.plan_cwiczenia[1].typ[6].proby = 1;
        sesja.plan.plan_cwiczenia[3].typ[2].proby = 2;
        // House and room each get a record with the item's id, a count of 3 and an interval of 12.
        // The label filled on a row click reads these values back.
        for (int i : {dom, room}) {
            tab_powtorek[i].id = baza.id_slowa[i];
            tab_powtorek[i].ile_powtorzen = 3;
            tab_powtorek[i].interwal = 12;
        }
        // Room starts in the bin, so its row carries the "(kosz)" mark from the first display on.
        tab_powtorek[room].kosz = 1;
    }
    int dom = 0, flat = 0, room = 0;
    TForm31 okno;
};

TEST_F(ListaSlowekOkno, ListsThePractisedItemsAndMovesThemInAndOutOfTheBin) {
    // A copy of house's record taken before the window runs. After binning and restoring, the
    // record must encode to the same bytes, so the round trip leaves no trace in any field.
    TPowtorka przed = tab_powtorek[dom];
    run_modal(okno, [&](ui::Window&) {
        ASSERT_EQ(okno.ListBox1.Items().Count(), 2);
        EXPECT_EQ(utf8(okno.ListBox1.Items()[0]), "house - dom ");
        EXPECT_EQ(utf8(okno.ListBox1.Items()[1]), "room - pokój (kosz) ");
        // With no row selected, both bin buttons stay hidden. Selecting a row decides which of the
        // two shows.
        EXPECT_FALSE(okno.K_Do_Kosza.Visible());
        EXPECT_FALSE(okno.K_Przywroc.Visible());

        okno.ListBox1.SetItemIndex(0);
        // SetItemIndex alone does not run the click handler, so the handler is called directly to
        // fill the label and set the buttons.
        okno.ListBox1Click();
        EXPECT_EQ(utf8(okno.Label2.Caption()), "Powtórka nr: 3, interwał: 12");
        EXPECT_TRUE(okno.K_Do_Kosza.Visible());
        EXPECT_FALSE(okno.K_Przywroc.Visible());
        // The short wait lets the window repaint before the screenshot is taken.
        wait_ms(20);
        ui::grab_to_png(okno, output_path("trainer/word_list.png"));

        // Binning sets kosz to 1 and rewrites the row with the mark. The restore button then shows
        // for the same row and is clicked before Escape closes the window.
        click(&okno.K_Do_Kosza);
        EXPECT_EQ(tab_powtorek[dom].kosz, 1);
        EXPECT_EQ(utf8(okno.ListBox1.Items()[0]), "house - dom (kosz) ");
        EXPECT_TRUE(okno.K_Przywroc.Visible());
        click(&okno.K_Przywroc);
        key_click(&okno, Qt::Key_Escape);
    });
    // The records are compared through their ROZMIAR_POWTORKI-byte encoded form rather than field
    // by field.
    unsigned char a[ROZMIAR_POWTORKI], b[ROZMIAR_POWTORKI];
    przed.encode(a);
    tab_powtorek[dom].encode(b);
    EXPECT_EQ(std::memcmp(a, b, ROZMIAR_POWTORKI), 0) << "binned and restored: as before";
}

TEST_F(ListaSlowekOkno, CopiesAndPrintsEachTimeToANewPdfWhenThereIsNoPrinter) {
    // A documents folder whose name is not UTF-8 (a Polish letter in
    // Windows-1250): the file goes there and the message shows the name.
    const std::string folder = dokumenty.path() + "Dokumenty/S\xB3owka";
    // The folder must exist before the PDF can go there, and ui::set_pdf_folder points printing at
    // it.
    std::filesystem::create_directories(folder);
    ui::set_pdf_folder(folder);
    run_modal(okno, [&](ui::Window&) {
        click(&okno.K_do_schowka);
        const std::string schowek = ui::clipboard_text();
        // The clipboard holds "foreign = Polish" pairs with CRLF line ends. The match starts after
        // a line break, so some line precedes house's pair, and it stops before room's Polish
        // text.
        EXPECT_NE(schowek.find("\r\nhouse = dom\r\nroom = "), std::string::npos) << utf8(schowek);
        // Two prints with no printer: the second must not overwrite the first, so it goes to a
        // file with " (2)" before the extension.
        click(&okno.K_wydruk);
        click(&okno.K_wydruk);
        okno.close();
    });
    // One message for the copy, then one per print, in that order.
    ASSERT_EQ(demo.messages.size(), 3u);
    EXPECT_EQ(demo.messages[0], "Skopiowano do schowka.");
    const std::string pliki[] = {folder + "/lista_slowek.pdf", folder + "/lista_slowek (2).pdf"};
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(pliki[k]);
        EXPECT_EQ(demo.messages[k + 1],
                  os::pl("Nie znaleziono drukarki. Słówka/zdania zapisano w pliku ") + pliki[k] +
                      ".");
        ASSERT_TRUE(std::filesystem::exists(pliki[k]));
        // A file that begins with "%PDF-" is taken as a written PDF.
        EXPECT_EQ(TempDir::read_from(pliki[k]).substr(0, 5), "%PDF-");
    }
}

// The French edition: in the list, on the clipboard and on paper the
// foreign texts are in the western set and the Polish ones in the Polish set.
class FrancuskaListaSlowek : public ClosingFixture {
  protected:
    FrancuskaListaSlowek() : ClosingFixture("fr") {
        sesja.plan.ile_w_planie = 2;
        // The French store's texts are in Windows-1252, so the lookup key is converted from UTF-8
        // before the byte comparison in item().
        sesja.plan.pozycje_planu[1] = item(os::utf8_to_cp1252("la fenêtre"));
        sesja.plan.pozycje_planu[2] = item("la table");
        sesja.plan.plan_cwiczenia[1].typ[6].proby = 1;
        sesja.plan.plan_cwiczenia[2].typ[6].proby = 1;
    }
    TForm31 okno;
};

// The text of a PDF as pdftotext reads it; nullopt without pdftotext.
std::optional<std::string> tekst_pdf(const std::string& pdf) {
    // The tool's absence makes "pdftotext -v" exit nonzero and yields nullopt, which the caller
    // turns into a skip. A failed conversion instead yields an empty string, which then fails the
    // text checks.
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) return std::nullopt;
    const std::string txt = pdf + ".txt";
    // The text file goes next to the PDF with ".txt" appended, and both paths are single-quoted
    // for the shell.
    if (std::system(("pdftotext -enc UTF-8 '" + pdf + "' '" + txt + "'").c_str()) != 0)
        return std::string();
    return TempDir::read_from(txt);
}

TEST_F(FrancuskaListaSlowek, ShowsCopiesAndPrintsEachTextInItsOwnSet) {
    // The path the print will write, taken before the run so its file can be checked after the
    // window closes.
    const std::string pdf = TForm31::plik_wydruku();
    run_modal(okno, [&](ui::Window&) {
        ASSERT_EQ(okno.ListBox1.Items().Count(), 2);
        // Rows are read from the Qt widget as UTF-8 with no Windows-1250 conversion: each text is
        // shown in its own set.
        EXPECT_EQ(okno.ListBox1.item(0)->text().toStdString(), "la fenêtre - okno ");
        EXPECT_EQ(okno.ListBox1.item(1)->text().toStdString(), "la table - stół ");
        okno.ListBox1.SetItemIndex(0);
        okno.ListBox1Click();
        wait_ms(20);
        ui::grab_to_png(okno, output_path("trainer/edition_fr_word_list.png"));
        click(&okno.K_do_schowka);
        // The clipboard is read through Qt as UTF-8, so the accented French and the Polish letters
        // are matched in one string.
        const std::string schowek = QGuiApplication::clipboard()->text().toStdString();
        EXPECT_NE(schowek.find("\nla fenêtre = okno\r\nla table = stół\r\n"), std::string::npos)
            << schowek;
        click(&okno.K_wydruk);
        okno.close();
    });
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::optional<std::string> tekst = tekst_pdf(pdf);
    // Without pdftotext, only the file's existence is checked.
    if (!tekst) GTEST_SKIP() << "no pdftotext to read the print back";
    EXPECT_NE(tekst->find("la fenêtre = okno"), std::string::npos) << *tekst;
    EXPECT_NE(tekst->find("la table = stół"), std::string::npos) << *tekst;
}

TEST_F(ListaSlowekOkno, APrintThatCannotBeWrittenSaysSo) {
    // A documents folder that is gone, its name not UTF-8: nothing can be
    // written there, and the message names the file as the programs show paths.
    const std::string folder = dokumenty.path() + "usuni\xEAty";
    // The folder is never created, so writing the PDF fails and the failure message is expected
    // instead.
    ui::set_pdf_folder(folder);
    run_modal(okno, [&](ui::Window&) {
        click(&okno.K_wydruk);
        okno.close();
    });
    ASSERT_EQ(demo.messages.size(), 1u);
    // The path in the message passes through os::path_text, the same form the programs use for
    // showing paths.
    EXPECT_EQ(demo.messages[0], os::pl("Słówek/zdań nie wydrukowano: nie można zapisać pliku ") +
                                    os::path_text(folder + "/lista_slowek.pdf") + ".")
        << utf8(demo.messages[0]);
}

TEST_F(ListaSlowekOkno, ARunWithNothingPractisedClosesTheListAtOnce) {
    // All three plan rows are emptied so that no item has any attempts.
    for (int k = 1; k <= 3; ++k)
        sesja.plan.plan_cwiczenia[k] = {};
    // The watchdog closes the window after watchdog_ms, so a window that does not close itself
    // cannot hang the test.
    QTimer straz;
    QObject::connect(&straz, &QTimer::timeout, [&] { okno.close(); });
    straz.start(watchdog_ms);
    okno.show_modal();
    EXPECT_TRUE(straz.isActive()) << "closed by itself, not by the watchdog";
    // pozycje() is empty: the window built no rows before closing.
    EXPECT_TRUE(okno.pozycje().empty());
    EXPECT_FALSE(okno.isVisible());
}

TEST_F(ClosingFixture, FlagsWindowStoresTheTicksOnOkOnly) {
    TForm30 okno;
    const int dom = item("house");
    okno.slowko = dom;
    // House's type 4 flag starts ticked. In the list it is row 3.
    flagi_powtorek[dom][4] = true;
    run_modal(okno, [&](ui::Window&) {
        std::vector<std::string> wiersze;
        for (int r = 0; r < okno.ListBox1.Items().Count(); ++r)
            wiersze.push_back(utf8(okno.ListBox1.Items()[r]));
        // An English word with a plural and a recording: neither the article
        // nor the plural exercise, which are the German edition's.
        ASSERT_EQ(wiersze.size(), 7u);
        // Rows are "type - exercise name". Types 7 and 8 are left out for this word, so row 3 is
        // type 4, row 5 is type 6 and row 6 is type 9.
        EXPECT_EQ(wiersze[0], "1 - " + utf8(nazwa_cwiczenia(1)));
        EXPECT_EQ(wiersze[5], "6 - " + utf8(nazwa_cwiczenia(6)));
        EXPECT_EQ(wiersze[6], "9 - " + utf8(nazwa_cwiczenia(9)));
        EXPECT_TRUE(okno.ListBox1.Checked(3));
        okno.ListBox1.SetChecked(3, false);
        okno.ListBox1.SetChecked(6, true);
        wait_ms(20);
        ui::grab_to_png(okno, output_path("trainer/item_flags.png"));
        // Escape drops the changed ticks, so type 4 stays set and type 9 stays unset.
        key_click(&okno, Qt::Key_Escape);
    });
    EXPECT_TRUE(flagi_powtorek[dom][4]);
    EXPECT_FALSE(flagi_powtorek[dom][9]);
    // The same two changes closed with Return are stored into flagi_powtorek.
    run_modal(okno, [&](ui::Window&) {
        okno.ListBox1.SetChecked(3, false);
        okno.ListBox1.SetChecked(6, true);
        key_click(&okno, Qt::Key_Return);
    });
    EXPECT_FALSE(flagi_powtorek[dom][4]);
    EXPECT_TRUE(flagi_powtorek[dom][9]);
}

TEST_F(ClosingFixture, FlagsWindowOfTheGermanEditionOffersArticleAndPluralForEveryWord) {
    // A word of the store without a plural, in an edition taken as German.
    int bez = 0;
    // The first word, among indexes up to ile_slowek, whose plural is empty.
    for (int i = 1; i <= baza.ile_slowek && !bez; ++i)
        if (baza.l_mnoga[i].empty()) bez = i;
    ASSERT_GT(bez, 0);
    // jezyk_edycji is global and read by the window, so it is saved here and restored after the
    // run.
    const int jezyk = jezyk_edycji;
    jezyk_edycji = 2;
    TForm30 okno;
    okno.slowko = bez;
    std::vector<int> typy;
    run_modal(okno, [&](ui::Window&) {
        for (int r = 0; r < okno.ListBox1.Items().Count(); ++r)
            typy.push_back(typ_wiersza_flagi(okno.ListBox1.Items()[r]));
        wait_ms(20);
        ui::grab_to_png(okno, output_path("trainer/item_flags_german.png"));
        key_click(&okno, Qt::Key_Escape);
    });
    jezyk_edycji = jezyk;
    std::vector<int> oczekiwane = {1, 2, 3, 4, 5, 6, 7, 8};
    // A type 9 row is expected only when the word has a recording (wymowa not empty).
    if (!baza.wymowa[bez].empty()) oczekiwane.push_back(9);
    EXPECT_EQ(typy, oczekiwane) << utf8(baza.slowo_obce[bez]);
}

TEST(ListaSlowekWydruk, TheLearnerIsToldWhereTheListWent) {
    using K = ui::PrintResult::Kind;
    const struct {
        ui::PrintResult r;
        std::string komunikat;
    } cases[] = {
        {{K::printer, "Laser_1", ""}, "Słówka/zdania przesłano do drukarki."},
        {{K::pdf, "/home/anna/Słówka/lista_slowek.pdf", ""},
         "Nie znaleziono drukarki. Słówka/zdania zapisano w pliku "
         "/home/anna/Słówka/lista_slowek.pdf."},
        {{K::failed, "Laser_1", "drukarka Laser_1 jest niedostępna"},
         "Słówek/zdań nie wydrukowano: drukarka Laser_1 jest niedostępna."},
    };
    // komunikat_wydruku chooses by the result's kind. Printer gives a fixed text, pdf appends the
    // path, and failed appends the third field as the reason.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.komunikat);
        EXPECT_EQ(utf8(TForm31::komunikat_wydruku(c.r)), c.komunikat);
    }
}

TEST_F(ClosingFixture, StatisticsBoxShowsTheFiguresAndOffersTheWayBack) {
    TForm25 okno;
    // Each case holds the run's figures, whether items are left to ask, the expected score line,
    // and whether the way-back button shows.
    struct Case {
        TWynikCwiczenia w;
        bool zostalo;
        const char* wynik;
        bool wroc;
    } cases[] = {
        {{7, 2, 12, 8, 1}, true, "Wynik: 50 %", true},
        {{7, 2, 12, 8, 1}, false, "Wynik: 50 %", false}, // nothing left to ask
        {{12, 0, 12, 12, 1}, true, "Wynik: 100 %", false},
        {{0, 0, 0, 0, 1}, true, "Wynik: 0 %", false},
    };
    // Only the first case takes the screenshot.
    bool zrzut = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wynik);
        bool wroc_widoczny = false;
        // The hook runs when pokaz opens the box. It checks the four labels and the title, records
        // whether K_wroc is visible, then closes by that button or by Return.
        ui::set_next_modal_hook([&](ui::Window&) {
            EXPECT_EQ(utf8(okno.l_Stat1.Caption()), "Poprawnie: " + std::to_string(c.w.poprawne));
            EXPECT_EQ(utf8(okno.L_Stat2.Caption()), "Niepoprawnie: " + std::to_string(c.w.bledne));
            EXPECT_EQ(utf8(okno.L_Stat3.Caption()), c.wynik);
            EXPECT_EQ(utf8(okno.L_stat4.Caption()), "Zrobiono: " + std::to_string(c.w.proby) +
                                                        " przykładów z " +
                                                        std::to_string(c.w.ilosc));
            EXPECT_EQ(okno.Caption(), tytul_edycji);
            wroc_widoczny = okno.K_wroc.Visible();
            if (!zrzut) {
                zrzut = true;
                wait_ms(20);
                ui::grab_to_png(okno, output_path("trainer/run_statistics.png"));
            }
            if (wroc_widoczny)
                click(&okno.K_wroc);
            else
                key_click(&okno, Qt::Key_Return);
        });
        // pokaz returns whether the way back was taken. Only the first case shows the button:
        // items are left and the score is neither 100 % nor from all-zero figures.
        EXPECT_EQ(okno.pokaz(c.w, c.zostalo), c.wroc);
        EXPECT_EQ(wroc_widoczny, c.wroc);
    }
}

TEST_F(ClosingFixture, AnswerPopupClosesWhenItLosesTheFocus) {
    TForm6 okno;
    // A second window to take the activation away from the pop-up.
    QWidget inne;
    inne.resize(100, 100);
    inne.show();
    okno.L_Odp.SetCaption("hous");
    run_modal(okno, [&](ui::Window&) {
        activate(okno);
        wait_ms(20);
        ui::grab_to_png(okno, output_path("trainer/answer_popup.png"));
        activate(inne);
        // Polls up to 200 times at 5 ms, about one second, for the pop-up to hide after it loses
        // activation.
        for (int n = 0; n < 200 && okno.isVisible(); ++n)
            wait_ms(5);
        EXPECT_FALSE(okno.isVisible());
    });
}

TEST_F(ClosingFixture, CommentWindowKeepsTheCommentUnlessConfirmed) {
    TForm27 okno;
    // tekst_komentarza is global. The window starts from it and writes back only on Return.
    tekst_komentarza = "a";
    run_modal(okno, [&](ui::Window&) {
        // With a one-character text, B_OK stays hidden. Typing "ab=c" makes it show.
        EXPECT_FALSE(okno.B_OK.Visible()) << "one character: nothing to confirm yet";
        okno.Edit1.SetText("ab=c");
        EXPECT_TRUE(okno.B_OK.Visible());
        // Escape closes without storing, so the comment stays "a".
        key_click(&okno, Qt::Key_Escape);
    });
    EXPECT_EQ(tekst_komentarza, "a");
    run_modal(okno, [&](ui::Window&) {
        okno.Edit1.SetText("ab=c");
        key_click(&okno, Qt::Key_Return);
    });
    EXPECT_EQ(tekst_komentarza, "ab=c");
}

} // namespace
