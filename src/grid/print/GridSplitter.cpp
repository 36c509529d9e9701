/*
 * Keeps the page breaks of a grid's columns and rows and computes them lazily. Two listeners hear
 * the grid's changes, adjust the manual breaks and the print settings at once, and mark the axis
 * stale; the next reader goes through Settle, which runs Compute for the stale axes. Each axis has
 * a list of the breaks in force, a list of the manual ones and a list of groups. Change handlers
 * use Raw, since computing in the middle of an adjustment would mix old and new indices.
 */
#include "grid/print/GridSplitter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "grid/print/PageSplit.h"
#include "grid/print/PrintErrors.h"

// One template serves both axes, and FAxis tells the splitter which one changed. As the owner is
// not counted, a grid that holds a listener does not keep the splitter alive.
template <class I> class TGridSplitter::TListener : public ComObject<I> {
public:
    TListener(TGridSplitter* owner, TDivOrientation axis) : FOwner(owner), FAxis(axis) {}
    void Detach() noexcept { FOwner = nullptr; }

    void AfterReset(TSender*, int) override {
        if (FOwner) FOwner->AxisReset();
    }
    void BeforeReset(TSender*, int, bool&) override {}
    void AfterCountChange(TSender*, int) override {
        if (FOwner) FOwner->AxisCountChanged(FAxis);
    }
    void BeforeCountChange(TSender*, int, bool&) override {}
    void AfterSizeChange(TSender*, int, int) override { Changed(); }
    void BeforeSizeChange(TSender*, int, int, bool&) override {}
    void AfterInsert(TSender*, int InsIndex, int InsCount) override {
        if (FOwner) FOwner->AxisInserted(FAxis, InsIndex, InsCount);
    }
    void BeforeInsert(TSender*, int, int, bool&) override {}
    void AfterDelete(TSender*, int DelIndex, int DelCount) override {
        if (FOwner) FOwner->AxisDeleted(FAxis, DelIndex, DelCount);
    }
    void BeforeDelete(TSender*, int, int, bool&) override {}
    // Moves and exchanges, like size changes, just make the breaks stale; manual breaks and print
    // settings keep their index numbers.
    void AfterMove(TSender*, int, int, int) override { Changed(); }
    void BeforeMove(TSender*, int, int, int, bool&) override {}
    void AfterExchange(TSender*, int, int, int) override { Changed(); }
    void BeforeExchange(TSender*, int, int, int, bool&) override {}

private:
    void Changed() {
        if (FOwner) FOwner->AxisChanged(FAxis);
    }
    TGridSplitter* FOwner; // not counted; cleared when the splitter goes
    TDivOrientation FAxis;
};

TGridSplitter::TGridSplitter()
    : FColListener(MakeRef<TListener<IGridColListener>>(this, doHorizontal)),
      FRowListener(MakeRef<TListener<IGridRowListener>>(this, doVertical)) {}

TGridSplitter::~TGridSplitter() {
    // Detached first, so that no notice can reach a splitter in destruction, even one raised
    // during the removal below or by a grid that outlives it.
    FColListener->Detach();
    FRowListener->Detach();
    if (FGridData)
        if (Ref<IGridDataEvent> agent = FGridData->GetEventAgent()) {
            agent->RemoveColAxisListener(static_cast<IGridColListener*>(FColListener.Get()));
            agent->RemoveRowAxisListener(static_cast<IGridRowListener*>(FRowListener.Get()));
        }
}

void TGridSplitter::SetGridData(IGridData* Value) {
    if (FGridData.Get() == Value) return;
    if (FGridData)
        if (Ref<IGridDataEvent> agent = FGridData->GetEventAgent()) {
            // Without the removal, changes in the old grid would go on shifting the breaks of the
            // new one.
            agent->RemoveColAxisListener(static_cast<IGridColListener*>(FColListener.Get()));
            agent->RemoveRowAxisListener(static_cast<IGridRowListener*>(FRowListener.Get()));
        }
    FGridData = Value;
    if (FGridData)
        if (Ref<IGridDataEvent> agent = FGridData->GetEventAgent()) {
            // Resets and count changes reported while the listeners are being added are ignored;
            // acting on them would wipe breaks and print settings that belong to this grid. The
            // flag must drop on failure too, or later notices would be lost.
            FRegistering = true;
            try {
                agent->AddColAxisListener(static_cast<IGridColListener*>(FColListener.Get()));
                agent->AddRowAxisListener(static_cast<IGridRowListener*>(FRowListener.Get()));
            } catch (...) {
                FRegistering = false;
                throw;
            }
            FRegistering = false;
        }
}

void TGridSplitter::SetPrintInfo(IGridPrintInfo* Value) { FPrintInfo = Value; }

HRESULT TGridSplitter::QueryMore(REFIID iid, void** out) {
    // A reference obtained this way counts on the listener and not on the splitter.
    if (IsEqualIID(iid, IidOf<IGridColListener>())) return FColListener->QueryInterface(iid, out);
    if (IsEqualIID(iid, IidOf<IGridRowListener>())) return FRowListener->QueryInterface(iid, out);
    return E_NOINTERFACE;
}

// Brings both axes up to date before handing one out, so public methods that read or edit breaks
// start here.
TGridSplitter::TAxisBreaks& TGridSplitter::Axis(TDivOrientation Orientation) {
    Settle();
    return Raw(Orientation);
}

void TGridSplitter::Settle() {
    // Compute calls the grid and the settings, which may call back into the splitter. The flag
    // makes such a nested call return at once and see the lists as they stand, instead of
    // recursing.
    if (FSettling || (!FCols.Stale && !FRows.Stale)) return;
    FSettling = true;
    try {
        if (FCols.Stale) Compute(doHorizontal);
        if (FRows.Stale) Compute(doVertical);
    } catch (...) {
        FSettling = false;
        throw;
    }
    FSettling = false;
}

void TGridSplitter::MarkStale(TDivOrientation Orientation) { Raw(Orientation).Stale = true; }

Ref<IGridAxisPrintInfo> TGridSplitter::AxisInfo(TDivOrientation Orientation) {
    if (!FPrintInfo) return nullptr;
    return Orientation == doHorizontal ? FPrintInfo->GetColInfo() : FPrintInfo->GetRowInfo();
}

bool TGridSplitter::IsEmpty() {
    Settle();
    return FIsEmpty;
}

// Empties both axes, manual breaks and groups included, and marks them current. After Clear the
// lists therefore stay empty until something marks an axis stale; Reset does that itself.
void TGridSplitter::ClearLists() {
    for (TAxisBreaks* axis : {&FCols, &FRows}) {
        axis->List.Clear();
        axis->Fixed.Clear();
        axis->Group.Clear();
        axis->Stale = false;
    }
    FIsEmpty = true;
}

void TGridSplitter::Clear() { ClearLists(); }

namespace {
// The distinct values of an array, ascending.
std::vector<int> SortedValues(const T32bArray& array) {
    std::vector<int> values(array.Memory(), array.Memory() + array.Count());
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}
} // namespace

void TGridSplitter::Compute(TDivOrientation Orientation) {
    TAxisBreaks& axis = Raw(Orientation);
    // Dropped before the work, so that a mark set while computing survives and leads to another
    // run.
    axis.Stale = false;
    if (!FPrintInfo) return;
    Ref<IGridData> grid = FGridData ? FGridData : FPrintInfo->GetGridData();
    if (!grid) return;
    if (!FPrintInfo->GetCanSplitt()) {
        // Clears the other axis and its stale mark too, so when this happens for the columns,
        // Settle skips the rows.
        ClearLists();
        return;
    }
    // With ssAuto the breaks are computed, taking the manual ones as input. With ssManule alone
    // they are a copy of the manual ones, and with any other set the present list stays.
    if (FStyles.Contains(ssAuto)) {
        Ref<IGridAxisPrintInfo> info = AxisInfo(Orientation);
        const bool cols = Orientation == doHorizontal;
        const int count = cols ? grid->GetColCount() : grid->GetRowCount();
        // Index 0 is never laid out. With a count of 10, a first index of 12 becomes 9 and one of
        // 0 becomes 1; with a count of 1, first is 1 and last 0, so nothing is printed.
        const int first = std::max(std::min(info->GetFirstPrint(), count - 1), 1);
        const int last = std::min(info->GetLastPrint(), count - 1);
        TAxisLayout layout;
        const T32bArray& printRows = info->GetPrintRows();
        if (printRows.IsEmpty()) {
            for (int i = first; i <= last; ++i) layout.Items.push_back(i);
        } else {
            // Computed in 64 bits because loaded settings may hold an extreme last index. A range
            // that ends before it starts gives 0 or less, and the loop does not run.
            const int64_t taken = std::min<int64_t>(int64_t(last) - first + 1, printRows.Count());
            for (int32_t k = 0; k < taken; ++k)
                if (const int i = printRows.Items(k); i >= first && i <= last) layout.Items.push_back(i);
            std::sort(layout.Items.begin(), layout.Items.end());
            layout.Items.erase(std::unique(layout.Items.begin(), layout.Items.end()), layout.Items.end());
        }
        // Sizes run parallel to Items: entry k is the width or height of the index in Items[k].
        layout.Sizes.reserve(layout.Items.size());
        for (int i : layout.Items) layout.Sizes.push_back(cols ? grid->GetColWidths(i) : grid->GetRowHeights(i));
        layout.Heads = SortedValues(info->GetHeadRows());
        layout.Tails = SortedValues(info->GetTailRows());
        layout.Manual = SortedValues(axis.Fixed);
        // A page holds at least the first printed index.
        const int64_t reserve = info->GetReserveZone();
        int64_t usable = info->GetUsableHeight();
        // With 100 usable, 30 reserved and a first size of 90, the 70 left are too few, so the
        // extent becomes 120. It is written back to the settings, where later readers see the
        // larger value.
        if (!layout.Items.empty() && usable - reserve < layout.Sizes.front()) {
            usable = std::min<int64_t>(layout.Sizes.front() + reserve, INT32_MAX);
            info->SetUsableHeight(int(usable));
        }
        const int zoom = info->GetZoomProportion();
        // The page's room in unzoomed units: 1000 free pixels hold 2000 at 50 percent and 500 at
        // 200 percent.
        layout.Capacity = zoom > 0 ? int64_t(std::nearbyint(double(usable - reserve) * 100 / zoom)) : 0;
        layout.RowsPerPage = info->GetRowsPerPage();
        layout.TotalPages = info->GetTotalPages();
        layout.Mode = info->GetSplitMode();
        const std::vector<int> breaks = SplitAxis(layout);
        axis.List.Clear();
        axis.List.SetCapacity(int32_t(breaks.size()));
        for (int b : breaks) axis.List.Add(b);
    } else if (FStyles == TSplitterStates{ssManule}) {
        axis.List.Assign(&axis.Fixed);
    }
    axis.List.Sort();
    axis.List.RemoveDuplicateValues();
    // Empty means not laid out, not free of breaks: an axis that fits on one page also ends with
    // false here.
    FIsEmpty = false;
}

void TGridSplitter::CalcSplitterPos(TDivOrientation Orientation) { MarkStale(Orientation); }

void TGridSplitter::Reset() {
    // Must come before the marks at the end, because it clears them.
    ClearLists();
    if (FPrintInfo) {
        Ref<IGridData> grid = FGridData ? FGridData : FPrintInfo->GetGridData();
        for (TDivOrientation o : {doHorizontal, doVertical}) {
            Ref<IGridAxisPrintInfo> info = AxisInfo(o);
            info->GetHeadRows().Clear();
            info->GetTailRows().Clear();
            info->GetPrintRows().Clear();
            info->SetFirstPrint(1);
            info->SetReserveZone(0);
            if (grid) info->SetLastPrint((o == doHorizontal ? grid->GetColCount() : grid->GetRowCount()) - 1);
        }
    }
    MarkStale(doHorizontal);
    MarkStale(doVertical);
}

void TGridSplitter::SetSplitterStyle(TSplitterStates AStyles) {
    // Breaks still pending are computed under the old styles first. After a change, manual breaks
    // survive only if the new styles contain ssManule, and the rest are worked out anew at the
    // next read.
    Settle();
    if (AStyles == FStyles) return;
    for (TAxisBreaks* axis : {&FCols, &FRows}) {
        axis->List.Clear();
        if (!AStyles.Contains(ssManule)) axis->Fixed.Clear();
    }
    FStyles = AStyles;
    MarkStale(doHorizontal);
    MarkStale(doVertical);
}

int TGridSplitter::GetBreak(TDivOrientation Orientation, int Index) {
    const TCommonArray& list = Axis(Orientation).List;
    return Index >= 0 && Index < list.Count() ? list.Items(Index) : -1;
}

void TGridSplitter::SetBreak(TDivOrientation Orientation, int Index, int Value) {
    TAxisBreaks& axis = Axis(Orientation);
    if (Index < 0 || Index >= axis.List.Count()) return;
    // Taken before the deletion, as the manual list is searched by value. The moved break becomes
    // manual; if Value is already a break the two merge, so setting the first of 5, 9, 14 to 9
    // leaves 9, 14. Indices held by the caller may then be out of date.
    const int old = axis.List.Items(Index);
    if (old == Value) return;
    axis.List.Delete(Index);
    axis.List.sAddNoDup(Value);
    axis.Fixed.sRemove(old);
    axis.Fixed.sAddNoDup(Value);
}

bool TGridSplitter::GetFixed(TDivOrientation Orientation, int Index) {
    TAxisBreaks& axis = Axis(Orientation);
    return Index >= 0 && Index < axis.List.Count() && axis.Fixed.sInArray(axis.List.Items(Index));
}

// Works on the manual list alone: a break released here stays in force until the axis is next
// computed.
void TGridSplitter::SetFixed(TDivOrientation Orientation, int Index, bool Fixed) {
    TAxisBreaks& axis = Axis(Orientation);
    if (Index < 0 || Index >= axis.List.Count()) return;
    const int value = axis.List.Items(Index);
    if (Fixed)
        axis.Fixed.sAddNoDup(value);
    else
        axis.Fixed.sRemove(value);
}

// Entered in both lists: the first makes it visible at once, the second lets it survive a
// recomputation.
void TGridSplitter::InsertBreak(TDivOrientation Orientation, int Value) {
    TAxisBreaks& axis = Axis(Orientation);
    axis.List.sAddNoDup(Value);
    axis.Fixed.sAddNoDup(Value);
}

// An automatic break is not remembered as deleted and may return when the axis is computed again.
void TGridSplitter::DeleteBreak(TDivOrientation Orientation, int Value) {
    TAxisBreaks& axis = Axis(Orientation);
    axis.List.sRemove(Value);
    axis.Fixed.sRemove(Value);
    axis.Group.RemoveAll(Value);
}

bool TGridSplitter::FindBreak(TDivOrientation Orientation, int Value, int& Index) {
    int32_t at = 0;
    const bool found = Axis(Orientation).List.Find(Value, at);
    // Written whether or not the value was found.
    Index = at;
    return found;
}

// ---- the grid's notices

void TGridSplitter::AxisReset() {
    if (!FRegistering) Reset();
}

void TGridSplitter::AxisCountChanged(TDivOrientation Orientation) {
    if (FRegistering) return;
    // The listed indices may no longer exist under the new count. The first and last index can
    // stay, since Compute limits them to the grid.
    if (Ref<IGridAxisPrintInfo> info = AxisInfo(Orientation)) info->GetPrintRows().Clear();
    MarkStale(Orientation);
}

namespace {
// Loaded settings may hold any index: sums stop at the largest one.
int Moved(int value, int by) { return int(std::min<int64_t>(int64_t(value) + by, INT32_MAX)); }
// Every value at or above `from` moves on by `by`; the array keeps its order.
void ShiftFrom(T32bArray& array, int from, int by) {
    // Inserting 2 at 5 turns 3, 5, 8 into 3, 7, 10.
    for (int32_t k = 0; k < array.Count(); ++k)
        if (const int v = array.Items(k); v >= from) array.SetItems(k, Moved(v, by));
}
// Values in lo .. hi leave the array; later ones move back by the block's length.
void CutBlock(T32bArray& array, int lo, int hi) {
    // Cutting 4 to 5 turns 2, 4, 5, 9 into 2, 7. The write position never passes the read
    // position, so the array can be compacted in place.
    const int length = hi - lo + 1;
    int32_t kept = 0;
    for (int32_t k = 0; k < array.Count(); ++k) {
        const int v = array.Items(k);
        if (v >= lo && v <= hi) continue;
        array.SetItems(kept++, v > hi ? v - length : v);
    }
    array.AdjustCount(kept, false);
}
bool Holds(const T32bArray& array, int value) { return array.IndexOf(value) >= 0; }
} // namespace

void TGridSplitter::AxisInserted(TDivOrientation Orientation, int Index, int Count) {
    if (Count <= 0) return;
    // The manual breaks move at once, a break at Index along with its row or column; the computed
    // list is left alone because it is rebuilt from them.
    ShiftFrom(Raw(Orientation).Fixed, Index, Count);
    if (Ref<IGridAxisPrintInfo> info = AxisInfo(Orientation)) {
        const Ref<IGridData> grid = FGridData;
        // The grid already counts the new entries: 12 now with 2 inserted means 10 before, so an
        // insertion at 10 was at the end. Without a grid, -1 matches no real index.
        const int oldCount =
            grid ? (Orientation == doHorizontal ? grid->GetColCount() : grid->GetRowCount()) - Count : -1;
        const bool atEnd = Index == oldCount;
        const int firstPrint = info->GetFirstPrint(), lastPrint = info->GetLastPrint();
        // An insertion exactly at the first printed index leaves it in place, so the new entries
        // are printed.
        if (Index < firstPrint) info->SetFirstPrint(Moved(firstPrint, Count));
        // A range that reached the end grows with the grid: with a last index of 9 and 2 entries
        // appended at 10, it becomes 11.
        if (lastPrint >= Index || (atEnd && int64_t(Index) == int64_t(lastPrint) + 1))
            info->SetLastPrint(Moved(lastPrint, Count));
        ShiftFrom(info->GetHeadRows(), Index, Count);
        T32bArray& printRows = info->GetPrintRows();
        if (!printRows.IsEmpty()) {
            // Asked before the shift, which moves Index itself out of the list. New entries join
            // the list if their neighbour was in it; they are appended out of order, which Compute
            // sorts out.
            const bool inside = Holds(printRows, Index) || (atEnd && Holds(printRows, Index - 1));
            ShiftFrom(printRows, Index, Count);
            if (inside)
                for (int i = 0; i < Count; ++i) printRows.Add(Index + i);
        }
    }
    MarkStale(Orientation);
}

void TGridSplitter::AxisDeleted(TDivOrientation Orientation, int Index, int Count) {
    if (Count <= 0) return;
    const int hi = Index + Count - 1;
    CutBlock(Raw(Orientation).Fixed, Index, hi);
    if (Ref<IGridAxisPrintInfo> info = AxisInfo(Orientation)) {
        CutBlock(info->GetPrintRows(), Index, hi);
        CutBlock(info->GetHeadRows(), Index, hi);
        int64_t firstPrint = info->GetFirstPrint();
        if (Index < firstPrint) {
            // With a first index of 5, deleting 3 and 4 gives 3. Deleting 3 to 6 would give 1, but
            // the bound holds it at 3, where the first entry after the block now stands.
            firstPrint = std::max<int64_t>(firstPrint - Count, std::max(Index, 1));
            info->SetFirstPrint(int(firstPrint));
        }
        // Counts just the deleted entries up to the last index: with 8 as last, deleting 6 to 9
        // takes off 3 and gives 5. The result never falls below the adjusted first index.
        if (const int64_t lastPrint = info->GetLastPrint(); lastPrint >= Index)
            info->SetLastPrint(int(std::max(lastPrint - std::min<int64_t>(Count, lastPrint - Index + 1), firstPrint)));
    }
    MarkStale(Orientation);
}

// ---- stream

void TGridSplitter::LoadFromStream(TStream& Stream) {
    const uint32_t version = Stream.ReadValue<uint32_t>();
    // The high half must match the marker and the version must not exceed 3, before any member is
    // touched.
    if ((version >> 16) != (StreamVersion >> 16) || (version & 0xFFFF) > 3) throw EGridSplitter(VersionMismatchText);
    TCommonArray lists[6]; // column breaks, manual column breaks, row breaks, manual row breaks, row and column groups
    for (int i = 0; i < 4; ++i) {
        lists[i].LoadFromStream(Stream);
        lists[i].Sort();
    }
    // Streams below version 2 keep the present flag and styles. Below version 3 the two group
    // lists stay empty, so the swap further down empties the groups.
    bool isEmpty = FIsEmpty;
    TSplitterStates styles = FStyles;
    if ((version & 0xFFFF) >= 2) {
        isEmpty = Stream.ReadValue<uint8_t>() != 0;
        styles = TSplitterStates::FromBits(uint32_t(Stream.ReadValue<int32_t>()) & 0xFF);
    }
    if ((version & 0xFFFF) >= 3) {
        lists[4].LoadFromStream(Stream);
        lists[5].LoadFromStream(Stream);
    }
    // Swapped in after the last read, so a stream that fails earlier leaves the breaks alone.
    FCols.List.Swap(lists[0]);
    FCols.Fixed.Swap(lists[1]);
    FRows.List.Swap(lists[2]);
    FRows.Fixed.Swap(lists[3]);
    FRows.Group.Swap(lists[4]);
    FCols.Group.Swap(lists[5]);
    // The stored breaks are taken as they are and not recomputed until an axis is marked stale
    // again.
    FCols.Stale = FRows.Stale = false;
    FIsEmpty = isEmpty;
    FStyles = styles;
}

void TGridSplitter::SaveToStream(TStream& Stream) {
    // Pending changes are computed first, so that the lists, the flag and the styles written
    // agree. The groups go rows first, unlike the break lists, and LoadFromStream expects that.
    Settle();
    Stream.WriteValue<uint32_t>(StreamVersion);
    FCols.List.SaveToStream(Stream);
    FCols.Fixed.SaveToStream(Stream);
    FRows.List.SaveToStream(Stream);
    FRows.Fixed.SaveToStream(Stream);
    Stream.WriteValue<uint8_t>(FIsEmpty);
    Stream.WriteValue<int32_t>(int32_t(FStyles.Bits()));
    FRows.Group.SaveToStream(Stream);
    FCols.Group.SaveToStream(Stream);
}
