#pragma once
// Double clicks on a drop-down box as the mouse makes them: the first click
// opens the list, so the second press lands on the list's window.
#include <QAbstractItemView>

#include "platform/ui/controls.h"
#include "platform_ui/qt_app.h"

namespace testsupport {

// The list's window (shown while the list is open) and its rows.
inline QWidget* combo_popup(ui::ComboBox& c) {
    return c.view()->window();
}

// Opens the list with a click on the box.
inline void open_list(ui::ComboBox& c) {
    click(&c);
    EXPECT_TRUE(combo_popup(c)->isVisible()) << "the list did not open";
}

// The second press of a double click on the box, with the list it opened
// over it: the press, the double click and the release go to the list's window.
inline void second_click_on_the_box(ui::ComboBox& c) {
    QWidget* popup = combo_popup(c);
    const QPoint at = popup->mapFromGlobal(c.mapToGlobal(c.rect().center()));
    for (QEvent::Type t :
         {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
        mouse(popup, t, at);
}

// A double click on the closed box.
inline void double_click_box(ui::ComboBox& c) {
    open_list(c);
    second_click_on_the_box(c);
}

// One mouse event on a row of the open list.
inline void on_list_row(ui::ComboBox& c, QEvent::Type type, int row) {
    mouse(c.view()->viewport(), type, c.view()->visualRect(c.model()->index(row, 0)).center());
}

// A double click on a row of the open list.
inline void double_click_row(ui::ComboBox& c, int row) {
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                           QEvent::MouseButtonPress, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease})
        on_list_row(c, t, row);
}

} // namespace testsupport
