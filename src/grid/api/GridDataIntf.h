// The grid document as every view, adapter and command reaches it, and the sizes of one of its axes.
// Indexes are the document's (0 = header line, data from 1). The method order is part of the contract.
#pragma once

#include <memory>

#include "grid/api/CellDataIntf.h"
#include "grid/api/CellIntf.h"
#include "grid/api/GridRangeIntf.h"
#include "grid/api/GridTypes.h"
#include "runtime/Interface.h"

struct IGridDataEvent;

// Column widths or row heights in pixels.
struct IGridAxisInfo : IUnknown {
    virtual int GetCount() = 0;
    // 0 for an index at or beyond the count.
    virtual int GetSize(int Index) = 0;
    virtual bool GetAutoSize(int Index) = 0;
};
VT_UUID(IGridAxisInfo, "E67A7D06-D588-4049-8F02-A05F5D2B0A53")

struct IGridData : IUnknown {
    virtual bool GetAxisModified() = 0;
    // A new cursor placed on the cell.
    virtual Ref<IGridCell> GetCells(int ColNum, int RowNum) = 0;
    virtual bool GetColAutoSize(int Index) = 0;
    virtual Ref<IGridAxisInfo> GetColAxisInfo() = 0;
    // Counts include the header line.
    virtual int GetColCount() = 0;
    virtual int GetColWidths(int Index) = 0;
    virtual bool GetDataModified() = 0;
    virtual int GetDftColWidth() = 0;
    virtual int GetDftRowHeight() = 0;
    virtual Ref<IGridDataEvent> GetEventAgent() = 0;
    virtual String GetGridDataClass() = 0;
    virtual String GetGridDataName() = 0;
    virtual bool GetModified() = 0;
    virtual bool GetPropModified() = 0;
    virtual String GetReferenceBase() = 0;
    virtual bool GetRowAutoSize(int Index) = 0;
    virtual Ref<IGridAxisInfo> GetRowAxisInfo() = 0;
    virtual int GetRowCount() = 0;
    virtual int GetRowHeights(int Index) = 0;
    virtual Ref<IColorPallette> GetBackPallette() = 0;
    virtual Ref<IColorPallette> GetFontPallette() = 0;
    virtual Ref<IColorPallette> GetEdgePallette() = 0;
    virtual void SetAxisModified(bool Value) = 0;
    virtual void SetCells(int ColNum, int RowNum, IGridCell* Value) = 0;
    virtual void SetColAutoSize(int Index, bool Value) = 0;
    virtual void SetColCount(int Value) = 0;
    virtual void SetColWidths(int Index, int Value) = 0;
    virtual void SetDataModified(bool Value) = 0;
    virtual void SetDftColWidth(int Value) = 0;
    virtual void SetDftRowHeight(int Value) = 0;
    virtual void SetGridDataClass(const String& Value) = 0;
    virtual void SetGridDataName(const String& Value) = 0;
    // True marks the data modified; false clears all three flags.
    virtual void SetModified(bool Value) = 0;
    virtual void SetPropModified(bool Value) = 0;
    virtual void SetReferenceBase(const String& Value) = 0;
    virtual void SetRowAutoSize(int Index, bool Value) = 0;
    virtual void SetRowCount(int Value) = 0;
    virtual void SetRowHeights(int Index, int Value) = 0;
    virtual bool GetUndoActive() = 0;
    // False also clears the undo history.
    virtual void SetUndoActive(bool Value) = 0;
    virtual int GetTraceUndoCount() = 0;
    virtual void SetTraceUndoCount(int Value) = 0;
    virtual String GetCellData(int ColNum, int RowNum) = 0;
    virtual void SetCellData(int ColNum, int RowNum, const String& Value) = 0;
    // Bound to the cell: writing it changes the cell.
    virtual Ref<ICellProperty> GetCellProp(int ColNum, int RowNum) = 0;
    virtual void SetCellProp(int ColNum, int RowNum, ICellProperty* Value) = 0;
    virtual String GetCellClass(int ColNum, int RowNum) = 0;
    virtual void SetCellClass(int ColNum, int RowNum, const String& Value) = 0;
    virtual String GetCellScript(int ColNum, int RowNum) = 0;
    virtual void SetCellScript(int ColNum, int RowNum, const String& Value) = 0;
    // Values that callers keep with a column, row or cell; the document never dereferences them.
    virtual void* GetColPtrs(int Index) = 0;
    virtual void SetColPtrs(int Index, void* Value) = 0;
    virtual void* GetRowPtrs(int Index) = 0;
    virtual void SetRowPtrs(int Index, void* Value) = 0;
    virtual void* GetCellPtrs(int ColNum, int RowNum) = 0;
    virtual void SetCellPtrs(int ColNum, int RowNum, void* Value) = 0;
    virtual Ref<IGridRange> CreateRange() = 0;
    // The shared scratch objects of the document: valid until the next call of the same method.
    virtual Ref<ICellProperty> GetPropShortly(int ColNum, int RowNum) = 0;
    virtual Ref<IGridCell> GetCellShortly(int ColNum, int RowNum) = 0;
    virtual Ref<IGridCell> GetCellForPaint(int ColNum, int RowNum) = 0;
    virtual Ref<ICellsProperty> GetCellsProp(IGridRange* Range) = 0;
    virtual Ref<ICellsProperty> GetCellsProp(int Left, int Top, int Right, int Bottom) = 0;
    virtual Ref<ICellsProperty> GetColProp(int ColNum, int StartRowNum) = 0;
    virtual Ref<ICellsProperty> GetRowProp(int RowNum, int StartColNum) = 0;
    virtual bool Merge(int Left, int Top, int Right, int Bottom) = 0;
    virtual bool UnMerge(int ColNum, int RowNum) = 0;
    virtual bool UnMerge(int Left, int Top, int Right, int Bottom) = 0;
    // The merged field that holds the cell; the cell itself when it is not merged.
    virtual TGridField GetCellField(int ColNum, int RowNum) = 0;
    // The same; true when the field spans more than one cell.
    virtual bool GetCellField(int ColNum, int RowNum, int& Left, int& Top, int& Right, int& Bottom) = 0;
    virtual bool CellsMerged(int Left, int Top, int Right, int Bottom) = 0;
    virtual bool LeftConj(int ColNum, int RowNum) = 0;
    virtual bool TopConj(int ColNum, int RowNum) = 0;
    virtual bool RightConj(int ColNum, int RowNum) = 0;
    virtual bool BottomConj(int ColNum, int RowNum) = 0;
    virtual bool HasConjection(int ColNum, int RowNum) = 0;
    // A merged field crosses the border of the rectangle.
    virtual bool HasConjection(int Left, int Top, int Right, int Bottom) = 0;
    // Grows the rectangle until no merged field crosses its border; true when it grew.
    virtual bool ExpandGridField(int& Left, int& Top, int& Right, int& Bottom) = 0;
    virtual void Reset(int NewColCount, int NewRowCount) = 0;
    virtual void FontChanged(TFont& NewFont) = 0;
    virtual void BackColorChanged(TColor NewColor) = 0;
    virtual int CalcBestColWidth(int Index) = 0;
    virtual int CalcBestRowHeight(int Index) = 0;
    virtual void InsertCol(int InsIndex) = 0;
    virtual void InsertRow(int InsIndex) = 0;
    virtual void DeleteCol(int DelIndex) = 0;
    virtual void DeleteRow(int DelIndex) = 0;
    virtual void InsertCol(int InsIndex, int InsCount) = 0;
    // Inserts CopyCount copies of the SrcCount columns from SrcIndex at InsIndex.
    virtual void DuplicateCol(int SrcIndex, int SrcCount, int CopyCount, int InsIndex) = 0;
    virtual void InsertRow(int InsIndex, int InsCount) = 0;
    virtual void DuplicateRow(int SrcIndex, int SrcCount, int CopyCount, int InsIndex) = 0;
    virtual void DeleteCol(int DelIndex, int DelCount) = 0;
    virtual void DeleteRow(int DelIndex, int DelCount) = 0;
    virtual void MoveCol(int FromIndex, int ToIndex) = 0;
    virtual void MoveRow(int FromIndex, int ToIndex) = 0;
    virtual void ExchangeCol(int Index1, int Index2) = 0;
    virtual void ExchangeRow(int Index1, int Index2) = 0;
    virtual void MoveCol(int FromIndex, int ToIndex, int MoveCount) = 0;
    virtual void MoveRow(int FromIndex, int ToIndex, int MoveCount) = 0;
    virtual void ExchangeCol(int Index1, int Index2, int XchgCount) = 0;
    virtual void ExchangeRow(int Index1, int Index2, int XchgCount) = 0;
    // Installs an outside text store (nil removes it) and returns the previous one.
    virtual Ref<IGridCellDataStore> SetCellDataStore(IGridCellDataStore* NewStore) = 0;
    // Stores an edited text through the cell's data type.
    virtual void EditChangeData(int ColNum, int RowNum, const String& Value, bool PropConcern) = 0;
    virtual void ClearColPtrs() = 0;
    virtual void ClearRowPtrs() = 0;
    virtual void ClearCellPtrs() = 0;
    // The document's shared line views; it owns them.
    virtual TStrings* GetColStrings(int ColNum) = 0;
    virtual TStrings* GetRowStrings(int RowNum) = 0;
    virtual std::unique_ptr<TStrings> CreateColStrings(int ColNum) = 0;
    virtual std::unique_ptr<TStrings> CreateRowStrings(int RowNum) = 0;
    // Brackets nest; repaint notices are collected inside and passed once at the end.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void BeginIgnoreUpdate() = 0;
    virtual void EndIgnoreUpdate() = 0;
    virtual bool CanUndo() = 0;
    virtual bool CanRedo() = 0;
    virtual String GetUndoTitle() = 0;
    virtual String GetRedoTitle() = 0;
    virtual void Undo(int Step) = 0;
    virtual void Redo(int Step) = 0;
    virtual void BeginGroupUndo(const String& UndoTitle) = 0;
    virtual void EndGroupUndo() = 0;
    // Snapshots a rectangle before an outside change; the token goes to EndFieldUndo.
    virtual void* BeginFieldUndo(const String& UndoTitle, int Left, int Top, int Right, int Bottom) = 0;
    virtual void EndFieldUndo(void* UndoInfo) = 0;
    // Nil for a document without undo.
    virtual TUndoManager* GetUndoManager() = 0;
    virtual Ref<IGridData> Duplicate() = 0;
    // Copies the source rectangle (SL, ST)-(SR, SB) to (DL, DT).
    virtual void Copy(IGridData* Source, int SL, int ST, int SR, int SB, int DL, int DT, bool CopyReadOnly) = 0;
    virtual void CopyData(IGridData* Source, int SL, int ST, int SR, int SB, int DL, int DT, bool CopyReadOnly) = 0;
    virtual void CopyProp(IGridData* Source, int SL, int ST, int SR, int SB, int DL, int DT, bool CopyReadOnly) = 0;
    virtual void Clear(int Left, int Top, int Right, int Bottom, bool ClearReadOnly) = 0;
    virtual void ClearData(int Left, int Top, int Right, int Bottom, bool ClearReadOnly) = 0;
    virtual void ClearProp(int Left, int Top, int Right, int Bottom, bool ClearReadOnly) = 0;
    virtual void CopyToClipBoard(int Left, int Top, int Right, int Bottom) = 0;
    virtual void PasteFromClipboard(int Left, int Top, bool DoProp) = 0;
    virtual void PasteFromClipboard(int Left, int Top, int Right, int Bottom, bool DoProp) = 0;
    virtual void LoadFromStream(TStream& Stream) = 0;
    virtual void SaveToStream(TStream& Stream) = 0;
    // The block container that starts at the stream position.
    virtual void LoadGridData(TStream& Stream) = 0;
    virtual void SaveGridData(TStream& Stream) = 0;
    virtual void LoadGridData(TCustomBlocksManager& BMData) = 0;
    virtual void SaveGridData(TCustomBlocksManager& BMData) = 0;
    virtual void LoadGridData(const String& FileName) = 0;
    virtual void SaveGridData(const String& FileName) = 0;
    virtual TGridSpecialState GetCurrentState() = 0;
    virtual bool IsInState(TGridSpecialState AState) = 0;
    virtual void EnterState(TGridSpecialState NewState) = 0;
    virtual void LeaveLastState() = 0;
};
VT_UUID(IGridData, "C125DBA7-854E-41E2-A1E6-621F4F1CAC6A")
