// The individually hidden indices of an axis: a range set with a running count of hidden indices
// before each range, so that counting the visible indices of any stretch takes a binary search
// instead of a walk. The counts are rebuilt lazily from the lowest range that changed; hiding or
// showing indices in rising order therefore costs a constant amount each.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/collections/RangeManager.h"

class THideRowsRange {
public:
    bool Empty() const noexcept { return FRanges->Count() == 0; }
    int32_t RangeCount() const noexcept { return FRanges->Count(); }
    int32_t RangeStart(int32_t k) const { return FRanges->GetRangeStart(k); }
    int32_t RangeEnd(int32_t k) const { return FRanges->GetRangeEnd(k); }
    // The lowest hidden index; only for a set that is not empty.
    int32_t First() const { return FRanges->GetRangeStart(0); }

    bool Hidden(int32_t index) const { return FRanges->InRange(index); }
    void Hide(int32_t index);
    void Show(int32_t index);
    void Clear();
    // Replaces the marks of `from` .. from + hidden.size() - 1 by `hidden`, index by index, in one
    // pass over the set: the other marks stay, and the running counts are rebuilt once.
    void Assign(int32_t from, const std::vector<bool>& hidden);

    // Hidden indices below `index`.
    int64_t HiddenBefore(int32_t index);
    // Index of the first range that ends at or after `index` (RangeCount when none does).
    int32_t RangeFrom(int32_t index) const;
    // The lowest visible index >= index, and the highest visible index <= index (-1 when none).
    int32_t NextVisible(int32_t index) const;
    int32_t PrevVisible(int32_t index) const;

    // The indices from + i marked in `removed` leave the axis: their marks go and the marks after
    // them move down over them, in one pass.
    void DeleteMarked(int32_t from, const std::vector<bool>& removed);
    // Whether each of from .. from + count - 1 is hidden, read off the ranges.
    std::vector<bool> HiddenOf(int32_t from, int32_t count) const;

    // Line edits: marks at or beyond `index` move by `count`; deleted marks go.
    void Insert(int32_t index, int32_t count);
    void Delete(int32_t index, int32_t count);
    // Drops the marks outside 0 .. count-1.
    void Limit(int32_t count);

    // The range set's stream form. A set that fails to load leaves this one as it was.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const { FRanges->SaveToStream(stream); }

private:
    // Number of ranges whose start is <= index.
    int32_t RangesUpTo(int32_t index) const;
    void Invalidate(int32_t index);
    void Rebuild(std::unique_ptr<TRangeManager> ranges);

    std::unique_ptr<TRangeManager> FRanges = std::make_unique<TRangeManager>();
    // FBefore[k]: hidden indices in ranges 0 .. k-1, correct for k <= FValid.
    std::vector<int64_t> FBefore{0};
    int32_t FValid = 0;
};
