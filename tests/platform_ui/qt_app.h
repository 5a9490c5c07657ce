#pragma once
// One QApplication for a whole test program, created on first use, and small
// senders of simulated input (mouse events delivered straight to a widget, or
// at a point of the screen to the widget under it then, as a window system
// would after hit-testing; keys for a window through its window handle to the
// focused control).
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/fonts.h"
#include "platform/ui/window.h"

// Qt keeps fontconfig objects until the process ends; the leak checker of
// sanitizer builds is told so (weak: every test file may include this).
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace testsupport {

inline QApplication& qt_app() {
    static QApplication* app = [] {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ui::pin_fonts_or_exit();
        static int argc = 1;
        static char name[] = "tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Base of fixtures that hold widgets: the application exists before them.
class QtFixture : public ::testing::Test {
  protected:
    QtFixture() { qt_app(); }
};

// Runs the event loop for about `ms` milliseconds.
inline void wait_ms(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Makes `w`'s window the active one, as a click on it would; its focus
// widget then holds the keyboard focus.
inline void activate(QWidget& w) {
    w.window()->activateWindow();
    QApplication::setActiveWindow(w.window());
    for (int i = 0; i < 20 && !w.window()->isActiveWindow(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A key press and release. For a window, as the window system sends them: to
// its window handle once the window is active, which hands them to the
// control that has the focus. For a control, straight to it.
inline void key_click(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                      const QString& text = QString()) {
    QObject* target = w;
    if (w->isWindow() && w->isVisible()) {
        activate(*w);
        EXPECT_TRUE(w->isActiveWindow()) << "a key for a window that is not active";
        if (w->windowHandle()) target = w->windowHandle();
    }
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
}

// A key pressed in a window that is not up: shown (modeless) for the key as
// the learner would have it on screen, then hidden again.
inline void key_click_shown(ui::Window& w, int key) {
    const bool shown = w.isVisible();
    if (!shown) w.show_modeless();
    key_click(&w, key);
    if (!shown) w.hide();
}

// A mouse event for `w` at `at` (its middle if not given).
inline void mouse(QWidget* w, QEvent::Type type, std::optional<QPoint> at = std::nullopt,
                  Qt::MouseButton button = Qt::LeftButton) {
    const QPoint pos = at.value_or(w->rect().center());
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void press(QWidget* w, std::optional<QPoint> at = std::nullopt) {
    mouse(w, QEvent::MouseButtonPress, at);
}
inline void release(QWidget* w, std::optional<QPoint> at = std::nullopt) {
    mouse(w, QEvent::MouseButtonRelease, at);
}
inline void click(QWidget* w, std::optional<QPoint> at = std::nullopt) {
    press(w, at);
    release(w, at);
}
// The sequence a quick double click produces.
inline void double_click(QWidget* w) {
    click(w);
    mouse(w, QEvent::MouseButtonDblClick);
    release(w);
}

// The widget that a mouse event at a point of the screen reaches: while a
// popup is open it takes every mouse event (the child under the pointer, or
// the popup itself outside it); otherwise the widget under the pointer.
inline QWidget* widget_under(QPoint global) {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        QWidget* child = popup->childAt(popup->mapFromGlobal(global));
        return child ? child : popup;
    }
    return QApplication::widgetAt(global);
}

// A mouse event at a point of the screen, for the widget under it now. Off
// every window it reaches nothing, and only a press there is a fault.
inline void mouse_at(QPoint global, QEvent::Type type) {
    QWidget* w = widget_under(global);
    if (!w) {
        EXPECT_NE(type, QEvent::MouseButtonPress)
            << "a press off every window, at " << global.x() << "," << global.y();
        return;
    }
    mouse(w, type, w->mapFromGlobal(global));
}

inline void click_at(QPoint global) {
    mouse_at(global, QEvent::MouseButtonPress);
    mouse_at(global, QEvent::MouseButtonRelease);
}

// A quick double click at a point of the screen, each event for what is
// under it then: a popup opened by the first click (a drop-down's list) gets
// the second. Qt hands an open popup the double click without its press.
inline void double_click_at(QPoint global) {
    click_at(global);
    if (!QApplication::activePopupWidget()) mouse_at(global, QEvent::MouseButtonPress);
    mouse_at(global, QEvent::MouseButtonDblClick);
    mouse_at(global, QEvent::MouseButtonRelease);
}

inline void enter(QWidget* w) {
    const QPointF p(w->rect().center());
    QEnterEvent e(p, p, QPointF(w->mapToGlobal(p.toPoint())));
    QApplication::sendEvent(w, &e);
}
inline void leave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

// Time a test gives a window before taking it as left open: long enough for
// a sanitizer build on a busy machine, short of ctest's own timeout.
constexpr int watchdog_ms = 30000;

// Shows `w` modally with `act` applied once it is up; a watchdog closes it if
// the action does not, so a fault fails the test instead of hanging it.
inline int run_modal(ui::Window& w, std::function<void(ui::Window&)> act) {
    bool acted = false;
    ui::set_next_modal_hook([&acted, act](ui::Window& shown) {
        acted = true;
        act(shown);
    });
    // The watchdog ends with this show: a window shown again later is not
    // closed by an earlier show's timer.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &w, [&w] {
        if (w.isVisible()) {
            ADD_FAILURE() << "modal window left open";
            w.close();
        }
    });
    watchdog.start(watchdog_ms);
    const int r = w.show_modal();
    watchdog.stop();
    ui::set_next_modal_hook(nullptr);
    EXPECT_TRUE(acted);
    return r;
}

inline std::string output_path(const std::string& name) {
    return std::string(TEST_OUTPUT_DIR) + "/" + name;
}

} // namespace testsupport
