/*
 * Checks how ui::Window behaves, modal and modeless, through two small subclasses: Probe counts
 * shows, closes and activations and records the keys FormKeyDown sees, and Box adds an edit with a
 * default and a cancel button. Each test shows a window, drives it with the simulated keys and
 * clicks of qt_app.h, then reads the counters. Modal runs go through run_modal: its hook acts once
 * the window is up, and its watchdog closes a window the action leaves open. Table tests build a
 * fresh window for each row, so no focus or count carries over to the next row. The message hook
 * and the help handler are global and are cleared again by the tests that set them.
 */
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QWindow>
#include <stdexcept>
#include <QTimer>
#include <filesystem>
#include <vector>

#include "platform/os/message.h"
#include "platform/ui/controls.h"
#include "platform_ui/qt_app.h"

namespace {

using testsupport::key_click;
using testsupport::run_modal;

// A window that records what happens to it; Esc closes with 7, F2 is consumed.
class Probe : public ui::Window {
  public:
    // Fixed 200×120 window with one child edit, so a key can reach a focused control and the tests
    // can see whether the window saw it first.
    Probe() : ui::Window(200, 120), edit(this) { edit.SetBounds(10, 10, 100, 24); }

    // Returning true consumes the key, so the focused control never gets it. Esc ends a modal run
    // with result 7 and is consumed; F2 is consumed with no other effect; every other key is
    // recorded and returns false.
    bool FormKeyDown(int key, Qt::KeyboardModifiers) override {
        keys.push_back(key);
        if (key == Qt::Key_Escape) {
            close_modal(7);
            return true;
        }
        return key == Qt::Key_F2;
    }
    ui::Edit edit;
    std::vector<int> keys;
    // The hooks below bump these counts, and one Probe is reused across several runs, so the
    // counts add up over all of its shows.
    int shows = 0, closes = 0, activations = 0;

  protected:
    void OnShow() override { ++shows; }
    void OnActivate() override { ++activations; }
    void OnClose() override { ++closes; }
};

// Only close_modal gives a result, whether it is called directly or through Esc in FormKeyDown.
// close() and hide() both give 0, and every run must still report exactly one show and one close.
TEST(Window, ModalResultComesFromCloseModalAndAnyOtherCloseIsCancel) {
    testsupport::qt_app();
    Probe w;
    EXPECT_EQ(run_modal(w, [](ui::Window& s) { s.close_modal(3); }), 3);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(run_modal(w, [](ui::Window& s) { s.close(); }), 0); // as the window manager does
    EXPECT_EQ(run_modal(w, [](ui::Window& s) { key_click(&s, Qt::Key_Escape); }), 7);
    // Hidden without a close: still a cancel, and still told as a close.
    EXPECT_EQ(run_modal(w, [](ui::Window& s) { s.hide(); }), 0);
    // Four runs, one show and one close each, including the run ended by hide() alone.
    EXPECT_EQ(w.shows, 4);
    EXPECT_EQ(w.closes, 4);
    EXPECT_GE(w.activations, 1);
    // After the last run returns, the window must not report a modal loop still running.
    EXPECT_FALSE(w.in_modal());
}

// close_modal called from inside OnShow must still become the result of show_modal, and must count
// as one close.
TEST(Window, ClosedAsItShowsKeepsItsResult) {
    testsupport::qt_app();
    // Quick overrides OnShow, so its shows count stays 0 and only closes is checked.
    struct Quick : Probe {
        void OnShow() override { close_modal(6); }
    } w;
    EXPECT_EQ(w.show_modal(), 6);
    EXPECT_EQ(w.closes, 1);
}

// The hook deletes the window inside its own modal run, and show_modal must then return 0. The
// hook is set by hand here and is used up by this one show.
TEST(Window, DestroyedWhileShownModallyEndsTheLoop) {
    testsupport::qt_app();
    auto* w = new Probe;
    ui::set_next_modal_hook([](ui::Window& s) { delete &s; });
    EXPECT_EQ(w->show_modal(), 0);
}

// A modal run started inside another run's hook returns its own result (5) first, and only then
// does the outer close_modal(9) end the outer run.
TEST(Window, HookActsOnceAndNestedModalsReturnInOrder) {
    testsupport::qt_app();
    Probe outer, inner;
    int inner_result = -1;
    const int r = run_modal(outer, [&](ui::Window&) {
        inner_result = run_modal(inner, [](ui::Window& s) { s.close_modal(5); });
        outer.close_modal(9);
    });
    EXPECT_EQ(inner_result, 5);
    EXPECT_EQ(r, 9);
    // No hook is left over: a later modal window is not touched by one.
    QTimer::singleShot(50, &outer, [&] { outer.close_modal(4); });
    // Only the timer closes this show. If a leftover hook from the runs above were still set, it
    // would act here instead.
    EXPECT_EQ(outer.show_modal(), 4);
}

// A key sent to the focused edit reaches Probe::FormKeyDown first and only once. A key the window
// does not consume goes on to the edit.
TEST(Window, SeesKeysBeforeItsControlsOnce) {
    testsupport::qt_app();
    Probe w;
    w.show_modeless();
    w.edit.SetFocus();
    int edit_keys = 0;
    // Counts every key the edit's handler is given, whether or not the edit then uses it.
    w.edit.OnKeyDown = [&](int&, Qt::KeyboardModifiers) { ++edit_keys; };

    key_click(&w.edit, Qt::Key_A, Qt::NoModifier, "a"); // not consumed: the edit gets it too
    EXPECT_EQ(w.keys, std::vector<int>{Qt::Key_A});
    EXPECT_EQ(edit_keys, 1);
    // The edit took the text carried by the event, so the key was really handled and not just
    // seen.
    EXPECT_EQ(w.edit.Text(), "a");

    key_click(&w.edit, Qt::Key_F2); // consumed by the window
    EXPECT_EQ(edit_keys, 1);
    // F2 was recorded by the window, and returning true kept it from the edit.
    EXPECT_EQ(w.keys.size(), 2u);

    key_click(&w.edit, Qt::Key_F3); // ignored by the edit, passed on to the window
    // F3 is seen once by the window and once by the edit. A key the edit leaves unused is not
    // handed to FormKeyDown a second time.
    EXPECT_EQ(w.keys.size(), 3u);
    EXPECT_EQ(edit_keys, 2);

    key_click(&w, Qt::Key_B, Qt::NoModifier, "b"); // sent to the window itself
    // A key for the window itself goes through its window handle (see key_click) and still reaches
    // FormKeyDown once.
    EXPECT_EQ(w.keys.size(), 4u);
    w.close();
}

// Shown without place(), the window is centred on the primary screen. For example, on a 1920×1080
// screen at origin (0,0) it sits at (860, 480). Its minimum and maximum sizes both equal the
// construction size, and it has no frame.
TEST(Window, CentredUnlessPlacedAndFixedInSize) {
    testsupport::qt_app();
    Probe w;
    w.show_modeless();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(w.pos(), QPoint(screen.x() + (screen.width() - 200) / 2,
                              screen.y() + (screen.height() - 120) / 2));
    EXPECT_EQ(w.minimumSize(), QSize(200, 120));
    EXPECT_EQ(w.maximumSize(), QSize(200, 120));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    w.close();
    // place() set between two shows replaces the centring at the next show.
    w.place(12, 34);
    w.show_modeless();
    EXPECT_EQ(w.pos(), QPoint(12, 34));
    w.close();
}

// The whole grab folder is deleted first, so grab_to_png has to create the folders itself. The
// window is never shown, yet the picture must have its full 200×120 size.
TEST(Window, GrabWritesAPngAndItsFolders) {
    testsupport::qt_app();
    Probe w;
    const std::string path = testsupport::output_path("platform_ui/grab/probe.png");
    std::filesystem::remove_all(testsupport::output_path("platform_ui/grab"));
    ASSERT_TRUE(ui::grab_to_png(w, path));
    QImage img(QString::fromStdString(path));
    EXPECT_EQ(img.size(), QSize(200, 120));
}

// A box with an edit, a default and a cancel button that count their presses.
class Box : public ui::Window {
  public:
    // A clickable plain widget that only Tab gives the focus to, sized 40×20. Box's ok and cancel
    // use it, and so does Picture's button.
    struct Button : ui::Clickable<QWidget> {
        explicit Button(QWidget* parent) : ui::Clickable<QWidget>(parent) {
            setFocusPolicy(Qt::TabFocus);
            resize(40, 20);
        }
    };
    Box() : ui::Window(160, 80), edit(this), ok(this), cancel(this) {
        edit.SetBounds(10, 10, 100, 24);
        ok.move(10, 50);
        cancel.move(60, 50);
        ok.OnClick = [this] { ++oks; };
        cancel.OnClick = [this] { ++cancels; };
        // The default button is meant to take Enter and the cancel button Esc; the table test
        // below checks the cases.
        SetDefaultButton(&ok);
        SetCancelButton(&cancel);
    }
    // Consumes only the key stored in take. With take left at 0, no key used in these tests is
    // consumed.
    bool FormKeyDown(int key, Qt::KeyboardModifiers) override { return key == take; }

    ui::Edit edit;
    Button ok, cancel;
    int oks = 0, cancels = 0;
    int take = 0; // a key FormKeyDown consumes
};

// Each row builds a fresh Box, gives the focus to the edit, runs its setup, then sends one key to
// whatever has the focus at that point. It checks which button counted a press and whether the
// edit's handler saw the key. Note that Esc still presses the cancel button when it is hidden,
// while Enter does nothing when the default button is hidden or disabled.
TEST(Window, EnterAndEscPressTheDefaultAndCancelButtons) {
    testsupport::qt_app();
    using Setup = std::function<void(Box&)>;
    const Setup none = [](Box&) {};
    const struct {
        const char* name;
        Setup setup;
        int key;
        int oks, cancels;
        bool edit_sees_it;
    } table[] = {
        {"Enter", none, Qt::Key_Return, 1, 0, false},
        {"keypad Enter", none, Qt::Key_Enter, 1, 0, false},
        {"Esc", none, Qt::Key_Escape, 0, 1, false},
        {"Enter with the default hidden", [](Box& b) { b.ok.hide(); }, Qt::Key_Return, 0, 0, false},
        {"Enter with the default disabled", [](Box& b) { b.ok.setEnabled(false); },
         Qt::Key_Return, 0, 0, false},
        {"Esc with the cancel hidden", [](Box& b) { b.cancel.hide(); }, Qt::Key_Escape, 0, 1,
         false},
        {"the window takes Enter itself", [](Box& b) { b.take = Qt::Key_Return; },
         Qt::Key_Return, 0, 0, false},
        {"no default: Enter is the edit's", [](Box& b) { b.SetDefaultButton(nullptr); },
         Qt::Key_Return, 0, 0, true},
        {"Tab to cancel, then Enter presses it",
         [](Box& b) {
             // Tab from the edit lands on ok, and a second Tab lands on cancel. Because cancel got
             // the focus by Tab, Enter then presses cancel and not the default button.
             testsupport::key_click(&b.edit, Qt::Key_Tab);
             testsupport::key_click(&b.ok, Qt::Key_Tab);
         },
         Qt::Key_Return, 0, 1, false},
        {"focus given by a click or a call is no choice of the learner's",
         [](Box& b) { b.cancel.setFocus(Qt::OtherFocusReason); }, Qt::Key_Return, 1, 0, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        Box b;
        b.show_modeless();
        testsupport::activate(b);
        b.edit.SetFocus();
        int edit_keys = 0;
        // Counts only the row's own key, so the Tab keys a setup sends are not counted.
        b.edit.OnKeyDown = [&](int& k, Qt::KeyboardModifiers) { edit_keys += k == row.key; };
        row.setup(b);
        QWidget* f = QApplication::focusWidget();
        // A setup may move or hide the focus. The key goes to the current focus widget when it
        // belongs to this box, and otherwise to the edit.
        testsupport::key_click(f && f->window() == &b ? f : &b.edit, row.key);
        EXPECT_EQ(b.oks, row.oks);
        EXPECT_EQ(b.cancels, row.cancels);
        // Only the row with no default button expects the edit to see Enter.
        EXPECT_EQ(edit_keys > 0, row.edit_sees_it);
        b.close();
    }
}

// A window without a default button whose buttons press themselves on Enter
// and Space, as the picture buttons do: the first focus falls on one of them.
class Picture : public ui::Window {
  public:
    // Presses itself on Space or Return in its own key handler. Every other key, keypad Enter
    // included, goes to QWidget's default handling.
    struct Button : Box::Button {
        using Box::Button::Button;
        void keyPressEvent(QKeyEvent* e) override {
            if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return) {
                Click();
                return;
            }
            QWidget::keyPressEvent(e);
        }
    };
    // No default or cancel button is set here, so Enter and Space depend only on the buttons' own
    // handlers.
    Picture() : ui::Window(160, 80), yes(this), no(this) {
        yes.move(10, 50);
        no.move(60, 50);
        yes.OnClick = [this] { ++yeses; };
        no.OnClick = [this] { ++noes; };
    }
    Button yes, no;
    int yeses = 0, noes = 0;
};

// Whether a button presses itself on Enter or Space depends on how it got the focus. The first
// focus, given by the window on activation, presses nothing. Tab or Shift+Tab makes the next key
// count, even after another box has been over the window and gone. Showing the window again drops
// that state, and so does Qt passing the focus on when the focused button hides.
TEST(Window, AButtonTakesEnterAndSpaceOnlyWhenTabbedTo) {
    testsupport::qt_app();
    using Step = std::function<void(Picture&)>;
    // Turns a list of keys into a Step that sends each key to the window. key_click activates the
    // window before each key.
    auto keys = [](std::vector<int> ks) {
        return Step([ks](Picture& p) {
            for (int k : ks)
                testsupport::key_click(&p, k);
        });
    };
    // Another window takes the activation and then closes. The next key_click activates the
    // Picture again, and its button must still count as tabbed to.
    const Step box_over_it = [](Picture&) {
        Box other;
        other.show_modeless();
        testsupport::activate(other);
        other.close();
    };
    const Step shown_again = [](Picture& p) {
        p.hide();
        p.show_modeless();
    };
    const Step hidden_by_the_program = [](Picture& p) { p.no.hide(); };
    const struct {
        const char* name;
        std::vector<Step> steps;
        int yeses, noes;
    } table[] = {
        {"the first focus: Enter", {keys({Qt::Key_Return})}, 0, 0},
        {"the first focus: Space", {keys({Qt::Key_Space})}, 0, 0},
        {"Tab, Enter", {keys({Qt::Key_Tab, Qt::Key_Return})}, 0, 1},
        {"Tab, Tab, Space", {keys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space})}, 1, 0},
        {"Shift+Tab, Space", {keys({Qt::Key_Backtab, Qt::Key_Space})}, 0, 1},
        {"tabbed to, a box over the window and gone", {keys({Qt::Key_Tab}), box_over_it,
                                                        keys({Qt::Key_Return})}, 0, 1},
        {"tabbed to, the window shown again", {keys({Qt::Key_Tab}), shown_again,
                                               keys({Qt::Key_Return})}, 0, 0},
        {"the focus passed on by Qt when its button hides",
         {keys({Qt::Key_Tab}), hidden_by_the_program, keys({Qt::Key_Space})}, 0, 0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        Picture p;
        p.show_modeless();
        testsupport::activate(p);
        // The focus is given as the window would give it on activation, not by Tab, so the
        // first-focus rows expect no press.
        p.yes.setFocus(Qt::ActiveWindowFocusReason);
        for (const Step& s : row.steps)
            s(p);
        EXPECT_EQ(p.yeses, row.yeses);
        EXPECT_EQ(p.noes, row.noes);
        p.close();
    }
}

// Tab and Shift+Tab move the focus through edit, ok and cancel in the order they were created, and
// back again. The buttons' TabFocus policy lets Tab land on them.
TEST(Window, TabMovesTheFocusThroughTheControls) {
    testsupport::qt_app();
    Box b;
    b.show_modeless();
    testsupport::activate(b);
    b.edit.SetFocus();
    testsupport::key_click(&b.edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &b.ok);
    testsupport::key_click(&b.ok, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &b.cancel);
    testsupport::key_click(&b.cancel, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &b.ok);
    b.close();
}

// F1 calls the help handler with the window whether or not the window has a help page; the handler
// records "(last)" when HelpPage() gives none. When FormKeyDown consumes F1, the handler is not
// called, so only two entries are expected for three presses.
TEST(Window, F1AsksForTheWindowsHelpPage) {
    testsupport::qt_app();
    std::vector<std::string> asked;
    ui::Window::set_help_handler([&](ui::Window& w) {
        asked.push_back(w.HelpPage() ? *w.HelpPage() : "(last)");
    });
    Box b;
    b.show_modeless();
    b.edit.SetFocus();
    testsupport::key_click(&b.edit, Qt::Key_F1);
    b.SetHelpPage("h_06_log.html");
    testsupport::key_click(&b.edit, Qt::Key_F1);
    b.take = Qt::Key_F1; // a window that handles F1 itself
    testsupport::key_click(&b.edit, Qt::Key_F1);
    EXPECT_EQ(asked, (std::vector<std::string>{"(last)", "h_06_log.html"}));
    // The handler is global and refers to the local vector, so it is cleared before the vector
    // goes away.
    ui::Window::set_help_handler(nullptr);
    b.close();
}

// A modal Box shown while another Box is active must take that Box as its owner and transient
// parent and be a Dialog. It must also take the focus inside itself, draw a dark edge at its
// corner, and shade its owner only while it is up.
TEST(Window, AModalBoxStandsOverItsOwnerWithAVisibleEdge) {
    testsupport::qt_app();
    Box owner;
    owner.show_modeless();
    testsupport::activate(owner);
    Box box;
    QWidget* focus_inside = nullptr;
    QRgb corner = 0, inside = 0, owner_during = 0;
    testsupport::run_modal(box, [&](ui::Window& w) {
        testsupport::activate(w);
        // A point inside the owner's 160×80 area, sampled while the box is up and again after it
        // is gone.
        owner_during = owner.grab().toImage().pixel(150, 70);
        focus_inside = QApplication::focusWidget();
        const QImage shot = w.grab().toImage();
        corner = shot.pixel(0, 0);
        inside = shot.pixel(5, 5);
        // Esc presses the box's cancel button, which is checked below as cancels == 1.
        testsupport::key_click(&w, Qt::Key_Escape);
        w.close();
    });
    EXPECT_EQ(box.owner(), &owner);
    ASSERT_NE(box.windowHandle(), nullptr);
    EXPECT_EQ(box.windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_EQ(box.windowType(), Qt::Dialog); // no task-bar entry of its own
    ASSERT_NE(focus_inside, nullptr);
    EXPECT_EQ(focus_inside->window(), &box);
    EXPECT_EQ(box.cancels, 1);
    EXPECT_LT(qGray(corner), 80);             // the dark edge
    EXPECT_NE(corner, inside);
    // The owner is shaded while the box stands over it, and only then.
    const QRgb owner_after = owner.grab().toImage().pixel(150, 70);
    // During the box the owner's sample must be more than 30 grey levels darker than after it.
    EXPECT_LT(qGray(owner_during) + 30, qGray(owner_after));

    // Shown alone, it has no owner.
    owner.close();
    // With no active window left, the next modal show has nothing it could take as its owner.
    QApplication::setActiveWindow(nullptr);
    testsupport::run_modal(box, [](ui::Window& w) { w.close(); });
    EXPECT_EQ(box.owner(), nullptr);
    EXPECT_EQ(box.windowHandle()->transientParent(), nullptr);
}

// While a handler of one window waits in process_events_while_waiting, further input for the same
// window must not reach the handler or press its default button, and it is not replayed
// afterwards. Another window still takes clicks, and busy() is false once the handler returns.
TEST(Window, InputWaitsWhileAHandlerOfTheSameWindowWaits) {
    testsupport::qt_app();
    Box b, other;
    b.show_modeless();
    other.show_modeless();
    int entered = 0, finished = 0;
    b.ok.OnClick = [&] {
        // A second entry would return at once but would still be counted. So entered == 1 shows
        // that the queued click and Enter never reached the handler at all.
        if (++entered > 1) return;
        // What arrives while this handler waits: a second click and Enter on
        // this window, a click on another window.
        QTimer::singleShot(0, [&] {
            testsupport::click(&b.ok);
            testsupport::key_click(&b.edit, Qt::Key_Return);
            testsupport::click(&other.ok);
        });
        for (int i = 0; i < 20; ++i)
            ui::process_events_while_waiting();
        ++finished;
    };
    testsupport::click(&b.ok);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(other.oks, 1);
    EXPECT_FALSE(b.busy());
    // Once the step is over the window takes input again.
    b.ok.OnClick = [&] { ++entered; };
    testsupport::click(&b.ok);
    EXPECT_EQ(entered, 2);
    b.close();
    other.close();
}

// An exception thrown by a button handler has its message passed to os's message hook, both for a
// click and for Enter through the default button. The window is not left busy and still takes
// input afterwards.
TEST(Window, AHandlersRunTimeErrorIsShownAndTheWindowGoesOn) {
    testsupport::qt_app();
    std::vector<std::string> shown;
    os::set_message_hook([&](const std::string& t) { shown.push_back(t); });
    Box b;
    b.show_modeless();
    b.ok.OnClick = [] { throw std::runtime_error("Nie można odczytać pliku"); };
    testsupport::click(&b.ok);
    testsupport::key_click(&b.edit, Qt::Key_Return); // the same through the default button
    EXPECT_EQ(shown, (std::vector<std::string>{"Nie można odczytać pliku", "Nie można odczytać pliku"}));
    EXPECT_FALSE(b.busy());
    testsupport::click(&b.cancel); // the window still takes input
    EXPECT_EQ(b.cancels, 1);
    // The hook refers to the local vector, so it is cleared before the vector goes away.
    os::set_message_hook({});
    b.close();
}

} // namespace
