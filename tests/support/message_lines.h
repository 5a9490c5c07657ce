#pragma once
// A message box's text as it is laid out and as it is drawn: every line lies
// inside the label, and the label inside the box.
#include <gtest/gtest.h>

#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <QWidget>

#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "support/text_bands.h"

namespace testsupport {

// Every line of the label's text, wrapped as it is drawn (at words, and
// inside a word wider than the label), lies inside the label, and the label
// inside the box. The lines as laid out.
inline QStringList lines_inside(const QWidget& box, const ui::Label& label) {
    const QRect area = label.geometry();
    EXPECT_TRUE(box.rect().contains(area)) << area.y() << "+" << area.height();
    QTextLayout layout(label.Text(), ui::qfont(label.GetFont()));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double top = 0;
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, top));
        top += line.height();
        EXPECT_LE(line.naturalTextWidth(), area.width()) << "line " << lines.size();
        lines << label.Text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    EXPECT_GT(lines.size(), 0);
    EXPECT_LE(top, area.height()) << lines.size() << " lines";
    return lines;
}

// What is drawn: every line ends short of the label's right edge (a word
// running off it is cut there), one band of ink a line. The lines as laid out.
inline QStringList lines_drawn_inside(QWidget& box, ui::Label& label) {
    const QStringList lines = lines_inside(box, label);
    const TextInk ink = text_ink(
        box, label, [&] { label.hide(); }, [&] { label.show(); });
    EXPECT_GT(ink.right, 0);
    EXPECT_LT(ink.right, label.width() - 1) << "a line runs into the right edge";
    EXPECT_EQ(ink.bands.size(), size_t(lines.size()));
    return lines;
}

} // namespace testsupport
