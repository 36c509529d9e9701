// The event agent of a grid document: the listener lists behind IGridDataEvent and the fan-out of the
// document's notifications to them.
//
// A document sets CanChange to true, calls the Before notification, makes the change only when
// CanChange is still true, then calls the After notification with the old values. In a Before
// notification the listeners are asked in the order they were added and the first one that leaves the
// flag false ends the round; the agent never sets a flag back to true. Convert and After notifications
// reach every listener.
#pragma once

#include <vector>

#include "grid/api/GridEvents.h"
#include "grid/api/GridListenerIntf.h"

class TGridDataEventAgent;

// The listeners of one axis. An entry added in the general form is called through it; an entry added
// in the column or row form is called through the general form when its object has it, else through
// the form it was added in.
class TGridAxisListeners {
public:
    // `tooManyText` is the axis's message for a count above MaxAxisCount.
    TGridAxisListeners(TGridDataEventAgent& agent, bool isCol, const wchar_t* tooManyText)
        : FAgent(agent), FIsCol(isCol), FTooManyText(tooManyText) {}

    static constexpr int MaxAxisCount = 0x70000000;

    template <class I> bool Add(I* item);
    template <class I> bool Remove(I* item);
    bool Any() const noexcept { return !FEntries.empty(); }
    int Count() const noexcept { return int(FEntries.size()); }

    void BeforeReset(int NewCount, bool& CanChange);
    void AfterReset(int OldCount);
    void BeforeCountChange(int NewCount, bool& CanChange);
    void AfterCountChange(int OldCount);
    void BeforeSizeChange(int ChgIndex, int NewSize, bool& CanChange);
    void AfterSizeChange(int ChgIndex, int OldSize);
    void BeforeInsert(int InsIndex, int InsCount, bool& CanChange);
    void AfterInsert(int InsIndex, int InsCount);
    void BeforeDelete(int DelIndex, int DelCount, bool& CanChange);
    void AfterDelete(int DelIndex, int DelCount);
    void BeforeMove(int FromIndex, int ToIndex, int MoveCount, bool& CanChange);
    void AfterMove(int FromIndex, int ToIndex, int MoveCount);
    void BeforeExchange(int Index1, int Index2, int XchgCount, bool& CanChange);
    void AfterExchange(int Index1, int Index2, int XchgCount);

private:
    struct TEntry {
        IUnknown* Identity;          // the pointer as added: the key of removal
        Ref<IGridAxisListener> Axis; // set when the object has the general form
        Ref<IGridColListener> Col;
        Ref<IGridRowListener> Row;
    };
    // Calls `call` with the interface to use for every entry; with `veto`, stops after the first
    // entry that leaves it false.
    template <class Call> void Each(Call call, const bool* veto = nullptr);
    int CurrentCount() const;
    void CheckCount(long long count) const;

    TGridDataEventAgent& FAgent;
    bool FIsCol;
    const wchar_t* FTooManyText;
    std::vector<TEntry> FEntries;
};

class TGridDataEventAgent : public TNativeIntfObject<IGridDataEvent> {
public:
    // The grid object is not counted; it is the sender until SetEventSender says otherwise.
    explicit TGridDataEventAgent(TNativeBase* GridObject);

    // Fired after every change of the listener lists.
    TGridNotifyEvent OnChange;

    TNativeBase* GridObject() const noexcept { return FGridObject; }
    // The document calls this when it goes away before the agent: the agent then names no sender
    // unless one was set apart from the document.
    void GridObjectDestroyed() noexcept;

    // IGridDataEvent
    TSender* GetEventSender() override { return FEventSender; }
    void SetEventSender(TSender* Value) override { FEventSender = Value; }
    void AddCellListener(IGridCellListener* Item) override;
    void RemoveCellListener(IGridCellListener* Item) override;
    void AddCellEditListener(ICellEditListener* Item) override;
    void RemoveCellEditListener(ICellEditListener* Item) override;
    void AddShowTextConvertor(ICellShowTextConvertor* Item) override;
    void RemoveShowTextConvertor(ICellShowTextConvertor* Item) override;
    void AddMergeListener(ICellMergeListener* Item) override;
    void RemoveMergeListener(ICellMergeListener* Item) override;
    void AddColAxisListener(IGridAxisListener* Item) override;
    void AddColAxisListener(IGridColListener* Item) override;
    void RemoveColAxisListener(IGridAxisListener* Item) override;
    void RemoveColAxisListener(IGridColListener* Item) override;
    void AddRowAxisListener(IGridAxisListener* Item) override;
    void AddRowAxisListener(IGridRowListener* Item) override;
    void RemoveRowAxisListener(IGridAxisListener* Item) override;
    void RemoveRowAxisListener(IGridRowListener* Item) override;
    void AddUpdateListener(IGridUpdateListener* Item) override;
    void RemoveUpdateListener(IGridUpdateListener* Item) override;

    // Cell texts and properties.
    void ConvertData(int ColNum, int RowNum, String& Data);
    void ConvertShowText(int ColNum, int RowNum, const String& CellData, String& ShowText);
    void ConvertProp(int ColNum, int RowNum, ICellProperty* CellProp);
    void BeforeDataChange(int ColNum, int RowNum, String& NewData, bool& CanChange);
    void AfterDataChange(int ColNum, int RowNum);
    void BeforePropChange(int Left, int Top, int Right, int Bottom, ICellProperty* CellProp, bool& CanChange);
    void AfterPropChange(int Left, int Top, int Right, int Bottom);
    void BeforeDataEdit(int ColNum, int RowNum, String& EditData, bool& CanChange);
    void AfterDataEdit(int ColNum, int RowNum);
    void BeforeMergeCells(int Left, int Top, int Right, int Bottom, bool& DoMerge);
    void AfterMergeCells(int Left, int Top, int Right, int Bottom);
    void BeforeUnMergeCells(int Left, int Top, int Right, int Bottom, bool& DoUnMerge);
    void AfterUnMergeCells(int Left, int Top, int Right, int Bottom);

    // The two axes. Reset, count change and insert raise EGridError before any listener is asked when
    // the new count would pass TGridAxisListeners::MaxAxisCount.
    TGridAxisListeners& Cols() noexcept { return FColAxisListeners; }
    TGridAxisListeners& Rows() noexcept { return FRowAxisListeners; }
    void BeforeColReset(int NewCount, bool& CanChange) { FColAxisListeners.BeforeReset(NewCount, CanChange); }
    void AfterColReset(int OldCount) { FColAxisListeners.AfterReset(OldCount); }
    void BeforeColCountChange(int NewCount, bool& CanChange) {
        FColAxisListeners.BeforeCountChange(NewCount, CanChange);
    }
    void AfterColCountChange(int OldCount) { FColAxisListeners.AfterCountChange(OldCount); }
    void BeforeColWidthChange(int ChgIndex, int NewWidth, bool& CanChange) {
        FColAxisListeners.BeforeSizeChange(ChgIndex, NewWidth, CanChange);
    }
    void AfterColWidthChange(int ChgIndex, int OldWidth) { FColAxisListeners.AfterSizeChange(ChgIndex, OldWidth); }
    void BeforeColInsert(int InsIndex, int InsCount, bool& CanChange) {
        FColAxisListeners.BeforeInsert(InsIndex, InsCount, CanChange);
    }
    void AfterColInsert(int InsIndex, int InsCount) { FColAxisListeners.AfterInsert(InsIndex, InsCount); }
    void BeforeColDelete(int DelIndex, int DelCount, bool& CanChange) {
        FColAxisListeners.BeforeDelete(DelIndex, DelCount, CanChange);
    }
    void AfterColDelete(int DelIndex, int DelCount) { FColAxisListeners.AfterDelete(DelIndex, DelCount); }
    void BeforeColMove(int FromIndex, int ToIndex, int MoveCount, bool& CanChange) {
        FColAxisListeners.BeforeMove(FromIndex, ToIndex, MoveCount, CanChange);
    }
    void AfterColMove(int FromIndex, int ToIndex, int MoveCount) {
        FColAxisListeners.AfterMove(FromIndex, ToIndex, MoveCount);
    }
    void BeforeColExchange(int Index1, int Index2, int XchgCount, bool& CanChange) {
        FColAxisListeners.BeforeExchange(Index1, Index2, XchgCount, CanChange);
    }
    void AfterColExchange(int Index1, int Index2, int XchgCount) {
        FColAxisListeners.AfterExchange(Index1, Index2, XchgCount);
    }
    void BeforeRowReset(int NewCount, bool& CanChange) { FRowAxisListeners.BeforeReset(NewCount, CanChange); }
    void AfterRowReset(int OldCount) { FRowAxisListeners.AfterReset(OldCount); }
    void BeforeRowCountChange(int NewCount, bool& CanChange) {
        FRowAxisListeners.BeforeCountChange(NewCount, CanChange);
    }
    void AfterRowCountChange(int OldCount) { FRowAxisListeners.AfterCountChange(OldCount); }
    void BeforeRowHeightChange(int ChgIndex, int NewHeight, bool& CanChange) {
        FRowAxisListeners.BeforeSizeChange(ChgIndex, NewHeight, CanChange);
    }
    void AfterRowHeightChange(int ChgIndex, int OldHeight) { FRowAxisListeners.AfterSizeChange(ChgIndex, OldHeight); }
    void BeforeRowInsert(int InsIndex, int InsCount, bool& CanChange) {
        FRowAxisListeners.BeforeInsert(InsIndex, InsCount, CanChange);
    }
    void AfterRowInsert(int InsIndex, int InsCount) { FRowAxisListeners.AfterInsert(InsIndex, InsCount); }
    void BeforeRowDelete(int DelIndex, int DelCount, bool& CanChange) {
        FRowAxisListeners.BeforeDelete(DelIndex, DelCount, CanChange);
    }
    void AfterRowDelete(int DelIndex, int DelCount) { FRowAxisListeners.AfterDelete(DelIndex, DelCount); }
    void BeforeRowMove(int FromIndex, int ToIndex, int MoveCount, bool& CanChange) {
        FRowAxisListeners.BeforeMove(FromIndex, ToIndex, MoveCount, CanChange);
    }
    void AfterRowMove(int FromIndex, int ToIndex, int MoveCount) {
        FRowAxisListeners.AfterMove(FromIndex, ToIndex, MoveCount);
    }
    void BeforeRowExchange(int Index1, int Index2, int XchgCount, bool& CanChange) {
        FRowAxisListeners.BeforeExchange(Index1, Index2, XchgCount, CanChange);
    }
    void AfterRowExchange(int Index1, int Index2, int XchgCount) {
        FRowAxisListeners.AfterExchange(Index1, Index2, XchgCount);
    }

    // Repaint notices.
    void UpdateCells(int Left, int Top, int Right, int Bottom);
    void UpdateConjCells(int Left, int Top, int Right, int Bottom);

    bool HasCellListeners() const noexcept { return !FCellListeners.empty(); }
    bool HasCellShowTextConvetor() const noexcept { return !FCellShowTextConvetors.empty(); }
    bool HasCellMergeListeners() const noexcept { return !FCellMergeListeners.empty(); }
    bool HasColAxisListeners() const noexcept { return FColAxisListeners.Any(); }
    bool HasRowAxisListeners() const noexcept { return FRowAxisListeners.Any(); }
    bool HasUpdateListeners() const noexcept { return !FUpdateListeners.empty(); }

private:
    friend class TGridAxisListeners;
    template <class I> void AddTo(std::vector<Ref<I>>& list, I* item);
    template <class I> void RemoveFrom(std::vector<Ref<I>>& list, I* item);
    void Changed();

    TNativeBase* FGridObject;
    TSender* FEventSender;
    std::vector<Ref<IGridCellListener>> FCellListeners;
    std::vector<Ref<ICellEditListener>> FCellEditListeners;
    std::vector<Ref<ICellShowTextConvertor>> FCellShowTextConvetors;
    std::vector<Ref<ICellMergeListener>> FCellMergeListeners;
    TGridAxisListeners FColAxisListeners;
    TGridAxisListeners FRowAxisListeners;
    std::vector<Ref<IGridUpdateListener>> FUpdateListeners;
};
