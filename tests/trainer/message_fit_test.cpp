/*
 * Tests fitting message boxes to their text at two levels: a pure layout function, a background
 * stretcher, and the information and question forms filled with real messages. The layout cases
 * fix a 455x101 box, its text area and its OK button, then vary the text height and the height
 * bound. The form tests run in a fixture that points the program folder at the demo folder.
 * Captions go through SetCaption, and the tests check box size, which of label or scroll field
 * shows, the lines drawn, button placement and screen centring, and save PNG images to the output
 * folder.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QFontMetrics>
#include <QScreen>
#include <cstring>

#include "core/startup.h"
#include "platform/os/codepage.h"
#include "platform/ui/canvas.h"
#include "platform_ui/qt_app.h"
#include "shared/dopasowanie_komunikatu.h"
#include "shared/form20.h"
#include "shared/form20_geometry.h"
#include "shared/form29.h"
#include "shared/form5.h"
#include "shared/uklad_komunikatu.h"
#include "support/message_lines.h"

namespace {

using namespace testsupport;

// The box grows by exactly what the text needs beyond its area, capped at the highest box, and the
// button moves by half that growth. Example: text 143 against area 77 gives 66 extra, so the box
// becomes 167 and OK moves from 35 to 68. Text 900 under bound 600 gives 499 extra, so the text
// area is 576 and OK sits at 35 + 499/2 = 284. The half is rounded down, which is why text 78
// leaves OK at 35.
TEST(MessageLayout, TheBoxGrowsByWhatTheTextNeedsUpToTheHighestBox) {
    const look::Size box{455, 101};
    const look::Rect text{64, 12, 290, 77};
    const look::Rect ok{372, 35, 64, 32};
    // Inputs are the measured text height and the height bound. The rest are the expected box
    // height, text area height, OK top and whether the text scrolls.
    struct Case {
        int text_height, highest;
        int box_h, text_h, ok_y;
        bool scrolls;
    } const cases[] = {
        {13, 600, 101, 77, 35, false},   // one line
        {77, 600, 101, 77, 35, false},   // exactly fills the area
        {78, 600, 102, 78, 35, false},   // one pixel more: odd extra, buttons move by half
        {143, 600, 167, 143, 68, false}, // eleven lines
        {900, 600, 600, 576, 284, true}, // past the highest box: it scrolls
        {900, 50, 101, 77, 35, true},    // a bound below the box's own height keeps it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text_height);
        const UkladKomunikatu u = uklad_komunikatu(box, text, {ok}, c.text_height, c.highest);
        EXPECT_EQ(u.okno.w, 455);
        EXPECT_EQ(u.okno.h, c.box_h);
        EXPECT_EQ(u.tekst.x, 64);
        EXPECT_EQ(u.tekst.y, 12);
        EXPECT_EQ(u.tekst.w, 290);
        EXPECT_EQ(u.tekst.h, c.text_h);
        ASSERT_EQ(u.przyciski.size(), 1u);
        EXPECT_EQ(u.przyciski[0].x, 372);
        EXPECT_EQ(u.przyciski[0].y, c.ok_y);
        // przesuniecie is checked as the button's move from its drawn top of 35.
        EXPECT_EQ(u.przesuniecie, c.ok_y - 35);
        EXPECT_EQ(u.przewijany, c.scrolls);
        // The text area keeps its margins to the box's bottom.
        EXPECT_EQ(u.okno.h - (u.tekst.y + u.tekst.h), 101 - (12 + 77));
    }
}

// wyzsze_tlo takes a wanted height and two rows bounding a band. It repeats the rows at the band's
// edges and copies the others, so the top and bottom parts of the picture stay the same.
TEST(MessageLayout, ATallerBackgroundKeepsItsTopAndBottomAndMovesTheMiddleDown) {
    QImage tlo(4, 10, QImage::Format_RGB32);
    // Red encodes the row and green the column, so every output pixel shows which source pixel it
    // came from.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 4; ++x) tlo.setPixel(x, y, qRgb(y * 20, x, 0));
    // An equal or smaller height returns the image unchanged.
    EXPECT_EQ(wyzsze_tlo(tlo, 10, 3, 6), tlo);
    EXPECT_EQ(wyzsze_tlo(tlo, 8, 3, 6), tlo);
    const QImage out = wyzsze_tlo(tlo, 15, 3, 6); // 5 more: 2 above the band, 3 below
    ASSERT_EQ(out.size(), QSize(4, 15));
    // Source row for each output row. Row 3 appears three times and row 6 four times, which
    // accounts for the 2 extra rows above the band and the 3 below.
    const int from[15] = {0, 1, 2, 3, 3, 3, 4, 5, 6, 6, 6, 6, 7, 8, 9};
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(out.pixel(x, y), tlo.pixel(x, from[y])) << x << "," << y;
}

// The boxes over the demo program folder, with their drawn backgrounds.
class MessageFit : public QtFixture {
  protected:
    // The program folder is a global. It is saved before being pointed at the demo folder and
    // restored in the destructor, so later tests see the old value.
    MessageFit() : saved_(sciezka_programu) {
        qt_app();
        sciezka_programu = std::string(DEMO_PROGRAM_DIR) + "/";
    }
    ~MessageFit() override { sciezka_programu = saved_; }

  private:
    std::string saved_;
};

// A long message that needs more than the drawn box height but does not reach the scroll bound.
std::string polish_folder_message() {
    const std::string program = "/home/uczennica/Dokumenty/Słówka żółwia/Tavolent 4.0 angielski/program/";
    return os::pl("Plik " + program + "kom_user.txt jest uszkodzony. Wiersze, których program nie "
                  "rozumie, zostaną w nim zachowane bez zmian. Uszkodzony plik zachowano jako " +
                  program + "kom_user.txt.uszkodzony.");
}

// A file name with neither a space nor a slash, wider than the box.
const char* const dluga_nazwa =
    "Tavolent_4.0_angielski_kopia_zapasowa_ustawien_ucznia_z_13_grudnia_2026_roku.txt";

// The file name has no break point, so the wrap has to break inside the word.
std::string long_word_message() {
    return os::pl("Nie można odczytać pliku ") + dluga_nazwa +
           os::pl(". Plik pozostanie bez zmian.");
}

// Sixty sentences, enough to pass the highest box and make the message scroll.
std::string very_long_message() {
    std::string text;
    for (int i = 1; i <= 60; ++i)
        text += os::pl("Zdanie numer " + std::to_string(i) + " długiego komunikatu o plikach ucznia. ");
    return text;
}

TEST_F(MessageFit, EveryLineOfAMessageIsInsideTheBox) {
    TForm5 form5;
    TForm20 form20;
    TForm29 form29;
    // The bound for any message box, derived from the drawn height 101. The test only requires
    // heights not to exceed the larger of the two.
    const int highest = najwyzszy_komunikat(101);
    struct Case {
        const char* name;
        std::string text;
        bool scrolls;
    } const cases[] = {
        {"short", os::pl("Wczytano informacje o 12 powtórkach."), false},
        {"polish_folder", polish_folder_message(), false},
        // No space in the paths: lines break after their slashes.
        {"path_without_spaces",
         os::pl("Nie można odczytać pliku /home/uczennica/Dokumenty/Programy_do_nauki/"
                "Tavolent_4.0_angielski/program/12/ustaw_tas_40.txt. Plik pozostanie bez zmian."),
         false},
        // A word wider than the box alone: it starts a line and breaks inside.
        {"word_wider_than_the_box", long_word_message(), false},
        {"very_long", very_long_message(), true},
    };
    for (const Case& c : cases) {
        // Every message goes through both the information box and the question box, each with its
        // own label and fit.
        for (ui::Window* box : {static_cast<ui::Window*>(&form20), static_cast<ui::Window*>(&form29)}) {
            const bool is20 = box == &form20;
            SCOPED_TRACE(std::string(c.name) + (is20 ? " in the information box" : " in the question box"));
            ui::Label& label = is20 ? form20.Label1 : form29.Label1;
            DopasowanieKomunikatu& fit = is20 ? form20.Dopasowanie : form29.Dopasowanie;
            label.SetCaption(c.text);
            EXPECT_EQ(box->width(), 455);
            EXPECT_LE(box->height(), std::max(101, highest));
            // A one-line message must leave the box at its drawn size, while the folder message
            // must grow it.
            if (c.name == std::string("short")) EXPECT_EQ(box->size(), QSize(455, 101));
            if (c.name == std::string("polish_folder")) EXPECT_GT(box->height(), 101);
            const std::string name = c.name;
            if (name == "path_without_spaces" || name == "word_wider_than_the_box")
                EXPECT_TRUE(ui::grab_to_png(*box, output_path(std::string("shared/") +
                                                              (is20 ? "form20_" : "form29_") +
                                                              name + ".png")));
            // Scrolling swaps the label for the scroll field, so exactly one of them is visible.
            EXPECT_EQ(fit.uklad().przewijany, c.scrolls);
            EXPECT_EQ(label.isVisibleTo(box), !c.scrolls);
            EXPECT_EQ(fit.pole().isVisibleTo(box), c.scrolls);
            if (c.scrolls) {
                // The field holds the full text, and its geometry must lie inside the box.
                EXPECT_EQ(fit.pole().toPlainText(), label.Text()); // the whole text, to scroll through
                EXPECT_TRUE(box->rect().contains(fit.pole().geometry()));
            } else {
                // In the long-word case the first line must end before the word, and the second
                // line must start with the word and contain no space.
                const QStringList lines = lines_drawn_inside(*box, label);
                if (name == "word_wider_than_the_box") {
                    // The words before it stay whole on their line.
                    ASSERT_GE(lines.size(), 3);
                    EXPECT_EQ(lines[0], QString::fromUtf8("Nie można odczytać pliku "));
                    EXPECT_TRUE(lines[1].startsWith("Tavolent_4.0")) << lines[1].toStdString();
                    EXPECT_FALSE(lines[1].contains(' ')) << lines[1].toStdString();
                }
            }
            // The buttons stay on the box's middle, inside it.
            const QRect ok = is20 ? form20.B_OK.geometry() : form29.B_OK.geometry();
            EXPECT_TRUE(box->rect().contains(ok));
            // Buttons follow half the growth, so they stay within 2 pixels of the box's vertical
            // centre. The question box's second button keeps the OK button's top.
            EXPECT_NEAR(ok.center().y(), box->height() / 2, 2);
            if (!is20) EXPECT_EQ(form29.B_Zamknij.y(), ok.y());
        }
    }
}

// Line breaks that end a message draw nothing, so they take no room: the box
// is the one of the message without them.
TEST_F(MessageFit, LineBreaksAtTheEndTakeNoLine) {
    TForm5 form5;
    TForm20 form20;
    TForm29 form29;
    for (ui::Window* box : {static_cast<ui::Window*>(&form20), static_cast<ui::Window*>(&form29)}) {
        ui::Label& label = box == &form20 ? form20.Label1 : form29.Label1;
        for (const std::string& text :
             {os::pl("Skasować wszystkie powtórki?"), polish_folder_message()}) {
            label.SetCaption(text);
            // Size and image of the box without trailing breaks, the reference for each ending
            // below.
            const QSize size = box->size();
            const QImage bare = box->grab().toImage();
            for (const char* end : {"\r\n", "\r\n\r\n", "\n\n\n"}) {
                // The trace shows the first 20 bytes, converted from cp1250, plus the ending's
                // byte count: 2, 4 or 3.
                SCOPED_TRACE(os::cp1250_to_utf8(text.substr(0, 20)) + " + " +
                             std::to_string(strlen(end)));
                label.SetCaption(text + end);
                EXPECT_EQ(box->size(), size);
                EXPECT_EQ(box->grab().toImage(), bare);
            }
        }
        label.SetCaption(polish_folder_message() + "\r\n\r\n");
        EXPECT_TRUE(ui::grab_to_png(*box, output_path(std::string("shared/") +
                                                      (box == &form20 ? "form20" : "form29") +
                                                      "_ending_in_line_breaks.png")));
    }
}

// A message whose words all fit is drawn and measured as a plain word wrap
// draws and measures it.
TEST_F(MessageFit, AMessageThatFitsLooksAsAPlainWordWrapDrawsIt) {
    TForm5 form5;
    TForm20 form20;
    const std::string texts[] = {
        os::pl("Wczytano informacje o 12 powtórkach."),
        polish_folder_message(),
        os::pl("Nie można odczytać pliku /home/uczennica/Dokumenty/Programy_do_nauki/"
               "Tavolent_4.0_angielski/program/12/ustaw_tas_40.txt. Plik pozostanie bez zmian."),
    };
    ui::Label& label = form20.Label1;
    for (const std::string& text : texts) {
        SCOPED_TRACE(os::cp1250_to_utf8(text));
        label.SetCaption(text);
        // The measure rectangle is 1 << 20 high, so the wrap is never clipped, and wysokosc_tekstu
        // must match its height.
        const QFontMetrics m(ui::qfont(label.GetFont()));
        EXPECT_EQ(wysokosc_tekstu(label, label.width()),
                  m.boundingRect(QRect(0, 0, label.width(), 1 << 20),
                                 Qt::AlignLeft | Qt::TextWordWrap, label.Text())
                      .height());
        const QImage now = form20.grab().toImage();
        // With no word wider than the label, turning long-word breaking off must not change a
        // single pixel.
        label.SetBreakLongWords(false);
        EXPECT_EQ(form20.grab().toImage(), now);
        label.SetBreakLongWords(true);
    }
}

TEST_F(MessageFit, ALongMessageBoxIsDrawnWholeAndCentred) {
    TForm5 form5;
    TForm20 form20;
    form20.Label1.SetCaption(polish_folder_message());
    EXPECT_TRUE(ui::grab_to_png(form20, output_path("shared/form20_long.png")));
    QRect shown;
    // The callback records where the shown window sits and then closes it, so the modal call
    // returns.
    run_modal(form20, [&](ui::Window& w) {
        shown = w.geometry();
        w.close();
    });
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(shown.size(), form20.size());
    // The grown box must be centred on the primary screen within one pixel on each axis.
    EXPECT_NEAR(shown.center().y(), screen.center().y(), 1);
    EXPECT_NEAR(shown.center().x(), screen.center().x(), 1);

    TForm29 form29;
    form29.Label1.SetCaption(very_long_message());
    EXPECT_TRUE(ui::grab_to_png(form29, output_path("shared/form29_very_long.png")));
    // Back to a short question: the box as drawn.
    form29.Label1.SetCaption(os::pl("Skasować wszystkie powtórki?"));
    // After a very long message, a short caption restores the drawn size and the OK button
    // position, and brings the label back.
    EXPECT_EQ(form29.size(), QSize(455, 101));
    EXPECT_EQ(form29.B_OK.geometry(), QRect(304, 35, 64, 32));
    EXPECT_TRUE(form29.Label1.isVisibleTo(&form29));
    EXPECT_TRUE(ui::grab_to_png(form29, output_path("shared/form29_short.png")));
}

} // namespace
