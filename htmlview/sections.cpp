/*
 * Holds the containers that stack sections inside a cell, plus the base section and the small
 * lists they use. A cell keeps an ordered list of sections and lays them out top to bottom, each
 * one starting where the one before ended. It passes hit tests, text searches and position queries
 * to its sections in order, and the first one that answers gives the result. The sections of a
 * cell share one IndentManager, which records left and right margins by y range so that floating
 * pictures push text aside; a TCell owns its manager and sets up its own edges in it for the time
 * of its layout. The base section answers every query with "nothing here", so each kind of section
 * only overrides what it holds.
 */
#include "htmlview/sections.h"

#include <algorithm>

#include "htmlview/blocks.h"
#include "htmlview/box_length.h"
#include "htmlview/document.h"
#include "htmlview/inline_objects.h"
#include "htmlview/text_section.h"

namespace htmlview {

// ------------------------------------------------------------ IndentManager

namespace {

// Adds a record that belongs to no owner, so every cell below sees it.
void add_free(IndentManager& m, bool left, int x, int y, int height) {
    // CurrentID is cleared only while the record is added and is put back afterwards, so the
    // caller's owner is unchanged when this returns.
    const void* owner = m.CurrentID;
    m.CurrentID = nullptr;
    // A negative height counts as zero. For example, y = 40 with height -5 gives an end of 40, so
    // the record covers no rows.
    const int end = y + std::max(0, height);
    if (left)
        m.AddLeft(x, y, end);
    else
        m.AddRight(x, y, end);
    m.CurrentID = owner;
}

} // namespace

// For a left float, x is made relative to LfEdge. For a right float, x is measured in from the
// right side at y and then made relative to LfEdge. Any kind other than ALeft or ARight adds no
// record.
void IndentManager::AddFloatRect(int y, int x, int kind, int height) {
    if (kind == ALeft)
        add_free(*this, true, x - LfEdge, y, height);
    else if (kind == ARight)
        add_free(*this, false, RightSide(y) - x - LfEdge, y, height);
}

void IndentManager::UpdateForImage(int y, TFloatingObj& img) {
    // The footprint includes the spacing around the box. A 100 by 50 image with 4 px of spacing on
    // each side takes 108 wide and 58 high.
    const int w = img.BoxWidth + img.HSpaceL + img.HSpaceR;
    const int h = img.BoxHeight + img.VSpaceT + img.VSpaceB;
    if (img.Placement == ALeft) {
        // A left image starts at the current left indent. Its record ends at the image's far edge,
        // so text that follows starts past it.
        const int ix = LeftIndent(y);
        add_free(*this, true, ix + w - LfEdge, y, h);
        // Indent is kept relative to LfEdge, the same base as the records.
        img.Indent = ix - LfEdge;
    } else if (img.Placement == ARight) {
        // A right image ends at the right side at y, and its record starts at the image's left
        // edge.
        const int ix = RightSide(y) - w;
        add_free(*this, false, ix - LfEdge, y, h);
        img.Indent = ix - LfEdge;
    } else {
        // An image placed neither left nor right adds no record and keeps its Indent and PlacedY.
        return;
    }
    // PlacedY is the top of the image box itself, below its top spacing; ObjectAt tests rows
    // against it.
    img.PlacedY = y + img.VSpaceT;
}

// ------------------------------------------------------------ TSectionBase

TSectionBase::~TSectionBase() {
    // A section that registered an ID is taken out of its document's ID list, so the list keeps no
    // pointer to a destroyed section.
    if (HasID && Document) Document->IDNameList.RemoveObject(this);
}

// Only the base fields are copied; section kinds with content override Clone.
std::unique_ptr<TSectionBase> TSectionBase::Clone(TSectionList* doc) const {
    auto s = std::make_unique<TSectionBase>(doc);
    s->CopyBase(*this);
    return s;
}

int TSectionBase::Layout(ui::HtmlCanvas&, int, int y, int, int, int, int, IndentManager& indents,
                         int& max_width, int& curs) {
    // The base section records curs but does not advance it, because it holds no cursor positions.
    // Its height is whatever FlowHeight already holds, and it reports the full indent width as its
    // width.
    FirstPos = curs;
    PaintHeight = FlowHeight;
    max_width = indents.Width;
    ContentTop = PaintTop = SectionTop = y;
    FlowBottom = y + FlowHeight;
    PaintBottom = y + PaintHeight;
    return FlowHeight;
}

int TSectionBase::Paint(ui::HtmlCanvas&, const ui::Rect&, IndentManager&, int, int, int) {
    // The value returned is the y just below the section, which a container uses as the y of the
    // next section.
    return SectionTop + FlowHeight;
}

// These base queries answer "nothing here" (0, false or -1); a container reads that as the signal
// to ask its next section.
int TSectionBase::UrlAtPoint(ui::HtmlCanvas&, int, int, TUrlTarget&, TFormControlObj*&, std::string&) {
    return 0;
}

bool TSectionBase::ObjectAtPoint(int, int, TFloatingObj*&, int&, int&) {
    return false;
}

int TSectionBase::CursorAtPoint(ui::HtmlCanvas&, int, int, int&, int&, int&, bool&) {
    return -1;
}

int TSectionBase::FindText(WideView, int, bool) {
    return -1;
}

int TSectionBase::FindTextBackward(WideView, int, bool) {
    return -1;
}

int TSectionBase::DocToSourcePos(int) {
    return -1;
}

int TSectionBase::SourceToDocPos(int, bool) {
    return -1;
}

bool TSectionBase::CursorToXY(ui::HtmlCanvas*, int, int&, int&) {
    return false;
}

bool TSectionBase::CharAtPos(int, char16_t&, TSectionBase*&) {
    return false;
}

void TSectionBase::MinMaxWidths(ui::HtmlCanvas&, int& min, int& max) {
    // The base section has no content and so needs no width.
    min = max = 0;
}

void TSectionBase::RegisterPosition() {
    // Sections are appended in the order this is called, so the list follows the order in which
    // RegisterPositions walks the cells.
    if (Document) Document->PositionList.push_back(this);
}

// -------------------------------------------------------------- TCellBasic

TCellBasic::TCellBasic(TSectionList* doc, const TCellBasic& source) : Document(doc) {
    // Each section is cloned for the new document and passes through AddSection, so the
    // empty-section rule is applied again.
    HostTag = source.HostTag;
    for (const auto& s : source) AddSection(s->Clone(doc));
}

// Sections are stacked with no gap: each one's y is the cell's y plus the heights of those before
// it, and the cell's height is their sum.
int TCellBasic::Layout(ui::HtmlCanvas& canvas, int y, int awidth, int aheight, int& max_width, int& curs) {
    LayoutY = y;
    FirstPos = curs;
    max_width = 0;
    int total = 0;
    for (const auto& s : items_) {
        int w = 0;
        // The y and the running total are added in 64 bits and then held to the position bound, so
        // a very tall stack is clamped rather than overflowing int.
        const int h = s->Layout(canvas, 0, to_position(int64_t{y} + total), 1000, 1000, awidth, aheight, *Indents, w, curs);
        total = to_position(int64_t{total} + h);
        max_width = std::max(max_width, w);
    }
    // PosCount is the number of cursor positions that the sections took, so the cell covers
    // [FirstPos, FirstPos + PosCount).
    PosCount = curs - FirstPos;
    return total;
}

// Sections sit one above another, so the cell needs the widest of each. For example, sections with
// (30, 120) and (50, 80) give min 50 and max 120.
void TCellBasic::MinMaxWidths(ui::HtmlCanvas& canvas, int& min, int& max) {
    min = max = 0;
    for (const auto& s : items_) {
        int a = 0, b = 0;
        s->MinMaxWidths(canvas, a, b);
        min = std::max(min, a);
        max = std::max(max, b);
    }
}

// Each section paints at its own laid-out y. The result is the bottom of the last section, or y
// when the cell is empty.
int TCellBasic::Paint(ui::HtmlCanvas& canvas, const ui::Rect& arect, int, int x, int y, int xref, int yref) {
    int result = y;
    for (const auto& s : items_) result = s->Paint(canvas, arect, *Indents, x, xref, yref);
    return result;
}

namespace {

// The range is half-open, so a y on a section's PaintBottom belongs to the section below it.
bool holds_y(const TSectionBase& s, int y) {
    return y >= s.PaintTop && y < s.PaintBottom;
}

} // namespace

int TCellBasic::UrlAtPoint(ui::HtmlCanvas& canvas, int x, int y, TUrlTarget& url,
                           TFormControlObj*& control, std::string& title) {
    // Both outputs are cleared first, so an answer of 0 leaves no stale url or control from an
    // earlier call.
    url.Clear();
    control = nullptr;
    // Only sections whose painted rows cover y are asked, and the first nonzero answer wins.
    for (const auto& s : items_)
        if (holds_y(*s, y))
            if (const int r = s->UrlAtPoint(canvas, x, y, url, control, title)) return r;
    return 0;
}

bool TCellBasic::ObjectAtPoint(int x, int y, TFloatingObj*& obj, int& ix, int& iy) {
    for (const auto& s : items_)
        if (holds_y(*s, y) && s->ObjectAtPoint(x, y, obj, ix, iy)) return true;
    return false;
}

int TCellBasic::CursorAtPoint(ui::HtmlCanvas& canvas, int x, int y, int& xr, int& yr, int& caret_ht,
                              bool& in_text) {
    // The first position that is not negative wins; -1 means no section under y placed a cursor.
    for (const auto& s : items_)
        if (holds_y(*s, y))
            if (const int p = s->CursorAtPoint(canvas, x, y, xr, yr, caret_ht, in_text); p >= 0) return p;
    return -1;
}

void TCellBasic::AddSection(std::unique_ptr<TSectionBase> section) {
    if (!section) return;
    // Finish runs before the emptiness test, which reads TextLength and the section's flags.
    if (auto* text = dynamic_cast<TSection*>(section.get())) {
        text->Finish();
        // An empty section is dropped unless it clears floats (a clearing
        // break that ends a block).
        if (!text->IsPreformatted() && text->TextLength() == 0 && !text->AnchorName && !text->HasControls &&
            text->ClearAttr == 0)
            return; // freed here
    }
    // The section takes the cell's document before it is stored, so later queries reach the same
    // document as the cell.
    section->Document = Document;
    Add(std::move(section));
}

bool TCellBasic::DropLastBottomMargin() {
    // The walk goes from the last section backward. It skips anything that is not a block, and
    // skips blocks with PlaceMode 1, so the last other block decides. The result is false when
    // there is no such block.
    for (int i = Count() - 1; i >= 0; --i) {
        auto* block = dynamic_cast<TBlock*>(items_[static_cast<size_t>(i)].get());
        if (!block || block->PlaceMode == 1) continue;
        return block->DropBottomMargin();
    }
    return false;
}

int TCellBasic::FindText(WideView text, int from, bool match_case) {
    for (const auto& s : items_)
        if (const int p = s->FindText(text, from, match_case); p >= 0) return p;
    return -1;
}

int TCellBasic::FindTextBackward(WideView text, int from, bool match_case) {
    // Searching backward asks the sections from last to first, so the match nearest the end is
    // found first.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (const int p = (*it)->FindTextBackward(text, from, match_case); p >= 0) return p;
    return -1;
}

int TCellBasic::DocToSourcePos(int pos) {
    for (const auto& s : items_)
        if (const int p = s->DocToSourcePos(pos); p >= 0) return p;
    return -1;
}

// With prev set, the sections are asked from last to first, so the latest section that maps the
// source position answers. Otherwise the first section that maps it answers.
int TCellBasic::SourceToDocPos(int source_pos, bool prev) {
    if (prev) {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (const int p = (*it)->SourceToDocPos(source_pos, prev); p >= 0) return p;
    } else {
        for (const auto& s : items_)
            if (const int p = s->SourceToDocPos(source_pos, prev); p >= 0) return p;
    }
    return -1;
}

bool TCellBasic::CursorToXY(ui::HtmlCanvas* canvas, int pos, int& x, int& y) {
    for (const auto& s : items_)
        if (s->CursorToXY(canvas, pos, x, y)) return true;
    return false;
}

bool TCellBasic::CharAtPos(int pos, char16_t& ch, TSectionBase*& owner) {
    // A position outside [FirstPos, FirstPos + PosCount] is refused without asking any section.
    if (pos < FirstPos || pos > FirstPos + PosCount) return false;
    for (const auto& s : items_)
        if (s->CharAtPos(pos, ch, owner)) return true;
    return false;
}

void TCellBasic::CopyToClipboard() {
    // Nothing is copied when there is no document or the selection is empty or reversed.
    if (!Document || Document->SelB >= Document->SelE) return;
    for (const auto& s : items_) {
        // Sections are in position order, so the walk stops at the first one that starts at or
        // past SelE. Only sections overlapping [SelB, SelE) copy. For example, with SelB 10 and
        // SelE 20, a section at 5 with 8 positions (5 to 12) overlaps and copies.
        if (s->FirstPos >= Document->SelE) break;
        if (s->FirstPos + s->PosCount > Document->SelB) s->CopyToClipboard();
    }
}

void TCellBasic::RegisterPositions() {
    for (const auto& s : items_) s->RegisterPosition();
}

// ------------------------------------------------------------------- TCell

TCell::TCell(TSectionList* doc) : TCellBasic(doc) {
    // Indents points at the cell's own manager in both constructors; sections reach the manager
    // only through this pointer.
    Indents = &own_indents_;
}

TCell::TCell(TSectionList* doc, const TCell& source) : TCellBasic(doc, source) {
    Indents = &own_indents_;
}

int TCell::Layout(ui::HtmlCanvas& canvas, int y, int awidth, int aheight, int& max_width, int& curs) {
    // The manager is reset to the cell's width, and the cell is made its current owner. Left and
    // right edge records at 0 and awidth start at y. The sections are laid out, and then the edges
    // are removed and the previous owner is restored.
    IndentManager& m = own_indents_;
    m.Clear();
    m.Reset(0, awidth);
    m.Width = awidth;
    const void* saved = m.CurrentID;
    m.CurrentID = this;
    const IndentRec* left = m.AddLeft(0, y);
    const IndentRec* right = m.AddRight(awidth, y);
    const int h = TCellBasic::Layout(canvas, y, awidth, aheight, max_width, curs);
    m.DeleteLeft(left);
    m.DeleteRight(right);
    m.CurrentID = saved;
    // The height reaches at least the bottom of the floating images. For example, text 40 high
    // with an image ending at LayoutY + 90 gives 90.
    return std::max(h, m.ImageBottom() - LayoutY);
}

int TCell::Paint(ui::HtmlCanvas& canvas, const ui::Rect& arect, int w, int x, int y, int xref, int yref) {
    // LfEdge moves to the cell's painted x, so records kept relative to LfEdge map onto this
    // cell's place on screen.
    own_indents_.LfEdge = x;
    own_indents_.RtEdge = x + own_indents_.Width;
    own_indents_.ClipWidth = w;
    PaintY = y;
    return TCellBasic::Paint(canvas, arect, w, x, y, xref, yref);
}

// -------------------------------------------------------------- TBlockCell

void TBlockCell::LayoutBlockContent(ui::HtmlCanvas& canvas, int x, int y, int xref, int yref, int awidth,
                                    int aheight, int& max_width, int& curs) {
    // The same stacking as TCellBasic::Layout, but it also collects the extent that the stacked
    // sections paint over.
    LayoutY = y;
    FirstPos = curs;
    max_width = 0;
    InnerBottom = 0;
    // PaintTop starts high so that the first section's top replaces it; with no sections it keeps
    // this start and PaintBottom stays 0.
    PaintTop = 990000;
    PaintBottom = 0;
    int total = 0;
    for (const auto& s : items_) {
        int w = 0;
        const int h = s->Layout(canvas, x, to_position(int64_t{y} + total), xref, yref, awidth, aheight, *Indents, w, curs);
        total = to_position(int64_t{total} + h);
        max_width = std::max(max_width, w);
        const auto* block = dynamic_cast<const TBlock*>(s.get());
        // Blocks with PlaceMode 1 paint but do not count toward InnerBottom.
        if (!block || block->PlaceMode != 1) InnerBottom = std::max(InnerBottom, s->FlowBottom);
        PaintTop = std::min(PaintTop, s->PaintTop);
        PaintBottom = std::max(PaintBottom, s->PaintBottom);
    }
    PosCount = curs - FirstPos;
    // StackHeight is the plain sum of the sections' flow heights.
    StackHeight = total;
}

// --------------------------------------------------------------- TDrawList

void TDrawList::QueueImage(TFloatingObj* obj, ui::HtmlCanvas& canvas, int x, int y, TFontObj* run) {
    // Only a pointer to the canvas is kept, so the canvas must still exist when FlushImages runs.
    items_.push_back({obj, &canvas, x, y, run});
}

void TDrawList::FlushImages() {
    for (const TImageRec& r : items_)
        if (r.obj && r.canvas) r.obj->Draw(*r.canvas, r.x, r.y, r.run);
    items_.clear();
}

// ----------------------------------------------------------- TImageObjList

TFloatingObj* TImageObjList::FindObject(int pos) const {
    // lower_bound needs items_ sorted by CharPos ascending; it finds the first object at or after
    // pos, and that object is returned only if it is exactly at pos.
    const auto it = std::lower_bound(items_.begin(), items_.end(), pos,
                                     [](const auto& o, int p) { return o->CharPos < p; });
    return it != items_.end() && (*it)->CharPos == pos ? it->get() : nullptr;
}

int TImageObjList::CountToNext(int pos) const {
    // 9999 comes back when no object lies at or after pos. For example, objects at 5 and 12 with
    // pos 7 give 5.
    int best = 9999;
    for (const auto& o : items_)
        if (o->CharPos >= pos) best = std::min(best, o->CharPos - pos);
    return best;
}

void TImageObjList::Decrement(int pos) {
    // Objects after pos move down one position. An object at pos itself keeps its CharPos.
    for (const auto& o : items_)
        if (o->CharPos > pos) --o->CharPos;
}

TFloatingObj* TImageObjList::ObjectAt(int x, int y, int& ix, int& iy) const {
    // Every object holds points within its box only: the rows outside are
    // passed over without asking it, which a page of many pictures asks
    // for at every move of the mouse.
    for (const auto& o : items_)
        if (y >= o->PlacedY && static_cast<long long>(y) - o->PlacedY < o->BoxHeight && o->Holds(x, y, ix, iy))
            return o.get();
    // nullptr comes back when no object's rows cover y or none of them holds the point.
    return nullptr;
}

} // namespace htmlview
