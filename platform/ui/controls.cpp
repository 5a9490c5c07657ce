/*
 * Qt widgets that take and return 8-bit text in their Font's character set, converting with to_qt
 * and from_qt on every read and write. They report user actions through std::function callbacks
 * such as OnClick, OnChange and OnKeyDown. Several Qt signals used here also fire for changes made
 * in code, so a callback can follow a setter call. ComboBox holds back a single click in its open
 * list for the double-click interval, so that OnDblClick can act on the chosen row. CheckListBox
 * mutes its check callback while code edits its items.
 */
#include "platform/ui/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>
#include <utility>

#include "platform/ui/bmp.h"

namespace ui {

namespace {

// Runs a control's key-down handler; true when it swallowed the key.
bool swallowed(const KeyEvent& handler, QKeyEvent* e) {
    // The handler may set the key to 0 to swallow it: the event is then accepted and the control's
    // own handling skipped. Any other value, a changed one included, lets the original event
    // through unchanged.
    if (!handler) return false;
    int key = e->key();
    handler(key, e->modifiers());
    if (key != 0) return false;
    e->accept();
    return true;
}

} // namespace

// ---- Strings

std::string Strings::operator[](int i) const {
    // An index outside 0..count-1 gives an empty string rather than an error.
    return i >= 0 && i < h_.count() ? h_.get(i) : std::string();
}

void Strings::Insert(int i, const std::string& s) {
    // Clamped, so a negative index inserts at the front and any index past the end appends.
    h_.insert(std::clamp(i, 0, h_.count()), s);
}

void Strings::Delete(int i) {
    // Out-of-range indices are ignored here and in Set.
    if (i >= 0 && i < h_.count()) h_.remove(i);
}

void Strings::Set(int i, const std::string& s) {
    if (i >= 0 && i < h_.count()) h_.set(i, s);
}

int Strings::IndexOf(const std::string& s) const {
    for (int i = 0; i < h_.count(); ++i)
        if (h_.get(i) == s) return i;
    return -1;
}

std::vector<std::string> Strings::ToVector() const {
    std::vector<std::string> out;
    for (int i = 0; i < h_.count(); ++i)
        out.push_back(h_.get(i));
    return out;
}

void Strings::Assign(const std::vector<std::string>& lines) {
    h_.clear();
    for (const auto& l : lines)
        Add(l);
}

// ---- Label

Label::Label(QWidget* parent) : Clickable<QWidget>(parent) {}

void Label::SetCaption(const std::string& text) {
    // Plain text clears the pieces, so Parts() falls back to the caption in the label's own
    // character set.
    set_caption(text, {});
}

void Label::SetCaption(const os::PartedText& parts) {
    os::PartedText p;
    for (const os::TextPart& t : parts)
        if (!t.text.empty()) p.push_back(t);
    const std::string text = os::joined(p);
    set_caption(text, std::move(p));
}

void Label::set_caption(const std::string& text, os::PartedText parts) {
    // An unchanged caption causes no repaint and no OnCaptionChange. The pieces count too, so the
    // same bytes with other sets still make a change.
    if (text == caption_ && parts == parts_) return;
    caption_ = text;
    parts_ = std::move(parts);
    update();
    if (OnCaptionChange) OnCaptionChange();
}

void Label::SetFont(const Font& font) {
    font_ = font;
    update();
}

void Label::SetFontColor(QRgb color) {
    font_.color = color;
    update();
}

void Label::SetWordWrap(bool on) {
    wrap_ = on;
    update();
}

void Label::SetBreakLongWords(bool on) {
    break_long_words_ = on;
    update();
}

Wrap Label::wrap() const {
    if (!wrap_) return Wrap::none;
    return break_long_words_ ? Wrap::words_or_inside : Wrap::words;
}

int Label::TextHeight(int width) const {
    // Same font, text and wrap as paintEvent, so the height fits what is drawn.
    return text_height(font_, Text(), width, wrap());
}

void Label::SetAlignment(Qt::Alignment horizontal) {
    // Only the horizontal bits are kept; SetLayout keeps the vertical ones, and paintEvent
    // combines the two.
    halign_ = horizontal & Qt::AlignHorizontal_Mask;
    update();
}

void Label::SetLayout(Qt::Alignment vertical) {
    valign_ = vertical & Qt::AlignVertical_Mask;
    update();
}

void Label::SetTransparent(bool on) {
    transparent_ = on;
    update();
}

void Label::SetColor(QRgb color) {
    color_ = color;
    update();
}

void Label::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    Canvas c(p, e->rect());
    if (!transparent_) c.FillRect(rect(), color_);
    Font f = font_;
    // A disabled label draws its text grey, whatever its font colour.
    if (!isEnabled()) f.color = 0xFF808080u;
    c.SetFont(f);
    c.DrawText(rect(), Text(), halign_ | valign_, wrap());
}

os::PartedText Label::Parts() const {
    // Without pieces, the caption is one piece in the font's current set, so a later font with
    // another set shows the same bytes differently.
    if (parts_.empty()) return {{caption_, font_.charset}};
    return parts_;
}

QString Label::Text() const {
    return to_qt(Parts());
}

// ---- Image

Image::Image(QWidget* parent) : Clickable<QWidget>(parent) {}

void Image::SetPicture(const QImage& picture) {
    source_ = nullptr;
    picture_ = picture;
    // The keyed copy is made once here, not on each paint, and only while transparency is on.
    keyed_ = transparent_ && !picture_.isNull()
                 ? keyed_image(picture_, default_transparent_color(picture_))
                 : QImage();
    update();
}

void Image::SetPictureSource(std::function<QImage()> source) {
    source_ = std::move(source);
    // The picture stays empty until make_picture() asks the source for it, on the first paint or
    // Picture() call.
    picture_ = QImage();
    keyed_ = QImage();
    update();
}

void Image::make_picture() const {
    if (!source_) return;
    // The source is taken out and source_ cleared before it runs, so it runs only once, even if
    // reached again meanwhile. A moved-from std::function is not guaranteed empty, hence the
    // explicit reset.
    const auto source = std::move(source_);
    source_ = nullptr;
    picture_ = source();
    keyed_ = transparent_ && !picture_.isNull()
                 ? keyed_image(picture_, default_transparent_color(picture_))
                 : QImage();
}

const QImage& Image::Picture() const {
    make_picture();
    return picture_;
}

void Image::LoadFromFile(const std::string& path) {
    SetPicture(load_bmp(path));
}

void Image::SetStretch(bool on) {
    stretch_ = on;
    update();
}

void Image::SetCenter(bool on) {
    center_ = on;
    update();
}

void Image::SetTransparent(bool on) {
    transparent_ = on;
    if (source_) return; // keyed when it is made
    // Rebuilds the keyed copy for the current picture, or drops it when transparency is off.
    SetPicture(picture_);
}

void Image::paintEvent(QPaintEvent* e) {
    make_picture();
    if (picture_.isNull()) return;
    QPainter p(this);
    const QImage& img = transparent_ ? keyed_ : picture_;
    if (stretch_) {
        // Stretching scales the whole picture to the widget and bypasses the Canvas clipping.
        p.drawImage(rect(), img);
        return;
    }
    Canvas c(p, e->rect());
    QPoint at(0, 0);
    // A picture larger than the widget gets a negative offset, and Canvas::Draw trims it to the
    // visible part.
    if (center_) at = QPoint((width() - img.width()) / 2, (height() - img.height()) / 2);
    c.Draw(at, img, img.rect());
}

// ---- PaintBox

PaintBox::PaintBox(QWidget* parent) : Clickable<QWidget>(parent) {}

void PaintBox::paintEvent(QPaintEvent* e) {
    // Without OnPaint nothing at all is painted, not even a background.
    if (!OnPaint) return;
    QPainter p(this);
    Canvas c(p, e->rect());
    OnPaint(c);
}

// ---- Edit

Edit::Edit(QWidget* parent) : Control<QLineEdit>(parent) {
    // Typed text keeps clear of the box's border.
    setTextMargins(4, 0, 4, 0);
    // QLineEdit emits textChanged for setText as well as for typing, so OnChange also follows
    // SetText.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) OnChange();
    });
}

std::string Edit::Text() const {
    return from_qt(text(), font_.charset);
}

void Edit::SetText(const std::string& text) {
    setText(to_qt(text, font_.charset));
}

void Edit::SetFont(const Font& font) {
    // The box holds bytes: another character set shows the same bytes anew.
    const bool recode = font.charset != font_.charset && !text().isEmpty();
    // The bytes are read under the old set before font_ changes, then shown again under the new
    // set; an empty box needs no recoding.
    const std::string bytes = recode ? Text() : std::string();
    font_ = font;
    setFont(qfont(font));
    if (recode) setText(to_qt(bytes, font_.charset));
}

void Edit::SetMaxLength(int n) {
    // Zero or a negative count restores 32767, QLineEdit's own default.
    setMaxLength(n > 0 ? n : 32767);
}

void Edit::keyPressEvent(QKeyEvent* e) {
    if (swallowed(OnKeyDown, e)) return;
    // Only events carrying exactly one UTF-16 unit of text reach OnKeyPress; keys without text,
    // such as arrows, go straight to QLineEdit.
    if (OnKeyPress && e->text().size() == 1) {
        const std::string typed = from_qt(e->text(), font_.charset);
        // A character the set cannot hold arrives as '?'.
        char ch = typed.size() == 1 ? typed[0] : '?';
        const char was = ch;
        // The handler may set ch to 0 to swallow the key, or replace it with another byte, which
        // is inserted instead; an unchanged byte goes on to QLineEdit.
        OnKeyPress(ch);
        if (ch == 0) {
            e->accept();
            return;
        }
        if (ch != was) {
            insert(to_qt(std::string(1, ch), font_.charset));
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

// ---- ListBox

ListBox::ListBox(QWidget* parent) : Control<QListWidget>(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
}

int ListBox::ItemIndex() const {
    return currentRow();
}

void ListBox::SetItemIndex(int index) {
    // An out-of-range index clears both the current row and the selection, leaving nothing marked.
    if (index < 0 || index >= QListWidget::count()) {
        setCurrentRow(-1);
        clearSelection();
    } else {
        setCurrentRow(index);
    }
}

void ListBox::SetFont(const Font& font) {
    font_ = font;
    setFont(qfont(font));
}

// A row added in pieces keeps its bytes beside the shown text.
constexpr int BYTES_ROLE = Qt::UserRole + 1;

void ListBox::AddParts(const os::PartedText& row) {
    // The shown text converts each piece by its own set, which no single set could turn back into
    // bytes, so the joined bytes are stored under BYTES_ROLE for get().
    auto* it = new QListWidgetItem(to_qt(row));
    const std::string bytes = os::joined(row);
    it->setData(BYTES_ROLE, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    addItem(it);
}

std::string ListBox::get(int i) const {
    const QVariant bytes = item(i)->data(BYTES_ROLE);
    // Rows from AddParts answer with their stored bytes; other rows are converted back from their
    // text.
    if (bytes.isValid()) return bytes.toByteArray().toStdString();
    return from_qt(item(i)->text(), font_.charset);
}

void ListBox::insert(int i, const std::string& s) {
    insertItem(i, to_qt(s, font_.charset));
}

void ListBox::remove(int i) {
    // takeItem hands over ownership of the item, so it is deleted here.
    delete takeItem(i);
}

void ListBox::set(int i, const std::string& s) {
    // The stored bytes are dropped first; otherwise get() would keep returning the row's old
    // pieces.
    item(i)->setData(BYTES_ROLE, QVariant());
    item(i)->setText(to_qt(s, font_.charset));
}

void ListBox::clear() {
    QListWidget::clear();
}

void ListBox::keyPressEvent(QKeyEvent* e) {
    if (swallowed(OnKeyDown, e)) return;
    const int before = currentRow();
    QListWidget::keyPressEvent(e);
    // A key that moves the current row counts as a click, so keyboard and mouse selection both
    // reach OnClick.
    if (currentRow() != before && OnClick) OnClick();
}

void ListBox::mousePressEvent(QMouseEvent* e) {
    QListWidget::mousePressEvent(e);
    // Runs after the base handler has moved the current row; a press on empty space or with
    // another button gives no OnClick.
    if (e->button() == Qt::LeftButton && itemAt(e->position().toPoint()) && OnClick) OnClick();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QListWidget::mouseDoubleClickEvent(e);
    // Any left double click, on an item or not, reaches OnDblClick.
    if (e->button() == Qt::LeftButton && OnDblClick) OnDblClick();
}

// ---- ComboBox

ComboBox::ComboBox(QWidget* parent) : Control<QComboBox>(parent) {
    setEditable(false);
    // Qt emits activated for a user's pick, and pick() below emits it too; SetItemIndex does not.
    connect(this, &QComboBox::activated, this, [this] {
        if (OnClick) OnClick();
        if (OnChange) OnChange();
    });
    // The open list's own mouse handling comes after this box's look at it.
    view()->viewport()->installEventFilter(this);
    view()->window()->installEventFilter(this);
    // A single click in the open list is held back for the double-click interval; this timer then
    // picks the waiting row.
    pick_timer_ = new QTimer(this);
    pick_timer_->setSingleShot(true);
    connect(pick_timer_, &QTimer::timeout, this, [this] {
        // The row is taken and reset in one step, so a timeout arriving after a double click has
        // already picked finds nothing to pick.
        const int row = std::exchange(waiting_row_, -1);
        if (row >= 0) pick(row);
    });
}

void ComboBox::showPopup() {
    // opened_ times the list's opening so popup_mouse can spot a double click on the closed box;
    // leftover state from an earlier opening is cleared.
    opened_.start();
    waiting_row_ = -1;
    list_press_ = false;
    QComboBox::showPopup();
}

void ComboBox::mouseDoubleClickEvent(QMouseEvent* e) {
    // Without OnDblClick, double clicks behave as in QComboBox. This handler also receives the
    // double clicks that double_clicked() posts.
    if (e->button() != Qt::LeftButton || !OnDblClick) {
        QComboBox::mouseDoubleClickEvent(e);
        return;
    }
    // The first click of the pair opened the list.
    hidePopup();
    OnDblClick();
}

bool ComboBox::eventFilter(QObject* obj, QEvent* e) {
    // The list's mouse events are intercepted only while OnDblClick is set; otherwise one click
    // picks, as in QComboBox.
    if (OnDblClick && obj == view()->viewport() && list_mouse(e)) return true;
    if (OnDblClick && obj == view()->window() && popup_mouse(e)) return true;
    return Control<QComboBox>::eventFilter(obj, e);
}

bool ComboBox::list_mouse(QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease &&
        e->type() != QEvent::MouseButtonDblClick)
        return false;
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() != Qt::LeftButton) return false;
    const int row = view()->indexAt(m->position().toPoint()).row();
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        // Records whether the press landed on an item in this opening; a release without such a
        // press is left to Qt.
        list_press_ = row >= 0;
        return false;
    case QEvent::MouseButtonRelease:
        // A click on an item: a second one may follow, so the pick waits.
        if (!std::exchange(list_press_, false) || row < 0) return false;
        waiting_row_ = row;
        // Returning true keeps Qt from picking and closing at once; the pick comes on timeout
        // unless a double click cancels it.
        pick_timer_->start(QApplication::doubleClickInterval());
        return true;
    // A double click on an item cancels the waiting pick, picks at once and posts a double click
    // to the box, so OnDblClick sees the new choice.
    default:
        list_press_ = false;
        if (row < 0) return false;
        pick_timer_->stop();
        waiting_row_ = -1;
        pick(row);
        double_clicked();
        return true;
    }
}

bool ComboBox::popup_mouse(QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick)
        return false;
    auto* m = static_cast<QMouseEvent*>(e);
    // While the list is open, its window catches clicks, so the click is mapped onto the box to
    // test whether it fell on the box itself shortly after opening.
    const QPoint on_box = mapFromGlobal(m->globalPosition().toPoint());
    if (m->button() != Qt::LeftButton || !rect().contains(on_box) ||
        !opened_.isValid() || opened_.elapsed() > QApplication::doubleClickInterval())
        return false;
    // The second click on the box, which the open list caught.
    opened_.invalidate();
    // With opened_ invalidated, a third quick click is not taken for another double click.
    hidePopup();
    double_clicked();
    return true;
}

void ComboBox::pick(int row) {
    // The list closes before the index changes. Emitting activated by hand runs the same OnClick
    // and OnChange as a pick made through Qt.
    hidePopup();
    setCurrentIndex(row);
    emit activated(row);
}

void ComboBox::double_clicked() {
    // Delivered as a double click on the box, the way a click in its window goes.
    const QPointF at(rect().center());
    // Posted, not sent, so it arrives after the current mouse event is done and reaches
    // mouseDoubleClickEvent, which closes the list and calls OnDblClick.
    QApplication::postEvent(this, new QMouseEvent(QEvent::MouseButtonDblClick, at,
                                                  mapToGlobal(at), Qt::LeftButton,
                                                  Qt::LeftButton, Qt::NoModifier));
}

int ComboBox::ItemIndex() const {
    return currentIndex();
}

void ComboBox::SetItemIndex(int index) {
    // An out-of-range index leaves no item current.
    setCurrentIndex(index >= 0 && index < QComboBox::count() ? index : -1);
}

std::string ComboBox::Text() const {
    return currentIndex() < 0 ? std::string() : from_qt(currentText(), font_.charset);
}

void ComboBox::SetFont(const Font& font) {
    font_ = font;
    setFont(qfont(font));
}

std::string ComboBox::get(int i) const {
    return from_qt(itemText(i), font_.charset);
}

void ComboBox::insert(int i, const std::string& s) {
    // A list that was empty gets no selection from its first item.
    const bool was_empty = QComboBox::count() == 0;
    insertItem(i, to_qt(s, font_.charset));
    if (was_empty) setCurrentIndex(-1);
}

void ComboBox::remove(int i) {
    removeItem(i);
}

void ComboBox::set(int i, const std::string& s) {
    setItemText(i, to_qt(s, font_.charset));
}

void ComboBox::clear() {
    QComboBox::clear();
}

void ComboBox::keyPressEvent(QKeyEvent* e) {
    if (swallowed(OnKeyDown, e)) return;
    QComboBox::keyPressEvent(e);
}

// ---- CheckBox

CheckBox::CheckBox(QWidget* parent) : Control<QCheckBox>(parent) {
    // toggled also fires for SetChecked when the state changes, so OnClick follows changes made in
    // code too.
    connect(this, &QCheckBox::toggled, this, [this] {
        if (OnClick) OnClick();
    });
}

void CheckBox::SetChecked(bool on) {
    setChecked(on);
}

void CheckBox::SetCaption(const std::string& text) {
    caption_ = text;
    setText(to_qt(text, font_.charset));
}

void CheckBox::SetFont(const Font& font) {
    font_ = font;
    setFont(qfont(font));
    // The caption is kept as bytes, so a font with another set shows the same bytes in that set.
    setText(to_qt(caption_, font_.charset));
}

void CheckBox::AttachLabel(Label& label) {
    // Replaces any OnClick the label had; click() toggles the box, and toggled then runs OnClick.
    label.OnClick = [this] {
        if (isEnabled()) click();
    };
    hand_cursor(&label);
}

// ---- RadioButton

RadioButton::RadioButton(QWidget* parent) : Control<QRadioButton>(parent) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // Only the button becoming checked calls OnClick; the one losing its check in the same
        // step does not.
        if (on && OnClick) OnClick();
    });
}

void RadioButton::SetChecked(bool on) {
    setChecked(on);
}

void RadioButton::SetCaption(const std::string& text) {
    caption_ = text;
    setText(to_qt(text, font_.charset));
}

void RadioButton::SetFont(const Font& font) {
    font_ = font;
    setFont(qfont(font));
    setText(to_qt(caption_, font_.charset));
}

// ---- RadioGroup

RadioGroup::RadioGroup(QWidget* parent) : Control<QGroupBox>(parent) {}

RadioGroup::~RadioGroup() = default;

int RadioGroup::count() const {
    return static_cast<int>(items_.size());
}

std::string RadioGroup::get(int i) const {
    return items_[static_cast<size_t>(i)];
}

void RadioGroup::insert(int i, const std::string& s) {
    items_.insert(items_.begin() + i, s);
    // As children of the group, the auto-exclusive buttons form one exclusive set among
    // themselves.
    auto* b = new QRadioButton(to_qt(s, font_.charset), this);
    b->setFont(qfont(font_));
    buttons_.insert(buttons_.begin() + i, b);
    connect(b, &QRadioButton::clicked, this, [this, b] {
        // The index is looked up at click time, since inserts and removals before this button
        // shift it. clicked comes only from the user, and clicking the already chosen button gives
        // no OnClick.
        const auto it = std::find(buttons_.begin(), buttons_.end(), b);
        const int picked = static_cast<int>(it - buttons_.begin());
        if (picked == index_) return;
        index_ = picked;
        if (OnClick) OnClick();
    });
    // An insert at or before the chosen item moves the choice along with its item; no choice (-1)
    // stays none.
    if (index_ >= i) ++index_;
    lay_out();
    b->show();
}

void RadioGroup::remove(int i) {
    delete buttons_[static_cast<size_t>(i)];
    buttons_.erase(buttons_.begin() + i);
    items_.erase(items_.begin() + i);
    // Removing the chosen item leaves no choice; removing one before it shifts the choice down.
    if (index_ == i)
        index_ = -1;
    else if (index_ > i)
        --index_;
    lay_out();
}

void RadioGroup::set(int i, const std::string& s) {
    items_[static_cast<size_t>(i)] = s;
    buttons_[static_cast<size_t>(i)]->setText(to_qt(s, font_.charset));
}

void RadioGroup::clear() {
    for (QRadioButton* b : buttons_)
        delete b;
    buttons_.clear();
    items_.clear();
    index_ = -1;
}

void RadioGroup::SetItemIndex(int index) {
    // An out-of-range index clears the choice. No OnClick follows, since setChecked emits no
    // clicked.
    index_ = index >= 0 && index < count() ? index : -1;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // Unchecking needs the group's exclusivity off for a moment.
        buttons_[i]->setAutoExclusive(false);
        buttons_[i]->setChecked(static_cast<int>(i) == index_);
        buttons_[i]->setAutoExclusive(true);
    }
}

void RadioGroup::SetCaption(const std::string& text) {
    setTitle(to_qt(text, font_.charset));
}

void RadioGroup::SetColumns(int n) {
    columns_ = std::max(1, n);
    lay_out();
}

void RadioGroup::SetFont(const Font& font) {
    font_ = font;
    setFont(qfont(font));
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setText(to_qt(items_[i], font_.charset));
}

void RadioGroup::resizeEvent(QResizeEvent* e) {
    QGroupBox::resizeEvent(e);
    lay_out();
}

void RadioGroup::lay_out() {
    // Items fill the columns top to bottom, the rows sharing the height below the caption.
    const int n = count();
    if (n == 0) return;
    // Below a caption, its text height plus 2 pixels; without one, a 4-pixel margin.
    const int top = title().isEmpty() ? 4 : fontMetrics().height() + 2;
    // Example: 5 items in 2 columns make 3 rows, with items 0–2 in column 0 and 3–4 in column 1.
    // With width 212, height 100 and a 13-pixel caption, col_w = 100, top = 15 and row_h = (100 −
    // 15 − 4) / 3 = 27, so item 4 sits at (108, 42), 96 × 27.
    const int rows = (n + columns_ - 1) / columns_;
    const int col_w = (width() - 12) / columns_;
    const int row_h = std::max(1, (height() - top - 4) / rows);
    for (int i = 0; i < n; ++i) {
        const int c = i / rows, r = i % rows;
        buttons_[static_cast<size_t>(i)]->setGeometry(8 + c * col_w, top + r * row_h, col_w - 4,
                                                      row_h);
    }
}

// ---- ScrollBar

ScrollBar::ScrollBar(QWidget* parent, Qt::Orientation kind) : Control<QScrollBar>(kind, parent) {
    setRange(0, 100);
    // valueChanged also fires for SetPosition, so OnChange follows changes made in code too.
    connect(this, &QScrollBar::valueChanged, this, [this] {
        if (OnChange) OnChange();
    });
}

void ScrollBar::SetRange(int min, int max) {
    // A max below min collapses the range to min alone.
    setRange(min, std::max(min, max));
}

void ScrollBar::SetPosition(int pos) {
    setValue(std::clamp(pos, minimum(), maximum()));
}

// ---- Panel

Panel::Panel(QWidget* parent) : Control<QWidget>(parent) {}

void Panel::SetColor(QRgb color) {
    color_ = color;
    // Setting a colour also makes the panel opaque again.
    transparent_ = false;
    update();
}

void Panel::SetTransparent(bool on) {
    transparent_ = on;
    update();
}

void Panel::SetBevel(Bevel b) {
    bevel_ = b;
    update();
}

void Panel::SetCaption(const std::string& text) {
    caption_ = text;
    update();
}

void Panel::SetFont(const Font& font) {
    font_ = font;
    update();
}

void Panel::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    Canvas c(p, e->rect());
    const QRect r = rect();
    if (!transparent_) c.FillRect(r, color_);
    if (bevel_ != Bevel::none) {
        const QColor light(255, 255, 255), dark(128, 128, 128);
        // Raised means light top and left with dark bottom and right; any other bevel swaps the
        // two.
        const QColor& tl = bevel_ == Bevel::raised ? light : dark;
        const QColor& br = bevel_ == Bevel::raised ? dark : light;
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), tl);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), tl);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), br);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), br);
    }
    if (!caption_.empty()) {
        c.SetFont(font_);
        // The caption is drawn centred on a single line.
        c.DrawText(r, caption_, Qt::AlignCenter, false);
    }
}

// ---- Memo

Memo::Memo(QWidget* parent) : Control<QPlainTextEdit>(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // The limit counts UTF-16 units of the shown text, not bytes.
        if (max_length_ > 0 && toPlainText().size() > max_length_) {
            // Typed or pasted past the limit: the end is cut off.
            QTextCursor cur = textCursor();
            // Blocking signals keeps the shortening from re-entering this handler; OnChange below
            // still runs once for the change.
            const QSignalBlocker block(this);
            setPlainText(toPlainText().left(max_length_));
            // The cursor goes to the cut point, the end of the kept text.
            cur.setPosition(max_length_);
            setTextCursor(cur);
        }
        if (OnChange) OnChange();
    });
}

std::string Memo::Text() const {
    std::string out;
    const std::vector<std::string> lines = Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        // Lines are joined with CR LF, which to_qt turns back into a single LF.
        if (i) out += "\r\n";
        out += lines[i];
    }
    return out;
}

void Memo::SetText(const std::string& text) {
    setPlainText(to_qt(text, font_.charset));
}

std::vector<std::string> Memo::Lines() const {
    std::vector<std::string> out;
    const QString all = toPlainText();
    // An empty memo has no lines rather than one empty line; text "a\n" gives "a" and "".
    if (all.isEmpty()) return out;
    for (const QString& l : all.split(QChar('\n')))
        out.push_back(from_qt(l, font_.charset));
    return out;
}

void Memo::SetLines(const std::vector<std::string>& lines) {
    QStringList q;
    for (const auto& l : lines)
        q.push_back(to_qt(l, font_.charset));
    setPlainText(q.join(QChar('\n')));
}

void Memo::SetFont(const Font& font) {
    font_ = font;
    setFont(qfont(font));
}

void Memo::SetWordWrap(bool on) {
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void Memo::SetMaxLength(int n) {
    // Zero or a negative count means no limit; text already longer is cut only at its next change.
    max_length_ = std::max(0, n);
}

void Memo::keyPressEvent(QKeyEvent* e) {
    if (swallowed(OnKeyDown, e)) return;
    QPlainTextEdit::keyPressEvent(e);
}

// ---- CheckListBox

CheckListBox::CheckListBox(QWidget* parent) : Control<QListWidget>(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        // setting_ hides check and text changes made in code, so only a user's toggle reaches
        // OnClickCheck, with its row.
        if (setting_ || !OnClickCheck) return;
        OnClickCheck(row(it));
    });
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (OnClick) OnClick();
    });
}

bool CheckListBox::Checked(int i) const {
    return i >= 0 && i < QListWidget::count() && item(i)->checkState() == Qt::Checked;
}

void CheckListBox::SetChecked(int i, bool on) {
    if (i < 0 || i >= QListWidget::count()) return;
    setting_ = true;
    item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    setting_ = false;
}

void CheckListBox::SetItemIndex(int index) {
    setCurrentRow(index >= 0 && index < QListWidget::count() ? index : -1);
}

void CheckListBox::SetFont(const Font& font) {
    font_ = font;
    setFont(qfont(font));
}

std::string CheckListBox::get(int i) const {
    return from_qt(item(i)->text(), font_.charset);
}

void CheckListBox::insert(int i, const std::string& s) {
    auto* it = new QListWidgetItem(to_qt(s, font_.charset));
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    // The check state is set before insertion and under setting_, so a new row raises no
    // OnClickCheck.
    setting_ = true;
    it->setCheckState(Qt::Unchecked);
    insertItem(i, it);
    setting_ = false;
}

void CheckListBox::remove(int i) {
    delete takeItem(i);
}

void CheckListBox::set(int i, const std::string& s) {
    // itemChanged fires for text changes too, so setting_ keeps a rename from looking like a
    // check.
    setting_ = true;
    item(i)->setText(to_qt(s, font_.charset));
    setting_ = false;
}

void CheckListBox::clear() {
    QListWidget::clear();
}

// ---- ProgressBar

ProgressBar::ProgressBar(QWidget* parent) : Control<QProgressBar>(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void ProgressBar::SetRange(int min, int max) {
    setRange(min, std::max(min, max));
    update();
}

void ProgressBar::SetPosition(int pos) {
    setValue(std::clamp(pos, minimum(), maximum()));
    update();
}

void ProgressBar::StepIt() {
    int pos = value() + Step;
    // Past the end, the position wraps to the start, carrying the overflow less one: in range
    // 0..100 with Step 10, position 95 gives 105, then 0 + 5 − 1 = 4.
    if (pos > maximum()) pos = minimum() + (pos - maximum()) - 1;
    SetPosition(pos);
}

void ProgressBar::SetSmooth(bool on) {
    smooth_ = on;
    update();
}

void ProgressBar::SetColors(QRgb bar, QRgb ground) {
    bar_ = bar;
    ground_ = ground;
    update();
}

void ProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, QColor::fromRgb(ground_));
    // Grey top and left with white bottom and right make a sunken one-pixel frame.
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), QColor(128, 128, 128));
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), QColor(128, 128, 128));
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), QColor(255, 255, 255));
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), QColor(255, 255, 255));
    const QRect in = r.adjusted(1, 1, -1, -1);
    const int span = maximum() - minimum();
    if (span <= 0 || in.width() <= 0) return;
    // Multiplied in 64 bits, so a large range times the width cannot overflow int: range 0..100,
    // value 40 and an inner width of 198 fill 79 pixels.
    const int filled =
        static_cast<int>(static_cast<long long>(value() - minimum()) * in.width() / span);
    const QColor bar = QColor::fromRgb(bar_);
    if (smooth_) {
        p.fillRect(QRect(in.left(), in.top(), filled, in.height()), bar);
        return;
    }
    // Each block is two thirds of the inner height wide (at least 2), with 2-pixel gaps: for inner
    // height 18 and 79 filled pixels, blocks start at 0, 14, …, 70, and the last is 9 wide.
    const int block = std::max(2, in.height() * 2 / 3);
    for (int x = 0; x < filled; x += block + 2)
        p.fillRect(
            QRect(in.left() + x + 1, in.top() + 1, std::min(block, filled - x), in.height() - 2),
            bar);
}

} // namespace ui
