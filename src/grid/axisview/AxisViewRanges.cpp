// The walks over visible indices, the pixel ranges, hit tests and page moves of the axis view.
#include <algorithm>

#include "grid/axisview/GridAxisView.h"

namespace {

// Sums run in 64 bits and are narrowed here, so a total outside the int range becomes INT32_MAX or
// INT32_MIN instead of changing its sign.
int Clamp32(int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

} // namespace

// Walks.

int64_t TGridAxisView::SumHeight(int From, int To, int64_t Limit) {
    // Adds the sizes of the visible indices From .. To, both included, and jumps over hidden
    // ranges whole. With Limit >= 0 the walk ends at the first sum above Limit, so the result may
    // exceed it by part of one size: sizes of 20 with Limit 50 give 60. A caller that needs a
    // strict bound takes the minimum itself; Limit -1 sums the whole range.
    From = std::max(From, 0);
    To = std::min(To, Count() - 1);
    int64_t sum = 0;
    int r = FHideRows.RangeFrom(From);
    for (int i = From; i <= To;) {
        if (r < FHideRows.RangeCount() && FHideRows.RangeStart(r) <= i) {
            i = FHideRows.RangeEnd(r) + 1;
            ++r;
            continue;
        }
        // Up to stop no hidden range begins, so the inner loop needs no visibility test.
        const int stop = r < FHideRows.RangeCount() ? std::min(To, FHideRows.RangeStart(r) - 1) : To;
        for (; i <= stop; ++i) {
            sum += Size(i);
            if (Limit >= 0 && sum > Limit) return sum;
        }
    }
    return sum;
}

// Base plus the height of From .. To, cut at Stop but never less than Base: a Stop before Base
// leaves no room and gives Base.
int TGridAxisView::Clipped(int Base, int From, int To, int Stop) {
    const int64_t room = std::max<int64_t>(int64_t(Stop) - Base, 0);
    return Clamp32(Base + std::min(SumHeight(From, To, room), room));
}

// Takes visible indices from From onwards while their whole size still fits, and returns the last
// one taken with the height used. Sizes of 20, Height 50 and From 3 give index 4 and height 40. If
// even the first does not fit, Index is that first index and Height is 0, a case UpdateView tests
// for.
TGridAxisView::TFit TGridAxisView::FitForward(int64_t Height, int From) {
    const int last = Count() - 1;
    int i = FHideRows.NextVisible(std::max(From, 0));
    TFit fit{std::min(i, std::max(last, 0)), 0};
    while (i <= last) {
        const int64_t next = fit.Height + Size(i);
        if (next > Height) break;
        fit = {i, next};
        i = FHideRows.NextVisible(i + 1);
    }
    return fit;
}

// The same walk towards lower indices: Index is the lowest one that still fits when From is the
// last. With nothing visible at or before From the result is index 0 and height 0.
TGridAxisView::TFit TGridAxisView::FitBackward(int64_t Height, int From) {
    int i = FHideRows.PrevVisible(std::min(From, Count() - 1));
    TFit fit{std::max(i, 0), 0};
    while (i >= 0) {
        const int64_t next = fit.Height + Size(i);
        if (next > Height) break;
        fit = {i, next};
        i = FHideRows.PrevVisible(i - 1);
    }
    return fit;
}

// Offset counts from the start of From; the result holds the index that covers it and where that
// index starts. An offset on a border belongs to the later index, since the test is a strict
// less-than: with sizes of 20, offset 20 hits the second. An offset past the end gives the last
// visible index up to Last.
TGridAxisView::TFit TGridAxisView::FindIndexAt(int Offset, int From, int Last) {
    Last = std::min(Last, Count() - 1);
    int i = FHideRows.NextVisible(std::max(From, 0));
    TFit at{From, 0};
    for (int64_t start = 0; i <= Last; i = FHideRows.NextVisible(i + 1)) {
        at = {i, start};
        start += Size(i);
        if (Offset < start) break;
    }
    return at;
}

int64_t TGridAxisView::VisibleBefore(int Index) {
    Index = std::clamp(Index, 0, std::max(Count(), 0));
    return Index - FHideRows.HiddenBefore(Index);
}

// Counts by subtracting two prefix counts, without a walk. For 2 .. 6 with only 4 hidden: 6
// visible before 7 less 2 visible before 2 gives 4. An empty range gives 0.
int TGridAxisView::CalcVisibeRows(int FromIndex, int ToIndex) {
    FromIndex = std::max(FromIndex, 0);
    ToIndex = std::min(ToIndex, Count() - 1);
    if (ToIndex < FromIndex) return 0;
    return Clamp32(VisibleBefore(ToIndex + 1) - VisibleBefore(FromIndex));
}

int TGridAxisView::CalcHeight(int FromIndex, int ToIndex) { return Clamp32(SumHeight(FromIndex, ToIndex, -1)); }

int TGridAxisView::CalcHeight(int FromIndex, int ToIndex, int MaxHeight) {
    return Clamp32(SumHeight(FromIndex, ToIndex, std::max(MaxHeight, 0)));
}

int TGridAxisView::GetFullHeight() {
    // A negative value means not yet summed. The sum counts hidden indices too and is kept
    // unclamped, so that AfterSizeChange can add a difference to it.
    if (FFullHeight < 0) {
        FFullHeight = 0;
        for (int i = 0, n = Count(); i < n; ++i) FFullHeight += Size(i);
    }
    return Clamp32(FFullHeight);
}

int TGridAxisView::GetExpandHeight() {
    // The cached part starts at FHeadTop; index 0 enters through FHeadStart, so moving the shown
    // area does not make the cache stale.
    if (FExpandSum < 0) FExpandSum = SumHeight(FHeadTop, FHideTop - 1, -1);
    return Clamp32(FHeadStart + FExpandSum);
}

// Visibility.

bool TGridAxisView::GetCanShow(int Index) {
    // Index 0 stands apart from the head zone: the indices from 1 up to FHeadTop are left out
    // although they are not marked hidden.
    if (Index < 0 || (Index > 0 && Index < FHeadTop) || Index >= FHideTop) return false;
    return GetVisible(Index);
}

bool TGridAxisView::GetShowing(int Index) {
    // Stricter than GetCanShow: indices scrolled off above FViewTop do not count either, and below
    // FViewBottom only the partly visible FViewBottomBottom does.
    if (Index < 0 || (Index > 0 && Index < FHeadTop) || (Index >= FScrollTop && Index < FViewTop) || Index >= FHideTop)
        return false;
    if (Index > FViewBottom && Index < FTailTop) return Index == FViewBottomBottom;
    return GetVisible(Index);
}

// A result in the hidden tail means there is none: Count.
int TGridAxisView::SuccCanShow(int Index) {
    if (Index > FHideTop) return Count();
    // Anything before the head zone is lifted to its start, so index 0 is never a result.
    Index = std::max(Index, FHeadTop - 1);
    const int next = FHideRows.NextVisible(Index + 1);
    return next < FHideTop && next < Count() ? next : Count();
}

int TGridAxisView::PrevCanShow(int Index) {
    Index = std::min(Index, FHideTop);
    if (Index < FHeadTop) return 0;
    return FHideRows.PrevVisible(Index - 1);
}

// The visible index that has Rank visible indices before it, searched in Lo .. Hi; Hi + 1 when none.
static int FindByRank(int Lo, int Hi, int64_t Rank, const auto& visibleBefore) {
    // Binary search, possible because the count of visible indices never falls as the index grows.
    // The first index whose successor has more than Rank visible ones before it is itself visible.
    // With only 3 hidden and Rank 3, index 3 fails (3 before 4) and 4 passes (4 before 5).
    while (Lo < Hi) {
        const int mid = Lo + (Hi - Lo) / 2;
        if (visibleBefore(mid + 1) > Rank)
            Hi = mid;
        else
            Lo = mid + 1;
    }
    return visibleBefore(Lo + 1) > Rank ? Lo : Hi + 1;
}

// Steps Count visible indices on from the first visible one at or after Index; Count 0 gives that
// first one. The parameter hides the method of the same name, hence this->Count(). From 2 with 4
// hidden and Count 3, the rank is 2 + 3 = 5, which belongs to index 6.
int TGridAxisView::GetSuccCanShow(int Index, int Count) {
    if (Count <= 0) return SuccCanShow(Index - 1);
    const int count = this->Count(), stop = std::min(FHideTop, count);
    if (Index > FHideTop) return count;
    const int first = FHideRows.NextVisible(std::max(Index, FHeadTop));
    if (first >= stop) return count;
    const int64_t rank = VisibleBefore(first) + Count;
    if (VisibleBefore(stop) <= rank) return count;
    return FindByRank(first, stop - 1, rank, [this](int i) { return VisibleBefore(i); });
}

// The opposite direction: steps back from the last visible index at or before Index. Running past
// the head zone ends at 0 instead of at the first head index.
int TGridAxisView::GetPrevCanShow(int Index, int Count) {
    const int from = std::min({Index, FHideTop - 1, this->Count() - 1});
    if (from < FHeadTop) return 0;
    const int first = FHideRows.PrevVisible(from);
    if (first < FHeadTop) return 0;
    const int64_t rank = VisibleBefore(first) - std::max(Count, 0);
    if (rank < VisibleBefore(FHeadTop)) return 0;
    return FindByRank(FHeadTop, first, rank, [this](int i) { return VisibleBefore(i); });
}

// Corrects the plain predecessor where it falls into a gap of the screen: from the view top it
// goes to the end of the head, from the tail to the last index in view, even if that one is cut
// off.
int TGridAxisView::PrevShowing(int Index) {
    const int p = PrevCanShow(Index);
    if (p > 0 && p < FHeadTop) return PrevCanShow(1);
    if (p >= FScrollTop && p < FViewTop) return PrevCanShow(FScrollTop);
    const int last = FViewBottomBottom > 0 ? FViewBottomBottom : FViewBottom;
    if (p > last && p < FTailTop) return last;
    return p;
}

int TGridAxisView::SuccShowing(int Index) {
    const int s = SuccCanShow(Index);
    if (s > 0 && s < FHeadTop) return SuccCanShow(FHeadTop - 1);
    // Leaving the head lands on the first index in view, not on one that is scrolled off.
    if (s >= FScrollTop && s < FViewTop) return FViewTop;
    const int last = FViewBottomBottom > 0 ? FViewBottomBottom : FViewBottom;
    if (s > last && s < FTailTop) return SuccCanShow(FTailTop - 1);
    return s;
}

// Pixel ranges.

template <class Hidden, class Tail, class Add>
int TGridAxisView::ZoneStart(int FromIndex, const Hidden& hidden, const Tail& tail, const Add& add) const {
    // Zones are tested from the last to the first, so the first match is the right one. Indices
    // scrolled off collapse to FScrollStart, and those between 0 and the head to FHeadStart. The
    // callbacks decide whether a sum is clipped.
    if (FromIndex >= FHideTop) return hidden();
    if (FromIndex >= FTailTop) return tail(FTailStart, FTailTop, FromIndex - 1);
    if (FromIndex >= FViewTop) return add(FScrollStart, FViewTop, FromIndex - 1);
    if (FromIndex >= FScrollTop) return FScrollStart;
    if (FromIndex >= FHeadTop) return add(FHeadStart, FHeadTop, FromIndex - 1);
    return FromIndex > 0 ? FHeadStart : FShowStart;
}

// The counterpart for the end pixel of ToIndex. When both ends lie in one zone the sum continues
// from Start, so the stretch before FromIndex is not walked twice. viewBottom allows the stored
// FViewBottomStop to replace a walk.
template <class Hidden, class Tail, class Add> int TGridAxisView::ZoneStop(int FromIndex, int ToIndex, int Start,
                                                                           bool viewBottom, const Hidden& hidden,
                                                                           const Tail& tail, const Add& add) const {
    if (ToIndex >= FHideTop) return hidden();
    if (ToIndex >= FTailTop) return tail();
    if (viewBottom && ToIndex == FViewBottom) return FViewBottomStop;
    if (ToIndex >= FViewTop)
        return FromIndex >= FViewTop ? add(Start, FromIndex, ToIndex) : add(FScrollStart, FViewTop, ToIndex);
    if (ToIndex >= FScrollTop) return FScrollStart;
    if (ToIndex >= FHeadTop)
        return FromIndex >= FHeadTop ? add(Start, FromIndex, ToIndex) : add(FHeadStart, FHeadTop, ToIndex);
    return ToIndex >= 0 ? FHeadStart : FShowStart;
}

// The range as it appears on screen: positions are clipped to the end of the shown area, and a
// range ending before the tail stops at FTailStart, because the tail covers what the scrolling
// zone has left over.
void TGridAxisView::CalcShowRange(int FromIndex, int ToIndex, int& Start, int& Stop) {
    const int stop = GetShowStop(), tailStop = GetTailStop();
    auto hidden = [&] { return tailStop; };
    auto clip = [&](int base, int from, int to) { return Clipped(base, from, to, stop); };
    Start = ZoneStart(FromIndex, hidden, clip, clip);
    Stop = ZoneStop(
        FromIndex, ToIndex, Start, true, hidden, [&] { return Clipped(FTailStart, FTailTop, ToIndex, stop); }, clip);
    if (ToIndex < FTailTop) Stop = std::min(Stop, FTailStart);
}

int TGridAxisView::CalcShowHeight(int FromIndex, int ToIndex) {
    int start, stop;
    CalcShowRange(FromIndex, ToIndex, start, stop);
    return stop - start;
}

// The range without clipping to the screen. A range that enters the tail from above puts it behind
// the whole scrolling zone; one that lies within the tail is measured from FTailStart at both
// ends.
void TGridAxisView::CalcCanShowRange(int FromIndex, int ToIndex, int& Start, int& Stop) {
    // The full height of the scrolling zone, summed only when a range reaches the tail.
    auto tailBase = [this] { return int64_t(FScrollStart) + SumHeight(FScrollTop, FTailTop - 1, -1); };
    auto add = [this](int64_t base, int from, int to) { return Clamp32(base + SumHeight(from, to, -1)); };
    auto hidden = [&] { return Clamp32(tailBase() + FTailHeight); };
    Start = ZoneStart(FromIndex, hidden, add, add);
    Stop = ZoneStop(
        FromIndex, ToIndex, Start, true, hidden,
        [&] { return FromIndex < FTailTop ? add(tailBase(), FTailTop, ToIndex) : add(Start, FromIndex, ToIndex); },
        add);
}

void TGridAxisView::CalcCanShowRange(int FromIndex, int ToIndex, int MaxStop, int& Start, int& Stop) {
    // The sum may end early: once it passes this limit the zone reaches beyond MaxStop anyway, and
    // the minimum on the next line no longer depends on its exact value.
    const int64_t scroll = SumHeight(FScrollTop, FTailTop - 1, std::max<int64_t>(int64_t(MaxStop) - FShowStart, 0));
    const int maxStop = Clamp32(std::min<int64_t>(MaxStop, FScrollStart + scroll + FTailHeight));
    auto tail = [&](int64_t base, int from, int to) {
        const int64_t room = std::max<int64_t>(int64_t(maxStop) - FTailStart, 0);
        return Clamp32(base + std::min(SumHeight(from, to, room), room));
    };
    auto add = [&](int base, int from, int to) { return Clipped(base, from, to, maxStop); };
    auto hidden = [&] { return maxStop; };
    Start = ZoneStart(FromIndex, hidden, tail, add);
    Stop = ZoneStop(
        FromIndex, ToIndex, Start, false, hidden,
        [&] {
            return FromIndex < FTailTop ? tail(FScrollStart + scroll, FTailTop, ToIndex)
                                        : tail(Start, FromIndex, ToIndex);
        },
        add);
}

int TGridAxisView::CalcStart(int Index) {
    // The start of an index is the end of the one before it, which also holds when that one is
    // hidden and adds nothing.
    if (Index < 1) return FShowStart;
    int start, stop;
    CalcCanShowRange(Index - 1, Index - 1, GetShowStop(), start, stop);
    return stop;
}

int TGridAxisView::CalcStop(int Index) {
    int start, stop;
    CalcCanShowRange(Index, Index, GetShowStop(), start, stop);
    return stop;
}

int TGridAxisView::GetStartPos(int Index) {
    if (Index < 1) return FShowStart;
    int start, stop;
    // Tail positions come from the screen layout, where the tail is pinned; the others may lie
    // beyond the shown area.
    if (Index >= FTailTop)
        CalcShowRange(Index - 1, Index - 1, start, stop);
    else
        CalcCanShowRange(Index - 1, Index - 1, start, stop);
    return stop;
}

int TGridAxisView::GetStopPos(int Index) {
    int start, stop;
    if (Index >= FTailTop)
        CalcShowRange(Index, Index, start, stop);
    else
        CalcCanShowRange(Index, Index, start, stop);
    return stop;
}

// Hit tests and pages.

bool TGridAxisView::CalcHitInfo(int HitPoint, int& HitIndex, int& HitStart) {
    // HitStart receives the first pixel of the hit index. With FScrollStart 60, FViewTop 10 and
    // sizes of 20, point 95 has offset 35, hits index 11 and starts at 80. A point behind the tail
    // gives FHideTop and false, one before the shown area -1 and false. The end of the tail is
    // tested before its start, since a point behind it would pass both tests.
    TFit at;
    if (HitPoint >= FScrollStart && HitPoint < FTailStart) {
        at = FindIndexAt(HitPoint - FScrollStart, FViewTop, FTailTop - 1);
        HitStart = Clamp32(FScrollStart + at.Height);
    } else if (HitPoint >= GetTailStop()) {
        HitIndex = FHideTop;
        HitStart = GetTailStop();
        return false;
    } else if (HitPoint >= FTailStart) {
        at = FindIndexAt(HitPoint - FTailStart, FTailTop, FHideTop - 1);
        HitStart = Clamp32(FTailStart + at.Height);
    } else if (HitPoint >= FHeadStart && HitPoint < FScrollStart) {
        at = FindIndexAt(HitPoint - FHeadStart, FHeadTop, FScrollTop - 1);
        HitStart = Clamp32(FHeadStart + at.Height);
    } else if (HitPoint >= FShowStart) {
        HitIndex = 0;
        HitStart = FShowStart;
        return true;
    } else {
        HitIndex = -1;
        HitStart = 0;
        return false;
    }
    HitIndex = at.Index;
    return true;
}

int TGridAxisView::PrevPageGridIndex() {
    // Fills the height of the scrolling zone backwards from just above the view, but not beyond
    // its first visible index. With a room of 100 and sizes of 20, view top 30 gives 25.
    return std::max(FitBackward(int64_t(FTailStart) - FScrollStart, FViewTop - 1).Index, SuccCanShow(FScrollTop - 1));
}

int TGridAxisView::PrevPageScrollPos() { return CalcVisibeRows(FScrollTop, PrevPageGridIndex() - 1); }

// The next page begins with the first index that did not fit whole, so a cut-off one is seen in
// full there.
int TGridAxisView::SuccPageGridIndex() { return SuccCanShow(FViewBottom); }

int TGridAxisView::SuccPageScrollPos() { return CalcVisibeRows(FScrollTop, SuccPageGridIndex() - 1); }

int TGridAxisView::ScrollInViewIndex(int Top, int Bottom) {
    // Finds the view top that brings Top .. Bottom into view with little movement. Top above the
    // view scrolls up to it; a Bottom in view or in the tail leaves the view alone.
    const int a = SuccCanShow(FViewTop - 1);
    int result;
    if (Top < FScrollTop) {
        result = a;
    } else if (Top <= a) {
        result = SuccCanShow(Top - 1);
        if (result >= FTailTop) result = a;
    } else if (Bottom <= FViewBottom || (Bottom >= FTailTop && Bottom < FHideTop)) {
        result = FViewTop;
    } else {
        // Places Bottom at the lower edge: with a room of 100, sizes of 20 and Bottom 17 the view
        // starts at 13. If the range is taller than the room, Top wins and the lower end stays out
        // of view.
        result = FitBackward(int64_t(FTailStart) - FScrollStart, Bottom).Index;
        if (result > FMaxViewTop) result = FMaxViewTop;
        if (Top < result) result = SuccCanShow(Top - 1);
        if (result >= FTailTop) result = a;
    }
    return result == Count() ? 1 : result;
}

// A scroll position counts visible indices only. With FScrollTop 3 and index 5 hidden, index 7 has
// position 3, and ScrollPos2GridIndex leads from 3 back to 7.
int TGridAxisView::GridIndex2ScrollPos(int Index) { return CalcVisibeRows(FScrollTop, Index - 1); }

int TGridAxisView::ScrollPos2GridIndex(int ScrollPos) { return GetSuccCanShow(FScrollTop, ScrollPos); }
