// Merged fields and the row and column edits that keep them whole. Edits of one axis visit each
// distinct storage unit of the other axis once: lines that share storage change together.
#include "grid/cells/CellPropMatrix.h"
#include "grid/cells/GridCellError.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

constexpr uint8_t LeftLink = 1, RightLink = 2, TopLink = 4, BottomLink = 8;

} // namespace

// The link bits of one axis: `Before` points to the lower index, `After` to the higher one.
class TCellAxisLinks {
public:
    TCellAxisLinks(TGridCellPropMatrix& m, TCellAxis axis)
        : FAlong(m.AxisOf(axis)), FCross(m.AxisOf(axis == TCellAxis::Col ? TCellAxis::Row : TCellAxis::Col)),
          Before(axis == TCellAxis::Col ? LeftLink : TopLink), After(axis == TCellAxis::Col ? RightLink : BottomLink) {}

    int32_t Count() const { return FAlong.GetCount(); }
    TMatrixShareAxis& Along() { return FAlong; }

    // Calls f(links of the cell at `index`) once for every distinct line across. The offsets are
    // taken afresh, so a call may follow any change of storage.
    template <class F> void ForCross(int32_t index, F f) {
        FCross.GetOffsets(0, FCross.GetCount() - 1, FOffsets);
        const uintptr_t base = FAlong.GetOffset(index);
        for (int32_t i = 0; i < FOffsets.Count(); ++i)
            f(*reinterpret_cast<uint8_t*>(base + uintptr_t(FOffsets.Items(i))));
    }
    bool Any(int32_t index, uint8_t bits) {
        if (index < 0 || index >= Count()) return false;
        bool found = false;
        ForCross(index, [&](uint8_t& k) { found = found || (k & bits); });
        return found;
    }
    // Clears or sets bits at `index` where pred(links) holds, making the line private first.
    template <class P> void Change(int32_t index, uint8_t clear, uint8_t set, P pred) {
        if (index < 0 || index >= Count()) return;
        bool needed = false;
        ForCross(index, [&](uint8_t& k) { needed = needed || (pred(k) && ((k & clear) || (~k & set))); });
        if (!needed) return;
        FAlong.Segregate(index);
        ForCross(index, [&](uint8_t& k) {
            if (pred(k)) k = uint8_t((k & ~clear) | set);
        });
    }

    TMatrixShareAxis& FAlong;
    TMatrixShareAxis& FCross;
    const uint8_t Before, After;
    TCommonArray FOffsets;
};

bool TGridCellPropMatrix::Merge(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (left == right && top == bottom) return false;
    bool doMerge = true;
    DoBeforeMergeCells(left, top, right, bottom, doMerge);
    if (!doMerge) return false;
    // The two ends of each axis get storage of their own, the inner lines one block: inner cells
    // that share storage get the same links.
    for (TCellAxis axis : {TCellAxis::Col, TCellAxis::Row}) {
        const int32_t lo = axis == TCellAxis::Col ? left : top, hi = axis == TCellAxis::Col ? right : bottom;
        AxisOf(axis).Segregate(lo);
        if (hi != lo) AxisOf(axis).Segregate(hi);
        SeparateBlock(axis, lo + 1, hi - 1);
    }
    for (int32_t i = top; i <= bottom; ++i)
        for (int32_t j = left; j <= right; ++j)
            TCellProp::SetMergeFlags(RecAt(j, i), j > left, j<right, i> top, i < bottom);
    DoAfterMergeCells(left, top, right, bottom);
    return true;
}

bool TGridCellPropMatrix::UnMerge(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    bool doUnMerge = true;
    DoBeforeUnMergeCells(left, top, right, bottom, doUnMerge);
    if (!doUnMerge) return false;
    SeparateBlock(TCellAxis::Col, left, right);
    SeparateBlock(TCellAxis::Row, top, bottom);
    for (int32_t i = top; i <= bottom; ++i)
        for (int32_t j = left; j <= right; ++j) TCellProp::SetMergeMask(RecAt(j, i), 0);
    DoAfterUnMergeCells(left, top, right, bottom);
    return true;
}

bool TGridCellPropMatrix::UnMerge(int32_t colNum, int32_t rowNum) {
    int32_t l, t, r, b;
    return GetCellField(colNum, rowNum, l, t, r, b) && UnMerge(l, t, r, b);
}

bool TGridCellPropMatrix::GetCellField(int32_t colNum, int32_t rowNum, int32_t& left, int32_t& top, int32_t& right,
                                       int32_t& bottom) const {
    const int32_t lastCol = GetColCount() - 1, lastRow = GetRowCount() - 1;
    left = right = colNum;
    top = bottom = rowNum;
    while (left > 0 && TCellProp::GetLeftConj(PropAt(left, rowNum))) --left;
    while (right < lastCol && TCellProp::GetRightConj(PropAt(right, rowNum))) ++right;
    while (top > 0 && TCellProp::GetTopConj(PropAt(colNum, top))) --top;
    while (bottom < lastRow && TCellProp::GetBottomConj(PropAt(colNum, bottom))) ++bottom;
    return left < right || top < bottom;
}

TGridField TGridCellPropMatrix::GetCellField(int32_t colNum, int32_t rowNum) const {
    TGridField f;
    GetCellField(colNum, rowNum, f.Left, f.Top, f.Right, f.Bottom);
    return f;
}

bool TGridCellPropMatrix::CellsMerged(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
    int32_t c = left, r = top;
    while (c < GetColCount() - 1 && TCellProp::GetRightConj(PropAt(c, top))) ++c;
    if (c != right) return false;
    while (r < GetRowCount() - 1 && TCellProp::GetBottomConj(PropAt(left, r))) ++r;
    return r == bottom;
}

bool TGridCellPropMatrix::HasConjection(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
    for (int32_t c = left; c <= right; ++c)
        if (TCellProp::GetTopConj(PropAt(c, top)) || TCellProp::GetBottomConj(PropAt(c, bottom))) return true;
    for (int32_t r = top; r <= bottom; ++r)
        if (TCellProp::GetLeftConj(PropAt(left, r)) || TCellProp::GetRightConj(PropAt(right, r))) return true;
    return false;
}

bool TGridCellPropMatrix::GetSurrounding(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const {
    const int32_t l0 = left, t0 = top, r0 = right, b0 = bottom;
    auto rowHas = [&](int32_t row, bool (*get)(const TGcpRec&) noexcept) {
        for (int32_t c = left; c <= right; ++c)
            if (get(PropAt(c, row))) return true;
        return false;
    };
    auto colHas = [&](int32_t col, bool (*get)(const TGcpRec&) noexcept) {
        for (int32_t r = top; r <= bottom; ++r)
            if (get(PropAt(col, r))) return true;
        return false;
    };
    for (bool moved = true; moved;) {
        moved = false;
        while (top > 0 && rowHas(top, TCellProp::GetTopConj)) --top, moved = true;
        while (bottom < GetRowCount() - 1 && rowHas(bottom, TCellProp::GetBottomConj)) ++bottom, moved = true;
        bool widened = false;
        while (left > 0 && colHas(left, TCellProp::GetLeftConj)) --left, widened = true;
        while (right < GetColCount() - 1 && colHas(right, TCellProp::GetRightConj)) ++right, widened = true;
        moved = widened; // new columns may reach fields above or below
    }
    return left != l0 || top != t0 || right != r0 || bottom != b0;
}

void TGridCellPropMatrix::SetAxisCount(TCellAxis axis, int32_t count) {
    VT_ASSERT(count > 1);
    TCellAxisLinks a(*this, axis);
    const int32_t old = a.Count();
    if (count < old) {
        a.Along().Delete(count, old - count);
        a.Change(count - 1, a.After, 0, [](uint8_t) { return true; });
    } else if (count > old) {
        a.Along().Duplicate(old - 1, 1, count - old, old);
        const uint8_t both = a.Before | a.After;
        if (a.Any(old, both)) {
            a.Along().Separate(old, count - 1);
            a.ForCross(old, [&](uint8_t& k) { k &= uint8_t(~both); });
        }
    }
}

void TGridCellPropMatrix::Insert(TCellAxis axis, int32_t insIndex, int32_t insCount) {
    VT_ASSERT(insIndex > 0);
    if (insCount <= 0) return;
    TCellAxisLinks a(*this, axis);
    const int32_t src = insIndex >= 2 ? insIndex - 1 : 1;
    a.Along().Duplicate(src, 1, insCount, insIndex);
    // A copy that links one way only sits at a field's end: inside a field it links both ways (the
    // field widens), after its end or before column 1 it stands alone.
    bool needed = false;
    a.ForCross(insIndex, [&](uint8_t& k) { needed = needed || bool(k & a.Before) != bool(k & a.After); });
    if (!needed) return;
    a.Along().Separate(insIndex, insIndex + insCount - 1);
    a.ForCross(insIndex, [&](uint8_t& k) {
        if (bool(k & a.Before) == bool(k & a.After)) return;
        if (insIndex == 1)
            k &= uint8_t(~a.After);
        else
            k = uint8_t(k & a.After ? k | a.Before : k & ~a.Before);
    });
}

void TGridCellPropMatrix::Duplicate(TCellAxis axis, int32_t srcIndex, int32_t srcCount, int32_t dupCount,
                                    int32_t insIndex) {
    VT_ASSERT(srcIndex >= 1 && insIndex >= 1);
    AxisOf(axis).Duplicate(srcIndex, srcCount, dupCount, insIndex);
}

void TGridCellPropMatrix::Delete(TCellAxis axis, int32_t delIndex, int32_t delCount) {
    VT_ASSERT(delIndex > 0);
    TCellAxisLinks a(*this, axis);
    delCount = std::min(delCount, a.Count() - delIndex);
    if (delCount <= 0) return;
    const int32_t l = delIndex - 1, r = delIndex + delCount < a.Count() ? delIndex + delCount : -1;
    // Per line across: does a field run through the whole deleted block (it then narrows)?
    a.FCross.GetOffsets(0, a.FCross.GetCount() - 1, a.FOffsets);
    std::vector<uintptr_t> cuts; // the lines whose links at the block's borders are cut
    for (int32_t i = 0; i < a.FOffsets.Count(); ++i) {
        const uintptr_t off = uintptr_t(a.FOffsets.Items(i));
        auto links = [&](int32_t index) { return *reinterpret_cast<uint8_t*>(a.FAlong.GetOffset(index) + off); };
        bool through = (links(l) & a.After) && r >= 0 && (links(r) & a.Before);
        for (int32_t j = delIndex; through && j < delIndex + delCount; ++j) through = links(j) & a.After;
        if (!through && ((links(l) & a.After) || (r >= 0 && (links(r) & a.Before)))) cuts.push_back(i);
    }
    if (!cuts.empty()) {
        // Units across stay as they are (only along-units change), so the indexes remain valid.
        a.FAlong.Segregate(l);
        if (r >= 0) a.FAlong.Segregate(r);
        a.FCross.GetOffsets(0, a.FCross.GetCount() - 1, a.FOffsets);
        for (uintptr_t i : cuts) {
            const uintptr_t off = uintptr_t(a.FOffsets.Items(int32_t(i)));
            *reinterpret_cast<uint8_t*>(a.FAlong.GetOffset(l) + off) &= uint8_t(~a.After);
            if (r >= 0) *reinterpret_cast<uint8_t*>(a.FAlong.GetOffset(r) + off) &= uint8_t(~a.Before);
        }
    }
    a.Along().Delete(delIndex, delCount);
}

void TGridCellPropMatrix::FixConj(TCellAxis axis, int32_t fromIndex, int32_t toIndex) {
    VT_ASSERT(fromIndex > 0 && toIndex >= fromIndex);
    TCellAxisLinks a(*this, axis);
    // A line across points back into the filled block where the block's first cell links before it.
    for (auto [inner, outer, link, back] : {std::tuple{fromIndex, fromIndex - 1, a.Before, a.After},
                                            std::tuple{toIndex, toIndex + 1, a.After, a.Before}}) {
        if (outer >= a.Count()) continue;
        a.FCross.GetOffsets(0, a.FCross.GetCount() - 1, a.FOffsets);
        std::vector<int32_t> lines;
        for (int32_t i = 0; i < a.FOffsets.Count(); ++i) {
            const uintptr_t off = uintptr_t(a.FOffsets.Items(i));
            const uint8_t in = *reinterpret_cast<uint8_t*>(a.FAlong.GetOffset(inner) + off);
            const uint8_t out = *reinterpret_cast<uint8_t*>(a.FAlong.GetOffset(outer) + off);
            if ((in & link) && !(out & back)) lines.push_back(i);
        }
        if (lines.empty()) continue;
        a.FAlong.Segregate(outer);
        a.FCross.GetOffsets(0, a.FCross.GetCount() - 1, a.FOffsets);
        for (int32_t i : lines)
            *reinterpret_cast<uint8_t*>(a.FAlong.GetOffset(outer) + uintptr_t(a.FOffsets.Items(i))) |= back;
    }
}

void TGridCellPropMatrix::Move(TCellAxis axis, int32_t fromIndex, int32_t toIndex, int32_t moveCount) {
    VT_ASSERT(fromIndex >= 1 && toIndex >= 1);
    TCellAxisLinks a(*this, axis);
    const int32_t n = std::min({moveCount, a.Count() - fromIndex, a.Count() - toIndex});
    if (n <= 0 || fromIndex == toIndex || (fromIndex < toIndex && toIndex < fromIndex + n)) return;
    // The block leaves from between fromIndex - 1 and fromIndex + n and lands between the two lines
    // that end up on either side of it: no field may cross any of the three cuts. So the move back
    // is always allowed.
    const int32_t landing = toIndex > fromIndex ? toIndex + n - 1 : toIndex - 1;
    for (int32_t cut : {fromIndex - 1, fromIndex + n - 1, landing})
        if (a.Any(cut, a.After)) throw EGridCell(PartOfMergedField);
    a.Along().Move(fromIndex, toIndex, n);
}

void TGridCellPropMatrix::Exchange(TCellAxis axis, int32_t index1, int32_t index2, int32_t xchgCount) {
    VT_ASSERT(index1 >= 1 && index2 >= 1);
    TCellAxisLinks a(*this, axis);
    const int32_t n = std::min(xchgCount, a.Count() - std::max(index1, index2));
    if (n <= 0 || std::abs(index1 - index2) < n) return;
    for (int32_t cut : {index1 - 1, index1 + n - 1, index2 - 1, index2 + n - 1})
        if (a.Any(cut, a.After)) throw EGridCell(PartOfMergedField);
    a.Along().Exchange(index1, index2, n);
}
