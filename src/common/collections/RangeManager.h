// A set of integers kept as sorted, disjoint ranges. Range i is RangeStart(i) .. RangeEnd(i), both
// ends included, and two ranges are always separated by at least one integer outside the set
// (touching or overlapping ranges are merged). Hidden rows use it, and the block files use it as
// their page map, where RequestRange is a first-fit allocation.
#pragma once

#include "common/collections/CommonArray.h"

enum TSetRelationships {
    srNoIntersection,
    srWithIntersection, // they overlap and each has points outside the other
    srInclude,          // the first contains the second and more
    srIncludedBy,       // the first lies inside the second and is smaller
    srEqual,
};

class TRangeManager {
public:
    TRangeManager();

    int32_t Count() const noexcept { return FRangeStart.Count(); }
    int32_t GetRangeStart(int32_t index) const { return FRangeStart.Items(index); }
    int32_t GetRangeEnd(int32_t index) const { return FRangeEnd.Items(index); }

    void Clear();
    bool InRange(int32_t aPoint) const;
    // The ends are swapped when given in reverse order.
    void IncludeRange(int32_t rangeStart, int32_t rangeEnd);
    void IncludeRange1(int32_t rangeStart, int32_t rangeLength); // a length <= 0 adds nothing
    void IncludePoints(const int32_t* points, int32_t count);
    void IncludeRanges(const TRangeManager& another);
    void ExcludeRange(int32_t rangeStart, int32_t rangeEnd);
    void ExcludeRange1(int32_t rangeStart, int32_t rangeLength);
    void ExcludePoints(const int32_t* points, int32_t count);
    void ExcludeRanges(const TRangeManager& another);

    // The lowest s >= 0 such that s .. s + rangeLength - 1 holds no point of the set.
    int32_t QueryRequestRange(int32_t rangeLength) const;
    // QueryRequestRange, and that range joins the set; returns its start.
    int32_t RequestRange(int32_t rangeLength);

    static TSetRelationships CompareRange(int32_t rStart1, int32_t rEnd1, int32_t rStart2, int32_t rEnd2);
    // The relation of the set to the range.
    TSetRelationships GetRangeInfo(int32_t rangeStart, int32_t rangeEnd) const;
    TSetRelationships GetRangeInfo1(int32_t rangeStart, int32_t rangeLength) const;
    // The relation of this set to another (srNoIntersection for nil or an empty set).
    TSetRelationships CompareWith(const TRangeManager* another) const;
    bool Include(const TRangeManager* another) const;
    bool IncludedBy(const TRangeManager* another) const;

    // Two slot-array streams: the starts, then the ends. Loading checks that they form a valid set
    // and keeps the current ranges when they do not.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

private:
    int32_t Start(int32_t i) const noexcept { return int32_t(FRangeStart.Memory()[i]); }
    int32_t End(int32_t i) const noexcept { return int32_t(FRangeEnd.Memory()[i]); }
    void SetStart(int32_t i, int32_t v) noexcept { FRangeStart.Memory()[i] = uint32_t(v); }
    void SetEnd(int32_t i, int32_t v) noexcept { FRangeEnd.Memory()[i] = uint32_t(v); }
    // Index of the first range whose start is >= point.
    int32_t LowerStart(int32_t point) const;
    void InsertRange(int32_t index, int32_t rangeStart, int32_t rangeEnd);
    void DeleteRanges(int32_t index, int32_t count);
    void MergeForward(int32_t index);

    TCommonArray FRangeStart;
    TCommonArray FRangeEnd;
};
