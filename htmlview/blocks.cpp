/*
 * Lays out, paints and answers queries for block boxes in an HTML view. The TBlock constructor
 * turns properties into BoxValues and collapses the block's top margin against the sibling before
 * it. Layout resolves widths through ContentWidth, narrows the IndentManager to the content edges,
 * lays out BodyCell and records flow and paint extents; floats and absolutely placed blocks then
 * leave the flow through LeaveFlow. Paint reuses those extents to draw the background and border,
 * then the children in StackList order, which FillStackList sorts by ZOrder once. TBodyBlock is
 * the page-level block: it hands the page background to the document and takes its width from the
 * indents.
 */
#include "htmlview/blocks.h"

#include <algorithm>

#include "htmlview/borders.h"
#include "htmlview/box_length.h"
#include "htmlview/document.h"
#include "htmlview/text_section.h"

namespace htmlview {

namespace {

// substr clamps to s's length, so a prefix longer than s never matches, and an empty prefix always
// does.
bool starts_with(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

} // namespace

// Relies on the enum order from MarginTop to piLeft. Lengths are clamped to ±kMaxBoxLength, but
// AutoValue, NoValue and ParagraphDefault are left as they are so later code still recognises
// them.
void BoundBoxLengths(TIntMarginArray& m) {
    for (int i = htmlview::MarginTop; i <= piLeft; ++i) {
        if (i > BorderLeftWidth && i < piWidth) continue; // side colours and styles
        int& v = m[static_cast<size_t>(i)];
        if (v != AutoValue && v != NoValue && v != ParagraphDefault) v = std::clamp(v, -kMaxBoxLength, kMaxBoxLength);
    }
}

TBlock::TBlock(TSectionList* doc, TProperties& props, TCellBasic* owner_cell, TAttributeList* attrs,
               bool collapse_now)
    : TSectionBase(doc), BodyCell(std::make_unique<TBlockCell>(doc)), ParentCell(owner_cell) {
    props.GetFont(); // sets the em and ex sizes
    props.GetMarginValues(BoxProps);
    int clear = 0;
    if (props.GetClear(clear)) ClearKind = clear;
    int fl = 0;
    // Only left and right floats are kept; any other float value becomes 0, meaning no float.
    if (props.GetFloat(fl)) FloatKind = fl == ALeft || fl == ARight ? fl : 0;
    BorderStyle = props.GetBorderStyle();
    TextColor = static_cast<ColorRef>(AsInt(props.Props[Color]));
    EmSize = props.EmSize;
    ExSize = props.ExSize;
    NotDisplayed = props.DisplayNone();
    HintText = props.ElemTitle;
    PlaceMode = props.GetPosition();
    // Paint returns early without drawing when VisibleState is 1, but the block keeps its height.
    VisibleState = props.GetVisibility() == 1 ? 1 : 2;
    props.GetPageBreaks(PageBreakBefore, PageBreakAfter, AvoidPageBreak);
    // Placed blocks sort by z-index times 10. An absolutely placed block (PlaceMode 1) with
    // z-index 0 gets 1, so in FillStackList's ascending order it paints after in-flow siblings at
    // 0.
    if (PlaceMode != 0) {
        ZOrder = props.GetZIndex() * 10;
        if (PlaceMode == 1 && ZOrder == 0) ZOrder = 1;
    }
    RaiseFloat();
    // Always "tag.class", for example "p." with no class. The prefix checks for "p.", "ul." and
    // "ol." depend on this form.
    TagAndClass = props.ElemTag + "." + props.ElemClass;
    if (std::string url; props.GetBackgroundImage(url) && !url.empty()) {
        PositionRecArray pos;
        props.GetBackgroundPos(EmSize, ExSize, pos);
        Background.SetName(url, pos);
    }
    // CollapseTopMargin of child blocks reads HostTag and HostBlock through their ParentCell.
    BodyCell->HostTag = props.ElemTag;
    BodyCell->HostBlock = this;
    // The ID is registered only when both attrs and doc exist and the ID is not empty.
    if (attrs && doc)
        if (const std::string id = attrs->TheID(); !id.empty()) {
            doc->IDNameList.AddObject(id, this);
            HasID = true;
        }

    // Vertical margins are converted against a width of 0. TopUnset, filled here, tells
    // CollapseTopMargin whether the top margin was given.
    ConvertVertMargins(BoxProps, 0, EmSize, ExSize, TopUnset, BottomUnset, BoxValues);
    BoundBoxLengths(BoxValues);
    if (collapse_now) CollapseTopMargin(TopUnset);
}

// Clone target: fields are copied one by one, and BodyCell is deep-copied with HostBlock pointing
// at the new block, so the clone never shares children with the source. The background image is
// copied only when the new document prints backgrounds.
TBlock::TBlock(TSectionList* doc, const TBlock& source) : TSectionBase(doc) {
    CopyBase(source);
    BoxValues = source.BoxValues;
    EmSize = source.EmSize;
    ExSize = source.ExSize;
    TextColor = source.TextColor;
    BorderStyle = source.BorderStyle;
    FloatKind = source.FloatKind;
    ClearKind = source.ClearKind;
    NeedsBulletRoom = source.NeedsBulletRoom;
    BgPosition = source.BgPosition;
    PlaceMode = source.PlaceMode;
    VisibleState = source.VisibleState;
    BottomUnset = source.BottomUnset;
    PageBreakBefore = source.PageBreakBefore;
    PageBreakAfter = source.PageBreakAfter;
    AvoidPageBreak = source.AvoidPageBreak;
    NotDisplayed = source.NotDisplayed;
    TagAndClass = source.TagAndClass;
    BoxProps = source.BoxProps;
    HintText = source.HintText;
    BodyCell = std::make_unique<TBlockCell>(doc, *source.BodyCell);
    BodyCell->HostBlock = this;
    if (doc && doc->PrintBackgrounds) Background = source.Background.CopyFor(*doc);
}

std::unique_ptr<TSectionBase> TBlock::Clone(TSectionList* doc) const {
    return std::unique_ptr<TSectionBase>(new TBlock(doc, *this));
}

// Collapses the top margin with the bottom margin of the block before.
void TBlock::CollapseTopMargin(bool top_unset) {
    // An absolutely placed block never collapses its margin; an unset top margin simply becomes 0.
    int& top = BoxValues[htmlview::MarginTop];
    if (PlaceMode == 1) {
        if (top_unset) top = 0;
        return;
    }
    if (FloatKind != 0 || !ParentCell) return;
    TSectionBase* prev = nullptr;
    // Scans the parent's items from the last one back. Absolutely placed blocks are skipped; the
    // first other item becomes `prev`.
    for (int i = ParentCell->Count() - 1; i >= 0; --i) {
        TSectionBase* s = ParentCell->Items(i);
        const auto* b = dynamic_cast<const TBlock*>(s);
        if (b && b->PlaceMode == 1) continue;
        // A clearing break between blocks moves them apart only by the
        // clearance; their margins still collapse.
        const auto* t = dynamic_cast<const TSection*>(s);
        if (t && t->ClearAttr != 0 && t->TextLength() == 0) continue;
        prev = s;
        break;
    }
    if (auto* b = dynamic_cast<TBlock*>(prev)) {
        // After a floated table a default top margin goes; a given one
        // collapses as after any block.
        if (b->IsTableBlock() && b->FloatKind != 0 && top_unset) {
            top = 0;
            return;
        }
        // The previous block's bottom margin is zeroed so the gap is counted once. Both margins
        // positive gives the larger one (20 and 30 give 30). Both negative gives the more negative
        // one (-10 and -25 give -25). Mixed signs give the sum (20 and -5 give 15).
        const int bottom = b->BoxValues[htmlview::MarginBottom];
        b->BoxValues[htmlview::MarginBottom] = 0;
        if (top >= 0 && bottom >= 0)
            top = std::max(top, bottom);
        else if (top < 0 && bottom < 0)
            top = std::min(top, bottom);
        else
            top += bottom;
    } else if (prev) {
        // After a non-block item, the top margin is kept, except an unset one on a ul or ol inside
        // an li, which becomes 0.
        if (ParentCell->HostTag == "li" && top_unset && (starts_with(TagAndClass, "ul.") || starts_with(TagAndClass, "ol.")))
            top = 0;
    } else if (top_unset) {
        top = 0;
    } else if (ParentCell->HostTag == "default" || ParentCell->HostTag == "body") {
        const int owner_top = ParentCell->HostBlock ? ParentCell->HostBlock->BoxValues[htmlview::MarginTop] : 0;
        top = std::max(0, top - owner_top);
    }
}

// Zeroes the bottom margin only when it was never set, and reports whether it did.
bool TBlock::DropBottomMargin() {
    if (!BottomUnset) return false;
    BoxValues[htmlview::MarginBottom] = 0;
    return true;
}

// `auto_count` is the number of auto values among the margins and width, as counted by
// ConvertMargins. The width never drops below the content minimum. With a width and both margins
// auto, the block is centred: block_width 500, width 300 and sides 20 give margins of (500 - 300 -
// 20) / 2 = 90 each. With one auto margin beside a given width, that margin takes the remainder,
// and a float's auto right margin takes 0. When the width itself is auto, any auto margin becomes
// 0. The last parameter is unused.
int TBlock::ContentWidth(ui::HtmlCanvas& canvas, int block_width, int auto_count, int) {
    int min = 0, max = 0;
    BodyCell->MinMaxWidths(canvas, min, max);
    int& ml = BoxValues[MarginLeft];
    int& mr = BoxValues[MarginRight];
    int& width = BoxValues[piWidth];
    const int sides = BoxValues[PaddingLeft] + BoxValues[PaddingRight] + BoxValues[BorderLeftWidth] +
                      BoxValues[BorderRightWidth];
    auto computed = [&] {
        // An absolutely placed block shrinks to fit, between min and max and within the room left
        // after OffsetLeft. An in-flow block fills the room. With min 50, max 200 and 400 free,
        // absolute gives 200 and in-flow gives 400.
        if (PlaceMode == 1) return std::max(min, std::min(max, block_width - sides - ml - mr - OffsetLeft));
        return std::max(min, block_width - sides - ml - mr);
    };
    switch (auto_count) {
    case 0:
        width = std::max(min, width);
        break;
    case 1:
        if (width != AutoValue) {
            width = std::max(width, min);
            if (mr != AutoValue)
                ml = std::max(0, block_width - sides - mr - width);
            else if (FloatKind != 0)
                mr = 0;
            else
                mr = std::max(0, block_width - sides - ml - width);
        } else {
            width = computed();
        }
        break;
    case 2:
        if (width != AutoValue) {
            width = std::max(width, min);
            ml = mr = std::max(0, block_width - width - sides) / 2;
        } else {
            if (ml == AutoValue)
                ml = 0;
            else
                mr = 0;
            width = computed();
        }
        break;
    default:
        ml = mr = 0;
        width = computed();
        break;
    }
    return width;
}

void TBlock::MinMaxWidths(ui::HtmlCanvas& canvas, int& min, int& max) {
    if (NotDisplayed) {
        min = max = 0;
        return;
    }
    // Works on a copy, so BoxValues from the last layout stay untouched. Auto margins and width
    // count as 0.
    TIntMarginArray m = BoxValues;
    int auto_count = 0;
    ConvertMargins(BoxProps, 0, 0, EmSize, ExSize, auto_count, m);
    BoundBoxLengths(m);
    for (int i : {int(MarginLeft), int(MarginRight), int(piWidth)})
        if (m[static_cast<size_t>(i)] == AutoValue) m[static_cast<size_t>(i)] = 0;
    const int l = m[MarginLeft] + m[BorderLeftWidth] + m[PaddingLeft];
    const int r = m[MarginRight] + m[BorderRightWidth] + m[PaddingRight];
    int cmin = 0, cmax = 0;
    BodyCell->MinMaxWidths(canvas, cmin, cmax);
    // Sums are done in 64 bits before to_position. With sides of 10 each, cmin 80 and cmax 300, an
    // unset width gives min 100 and max 320; a width of 150 gives min and max both 170.
    min = to_position(int64_t{std::max(cmin, m[piWidth])} + l + r);
    max = m[piWidth] < 1 ? to_position(int64_t{l} + r + std::max(cmax, m[piWidth])) : min;
}

void TBlock::FillStackList() {
    // Built only once; the early return keeps repeated layouts from adding duplicates. stable_sort
    // keeps document order among equal ZOrder values. Painting walks the list forward and hit
    // tests walk it backward, so higher ZOrder values are on top.
    if (!StackList.empty()) return;
    for (const auto& s : *BodyCell) StackList.push_back(s.get());
    std::stable_sort(StackList.begin(), StackList.end(),
                     [](const TSectionBase* a, const TSectionBase* b) { return a->ZOrder < b->ZOrder; });
}

// Returns the height the block adds to the flow, which is 0 for floats and absolutely placed
// blocks, and fills every extent that Paint and the queries read.
int TBlock::Layout(ui::HtmlCanvas& canvas, int x, int y, int xref, int yref, int awidth, int aheight,
                   IndentManager& indents, int& max_width, int& curs) {
    SectionTop = y;
    FirstPos = curs;
    if (NotDisplayed) {
        FlowHeight = PaintHeight = FlowBottom = PaintBottom = 0;
        PaintTop = ContentTop = y;
        PosCount = 0;
        max_width = 0;
        return 0;
    }
    // ClearSpace is the drop needed to get below floats as the clear value requires.
    ClearSpace = indents.ClearDrop(ClearKind, y);
    max_width = awidth;
    int auto_count = 0;
    // Margins are converted again on every layout against the current available width and height.
    ConvertMargins(BoxProps, awidth, aheight, EmSize, ExSize, auto_count, BoxValues);
    BoundBoxLengths(BoxValues);
    OffsetTop = BoxValues[piTop] == AutoValue || BoxValues[piTop] == NoValue ? 0 : BoxValues[piTop];
    OffsetLeft = BoxValues[piLeft] == AutoValue || BoxValues[piLeft] == NoValue ? 0 : BoxValues[piLeft];
    // An absolutely placed block is positioned from its offsets: x from the left offset, y
    // relative to yref.
    if (PlaceMode == 1) {
        x = OffsetLeft;
        y = OffsetTop + yref;
        SectionTop = y;
    }
    ChosenWidth = ContentWidth(canvas, awidth, auto_count, aheight);
    BodyCell->Indents = &indents;
    // The saved owner is restored after the content is laid out, so nested blocks each see
    // themselves as CurrentID.
    const void* saved_owner = indents.CurrentID;
    indents.CurrentID = this;

    const TIntMarginArray& m = BoxValues;
    const int sides = m[MarginLeft] + m[MarginRight] + m[PaddingLeft] + m[PaddingRight] + m[BorderLeftWidth] +
                      m[BorderRightWidth];
    // A percentage width is held within the available width minus the block's sides.
    if (AsString(BoxProps[piWidth]).find('%') != std::string::npos)
        ChosenWidth = std::min(ChosenWidth, awidth - sides);
    ChosenWidth = std::max(0, ChosenWidth);
    const int block_width = ChosenWidth + sides;
    const int top = to_position(int64_t{y} + ClearSpace);
    // A negative top margin pulls PaintTop up; a positive one does not move it.
    PaintTop = m[htmlview::MarginTop] < 1 ? top + m[htmlview::MarginTop] : top;
    const int left_sides = m[MarginLeft] + m[PaddingLeft] + m[BorderLeftWidth];
    const int right_sides = m[MarginRight] + m[PaddingRight] + m[BorderRightWidth];
    // A left float starts right of the current left indent at `top`. A right float sits against
    // the right side, capped at awidth. For example, a right side 500 past x with right sides of
    // 10 and width 200 gives an offset of 290.
    if (FloatKind == ALeft)
        ContentOffset = std::max(x, indents.LeftIndent(top)) - x + left_sides;
    else if (FloatKind == ARight)
        ContentOffset = std::min(awidth, indents.RightSide(top) - x) - right_sides - ChosenWidth;
    else
        ContentOffset = left_sides;
    int cx = x + ContentOffset;
    BulletRoom = 0;
    // Content is kept at least 35 past the left indent. With indent 0 and cx 20, BulletRoom is 15,
    // and the width shrinks by the same 15.
    if (NeedsBulletRoom) {
        const int room = indents.LeftIndent(top) + 35;
        if (cx < room) {
            BulletRoom = room - cx;
            cx += BulletRoom;
            ContentOffset += BulletRoom;
            ChosenWidth = std::max(0, ChosenWidth - BulletRoom);
        }
    }
    ContentTop = to_position(int64_t{top} + m[htmlview::MarginTop] + m[PaddingTop] + m[BorderTopWidth]);
    // Temporary indents at the content's edges, relative to LfEdge, make the children wrap inside
    // the block. They are removed after the content is laid out.
    const IndentRec* left = indents.AddLeft(cx - indents.LfEdge, ContentTop);
    const IndentRec* right = indents.AddRight(cx + ChosenWidth - indents.LfEdge, ContentTop);
    ContentLeft = cx;
    // An auto or negative height counts as 0; any other height is a minimum for the content.
    const int height_prop = std::max(0, m[piHeight] == AutoValue ? 0 : m[piHeight]);
    const int cell_max = LayoutContent(canvas, cx, xref, yref, height_prop, curs);
    PosCount = curs - FirstPos;
    max_width = sides + cell_max;
    if (PlaceMode != 0) max_width += OffsetLeft - m[MarginRight];
    // A relatively placed block's content was laid out OffsetTop lower, so the offset is taken
    // back out. Content that follows in the flow is therefore not moved.
    ContentEnd = std::max(ContentTop, BodyCell->InnerBottom - (PlaceMode == 2 ? OffsetTop : 0));
    if (ContentEnd - ContentTop < height_prop) ContentEnd = to_position(int64_t{ContentTop} + height_prop);
    // FlowBottom includes the bottom margin. PaintBottom leaves the margin out but reaches any
    // child that paints below the content.
    FlowBottom = to_position(int64_t{ContentEnd} + m[PaddingBottom] + m[BorderBottomWidth] + m[htmlview::MarginBottom]);
    PaintBottom = to_position(int64_t{std::max(ContentEnd, BodyCell->PaintBottom)} + m[PaddingBottom] + m[BorderBottomWidth]);
    int result = FlowBottom - y;
    if (Document) Background.Fetch(*Document, canvas);
    FlowHeight = result;
    indents.DeleteLeft(left);
    indents.DeleteRight(right);
    indents.CurrentID = saved_owner;
    if (FloatKind == 0 && PlaceMode != 1) {
        // An in-flow block's painted height also covers floated images that end below it.
        PaintHeight = std::max(FlowHeight, indents.ImageBottom() - y);
        PaintBottom = std::max(PaintBottom, y + PaintHeight);
    } else {
        LeaveFlow(indents, y, cx + ChosenWidth + right_sides, block_width);
        result = 0;
    }
    FillStackList();
    return result;
}

// The body cell laid out at the content's x: a relatively placed block's
// content moved by its offset, an absolutely placed one's by its place.
// Returns the content's widest line.
int TBlock::LayoutContent(ui::HtmlCanvas& canvas, int cx, int xref, int yref, int height_prop, int& curs) {
    const TIntMarginArray& m = BoxValues;
    int cell_max = 0;
    // A relatively placed block moves both its content and the reference for absolutely placed
    // descendants by OffsetTop. An absolutely placed block keeps its content at ContentTop but
    // makes its inner border edge the reference.
    if (PlaceMode == 2)
        BodyCell->LayoutBlockContent(canvas, cx, ContentTop + OffsetTop, xref, ContentTop + OffsetTop, ChosenWidth,
                                     height_prop, cell_max, curs);
    else if (PlaceMode == 1)
        BodyCell->LayoutBlockContent(canvas, cx, ContentTop, OffsetLeft + xref + m[MarginLeft] + m[BorderLeftWidth],
                                     OffsetTop + yref + m[htmlview::MarginTop] + m[BorderTopWidth], ChosenWidth,
                                     height_prop, cell_max, curs);
    else
        BodyCell->LayoutBlockContent(canvas, cx, ContentTop, xref, yref, ChosenWidth, height_prop, cell_max, curs);
    return cell_max;
}

// A float leaves its box to the float manager (the right edge of a left
// float, the width of a right one); floats and absolutely placed blocks
// take no room in the flow.
void TBlock::LeaveFlow(IndentManager& indents, int y, int left_float_right, int block_width) {
    // An absolutely placed block paints no height into its parent's extent.
    PaintHeight = PlaceMode == 1 ? 0 : FlowHeight;
    if (PlaceMode != 1) {
        if (FloatKind == ALeft)
            indents.AddFloatRect(y, left_float_right, ALeft, PaintBottom - y);
        else if (FloatKind == ARight)
            indents.AddFloatRect(y, block_width, ARight, PaintBottom - y);
    }
    FlowHeight = 0;
}

// In-flow blocks start at x and SectionTop. Relatively placed blocks are shifted by their offsets.
// Absolutely placed blocks sit at the reference plus their offsets.
void TBlock::PaintOrigin(int x, int xref, int yref, int& px, int& py) const {
    px = x;
    py = SectionTop;
    if (PlaceMode == 2) {
        px = x + OffsetLeft;
        py = SectionTop + OffsetTop;
    } else if (PlaceMode == 1) {
        px = xref + OffsetLeft;
        py = yref + OffsetTop;
    }
}

void TBlock::Boxes(int px, int py, ui::Rect& border_box, ui::Rect& padding_box) const {
    const TIntMarginArray& m = BoxValues;
    // Boxes are in window coordinates: ScrollY is subtracted from document y values.
    const int scroll = Document ? Document->ScrollY : 0;
    const int content_left = px + ContentOffset;
    // The room for bullets lies inside the box: the box starts where the
    // margin ends (a float's where the floats beside it end).
    border_box.Left = content_left - BulletRoom - m[PaddingLeft] - m[BorderLeftWidth];
    border_box.Right = content_left + ChosenWidth + m[PaddingRight] + m[BorderRightWidth];
    border_box.Top = py + ClearSpace + m[htmlview::MarginTop] - scroll;
    // A float's box reaches PaintBottom, which includes any overflow. Other blocks end at
    // FlowBottom less the bottom margin, and a relatively placed block also moves down by
    // OffsetTop.
    if (FloatKind != 0)
        border_box.Bottom = PaintBottom - scroll;
    else if (PlaceMode == 2)
        border_box.Bottom = FlowBottom + OffsetTop - scroll - m[htmlview::MarginBottom];
    else
        border_box.Bottom = FlowBottom - scroll - m[htmlview::MarginBottom];
    padding_box = {border_box.Left + m[BorderLeftWidth], border_box.Top + m[BorderTopWidth],
                   border_box.Right - m[BorderRightWidth], border_box.Bottom - m[BorderBottomWidth]};
}

void TBlock::PaintBackground(ui::HtmlCanvas& canvas, const ui::Rect& arect, const ui::Rect& padding_box) {
    const ColorRef bg = static_cast<ColorRef>(BoxValues[BackgroundColor]);
    const bool printing = Document && Document->PrintingNow;
    // While printing, nothing is painted unless the document prints backgrounds. The image's clip
    // area reaches 2 above arect.
    if (printing && !Document->PrintBackgrounds) return;
    if (bg != NoColour) canvas.FillRect(padding_box, bg | ui::kPaletteFlag);
    Background.Paint(canvas, Document, padding_box, {arect.Left, arect.Top - 2, arect.Right, arect.Bottom});
}

void TBlock::PaintBorder(ui::HtmlCanvas& canvas, const ui::Rect& border_box, const ui::Rect& padding_box) {
    // With no border style, no side is drawn. DrawBorder also receives the background colour.
    if (BorderStyle == bssNone) return;
    const TIntMarginArray& m = BoxValues;
    // A side colour not given takes the element's text colour.
    auto color = [&](int i) {
        const PropValue& v = BoxProps[static_cast<size_t>(i)];
        return IsInt(v) && AsInt(v) != NoValue ? static_cast<ColorRef>(m[static_cast<size_t>(i)]) : TextColor;
    };
    const SideStyles styles = {m[BorderLeftStyle], m[BorderTopStyle], m[BorderRightStyle], m[BorderBottomStyle]};
    const SideColors colors = {color(BorderLeftColor), color(BorderTopColor), color(BorderRightColor),
                               color(BorderBottomColor)};
    DrawBorder(canvas, border_box, padding_box, static_cast<ColorRef>(m[BackgroundColor]), styles, colors);
}

// Page breaks around the block on a printed page; false: the block goes
// to the next page and is not painted on this one.
bool TBlock::BreakPage(const ui::Rect& arect) {
    TSectionList& doc = *Document;
    // page_top is in document coordinates, so ScrollY is added back.
    const int page_top = arect.Top + doc.ScrollY;
    const int page_height = arect.Bottom - arect.Top;
    const int mt = BoxValues[htmlview::MarginTop];
    const int bottom = SectionTop + PaintHeight;
    // A new page end is taken only below the page's top, so every page
    // moves the print on, whatever the margins.
    auto end_page_at = [&](int y) {
        if (y > page_top && y < doc.PageEndY) doc.PageEndY = y;
    };
    // A forced break before a block that starts below the page top ends the page at the block's
    // top margin, unless the page is still empty.
    if (PageBreakBefore && !doc.PageEmpty && page_top < SectionTop + mt) {
        end_page_at(SectionTop + mt);
        return false;
    }
    // A block that must not be split is moved to the next page if it starts below the page top,
    // runs past the page end and would fit on one page.
    if (AvoidPageBreak && SectionTop > page_top && bottom > doc.PageEndY && page_height > PaintHeight - mt) {
        end_page_at(SectionTop + mt);
        return false;
    }
    // A table starting in the page's lowest third that would cross the page end, yet is shorter
    // than a page, moves to the next page. With page_top 0 and a page height of 900, a table 500
    // high starting at 700 (above 600) ends the page at 700.
    if (IsTableBlock() && SectionTop > page_top + page_height * 2 / 3 && bottom > doc.PageEndY &&
        PaintHeight < page_height) {
        end_page_at(SectionTop);
        return false;
    }
    // A forced break after the block ends the page at its bottom when that bottom falls on this
    // page.
    if (PageBreakAfter && page_top < bottom && doc.PageEndY > bottom) doc.PageEndY = bottom;
    return true;
}

int TBlock::Paint(ui::HtmlCanvas& canvas, const ui::Rect& arect, IndentManager& indents, int x, int xref,
                  int yref) {
    if (NotDisplayed) return 0;
    // The same value is returned whether the block is painted, hidden or moved to the next page.
    const int result = SectionTop + FlowHeight;
    if (Document && Document->PrintingNow && PlaceMode != 1 && !BreakPage(arect)) return result;
    if (VisibleState == 1) return result;
    int px = 0, py = 0;
    PaintOrigin(x, xref, yref, px, py);
    ui::Rect border_box, padding_box;
    Boxes(px, py, border_box, padding_box);
    // Kept for UrlAtPoint's hint test, which uses window coordinates.
    BorderBox = border_box;
    // The background and border are drawn only when the box overlaps arect vertically. Children
    // are still visited either way.
    if (border_box.Top < arect.Bottom && border_box.Bottom > arect.Top) {
        PaintBackground(canvas, arect, padding_box);
        PaintBorder(canvas, border_box, padding_box);
    }
    const void* saved_owner = indents.CurrentID;
    indents.CurrentID = this;
    // Positioned blocks are the reference of the absolutely placed blocks inside.
    if (PlaceMode != 0) {
        xref = padding_box.Left;
        // padding_box is in window coordinates; adding ScrollY makes yref a document position
        // again.
        yref = padding_box.Top + (Document ? Document->ScrollY : 0);
    }
    for (TSectionBase* s : StackList) s->Paint(canvas, arect, indents, px + ContentOffset, xref, yref);
    indents.CurrentID = saved_owner;
    return result;
}

// ----------------------------------------------------------------- queries

int TBlock::UrlAtPoint(ui::HtmlCanvas& canvas, int x, int y, TUrlTarget& url, TFormControlObj*& control,
                       std::string& title) {
    if (NotDisplayed) return 0;
    int titled = 0;
    const int scroll = Document ? Document->ScrollY : 0;
    // The hint applies when the point is inside the last painted border box. BodyCell is asked
    // afterwards and may replace the title.
    if (!HintText.empty() && BorderBox.Contains(x, y - scroll)) {
        title = HintText;
        titled = guTitle;
    }
    return BodyCell->UrlAtPoint(canvas, x, y, url, control, title) | titled;
}

bool TBlock::ObjectAtPoint(int x, int y, TFloatingObj*& obj, int& ix, int& iy) {
    if (NotDisplayed) return false;
    // Top-most children are tried first, and only those whose painted range contains y.
    for (auto it = StackList.rbegin(); it != StackList.rend(); ++it)
        if (y >= (*it)->PaintTop && y < (*it)->PaintBottom && (*it)->ObjectAtPoint(x, y, obj, ix, iy)) return true;
    return false;
}

int TBlock::CursorAtPoint(ui::HtmlCanvas& canvas, int x, int y, int& xr, int& yr, int& caret_ht, bool& in_text) {
    if (NotDisplayed) return -1;
    // The first child, top-most first, that gives a position of 0 or more decides the result.
    for (auto it = StackList.rbegin(); it != StackList.rend(); ++it)
        if (y >= (*it)->PaintTop && y < (*it)->PaintBottom)
            if (const int p = (*it)->CursorAtPoint(canvas, x, y, xr, yr, caret_ht, in_text); p >= 0) return p;
    return -1;
}

int TBlock::FindText(WideView text, int from, bool match_case) {
    // These delegating queries report -1 or false for a block that is not displayed, and otherwise
    // pass straight to BodyCell.
    return NotDisplayed ? -1 : BodyCell->FindText(text, from, match_case);
}

int TBlock::FindTextBackward(WideView text, int from, bool match_case) {
    return NotDisplayed ? -1 : BodyCell->FindTextBackward(text, from, match_case);
}

int TBlock::DocToSourcePos(int pos) {
    return NotDisplayed ? -1 : BodyCell->DocToSourcePos(pos);
}

int TBlock::SourceToDocPos(int source_pos, bool prev) {
    return NotDisplayed ? -1 : BodyCell->SourceToDocPos(source_pos, prev);
}

bool TBlock::CursorToXY(ui::HtmlCanvas* canvas, int pos, int& x, int& y) {
    return !NotDisplayed && BodyCell->CursorToXY(canvas, pos, x, y);
}

bool TBlock::CharAtPos(int pos, char16_t& ch, TSectionBase*& owner) {
    return !NotDisplayed && BodyCell->CharAtPos(pos, ch, owner);
}

void TBlock::RegisterPosition() {
    if (!NotDisplayed) BodyCell->RegisterPositions();
}

void TBlock::CopyToClipboard() {
    if (NotDisplayed || !Document) return;
    BodyCell->CopyToClipboard();
    // A paragraph whose last position lies before the selection end adds a line break, so copied
    // paragraphs stay separate.
    if (starts_with(TagAndClass, "p.") && BodyCell->FirstPos + BodyCell->PosCount < Document->SelE)
        Document->ClipText += u"\r\n";
}

// -------------------------------------------------------------- TBodyBlock

TBodyBlock::TBodyBlock(TSectionList* doc, TProperties& props, TCellBasic* owner_cell, TAttributeList* attrs)
    : TBlock(doc, props, owner_cell, attrs) {
    Background = {}; // the page background: the document paints it
    // The page image and page colour go to the document; without a document neither is set.
    if (!doc) return;
    std::string url;
    if (props.GetBackgroundImage(url) && !url.empty()) {
        PositionRecArray pos;
        props.GetBackgroundPos(EmSize, ExSize, pos);
        doc->SetPageImage(url, pos);
    }
    if (const ColorRef bg = props.GetBackgroundColor(); bg != NoColour) doc->SetPageColor(bg);
}

std::unique_ptr<TSectionBase> TBodyBlock::Clone(TSectionList* doc) const {
    return std::unique_ptr<TSectionBase>(new TBodyBlock(doc, *this));
}

int TBodyBlock::Layout(ui::HtmlCanvas& canvas, int, int y, int, int, int awidth, int aheight, IndentManager& indents,
                       int& max_width, int& curs) {
    // x and the reference points are ignored. The body spans indents.Width with auto side margins
    // at 0, and its content is laid out with reference 0,0 and the available height less the
    // vertical margins.
    SectionTop = y;
    FirstPos = curs;
    int auto_count = 0;
    ConvertMargins(BoxProps, awidth, aheight, EmSize, ExSize, auto_count, BoxValues);
    BoundBoxLengths(BoxValues);
    TIntMarginArray& m = BoxValues;
    for (int i : {int(MarginLeft), int(MarginRight)})
        if (m[static_cast<size_t>(i)] == AutoValue) m[static_cast<size_t>(i)] = 0;
    ChosenWidth = std::max(0, indents.Width - m[MarginLeft] - m[MarginRight] - m[PaddingLeft] - m[PaddingRight] -
                                  m[BorderLeftWidth] - m[BorderRightWidth]);
    BodyCell->Indents = &indents;
    const void* saved_owner = indents.CurrentID;
    indents.CurrentID = this;
    ContentOffset = m[MarginLeft] + m[PaddingLeft] + m[BorderLeftWidth];
    const int cx = ContentOffset;
    ContentTop = y + m[htmlview::MarginTop] + m[PaddingTop] + m[BorderTopWidth];
    ContentLeft = cx;
    PaintTop = y;
    const IndentRec* left = indents.AddLeft(cx - indents.LfEdge, ContentTop);
    const IndentRec* right = indents.AddRight(cx + ChosenWidth - indents.LfEdge, ContentTop);
    int cell_max = 0;
    BodyCell->LayoutBlockContent(canvas, cx, ContentTop, 0, 0, ChosenWidth,
                                 aheight - m[htmlview::MarginTop] - m[htmlview::MarginBottom], cell_max, curs);
    PosCount = curs - FirstPos;
    const int b = std::max(ContentTop, BodyCell->InnerBottom);
    ContentEnd = b;
    FlowBottom = b + m[PaddingBottom] + m[BorderBottomWidth] + m[htmlview::MarginBottom];
    PaintBottom = std::max(b, BodyCell->PaintBottom) + m[PaddingBottom] + m[BorderBottomWidth];
    // Set after the extents above have been taken from BodyCell, so those values are unaffected.
    BodyCell->PaintTop = 0;
    BodyCell->InnerBottom = 999000;
    // The flow height runs to PaintBottom plus the bottom margin, so overflowing content counts as
    // well.
    FlowHeight = PaintBottom + m[htmlview::MarginBottom] - y;
    indents.DeleteLeft(left);
    indents.DeleteRight(right);
    indents.CurrentID = saved_owner;
    PaintHeight = std::max(indents.ImageBottom() - y, FlowHeight);
    PaintBottom = std::max(PaintBottom, y + PaintHeight);
    // The reported width is never less than indents.Width.
    max_width = std::max(indents.Width, std::max(cell_max, ChosenWidth) + m[MarginLeft] + m[MarginRight]);
    FillStackList();
    return FlowHeight;
}

// No background, border, visibility or page-break handling here. Children start at LfEdge plus the
// left sides, with LfEdge and 0 as the reference.
int TBodyBlock::Paint(ui::HtmlCanvas& canvas, const ui::Rect& arect, IndentManager& indents, int, int, int) {
    const TIntMarginArray& m = BoxValues;
    const int left = indents.LfEdge;
    const void* saved_owner = indents.CurrentID;
    indents.CurrentID = this;
    for (TSectionBase* s : StackList)
        s->Paint(canvas, arect, indents, left + m[MarginLeft] + m[BorderLeftWidth] + m[PaddingLeft], left, 0);
    indents.CurrentID = saved_owner;
    return SectionTop + FlowHeight;
}

int TBodyBlock::UrlAtPoint(ui::HtmlCanvas& canvas, int x, int y, TUrlTarget& url, TFormControlObj*& control,
                           std::string& title) {
    int titled = 0;
    // The body's hint applies anywhere, with no box test.
    if (!HintText.empty()) {
        title = HintText;
        titled = guTitle;
    }
    return BodyCell->UrlAtPoint(canvas, x, y, url, control, title) | titled;
}

} // namespace htmlview
