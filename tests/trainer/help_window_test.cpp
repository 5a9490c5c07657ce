// The help window: the way back through the last 50 places, the page each
// request opens (a missing one gives the contents), links, Back and the
// contents button, F1 reaching it, and a grab of every help page.
#include <gtest/gtest.h>

#include <QScrollBar>

#include "core/startup.h"
#include "platform/ui/window.h"
#include "platform_ui/qt_app.h"
#include "shared/form5.h"
#include "shared/forms.h"
#include "trainer/form26.h"
#include "trainer/form28.h"
#include "trainer_logic/help_back_list.h"
#include "htmlview/document.h"
#include "htmlview/gif_image.h"
#include "htmlview/print.h"
#include "platform/os/codepage.h"
#include "platform/os/message.h"
#include "platform/ui/printer.h"
#include "support/temp_dir.h"

#include <filesystem>

namespace {

using namespace testsupport;

// Each dalej's first number is kept as the view position of the page being left, so a was left at
// 10 and b at 20; Back then returns b with 20, a with 10, and nullptr once it reaches the first
// place.
TEST(HelpBackList, BackWalksThePlacesAndClosesAtTheFirst) {
    TListaPowrotow l;
    l.start("a", 0);
    l.dalej(10, "b", 0);
    l.dalej(20, "c", 5);
    const MiejscePomocy* m = l.wstecz();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->strona, "b");
    EXPECT_EQ(m->pozycja, 20); // where b's view stood when it was left
    m = l.wstecz();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->strona, "a");
    EXPECT_EQ(m->pozycja, 10);
    EXPECT_EQ(l.wstecz(), nullptr);
}

// Places p0 to p51 are 52 places in 50 slots: p0 takes slot 1, p49 slot 50, p50 wraps into slot 1
// and p51 into slot 2, which is why numer() is 2.
TEST(HelpBackList, FiftyOnePlacesWrapAndBackNeverCloses) {
    TListaPowrotow l;
    l.start("p0", 0);
    for (int i = 1; i <= 51; ++i) l.dalej(i, "p" + std::to_string(i), 0);
    EXPECT_TRUE(l.zawiniete());
    EXPECT_EQ(l.numer(), 2); // place 52 wrote over the second slot
    std::vector<std::string> seen;
    // A hundred steps go round the 50 slots twice; once wrapped, wstecz never returns nullptr.
    for (int k = 0; k < 100; ++k) {
        const MiejscePomocy* m = l.wstecz();
        ASSERT_NE(m, nullptr) << k;
        seen.push_back(m->strona);
    }
    EXPECT_EQ(seen[0], "p50");
    EXPECT_EQ(seen[1], "p49"); // back from the first slot goes round to the last
    EXPECT_EQ(seen[50], seen[0]); // a cycle of 50
}

// The pictures the help pages show, read by the viewer's own loaders.
TEST(HelpPictures, TheViewerReadsEveryKind) {
    const std::string gfx = std::string(DEMO_PROGRAM_DIR) + "/htm_sk/gfx/";
    // The flag starts true so that the EXPECT_FALSE below shows the loader itself marked the
    // six-frame bell as animated.
    bool still = true;
    const auto bell = htmlview::GifImageFromFile(gfx + "zegar.gif", still);
    ASSERT_NE(bell, nullptr);
    EXPECT_FALSE(still);
    EXPECT_EQ(bell->NumFrames, 6);
    EXPECT_TRUE(bell->IsTransparent);
    EXPECT_EQ(bell->Width, 48);
    // The PNG, JPEG and BMP pictures go through the general image reader; a width over 30 shows
    // each was decoded and not just opened.
    for (const char* name : {"menu.png", "logowanie.png", "pary.jpg", "spis.bmp", "ok.bmp"}) {
        htmlview::Transparency t = htmlview::itrNone;
        std::unique_ptr<htmlview::TBitmap> mask;
        const auto pic = htmlview::TSectionList::ReadImageFile(gfx + name, t, mask);
        ASSERT_NE(pic, nullptr) << name;
        EXPECT_GT(pic->Width(), 30) << name;
    }
}

// Each test gets a fresh TForm5 and help window, with the program folder pointed at the demo data;
// the pane's error messages are collected so a test can require none.
class HelpWindow : public QtFixture {
  protected:
    void SetUp() override {
        sciezka_programu = std::string(DEMO_PROGRAM_DIR) + "/";
        form5 = std::make_unique<TForm5>();
        okno = std::make_unique<TForm28>();
        okno->HtmlPane1.OnError = [this](const std::string& m) { errors.push_back(m); };
    }
    void TearDown() override {
        // The window is destroyed before form5, the reverse of SetUp, and the shared globals are
        // cleared so no requested page carries into the next test.
        okno.reset();
        form5.reset();
        strona_pomocy.clear();
        sciezka_programu.clear();
    }
    std::string shown() const {
        const std::string f = okno->HtmlPane1.CurrentFile();
        // With no slash, npos + 1 wraps to 0 and the whole name is returned.
        return f.substr(f.find_last_of('/') + 1);
    }
    // Opens the window on `page` and runs `act` while it is up.
    void open(const std::string& page, const std::function<void()>& act) {
        // The request goes into the shared global before the window is shown, so the window opens
        // on this page.
        strona_pomocy = page;
        run_modal(*okno, [&](ui::Window& w) {
            act();
            // The act may already have closed the window (Back on the first page, Escape);
            // otherwise it is closed here so that run_modal returns.
            if (w.isVisible()) w.close();
        });
    }

    std::unique_ptr<TForm5> form5;
    std::unique_ptr<TForm28> okno;
    std::vector<std::string> errors;
};

TEST_F(HelpWindow, EachRequestOpensItsPage) {
    // Each row holds a request, the file that must be shown, and a screenshot name, or nullptr for
    // no screenshot.
    const struct {
        const char* request;
        const char* page;
        const char* grab;
    } table[] = {
        {"", "h_00_pomoc.html", "h_00_pomoc"},
        {"h_01_wprow.html", "h_01_wprow.html", "h_01_wprow"},
        {"h_06_log.html", "h_06_log.html", "h_06_log"},
        {"h_10_slow.html", "h_10_slow.html", "h_10_slow"},
        {"h_10_slow.html#cws_pary", "h_10_slow.html", "h_10_slow_cws_pary"},
        {"h_12_wynik.html", "h_12_wynik.html", "h_12_wynik"},
        {"h_13_powt.html", "h_13_powt.html", "h_13_powt"},
        {"h_14_ustaw.html", "h_14_ustaw.html", "h_14_ustaw"},
        {"h_15_autor.html", "h_15_autor.html", "h_15_autor"},
        {"h_19_gener.html", "h_19_gener.html", "h_19_gener"},
        {"H_12_WYNIK.HTML", "h_12_wynik.html", nullptr}, // names without case
        {"h_99_brak.html", "h_00_pomoc.html", nullptr},  // a page that is not there
        {"h_99_brak.html#x", "h_00_pomoc.html", nullptr},
    };
    for (const auto& c : table) {
        open(c.request, [&] {
            EXPECT_EQ(shown(), c.page) << c.request;
            // The contents button is hidden only while the contents page itself is shown.
            EXPECT_EQ(okno->btn_spis.isVisible(), std::string(c.page) != "h_00_pomoc.html") << c.request;
            const bool at_anchor = std::string(c.request).find("#cws_pary") != std::string::npos;
            // Only the request with the #cws_pary anchor may leave the view scrolled; every other
            // page must open at the top.
            EXPECT_EQ(okno->HtmlPane1.VScrollPos() > 0, at_anchor) << c.request;
            EXPECT_GT(okno->HtmlPane1.MaxVertical(), 100) << c.request;
            if (c.grab) ui::grab_to_png(*okno, output_path(std::string("help/") + c.grab + ".png"));
        });
    }
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(HelpWindow, LinkBackAndContents) {
    open("", [&] {
        auto& pane = okno->HtmlPane1;
        EXPECT_FALSE(okno->btn_spis.isVisible());
        // A link from the contents: the contents button shows.
        bool handled = false;
        // The window takes .html links itself and reports this through handled.
        okno->HtmlPane1HotSpotClick("h_10_slow.html", handled);
        EXPECT_TRUE(handled);
        EXPECT_EQ(shown(), "h_10_slow.html");
        EXPECT_TRUE(okno->btn_spis.isVisible());
        pane.ScrollTo(120);
        const int scrolled = pane.VScrollPos();
        // An anchor on the same page moves the view: a place of its own.
        okno->HtmlPane1HotSpotClick("#gora", handled);
        EXPECT_LT(pane.VScrollPos(), 20);
        // Three places: the contents in slot 1, h_10_slow in slot 2 and the anchor jump in slot 3.
        EXPECT_EQ(okno->powroty().numer(), 3);
        // Links the viewer leaves alone leave no place to go back to.
        for (const char* ignored : {"http://www.vidavidoda.pl/", "mailto:a@b.pl", "plik.doc"}) {
            okno->HtmlPane1HotSpotClick(ignored, handled);
            EXPECT_EQ(okno->powroty().numer(), 3) << ignored;
            EXPECT_EQ(shown(), "h_10_slow.html") << ignored;
        }
        // Back from the anchor place restores the position saved when h_10_slow was scrolled to
        // 120.
        okno->K_WrocClick();
        EXPECT_EQ(shown(), "h_10_slow.html");
        EXPECT_EQ(pane.VScrollPos(), scrolled);
        // Contents, then Back: the page before it, where it was left.
        okno->btn_spisClick();
        EXPECT_EQ(shown(), "h_00_pomoc.html");
        EXPECT_FALSE(okno->btn_spis.isVisible());
        // Back then walks contents (place 3), h_10_slow at its saved position (place 2), the first
        // contents (place 1), and a last Back closes the window.
        okno->HtmlPane1HotSpotClick("h_06_log.html", handled);
        okno->K_WrocClick();
        EXPECT_EQ(shown(), "h_00_pomoc.html") << "the contents entry was written";
        okno->K_WrocClick();
        EXPECT_EQ(shown(), "h_10_slow.html");
        EXPECT_EQ(pane.VScrollPos(), scrolled);
        okno->K_WrocClick();
        EXPECT_EQ(shown(), "h_00_pomoc.html");
        EXPECT_TRUE(okno->isVisible());
        okno->K_WrocClick(); // back on the first page shown closes
        EXPECT_FALSE(okno->isVisible());
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(HelpWindow, LinksResolveFromTheShownPageWithoutCase) {
    open("h_19_gener.html", [&] {
        bool handled = false;
        // Both the file name and the anchor are matched without case, and the anchor still scrolls
        // the view.
        okno->HtmlPane1HotSpotClick("H_10_SLOW.HTML#CWS_PARY", handled);
        EXPECT_EQ(shown(), "h_10_slow.html");
        EXPECT_GT(okno->HtmlPane1.VScrollPos(), 0);
    });
}

TEST_F(HelpWindow, TheBellOnTheContentsRingsOnTheViewersTimer) {
    uint32_t now = 1000;
    // The GIF clock is replaced so that frame changes depend only on now, not on real time.
    htmlview::SetGifClock([&] { return now; });
    open("", [&] {
        auto& doc = okno->HtmlPane1.Document();
        QWidget* surface = okno->HtmlPane1.PaintPanel();
        const QImage before = surface->grab().toImage();
        ASSERT_EQ(doc.AnimList.size(), 1u);
        ASSERT_NE(doc.AnimTimer, nullptr);
        EXPECT_TRUE(doc.AnimTimer->isActive());
        htmlview::TGIFImage* bell = doc.AnimList[0];
        ASSERT_TRUE(bell->Visible);
        const QRect at = bell->DrawRect;
        ASSERT_EQ(at.size(), QSize(48, 48));
        // A direct invocation of timeout runs the animation step at once, without waiting for the
        // real timer.
        auto tick = [&] { QMetaObject::invokeMethod(doc.AnimTimer, "timeout", Qt::DirectConnection); };
        // The first frame's time is not up yet.
        now += 100;
        tick();
        // With 100 ms gone the bell is still on frame 1, and after 160 ms it is on frame 2, so the
        // first frame lasts more than 100 and at most 160 ms.
        EXPECT_EQ(bell->CurrentFrame(), 1);
        now += 60;
        tick();
        EXPECT_EQ(bell->CurrentFrame(), 2);
        const QImage after = surface->grab().toImage();
        EXPECT_NE(before.copy(at), after.copy(at)) << "the bell swung";
        // The 100 pixel strip below the bell must match, so the frame change only touched the page
        // where the bell is drawn.
        EXPECT_EQ(before.copy(0, at.bottom() + 1, surface->width(), 100),
                  after.copy(0, at.bottom() + 1, surface->width(), 100));
    });
    // An empty function gives the viewer back its normal clock for later tests.
    htmlview::SetGifClock({});
}

TEST_F(HelpWindow, FiftyOneLinksWrapTheWayBack) {
    open("", [&] {
        bool handled = false;
        const char* pages[] = {"h_06_log.html", "h_12_wynik.html"};
        // Alternating two pages makes each click a new place; with the contents that gives 52
        // places, more than the 50 slots.
        for (int i = 0; i < 51; ++i) okno->HtmlPane1HotSpotClick(pages[i % 2], handled);
        EXPECT_TRUE(okno->powroty().zawiniete());
        // Sixty Backs go past all 50 slots, and the window must stay open on each one.
        for (int i = 0; i < 60; ++i) {
            okno->K_WrocClick();
            ASSERT_TRUE(okno->isVisible()) << i;
        }
    });
}

TEST_F(HelpWindow, F1InAWindowOpensItsPage) {
    std::string opened;
    // The F1 handler opens the help window modally and records which page it showed.
    ustaw_pokaz_pomoc([&] {
        run_modal(*okno, [&](ui::Window& w) {
            opened = shown();
            w.close();
        });
    });
    TForm26 chosen_words; // asks for the contents
    // The global is set to another page first, to show that the form's own request for the
    // contents replaces it.
    strona_pomocy = "h_13_powt.html";
    chosen_words.show();
    key_click(&chosen_words, Qt::Key_F1);
    EXPECT_EQ(opened, "h_00_pomoc.html");
    // F1 in the help window itself opens nothing more.
    open("h_13_powt.html", [&] {
        opened.clear();
        key_click(okno.get(), Qt::Key_F1);
        EXPECT_EQ(opened, "");
    });
    // Both handlers are cleared so F1 does nothing in later tests.
    ustaw_pokaz_pomoc(nullptr);
    ui::Window::set_help_handler(nullptr);
}

TEST_F(HelpWindow, PrintWritesThePageWithoutAPrinter) {
    TempDir dir;
    htmlview::PrintTarget target;
    target.pdf_file = dir.file("pomoc.pdf");
    // A target with a PDF file sends the print there instead of to a printer; the message hook
    // catches the notice the user would see.
    htmlview::SetPrintTarget(target);
    std::vector<std::string> told;
    os::set_message_hook([&](const std::string& m) { told.push_back(m); });
    open("h_13_powt.html", [&] {
        EXPECT_TRUE(okno->K_Drukuj.isVisible());
        okno->K_DrukujClick();
    });
    os::set_message_hook({});
    htmlview::SetPrintTarget(std::nullopt);
    // More than 1000 bytes shows that the page content was written, not just an empty file.
    EXPECT_GT(std::filesystem::file_size(dir.file("pomoc.pdf")), 1000u);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("pomoc.pdf"), std::string::npos);
}

// With no printer and no file asked for, each print is a new PDF named after
// the page in the documents folder, numbered as the word list's prints are.
TEST_F(HelpWindow, PrintsEachTimeToANewPdfInTheDocumentsFolder) {
    TempDir dir;
    // An empty target asks for no file, so each print goes to the PDF folder set on the next line.
    htmlview::SetPrintTarget(htmlview::PrintTarget{});
    ui::set_pdf_folder(dir.path());
    std::vector<std::string> told;
    os::set_message_hook([&](const std::string& m) { told.push_back(m); });
    open("h_13_powt.html", [&] {
        click(&okno->K_Drukuj);
        click(&okno->K_Drukuj);
    });
    os::set_message_hook({});
    ui::set_pdf_folder("");
    htmlview::SetPrintTarget(std::nullopt);
    ASSERT_EQ(told.size(), 2u);
    // The second print of the same page gets " (2)" and does not overwrite the first.
    const std::string pliki[] = {"Powtórki.pdf", "Powtórki (2).pdf"};
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(pliki[k]);
        ASSERT_TRUE(dir.exists(pliki[k]));
        EXPECT_GT(std::filesystem::file_size(dir.file(pliki[k])), 1000u);
        EXPECT_EQ(told[k], os::pl("Brak drukarki. Stronę zapisano w pliku: ") +
                               os::path_text(dir.file(pliki[k])));
    }
}

TEST_F(HelpWindow, KeysScrollThePage) {
    open("h_10_slow.html", [&] {
        auto& pane = okno->HtmlPane1;
        key_click(okno.get(), Qt::Key_PageDown);
        // PageDown moves by the scroll bar's page step, but never past the last position, which is
        // the page height minus the visible panel height.
        EXPECT_EQ(pane.VScrollPos(), std::min(pane.VScrollBar()->pageStep(),
                                              pane.MaxVertical() - pane.PaintPanel()->height()));
        EXPECT_GT(pane.VScrollPos(), 0);
        key_click(okno.get(), Qt::Key_Home);
        EXPECT_EQ(okno->HtmlPane1.VScrollPos(), 0);
        // Escape closes the help window as Back on the first page does.
        key_click(okno.get(), Qt::Key_Escape);
        EXPECT_FALSE(okno->isVisible());
    });
}

} // namespace
