/*
 * Checks the program's information, question, leave and progress boxes (TForm20, TForm29, TForm24,
 * TForm14, with TForm5 built alongside them) on a temporary program folder that holds only
 * generated button strips. The Boxes fixture writes the strips and points sciezka_programu at them
 * while its members are initialised, before the forms are built, and restores the path and clears
 * the help hook when it ends. The tests drive each box modally with keys and clicks. They read the
 * flags tak_pytanie and tak_obrazek that a box leaves, and check the hover and focus marks, the
 * sizes and the fallback ground, the core's message and progress hooks, and grabbed pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/startup.h"
#include "core/ui_hooks.h"
#include "platform/os/codepage.h"
#include "platform_ui/pictures.h"
#include "platform_ui/qt_app.h"
#include "shared/form14.h"
#include "shared/form20.h"
#include "shared/form24.h"
#include "shared/form29.h"
#include "shared/form5.h"
#include "shared/okno_tak_nie.h"
#include "shared/forms.h"
#include "support/temp_dir.h"
#include "trainer/strip_files.h"

namespace {

using namespace testsupport;

// The boxes over a program folder holding only generated button strips (no
// background pictures: the boxes fall back to the light ground).
class Boxes : public QtFixture {
  protected:
    // Runs as the initialiser of folder, which comes after dir and before the forms, so every form
    // is built with sciezka_programu already set to the strip folder. The old path is saved first
    // so the destructor can restore it.
    static std::string folder_with_strips(TempDir& dir) {
        qt_app();
        write_strips(dir.path(), paski_trenera);
        saved_path() = sciezka_programu;
        sciezka_programu = dir.path();
        return dir.path();
    }
    // A function-local static keeps the saved path, because the static folder_with_strips cannot
    // store it in a member.
    static std::string& saved_path() {
        static std::string s;
        return s;
    }
    // Restores the program path and clears the help hook, which a test may set with a lambda
    // referring to its own locals.
    ~Boxes() override {
        sciezka_programu = saved_path();
        ustaw_pokaz_pomoc(nullptr);
    }

  public:
    // Member order matters: dir, then folder (which sets the program path), then the forms, which
    // are built from that path.
    TempDir dir;
    std::string folder = folder_with_strips(dir);
    TForm5 form5;
    TForm20 form20;
    TForm29 form29;
    TForm24 form24;
    TForm14 form14;
};

// Which of the three boxes a table row shows.
enum Box { F20, F29, F24 };

// Each row shows one box modally and applies an action. It then checks whether the box stayed open
// and which flag the question box (tak_pytanie) or the leave box (tak_obrazek) left. Only F1 on
// the information box may call the help hook, and it must do so while the box is still open.
TEST_F(Boxes, KeysButtonsAndClosing) {
    int help_calls = 0;
    bool open_during_help = false;
    // Counts the calls and records whether the information box was on screen at the time of a
    // call.
    ustaw_pokaz_pomoc([&] {
        ++help_calls;
        open_during_help = form20.isVisible();
    });
    using Act = std::function<void(Boxes&, ui::Window&)>;
    // Keys as the learner presses them: through the window system to the
    // control that has the focus. A yes/no box starts them with the focus on
    // yes, as given by the window, not by Tab.
    auto keys = [](std::vector<int> ks) {
        return Act([ks](Boxes&, ui::Window& w) {
            if (auto* box = dynamic_cast<TOknoTakNie*>(&w))
                box->B_OK.setFocus(Qt::OtherFocusReason);
            for (int k : ks)
                key_click(&w, k);
        });
    };
    auto key = [&keys](int k) { return keys({k}); };
    const Act ok20 = [](Boxes& t, ui::Window&) { click(&t.form20.B_OK); };
    const Act ok29 = [](Boxes& t, ui::Window&) { click(&t.form29.B_OK); };
    const Act no29 = [](Boxes& t, ui::Window&) { click(&t.form29.B_Zamknij); };
    const Act ok24 = [](Boxes& t, ui::Window&) { click(&t.form24.B_OK); };
    const Act no24 = [](Boxes& t, ui::Window&) { click(&t.form24.B_Zamknij); };
    const Act wm_close = [](Boxes&, ui::Window& w) { w.close(); };
    const Act hidden = [](Boxes&, ui::Window& w) { w.hide(); };
    // Hides OK around the action and shows it again afterwards, so the shared form is unchanged
    // for later rows. Rows use it only with form20 or form29, and Enter must then leave the box
    // open.
    auto without_ok = [](Act a) {
        return Act([a](Boxes& t, ui::Window& w) {
            auto& ok = dynamic_cast<TForm20*>(&w) ? t.form20.B_OK : t.form29.B_OK;
            ok.SetVisible(false);
            a(t, w);
            ok.SetVisible(true);
        });
    };
    const struct {
        const char* name;
        Box box;
        Act act;
        bool open_after;
        int flag_before, flag_after; // of TForm29 / TForm24
    } table[] = {
        {"info: OK", F20, ok20, false, 0, 0},
        {"info: Esc", F20, key(Qt::Key_Escape), false, 0, 0},
        {"info: Enter", F20, key(Qt::Key_Return), false, 0, 0},
        {"info: keypad Enter", F20, key(Qt::Key_Enter), false, 0, 0},
        {"info: Enter without OK", F20, without_ok(key(Qt::Key_Return)), true, 0, 0},
        {"info: F1 keeps it open", F20, key(Qt::Key_F1), true, 0, 0},
        {"info: Space does nothing", F20, key(Qt::Key_Space), true, 0, 0},
        {"question: yes", F29, ok29, false, 0, 1},
        {"question: Enter is yes", F29, key(Qt::Key_Return), false, 0, 1},
        {"question: Enter without OK", F29, without_ok(key(Qt::Key_Return)), true, 0, 0},
        {"question: Space does nothing", F29, key(Qt::Key_Space), true, 0, 0},
        {"question: Tab to no, Enter is no", F29, keys({Qt::Key_Tab, Qt::Key_Return}), false, 1,
         0},
        {"question: no", F29, no29, false, 1, 0},
        {"question: Esc is no", F29, key(Qt::Key_Escape), false, 1, 0},
        {"question: window closed is no", F29, wm_close, false, 1, 0},
        {"question: hidden without a close is no", F29, hidden, false, 1, 0},
        {"leave: yes", F24, ok24, false, 0, 1},
        {"leave: no", F24, no24, false, 1, 0},
        {"leave: Esc is no", F24, key(Qt::Key_Escape), false, 1, 0},
        {"leave: Enter does nothing", F24, key(Qt::Key_Return), true, 0, 0},
        {"leave: keypad Enter does nothing", F24, key(Qt::Key_Enter), true, 0, 0},
        {"leave: Space does nothing", F24, key(Qt::Key_Space), true, 0, 0},
        {"leave: Tab to no, Enter is no", F24, keys({Qt::Key_Tab, Qt::Key_Return}), false, 1, 0},
        {"leave: Tab round to yes, Space is yes", F24,
         keys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}), false, 0, 1},
        {"leave: Shift+Tab to no, Space is no", F24, keys({Qt::Key_Backtab, Qt::Key_Space}), false,
         1, 0},
        {"leave: window closed is no", F24, wm_close, false, 1, 0},
        {"leave: hidden without a close is no", F24, hidden, false, 1, 0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        ui::Window& w = row.box == F20   ? static_cast<ui::Window&>(form20)
                        : row.box == F29 ? static_cast<ui::Window&>(form29)
                                         : static_cast<ui::Window&>(form24);
        // Only the leave box uses tak_obrazek. Rows for the information box set tak_pytanie as
        // well, but never check it.
        uint8_t& flag = row.box == F24 ? tak_obrazek : tak_pytanie;
        // Where a row expects an answer, the flag starts at the other value, so a box that writes
        // nothing fails the check.
        flag = static_cast<uint8_t>(row.flag_before);
        bool open = false;
        int flag_seen = -1;
        help_calls = 0;
        run_modal(w, [&](ui::Window& shown) {
            row.act(*this, shown);
            open = shown.isVisible();
            // Read before the test's own close below, because a close counts as a no and would
            // write the flag.
            flag_seen = flag;
            if (open) shown.close();
        });
        EXPECT_EQ(open, row.open_after);
        if (row.box != F20) {
            // What the caller reads once the box is gone (or, for a box that
            // stayed open, what the action left before the test closed it).
            EXPECT_EQ(row.open_after ? flag_seen : flag, row.flag_after);
        }
        EXPECT_FALSE(w.isVisible());
        // Only this row expects the help hook to be called, and help_calls was reset before the
        // run.
        if (std::string(row.name) == "info: F1 keeps it open") {
            EXPECT_EQ(help_calls, 1);
            EXPECT_TRUE(open_during_help);
        } else {
            EXPECT_EQ(help_calls, 0);
        }
    }
}

// The mouse was over "Anuluj" when the box closed; opened again, it shows no
// highlight until the mouse comes back.
TEST_F(Boxes, AButtonIsNotLeftHighlightedWhenItsBoxOpensAgain) {
    // Hovering sets Anuluj's state to 1, and the click then closes the box with the mouse still
    // over the button.
    run_modal(form24, [](ui::Window& w) {
        auto& box = static_cast<TForm24&>(w);
        enter(&box.B_Zamknij);
        EXPECT_EQ(box.B_Zamknij.Stan(), 1);
        click(&box.B_Zamknij);
    });
    int stan = -1;
    run_modal(form24, [&](ui::Window& w) {
        // Read as soon as the box is up again, before any enter or leave event reaches the button.
        stan = static_cast<TForm24&>(w).B_Zamknij.Stan();
        w.close();
    });
    EXPECT_EQ(stan, 0);
}

// Tab moves the focus from yes to no, which then shows the focus mark (the
// mark shows nowhere while the focus is the box's own first one).
TEST_F(Boxes, TabShowsTheFocusMarkOnTheButtonItMovedTo) {
    run_modal(form24, [](ui::Window& w) {
        auto& box = static_cast<TForm24&>(w);
        key_click(&w, Qt::Key_Space); // activates; the first focus takes nothing
        const QImage before = box.B_Zamknij.grab().toImage();
        key_click(&w, Qt::Key_Tab);
        EXPECT_TRUE(box.B_Zamknij.hasFocus());
        // tabbed_to tells focus moved by Tab apart from focus given any other way. The button's
        // grab must differ from the one taken before the Tab.
        EXPECT_TRUE(ui::Window::tabbed_to(&box.B_Zamknij));
        EXPECT_NE(box.B_Zamknij.grab().toImage(), before);
        ui::grab_to_png(w, output_path("trainer/boxes/form24_tabbed_to_no.png"));
        key_click(&w, Qt::Key_Escape);
    });
}

// The sizes and geometry are those the forms set for themselves. With no background pictures in
// the folder, the leave box's ground near its corner is look::krem, compared with the alpha byte
// masked off.
TEST_F(Boxes, LayoutAndFallbackGround) {
    EXPECT_EQ(form20.size(), QSize(455, 101));
    EXPECT_EQ(form29.size(), QSize(455, 101));
    EXPECT_EQ(form24.size(), QSize(252, 94));
    EXPECT_EQ(form14.size(), QSize(234, 15));
    EXPECT_EQ(form20.B_OK.size(), QSize(64, 32));
    EXPECT_EQ(form29.B_Zamknij.geometry(), QRect(376, 35, 64, 32));
    EXPECT_EQ(form20.Label1.GetFont().pixels, 13);
    EXPECT_EQ(form20.B_OK.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(form14.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form14.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form14.Progress.geometry(), QRect(0, 0, 234, 15));
    EXPECT_TRUE(form14.Progress.Smooth());
    EXPECT_EQ(form14.Progress.Step, 5);
    const QImage shot = form24.grab().toImage();
    EXPECT_EQ(shot.pixel(2, 2) & 0xFFFFFFu, look::krem);
}

// Connects the core's display hooks to these forms. show_info must put its text into Form20's
// label and show the box modally; the progress calls must show, fill and hide Form14. Captions go
// in through os::pl, and the window title must come out as the same text in Unicode.
TEST_F(Boxes, CoreShowsItsMessagesAndProgressHere) {
    Form20 = &form20;
    Form14 = &form14;
    podlacz_okna_do_core();
    const std::string text = os::pl("Wczytano informacje o 12 powtórkach.");
    std::string shown;
    ui::set_next_modal_hook([&](ui::Window& w) {
        shown = form20.Label1.Caption();
        key_click(&w, Qt::Key_Escape);
    });
    core::show_info(text);
    EXPECT_EQ(shown, text);

    core::progress_show(os::pl("Czytam..."), 5);
    EXPECT_TRUE(form14.isVisible());
    EXPECT_EQ(form14.Caption(), os::pl("Czytam..."));
    EXPECT_EQ(form14.windowTitle(), QString("Czytam..."));
    core::progress_position(15);
    EXPECT_EQ(form14.Progress.Position(), 15);
    core::progress_hide();
    EXPECT_FALSE(form14.isVisible());
    pokaz_postep(os::pl("Zapisuję powtórki..."));
    // The test expects pokaz_postep to leave the bar at 80.
    EXPECT_EQ(form14.Progress.Position(), 80);
    EXPECT_EQ(form14.windowTitle(), QString::fromUtf8("Zapisuję powtórki..."));
    core::progress_hide();
    // The core hooks and the global form pointers are reset, so later tests do not reach these
    // forms after they are destroyed.
    core::reset_ui();
    Form20 = nullptr;
    Form14 = nullptr;
}

// Pictures for a person to look at, under the build's test output. With the
// generated artwork of the demo edition when it has been built.
TEST(BoxPictures, GrabEachBox) {
    // Uses the demo edition's artwork only when both checked files exist, and otherwise strips
    // written to a temporary folder. The forms are built inside the block after sciezka_programu
    // is set, and destroyed before it is restored.
    qt_app();
    TempDir dir;
    const std::string demo = std::string(DEMO_PROGRAM_DIR) + "/";
    const bool artwork = std::filesystem::exists(demo + "gfx_s/form20.bmp") &&
                         std::filesystem::exists(demo + "but_s/podr_spis2.bmp");
    if (!artwork) write_strips(dir.path(), paski_trenera);
    const std::string saved = sciezka_programu;
    sciezka_programu = artwork ? demo : dir.path();
    {
        TForm5 form5;
        TForm20 form20;
        TForm29 form29;
        TForm24 form24;
        TForm14 form14;
        form20.Label1.SetCaption(
            os::pl("Wpisany identyfikator już istnieje. Proszę wprowadzić inny."));
        form29.Label1.SetCaption(os::pl("Czy wykasować wybrane słówko (zdanie)?"));
        // Yes is drawn highlighted (state 1) for the picture named after it.
        form29.B_OK.SetStan(1);
        form14.Progress.SetPosition(80);
        const std::string out = output_path("trainer/boxes/");
        EXPECT_TRUE(ui::grab_to_png(form20, out + "form20.png"));
        EXPECT_TRUE(ui::grab_to_png(form29, out + "form29_yes_highlighted.png"));
        EXPECT_TRUE(ui::grab_to_png(form24, out + "form24.png"));
        EXPECT_TRUE(ui::grab_to_png(form14, out + "form14.png"));
    }
    sciezka_programu = saved;
}

} // namespace
