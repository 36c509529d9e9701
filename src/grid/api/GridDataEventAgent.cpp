/*
 * Passes a grid's events on to the listeners registered for them. Cell, edit, merge, show text and
 * update listeners sit in plain lists walked by Notify; column and row listeners sit in two
 * TGridAxisListeners, which also limit the axis size and bring a new listener up to date.
 * Questions asked before a change carry a bool that a listener can clear to end the round, while
 * conversions and later reports have no such stop. The code only relays: it is up to the caller to
 * ask first, test the bool, make the change and then report it.
 */
#include "grid/api/GridDataEventAgent.h"

#include <algorithm>
#include <type_traits>

#include "grid/api/GridDataIntf.h"
#include "grid/api/GridError.h"

namespace {
// Calls `call` on every listener of `list` in order; with `veto`, stops after the first listener that
// leaves it false. Each listener is held while it is called, and the list is read afresh after each
// call, so a listener that takes itself off the list does not break the round.
template <class I, class Call> void Notify(const std::vector<Ref<I>>& list, Call call, const bool* veto = nullptr) {
    // The size is read again on each pass, so a listener that is appended during a call is reached
    // in the same round. An iterator could not be used here, as growth of the vector would
    // invalidate it.
    for (size_t i = 0; i < list.size(); ++i) {
        // A reference into the vector would dangle if the call made the list grow or shrink, so
        // the copy has to stay.
        const Ref<I> listener = list[i]; // NOLINT(performance-unnecessary-copy-initialization)
        call(*listener);
        // The flag is tested after the call, so one that is already false on entry still reaches
        // the first listener. If the second of three listeners clears it, the third is not asked
        // and the first hears nothing of the refusal.
        if (veto && !*veto) return;
    }
}
} // namespace

// --- one axis ---

template <class I> bool TGridAxisListeners::Add(I* item) {
    if (!item) return false;
    // Identity is a bare pointer used only for comparison; the Ref members of the entry keep the
    // listener alive. It comes from the interface passed in, so Remove should be given the same
    // interface pointer as Add.
    IUnknown* identity = item;
    const bool present =
        std::any_of(FEntries.begin(), FEntries.end(), [identity](const TEntry& e) { return e.Identity == identity; });
    if (!present) {
        TEntry entry{identity, {}, {}, {}};
        if constexpr (std::is_same_v<I, IGridAxisListener>) {
            entry.Axis = item;
        } else {
            // A column or row listener may also support the general axis interface. Both are then
            // stored and Each prefers the general one; Col or Row is called only when this query
            // yields nothing.
            entry.Axis = Ref<I>(item).template As<IGridAxisListener>();
            if constexpr (std::is_same_v<I, IGridColListener>)
                entry.Col = item;
            else
                entry.Row = item;
        }
        FEntries.push_back(std::move(entry));
    }
    FAgent.Changed();
    // The new listener learns the current count at once, through the interface it was added with.
    const Ref<I> hold = item;
    bool ignored = true;
    // These two calls go to the new listener alone, past CheckCount, and its answer cannot veto
    // anything. On an axis of 10 it is told of a reset to 10 and then of an old count of 0, as if
    // the axis had just been filled. A repeated add runs them again, though the list stays
    // unchanged.
    item->BeforeReset(FAgent.FEventSender, CurrentCount(), ignored);
    item->AfterReset(FAgent.FEventSender, 0);
    return !present;
}

template <class I> bool TGridAxisListeners::Remove(I* item) {
    IUnknown* identity = item;
    auto it =
        std::find_if(FEntries.begin(), FEntries.end(), [identity](const TEntry& e) { return e.Identity == identity; });
    const bool present = item && it != FEntries.end();
    if (present) {
        const TEntry removed = std::move(*it); // released after the list is consistent again
        FEntries.erase(it);
    }
    // The last reference may have gone with the removed entry, so from here on item is only tested
    // for null. The change is reported even if the listener was not on the list.
    if (item) FAgent.Changed();
    return present;
}

// The template bodies live in this file, so other files can link only against the instantiations
// named here. A new listener interface needs its own pair of lines.
template bool TGridAxisListeners::Add(IGridAxisListener*);
template bool TGridAxisListeners::Add(IGridColListener*);
template bool TGridAxisListeners::Add(IGridRowListener*);
template bool TGridAxisListeners::Remove(IGridAxisListener*);
template bool TGridAxisListeners::Remove(IGridColListener*);
template bool TGridAxisListeners::Remove(IGridRowListener*);

// Callers pass lambdas with an auto& parameter because an entry can be called through three
// interface types and the same body must compile for each. The last branch needs no test of Row,
// since Add fills at least one of Axis, Col and Row.
template <class Call> void TGridAxisListeners::Each(Call call, const bool* veto) {
    for (size_t i = 0; i < FEntries.size(); ++i) {
        const TEntry entry = FEntries[i];
        if (entry.Axis)
            call(*entry.Axis);
        else if (entry.Col)
            call(*entry.Col);
        else
            call(*entry.Row);
        if (veto && !*veto) return;
    }
}

int TGridAxisListeners::CurrentCount() const {
    auto* data = dynamic_cast<IGridData*>(FAgent.FGridObject);
    // The cast also gives null once GridObjectDestroyed has cleared the pointer, so a listener
    // added after that is told a count of 2.
    if (!data) return 2;
    return FIsCol ? data->GetColCount() : data->GetRowCount();
}

// A count equal to MaxAxisCount still passes. Callers run this before asking any listener, so an
// exception leaves the listeners uninformed and the caller's CanChange untouched.
void TGridAxisListeners::CheckCount(long long count) const {
    if (count > MaxAxisCount) throw EGridError(FTooManyText);
}

void TGridAxisListeners::BeforeReset(int NewCount, bool& CanChange) {
    CheckCount(NewCount);
    // CanChange is both the argument the listeners may clear and the flag Each watches, so the
    // caller should set it to true beforehand and read the verdict from it afterwards.
    Each([&](auto& l) { l.BeforeReset(FAgent.FEventSender, NewCount, CanChange); }, &CanChange);
}
void TGridAxisListeners::AfterReset(int OldCount) {
    Each([&](auto& l) { l.AfterReset(FAgent.FEventSender, OldCount); });
}
void TGridAxisListeners::BeforeCountChange(int NewCount, bool& CanChange) {
    CheckCount(NewCount);
    Each([&](auto& l) { l.BeforeCountChange(FAgent.FEventSender, NewCount, CanChange); }, &CanChange);
}
void TGridAxisListeners::AfterCountChange(int OldCount) {
    Each([&](auto& l) { l.AfterCountChange(FAgent.FEventSender, OldCount); });
}
void TGridAxisListeners::BeforeSizeChange(int ChgIndex, int NewSize, bool& CanChange) {
    Each([&](auto& l) { l.BeforeSizeChange(FAgent.FEventSender, ChgIndex, NewSize, CanChange); }, &CanChange);
}
void TGridAxisListeners::AfterSizeChange(int ChgIndex, int OldSize) {
    Each([&](auto& l) { l.AfterSizeChange(FAgent.FEventSender, ChgIndex, OldSize); });
}
void TGridAxisListeners::BeforeInsert(int InsIndex, int InsCount, bool& CanChange) {
    // The sum is widened before the addition: 2,000,000,000 + 500,000,000 would overflow an int,
    // whereas as long long it reaches the check intact.
    CheckCount(static_cast<long long>(CurrentCount()) + InsCount);
    Each([&](auto& l) { l.BeforeInsert(FAgent.FEventSender, InsIndex, InsCount, CanChange); }, &CanChange);
}
void TGridAxisListeners::AfterInsert(int InsIndex, int InsCount) {
    Each([&](auto& l) { l.AfterInsert(FAgent.FEventSender, InsIndex, InsCount); });
}
void TGridAxisListeners::BeforeDelete(int DelIndex, int DelCount, bool& CanChange) {
    Each([&](auto& l) { l.BeforeDelete(FAgent.FEventSender, DelIndex, DelCount, CanChange); }, &CanChange);
}
void TGridAxisListeners::AfterDelete(int DelIndex, int DelCount) {
    Each([&](auto& l) { l.AfterDelete(FAgent.FEventSender, DelIndex, DelCount); });
}
void TGridAxisListeners::BeforeMove(int FromIndex, int ToIndex, int MoveCount, bool& CanChange) {
    Each([&](auto& l) { l.BeforeMove(FAgent.FEventSender, FromIndex, ToIndex, MoveCount, CanChange); }, &CanChange);
}
void TGridAxisListeners::AfterMove(int FromIndex, int ToIndex, int MoveCount) {
    Each([&](auto& l) { l.AfterMove(FAgent.FEventSender, FromIndex, ToIndex, MoveCount); });
}
void TGridAxisListeners::BeforeExchange(int Index1, int Index2, int XchgCount, bool& CanChange) {
    Each([&](auto& l) { l.BeforeExchange(FAgent.FEventSender, Index1, Index2, XchgCount, CanChange); }, &CanChange);
}
void TGridAxisListeners::AfterExchange(int Index1, int Index2, int XchgCount) {
    Each([&](auto& l) { l.AfterExchange(FAgent.FEventSender, Index1, Index2, XchgCount); });
}

// --- the agent ---

TGridDataEventAgent::TGridDataEventAgent(TNativeBase* GridObject)
    : FGridObject(GridObject), FEventSender(GridObject), FColAxisListeners(*this, true, L"表格栏数过多，操作被取消"),
      FRowAxisListeners(*this, false, L"表格行数过多，操作被取消") {}

void TGridDataEventAgent::GridObjectDestroyed() noexcept {
    // The sender may be an object other than the grid and is then kept. The comparison must come
    // before FGridObject is cleared, or a sender equal to the grid would no longer be recognised.
    if (FEventSender == FGridObject) FEventSender = nullptr;
    FGridObject = nullptr;
}

void TGridDataEventAgent::Changed() {
    if (OnChange) OnChange(this);
}

template <class I> void TGridDataEventAgent::AddTo(std::vector<Ref<I>>& list, I* item) {
    if (!item) return;
    // A listener already present is not added twice, so one removal undoes any number of adds.
    // Changed is still reported for the duplicate, but not for null.
    if (std::find(list.begin(), list.end(), Ref<I>(item)) == list.end()) list.push_back(item);
    Changed();
}

template <class I> void TGridDataEventAgent::RemoveFrom(std::vector<Ref<I>>& list, I* item) {
    if (!item) return;
    auto it = std::find(list.begin(), list.end(), Ref<I>(item));
    if (it != list.end()) {
        // Moving the reference out delays its release until after the erase. If this was the last
        // one, a destructor that calls back into the agent finds the list already whole.
        const Ref<I> removed = std::move(*it);
        list.erase(it);
    }
    Changed();
}

void TGridDataEventAgent::AddCellListener(IGridCellListener* Item) { AddTo(FCellListeners, Item); }
void TGridDataEventAgent::RemoveCellListener(IGridCellListener* Item) { RemoveFrom(FCellListeners, Item); }
void TGridDataEventAgent::AddCellEditListener(ICellEditListener* Item) { AddTo(FCellEditListeners, Item); }
void TGridDataEventAgent::RemoveCellEditListener(ICellEditListener* Item) { RemoveFrom(FCellEditListeners, Item); }
void TGridDataEventAgent::AddShowTextConvertor(ICellShowTextConvertor* Item) { AddTo(FCellShowTextConvetors, Item); }
void TGridDataEventAgent::RemoveShowTextConvertor(ICellShowTextConvertor* Item) {
    RemoveFrom(FCellShowTextConvetors, Item);
}
void TGridDataEventAgent::AddMergeListener(ICellMergeListener* Item) { AddTo(FCellMergeListeners, Item); }
void TGridDataEventAgent::RemoveMergeListener(ICellMergeListener* Item) { RemoveFrom(FCellMergeListeners, Item); }
// The static type of Item picks the overload, and with it the interface through which Add sends
// the first reset calls.
void TGridDataEventAgent::AddColAxisListener(IGridAxisListener* Item) { FColAxisListeners.Add(Item); }
void TGridDataEventAgent::AddColAxisListener(IGridColListener* Item) { FColAxisListeners.Add(Item); }
void TGridDataEventAgent::RemoveColAxisListener(IGridAxisListener* Item) { FColAxisListeners.Remove(Item); }
void TGridDataEventAgent::RemoveColAxisListener(IGridColListener* Item) { FColAxisListeners.Remove(Item); }
void TGridDataEventAgent::AddRowAxisListener(IGridAxisListener* Item) { FRowAxisListeners.Add(Item); }
void TGridDataEventAgent::AddRowAxisListener(IGridRowListener* Item) { FRowAxisListeners.Add(Item); }
void TGridDataEventAgent::RemoveRowAxisListener(IGridAxisListener* Item) { FRowAxisListeners.Remove(Item); }
void TGridDataEventAgent::RemoveRowAxisListener(IGridRowListener* Item) { FRowAxisListeners.Remove(Item); }
void TGridDataEventAgent::AddUpdateListener(IGridUpdateListener* Item) { AddTo(FUpdateListeners, Item); }
void TGridDataEventAgent::RemoveUpdateListener(IGridUpdateListener* Item) { RemoveFrom(FUpdateListeners, Item); }

// Data is handed from listener to listener, so the order of adding matters: if the first turns "5"
// into "5 kg", the second receives "5 kg".
void TGridDataEventAgent::ConvertData(int ColNum, int RowNum, String& Data) {
    Notify(FCellListeners, [&](IGridCellListener& l) { l.ConvertData(FEventSender, ColNum, RowNum, Data); });
}
// CellData stays the same for the whole round while ShowText carries the result of the convertors
// before, so each can start from either.
void TGridDataEventAgent::ConvertShowText(int ColNum, int RowNum, const String& CellData, String& ShowText) {
    Notify(FCellShowTextConvetors,
           [&](ICellShowTextConvertor& l) { l.ConvertShowText(FEventSender, ColNum, RowNum, CellData, ShowText); });
}
void TGridDataEventAgent::ConvertProp(int ColNum, int RowNum, ICellProperty* CellProp) {
    Notify(FCellListeners, [&](IGridCellListener& l) { l.ConvertProp(FEventSender, ColNum, RowNum, CellProp); });
}
// A listener may rewrite NewData as well as refuse. An earlier rewrite remains in NewData when a
// later listener refuses, so the caller should use the text only if CanChange is still true.
void TGridDataEventAgent::BeforeDataChange(int ColNum, int RowNum, String& NewData, bool& CanChange) {
    Notify(
        FCellListeners,
        [&](IGridCellListener& l) { l.BeforeDataChange(FEventSender, ColNum, RowNum, NewData, CanChange); },
        &CanChange);
}
void TGridDataEventAgent::AfterDataChange(int ColNum, int RowNum) {
    Notify(FCellListeners, [&](IGridCellListener& l) { l.AfterDataChange(FEventSender, ColNum, RowNum); });
}
void TGridDataEventAgent::BeforePropChange(int Left, int Top, int Right, int Bottom, ICellProperty* CellProp,
                                           bool& CanChange) {
    Notify(
        FCellListeners,
        [&](IGridCellListener& l) { l.BeforePropChange(FEventSender, Left, Top, Right, Bottom, CellProp, CanChange); },
        &CanChange);
}
void TGridDataEventAgent::AfterPropChange(int Left, int Top, int Right, int Bottom) {
    Notify(FCellListeners, [&](IGridCellListener& l) { l.AfterPropChange(FEventSender, Left, Top, Right, Bottom); });
}
// Edits have a list of their own. A listener added only through AddCellListener is not asked here,
// nor is an edit listener asked by BeforeDataChange.
void TGridDataEventAgent::BeforeDataEdit(int ColNum, int RowNum, String& EditData, bool& CanChange) {
    Notify(
        FCellEditListeners,
        [&](ICellEditListener& l) { l.BeforeDataEdit(FEventSender, ColNum, RowNum, EditData, CanChange); }, &CanChange);
}
void TGridDataEventAgent::AfterDataEdit(int ColNum, int RowNum) {
    Notify(FCellEditListeners, [&](ICellEditListener& l) { l.AfterDataEdit(FEventSender, ColNum, RowNum); });
}
void TGridDataEventAgent::BeforeMergeCells(int Left, int Top, int Right, int Bottom, bool& DoMerge) {
    Notify(
        FCellMergeListeners,
        [&](ICellMergeListener& l) { l.BeforeMergeCells(FEventSender, Left, Top, Right, Bottom, DoMerge); }, &DoMerge);
}
void TGridDataEventAgent::AfterMergeCells(int Left, int Top, int Right, int Bottom) {
    Notify(FCellMergeListeners,
           [&](ICellMergeListener& l) { l.AfterMergeCells(FEventSender, Left, Top, Right, Bottom); });
}
void TGridDataEventAgent::BeforeUnMergeCells(int Left, int Top, int Right, int Bottom, bool& DoUnMerge) {
    Notify(
        FCellMergeListeners,
        [&](ICellMergeListener& l) { l.BeforeUnMergeCells(FEventSender, Left, Top, Right, Bottom, DoUnMerge); },
        &DoUnMerge);
}
void TGridDataEventAgent::AfterUnMergeCells(int Left, int Top, int Right, int Bottom) {
    Notify(FCellMergeListeners,
           [&](ICellMergeListener& l) { l.AfterUnMergeCells(FEventSender, Left, Top, Right, Bottom); });
}

// The four bounds go out exactly as given, neither ordered nor clipped to the grid, and no
// listener can stop the round.
void TGridDataEventAgent::UpdateCells(int Left, int Top, int Right, int Bottom) {
    Notify(FUpdateListeners, [&](IGridUpdateListener& l) { l.UpdateCells(FEventSender, Left, Top, Right, Bottom); });
}
void TGridDataEventAgent::UpdateConjCells(int Left, int Top, int Right, int Bottom) {
    Notify(FUpdateListeners,
           [&](IGridUpdateListener& l) { l.UpdateConjCells(FEventSender, Left, Top, Right, Bottom); });
}
