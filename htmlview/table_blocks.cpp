/*
 * Implements the two blocks that surround a table grid. TTableBlock takes the ThtmlTable into its
 * body cell and reads the table's WIDTH, HEIGHT, HSPACE, VSPACE, ALIGN, BGCOLOR, BACKGROUND and
 * BORDER into its own box properties, each only where the style left a value open. ContentWidth
 * and TableWidth set FixedWidth and FillWidth on the grid before asking it for its minimum and
 * maximum, then choose the table's width, margins and alignment. Layout moves a non-floating block
 * beside the floats through LayoutBetweenFloats and records the move in FloatShift, which Paint
 * adds back. TTableAndCaptionBlock stacks a caption and the table block in its own body cell,
 * takes over their float and vertical margins, and hands the table block ChosenWidth and
 * CaptionShift for its caption branch.
 */
#include "htmlview/table_blocks.h"

#include <algorithm>
#include <cstdlib>

#include "htmlview/ascii.h"
#include "htmlview/borders.h"
#include "htmlview/document.h"
#include "platform/os/int_math.h"

namespace htmlview {

namespace {

// A colour carrying the system-colour flag stands for the platform colour whose index is its low
// byte; any other colour passes through unchanged.
ColorRef resolved(ColorRef c) {
    return (c & ui::kSysColorFlag) ? ui::sys_color(static_cast<int>(c & 0xFF)) : c;
}

// Empty, or the integer NoValue marker, both count as unset, so an attribute only fills what the
// style left open.
bool unset(const PropValue& v) {
    return IsEmpty(v) || (IsInt(v) && AsInt(v) == NoValue);
}

// ALIGN on a table: "center" centres it; "left" and "right" float it
// unless its style floats it already.
void ReadTableAlign(const std::string& align, bool style_float, int& align_mode, int& float_kind) {
    // Example: ALIGN="left" on a table whose style does not float gives float_kind ALeft; in a
    // style that already floats it changes nothing. "center" sets align_mode 2 either way.
    if (SameText(align, "center"))
        align_mode = 2;
    else if (!style_float && SameText(align, "left"))
        float_kind = ALeft;
    else if (!style_float && SameText(align, "right"))
        float_kind = ARight;
}

} // namespace

// A table that does not float is squeezed between the floats beside its
// top, below the floats it clears; `shift` is how far it moved right.
int LayoutBetweenFloats(TBlock& block, bool squeeze, int& shift, ui::HtmlCanvas& canvas, int x, int y, int xref,
                        int yref, int awidth, int aheight, IndentManager& indents, int& max_width, int& curs) {
    // Zero when not squeezed, so Paint's x + FloatShift adds nothing.
    shift = 0;
    // The qualified call avoids the override, which would call this function again.
    if (!squeeze) return block.TBlock::Layout(canvas, x, y, xref, yref, awidth, aheight, indents, max_width, curs);
    // The floats are measured at the top after clearing. Example: x 0, awidth 600, left indent
    // 150, right side 500 gives left 150, width 350 and shift 150.
    const int top = y + indents.ClearDrop(block.ClearKind, y);
    const int left = std::max(x, indents.LeftIndent(top));
    const int width = std::max(0, std::min(awidth + x, indents.RightSide(top)) - left);
    shift = left - x;
    return block.TBlock::Layout(canvas, left, y, xref, yref, width, aheight, indents, max_width, curs);
}

// --------------------------------------------------------------- TTableBlock

TTableBlock::TTableBlock(TSectionList* doc, TProperties& props, TCellBasic* owner_cell,
                         std::unique_ptr<ThtmlTable> table, TAttributeList* attrs)
    : TBlock(doc, props, owner_cell, attrs, false) {
    // The pointer is taken before the move; from then on the body cell owns the table.
    GridTable = table.get();
    BodyCell->AddSection(std::move(table));
    // Read before the attributes, so that ALIGN left or right never overrides a float from the
    // style.
    const bool style_float = FloatKind != 0;
    if (attrs) {
        for (const auto& a : *attrs) {
            switch (a->Symbol) {
            case Sym::Width:
                ReadWidthAttribute(*a, WidthRequest, WidthInPercent);
                break;
            case Sym::Height:
                // Only a positive number fills an unset height. It becomes a CSS length: "50%"
                // when the text holds a percent sign, otherwise "50px".
                if (unset(BoxProps[piHeight]) && a->ValueNumber > 0)
                    BoxProps[piHeight] = a->ValueText.find('%') != std::string::npos
                                             ? std::to_string(a->ValueNumber) + "%"
                                             : std::to_string(a->ValueNumber) + "px";
                break;
            case Sym::HSpace:
                // HSPACE is limited to 0..40 and VSPACE to 0..200. ContentWidth uses them as a
                // floating table's default margins.
                HorzSpace = std::min(40, std::abs(a->ValueNumber));
                break;
            case Sym::VSpace:
                VertSpace = std::min(200, std::abs(a->ValueNumber));
                break;
            case Sym::Align:
                ReadTableAlign(a->ValueText, style_float, AlignMode, FloatKind);
                break;
            case Sym::BgColor: {
                ColorRef c;
                if (ParseColor(a->ValueText, false, c)) {
                    FillColor = c;
                    HasFillColor = true;
                }
                break;
            }
            case Sym::Background:
                // The attribute never replaces a background picture the style already named.
                if (!Background.Named()) Background.SetName(Trim(a->ValueText), PositionRecArray{});
                break;
            default:
                break;
            }
        }
    }
    RaiseFloat();
    // Only now is it known whether the table floats (a float does not collapse).
    CollapseTopMargin(TopUnset);
    // A BORDER attribute without border styles of the page becomes a raised frame.
    if (GridTable->FrameWidth > 0) {
        // The frame from BORDER applies only when none of the four border styles is set. All four
        // widths then take FrameWidth and the style outset, and HtmlBorder sends PaintBorder to
        // the bevel drawing.
        bool styled = false;
        for (int i = BorderTopStyle; i <= BorderLeftStyle; ++i)
            if (AsInt(BoxProps[static_cast<size_t>(i)]) != bssNone) styled = true;
        if (!styled) {
            for (int i = BorderTopWidth; i <= BorderLeftWidth; ++i) BoxProps[static_cast<size_t>(i)] = GridTable->FrameWidth;
            for (int i = BorderTopStyle; i <= BorderLeftStyle; ++i) BoxProps[static_cast<size_t>(i)] = int(bssOutset);
            BorderStyle = bssOutset;
            HtmlBorder = true;
        }
    }
    // A width from the style.
    TIntMarginArray m{};
    int auto_count = 0;
    // A style width overrides the WIDTH attribute. With 100 as the base, a percentage converts to
    // its own number: 50% gives 50, which becomes 500 tenths and is capped at 1000.
    ConvertMargins(BoxProps, 100, 100, EmSize, ExSize, auto_count, m);
    BoundBoxLengths(m);
    if (m[piWidth] > 0 && m[piWidth] != AutoValue) {
        if (AsString(BoxProps[piWidth]).find('%') != std::string::npos) {
            WidthRequest = std::min(1000, m[piWidth] * 10);
            WidthInPercent = true;
        } else {
            // Sides are added so that a style width, like the attribute's, counts as the outer
            // width. Example: width 400px with padding 5 and border 2 on each side gives 414, and
            // HoldTableWidth then holds the grid to 400.
            WidthRequest = m[piWidth] + Sides();
            WidthInPercent = false;
        }
    }
    // BGCOLOR fills the background colour only when the style set none.
    if (HasFillColor && unset(BoxProps[BackgroundColor])) BoxProps[BackgroundColor] = static_cast<int>(FillColor);
    const ColorRef bg = IsInt(BoxProps[BackgroundColor]) ? static_cast<ColorRef>(AsInt(BoxProps[BackgroundColor])) : NoColour;
    // The grid takes the colour only when no background picture is named.
    if (bg != NoColour && !Background.Named()) {
        GridTable->HasFillColor = true;
        GridTable->FillColor = bg;
    }
}

TTableBlock::TTableBlock(TSectionList* doc, const TTableBlock& s)
    : TBlock(doc, s), WidthRequest(s.WidthRequest), WidthInPercent(s.WidthInPercent), FillColor(s.FillColor),
      HasFillColor(s.HasFillColor), HorzSpace(s.HorzSpace), VertSpace(s.VertSpace), InCaptionBlock(s.InCaptionBlock),
      HtmlBorder(s.HtmlBorder), AlignMode(s.AlignMode) {
    // GridTable must point into the copied body cell, not the source's. If several tables are
    // found, the last one wins.
    for (const auto& sec : *BodyCell)
        if (auto* t = dynamic_cast<ThtmlTable*>(sec.get())) GridTable = t;
}

std::unique_ptr<TSectionBase> TTableBlock::Clone(TSectionList* doc) const {
    return std::unique_ptr<TSectionBase>(new TTableBlock(doc, *this));
}

// Recomputed from BoxProps on every call, so style changes are always reflected.
int TTableBlock::Sides() const {
    TIntMarginArray m{};
    int auto_count = 0;
    ConvertMargins(BoxProps, 100, 100, EmSize, ExSize, auto_count, m);
    BoundBoxLengths(m);
    return m[PaddingLeft] + m[PaddingRight] + m[BorderLeftWidth] + m[BorderRightWidth];
}

// A percentage demands no fixed width: the columns share the width the
// block gives the table as a free table's do.
void TTableBlock::HoldTableWidth(int sides) {
    // Example: WIDTH=500 with sides 12 gives FixedWidth 488; WIDTH="80%" gives FixedWidth 0 and
    // FillWidth true.
    GridTable->FixedWidth = WidthRequest > 0 && !WidthInPercent ? std::max(0, WidthRequest - sides) : 0;
    GridTable->FillWidth = WidthRequest > 0 && WidthInPercent;
}

int TTableBlock::TableWidth(ui::HtmlCanvas& canvas, int block_width, int margins) {
    const int sides = Sides();
    // Set before measuring, so that the grid's minimum and maximum are found under the width it
    // will be held to.
    HoldTableWidth(sides);
    int mn = 0, mx = 0;
    GridTable->MinMaxWidths(canvas, mn, mx);
    int width;
    // Example: block 800, margins 20, sides 4, mn 200, mx 500: with no request, 776 is clamped to
    // 500. At 500 tenths of a percent, 800 gives 400 (margins are ignored here). A pixel request
    // loses its sides. The result is never below mn.
    if (WidthRequest == 0)
        width = std::clamp(block_width - margins - sides, mn, std::max(mn, mx));
    else if (WidthInPercent)
        width = os::MulDiv(block_width, WidthRequest, 1000);
    else
        width = WidthRequest - sides;
    return std::max(width, mn);
}

int TTableBlock::ContentWidth(ui::HtmlCanvas& canvas, int block_width, int, int) {
    int& ml = BoxValues[MarginLeft];
    int& mr = BoxValues[MarginRight];
    // The container's ContentWidth has already set ChosenWidth and CaptionShift.
    if (InCaptionBlock) {
        ml = CaptionShift;
        mr = 0;
        return ChosenWidth;
    }
    if (ml == AutoValue) ml = 0;
    if (mr == AutoValue) mr = 0;
    // A floating table takes HSPACE and VSPACE only for margins that are zero.
    if (FloatKind != 0) {
        if (ml == 0) ml = HorzSpace;
        if (mr == 0) mr = HorzSpace;
        int& mt = BoxValues[htmlview::MarginTop];
        int& mb = BoxValues[htmlview::MarginBottom];
        if (mt == 0) mt = VertSpace;
        if (mb == 0) mb = VertSpace;
    }
    const int width = TableWidth(canvas, block_width, ml + mr);
    const int room = block_width - width - Sides();
    // Centring and right alignment apply only when both side margins are zero. Example: block 800,
    // width 500, sides 4 gives room 296, and centring sets ml to 148.
    if (ml == 0 && mr == 0 && room > 0) {
        if (AlignMode == 2)
            ml = room / 2;
        else if (AlignMode == 3)
            ml = room;
    }
    return width;
}

void TTableBlock::MinMaxWidths(ui::HtmlCanvas& canvas, int& min, int& max) {
    // A fixed pixel width makes max equal to min, so a parent never offers the table more room.
    const bool fixed = WidthRequest > 0 && !WidthInPercent;
    HoldTableWidth(Sides());
    TBlock::MinMaxWidths(canvas, min, max);
    if (fixed) max = min;
}

int TTableBlock::Layout(ui::HtmlCanvas& canvas, int x, int y, int xref, int yref, int awidth, int aheight,
                        IndentManager& indents, int& max_width, int& curs) {
    // A floating table is not squeezed, and neither is one inside a caption block, whose container
    // is squeezed instead.
    return LayoutBetweenFloats(*this, FloatKind == 0 && !InCaptionBlock, FloatShift, canvas, x, y, xref, yref,
                               awidth, aheight, indents, max_width, curs);
}

int TTableBlock::Paint(ui::HtmlCanvas& canvas, const ui::Rect& arect, IndentManager& indents, int x, int xref,
                       int yref) {
    // On paper, a table whose first row goes to the next page goes there
    // whole, so that no piece of its frame stays behind. At the page's top
    // the page cannot end above it: the rows decide as usual.
    if (Document && Document->PrintingNow && PlaceMode != 1 && !NotDisplayed && GridTable &&
        SectionTop > arect.Top + Document->ScrollY && GridTable->FirstRowMovesToNextPage(arect)) {
        // The page end moves up to the table's top and nothing is painted. The returned bottom
        // lets painting continue below the table.
        TSectionList& doc = *Document;
        if (SectionTop < doc.PageEndY) doc.PageEndY = SectionTop;
        return SectionTop + FlowHeight;
    }
    // FloatShift keeps painting where the squeezed layout put the block.
    return TBlock::Paint(canvas, arect, indents, x + FloatShift, xref, yref);
}

void TTableBlock::PaintBorder(ui::HtmlCanvas& canvas, const ui::Rect& border_box, const ui::Rect& padding_box) {
    if (!HtmlBorder) {
        TBlock::PaintBorder(canvas, border_box, padding_box);
        return;
    }
    // Edge colours may be system colours and are resolved first. Two edges are drawn light and two
    // dark, for the raised look.
    const ColorRef light = resolved(GridTable->LightEdgeColor);
    const ColorRef dark = resolved(GridTable->DarkEdgeColor);
    DrawBorder(canvas, border_box, padding_box, NoColour, {bssSolid, bssSolid, bssSolid, bssSolid},
               {light, light, dark, dark});
}

void TTableBlock::RegisterPosition() {
    // A hidden table registers no position.
    if (!NotDisplayed && GridTable) GridTable->RegisterPosition();
}

// ------------------------------------------------------ TTableAndCaptionBlock

TTableAndCaptionBlock::TTableAndCaptionBlock(TSectionList* doc, TProperties& props, TCellBasic* owner_cell,
                                             TAttributeList* table_attrs, std::unique_ptr<TTableBlock> table_block,
                                             std::unique_ptr<TBlock> caption, bool on_top)
    : TBlock(doc, props, owner_cell, nullptr, false), CaptionOnTop(on_top) {
    // No box of its own: the table block keeps its border and background.
    for (int i = PaddingTop; i <= BorderLeftStyle; ++i) BoxProps[static_cast<size_t>(i)] = 0;
    // The container paints no background and keeps its width auto, so only the inner table block
    // shows a box.
    BoxProps[BackgroundColor] = static_cast<int>(NoColour);
    Background = {};
    BoxProps[piWidth] = std::string("auto");
    BorderStyle = bssNone;
    // It floats, as a whole, by the table's style or its ALIGN; the table
    // block inside does not.
    if (table_attrs)
        if (const TAttribute* a = table_attrs->Find(Sym::Align))
            ReadTableAlign(a->ValueText, FloatKind != 0, AlignMode, FloatKind);
    RaiseFloat();
    // When its own ALIGN gave no alignment, the container takes the table block's, for example
    // centring.
    if (table_block->AlignMode != 0 && AlignMode == 0) AlignMode = table_block->AlignMode;
    TagAndClass = "TableAndCaption.";
    GridBlock = table_block.get();
    TitleBlock = caption.get();
    // The inner block now takes ChosenWidth from the container and never floats. Its vertical
    // margins move to the container, so the caption sits inside them.
    GridBlock->InCaptionBlock = true;
    GridBlock->FloatKind = 0;
    BoxValues[htmlview::MarginTop] = GridBlock->BoxValues[htmlview::MarginTop];
    BoxValues[htmlview::MarginBottom] = GridBlock->BoxValues[htmlview::MarginBottom];
    GridBlock->BoxValues[htmlview::MarginTop] = GridBlock->BoxValues[htmlview::MarginBottom] = 0;
    GridBlock->ParentCell = BodyCell.get();
    TitleBlock->ParentCell = BodyCell.get();
    // The order in the body cell is the stacking order.
    if (on_top) {
        BodyCell->AddSection(std::move(caption));
        BodyCell->AddSection(std::move(table_block));
    } else {
        BodyCell->AddSection(std::move(table_block));
        BodyCell->AddSection(std::move(caption));
    }
}

TTableAndCaptionBlock::TTableAndCaptionBlock(TSectionList* doc, const TTableAndCaptionBlock& s)
    : TBlock(doc, s), CaptionOnTop(s.CaptionOnTop), AlignMode(s.AlignMode) {
    // The copied body cell holds new sections, so both pointers are found again.
    FindParts();
}

void TTableAndCaptionBlock::FindParts() {
    for (const auto& sec : *BodyCell) {
        // TTableBlock is tested first because it is also a TBlock; any other block is taken as the
        // caption.
        if (auto* t = dynamic_cast<TTableBlock*>(sec.get()))
            GridBlock = t;
        else if (auto* b = dynamic_cast<TBlock*>(sec.get()))
            TitleBlock = b;
    }
}

std::unique_ptr<TSectionBase> TTableAndCaptionBlock::Clone(TSectionList* doc) const {
    return std::unique_ptr<TSectionBase>(new TTableAndCaptionBlock(doc, *this));
}

int TTableAndCaptionBlock::ContentWidth(ui::HtmlCanvas& canvas, int block_width, int, int) {
    int& ml = BoxValues[MarginLeft];
    int& mr = BoxValues[MarginRight];
    if (ml == AutoValue) ml = 0;
    if (mr == AutoValue) mr = 0;
    // Without both parts, the content simply fills the width between the margins.
    if (!GridBlock || !TitleBlock) return std::max(0, block_width - ml - mr);
    const int table_content = GridBlock->TableWidth(canvas, block_width, ml + mr);
    const int table_full = table_content + GridBlock->Sides();
    int cap_min = 0, cap_max = 0;
    TitleBlock->MinMaxWidths(canvas, cap_min, cap_max);
    // Example: a table of 400 with sides 4 is 404 wide; a caption minimum of 500 makes the width
    // 500 and CaptionShift 48, centring the table under the caption.
    const int width = std::max(table_full, cap_min);
    const int room = block_width - width;
    if (ml == 0 && mr == 0 && room > 0) {
        if (AlignMode == 2)
            ml = room / 2;
        else if (AlignMode == 3)
            ml = room;
    }
    // The table block's caption branch in ContentWidth reads these back.
    GridBlock->ChosenWidth = table_content;
    GridBlock->CaptionShift = (width - table_full) / 2;
    return width;
}

int TTableAndCaptionBlock::Layout(ui::HtmlCanvas& canvas, int x, int y, int xref, int yref, int awidth,
                                  int aheight, IndentManager& indents, int& max_width, int& curs) {
    return LayoutBetweenFloats(*this, FloatKind == 0, FloatShift, canvas, x, y, xref, yref, awidth, aheight,
                               indents, max_width, curs);
}

int TTableAndCaptionBlock::Paint(ui::HtmlCanvas& canvas, const ui::Rect& arect, IndentManager& indents, int x,
                                 int xref, int yref) {
    return TBlock::Paint(canvas, arect, indents, x + FloatShift, xref, yref);
}

void TTableAndCaptionBlock::MinMaxWidths(ui::HtmlCanvas& canvas, int& min, int& max) {
    int tmin = 0, tmax = 0, cmin = 0, cmax = 0;
    if (GridBlock) GridBlock->MinMaxWidths(canvas, tmin, tmax);
    if (TitleBlock) TitleBlock->MinMaxWidths(canvas, cmin, cmax);
    min = std::max(tmin, cmin);
    // The caption's maximum is not used, so a long caption wraps rather than widening the table.
    max = std::max(tmax, cmin);
}

int TTableAndCaptionBlock::SourceToDocPos(int source_pos, bool prev) {
    // With prev the table is asked first, otherwise the caption. The first non-negative answer
    // wins, and -1 means neither part matched.
    TSectionBase* first = prev ? static_cast<TSectionBase*>(GridBlock) : TitleBlock;
    TSectionBase* second = prev ? static_cast<TSectionBase*>(TitleBlock) : GridBlock;
    if (first)
        if (const int p = first->SourceToDocPos(source_pos, prev); p >= 0) return p;
    return second ? second->SourceToDocPos(source_pos, prev) : -1;
}

} // namespace htmlview
