/*
 * Keeps one axis of a grid divided into index 0, a head, a scrolling zone, a tail and a hidden
 * rest, and works out where each zone lies in pixels. Setters and listener reactions change the
 * zone tops or the hidden ranges, then recompute in a fixed order: head start, scroll start, tail
 * height, scroll limits and finally the view. Each step reads results of the earlier ones, so the
 * order matters. Events fire along the way, and handlers may veto or redirect scrolling and veto
 * hiding. The walks that sum sizes are shared by all these steps and stop early where only the
 * screen matters.
 */
#include "grid/axisview/GridAxisView.h"

#include <algorithm>
#include <cstring>

#include "runtime/ScopeGuard.h"
#include "runtime/Stream.h"

namespace {

int Clamp32(int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The stored zones: five int32 values padded with zeros to 64 bytes.
struct TAxisViewRecord {
    int32_t HeadTop, ScrollTop, ViewTop, TailTop, HideTop;
    uint8_t Reserved[44];
};
// Five times 4 bytes and 44 reserved ones make 64 without padding, so the struct can be written
// and read as one block.
static_assert(sizeof(TAxisViewRecord) == 64);

} // namespace

void CreateGridAxisViewIntf(const GUID& IID, Ref<IUnknown>& Obj) {
    // For another interface id Obj is left as it was.
    if (IsEqualIID(IID, IidOf<IGridAxisView>()))
        Obj = Ref<IUnknown>::Adopt(static_cast<IGridAxisView*>(new TGridAxisView));
}

// Events.

void TGridAxisView::DoHeadChange() {
    if (FOnHeadChange) FOnHeadChange(this);
}

// The tail height is renewed before the handler runs, so the handler sees the new value.
void TGridAxisView::DoTailChange() {
    UpdateTailHeight();
    if (FOnTailChange) FOnTailChange(this);
}

void TGridAxisView::DoAfterScroll(int OldTop) {
    UpdateView();
    if (FAfterScroll) FAfterScroll(this, OldTop);
}

// A handler may replace NewTop or clear CanScroll; SetViewTop looks at both afterwards.
void TGridAxisView::DoBeforeScroll(int& NewTop, bool& CanScroll) {
    if (FBeforeScroll) FBeforeScroll(this, NewTop, CanScroll);
}

void TGridAxisView::DoScrollChange() {
    UpdateScroll();
    if (FOnScrollChange) FOnScrollChange(this, FScrollCount);
}

void TGridAxisView::DoScrollUpdate(int FromIndex) {
    if (FOnScrollUpdate) FOnScrollUpdate(this, FromIndex);
}

// Zone positions.

void TGridAxisView::UpdateHeadStart() { FHeadStart = FShowStart + (Count() > 0 && GetVisible(0) ? Size(0) : 0); }

// Reads FHeadStart, so UpdateHeadStart has to run first. The sum ends once it exceeds FShowHeight,
// since a head taller than the window needs no exact end.
void TGridAxisView::UpdateScrollStart() {
    FScrollStart = Clamp32(FHeadStart + SumHeight(FHeadTop, FScrollTop - 1, FShowHeight));
}

void TGridAxisView::UpdateTailHeight() { FTailHeight = Clamp32(SumHeight(FTailTop, FHideTop - 1, FShowHeight)); }

// FMaxViewTop is the top of the last page, found by filling the room between head and tail
// backwards from the tail. With FScrollTop 1, FTailTop 101, a room of 100 and sizes of 20 it is
// 96, and FScrollCount becomes 96, for positions 0 to 95 when nothing is hidden.
void TGridAxisView::UpdateScroll() {
    FScrollHeight = Clamp32(SumHeight(FScrollTop, FTailTop - 1, FShowHeight));
    FMaxViewTop = FitBackward(int64_t(GetShowStop()) - FTailHeight - FScrollStart, FTailTop - 1).Index;
    if (FMaxViewTop < FScrollTop) FMaxViewTop = SuccCanShow(FScrollTop - 1);
    // With nothing visible in the scrolling zone FMaxViewTop can lie in the tail; the minimum
    // keeps tail indices out of the count.
    FScrollCount = CalcVisibeRows(FScrollTop, std::min(FMaxViewTop, FTailTop - 1));
    UpdateView();
}

// Brings the view top into range, then places the end of the view and the tail. The lowest index
// whose position changed is collected in changed and reported once, after all fields are set.
void TGridAxisView::UpdateView() {
    int changed = -1;
    auto mark = [&changed](int index) { changed = changed < 0 ? index : std::min(changed, index); };
    const int first = SuccCanShow(FScrollTop - 1);
    const int target = FViewTop < FScrollTop ? first : FViewTop > FMaxViewTop ? FMaxViewTop : FViewTop;
    if (target != FViewTop && !FCorrecting) {
        // Through the setter, so that the scroll events fire; a handler that keeps the view out of
        // range is overruled below, and the nested update does not correct again.
        FCorrecting = true;
        auto done = ScopeExit([this] { FCorrecting = false; });
        // The condition repeats the rule of CheckViewTop, so the setter is not called with a value
        // for which it would throw.
        if (target >= FScrollTop && (target < FTailTop || FScrollTop >= FTailTop)) SetViewTop(target);
        if (FViewTop < FScrollTop || FViewTop > FMaxViewTop) FViewTop = target;
        mark(FViewTop);
    }
    const int room = Clamp32(int64_t(GetShowStop()) - FTailHeight - FScrollStart);
    const int oldTailStart = FTailStart;
    FViewBottomBottom = -1;
    // Here the zone does not fit and is cut. FViewBottom becomes the last index that fits whole,
    // and the tail sits at the end of the shown area.
    if (room < FScrollHeight && FScrollHeight != 0) {
        TFit fit = FitForward(room, FViewTop);
        FViewBottom = fit.Index;
        // FitForward knows no zones: near the end of the scrolling zone it can run on into small
        // tail indices. The view is then pulled back before the tail and its height summed again.
        if (FViewBottom >= FTailTop) {
            FViewBottom = PrevCanShow(FTailTop);
            fit.Height = SumHeight(FViewTop, FViewBottom, -1);
        }
        // Not even the first index fits. It keeps its full size and pushes the tail down, instead
        // of leaving an empty view.
        if (fit.Height <= 0) {
            FTailStart = FViewBottomStop = FScrollStart + Size(FViewTop);
        } else {
            FTailStart = GetShowStop() - FTailHeight;
            FViewBottomStop = Clamp32(FScrollStart + fit.Height);
            // A gap is left above the tail. With a room of 110 and sizes of 20, five indices end
            // at 100 and the sixth fills the last 10 pixels as FViewBottomBottom. If no index
            // follows before the tail, the tail moves up to close the gap.
            if (FViewBottomStop < FTailStart) {
                const int next = SuccCanShow(FViewBottom);
                if (next < FTailTop)
                    FViewBottomBottom = next;
                else
                    FTailStart = FViewBottomStop;
            }
        }
    } else {
        // The whole zone fits, and the tail follows it directly.
        FTailStart = FScrollStart + FScrollHeight;
        FViewBottom = PrevCanShow(FTailTop);
        FViewBottomStop = FTailStart;
    }
    if (FTailStart != oldTailStart && FTailHeight > 0) mark(FTailTop);
    FScrollPos = CalcVisibeRows(FScrollTop, FViewTop - 1);
    if (changed >= 0) DoScrollUpdate(changed);
}

void TGridAxisView::UpdateFrom(int Index) {
    DoScrollChange();
    DoScrollUpdate(Index);
}

// Setters.

void TGridAxisView::SetAxisInfo(IGridAxisInfo* Value) {
    FAxisInfo = Value;
    // The cached sums belong to the sizes of the former axis.
    DropCaches();
}

// Accepts 1 up to FScrollTop, otherwise throws before anything is changed. The caches go because
// the expanded height is summed from FHeadTop on.
void TGridAxisView::SetHeadTop(int Value) {
    if (Value == FHeadTop) return;
    if (Value <= 0 || Value > FScrollTop) throw EGridAxis(L"表头开始位置无效");
    const int old = FHeadTop;
    FHeadTop = Value;
    DropCaches();
    UpdateScrollStart();
    DoHeadChange();
    UpdateFrom(std::min(old, Value));
}

// FScrollTop has to stay below FTailTop. The caches remain valid, as neither of their sums begins
// or ends at this border.
void TGridAxisView::SetScrollTop(int Value) {
    if (Value == FScrollTop) return;
    if (Value < FHeadTop || Value >= FTailTop) throw EGridAxis(L"滚动开始位置无效");
    const int old = FScrollTop;
    FScrollTop = Value;
    UpdateScrollStart();
    DoHeadChange();
    UpdateFrom(std::min(old, Value));
}

void TGridAxisView::SetTailTop(int Value) {
    if (Value == FTailTop) return;
    if (Value < FScrollTop || Value > Count()) throw EGridAxis(L"表尾开始位置无效");
    const int old = FTailTop;
    FTailTop = Value;
    if (Value > FHideTop) { // the hidden tail never starts before the tail
        FHideTop = Value;
        DropCaches();
    }
    DoTailChange();
    UpdateFrom(std::min(old, Value));
}

// The tail ends before Value; indices from there on are not shown although they are not marked
// hidden. Value may equal Count, which leaves no hidden rest.
void TGridAxisView::SetHideTop(int Value) {
    if (Value == FHideTop) return;
    if (Value < FTailTop || Value > Count()) throw EGridAxis(L"表尾结束位置无效");
    const int old = FHideTop;
    FHideTop = Value;
    DropCaches();
    DoTailChange();
    UpdateFrom(std::min(old, Value));
}

void TGridAxisView::CheckViewTop(int Value) {
    // When the scrolling zone is empty there is no valid index below the tail, so any value from
    // FScrollTop on passes.
    if (!(Value >= FScrollTop && (Value < FTailTop || FScrollTop >= FTailTop))) throw EGridAxis(L"滚动位置无效");
}

void TGridAxisView::SetViewTop(int Value) {
    if (Value == FViewTop) return;
    CheckViewTop(Value);
    int newTop = Value;
    bool canScroll = true;
    // The handler is asked before the field changes. A veto, or a redirection to the present top,
    // ends the call without further events.
    DoBeforeScroll(newTop, canScroll);
    if (!canScroll || newTop == FViewTop) return;
    CheckViewTop(newTop); // a handler's correction is held to the same rule
    const int old = FViewTop;
    FViewTop = newTop;
    DoAfterScroll(old);
}

// Makes Value the last whole index by choosing the view top that fits above it; near the start of
// the zone the first visible scroll index is the limit.
void TGridAxisView::SetViewBottom(int Value) {
    if (Value < FScrollTop || Value >= FTailTop) throw EGridAxis(L"滚动位置无效");
    SetViewTop(std::max(FitBackward(int64_t(FTailStart) - FScrollStart, Value).Index, SuccCanShow(FScrollTop - 1)));
}

void TGridAxisView::SetScrollPos(int Value) {
    // A position outside 0 .. FScrollCount - 1 is ignored, not reported as an error as in
    // SetViewTop.
    if (Value >= 0 && Value < FScrollCount) SetViewTop(ScrollPos2GridIndex(Value));
}

void TGridAxisView::SetShowStart(int Value) {
    if (Value < 0 || Value == FShowStart) return;
    FShowStart = Value;
    UpdateHeadStart();
    UpdateScrollStart();
    DoScrollChange();
}

void TGridAxisView::SetShowHeight(int Value) {
    if (Value != FShowHeight && Value > 0) {
        FShowHeight = Value;
        UpdateHeadStart();
        UpdateScrollStart();
        UpdateTailHeight(); // summed only up to the room, which changed
    }
    // Runs even when the height is unchanged or refused, so a call always renews the layout and
    // fires the scroll event.
    DoScrollChange();
}

void TGridAxisView::SetVisible(int Index, bool Visible) {
    if (Index < 0 || Index >= Count() || Visible == GetVisible(Index)) return;
    bool canChange = true;
    if (FBeforeHide) FBeforeHide(this, Index, Visible, canChange);
    if (!canChange) return;
    // A known expanded height is corrected by one size instead of being summed again. Index 0 is
    // not part of that sum.
    if (FExpandSum >= 0 && Index >= FHeadTop && Index < FHideTop) FExpandSum += Visible ? Size(Index) : -Size(Index);
    if (Visible)
        FHideRows.Show(Index);
    else
        FHideRows.Hide(Index);
    if (Index == 0) UpdateHeadStart();
    if (Index < FScrollTop) UpdateScrollStart();
    if (Index >= FTailTop && Index < FHideTop) UpdateTailHeight();
    // An index between 0 and the head, or in the hidden rest, takes no room on screen, so the
    // layout stays.
    if (Index == 0 || (Index >= FHeadTop && Index < FHideTop)) DoScrollChange();
    DoScrollUpdate(Index);
    if (FAfterHide) FAfterHide(this, Index, Visible);
}

// Sets many flags with one layout update, while the before and after events still come per index.
// Flags that fall before index 0 or beyond the count are dropped: FromIndex -2 with five flags
// applies the last three to 0, 1 and 2.
void TGridAxisView::SetVisibles(int FromIndex, const std::vector<bool>& Visible) {
    const int count = Count();
    const int skip = std::max(0, -FromIndex);
    const int from = FromIndex + skip;
    const int n = int(std::min<int64_t>(int64_t(Visible.size()) - skip, int64_t(count) - from));
    if (n <= 0) return;
    std::vector<bool> hidden(static_cast<size_t>(n));
    std::vector<int> changed;
    for (int i = 0; i < n; ++i) {
        const int index = from + i;
        const bool was = GetVisible(index), wanted = Visible[size_t(i + skip)];
        bool canChange = wanted != was;
        if (canChange && FBeforeHide) FBeforeHide(this, index, wanted, canChange);
        // A vetoed or unchanged index keeps its present state, because the rewrite below covers it
        // as well.
        hidden[size_t(i)] = canChange ? !wanted : !was;
        if (canChange) changed.push_back(index);
    }
    if (changed.empty()) return;
    // Has to run before Assign: GetVisible still gives the old state here, so a visible index is
    // one about to be hidden and its size is taken off.
    for (int index : changed)
        if (FExpandSum >= 0 && index >= FHeadTop && index < FHideTop)
            FExpandSum += GetVisible(index) ? -Size(index) : Size(index);
    // Only the stretch that changed is rewritten.
    const int first = changed.front(), last = changed.back();
    FHideRows.Assign(first, std::vector<bool>(hidden.begin() + (first - from), hidden.begin() + (last - from) + 1));
    if (first == 0) UpdateHeadStart();
    if (first < FScrollTop) UpdateScrollStart();
    const auto in = [&](int lo, int hi) {
        // Binary search works because changed was filled in rising order.
        const auto at = std::lower_bound(changed.begin(), changed.end(), lo);
        return at != changed.end() && *at < hi;
    };
    if (in(FTailTop, FHideTop)) UpdateTailHeight();
    if (first == 0 || in(FHeadTop, FHideTop)) DoScrollChange();
    DoScrollUpdate(first);
    if (FAfterHide)
        for (int index : changed) FAfterHide(this, index, GetVisible(index));
}

// Takes the marked indices out of the hidden ranges only; the zone tops keep their values. Without
// hidden ranges or marks there is nothing to do and no event fires.
void TGridAxisView::DeleteMarked(int FromIndex, const std::vector<bool>& Removed) {
    if (FromIndex < 0 || FHideRows.Empty()) return;
    const auto first = std::find(Removed.begin(), Removed.end(), true);
    if (first == Removed.end()) return;
    FHideRows.DeleteMarked(FromIndex, Removed);
    Recalc();
    DoScrollUpdate(FromIndex + int(first - Removed.begin()));
}

std::vector<bool> TGridAxisView::GetVisibles(int FromIndex, int Count) {
    std::vector<bool> visible = FHideRows.HiddenOf(FromIndex, Count);
    visible.flip();
    return visible;
}

void TGridAxisView::ResetVisible() {
    if (FHideRows.Empty()) return;
    // The first hidden index is read before the ranges are cleared, as the update is reported from
    // there.
    const int first = FHideRows.First();
    FHideRows.Clear();
    DropCaches();
    UpdateHeadStart();
    UpdateScrollStart();
    UpdateTailHeight();
    UpdateFrom(first);
}

// Listener reactions.

void TGridAxisView::Normalize() {
    // Restores 1 <= FHeadTop <= FScrollTop <= FTailTop <= FHideTop <= max(Count, 1). The outermost
    // border is clamped first, since each following one is limited by its already corrected
    // neighbour. FViewTop is only raised here; a value that is too high is corrected by UpdateView
    // through Recalc.
    const int count = std::max(Count(), 1);
    FHideTop = std::clamp(FHideTop, 1, count);
    FTailTop = std::clamp(FTailTop, 1, FHideTop);
    FScrollTop = std::clamp(FScrollTop, 1, FTailTop);
    FHeadTop = std::clamp(FHeadTop, 1, FScrollTop);
    FViewTop = std::max(FViewTop, FScrollTop);
    Recalc();
}

void TGridAxisView::Recalc() {
    DropCaches();
    UpdateHeadStart();
    UpdateScrollStart();
    UpdateTailHeight();
    DoScrollChange();
}

void TGridAxisView::AfterReset(TSender*, int) {
    FHeadTop = FScrollTop = FViewTop = 1;
    FTailTop = FHideTop = std::max(Count(), 1);
    FHideRows.Clear();
    Recalc();
}

void TGridAxisView::AfterCountChange(TSender*, int OldCount) {
    const int count = Count();
    FHideRows.Limit(count);
    if (FHeadTop >= count) FHeadTop = 1;
    if (FScrollTop >= count) FScrollTop = FHeadTop;
    // Borders that stood at the old end follow the new one: with OldCount 100 and both at 100, a
    // count of 120 moves both to 120. A tail that began at 98 keeps its start and only its end
    // grows.
    if (FTailTop == OldCount || FTailTop >= count) FTailTop = FHideTop = count;
    if (FHideTop == OldCount || FHideTop >= count) FHideTop = count;
    if (FViewTop >= count) {
        FViewTop = SuccCanShow(FScrollTop - 1);
        if (FViewTop >= FTailTop) FViewTop = FScrollTop;
    }
    Normalize();
}

void TGridAxisView::AfterSizeChange(TSender*, int ChgIndex, int OldSize) {
    // The cached sums follow the change; everything else is summed only as far as the screen reaches.
    const int64_t delta = int64_t(Size(ChgIndex)) - OldSize;
    // Saved first, because Recalc drops both caches. A size going from 20 to 35 then adds 15; a
    // negative value was never summed and stays unknown.
    const int64_t full = FFullHeight, expand = FExpandSum;
    Recalc();
    if (full >= 0) FFullHeight = full + delta;
    if (expand >= 0)
        FExpandSum = expand + (ChgIndex >= FHeadTop && ChgIndex < FHideTop && GetVisible(ChgIndex) ? delta : 0);
}

void TGridAxisView::AfterInsert(TSender*, int InsIndex, int InsCount) {
    if (InsCount <= 0) return;
    FHideRows.Insert(InsIndex, InsCount);
    // An insertion exactly at one of these tops leaves it in place, so the new indices join the
    // zone that begins there. At the tail top the comparison includes equality: inserting 3 at
    // FTailTop 20 moves it to 23, and the new indices scroll.
    for (int* top : {&FHeadTop, &FScrollTop, &FViewTop})
        if (InsIndex < *top) *top += InsCount;
    for (int* top : {&FTailTop, &FHideTop})
        if (InsIndex <= *top) *top += InsCount;
    Normalize();
}

void TGridAxisView::AfterDelete(TSender*, int DelIndex, int DelCount) {
    if (DelCount <= 0) return;
    FHideRows.Delete(DelIndex, DelCount);
    const int64_t stop = int64_t(DelIndex) + DelCount;
    // A border behind the deleted stretch moves up by its length, one inside it falls to its
    // start. Deleting 4 from 10 turns 20 into 16 and 12 into 10, while 8 stays.
    for (int* top : {&FHeadTop, &FScrollTop, &FViewTop, &FTailTop, &FHideTop})
        if (*top >= DelIndex) *top = *top >= stop ? *top - DelCount : DelIndex;
    Normalize();
}

// Zone tops and hidden ranges stay at their positions; just the sums and pixel positions are taken
// anew.
void TGridAxisView::AfterMove(TSender*, int, int, int) { Recalc(); }

void TGridAxisView::AfterExchange(TSender*, int, int, int) { Recalc(); }

// Stream form.

void TGridAxisView::SaveToStream(TStream& Stream) {
    // The hidden ranges come before the record, and LoadFromStream reads them in the same order.
    FHideRows.SaveToStream(Stream);
    TAxisViewRecord record{};
    record.HeadTop = FHeadTop;
    record.ScrollTop = FScrollTop;
    record.ViewTop = FViewTop;
    record.TailTop = FTailTop;
    record.HideTop = FHideTop;
    Stream.WriteBuffer(&record, sizeof record);
}

void TGridAxisView::LoadFromStream(TStream& Stream) {
    // Everything is read into locals first, so an exception while reading leaves the present state
    // untouched.
    THideRowsRange hidden;
    hidden.LoadFromStream(Stream);
    TAxisViewRecord record;
    Stream.ReadBuffer(&record, sizeof record);
    // Ranges stored for a longer axis are cut to the present count.
    hidden.Limit(Count());
    FHideRows = std::move(hidden);
    Recalc();
    // Scroll top before head top, so that a stored head beyond the current scroll top is taken, and
    // the other way round when the stored scroll top lies before the current head.
    if (record.ScrollTop >= FHeadTop) {
        // With head and scroll top both at 1 and 3 and 5 stored, setting the head first would
        // throw, as 3 lies beyond 1.
        SetScrollTop(record.ScrollTop);
        SetHeadTop(record.HeadTop);
    } else {
        // With 6 and 8 present and 2 and 4 stored, the scroll top first would throw, as 4 lies
        // before 6.
        SetHeadTop(record.HeadTop);
        SetScrollTop(record.ScrollTop);
    }
    // Likewise the tail first when the stored view top lies beyond the current tail.
    if (record.ViewTop >= FTailTop) {
        // SetTailTop raises FHideTop when needed, so the hide top can follow it in both branches.
        // All values pass the setters' checks, and a stored border out of range throws.
        SetTailTop(record.TailTop);
        SetHideTop(record.HideTop);
        SetViewTop(record.ViewTop);
    } else {
        SetViewTop(record.ViewTop);
        SetTailTop(record.TailTop);
        SetHideTop(record.HideTop);
    }
}
