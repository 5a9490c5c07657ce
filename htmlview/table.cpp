/*
 * Lays out and paints HTML tables. A table holds rows of cell slots, and each slot is either a
 * real cell or a filler that marks a place taken by a cell spanning from the left or from above.
 * Spans are expanded once, before the first width pass, so that slot i of each row is column i.
 * Each cell's minimum and maximum widths are then spread over its columns, narrow spans first, and
 * the column widths are solved for the available width from pixel widths or from percentages,
 * which are held in tenths of a percent. Row heights are then measured cell by cell and the
 * available height is shared out; then each cell places its content, and painting, hit tests and
 * text queries walk the same grid by column widths and row tops.
 */
#include "htmlview/table.h"

#include <algorithm>
#include <numeric>

#include "htmlview/ascii.h"
#include "htmlview/borders.h"
#include "htmlview/box_length.h"
#include "htmlview/document.h"
#include "platform/os/int_math.h"

namespace htmlview {

using os::MulDiv;

namespace {

// The sum of the columns [c0, c1) of `v`, held to the position bound.
int column_sum(const std::vector<int>& v, int c0, int c1) {
    // The sum is taken in 64 bits and clamped once at the end, so many wide columns do not
    // overflow int.
    int64_t sum = 0;
    for (int c = c0; c < c1; ++c) sum += v[static_cast<size_t>(c)];
    return to_position(sum);
}

int column_sum(const std::vector<int>& v) {
    return column_sum(v, 0, static_cast<int>(v.size()));
}

// A '%' anywhere in the value text marks a percentage.
bool percent_text(const std::string& s) {
    return s.find('%') != std::string::npos;
}

ColorRef sys_or(ColorRef c) {
    // A colour with the system flag is looked up through ui::sys_color by its low byte; any other
    // colour passes through unchanged.
    return (c & ui::kSysColorFlag) ? ui::sys_color(static_cast<int>(c & 0xFF)) : c;
}

// A BGCOLOR attribute into a fill colour.
void read_fill(const TAttribute& a, bool& has, ColorRef& color) {
    // When parsing fails, has and color are left as they were, so an earlier fill survives a bad
    // BGCOLOR.
    ColorRef c;
    if (ParseColor(a.ValueText, false, c)) {
        has = true;
        color = c;
    }
}

// A HEIGHT attribute: pixels, or percent when it has a '%'.
void read_height(const TAttribute& a, int& pixels, int& percent) {
    // A percentage is clamped to 0 to 100, so "150%" gives 100. Pixels are clamped to 0 to
    // kMaxBoxLength.
    if (percent_text(a.ValueText))
        percent = std::clamp(a.ValueNumber, 0, 100);
    else
        pixels = std::clamp(a.ValueNumber, 0, kMaxBoxLength);
}

// Rounds num / den to the nearest integer, ties to even.
int div_round_even(long long num, long long den) {
    // A zero denominator gives 0 rather than a division. For example, 5 / 2 = 2.5 rounds to 2 and
    // 7 / 2 = 3.5 rounds to 4.
    if (den == 0) return 0;
    return os::round_even(static_cast<double>(num) / static_cast<double>(den));
}

} // namespace

// Percentages are stored in tenths, so "50%" gives 500 and 1000 is the whole width. A percentage
// outside 1 to 100, or a pixel width of 0 or less, returns false and leaves both outputs
// untouched. Pixel widths are capped at kMaxBoxLength.
bool ReadWidthAttribute(const TAttribute& a, int& width, bool& percent) {
    if (percent_text(a.ValueText)) {
        if (a.ValueNumber < 1 || a.ValueNumber > 100) return false;
        width = a.ValueNumber * 10;
        percent = true;
        return true;
    }
    if (a.ValueNumber <= 0) return false;
    width = std::min(a.ValueNumber, kMaxBoxLength);
    percent = false;
    return true;
}

// ----------------------------------------------------------------- TCellObj

TCellObj::TCellObj(TSectionList* doc, int row_align, TAttributeList* attrs, TProperties& props)
    : VertAlign(row_align), Contents(std::make_unique<TCell>(doc)) {
    // The HTML attributes are read first; the style properties read below can then replace what
    // they set.
    if (attrs) {
        for (const auto& a : *attrs) {
            switch (a->Symbol) {
            case Sym::RowSpan:
                // Only spans above 1 are taken, capped at kMaxSpan; anything else keeps the
                // default span.
                if (a->ValueNumber > 1) SpanRows = std::min(a->ValueNumber, kMaxSpan);
                break;
            case Sym::ColSpan:
                if (a->ValueNumber > 1) SpanCols = std::min(a->ValueNumber, kMaxSpan);
                break;
            case Sym::Width:
                ReadWidthAttribute(*a, AskedWd, AskedWdPercent);
                break;
            case Sym::Height:
                read_height(*a, AskedHt, AskedHtPercent);
                break;
            case Sym::BgColor:
                read_fill(*a, Contents->HasFillColor, Contents->FillColor);
                break;
            case Sym::Background:
                // An attribute background has no position list, unlike a style background image.
                Background.SetName(Trim(a->ValueText), PositionRecArray{});
                break;
            default:
                break;
            }
        }
    }
    // Baseline, sub and super keep the row's alignment.
    if (int va = 0; props.GetVertAlign(va) && (va == ATop || va == AMiddle || va == ABottom)) VertAlign = va;

    props.GetFont(); // the em and ex sizes
    EmSize = props.EmSize;
    ExSize = props.ExSize;
    TMarginArray box;
    props.GetMarginValues(box);
    int auto_count = 0;
    // BoxValues receives the converted box values, and the width, height, colour and border steps
    // below read them.
    ConvertMargins(box, 100, 100, EmSize, ExSize, auto_count, BoxValues);
    // A side colour not given is kept apart from an explicit black.
    for (int i = BorderTopColor; i <= BorderLeftColor; ++i) {
        const PropValue& v = box[static_cast<size_t>(i)];
        if (!IsInt(v) || AsInt(v) == NoValue) BoxValues[static_cast<size_t>(i)] = static_cast<int>(NoColour);
    }
    const int w = BoxValues[piWidth];
    // A style width replaces the attribute width. A pixel width is taken as is; a percentage below
    // 100 is stored times ten to match the tenths used by ReadWidthAttribute, so w = 40 gives 400.
    if (w > 0 && w != AutoValue) {
        if (!percent_text(AsString(box[piWidth]))) {
            AskedWd = w;
            AskedWdPercent = false;
        } else if (w < 100) {
            AskedWd = w * 10;
            AskedWdPercent = true;
        }
    }
    // Only a pixel height from style is taken; a percentage height comes from the attribute alone.
    if (BoxValues[piHeight] > 0 && !percent_text(AsString(box[piHeight]))) AskedHt = BoxValues[piHeight];
    // A style background colour replaces a BGCOLOR read above.
    if (const ColorRef bg = props.GetBackgroundColor(); bg != NoColour) {
        Contents->HasFillColor = true;
        Contents->FillColor = bg;
    }
    std::string url;
    // An empty url or "none" sets no image, so an attribute background stays.
    if (props.GetBackgroundImage(url) && !url.empty() && url != "none") {
        PositionRecArray pos;
        props.GetBackgroundPos(EmSize, ExSize, pos);
        Background.SetName(url, pos);
    }
    BorderStyle = props.GetBorderStyle();
    TIntMarginArray pads{};
    ConvertPaddings(box, EmSize, ExSize, pads);
    // The paddings and asked sizes are held to the length bound before any layout sums them.
    PadT = bound_length(pads[PaddingTop]);
    PadR = bound_length(pads[PaddingRight]);
    PadB = bound_length(pads[PaddingBottom]);
    PadL = bound_length(pads[PaddingLeft]);
    AskedWd = bound_length(AskedWd);
    AskedHt = bound_length(AskedHt);
    // Border widths are read only when a border style is set, clamped to 0 to 100; otherwise they
    // stay as they are until SetSpacing.
    if (BorderStyle != bssNone) {
        auto width = [&](int i) { return std::clamp(BoxValues[static_cast<size_t>(i)], 0, 100); };
        BorderT = width(BorderTopWidth);
        BorderR = width(BorderRightWidth);
        BorderB = width(BorderBottomWidth);
        BorderL = width(BorderLeftWidth);
    }
    props.GetPageBreaks(PageBreakBefore, PageBreakAfter, AvoidPageBreak);
}

TCellObj::TCellObj(TSectionList* doc, const TCellObj& s)
    : SpanCols(s.SpanCols), SpanRows(s.SpanRows), BoxWidth(s.BoxWidth), BoxHeight(s.BoxHeight),
      InnerHeight(s.InnerHeight), AskedHt(s.AskedHt), AskedHtPercent(s.AskedHtPercent), VOffset(s.VOffset),
      VertAlign(s.VertAlign), AskedWd(s.AskedWd), AskedWdPercent(s.AskedWdPercent), EmSize(s.EmSize),
      ExSize(s.ExSize), PadT(s.PadT), PadR(s.PadR), PadB(s.PadB), PadL(s.PadL), BorderT(s.BorderT),
      BorderR(s.BorderR), BorderB(s.BorderB), BorderL(s.BorderL), SideExtra(s.SideExtra), EndExtra(s.EndExtra),
      BorderStyle(s.BorderStyle), BoxValues(s.BoxValues), PageBreakBefore(s.PageBreakBefore),
      PageBreakAfter(s.PageBreakAfter), AvoidPageBreak(s.AvoidPageBreak), Column(s.Column), CellTop(s.CellTop) {
    // The contents are cloned for the new document. The fill colour is kept only when the target
    // document prints backgrounds, or when there is no document. The background image is copied
    // only when there is a document that prints backgrounds.
    if (s.Contents) {
        Contents = std::make_unique<TCell>(doc, *s.Contents);
        const bool backgrounds = !doc || doc->PrintBackgrounds;
        Contents->HasFillColor = backgrounds && s.Contents->HasFillColor;
        Contents->FillColor = s.Contents->FillColor;
        if (backgrounds && doc) Background = s.Background.CopyFor(*doc);
    }
}

// A negative padding means none was given and takes the table's CellPad.
void TCellObj::SetSpacing(int pad, bool table_has_border) {
    for (int* p : {&PadT, &PadR, &PadB, &PadL})
        if (*p < 0) *p = pad;
    // In a table with a frame, a cell with no border style gets at least a 1 px border on each
    // side.
    if (table_has_border && BorderStyle == bssNone)
        for (int* b : {&BorderT, &BorderR, &BorderB, &BorderL}) *b = std::max(*b, 1);
    // The extras are what the box adds around the content. For example, padding 2, borders 1 and
    // 1, and padding 2 give 6.
    SideExtra = PadL + BorderL + BorderR + PadR;
    EndExtra = PadT + BorderT + BorderB + PadB;
}

void TCellObj::PlaceContent(ui::HtmlCanvas& canvas, int y, int& curs, int gap) {
    // The background is fetched even for a cell with no sections, so its image is ready to paint.
    if (Contents && Contents->Document) Background.Fetch(*Contents->Document, canvas);
    if (!HasSections()) return;
    // free is the unused height inside the box. For example, BoxHeight 100, InnerHeight 40,
    // EndExtra 6 and gap 2 give 52, so a middle cell is offset by 26 and a bottom cell by 52.
    const int free = BoxHeight - InnerHeight - EndExtra - gap;
    switch (VertAlign) {
    case ATop: VOffset = 0; break;
    case AMiddle: VOffset = free / 2; break;
    // Any alignment other than top or middle, ABottom included, sits at the bottom.
    default: VOffset = free; break;
    }
    // When the content is taller than the box, free is negative and the content starts at the top.
    VOffset = std::max(0, VOffset);
    int w = 0;
    // Content starts below the gap, the top padding, the top border and the offset. Its width and
    // height are taken without the extras and gap, and neither goes below 0.
    Contents->Layout(canvas, to_position(int64_t{y} + gap + PadT + BorderT + VOffset), std::max(0, BoxWidth - SideExtra - gap),
                     std::max(0, BoxHeight - EndExtra - gap), w, curs);
}

// ----------------------------------------------------------------- TCellList

TCellList::TCellList(TAttributeList* attrs, TProperties* props) {
    if (attrs) {
        for (const auto& a : *attrs) {
            switch (a->Symbol) {
            case Sym::BgColor:
                read_fill(*a, HasFillColor, FillColor);
                break;
            case Sym::Background:
                RowImage = Trim(a->ValueText);
                break;
            case Sym::Height:
                read_height(*a, AskedHeight, AskedPercent);
                break;
            default:
                break;
            }
        }
    }
    if (props) {
        if (const ColorRef bg = props->GetBackgroundColor(); bg != NoColour) {
            HasFillColor = true;
            FillColor = bg;
        }
        std::string url;
        if (props->GetBackgroundImage(url) && !url.empty() && url != "none") {
            RowImage = url;
            // The row image position is sized with the row's own em and ex sizes.
            props->GetBackgroundPos(props->EmSize, props->ExSize, RowImagePos);
        }
        props->GetPageBreaks(PageBreakBefore, PageBreakAfter, AvoidPageBreak);
    }
}

// Fillers are copied as fillers with the same row span; each real cell is cloned for the new
// document.
TCellList::TCellList(TSectionList* doc, const TCellList& s)
    : LaidHeight(s.LaidHeight), AskedHeight(s.AskedHeight), AskedPercent(s.AskedPercent),
      SpanHeight(s.SpanHeight), HasFillColor(s.HasFillColor), FillColor(s.FillColor), RowImage(s.RowImage), RowImagePos(s.RowImagePos),
      PageBreakBefore(s.PageBreakBefore), PageBreakAfter(s.PageBreakAfter), AvoidPageBreak(s.AvoidPageBreak),
      RowTop(s.RowTop) {
    Cells.reserve(s.Cells.size());
    for (const auto& c : s.Cells)
        Cells.push_back(c.IsFiller() ? TCellSlot::Filler(c.SpanRows()) : std::make_unique<TCellObj>(doc, *c));
}

void TCellList::AddCell(std::unique_ptr<TCellObj> cell) {
    if (!cell) return;
    // A page-break request on any cell becomes the row's request.
    PageBreakBefore = PageBreakBefore || cell->PageBreakBefore;
    PageBreakAfter = PageBreakAfter || cell->PageBreakAfter;
    AvoidPageBreak = AvoidPageBreak || cell->AvoidPageBreak;
    // A pixel height on the row raises each cell's pixel height; only when the row has none does a
    // row percentage raise the cell's percentage. For example, a row HEIGHT of 30 with a cell at
    // 20 gives 30.
    if (AskedHeight >= 1)
        cell->AskedHt = std::max(AskedHeight, cell->AskedHt);
    else if (AskedPercent > 0)
        cell->AskedHtPercent = std::max(AskedPercent, cell->AskedHtPercent);
    Cells.push_back(std::move(cell));
}

// ---------------------------------------------------------------- ThtmlTable

ThtmlTable::ThtmlTable(TSectionList* doc, TAttributeList* attrs)
    : TSectionBase(doc), LightEdgeColor(ui::kSysColorFlag | ui::kColorBtnHighlight),
      DarkEdgeColor(ui::kSysColorFlag | ui::kColorBtnShadow) {
    if (!attrs) return;
    for (const auto& a : *attrs) {
        ColorRef c;
        switch (a->Symbol) {
        case Sym::Border:
            FrameWidth = a->ValueText.empty() ? 1 : std::clamp(a->ValueNumber, 0, 100);
            break;
        case Sym::CellPadding:
            if (a->ValueNumber >= 0) CellPad = std::min(a->ValueNumber, 50);
            break;
        case Sym::CellSpacing:
            if (a->ValueNumber >= 0) CellGap = std::min(a->ValueNumber, 40);
            break;
        case Sym::BorderColorLight:
            if (ParseColor(a->ValueText, false, c)) LightEdgeColor = c;
            break;
        case Sym::BorderColorDark:
            if (ParseColor(a->ValueText, false, c)) DarkEdgeColor = c;
            break;
        case Sym::BorderColor:
            if (ParseColor(a->ValueText, false, c)) LightEdgeColor = DarkEdgeColor = c;
            break;
        default:
            break;
        }
    }
}

ThtmlTable::ThtmlTable(TSectionList* doc, const ThtmlTable& s)
    : TSectionBase(doc), SpansExpanded(s.SpansExpanded), FrameWidth(s.FrameWidth), ColumnCount(s.ColumnCount),
      GridWidth(s.GridWidth), FixedWidth(s.FixedWidth), FillWidth(s.FillWidth), HasPixelWidths(s.HasPixelWidths),
      GridHeight(s.GridHeight), CellPad(s.CellPad), CellGap(s.CellGap), LightEdgeColor(s.LightEdgeColor),
      DarkEdgeColor(s.DarkEdgeColor), ColumnSpecs(s.ColumnSpecs) {
    CopyBase(s);
    for (const auto& r : s.Rows) Rows.push_back(std::make_unique<TCellList>(doc, *r));
    const size_t n = static_cast<size_t>(ColumnCount);
    ColWidths.assign(n, 0);
    ColMax.assign(n, 0);
    ColMin.assign(n, 0);
    ColPercent.assign(n, 0);
    if (!doc || doc->PrintBackgrounds) {
        HasFillColor = s.HasFillColor;
        FillColor = s.FillColor;
    }
    // The copy finds its widths anew for its own document.
    CachedLayoutCount = -1;
}

std::unique_ptr<TSectionBase> ThtmlTable::Clone(TSectionList* doc) const {
    return std::unique_ptr<TSectionBase>(new ThtmlTable(doc, *this));
}

// Column specs past kMaxColumns are not stored.
void ThtmlTable::AddColumn(int width, bool is_percent, const std::string& horz_align, int vert_align) {
    if (static_cast<int>(ColumnSpecs.size()) >= kMaxColumns) return;
    ColumnSpecs.push_back(TColObj{width, is_percent, horz_align, vert_align});
}

void ThtmlTable::AddRow(std::unique_ptr<TCellList> row) {
    if (row) Rows.push_back(std::move(row));
}

// The cells of row `r` take the table's and row's fills and spacing; each
// column span beyond the first becomes filler places.
void ThtmlTable::LayCellsOfRow(TCellList& row, int r) {
    // In the first pass, the column spans are cut to the columns left before kMaxColumns. A cell
    // that starts at the bound still keeps a span of 1.
    const int nrows = RowCount();
    // Spans are cut so that the row stays within the column bound.
    int col = 0;
    for (auto& c : row.Cells) {
        if (c.IsFiller()) continue;
        c->SpanCols = std::max(1, std::min(c->SpanCols, kMaxColumns - col));
        col += c->SpanCols;
    }
    // In the second pass, the cells are rebuilt into laid, and each column span beyond the first
    // gets a filler place.
    std::vector<TCellSlot> laid;
    laid.reserve(static_cast<size_t>(col) + row.Cells.size());
    for (auto& slot : row.Cells) {
        if (slot.IsFiller()) {
            laid.push_back(std::move(slot));
            continue;
        }
        TCellObj& cell = *slot;
        // Fill precedence is the cell's own fill, then the row's, then the table's.
        if (cell.Contents && !cell.Contents->HasFillColor) {
            if (row.HasFillColor) {
                cell.Contents->HasFillColor = true;
                cell.Contents->FillColor = row.FillColor;
            } else if (HasFillColor) {
                cell.Contents->HasFillColor = true;
                cell.Contents->FillColor = FillColor;
            }
        }
        // A cell without a background of its own takes the row's image and position.
        if (!cell.Background.Named()) cell.Background.SetName(row.RowImage, row.RowImagePos);
        cell.SetSpacing(CellPad, FrameWidth >= 1);
        if (cell.AskedWd >= 1 && !cell.AskedWdPercent) HasPixelWidths = true;
        // The row span is cut to the rows left in the table. For example, with 5 rows, a span of 4
        // starting at row 3 becomes 2.
        cell.SpanRows = std::max(1, std::min(cell.SpanRows, nrows - r));
        // The fillers of a column span carry the cell's row span, so HoldRowSpans keeps those
        // columns held in the rows below. A cell spanning 3 columns and 2 rows becomes the cell
        // plus two fillers with a row span of 2.
        const int filler_rows = cell.SpanRows > 1 ? cell.SpanRows : 1;
        const int span_cols = cell.SpanCols;
        laid.push_back(std::move(slot));
        for (int k = 1; k < span_cols; ++k) laid.push_back(TCellSlot::Filler(filler_rows));
    }
    row.Cells = std::move(laid);
}

// Cells that span rows hold their place in the rows below: row by row,
// each column still held from above takes a filler, and the row's own
// places fill the others (a short row is padded up to the last held one).
void ThtmlTable::HoldRowSpans() {
    // Runs after LayCellsOfRow, once the column spans already have their fillers.
    const int nrows = RowCount();
    std::vector<int> held; // per column: rows below still held
    for (int r = 0; r < nrows; ++r) {
        TCellList& row = *Rows[static_cast<size_t>(r)];
        size_t reach = held.size();
        while (reach > 0 && held[reach - 1] == 0) --reach;
        // With no column held, the row stays as it is, and only its own row spans are recorded.
        if (reach == 0) {
            for (size_t c = 0; c < row.Cells.size(); ++c) {
                const int span = std::min(row.Cells[c].SpanRows(), nrows - r);
                if (span > 1) {
                    if (held.size() <= c) held.resize(c + 1, 0);
                    held[c] = span - 1;
                }
            }
            continue;
        }
        std::vector<TCellSlot> laid;
        laid.reserve(row.Cells.size() + reach);
        size_t next = 0;
        // The walk goes on while the row still has cells or a held column is still to be covered.
        // For example, if row 0 has A (spanning 2 rows) and B, row 1 with C becomes [filler, C].
        for (size_t c = 0; next < row.Cells.size() || c < reach; ++c) {
            if (c < held.size() && held[c] > 0) {
                // A filler with span 0 marks a place held from the row above.
                laid.push_back(TCellSlot::Filler(0));
                --held[c];
                continue;
            }
            if (next == row.Cells.size()) {
                // A filler with span 1 pads a short row up to a held column further right.
                laid.push_back(TCellSlot::Filler(1));
                continue;
            }
            const int span = std::min(row.Cells[next].SpanRows(), nrows - r);
            if (span > 1) {
                if (held.size() <= c) held.resize(c + 1, 0);
                held[c] = span - 1;
            }
            laid.push_back(std::move(row.Cells[next++]));
        }
        row.Cells = std::move(laid);
    }
}

// COL widths go to the cells of their columns.
void ThtmlTable::ApplyColumnSpecs() {
    // HasPixelWidths is worked out again from the cells, because the COL widths can replace the
    // cells' own widths.
    if (ColumnSpecs.empty()) return;
    HasPixelWidths = false;
    for (const auto& row : Rows)
        for (int i = 0; i < std::min(row->Count(), ColumnCount); ++i) {
            if (row->Cells[static_cast<size_t>(i)].IsFiller()) continue;
            TCellObj& cell = *row->Cells[static_cast<size_t>(i)];
            if (i < static_cast<int>(ColumnSpecs.size()) && ColumnSpecs[static_cast<size_t>(i)].SpecWidth > 0) {
                cell.AskedWd = ColumnSpecs[static_cast<size_t>(i)].SpecWidth;
                cell.AskedWdPercent = ColumnSpecs[static_cast<size_t>(i)].SpecIsPercent;
            }
            if (cell.AskedWd >= 1 && !cell.AskedWdPercent) HasPixelWidths = true;
        }
    // The specs are cleared, so they are applied only once.
    ColumnSpecs.clear();
}

void ThtmlTable::ExpandSpans() {
    // The expansion moves cells into new slots, so it must run only once; the flag is carried into
    // clones.
    if (SpansExpanded) return;
    SpansExpanded = true;
    const int nrows = RowCount();
    for (int r = 0; r < nrows; ++r) LayCellsOfRow(*Rows[static_cast<size_t>(r)], r);
    HoldRowSpans();
    auto longest = [this] {
        int n = 0;
        for (const auto& r : Rows) n = std::max(n, r->Count());
        return n;
    };
    // After expansion every row's slot i is column i, so the longest row gives the column count.
    ColumnCount = longest();
    ApplyColumnSpecs();
    const size_t n = static_cast<size_t>(ColumnCount);
    ColWidths.assign(n, 0);
    ColMax.assign(n, 0);
    ColMin.assign(n, 0);
    ColPercent.assign(n, 0);
    // Each real cell learns its column from its slot index; fillers have no cell to mark.
    for (const auto& row : Rows)
        for (int i = 0; i < row->Count(); ++i)
            if (TCellObj* c = row->Cells[static_cast<size_t>(i)].get()) c->Column = i;
}

// The real cells ordered by column span (stable: row by row, left to right).
std::vector<TCellObj*> ThtmlTable::CellsBySpan() {
    // A stable sort keeps row order, then left-to-right order, among cells of equal span.
    std::vector<TCellObj*> cells;
    for (const auto& row : Rows)
        for (const auto& c : row->Cells)
            if (!c.IsFiller()) cells.push_back(c.get());
    std::stable_sort(cells.begin(), cells.end(),
                     [](const TCellObj* a, const TCellObj* b) { return a->SpanCols < b->SpanCols; });
    return cells;
}

// The content widths of every cell, once per document layout.
void ThtmlTable::CellWidths(ui::HtmlCanvas& canvas) {
    // The widths are measured once per document layout, keyed by LayoutCount. A count of 0,
    // including when there is no document, measures again every time.
    const int count = Document ? Document->LayoutCount : 0;
    if (minmax_layout_ == count && count != 0) return;
    minmax_layout_ = count;
    // Clearing RowHeights makes the next Layout solve the row heights again, since their number no
    // longer matches the rows.
    RowHeights.clear();
    for (const auto& row : Rows)
        for (const auto& c : row->Cells) {
            if (c.IsFiller()) continue;
            int mn = 0, mx = 0;
            if (c->Contents) c->Contents->MinMaxWidths(canvas, mn, mx);
            // The cell widths include the side extras and one gap. For example, content of 80,
            // SideExtra 6 and gap 2 give 88.
            c->CellMin = to_position(int64_t{mn} + c->SideExtra + CellGap);
            c->CellMax = to_position(int64_t{mx} + c->SideExtra + CellGap);
        }
}

// The columns' widths cleared and built up by `for_cell(cell, c0, c1)` for each
// cell by span, the cell covering columns [c0, c1); then no maximum stays
// below its minimum.
template <class ForCell>
void ThtmlTable::WidthsByCells(ForCell for_cell) {
    // The columns are cleared each time, so the result depends only on the current cells.
    std::fill(ColMin.begin(), ColMin.end(), 0);
    std::fill(ColMax.begin(), ColMax.end(), 0);
    std::fill(ColPercent.begin(), ColPercent.end(), 0);
    for (TCellObj* cell : CellsBySpan()) {
        const int c0 = cell->Column;
        const int c1 = std::min(ColumnCount, c0 + cell->SpanCols);
        // A cell whose column is at or past ColumnCount is skipped.
        if (c0 < c1) for_cell(cell, c0, c1);
    }
    for (int c = 0; c < ColumnCount; ++c) {
        const size_t k = static_cast<size_t>(c);
        // A column whose spanned share raised its minimum above its maximum has its maximum raised
        // to match.
        ColMax[k] = std::max(ColMax[k], ColMin[k]);
    }
}

void ThtmlTable::GetMinMaxPlain(ui::HtmlCanvas& canvas, int& min_sum, int& max_sum) {
    CellWidths(canvas);
    // The widest pixel width a cell of one column gives it; 0 for none.
    std::vector<int> given(static_cast<size_t>(ColumnCount), 0);
    WidthsByCells([&](TCellObj* cell, int c0, int c1) {
        int mn = cell->CellMin, mx = cell->CellMax;
        const bool pixels = cell->AskedWd >= 1 && !cell->AskedWdPercent;
        // In a single column, a pixel width sets the cell's maximum to the asked width with
        // extras, but not below its minimum. For example, CellMin 50, CellMax 300, AskedWd 100,
        // SideExtra 6 and gap 2 give a maximum of 108.
        if (c1 - c0 == 1) {
            const size_t c = static_cast<size_t>(c0);
            if (pixels) {
                const int asked = to_position(int64_t{cell->AskedWd} + cell->SideExtra + CellGap);
                mx = std::max(mn, asked);
                given[c] = std::max(given[c], asked);
            }
            ColMin[c] = std::max(ColMin[c], mn);
            ColMax[c] = std::max(ColMax[c], mx);
            return;
        }
        // For a spanning cell, a pixel width sets both minimum and maximum to the larger of the
        // minimum and the asked width, which is taken without extras.
        if (pixels) mn = mx = std::max(mn, cell->AskedWd);
        // Columns already holding width grow in proportion to what they hold. For example, columns
        // of 30 and 10 that need 60 get 45 and 15. If the columns hold nothing, the whole need
        // goes to the first column.
        auto spread = [&](std::vector<int>& col, int need) {
            const int sum = column_sum(col, c0, c1);
            if (sum >= need) return;
            if (sum >= 1) {
                const int extra = need - sum;
                for (int c = c0; c < c1; ++c) {
                    int& v = col[static_cast<size_t>(c)];
                    v = to_position(int64_t{v} + MulDiv(v, extra, sum));
                }
            } else {
                col[static_cast<size_t>(c0)] = need;
            }
        };
        spread(ColMin, mn);
        spread(ColMax, mx);
    });
    // Held to a width, a column of given width is that wide (or as wide as
    // its content needs): the width left over is not its to take.
    given_cols_.assign(static_cast<size_t>(ColumnCount), false);
    // Columns given a width are marked so that FillRest leaves them out when it shares the rest.
    if (FillWidth)
        for (size_t c = 0; c < given.size(); ++c)
            if (given[c] > 0) {
                ColMin[c] = ColMax[c] = std::max(given[c], ColMin[c]);
                given_cols_[c] = true;
            }
    min_sum = column_sum(ColMin);
    max_sum = column_sum(ColMax);
}

// The percentage pass is cached by both LayoutCount and the width it was run for; a count of 0
// runs it every time.
void ThtmlTable::GetMinMaxPercent(ui::HtmlCanvas& canvas, int width, int& min_sum, int& max_sum) {
    CellWidths(canvas);
    const int count = Document ? Document->LayoutCount : 0;
    if (CachedLayoutCount != count || width_key_ != width || count == 0) {
        CachedLayoutCount = count;
        width_key_ = width;
        WidthsByCells([&](TCellObj* cell, int c0, int c1) {
            const int mn = cell->CellMin, mx = cell->CellMax;
            int p = 0;
            // A pixel width becomes a share of the width in tenths, capped at 1000. For example,
            // 200 of 800 gives 250.
            if (cell->AskedWdPercent)
                p = cell->AskedWd;
            else if (cell->AskedWd >= 1 && width > 0)
                p = std::min(1000, MulDiv(cell->AskedWd, 1000, width));
            if (c1 - c0 == 1) {
                const size_t c = static_cast<size_t>(c0);
                ColMax[c] = std::max(ColMax[c], mx);
                ColMin[c] = std::max(ColMin[c], mn);
                ColPercent[c] = std::max(ColPercent[c], p);
                return;
            }
            const int min_s = column_sum(ColMin, c0, c1), max_s = column_sum(ColMax, c0, c1);
            const int pct_s = column_sum(ColPercent, c0, c1);
            int free = 0;
            for (int c = c0; c < c1; ++c)
                if (ColPercent[static_cast<size_t>(c)] <= 0) ++free;
            const int span = c1 - c0;
            // When neither the cell nor its columns have a percentage, the minimum and maximum are
            // spread in proportion to what the columns hold. With nothing held, the need is split
            // evenly and the first column gets the remainder, so 100 over 3 columns gives 34, 33
            // and 33.
            if (p < 1 && pct_s < 1) {
                auto spread = [&](std::vector<int>& col, int need, int sum) {
                    if (need <= sum) return;
                    int64_t given = 0;
                    for (int c = c0; c < c1; ++c) {
                        int& v = col[static_cast<size_t>(c)];
                        v = sum > 0 ? MulDiv(need, v, sum) : need / span;
                        given += v;
                    }
                    int& first = col[static_cast<size_t>(c0)];
                    first = to_position(first + (need - given));
                };
                spread(ColMin, mn, min_s);
                spread(ColMax, mx, max_s);
                return;
            }
            // The percentage the cell asks for beyond its columns' is split among the columns
            // without one. For example, p 600, pct_s 200 and 2 free columns give 200 each.
            const int each = free > 0 ? std::max(0, (p - pct_s) / free) : 0;
            // With no free column and a larger request, the columns' percentages are scaled up to
            // it. For example, 100 and 100 scaled to 400 give 200 and 200.
            if (free == 0 && p > pct_s) {
                for (int c = c0; c < c1; ++c)
                    ColPercent[static_cast<size_t>(c)] = MulDiv(ColPercent[static_cast<size_t>(c)], p, pct_s);
            } else {
                for (int c = c0; c < c1; ++c)
                    if (ColPercent[static_cast<size_t>(c)] == 0) ColPercent[static_cast<size_t>(c)] = each;
            }
            // total is the percentage that the spanned columns now stand for; with none, the
            // widths are left as they are.
            const int total = std::max(pct_s, p);
            if (total < 1) return;
            if (const int excess = mn - min_s; excess > 0) {
                // Extra minimum is shared by percentage when there is no free column or no maximum
                // to weigh by; otherwise it is shared by the columns' maximums.
                const bool by_percent = free < 1 || max_s < 1;
                for (int c = c0; c < c1; ++c) {
                    const size_t k = static_cast<size_t>(c);
                    ColMin[k] = to_position(int64_t{ColMin[k]} + (by_percent ? MulDiv(excess, ColPercent[k], total)
                                                                              : MulDiv(excess, ColMax[k], max_s)));
                }
            }
            // Extra maximum is shared by the columns' percentages.
            if (const int excess = mx - max_s; excess > 0)
                for (int c = c0; c < c1; ++c) {
                    const size_t k = static_cast<size_t>(c);
                    ColMax[k] = to_position(int64_t{ColMax[k]} + MulDiv(excess, ColPercent[k], total));
                }
        });
    }
    min_sum = column_sum(ColMin);
    max_sum = column_sum(ColMax);
}

// The percentage pass is used when no cell asks for pixels or when the table has a fixed width.
// The plain pass is used otherwise.
void ThtmlTable::MinMaxWidths(ui::HtmlCanvas& canvas, int& min, int& max) {
    ExpandSpans();
    if (!HasPixelWidths || FixedWidth > 0)
        GetMinMaxPercent(canvas, FixedWidth, min, max);
    else
        GetMinMaxPlain(canvas, min, max);
    // One more gap closes the grid, and neither result is below the fixed width.
    min = std::max(min + CellGap, FixedWidth);
    max = std::max(max + CellGap, FixedWidth);
}

// If the minimums exceed the target, each column gets its minimum. If the maximums fit, each
// column gets its maximum. Otherwise each column gets its minimum plus a share of the room in
// proportion to its range.
void ThtmlTable::WidthsByMinMax(int target) {
    const int min_sum = column_sum(ColMin);
    const int max_sum = column_sum(ColMax);
    if (min_sum > target) {
        ColWidths = ColMin;
        return;
    }
    if (max_sum <= target) {
        ColWidths = ColMax;
        if (FillWidth && max_sum < target && ColumnCount > 0) FillRest(target - max_sum);
        return;
    }
    // For example, with minimums summing to 100, maximums summing to 300 and a target of 200, a
    // column ranging 50 to 250 gets 150 and a column fixed at 50 keeps 50.
    const int d = max_sum - min_sum;
    const int w = target - min_sum;
    int64_t total = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        const size_t k = static_cast<size_t>(c);
        ColWidths[k] = to_position(int64_t{ColMin[k]} +
                                   (d < 1 ? MulDiv(ColMin[k], w, min_sum) : MulDiv(ColMax[k] - ColMin[k], w, d)));
        total += ColWidths[k];
    }
    // Rounding can leave the total off by a few pixels. These are taken from, or given to, columns
    // that have a range, one pixel per column; a column already at its minimum gives nothing back.
    int diff = to_position(total - target);
    for (int c = 0; c < ColumnCount && diff != 0; ++c) {
        const size_t k = static_cast<size_t>(c);
        if (ColMax[k] <= ColMin[k]) continue;
        if (diff > 0 && ColWidths[k] > ColMin[k]) {
            --ColWidths[k];
            --diff;
        } else if (diff < 0) {
            ++ColWidths[k];
            ++diff;
        }
    }
}

// Held to a width: the rest goes to the columns without a given width by
// their maximums (evenly when they have none), or, when every column has a
// given width, to all of them by their widths.
void ThtmlTable::FillRest(int rest) {
    // The takers are the columns without a given width. If every column has one, all columns take
    // part, weighted by their maximums.
    std::vector<size_t> takers;
    int64_t weight = 0;
    for (size_t k = 0; k < ColWidths.size(); ++k)
        if (k >= given_cols_.size() || !given_cols_[k]) {
            takers.push_back(k);
            weight += ColMax[k];
        }
    if (takers.empty()) {
        for (size_t k = 0; k < ColWidths.size(); ++k) takers.push_back(k);
        weight = column_sum(ColMax);
    }
    const int total = to_position(weight);
    int64_t handed = 0;
    for (const size_t k : takers) {
        // Shares go by maximum, or evenly when no maximum exists. For example, a rest of 30 over
        // maximums of 100 and 200 gives 10 and 20.
        const int add = total > 0 ? MulDiv(ColMax[k], rest, total) : rest / static_cast<int>(takers.size());
        ColWidths[k] = to_position(int64_t{ColWidths[k]} + add);
        handed += add;
    }
    // The last taker absorbs what rounding left over, so the whole rest is handed out.
    ColWidths[takers.back()] = to_position(ColWidths[takers.back()] + (rest - handed));
}

void ThtmlTable::WidthsForFreeTable(int min_sum, int max_sum, int target) {
    const int pct_total = column_sum(ColPercent);
    const bool fixed = FixedWidth > 0;
    // The percentage branch runs for a fixed table, or for percentages that add up to no more than
    // the whole width.
    if ((pct_total < 1 && fixed) || (pct_total >= 1 && (pct_total <= 1000 || fixed))) {
        int64_t other_max = 0;
        int needed = 0;
        for (int c = 0; c < ColumnCount; ++c) {
            const size_t k = static_cast<size_t>(c);
            // needed is the narrowest table at which every percentage column reaches its maximum
            // and the other columns their maximums in the share left to them. For example, a 250
            // column with a maximum of 150 needs 600; other maximums of 200 beside 500 of
            // percentages need 400.
            if (ColPercent[k] > 0)
                needed = std::max(needed, MulDiv(ColMax[k], 1000, ColPercent[k]));
            else
                other_max += ColMax[k];
        }
        // When the percentages take the whole width, other columns with content force a large
        // fixed need, so unless the target is that wide the shrinking rounds below run.
        if (pct_total >= 1000)
            needed = std::max(needed, other_max > 0 ? 30000 : 0);
        else
            needed = std::max(needed, MulDiv(to_position(other_max), 1000, 1000 - pct_total));
        // The table fits its needs. It is stretched to the target only when it is fixed or
        // filling; percentage columns take their share and the others split the remaining share by
        // their maximums.
        if (needed <= target) {
            if (fixed || FillWidth) needed = target;
            const int others = MulDiv(needed, 1000 - pct_total, 1000);
            for (int c = 0; c < ColumnCount; ++c) {
                const size_t k = static_cast<size_t>(c);
                if (ColPercent[k] > 0)
                    ColWidths[k] = MulDiv(needed, ColPercent[k], 1000);
                else
                    ColWidths[k] = other_max > 0 ? MulDiv(others, ColMax[k], to_position(other_max)) : 0;
            }
            return;
        }
        // Columns whose share falls below their minimum lose their
        // percentage; the others are scaled until the minimums fit. Rounding
        // can repeat a state, so the rounds are counted.
        for (int round = 0; round < 64; ++round) {
            int64_t shares = 0, others_min = 0;
            int kept = 0;
            for (int c = 0; c < ColumnCount; ++c) {
                const size_t k = static_cast<size_t>(c);
                if (ColPercent[k] > 0) {
                    const int share = MulDiv(target, ColPercent[k], 1000);
                    if (share >= ColMin[k]) {
                        shares += share;
                        ++kept;
                        continue;
                    }
                    ColPercent[k] = 0;
                }
                others_min += ColMin[k];
            }
            // With no percentage column left, the widths come from the minimum and maximum
            // interpolation below.
            if (kept == 0) break;
            if (shares + others_min > target) {
                const int room = to_position(std::max<int64_t>(0, target - others_min));
                for (int c = 0; c < ColumnCount; ++c) {
                    const size_t k = static_cast<size_t>(c);
                    if (ColPercent[k] > 0) ColPercent[k] = MulDiv(ColPercent[k], room, to_position(shares));
                }
                continue;
            }
            for (int c = 0; c < ColumnCount; ++c) {
                const size_t k = static_cast<size_t>(c);
                if (ColPercent[k] > 0) ColMin[k] = ColMax[k] = MulDiv(target, ColPercent[k], 1000);
            }
            min_sum = column_sum(ColMin);
            max_sum = column_sum(ColMax);
            break;
        }
    }
    // Each column gets its minimum plus its share of the room by range. If no column has a range,
    // the room is split evenly.
    if (ColumnCount == 0) return;
    const int d = max_sum - min_sum;
    const int w = target - min_sum;
    int64_t total = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        const size_t k = static_cast<size_t>(c);
        ColWidths[k] = to_position(int64_t{ColMin[k]} + (d != 0 ? MulDiv(ColMax[k] - ColMin[k], w, d) : w / ColumnCount));
        total += ColWidths[k];
    }
    // The remaining rounding difference goes to the column with the widest range, the first such
    // on a tie.
    if (total != target) {
        size_t widest = 0;
        for (size_t k = 1; k < ColWidths.size(); ++k)
            if (ColMax[k] - ColMin[k] > ColMax[widest] - ColMin[widest]) widest = k;
        ColWidths[widest] = to_position(ColWidths[widest] + (target - total));
    }
}

// A percentage column takes its share of the target, or its minimum when the share is no larger; a
// column at its minimum is pinned. The other columns start at their minimums and add their range
// to the slack.
void ThtmlTable::WidthsForFixedTable(int target) {
    if (ColumnCount == 0) return;
    const size_t n = static_cast<size_t>(ColumnCount);
    std::vector<bool> fixed(n, false), pct(n, false);
    int pct_sum = 0, free = 0;
    int64_t slack = 0, total = 0;
    for (size_t k = 0; k < n; ++k) {
        if (ColPercent[k] > 0) {
            pct[k] = true;
            const int share = MulDiv(target, ColPercent[k], 1000);
            if (share <= ColMin[k]) {
                ColWidths[k] = ColMin[k];
                fixed[k] = true;
            } else {
                ColWidths[k] = share;
                pct_sum = to_position(int64_t{pct_sum} + ColPercent[k]);
            }
        } else {
            ColWidths[k] = ColMin[k];
            ++free;
            slack += std::max(0, ColMax[k] - ColMin[k]);
        }
        total += ColWidths[k];
    }
    int excess = to_position(total - target);
    // In a table that is too wide, the unpinned percentage columns shrink by their percentages. In
    // up to four passes, any column that would drop below its minimum is pinned at it and its
    // excess comes off the rest.
    if (excess >= 1 && pct_sum > 0) {
        for (int pass = 0; pass < 4; ++pass) {
            bool changed = false;
            for (size_t k = 0; k < n; ++k) {
                if (!pct[k] || fixed[k] || pct_sum <= 0) continue;
                if (ColWidths[k] - MulDiv(excess, ColPercent[k], pct_sum) < ColMin[k]) {
                    excess -= ColWidths[k] - ColMin[k];
                    pct_sum -= ColPercent[k];
                    ColWidths[k] = ColMin[k];
                    fixed[k] = true;
                    changed = true;
                }
            }
            if (!changed) break;
        }
        if (pct_sum > 0) {
            const int cut_from = excess;
            for (size_t k = 0; k < n; ++k)
                if (pct[k] && !fixed[k]) ColWidths[k] -= MulDiv(cut_from, ColPercent[k], pct_sum);
        }
    } else if (excess < 0 && free == 0) {
        if (pct_sum > 0)
            for (size_t k = 0; k < n; ++k)
                if (pct[k] && !fixed[k]) ColWidths[k] = to_position(int64_t{ColWidths[k]} + MulDiv(-excess, ColPercent[k], pct_sum));
    } else if (excess < 0) {
        // With free columns, the missing width is shared by range when the slack is at least a
        // quarter of it, and evenly otherwise. For example, 100 missing against a slack of 40 goes
        // by range, so a lone column with range 40 gets all 100.
        if (slack > 0 && (-excess) / 4 <= slack) {
            for (size_t k = 0; k < n; ++k)
                if (!pct[k])
                    ColWidths[k] = to_position(int64_t{ColWidths[k]} +
                                               MulDiv(-excess, std::max(0, ColMax[k] - ColMin[k]), to_position(slack)));
        } else {
            for (size_t k = 0; k < n; ++k)
                if (!pct[k]) ColWidths[k] = to_position(int64_t{ColWidths[k]} + (-excess) / free);
        }
    }
    // What is left goes to one column: an excess comes off the first unpinned column, not below 0,
    // and a shortfall is added to column 0.
    const int diff = column_sum(ColWidths) - target;
    if (diff > 0) {
        for (size_t k = 0; k < n; ++k)
            if (!fixed[k]) {
                ColWidths[k] = std::max(0, ColWidths[k] - diff);
                break;
            }
    } else if (diff < 0) {
        ColWidths[0] = to_position(int64_t{ColWidths[0]} - diff);
    }
}

// Each cell's requested height is either its pixel height or its percentage of height_base; for
// example, 50% of 400 gives 200. The content is laid out at y 0 in the cell's content width only
// to measure it, so the cursor count goes to a scratch value.
void ThtmlTable::LayoutCellsOfSpan(ui::HtmlCanvas& canvas, const std::vector<TCellObj*>& cells, int height_base,
                                   int& ht, int& pct_ht, bool& specified) {
    ht = pct_ht = 0;
    specified = false;
    for (TCellObj* c : cells) {
        TCellObj& cell = *c;
        int pct = 0;
        if (cell.AskedHt >= 1)
            pct = cell.AskedHt;
        else if (cell.AskedHtPercent > 0)
            pct = std::max(0, MulDiv(cell.AskedHtPercent, height_base, 100));
        int w = 0, scratch = 0;
        cell.InnerHeight = cell.Contents ? cell.Contents->Layout(canvas, 0, std::max(0, cell.BoxWidth - cell.SideExtra - CellGap),
                                                                 std::max(0, pct - cell.EndExtra), w, scratch)
                                         : 0;
        // A cell is at least its content plus its vertical extras, and at least its pixel height.
        int h = cell.InnerHeight + cell.EndExtra;
        if (cell.AskedHt >= 1) {
            h = std::max(h, cell.AskedHt);
            specified = true;
        }
        if (pct > 0) specified = true;
        ht = std::max(ht, h);
        pct_ht = std::max(pct_ht, pct);
    }
    // The requested height is never below the height the content needs.
    pct_ht = std::max(pct_ht, ht);
}

// Each cell's width is the sum of its columns.
void ThtmlTable::SetCellBoxWidths() {
    for (auto& row : Rows)
        for (auto& c : row->Cells) {
            if (c.IsFiller()) continue;
            // For example, columns of 100, 120 and 80 give a cell spanning 2 columns from column 1
            // a width of 200. A span is cut at the last column.
            c->BoxWidth = column_sum(ColWidths, c->Column, std::min(ColumnCount, c->Column + c->SpanCols));
        }
}

// The height each row needs, with and without the cells' height requests,
// and whether a cell asked for its height: cells laid out by span, shortest
// first, and within a span by row, so that each span asks only the rows
// that hold cells of it.
ThtmlTable::RowNeeds ThtmlTable::MeasureRows(ui::HtmlCanvas& canvas, int h_avail) {
    const int n = RowCount();
    RowNeeds need;
    need.min_h.assign(static_cast<size_t>(n), 0);
    need.pct_h.assign(static_cast<size_t>(n), 0);
    need.given.assign(static_cast<size_t>(n), false);
    struct Entry {
        int span, row;
        TCellObj* cell;
    };
    std::vector<Entry> entries;
    for (int r = 0; r < n; ++r)
        for (const auto& c : Rows[static_cast<size_t>(r)]->Cells)
            if (!c.IsFiller()) entries.push_back({c->SpanRows, r, c.get()});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.span != b.span ? a.span < b.span : a.row < b.row; });
    // Where single-row cells occur, every row is at least the cell gap high.
    if (!entries.empty() && entries.front().span == 1) {
        std::fill(need.min_h.begin(), need.min_h.end(), CellGap);
        std::fill(need.pct_h.begin(), need.pct_h.end(), CellGap);
    }
    std::vector<TCellObj*> cells;
    for (size_t i = 0; i < entries.size();) {
        const int s = entries[i].span, r = entries[i].row;
        cells.clear();
        // The cells are taken in groups that share a span and a start row, so a group's height is
        // the tallest in it.
        for (; i < entries.size() && entries[i].span == s && entries[i].row == r; ++i) cells.push_back(entries[i].cell);
        // A group that would run past the last row is not measured.
        if (r + s > n) continue;
        int ht = 0, pct = 0;
        bool specified = false;
        LayoutCellsOfSpan(canvas, cells, h_avail, ht, pct, specified);
        // Each row height includes the gap above its cells.
        ht = to_position(int64_t{ht} + CellGap);
        pct = to_position(int64_t{pct} + CellGap);
        // The single-row groups come first and set their row's needs outright; later spans only
        // add to them.
        if (s == 1) {
            need.min_h[static_cast<size_t>(r)] = ht;
            need.pct_h[static_cast<size_t>(r)] = pct;
            need.given[static_cast<size_t>(r)] = specified;
            continue;
        }
        // A multi-row group with nothing beyond the gap adds no height.
        if (ht <= CellGap) continue;
        // The shortfall is split evenly over the spanned rows, and the last one takes the
        // remainder. For example, a shortfall of 61 over 3 rows gives 20, 20 and 21.
        auto spread = [&](std::vector<int>& v, int want) {
            const int sum = column_sum(v, r, r + s);
            if (want <= sum) return;
            const int each = (want - sum) / s;
            for (int k = r; k < r + s - 1; ++k) v[static_cast<size_t>(k)] = to_position(int64_t{v[static_cast<size_t>(k)]} + each);
            int& last = v[static_cast<size_t>(r + s - 1)];
            last = to_position(last + (want - sum - int64_t{each} * (s - 1)));
        };
        // Every row that such a cell covers counts as given once any cell in the group asked for a
        // height.
        for (int k = r; k < r + s; ++k) need.given[static_cast<size_t>(k)] = need.given[static_cast<size_t>(k)] || specified;
        spread(need.min_h, ht);
        spread(need.pct_h, pct);
    }
    return need;
}

// The available height shared over the rows by what they need.
void ThtmlTable::ShareRowHeights(const RowNeeds& need, int h_avail) {
    const int n = RowCount();
    const std::vector<int>& min_h = need.min_h;
    const std::vector<int>& pct_h = need.pct_h;
    long long sum_min = 0, sum_pct = 0;
    int free = 0;
    for (int r = 0; r < n; ++r) {
        sum_min += min_h[static_cast<size_t>(r)];
        sum_pct += pct_h[static_cast<size_t>(r)];
        if (!need.given[static_cast<size_t>(r)]) ++free;
    }
    // If the minimums do not fit, each row gets its minimum and the table grows past the available
    // height.
    if (sum_min >= h_avail) {
        RowHeights = min_h;
        return;
    }
    int64_t given = 0;
    // If the requests do not fit, each row gets its minimum plus part of its request beyond that,
    // in proportion, and the last row takes the remainder. For example, with 300 available,
    // minimums of 100 and 100 and requests of 200 and 200, each row gets 150.
    if (sum_pct >= h_avail) {
        for (int r = 0; r < n - 1; ++r) {
            const size_t k = static_cast<size_t>(r);
            RowHeights[k] = min_h[k] + div_round_even(static_cast<long long>(pct_h[k] - min_h[k]) * (h_avail - sum_min),
                                                      sum_pct - sum_min);
            given += RowHeights[k];
        }
        RowHeights.back() = to_position(h_avail - given);
    } else if (free < 1) {
        for (int r = 0; r < n - 1; ++r) {
            const size_t k = static_cast<size_t>(r);
            RowHeights[k] = sum_pct > 0 ? div_round_even(static_cast<long long>(pct_h[k]) * h_avail, sum_pct) : h_avail / n;
            given += RowHeights[k];
        }
        RowHeights.back() = to_position(h_avail - given);
    } else {
        // Otherwise every row gets its request, and the rows that asked for nothing split the
        // rest; the last such row takes the remainder. For example, 100 over 3 rows gives 33, 33
        // and 34.
        const long long rest = h_avail - sum_pct;
        const int each = static_cast<int>(rest / free);
        int last_free = -1;
        for (int r = 0; r < n; ++r) {
            const size_t k = static_cast<size_t>(r);
            RowHeights[k] = pct_h[k];
            if (!need.given[k]) {
                RowHeights[k] = to_position(int64_t{RowHeights[k]} + each);
                last_free = r;
            }
        }
        if (last_free >= 0) {
            int& last = RowHeights[static_cast<size_t>(last_free)];
            last = to_position(last + (rest - static_cast<long long>(each) * free));
        }
    }
}

void ThtmlTable::SolveRowHeights(ui::HtmlCanvas& canvas, int aheight) {
    const int n = RowCount();
    RowHeights.assign(static_cast<size_t>(n), 0);
    if (n == 0) return;
    // The available height excludes the gap after the last row.
    const int h_avail = aheight - CellGap;
    // The box widths must be set before measuring, because the cells are laid out at them.
    SetCellBoxWidths();
    ShareRowHeights(MeasureRows(canvas, h_avail), h_avail);
}

int ThtmlTable::Layout(ui::HtmlCanvas& canvas, int, int y, int, int, int, int aheight, IndentManager& indents,
                       int& max_width, int& curs) {
    TSectionList* doc = Document;
    int depth_dummy = 0;
    // Without a document, the nesting depth and the placing flag live in locals, so the table
    // still lays out.
    int& depth = doc ? doc->TableNestLevel : depth_dummy;
    bool placing_dummy = false;
    bool& placing = doc ? doc->InLogic2 : placing_dummy;
    ++depth;
    SectionTop = ContentTop = PaintTop = y;
    FirstPos = curs;
    // A list item waiting for its first line takes the table's bottom; the
    // cells inside do not report.
    int* const first_line = doc ? doc->FirstLineTarget : nullptr;
    // The target is cleared for the time of the table, so cells laid out inside do not take the
    // list item's first line.
    if (doc) doc->FirstLineTarget = nullptr;

    ExpandSpans();
    // The width comes from the indents at the table's top, so floats beside the table narrow it.
    const int avail = indents.RightSide(y) - indents.LeftIndent(y);
    // One gap is kept back for the edge after the last column.
    const int target = (FixedWidth > 0 ? FixedWidth : avail) - CellGap;
    if (HasPixelWidths && FixedWidth == 0) {
        int mn = 0, mx = 0;
        GetMinMaxPlain(canvas, mn, mx);
        WidthsByMinMax(target);
    } else {
        int mn = 0, mx = 0;
        GetMinMaxPercent(canvas, target, mn, mx);
        // When the target is no wider than the sum of the minimums, every column gets its minimum.
        if (target <= mn)
            ColWidths = ColMin;
        else if (FixedWidth == 0)
            WidthsForFreeTable(mn, mx, target);
        else
            WidthsForFixedTable(target);
    }
    // GridWidth is the columns plus that one kept gap.
    GridWidth = to_position(int64_t{CellGap} + column_sum(ColWidths));

    // Row heights are solved again only when the widths or the height they
    // were solved for change, so nested tables are not laid out again at
    // every level above them.
    std::vector<int> key = ColWidths;
    // The height is part of the key, because percentage row heights depend on it.
    key.push_back(aheight);
    // A mismatch in size also triggers a new solve; this covers the first layout, a change in the
    // rows, and CellWidths having cleared the heights.
    if (RowHeights.size() != Rows.size() || key != height_key_) {
        SolveRowHeights(canvas, aheight);
        height_key_ = std::move(key);
    }

    int ty = y;
    for (int r = 0; r < RowCount(); ++r) {
        TCellList& row = *Rows[static_cast<size_t>(r)];
        row.LaidHeight = RowHeights[static_cast<size_t>(r)];
        row.RowTop = ty;
        row.SpanHeight = 0;
        for (auto& c : row.Cells) {
            if (c.IsFiller()) continue;
            // A cell's box covers all the rows it spans, cut at the last row.
            const int h = column_sum(RowHeights, r, std::min(RowCount(), r + c->SpanRows));
            c->BoxHeight = h;
            c->CellTop = ty;
            row.SpanHeight = std::max(row.SpanHeight, h);
        }
        // Only the outermost table switches placing on, and only while its own cells are placed.
        // Nested tables laid out during placement see it on and place their own cells; while
        // measuring the outermost leaves it off, so nested tables then skip placement.
        if (depth == 1) placing = true;
        if (placing)
            for (auto& c : row.Cells)
                if (!c.IsFiller()) c->PlaceContent(canvas, ty, curs, CellGap);
        if (depth == 1) placing = false;
        ty = to_position(int64_t{ty} + row.LaidHeight);
    }
    // The height runs from y to the last row's bottom, plus the gap below it.
    FlowHeight = to_position(int64_t{ty} - y + CellGap);
    GridHeight = PaintHeight = FlowHeight;
    FlowBottom = PaintBottom = to_position(int64_t{y} + FlowHeight);
    PosCount = curs - FirstPos;
    max_width = GridWidth;
    // A list item waiting for its first line (target value 0) gets the table's bottom. The target
    // is then given back for the sections after the table.
    if (first_line && *first_line == 0) *first_line = SectionTop + FlowHeight;
    if (doc) doc->FirstLineTarget = first_line;
    --depth;
    return FlowHeight;
}

// --------------------------------------------------------------------- paint

int ThtmlTable::Paint(ui::HtmlCanvas& canvas, const ui::Rect& arect, IndentManager&, int x, int, int) {
    // The result is the table's bottom whether or not anything is painted, so the caller can go on
    // from it.
    const int result = to_position(int64_t{SectionTop} + FlowHeight);
    TSectionList* doc = Document;
    const int scroll = doc ? doc->ScrollY : 0;
    const int top = SectionTop - scroll;
    if (top >= arect.Bottom || top + FlowHeight <= arect.Top) return result;
    // When printing, a table that starts at or below the page end is not painted on this page.
    if (doc && doc->PrintingNow && SectionTop >= doc->PageEndY) return result;
    // PaintedX is kept for CellAt, which tests points against the painted grid.
    PaintedX = x;
    PaintedY = SectionTop;
    int y = SectionTop;
    for (int r = 0; r < RowCount(); ++r) y = PaintRow(canvas, arect, *Rows[static_cast<size_t>(r)], y, r == 0);
    return result;
}

int ThtmlTable::PaintRow(ui::HtmlCanvas& canvas, const ui::Rect& arect, TCellList& row, int y, bool first) {
    TSectionList* doc = Document;
    const int scroll = doc ? doc->ScrollY : 0;
    const int ys = y - scroll;
    const int next = to_position(int64_t{y} + row.LaidHeight);
    const bool printing = doc && doc->PrintingNow;
    if (printing) {
        const int half = CellGap / 2;
        const bool brk = RowMovesToNextPage(arect, row, y);
        // A row that asks for a break after it, starts on the page and fits on it pulls the page
        // end up to its bottom plus half a gap.
        if (!brk && row.PageBreakAfter && ys >= arect.Top && ys + row.LaidHeight + half < doc->PageEndY - scroll)
            doc->PageEndY = std::min(doc->PageEndY, y + row.LaidHeight + half);
        // A row that moves to the next page cuts the page at its top, plus half a gap unless it is
        // the first row. It is not painted here.
        if (brk) {
            const int end = y + (first ? 0 : half);
            if (end < doc->PageEndY) doc->PageEndY = end;
            doc->PageShortened = true;
            return next;
        }
        if (y >= doc->PageEndY) return next;
    }
    // A row is left out only when neither it nor a cell that spans down
    // from it reaches into the visible rectangle.
    const int reach = std::max(row.SpanHeight, row.LaidHeight);
    // The check uses the screen y, so both the row and its spanning cells are tested against the
    // rectangle after scrolling.
    if (ys + reach + CellGap <= arect.Top || ys >= arect.Bottom) return next;
    int x = PaintedX;
    // x moves one column at a time, fillers included, so each real cell starts at the sum of the
    // columns before it.
    for (int col = 0; col < std::min(row.Count(), ColumnCount); ++col) {
        const TCellSlot& c = row.Cells[static_cast<size_t>(col)];
        if (!c.IsFiller()) PaintCell(canvas, arect, *c, x, y);
        x = to_position(int64_t{x} + ColWidths[static_cast<size_t>(col)]);
    }
    return next;
}

bool ThtmlTable::RowMovesToNextPage(const ui::Rect& arect, const TCellList& row, int y) const {
    const TSectionList* doc = Document;
    if (!doc || !doc->PrintingNow) return false;
    const int ys = y - doc->ScrollY;
    const int page_top = arect.Top;
    const int page_bottom = doc->PageEndY - doc->ScrollY;
    const int page_height = arect.Bottom - arect.Top;
    // reach is the row's own height or the height of its tallest spanning cell, whichever is
    // larger.
    const int reach = std::max(row.SpanHeight, row.LaidHeight);
    // As for blocks, a new page only once something is printed on this one:
    // a row right under the page's top (below the table's frame) would
    // otherwise eject an empty sheet.
    if (row.PageBreakBefore && ys > page_top && !doc->PageEmpty) return true;
    // A row that asks to stay whole moves when it would cross the page bottom and could fit on one
    // page.
    if (row.AvoidPageBreak && ys > page_top && ys + reach > page_bottom && reach < page_height) return true;
    // Otherwise a row moves only if it starts below two thirds of the page, runs past its bottom
    // and is shorter than a page. For example, on a page from 0 to 900, a row starting at 700 can
    // move.
    return ys > page_top + page_height * 2 / 3 && ys + row.SpanHeight > page_bottom && row.SpanHeight < page_height;
}

bool ThtmlTable::FirstRowMovesToNextPage(const ui::Rect& arect) const {
    // The first row is tested at the table's top, so a caller can see if the whole table belongs
    // on the next page.
    return !Rows.empty() && Rows.front() && RowMovesToNextPage(arect, *Rows.front(), SectionTop);
}

void ThtmlTable::PaintCell(ui::HtmlCanvas& canvas, const ui::Rect& arect, TCellObj& cell, int x, int y) {
    TSectionList* doc = Document;
    const int scroll = doc ? doc->ScrollY : 0;
    // The border box starts after the gap at the cell's left and top; the cell's right and bottom
    // edges end at its box size.
    const ui::Rect border_box{x + CellGap, y + CellGap - scroll, x + cell.BoxWidth, y + cell.BoxHeight - scroll};
    // The test allows 2 px above the rectangle, matching the 2 px added to the background's clip
    // below.
    if (border_box.Bottom <= arect.Top - 2 || border_box.Top >= arect.Bottom || border_box.IsEmpty()) {
        // Still painted: the content's hit tests and controls need its y.
        if (cell.Contents) cell.Contents->PaintY = y + CellGap + cell.PadT + cell.BorderT + cell.VOffset;
        return;
    }
    const ui::Rect padding_box{border_box.Left + cell.BorderL, border_box.Top + cell.BorderT,
                               border_box.Right - cell.BorderR, border_box.Bottom - cell.BorderB};
    const bool printing = doc && doc->PrintingNow;
    // Fill and background are painted on screen, and when printing only if the document prints
    // backgrounds.
    if (!printing || doc->PrintBackgrounds) {
        if (cell.Contents && cell.Contents->HasFillColor)
            canvas.FillRect(padding_box, cell.Contents->FillColor | ui::kPaletteFlag);
        cell.Background.Paint(canvas, doc, padding_box, {arect.Left, arect.Top - 2, arect.Right, arect.Bottom});
    }
    if (cell.Contents) {
        // The device context is saved and restored around the clip, so content overflowing the
        // cell does not paint over its neighbours.
        canvas.SaveDC();
        canvas.IntersectClipRect(border_box);
        cell.Contents->Paint(canvas, arect, cell.BoxWidth - cell.SideExtra - CellGap, x + CellGap + cell.PadL + cell.BorderL,
                             y + CellGap + cell.PadT + cell.BorderT + cell.VOffset, 0, 0);
        canvas.RestoreDC();
    }
    if (cell.BorderStyle != bssNone) {
        // A border of 1 px solid on every side is drawn as a single frame in the top colour.
        const bool plain = cell.BorderT == 1 && cell.BorderR == 1 && cell.BorderB == 1 && cell.BorderL == 1 &&
                           cell.BoxValues[BorderTopStyle] == bssSolid && cell.BoxValues[BorderRightStyle] == bssSolid &&
                           cell.BoxValues[BorderBottomStyle] == bssSolid && cell.BoxValues[BorderLeftStyle] == bssSolid;
        // A side with no colour of its own takes the cell's border colour, or 0 when that is unset
        // too.
        const ColorRef fallback = cell.BoxValues[BorderColor] != static_cast<int>(NoColour)
                                      ? static_cast<ColorRef>(cell.BoxValues[BorderColor])
                                      : ColorRef(0);
        auto color = [&](int i) {
            const int v = cell.BoxValues[static_cast<size_t>(i)];
            return v != static_cast<int>(NoColour) ? static_cast<ColorRef>(v) : fallback;
        };
        if (plain) {
            canvas.FrameRect(border_box, color(BorderTopColor));
        } else {
            DrawBorder(canvas, border_box, padding_box, NoColour,
                       {cell.BoxValues[BorderLeftStyle], cell.BoxValues[BorderTopStyle], cell.BoxValues[BorderRightStyle],
                        cell.BoxValues[BorderBottomStyle]},
                       {color(BorderLeftColor), color(BorderTopColor), color(BorderRightColor), color(BorderBottomColor)});
        }
    } else if (FrameWidth > 0 && cell.HasSections()) {
        // A sunken one-pixel frame: dark above and left, light below and right.
        const ColorRef dark = sys_or(DarkEdgeColor);
        const ColorRef light = sys_or(LightEdgeColor);
        const ui::Rect& b = border_box;
        canvas.FillRect({b.Left, b.Top, b.Right, b.Top + 1}, dark);
        canvas.FillRect({b.Left, b.Top, b.Left + 1, b.Bottom}, dark);
        canvas.FillRect({b.Left, b.Bottom - 1, b.Right, b.Bottom}, light);
        canvas.FillRect({b.Right - 1, b.Top, b.Right, b.Bottom}, light);
    }
}

// ------------------------------------------------------------------- queries

TCellObj* ThtmlTable::CellAt(int x, int y) {
    // Points outside the table's laid-out rows or painted width miss every cell.
    if (y < ContentTop || y >= FlowBottom || x < PaintedX || x > PaintedX + GridWidth) return nullptr;
    for (auto& row : Rows) {
        // Rows are in order by top, so the walk stops at the first row below y. A cell spanning
        // down from an earlier row is still found, because its box covers the rows below.
        if (y < row->RowTop) break;
        int cx = PaintedX;
        for (int col = 0; col < std::min(row->Count(), ColumnCount); ++col) {
            const TCellSlot& c = row->Cells[static_cast<size_t>(col)];
            // The whole box of the cell counts, from the row's top, so a
            // middle-aligned cell does not lend its upper part to the cell above.
            if (!c.IsFiller() && x >= cx && x < cx + c->BoxWidth && y >= c->CellTop && y < c->CellTop + c->BoxHeight)
                return c.get();
            cx += ColWidths[static_cast<size_t>(col)];
        }
    }
    return nullptr;
}

int ThtmlTable::UrlAtPoint(ui::HtmlCanvas& canvas, int x, int y, TUrlTarget& url, TFormControlObj*& control,
                           std::string& title) {
    TCellObj* c = CellAt(x, y);
    // The point is passed on unchanged, since the cell contents paint at document coordinates.
    return c && c->Contents ? c->Contents->UrlAtPoint(canvas, x, y, url, control, title) : 0;
}

bool ThtmlTable::ObjectAtPoint(int x, int y, TFloatingObj*& obj, int& ix, int& iy) {
    TCellObj* c = CellAt(x, y);
    return c && c->Contents && c->Contents->ObjectAtPoint(x, y, obj, ix, iy);
}

int ThtmlTable::CursorAtPoint(ui::HtmlCanvas& canvas, int x, int y, int& xr, int& yr, int& caret_ht, bool& in_text) {
    TCellObj* c = CellAt(x, y);
    return c && c->Contents ? c->Contents->CursorAtPoint(canvas, x, y, xr, yr, caret_ht, in_text) : -1;
}

// Asks the cells row by row, left to right (or backward), until one answers.
template <class F> int ThtmlTable::AskCells(F f, bool backward) {
    // A callback answering -1 means "not here". Going backward reverses both the row order and the
    // cell order within each row, and slots with no cell or no contents are skipped.
    const int n = RowCount();
    for (int i = 0; i < n; ++i) {
        TCellList& row = *Rows[static_cast<size_t>(backward ? n - 1 - i : i)];
        const int m = row.Count();
        for (int j = 0; j < m; ++j) {
            const TCellObj* c = row.Cells[static_cast<size_t>(backward ? m - 1 - j : j)].get();
            if (!c || !c->Contents) continue;
            if (const int r = f(*c->Contents); r >= 0) return r;
        }
    }
    return -1;
}

int ThtmlTable::FindText(WideView text, int from, bool match_case) {
    return AskCells([&](TCell& c) { return c.FindText(text, from, match_case); });
}

int ThtmlTable::FindTextBackward(WideView text, int from, bool match_case) {
    return AskCells([&](TCell& c) { return c.FindTextBackward(text, from, match_case); }, true);
}

int ThtmlTable::DocToSourcePos(int pos) {
    return AskCells([&](TCell& c) { return c.DocToSourcePos(pos); });
}

int ThtmlTable::SourceToDocPos(int source_pos, bool prev) {
    // With prev set, the cells are asked from the end, like TCellBasic::SourceToDocPos.
    return AskCells([&](TCell& c) { return c.SourceToDocPos(source_pos, prev); }, prev);
}

bool ThtmlTable::CursorToXY(ui::HtmlCanvas* canvas, int pos, int& x, int& y) {
    // Positions at or past the table's end are refused up front; the callback turns the bool into
    // 1 or -1 for AskCells.
    if (PosCount == 0 || pos >= FirstPos + PosCount) return false;
    return AskCells([&](TCell& c) { return c.CursorToXY(canvas, pos, x, y) ? 1 : -1; }) >= 0;
}

bool ThtmlTable::CharAtPos(int pos, char16_t& ch, TSectionBase*& owner) {
    if (PosCount == 0 || pos >= FirstPos + PosCount) return false;
    return AskCells([&](TCell& c) { return c.CharAtPos(pos, ch, owner) ? 1 : -1; }) >= 0;
}

void ThtmlTable::CopyToClipboard() {
    // The callback answers -1 every time, so every cell is asked to copy its part of the
    // selection.
    AskCells([](TCell& c) {
        c.CopyToClipboard();
        return -1;
    });
}

} // namespace htmlview
