/*
 * Translates the windows' fonts and 8-bit text into Qt terms and wraps a QPainter in the Canvas
 * that paint handlers use. Text goes through to_qt, which unifies line breaks and then converts by
 * character set; fonts go through qfont, which substitutes families and sets a pixel size. Canvas
 * keeps its current Font applied to the painter. Its image copies pass through visible_part, which
 * trims them to the source and the update rectangle, and colour keying is done either per call or
 * beforehand by keyed_image. lay_text serves both DrawText and text_height, so a measured height
 * matches the drawn text.
 */
#include "platform/ui/canvas.h"

#include <QFontMetrics>
#include <QTextOption>
#include <algorithm>
#include <cctype>

#include "platform/os/codepage.h"

namespace ui {

int points_to_pixels(int points) {
    // Adding half of 72 before the integer division rounds half away from zero: 8 points give (768
    // + 36) / 72 = 11, and -8 gives -11.
    return (points * 96 + (points >= 0 ? 36 : -36)) / 72;
}

QString family_for(const std::string& face) {
    std::string f;
    for (char c : face)
        f += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The " ce" suffix is dropped only for the comparisons below; a face not in the table is
    // returned as given, suffix and case included.
    if (f.size() > 3 && f.compare(f.size() - 3, 3, " ce") == 0) f.resize(f.size() - 3);
    if (f == "arial" || f == "ms sans serif") return QStringLiteral("Liberation Sans");
    if (f == "times new roman") return QStringLiteral("Liberation Serif");
    if (f == "courier new") return QStringLiteral("Liberation Mono");
    return QString::fromStdString(face);
}

QFont qfont(const Font& font) {
    QFont q(family_for(font.face));
    // At least one pixel, since Qt rejects a pixel size of zero or less.
    q.setPixelSize(std::max(1, font.pixels));
    q.setBold(font.bold);
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setStyleStrategy(QFont::PreferDefault);
    return q;
}

QString to_qt(const std::string& text, int charset) {
    std::string s;
    s.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR LF or LF CR pair becomes one LF and a lone CR becomes LF, while two equal breaks
        // stay two: "a\r\n\r\nb" gives "a\n\nb".
        if ((c == '\r' || c == '\n') && i + 1 < text.size() &&
            (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c) {
            s += '\n';
            ++i;
        } else {
            s += c == '\r' ? '\n' : c;
        }
    }
    // Conversion comes last, so the break handling works on the 8-bit bytes.
    return QString::fromStdString(os::to_utf8(s, charset));
}

QString to_qt(const os::PartedText& parts) {
    QString s;
    // Each piece is handled on its own, so a CR ending one piece and an LF opening the next give
    // two line breaks.
    for (const os::TextPart& p : parts)
        s += to_qt(p.text, p.charset);
    return s;
}

std::string from_qt(const QString& text, int charset) {
    return os::from_utf8(text.toStdString(), charset);
}

QImage keyed_image(const QImage& src, QRgb key) {
    QImage out = src.convertToFormat(QImage::Format_ARGB32);
    // Only RGB is compared; the alpha byte of the key and of each pixel is ignored.
    const QRgb k = key & 0xFFFFFFu;
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = (line[x] & 0xFFFFFFu) == k ? 0u : (line[x] | 0xFF000000u);
    }
    return out;
}

Canvas::Canvas(QPainter& painter, const QRect& clip) : p_(painter), clip_(clip) {
    // Text is drawn without filling its background. SetFont then applies the default Font, so text
    // drawn before any SetFont call still has a font and pen.
    p_.setBackgroundMode(Qt::TransparentMode);
    SetFont(font_);
}

void Canvas::SetFont(const Font& font) {
    font_ = font;
    p_.setFont(qfont(font));
    // The pen carries the font colour; FillRect and FrameRect pass their own colours instead.
    p_.setPen(QColor::fromRgb(font.color));
}

void Canvas::FillRect(const QRect& r, QRgb color) {
    p_.fillRect(r, QColor::fromRgb(color));
}

void Canvas::FrameRect(const QRect& r, QRgb color) {
    if (r.width() <= 0 || r.height() <= 0) return;
    const QColor c = QColor::fromRgb(color);
    // QRect's right() and bottom() are the last pixels inside, so all four one-pixel lines lie
    // within r.
    p_.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    p_.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    p_.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    p_.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

void Canvas::TextOut(int x, int y, const std::string& text) {
    const QFontMetrics fm(p_.font());
    // drawText at a point places the baseline there, so adding the ascent puts the cell's top at
    // y.
    p_.drawText(QPoint(x, y + fm.ascent()), to_qt(text, font_.charset));
}

int Canvas::TextWidth(const std::string& text) const {
    return QFontMetrics(p_.font()).horizontalAdvance(to_qt(text, font_.charset));
}

int Canvas::TextHeight() const {
    return QFontMetrics(p_.font()).height();
}

void Canvas::DrawText(const QRect& r, const std::string& text, Qt::Alignment align, bool wrap) {
    DrawText(r, to_qt(text, font_.charset), align, wrap);
}

void Canvas::DrawText(const QRect& r, const QString& text, Qt::Alignment align, bool wrap) {
    DrawText(r, text, align, wrap ? Wrap::words : Wrap::none);
}

namespace {

// Line breaks at the end of a text (the captions end their lines with one)
// start no empty line that would push the others off centre.
QString without_last_breaks(QString text) {
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// Draws the text, or with `bounds` only measures it, the same way for both.
void lay_text(QPainter& p, const QRect& r, QString text, Qt::Alignment align, Wrap wrap,
              QRect* bounds) {
    if (wrap != Wrap::words_or_inside) {
        // Qt::TextSingleLine draws line breaks as spaces, so Wrap::none stays on one line; on this
        // path only Wrap::words has its trailing breaks removed.
        const int flags = int(align) | (wrap == Wrap::none ? Qt::TextSingleLine : Qt::TextWordWrap);
        if (wrap == Wrap::words) text = without_last_breaks(text);
        if (bounds)
            *bounds = p.boundingRect(r, flags, text);
        else
            p.drawText(r, flags, text);
        return;
    }
    // The break-at-word-or-anywhere behaviour is a QTextOption wrap mode, so this case takes the
    // option-based calls.
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text = without_last_breaks(text);
    if (bounds)
        *bounds = p.boundingRect(QRectF(r), text, option).toAlignedRect();
    else
        p.drawText(QRectF(r), text, option);
}

} // namespace

void Canvas::DrawText(const QRect& r, const QString& text, Qt::Alignment align, Wrap wrap) {
    lay_text(p_, r, text, align, wrap, nullptr);
}

int text_height(const Font& font, const QString& text, int width, Wrap wrap) {
    // A 1×1 scratch image supplies a painter to measure with when no widget is being painted.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scratch);
    p.setFont(qfont(font));
    QRect bounds;
    // A height of 2^20 pixels lets the text run down freely, so only `width` limits it; the
    // alignment is fixed to left and top.
    lay_text(p, QRect(0, 0, width, 1 << 20), text, Qt::AlignLeft | Qt::AlignTop, wrap, &bounds);
    return bounds.height();
}

namespace {

// The part of src_rect (placed at dest) that lies in the source and the clip.
bool visible_part(const QPoint& dest, const QImage& src, const QRect& src_rect, const QRect& clip,
                  QPoint& at, QRect& from) {
    // Example: for a 100×50 source, src_rect (80,0,40,20) at dest (10,10) and clip (0,0,25,100): s
    // is (80,0,20,20), d is (10,10,20,20), and v is (10,10,15,20). So 15×20 pixels from (80,0) go
    // to (10,10).
    const QRect s = src_rect & src.rect();
    if (s.isEmpty()) return false;
    // If src_rect starts outside the source, the destination shifts by the same amount, so the
    // part that remains keeps its place.
    const QRect d(dest + (s.topLeft() - src_rect.topLeft()), s.size());
    const QRect v = d & clip;
    if (v.isEmpty()) return false;
    at = v.topLeft();
    from = QRect(s.topLeft() + (v.topLeft() - d.topLeft()), v.size());
    return true;
}

} // namespace

void Canvas::Draw(const QPoint& dest, const QImage& src, const QRect& src_rect) {
    QPoint at;
    QRect from;
    if (visible_part(dest, src, src_rect, clip_, at, from)) p_.drawImage(at, src, from);
}

void Canvas::DrawKeyed(const QPoint& dest, const QImage& src, const QRect& src_rect, QRgb key) {
    QPoint at;
    QRect from;
    if (!visible_part(dest, src, src_rect, clip_, at, from)) return;
    // Only the visible part is copied and keyed, so the keying cost follows the pixels drawn;
    // DrawPrepared skips keying altogether.
    p_.drawImage(at, keyed_image(src.copy(from), key));
}

void Canvas::DrawPrepared(const QPoint& dest, const QImage& keyed, const QRect& src_rect) {
    QPoint at;
    QRect from;
    if (visible_part(dest, keyed, src_rect, clip_, at, from)) p_.drawImage(at, keyed, from);
}

} // namespace ui
