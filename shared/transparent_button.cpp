/*
 * A button drawn from the frames of a TMyImageList, with stan_ choosing the frame: 0 at rest, 1 on
 * hover, 2 while pressed, each subject to the style flags. Every live button registers in a global
 * list, so SetSharedList can move all buttons still following the shared list at once;
 * SetImageList opts a button out. A button built from a Pasek looks up its frame index in
 * whichever list it uses, so the index follows list changes, while SetBitmapNormal pins a fixed
 * index. Space, Return and Enter click it, and a dotted focus ring shows only after tabbing.
 */
#include "shared/transparent_button.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace {
// The list new buttons start on; it stays null until SetSharedList is called.
TMyImageList* g_shared = nullptr;
// Never destroyed: buttons of windows that outlive static destruction still
// find it.
std::vector<TTransparentButton*>& all_buttons() {
    static auto* buttons = new std::vector<TTransparentButton*>;
    return *buttons;
}
} // namespace

TTransparentButton::TTransparentButton(QWidget* parent, Pasek pasek)
    : TTransparentButton(parent, -1) {
    // The delegated constructor already ran use_list(g_shared) without a pasek. pasek_ is set
    // afterwards, so use_list runs again to look up the index.
    pasek_ = pasek;
    use_list(list_);
}

TTransparentButton::TTransparentButton(QWidget* parent, int bitmap_normal)
    : ui::Clickable<QWidget>(parent), bitmap_normal_(bitmap_normal) {
    // A default size until a list is attached; fit then takes the frame's size.
    resize(33, 33);
    setFocusPolicy(Qt::TabFocus);
    all_buttons().push_back(this);
    use_list(g_shared);
}

TTransparentButton::~TTransparentButton() {
    auto& v = all_buttons();
    // Removes this button from the registry, so SetSharedList never reaches a destroyed button.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void TTransparentButton::SetSharedList(TMyImageList* list) {
    g_shared = list;
    for (TTransparentButton* b : all_buttons())
        if (b->follows_shared_) b->use_list(list);
}

TMyImageList* TTransparentButton::SharedList() {
    return g_shared;
}

void TTransparentButton::use_list(TMyImageList* list) {
    list_ = list;
    // bitmap_normal_ is derived again from pasek_ on each list change; without pasek_ it keeps its
    // number.
    if (pasek_ && list_) bitmap_normal_ = list_->IndexOf(*pasek_);
    fit();
    update();
}

void TTransparentButton::SetImageList(TMyImageList* list) {
    follows_shared_ = false;
    use_list(list);
}

void TTransparentButton::fit() {
    if (!list_) return;
    // With tbs_DefPos the list also decides where the button sits.
    if (style_ & tbs_DefPos)
        move(list_->GetDefLeft(bitmap_normal_), list_->GetDefTop(bitmap_normal_));
    resize(list_->GetFrameWidth(bitmap_normal_), list_->GetFrameHeight(bitmap_normal_));
}

void TTransparentButton::SetPasek(Pasek pasek) {
    pasek_ = pasek;
    use_list(list_);
}

void TTransparentButton::SetBitmapNormal(int index) {
    // Dropping pasek_ stops later list changes from overwriting this index.
    pasek_.reset();
    bitmap_normal_ = index;
    if (list_) {
        fit();
        update();
    }
}

void TTransparentButton::SetStan(int stan) {
    stan_ = stan;
    update();
}

void TTransparentButton::SetStyle(TStyl style) {
    style_ = style;
    fit();
    update();
}

void TTransparentButton::SetHideNormal(bool on) {
    hide_normal_ = on;
    update();
}

void TTransparentButton::paintEvent(QPaintEvent* e) {
    fit();
    // With hide_normal_ set, nothing is drawn at rest.
    if (hide_normal_ && stan_ == 0) return;
    int frame = stan_;
    // Without tbs_Highlighted, a stan_ of 2 is drawn with frame 1.
    if (stan_ == 2 && !(style_ & tbs_Highlighted)) frame = 1;
    if (!list_) return;
    QPainter p(this);
    {
        ui::Canvas canvas(p, e->rect());
        list_->Draw(canvas, bitmap_normal_, frame);
    }
    if (focus_mark_ && hasFocus()) {
        // A dotted line just inside the button, in the accent colour.
        p.setClipRect(rect());
        QPen pen(QColor(0xE8, 0x83, 0x3A), 2, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 5, 5);
    }
}

void TTransparentButton::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // The mouse leaves a window that closes without a leave event: the
    // highlight must not greet the learner when it opens again.
    if ((style_ & tbs_Highlighted) && stan_ != 0) stan_ = 0;
}

void TTransparentButton::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Accepted, so the key goes no further to the parent.
        e->accept();
        Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TTransparentButton::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    // The mark shows where the learner tabbed to (where Enter and Space
    // press), not a window's first focus.
    focus_mark_ = ui::Window::tabbed_to(this);
    update();
}

void TTransparentButton::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    focus_mark_ = false;
    update();
}

void TTransparentButton::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    // A disabled button neither highlights nor reports entry. leaveEvent below has no such check,
    // so leaving still resets the state.
    if (!isEnabled()) return;
    if (style_ & tbs_Highlighted) SetStan(1);
    if (OnMouseEnter) OnMouseEnter();
}

void TTransparentButton::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    if (style_ & tbs_Highlighted) SetStan(0);
    if (OnMouseLeave) OnMouseLeave();
}

void TTransparentButton::mousePressEvent(QMouseEvent* e) {
    ui::Clickable<QWidget>::mousePressEvent(e);
    // Shows frame 2 only with tbs_Pressed. Release returns to 0 even while the mouse is still over
    // a highlighted button.
    if (e->button() == Qt::LeftButton && (style_ & tbs_Pressed)) SetStan(2);
}

void TTransparentButton::mouseDoubleClickEvent(QMouseEvent* e) {
    ui::Clickable<QWidget>::mouseDoubleClickEvent(e);
    // The second press of a double click also shows the pressed frame.
    if (e->button() == Qt::LeftButton && (style_ & tbs_Pressed)) SetStan(2);
}

void TTransparentButton::mouseReleaseEvent(QMouseEvent* e) {
    ui::Clickable<QWidget>::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && (style_ & tbs_Pressed)) SetStan(0);
}
