// The listeners of a grid document and the event agent that keeps them. Before a change the agent asks
// its listeners, any of which may refuse by clearing CanChange (DoMerge, DoUnMerge); after it, it tells
// them what happened. Sender is the agent's event sender, the document unless set otherwise. The method
// order is part of the contract.
#pragma once

#include "grid/api/CellIntf.h"
#include "grid/api/GridTypes.h"
#include "runtime/Interface.h"

struct IGridCellListener : IUnknown {
    virtual void ConvertData(TSender* Sender, int ColNum, int RowNum, String& Data) = 0;
    virtual void AfterDataChange(TSender* Sender, int ColNum, int RowNum) = 0;
    virtual void BeforeDataChange(TSender* Sender, int ColNum, int RowNum, String& NewData, bool& CanChange) = 0;
    virtual void ConvertProp(TSender* Sender, int ColNum, int RowNum, ICellProperty* CellProp) = 0;
    virtual void AfterPropChange(TSender* Sender, int Left, int Top, int Right, int Bottom) = 0;
    virtual void BeforePropChange(TSender* Sender, int Left, int Top, int Right, int Bottom, ICellProperty* CellProp,
                                  bool& CanChange) = 0;
};
VT_UUID(IGridCellListener, "54A04B6B-0892-4203-8EFF-BA0B5371B0E9")

struct ICellEditListener : IUnknown {
    virtual void AfterDataEdit(TSender* Sender, int ColNum, int RowNum) = 0;
    virtual void BeforeDataEdit(TSender* Sender, int ColNum, int RowNum, String& EditData, bool& CanChange) = 0;
};
VT_UUID(ICellEditListener, "785D56C9-FB9D-48A1-A638-84707893602C")

struct ICellShowTextConvertor : IUnknown {
    virtual void ConvertShowText(TSender* Sender, int ColNum, int RowNum, const String& CellData, String& ShowText) = 0;
};
VT_UUID(ICellShowTextConvertor, "9DB073AB-008F-4362-AAD9-C0DAA01C22AA")

struct ICellMergeListener : IUnknown {
    virtual void AfterMergeCells(TSender* Sender, int Left, int Top, int Right, int Bottom) = 0;
    virtual void BeforeMergeCells(TSender* Sender, int Left, int Top, int Right, int Bottom, bool& DoMerge) = 0;
    virtual void AfterUnMergeCells(TSender* Sender, int Left, int Top, int Right, int Bottom) = 0;
    virtual void BeforeUnMergeCells(TSender* Sender, int Left, int Top, int Right, int Bottom, bool& DoUnMerge) = 0;
};
VT_UUID(ICellMergeListener, "0EF62A05-F9E8-43E1-BBDF-F389CD953BE4")

enum class TListenedAxis { Any, Col, Row };

// The 14 notifications of one axis. The general, column and row listeners are three interfaces with
// this one body, so that one object can be a column and a row listener at once (through member
// adapters) and the agent can call either kind the same way.
template <TListenedAxis Axis> struct TAxisListenerIntf : IUnknown {
    virtual void AfterReset(TSender* Sender, int OldCount) = 0;
    virtual void BeforeReset(TSender* Sender, int NewCount, bool& CanChange) = 0;
    virtual void AfterCountChange(TSender* Sender, int OldCount) = 0;
    virtual void BeforeCountChange(TSender* Sender, int NewCount, bool& CanChange) = 0;
    virtual void AfterSizeChange(TSender* Sender, int ChgIndex, int OldSize) = 0;
    virtual void BeforeSizeChange(TSender* Sender, int ChgIndex, int NewSize, bool& CanChange) = 0;
    virtual void AfterInsert(TSender* Sender, int InsIndex, int InsCount) = 0;
    virtual void BeforeInsert(TSender* Sender, int InsIndex, int InsCount, bool& CanChange) = 0;
    virtual void AfterDelete(TSender* Sender, int DelIndex, int DelCount) = 0;
    virtual void BeforeDelete(TSender* Sender, int DelIndex, int DelCount, bool& CanChange) = 0;
    virtual void AfterMove(TSender* Sender, int FromIndex, int ToIndex, int MoveCount) = 0;
    virtual void BeforeMove(TSender* Sender, int FromIndex, int ToIndex, int MoveCount, bool& CanChange) = 0;
    virtual void AfterExchange(TSender* Sender, int Index1, int Index2, int XchgCount) = 0;
    virtual void BeforeExchange(TSender* Sender, int Index1, int Index2, int XchgCount, bool& CanChange) = 0;
};

struct IGridAxisListener : TAxisListenerIntf<TListenedAxis::Any> {};
VT_UUID(IGridAxisListener, "A1AB4CAC-15A3-4D21-AC3B-57BD396180D7")
struct IGridColListener : TAxisListenerIntf<TListenedAxis::Col> {};
VT_UUID(IGridColListener, "8FCC7799-DB15-45EE-80B3-479B37D7AC93")
struct IGridRowListener : TAxisListenerIntf<TListenedAxis::Row> {};
VT_UUID(IGridRowListener, "478303D9-4649-4FAC-8C4F-8FD8DD75C6A1")

struct IGridUpdateListener : IUnknown {
    virtual void UpdateCells(TSender* Sender, int Left, int Top, int Right, int Bottom) = 0;
    virtual void UpdateConjCells(TSender* Sender, int Left, int Top, int Right, int Bottom) = 0;
};
VT_UUID(IGridUpdateListener, "A15A8663-BCA1-4D5E-9D1A-E1DBEDA1C077")

// The listener lists of a document. Adding keeps one entry per listener (by interface identity) and
// holds a counted reference; adding an axis listener announces the current count to it at once.
struct IGridDataEvent : IUnknown {
    virtual TSender* GetEventSender() = 0;
    virtual void SetEventSender(TSender* Value) = 0;
    virtual void AddCellListener(IGridCellListener* Item) = 0;
    virtual void RemoveCellListener(IGridCellListener* Item) = 0;
    virtual void AddCellEditListener(ICellEditListener* Item) = 0;
    virtual void RemoveCellEditListener(ICellEditListener* Item) = 0;
    virtual void AddShowTextConvertor(ICellShowTextConvertor* Item) = 0;
    virtual void RemoveShowTextConvertor(ICellShowTextConvertor* Item) = 0;
    virtual void AddMergeListener(ICellMergeListener* Item) = 0;
    virtual void RemoveMergeListener(ICellMergeListener* Item) = 0;
    virtual void AddColAxisListener(IGridAxisListener* Item) = 0;
    virtual void AddColAxisListener(IGridColListener* Item) = 0;
    virtual void RemoveColAxisListener(IGridAxisListener* Item) = 0;
    virtual void RemoveColAxisListener(IGridColListener* Item) = 0;
    virtual void AddRowAxisListener(IGridAxisListener* Item) = 0;
    virtual void AddRowAxisListener(IGridRowListener* Item) = 0;
    virtual void RemoveRowAxisListener(IGridAxisListener* Item) = 0;
    virtual void RemoveRowAxisListener(IGridRowListener* Item) = 0;
    virtual void AddUpdateListener(IGridUpdateListener* Item) = 0;
    virtual void RemoveUpdateListener(IGridUpdateListener* Item) = 0;
};
VT_UUID(IGridDataEvent, "4247D0D0-D4FA-475F-9373-0D296E2F427F")
