/*
 * Edits and queries a sorted set of hidden index ranges together with prefix counts of hidden
 * indices. Single marks change the set in place, after Invalidate has lowered FValid. Bulk edits
 * and line edits copy the ranges into a fresh set in rising order and hand it to Rebuild, so the
 * old set stays readable until the swap. HiddenBefore alone extends the counts, and only as far as
 * its query needs; the other queries go straight to the ranges through the binary search in
 * RangesUpTo.
 */
#include "grid/axisview/HideRowsRange.h"

#include <algorithm>

// Needs the ranges sorted by start. Since the result is a count, result - 1 is the last range
// starting at or before index; with ranges 2..4 and 8..9, index 6 gives 1 and index 8 gives 2.
int32_t THideRowsRange::RangesUpTo(int32_t index) const {
    int32_t lo = 0, hi = FRanges->Count();
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (FRanges->GetRangeStart(mid) <= index)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Only the last range starting at or before index can still reach it; if that one ends too early,
// the next range is the answer. With 2..4 and 8..9, index 3 gives 0 and index 6 gives 1.
int32_t THideRowsRange::RangeFrom(int32_t index) const {
    const int32_t k = RangesUpTo(index);
    return k > 0 && FRanges->GetRangeEnd(k - 1) >= index ? k - 1 : k;
}

// A change at `index` touches the range that holds it or precedes it and those after.
void THideRowsRange::Invalidate(int32_t index) { FValid = std::min(FValid, std::max(RangesUpTo(index) - 1, 0)); }

void THideRowsRange::Hide(int32_t index) {
    // Must precede the edit: the position is looked up in the ranges that the present counts
    // describe.
    Invalidate(index);
    FRanges->IncludeRange(index, index);
}

void THideRowsRange::Show(int32_t index) {
    Invalidate(index);
    FRanges->ExcludeRange(index, index);
}

void THideRowsRange::Clear() {
    FRanges->Clear();
    FValid = 0;
}

void THideRowsRange::Assign(int32_t from, const std::vector<bool>& hidden) {
    if (hidden.empty()) return;
    const int64_t to = int64_t(from) + int64_t(hidden.size()) - 1;
    auto rebuilt = std::make_unique<TRangeManager>();
    // Ranges in rising order, each appended after the last: no range of the new set is ever moved.
    int32_t k = 0;
    // A range that crosses `from` is cut here and keeps only its lower part; the last loop picks
    // up whatever it has beyond `to`.
    for (; k < FRanges->Count() && FRanges->GetRangeStart(k) < from; ++k)
        rebuilt->IncludeRange(FRanges->GetRangeStart(k), std::min<int32_t>(FRanges->GetRangeEnd(k), from - 1));
    for (size_t i = 0; i < hidden.size();) {
        if (!hidden[i]) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j + 1 < hidden.size() && hidden[j + 1]) ++j;
        rebuilt->IncludeRange(int32_t(from + int64_t(i)), int32_t(from + int64_t(j)));
        i = j + 1;
    }
    // Starts again at the range holding `from`, as one range can stick out on both sides. With
    // 2..10 hidden, from 4 and hidden {false, true}, the three steps give 2..3, 5..5 and 6..10.
    for (k = RangeFrom(from); k < FRanges->Count(); ++k)
        if (FRanges->GetRangeEnd(k) > to)
            rebuilt->IncludeRange(int32_t(std::max<int64_t>(FRanges->GetRangeStart(k), to + 1)),
                                  FRanges->GetRangeEnd(k));
    Rebuild(std::move(rebuilt));
}

// Full ranges come from FBefore, the last one is clipped at index - 1. With 2..4 and 8..9, index 9
// finds k = 2, FBefore[1] = 3 and last = 8, so the result is 3 + 1 = 4.
int64_t THideRowsRange::HiddenBefore(int32_t index) {
    const int32_t k = RangesUpTo(index - 1);
    if (k == 0) return 0;
    if (FBefore.size() < size_t(FRanges->Count()) + 1) FBefore.resize(size_t(FRanges->Count()) + 1);
    // FBefore[0] stays 0 and anchors the sums. Entries above FValid may be stale, but they are
    // overwritten here before being read.
    for (; FValid < k - 1; ++FValid)
        FBefore[FValid + 1] =
            FBefore[FValid] + int64_t(FRanges->GetRangeEnd(FValid)) - FRanges->GetRangeStart(FValid) + 1;
    const int64_t last = std::min<int64_t>(FRanges->GetRangeEnd(k - 1), int64_t(index) - 1);
    return FBefore[k - 1] + last - FRanges->GetRangeStart(k - 1) + 1;
}

// The end of a range plus 1 is visible only if no other range starts there, so this relies on
// touching ranges being joined. The result may lie past the end of the axis, whose length is
// unknown here.
int32_t THideRowsRange::NextVisible(int32_t index) const {
    const int32_t k = RangeFrom(index);
    return k < FRanges->Count() && FRanges->GetRangeStart(k) <= index ? FRanges->GetRangeEnd(k) + 1 : index;
}

int32_t THideRowsRange::PrevVisible(int32_t index) const {
    const int32_t k = RangeFrom(index);
    return k < FRanges->Count() && FRanges->GetRangeStart(k) <= index ? FRanges->GetRangeStart(k) - 1 : index;
}

void THideRowsRange::Rebuild(std::unique_ptr<TRangeManager> ranges) {
    FRanges = std::move(ranges);
    FValid = 0;
}

void THideRowsRange::Insert(int32_t index, int32_t count) {
    if (count <= 0 || Empty()) return;
    auto moved = std::make_unique<TRangeManager>();
    for (int32_t k = 0; k < FRanges->Count(); ++k) {
        const int32_t a = FRanges->GetRangeStart(k), b = FRanges->GetRangeEnd(k);
        if (b < index) {
            moved->IncludeRange(a, b);
        } else if (a >= index) {
            // A range starting exactly at index moves as a whole, so the inserted lines come out
            // visible.
            moved->IncludeRange(a + count, b + count);
        } else {
            // The insertion falls inside the range and splits it: 3..6 with 2 lines inserted at 5
            // becomes 3..4 and 7..8.
            moved->IncludeRange(a, index - 1);
            moved->IncludeRange(index + count, b + count);
        }
    }
    Rebuild(std::move(moved));
}

void THideRowsRange::Delete(int32_t index, int32_t count) {
    if (count <= 0 || Empty()) return;
    const int64_t stop = int64_t(index) + count; // first index after the deleted block
    auto moved = std::make_unique<TRangeManager>();
    for (int32_t k = 0; k < FRanges->Count(); ++k) {
        const int64_t a = FRanges->GetRangeStart(k), b = FRanges->GetRangeEnd(k);
        // Ends inside the deleted block snap to its edges. Deleting 2 at 5 turns 3..8 into 3..6,
        // while a range wholly inside the block gets na = index and nb = index - 1 and is dropped
        // as empty.
        const int64_t na = a < index ? a : a < stop ? index : a - count;
        const int64_t nb = b < index ? b : b < stop ? index - 1 : b - count;
        if (na <= nb) moved->IncludeRange(int32_t(na), int32_t(nb));
    }
    Rebuild(std::move(moved));
}

void THideRowsRange::DeleteMarked(int32_t from, const std::vector<bool>& removed) {
    if (Empty() || removed.empty()) return;
    const int64_t stop = int64_t(from) + int64_t(removed.size()); // first index after the marks
    const int64_t total = std::count(removed.begin(), removed.end(), true);
    if (total == 0) return;
    auto moved = std::make_unique<TRangeManager>();
    // An end of -2 makes the run empty and keeps a first index of 0 from being taken as its
    // continuation.
    int64_t runStart = 0, runEnd = -2; // the run of new indices being gathered
    auto add = [&](int64_t a, int64_t b) {
        if (a == runEnd + 1) {
            runEnd = b;
            return;
        }
        if (runEnd >= runStart) moved->IncludeRange(int32_t(runStart), int32_t(runEnd));
        runStart = a, runEnd = b;
    };
    int64_t scanned = 0, dropped = 0; // marks below from + scanned, and how many of them are set
    for (int32_t k = 0; k < FRanges->Count(); ++k) {
        const int64_t a = FRanges->GetRangeStart(k), b = FRanges->GetRangeEnd(k);
        if (b < from) {
            add(a, b);
            continue;
        }
        if (a >= stop) {
            add(a - total, b - total);
            continue;
        }
        // Example: from 10, removed {1, 0, 1, 0}, range 9..14. Index 9 stays, 10 and 12 go, 11
        // becomes 10, 13 becomes 11 and 14 becomes 12, gathered as one run 9..12.
        for (int64_t i = a; i <= b; ++i) {
            if (i < from) {
                add(i, i);
                continue;
            }
            if (i >= stop) {
                add(i - total, b - total);
                break;
            }
            // `scanned` carries on from range to range and never goes back, so each mark is
            // counted at most once.
            for (; from + scanned < i; ++scanned) dropped += removed[size_t(scanned)];
            if (!removed[size_t(i - from)]) add(i - dropped, i - dropped);
        }
    }
    if (runEnd >= runStart) moved->IncludeRange(int32_t(runStart), int32_t(runEnd));
    Rebuild(std::move(moved));
}

std::vector<bool> THideRowsRange::HiddenOf(int32_t from, int32_t count) const {
    std::vector<bool> hidden(size_t(std::max(count, 0)));
    const int64_t stop = int64_t(from) + count;
    for (int32_t k = RangeFrom(from); k < FRanges->Count() && FRanges->GetRangeStart(k) < stop; ++k) {
        const int64_t a = std::max<int64_t>(FRanges->GetRangeStart(k), from);
        const int64_t b = std::min<int64_t>(FRanges->GetRangeEnd(k), stop - 1);
        for (int64_t i = a; i <= b; ++i) hidden[size_t(i - from)] = true;
    }
    return hidden;
}

void THideRowsRange::Limit(int32_t count) {
    // Leaving early when nothing lies outside keeps the running counts. Empty must be tested
    // first, as First needs a range.
    if (Empty() || (First() >= 0 && FRanges->GetRangeEnd(FRanges->Count() - 1) < count)) return;
    // Dropping ranges below 0 renumbers those that follow, so no count beyond FBefore[0] can be
    // kept.
    FValid = 0;
    FRanges->ExcludeRange(INT32_MIN, -1);
    if (count <= INT32_MAX - 1) FRanges->ExcludeRange(std::max(count, 0), INT32_MAX);
}

void THideRowsRange::LoadFromStream(TStream& stream) {
    auto loaded = std::make_unique<TRangeManager>();
    loaded->LoadFromStream(stream);
    Rebuild(std::move(loaded));
}
