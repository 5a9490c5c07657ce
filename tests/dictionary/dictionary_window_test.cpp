// The dictionary program run in the test's process on the demo edition: a
// learner browses a group, searches, reads examples and sends words to a
// learner's slow.txt; the program starts without the disc, answers the
// trainer's caption signal, and keeps its search options.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>
#include <filesystem>
#include <set>

#include "core/items.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/startup.h"
#include "dictionary/search.h"
#include "dictionary_run.h"
#include "platform/os/codepage.h"
#include "platform/os/line_file.h"
#include "platform/os/paths.h"
#include "platform/os/window_signal.h"
#include "shared/form20.h"
#include "shared/forms.h"
#include "support/combo_mouse.h"
#include "support/text_bands.h"

namespace {

using testsupport::DictionaryRun;

// Fixture over DictionaryRun: each test hands run() a callback that gets the live dictionary
// window and expects run() to return 0. click_row counts rows from 1, so row 1 is P[0].
class Dictionary : public DictionaryRun {
  protected:
    // Clicks row j (its Polish label, as a learner would).
    static void click_row(TFrmSlownik& f, int j) { testsupport::click(f.P[j - 1].get()); }
};

// With no input, the window opens on the first of 8 groups, showing 25 words with the slider's
// maximum at 16, and "house"/"dom" in the top row.
TEST_F(Dictionary, BrowsesAGroupAndSearchesWithAndWithoutWholeTexts) {
    EXPECT_EQ(run([&](TFrmSlownik& f) {
                  EXPECT_EQ(f.Caption(), tytul_slownika);
                  EXPECT_EQ(f.CB_Gr_Tem.Items().Count(), 8);
                  EXPECT_EQ(f.lista().ile(), 25);
                  EXPECT_TRUE(f.Suwak.Visible());
                  EXPECT_EQ(f.Suwak.Max(), 16);
                  EXPECT_EQ(f.L[0]->Caption(), "house");
                  EXPECT_EQ(f.P[0]->Caption(), "dom");

                  // Scrolled by four, row 3 shows the seventh word.
                  f.Suwak.SetPosition(5);
                  // Worked index: an offset of 4 plus row 3 gives list position 4 + 3 - 1 = 6, so
                  // the selection must equal pozycje()[6], not the raw row number.
                  click_row(f, 3);
                  const int i = f.lista().wybrany();
                  EXPECT_EQ(i, f.lista().pozycje()[6]);
                  // The clicked row's label takes a highlight colour and the row below keeps the
                  // plain one, so only the selected row is marked.
                  EXPECT_EQ(f.L[2]->GetFont().color, 0xFF0000FFu);
                  EXPECT_EQ(f.L[3]->GetFont().color, 0xFF000000u);
                  EXPECT_TRUE(f.K_Do_Nauki.Visible());
                  EXPECT_EQ(f.L_Opis.Caption(), os::joined(opis_pozycji(i)));
                  // A click also plays the word's recording once, so grane holds exactly that one
                  // resolved path.
                  ASSERT_EQ(grane.size(), 1u);
                  EXPECT_EQ(grane[0], os::resolve(sciezka_nagrania(i)));

                  // The second group.
                  f.CB_Gr_Tem.SetItemIndex(1);
                  // Setting the index alone does not fire the handler here, so the test calls the
                  // click handler itself to load the group.
                  f.CB_Gr_TemClick();
                  EXPECT_EQ(f.lista().wybrany(), 0);
                  EXPECT_FALSE(f.K_Do_Nauki.Visible());
                  // Combo index 1 is the second group, whose words carry group number 2 in
                  // baza.grupa.
                  EXPECT_EQ(baza.grupa[f.lista().pozycje()[0]], 2);
                  // Kept so the end of the test can show that a cancelled or blank search leaves
                  // this group's list untouched.
                  const int w_grupie = f.lista().ile();

                  // The blanks around the query are dropped: the stored last query is "house". A
                  // search hides the group combo and shows the "all" button.
                  search(f, "  house ");
                  EXPECT_FALSE(f.CB_Gr_Tem.Visible());
                  EXPECT_TRUE(f.K_Wszystkie.Visible());
                  EXPECT_EQ(rows(f), std::vector<std::string>{"house"});
                  EXPECT_TRUE(f.L_Ile_wybrano.Visible());
                  EXPECT_EQ(f.L_Ile_wybrano.Caption(), os::pl("Słowo \"house\" wystąpiło 1 raz."));
                  EXPECT_TRUE(f.k_zdania.Visible());
                  EXPECT_EQ(f.ostatnie_szukane, "house");

                  // "dom" among the Polish texts: a substring, then the whole text.
                  search(f, "dom");
                  // A substring search for "dom" finds more than one Polish text containing it.
                  const int ile = f.lista().ile();
                  EXPECT_GT(ile, 1);
                  // The option is flipped on the window's own copy, without the dialog; with whole
                  // texts only, "dom" matches just the word whose Polish text is exactly "dom".
                  f.opcje.cale = true;
                  search(f, "dom");
                  EXPECT_EQ(rows(f), std::vector<std::string>{"house"});

                  // Back to the groups.
                  f.K_WszystkieClick();
                  EXPECT_TRUE(f.CB_Gr_Tem.Visible());
                  EXPECT_FALSE(f.K_Wszystkie.Visible());
                  EXPECT_FALSE(f.L_Ile_wybrano.Visible());

                  // A search cancelled, or of blanks only, leaves the list.
                  next_modal([](ui::Window&) { Form23->B_ZamknijClick(); });
                  f.K_SzukajClick();
                  search(f, "   ");
                  EXPECT_TRUE(f.CB_Gr_Tem.Visible());
                  // The list still has the second group's length, so neither the cancel nor the
                  // blank query replaced it.
                  EXPECT_EQ(f.lista().ile(), w_grupie);
              }),
              0);
}

// The search results show a sentences button; with a word selected it opens InformacjaForm, and
// the captured text is checked after run() returns.
TEST_F(Dictionary, ShowsTheSearchedWordsExampleSentences) {
    std::string tekst;
    EXPECT_EQ(run([&](TFrmSlownik& f) {
                  search(f, "house");
                  ASSERT_TRUE(f.k_zdania.Visible());
                  click_row(f, 1);
                  next_modal([&](ui::Window& w) {
                      EXPECT_EQ(&w, InformacjaForm);
                      tekst = InformacjaForm->Label1.Caption();
                      testsupport::key_click(&w, Qt::Key_Escape);
                  });
                  f.k_zdaniaClick();
                  EXPECT_FALSE(f.K_Do_Nauki.Visible());
                  // Closing the sentences box leaves no word selected and the "to learning" button
                  // hidden.
                  EXPECT_EQ(f.lista().wybrany(), 0);
              }),
              0);
    // The text carries the "#S=" marker only when recordings are available (compare the no-disc
    // test below).
    EXPECT_NE(tekst.find("#S="), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("a house with two bedrooms"), std::string::npos) << tekst;
}

TEST_F(Dictionary, KeysSearchAndPlayTheFirstRow) {
    EXPECT_EQ(run([&](TFrmSlownik& f) {
                  // Space and Ctrl+F each open the search dialog (Form23), which is then closed
                  // without a search.
                  for (auto [key, mods] : {std::pair{Qt::Key_Space, Qt::NoModifier},
                                           std::pair{Qt::Key_F, Qt::ControlModifier}}) {
                      bool asked = false;
                      next_modal([&](ui::Window& w) {
                          asked = &w == Form23;
                          Form23->B_ZamknijClick();
                      });
                      testsupport::key_click(&f, key, mods);
                      EXPECT_TRUE(asked) << key;
                  }
                  testsupport::key_click(&f, Qt::Key_QuoteLeft);
                  testsupport::key_click(&f, Qt::Key_1);
                  // After the backquote and 1 keys, grane holds two recordings, and the first of
                  // them is the first row's.
                  ASSERT_EQ(grane.size(), 2u);
                  EXPECT_EQ(grane[0], os::resolve(sciezka_nagrania(f.lista().pozycje()[0])));
              }),
              0);
}

// Two learners are listed. The first send asks for a learner through Form9, and the second reuses
// the known one, so the picker appears only once.
TEST_F(Dictionary, SendsTheSelectedWordToTheChosenLearnersFile) {
    demo.write("usr.t", "1=Ala\r\n2=Ola\r\n");
    int pokazany_wybor = 0;
    EXPECT_EQ(run([&](TFrmSlownik& f) {
                  click_row(f, 1);
                  next_modal([&](ui::Window& w) {
                      ++pokazany_wybor;
                      EXPECT_EQ(&w, Form9);
                      // A double click on Ala in the open list logs her in.
                      testsupport::open_list(Form9->ComboBox1);
                      testsupport::double_click_row(Form9->ComboBox1, 0);
                  });
                  f.K_Do_NaukiClick();
                  click_row(f, 2);
                  f.K_Do_NaukiClick(); // the learner is known now
              }),
              0);
    EXPECT_EQ(pokazany_wybor, 1);
    EXPECT_EQ(nazwa_usera, "Ala");
    // The hand-off file lies in the learner's numbered folder under the program path.
    const std::vector<std::string> lines = os::read_lines(demo.program() + "1/slow.txt");
    // Twelve lines: a header on the first, and the last two are "1" and "2", one per send, in the
    // order sent.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "Tavolent 2001 S");
    EXPECT_EQ(lines[10], "1");
    EXPECT_EQ(lines[11], "2");
    // Each send plays klik.wav once, so two sends give two clicks.
    EXPECT_EQ(std::count_if(grane.begin(), grane.end(),
                            [](const std::string& p) { return p.find("klik.wav") != std::string::npos; }),
              2);
    // The user choice loaded nothing of the learner's and wrote nothing else.
    std::set<std::string> pliki;
    // Only the lock and the hand-off file appear in the learner's folder.
    for (const auto& e : std::filesystem::directory_iterator(demo.program() + "1"))
        pliki.insert(e.path().filename().string());
    EXPECT_EQ(pliki, (std::set<std::string>{"slow.lock", "slow.txt"}));
}

// A folder standing where the hand-off file should be is named like an
// unreadable file; it stays, and no word is sent.
TEST_F(Dictionary, AFolderInPlaceOfTheHandOffFileIsNamed) {
    demo.write("usr.t", "1=Ala\r\n");
    // A directory is created at the exact path where slow.txt would be written.
    std::filesystem::create_directories(demo.program() + "1/slow.txt");
    EXPECT_EQ(run([&](TFrmSlownik& f) {
                  click_row(f, 1);
                  // A double click on the closed box logs in the name it shows.
                  next_modal([](ui::Window&) { testsupport::double_click_box(Form9->ComboBox1); });
                  f.K_Do_NaukiClick();
              }),
              0);
    // The login still succeeds. Only the write is refused: the directory is kept and one message
    // names its path.
    EXPECT_EQ(nazwa_usera, "Ala");
    EXPECT_TRUE(std::filesystem::is_directory(demo.program() + "1/slow.txt"));
    ASSERT_EQ(demo.messages.size(), 1u);
    EXPECT_NE(demo.messages[0].find(os::pl("Nie można odczytać pliku ") + demo.program() + "1/slow.txt."),
              std::string::npos)
        << demo.messages[0];
}

// Closing the learner picker without a choice sends nothing, writes no file at either level, and
// reports a single "no learner chosen" message.
TEST_F(Dictionary, WithoutALearnerTheWordGoesNowhere) {
    demo.write("usr.t", "1=Ala\r\n");
    EXPECT_EQ(run([&](TFrmSlownik& f) {
                  click_row(f, 1);
                  next_modal([](ui::Window&) { Form9->B_ZamknijClick(); });
                  f.K_Do_NaukiClick();
                  EXPECT_TRUE(f.isVisible()); // the program goes on
              }),
              0);
    EXPECT_FALSE(demo.exists("slow.txt"));
    EXPECT_FALSE(demo.exists("1/slow.txt"));
    ASSERT_EQ(demo.messages.size(), 1u);
    EXPECT_NE(demo.messages[0].find(os::pl("Nie wybrano użytkownika")), std::string::npos);
}

// The search for "house" yields one row, so row 4 lies below the list.
TEST_F(Dictionary, AnEmptyRowBelowAShortListSelectsNothing) {
    demo.write("usr.t", "1=Ala\r\n");
    EXPECT_EQ(run([&](TFrmSlownik& f) {
                  search(f, "house");
                  click_row(f, 1);
                  EXPECT_TRUE(f.K_Do_Nauki.Visible());
                  // A click there clears the selection: the description empties, no row is marked,
                  // row 1 loses its highlight, and the button hides.
                  click_row(f, 4);
                  EXPECT_FALSE(f.K_Do_Nauki.Visible());
                  EXPECT_EQ(f.L_Opis.Caption(), "");
                  EXPECT_EQ(f.lista().wybrany_wiersz(), -1);
                  EXPECT_EQ(f.L[0]->GetFont().color, 0xFF000000u);
              }),
              0);
    // Only the first click played a recording; the empty row played nothing.
    EXPECT_EQ(grane.size(), 1u);
}

TEST_F(Dictionary, StartsWithoutTheDiscWarnsAndPlaysNothing) {
    // The disc path in ts40.ini points to a folder that does not exist.
    demo.write("ts40.ini", "[ts40]\r\ncd=../no-disc/\r\n");
    EXPECT_EQ(run([&](TFrmSlownik& f) {
                  // Without the disc the word list, the selection, the search and the sentences
                  // still work.
                  EXPECT_EQ(f.lista().ile(), 25);
                  click_row(f, 1);
                  EXPECT_TRUE(f.K_Do_Nauki.Visible());
                  testsupport::key_click(&f, Qt::Key_1);
                  search(f, "house");
                  EXPECT_EQ(rows(f), std::vector<std::string>{"house"});
                  std::string tekst;
                  next_modal([&](ui::Window& w) {
                      tekst = InformacjaForm->Label1.Caption();
                      w.close();
                  });
                  f.k_zdaniaClick();
                  // Without the disc, the sentences text carries no "#S=" marker.
                  EXPECT_EQ(tekst.find("#S="), std::string::npos) << tekst;
              }),
              0);
    // Nothing is played, and one warning with this exact wording is shown.
    EXPECT_TRUE(grane.empty());
    ASSERT_EQ(demo.messages.size(), 1u);
    EXPECT_EQ(demo.messages[0],
              os::pl("Nie znaleziono płyty programu \"Tavolent 4.0 - Zovarozeda (CD2)\", "
                     "odsłuchiwanie nagrań dźwiękowych nie będzie możliwe."));
}

// The dictionary's information box: a file name wider than the box breaks
// inside it, and no line runs into the right edge.
TEST_F(Dictionary, AMessageWithAWordWiderThanTheBoxStaysInside) {
    // A long unbroken file name is put in Form20's label to check its wrapping.
    EXPECT_EQ(run([&](TFrmSlownik&) {
                  ASSERT_TRUE(Form20);
                  ui::Label& label = Form20->Label1;
                  label.SetCaption(
                      os::pl("Nie można odczytać pliku ") +
                      "Tavolent_4.0_angielski_kopia_zapasowa_listy_slowek_ucznia_z_13_grudnia.txt" +
                      os::pl(". Plik pozostanie bez zmian."));
                  // text_ink measures the drawn text, using the two callbacks to hide and show the
                  // label, and reports the rightmost ink column and the text bands.
                  const testsupport::TextInk ink = testsupport::text_ink(
                      *Form20, label, [&] { label.hide(); }, [&] { label.show(); });
                  EXPECT_GT(ink.right, 0);
                  // The ink must stop before the label's last column, and the text must fill four
                  // bands.
                  EXPECT_LT(ink.right, label.width() - 1);
                  EXPECT_EQ(ink.bands.size(), 4u);
                  EXPECT_LE(label.geometry().bottom(), Form20->height());
                  ui::grab_to_png(*Form20, testsupport::output_path(
                                               "dictionary/form20_word_wider_than_the_box.png"));
              }),
              0);
}

TEST_F(Dictionary, TheTrainersCaptionSignalBringsTheWindowForward) {
    EXPECT_EQ(run([&](TFrmSlownik& f) {
                  f.showMinimized();
                  testsupport::wait_ms(50);
                  // The signal goes to the window by its title, with "xxxhouse" as the payload.
                  ASSERT_TRUE(os::signal_window(tytul_slownika, "xxxhouse"));
                  // The caption changes, and the one-second watch answers it.
                  QElapsedTimer t;
                  t.start();
                  // Events are pumped in 20 ms slices until the window is restored and the caption
                  // is back, or until the watchdog limit is reached.
                  while ((f.isMinimized() || f.Caption() != tytul_slownika) &&
                         t.elapsed() < testsupport::watchdog_ms)
                      QApplication::processEvents(QEventLoop::AllEvents, 20);
                  EXPECT_FALSE(f.isMinimized());
                  EXPECT_TRUE(f.isVisible());
                  EXPECT_EQ(f.Caption(), tytul_slownika);
                  // Answering the signal leaves the caption-watching timer enabled.
                  EXPECT_TRUE(f.Timer1.Enabled());
              }),
              0);
}

// Each of the three windows gets F1 in turn.
TEST_F(Dictionary, F1OnlyForgetsTheHelpPage) {
    EXPECT_EQ(run([&](TFrmSlownik& f) {
                  for (ui::Window* w : {static_cast<ui::Window*>(Form9),
                                        static_cast<ui::Window*>(Form10),
                                        static_cast<ui::Window*>(&f)}) {
                      // The help page is reset before every key, so each window must clear it by
                      // itself.
                      strona_pomocy = "h_06_log.html";
                      testsupport::key_click_shown(*w, Qt::Key_F1);
                      EXPECT_EQ(strona_pomocy, "") << w->Caption();
                  }
              }),
              0);
}

// Options are read at start and written at close, so a second run sees what the first one left.
TEST_F(Dictionary, SearchOptionsLastFromOneStartToTheNext) {
    EXPECT_FALSE(demo.exists("ustaw_s.txt"));
    EXPECT_EQ(run([&](TFrmSlownik& f) {
                  // No file: both columns, substrings, case distinguished.
                  EXPECT_TRUE(f.opcje.obce && f.opcje.polskie);
                  EXPECT_FALSE(f.opcje.cale || f.opcje.bez_wielkosci);
                  // Cancelled, the window still hands its boxes back.
                  next_modal([](ui::Window&) {
                      Form23->CH_Jak_cale.SetChecked(true);
                      Form23->CH_Jak_pol.SetChecked(false);
                      Form23->B_ZamknijClick();
                  });
                  // The dialog is cancelled, yet its checkbox states still reach f.opcje.
                  f.K_SzukajClick();
                  EXPECT_TRUE(f.opcje.cale);
              }),
              0);
    // Worked order: the file lists obce, polskie, cale and bez_wielkosci, so "1,0,1,0" is foreign
    // on, Polish off, whole on, case-insensitive off, as the second run confirms.
    EXPECT_EQ(demo.read("ustaw_s.txt"), "1\r\n0\r\n1\r\n0\r\n");
    EXPECT_EQ(run([&](TFrmSlownik& f) {
                  EXPECT_TRUE(f.opcje.obce);
                  EXPECT_FALSE(f.opcje.polskie);
                  EXPECT_TRUE(f.opcje.cale);
                  EXPECT_FALSE(f.opcje.bez_wielkosci);
              }),
              0);
}

TEST_F(Dictionary, TheDragLabelAndTheTitleButtonsShowTheHand) {
    EXPECT_EQ(run([&](TFrmSlownik& f) {
                  // The drag label and the close and minimise labels must each show the
                  // pointing-hand cursor.
                  for (const QWidget* w : {static_cast<const QWidget*>(&f.Label1),
                                           static_cast<const QWidget*>(&f.L_Close),
                                           static_cast<const QWidget*>(&f.L_Minim)})
                      EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor)
                          << w->objectName().toStdString();
              }),
              0);
}

// Saves a picture of the window with the results for "room" shown and row 2 selected, taken after
// a 50 ms wait.
TEST_F(Dictionary, Grab) {
    EXPECT_EQ(run([&](TFrmSlownik& f) {
                  search(f, "room");
                  EXPECT_TRUE(f.k_zdania.Visible());
                  click_row(f, 2);
                  testsupport::wait_ms(50);
                  EXPECT_TRUE(ui::grab_to_png(f, testsupport::output_path("dictionary/dictionary.png")));
              }),
              0);
}

} // namespace
