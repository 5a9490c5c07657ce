/*
 * Keeps the floats of a cell as records on two sides. Each side owns its records in a vector and
 * indexes the same pointers by EndY in a multimap. A query at a height y walks the multimap from
 * the first EndY above y, so records that ended at or above y are never visited. A record with an
 * Owner is seen only while CurrentID equals it. Clear drops every record, while Reset only moves
 * the edges and clears CurrentID, keeping the records.
 */
#include "htmlview/indents.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace htmlview {

void IndentManagerBasic::Clear() {
    L = {};
    R = {};
    CurrentID = nullptr;
}

void IndentManagerBasic::Reset(int lf, int rt) {
    LfEdge = lf;
    RtEdge = rt;
    CurrentID = nullptr;
}

// Each record lives in its own heap block, so the pointer returned and kept in by_end stays valid
// when the vector grows or other records are erased.
const IndentRec* IndentManagerBasic::add(Side& side, const IndentRec& r) {
    side.added.push_back(std::make_unique<IndentRec>(r));
    side.by_end.emplace(r.EndY, side.added.back().get());
    return side.added.back().get();
}

void IndentManagerBasic::remove(Side& side, const IndentRec* rec) {
    // Records go mostly in the reverse order of their adding: look from the
    // newest. The record is found by its address alone, so one already
    // gone is never read.
    const auto found = std::find_if(side.added.rbegin(), side.added.rend(),
                                    [rec](const std::unique_ptr<IndentRec>& r) { return r.get() == rec; });
    if (found == side.added.rend()) return;
    // Turns the reverse iterator into a forward one on the same element. The by_end entry is
    // erased first, while the record it points at is still owned by `at`.
    const auto at = std::next(found).base();
    // Several records can share an EndY, so the one to erase is picked by address within that
    // range.
    auto [first, last] = side.by_end.equal_range((*at)->EndY);
    for (auto it = first; it != last; ++it)
        if (it->second == at->get()) {
            side.by_end.erase(it);
            break;
        }
    side.added.erase(at);
}

const IndentRec* IndentManagerBasic::AddLeft(int x, int y, int end) {
    return add(L, {x, y, end, CurrentID});
}

const IndentRec* IndentManagerBasic::AddRight(int x, int y, int end) {
    return add(R, {x, y, end, CurrentID});
}

void IndentManagerBasic::DeleteLeft(const IndentRec* rec) {
    remove(L, rec);
}

void IndentManagerBasic::DeleteRight(const IndentRec* rec) {
    remove(R, rec);
}

bool IndentManagerBasic::seen_at(const IndentRec& r, int y) const {
    // A record covers StartY up to but not including EndY; e.g. StartY 10, EndY 50 is seen at 10
    // and at 49, not at 50.
    return r.StartY <= y && y < r.EndY && (!r.Owner || r.Owner == CurrentID);
}

template <class Better>
bool IndentManagerBasic::edge_at(const Side& side, int y, Better better, int& x) const {
    bool any = false;
    // upper_bound yields only EndY > y, which is the y < EndY half of seen_at; StartY and owner
    // are still tested for each record.
    for (auto it = side.by_end.upper_bound(y); it != side.by_end.end(); ++it)
        if (seen_at(*it->second, y)) {
            // The first record seen sets x; later ones are combined with it through `better`.
            x = any ? better(x, it->second->X) : it->second->X;
            any = true;
        }
    return any;
}

int IndentManagerBasic::LeftIndent(int y) const {
    int x = 0;
    // Example: left records X 10 ending at 50 and X 30 ending at 100, y 60: only the second is
    // seen, giving 30 + LfEdge; with none seen the result is LfEdge.
    edge_at(L, y, [](int a, int b) { return std::max(a, b); }, x);
    return x + LfEdge;
}

int IndentManagerBasic::RightSide(int y) const {
    int x = 0;
    // X is counted from the left edge, so a right float also adds LfEdge; with no right float seen
    // the result is RtEdge.
    return edge_at(R, y, [](int a, int b) { return std::min(a, b); }, x) ? x + LfEdge : RtEdge;
}

namespace {

using ByEnd = std::multimap<int, const IndentRec*>;

// Largest EndY among the records that belong to no owner; -1 when none.
int lowest_free(const ByEnd& side) {
    // Walking from the largest key, the first ownerless record met has the largest EndY.
    for (auto it = side.rbegin(); it != side.rend(); ++it)
        if (!it->second->Owner) return std::max(-1, it->first);
    return -1;
}

// Smallest EndY below y among the records that belong to no owner.
int next_end(const ByEnd& side, int y) {
    for (auto it = side.upper_bound(y); it != side.end(); ++it)
        if (!it->second->Owner) return it->first;
    return INT_MAX;
}

} // namespace

int IndentManagerBasic::ImageBottom() const {
    // Owned records never count, and the 0 floor covers sides with no ownerless record.
    return std::max({0, lowest_free(L.by_end), lowest_free(R.by_end)});
}

void IndentManagerBasic::GetClearY(int& cl, int& cr) const {
    const int l = lowest_free(L.by_end);
    const int r = lowest_free(R.by_end);
    // Example: an ownerless left float ending at 40 gives cl 41.
    cl = l < 0 ? 0 : l + 1;
    cr = r < 0 ? 0 : r + 1;
}

int IndentManagerBasic::ClearDrop(int kind, int y) const {
    if (kind == 0) return 0;
    int cl = 0, cr = 0;
    GetClearY(cl, cr);
    // With cl 41 and y 25 the drop is 41 - 25 - 1 = 15, the distance from y down to the float's
    // EndY; a float that has already ended gives 0.
    const int left = std::max(0, cl - y - 1);
    const int right = std::max(0, cr - y - 1);
    // Any kind other than 0, 1 and 2 takes the larger drop of the two sides.
    return kind == 1 ? left : kind == 2 ? right : std::max(left, right);
}

int IndentManagerBasic::GetNextWiderY(int y) const {
    const int next = std::min(next_end(L.by_end, y), next_end(R.by_end, y));
    // INT_MAX means that neither side has an ownerless record ending below y.
    return next == INT_MAX ? y : next;
}

} // namespace htmlview
