#pragma once
// Points of a drop-down box and its list on the screen, for the clicks of
// qt_app.h that go to whatever is under the pointer at each event: the first
// click on the box opens the list, and in the default style the list then
// covers the box with its current name, so a second click there lands on it.
#include <QAbstractItemView>

#include "platform/ui/controls.h"
#include "platform_ui/qt_app.h"

namespace testsupport {

// The list's window (shown while the list is open).
inline QWidget* combo_popup(ui::ComboBox& c) {
    return c.view()->window();
}

// The middle of the box.
inline QPoint box_point(ui::ComboBox& c) {
    return c.mapToGlobal(c.rect().center());
}

// The middle of a row of the open list.
inline QPoint row_point(ui::ComboBox& c, int row) {
    QAbstractItemView* v = c.view();
    return v->viewport()->mapToGlobal(v->visualRect(c.model()->index(row, 0)).center());
}

// Opens the list with a click on the box.
inline void open_list(ui::ComboBox& c) {
    click_at(box_point(c));
    EXPECT_TRUE(combo_popup(c)->isVisible()) << "the list did not open";
}

// A double click on the closed box.
inline void double_click_box(ui::ComboBox& c) {
    double_click_at(box_point(c));
}

// A double click on a row of the open list.
inline void double_click_row(ui::ComboBox& c, int row) {
    double_click_at(row_point(c, row));
}

} // namespace testsupport
