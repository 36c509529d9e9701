/*
 * Maintains a set of integers as two parallel arrays, one of range starts and one of range ends,
 * where equal indexes belong together. Each edit finds its place by binary search in the starts,
 * adjusts the ranges around it and keeps them ascending with a gap between neighbours. The queries
 * rely on that form: it lets them look at one neighbour or walk the list once. Sums that could
 * pass the int32 limits are made in 64 bits.
 */
#include "common/collections/RangeManager.h"

#include <algorithm>
#include <utility>

namespace {

// Without an intersection the two outside flags are not looked at, so callers may pass them
// unadjusted for disjoint sets.
TSetRelationships Relation(bool intersect, bool firstOutside, bool secondOutside) {
    if (!intersect) return srNoIntersection;
    if (firstOutside && secondOutside) return srWithIntersection;
    if (firstOutside) return srInclude;
    if (secondOutside) return srIncludedBy;
    return srEqual;
}

} // namespace

TRangeManager::TRangeManager() : FRangeStart(16), FRangeEnd(16) {}

void TRangeManager::Clear() {
    FRangeStart.Clear(true);
    FRangeEnd.Clear(true);
}

int32_t TRangeManager::LowerStart(int32_t point) const {
    int32_t index;
    FRangeStart.FindFirst(point, index);
    return index;
}

void TRangeManager::InsertRange(int32_t index, int32_t rangeStart, int32_t rangeEnd) {
    FRangeStart.Insert(index, rangeStart);
    FRangeEnd.Insert(index, rangeEnd);
}

void TRangeManager::DeleteRanges(int32_t index, int32_t count) {
    if (count <= 0) return;
    FRangeStart.Delete(index, count, false);
    FRangeEnd.Delete(index, count, false);
}

bool TRangeManager::InRange(int32_t aPoint) const {
    int32_t index;
    if (FRangeStart.FindLast(aPoint, index)) return true;
    // On a miss, index is the first range starting after aPoint, so only the range before it can
    // hold the point. With 1..3 and 7..9, point 8 gives index 2 and 9 >= 8; point 5 gives index 1
    // and 3 < 5.
    return index > 0 && End(index - 1) >= aPoint;
}

// Swallows the ranges after `index` that touch or overlap it.
void TRangeManager::MergeForward(int32_t index) {
    // The end is widened step by step, since each swallowed range may reach the next one.
    int32_t end = End(index), j = index + 1;
    while (j < Count() && int64_t(Start(j)) <= int64_t(end) + 1) end = std::max(end, End(j++));
    SetEnd(index, end);
    DeleteRanges(index + 1, j - index - 1);
}

void TRangeManager::IncludeRange(int32_t a, int32_t b) {
    if (a > b) std::swap(a, b);
    int32_t i;
    if (FRangeStart.Find(a, i)) {
        if (b > End(i)) SetEnd(i, b);
    } else if (i > 0 && End(i - 1) >= b) {
        return;
    } else if (i > 0 && int64_t(End(i - 1)) >= int64_t(a) - 1) {
        // The range before touches or overlaps a, and the branch above has ruled out that it
        // reaches b, so this only lengthens it. With 1..3 and 10..12, adding 4..9 makes it 1..9,
        // and MergeForward then joins 10..12 into 1..12.
        SetEnd(--i, b);
    } else if (i == Count() || int64_t(b) < int64_t(Start(i)) - 1) {
        // Gaps exist on both sides here, so the new range needs no merging.
        InsertRange(i, a, b);
        return;
    } else {
        // Range i overlaps or touches the new one from above; moving its start down keeps the
        // order, because the range before ends below a - 1.
        SetStart(i, a);
        if (b > End(i)) SetEnd(i, b);
    }
    MergeForward(i);
}

void TRangeManager::IncludeRange1(int32_t rangeStart, int32_t rangeLength) {
    // The end is cut to INT32_MAX: start 2147483640 with length 100 ends at 2147483647.
    if (rangeLength > 0)
        IncludeRange(rangeStart, int32_t(std::min<int64_t>(int64_t(rangeStart) + rangeLength - 1, INT32_MAX)));
}

void TRangeManager::IncludePoints(const int32_t* points, int32_t count) {
    for (int32_t k = 0; k < count; ++k) IncludeRange(points[k], points[k]);
}

void TRangeManager::IncludeRanges(const TRangeManager& another) {
    if (&another == this) return;
    for (int32_t k = 0; k < another.Count(); ++k) IncludeRange(another.Start(k), another.End(k));
}

void TRangeManager::ExcludeRange(int32_t a, int32_t b) {
    if (a > b) std::swap(a, b);
    const int32_t i = LowerStart(a);
    if (i > 0 && End(i - 1) >= a) {
        const int32_t end = End(i - 1);
        // This range starts below a, so a - 1 neither overflows nor leaves it empty. If it also
        // reaches past b it splits: 1..10 without 4..6 becomes 1..3 and 7..10.
        SetEnd(i - 1, a - 1);
        if (end > b) {
            InsertRange(i, b + 1, end);
            return;
        }
    }
    // Ranges i .. j - 1 lie wholly inside a..b and are deleted together; one that sticks out past
    // b is only trimmed. Taking 2..9 from 1..3, 5..6, 8..12 leaves 1..1 and 10..12.
    int32_t j = i;
    while (j < Count() && Start(j) <= b) {
        if (End(j) > b) {
            SetStart(j, b + 1);
            break;
        }
        ++j;
    }
    DeleteRanges(i, j - i);
}

void TRangeManager::ExcludeRange1(int32_t rangeStart, int32_t rangeLength) {
    if (rangeLength > 0)
        ExcludeRange(rangeStart, int32_t(std::min<int64_t>(int64_t(rangeStart) + rangeLength - 1, INT32_MAX)));
}

void TRangeManager::ExcludePoints(const int32_t* points, int32_t count) {
    for (int32_t k = 0; k < count; ++k) ExcludeRange(points[k], points[k]);
}

void TRangeManager::ExcludeRanges(const TRangeManager& another) {
    // Removing a set from itself would shrink the list being walked and skip ranges, so it is
    // emptied at once.
    if (&another == this) {
        Clear();
        return;
    }
    for (int32_t k = 0; k < another.Count(); ++k) ExcludeRange(another.Start(k), another.End(k));
}

int32_t TRangeManager::QueryRequestRange(int32_t rangeLength) const {
    int64_t n = 0;
    for (int32_t k = 0; k < Count(); ++k) {
        // n is the lowest candidate start so far. With 0..3 and 6..9, length 2 stops at n = 4
        // because 6 >= 4 + 2, while length 3 does not fit the gap and moves on to 10.
        if (Start(k) >= n + rangeLength) break;
        n = std::max<int64_t>(n, int64_t(End(k)) + 1); // ranges below 0 never pull the start down
    }
    return int32_t(std::min<int64_t>(n, INT32_MAX));
}

int32_t TRangeManager::RequestRange(int32_t rangeLength) {
    const int32_t start = QueryRequestRange(rangeLength);
    IncludeRange1(start, rangeLength);
    return start;
}

// Both ranges must have start <= end; they are not swapped here. For 1..10 against 3..5 only the
// first has points outside the other, which gives srInclude.
TSetRelationships TRangeManager::CompareRange(int32_t rStart1, int32_t rEnd1, int32_t rStart2, int32_t rEnd2) {
    const bool intersect = rStart1 <= rEnd2 && rStart2 <= rEnd1;
    return Relation(intersect, rStart1 < rStart2 || rEnd2 < rEnd1, rStart2 < rStart1 || rEnd1 < rEnd2);
}

TSetRelationships TRangeManager::GetRangeInfo(int32_t a, int32_t b) const {
    if (a > b) std::swap(a, b);
    if (Count() == 0) return srNoIntersection;
    // The range that holds a, or else the first one after it.
    int32_t i = LowerStart(a);
    if (i > 0 && End(i - 1) >= a) --i;
    const bool intersect = i < Count() && Start(i) <= b;
    // The ranges are sorted, so the lowest start and the highest end tell whether the set has
    // points outside a..b.
    const bool setOutside = Start(0) < a || End(Count() - 1) > b;
    // Neighbouring ranges never touch, so a..b lies inside the set only if the single range i
    // holds all of it.
    const bool rangeOutside = !(i < Count() && Start(i) <= a && End(i) >= b);
    return Relation(intersect, setOutside, rangeOutside);
}

TSetRelationships TRangeManager::GetRangeInfo1(int32_t rangeStart, int32_t rangeLength) const {
    if (rangeLength <= 0) return srNoIntersection;
    return GetRangeInfo(rangeStart, int32_t(std::min<int64_t>(int64_t(rangeStart) + rangeLength - 1, INT32_MAX)));
}

TSetRelationships TRangeManager::CompareWith(const TRangeManager* another) const {
    if (!another || another->Count() == 0 || Count() == 0) return srNoIntersection;
    // Point counts of both sets and of their intersection, by one walk over both lists.
    int64_t own = 0, other = 0, common = 0;
    for (int32_t k = 0; k < Count(); ++k) own += int64_t(End(k)) - Start(k) + 1;
    for (int32_t k = 0; k < another->Count(); ++k) other += int64_t(another->End(k)) - another->Start(k) + 1;
    for (int32_t i = 0, j = 0; i < Count() && j < another->Count();) {
        const int64_t lo = std::max(Start(i), another->Start(j)), hi = std::min(End(i), another->End(j));
        if (lo <= hi) common += hi - lo + 1;
        // The range that ends first cannot meet a later range of the other list, so it is the one
        // to leave behind.
        if (End(i) < another->End(j))
            ++i;
        else
            ++j;
    }
    // Point counts are enough: 1..5 against 2..3 gives own 5, other 2 and common 2, so only this
    // set has points outside and the result is srInclude.
    return Relation(common > 0, own > common, other > common);
}

// False when either set is empty, even if both are, because CompareWith then reports
// srNoIntersection.
bool TRangeManager::Include(const TRangeManager* another) const {
    const TSetRelationships r = CompareWith(another);
    return r == srInclude || r == srEqual;
}

bool TRangeManager::IncludedBy(const TRangeManager* another) const {
    const TSetRelationships r = CompareWith(another);
    return r == srIncludedBy || r == srEqual;
}

void TRangeManager::LoadFromStream(TStream& stream) {
    // Both arrays are read and checked apart from the fields, so a failed read or check cannot
    // leave new starts paired with old ends.
    TCommonArray starts, ends;
    starts.LoadFromStream(stream);
    ends.LoadFromStream(stream);
    bool valid = starts.Count() == ends.Count();
    for (int32_t k = 0; valid && k < starts.Count(); ++k)
        valid = starts.Items(k) <= ends.Items(k) && (k == 0 || int64_t(ends.Items(k - 1)) + 1 < starts.Items(k));
    if (!valid) throw EDynArrError(L"数据流读取错误，区间数据无效");
    FRangeStart.Assign(&starts);
    FRangeEnd.Assign(&ends);
}

void TRangeManager::SaveToStream(TStream& stream) const {
    FRangeStart.SaveToStream(stream);
    FRangeEnd.SaveToStream(stream);
}
