// The base of grid documents whose data live elsewhere (the importer's adapters over its data sets).
// A subclass overrides what its model supports: at least the counts, sizes, texts and cell properties;
// for editing also the text and size setters; and it announces its changes through EventAgent().
// Operations that every model must provide raise "方法没有实现或不支持" until overridden; optional ones
// quietly do nothing; the composite operations (merge queries, copying, clearing, clipboard text,
// duplication) are built on the overridable ones.
#pragma once

#include <vector>

#include "grid/api/GridDataEventAgent.h"
#include "grid/api/GridDataIntf.h"
#include "grid/api/GridError.h"
#include "grid/cells/CellProperty.h"
#include "grid/cursor/GridCell.h"

class TCustomGridData;

// Column widths or row heights of a document as IGridAxisInfo. Owned by the document; not counted.
class TGridDataAxisInfo : public TIntfObject<IGridAxisInfo> {
public:
    TGridDataAxisInfo(IGridData& data, bool isCol) : FGridData(data), FIsCol(isCol) {}
    int GetCount() override;
    int GetSize(int Index) override;
    bool GetAutoSize(int Index) override;

private:
    IGridData& FGridData;
    bool FIsCol;
};

class TGridDataColAxisInfo : public TGridDataAxisInfo {
public:
    explicit TGridDataColAxisInfo(IGridData& data) : TGridDataAxisInfo(data, true) {}
};

class TGridDataRowAxisInfo : public TGridDataAxisInfo {
public:
    explicit TGridDataRowAxisInfo(IGridData& data) : TGridDataAxisInfo(data, false) {}
};

class TCustomGridData : public TNativeIntfObject<IGridData> {
public:
    TCustomGridData();
    ~TCustomGridData() override;

    // The agent, made on first use; the document holds one reference.
    TGridDataEventAgent& EventAgent();
    Ref<IGridDataEvent> GetEventAgent() final;

    // --- names, flags and sizes ---
    String GetGridDataName() override;
    void SetGridDataName(const String& Value) override;
    String GetGridDataClass() override { return FGridClass; }
    void SetGridDataClass(const String& Value) override { FGridClass = Value; }
    String GetReferenceBase() override { return FReferenceBase; }
    void SetReferenceBase(const String& Value) override { FReferenceBase = Value; }
    Ref<IColorPallette> GetBackPallette() override;
    Ref<IColorPallette> GetFontPallette() override;
    Ref<IColorPallette> GetEdgePallette() override;
    Ref<IGridAxisInfo> GetColAxisInfo() override { return &FColAxis; }
    Ref<IGridAxisInfo> GetRowAxisInfo() override { return &FRowAxis; }
    Ref<IGridCell> GetCells(int ColNum, int RowNum) override;
    void SetCells(int ColNum, int RowNum, IGridCell* Value) override;

    bool GetAxisModified() override;
    bool GetColAutoSize(int Index) override;
    bool GetDataModified() override;
    int GetDftColWidth() override;
    int GetDftRowHeight() override;
    bool GetModified() override;
    bool GetPropModified() override;
    bool GetRowAutoSize(int Index) override;
    int GetTraceUndoCount() override;
    bool GetUndoActive() override;
    void SetAxisModified(bool Value) override;
    void SetDataModified(bool Value) override;
    void SetDftColWidth(int Value) override;
    void SetDftRowHeight(int Value) override;
    void SetModified(bool Value) override;
    void SetPropModified(bool Value) override;
    void SetTraceUndoCount(int Value) override;
    void SetUndoActive(bool Value) override;
    // Both set the best size, whatever the value.
    void SetColAutoSize(int Index, bool Value) override;
    void SetRowAutoSize(int Index, bool Value) override;

    void* GetColPtrs(int Index) override;
    void SetColPtrs(int Index, void* Value) override;
    void* GetRowPtrs(int Index) override;
    void SetRowPtrs(int Index, void* Value) override;
    void* GetCellPtrs(int ColNum, int RowNum) override;
    void SetCellPtrs(int ColNum, int RowNum, void* Value) override;

    int GetColCount() override;
    void SetColCount(int Value) override;
    int GetRowCount() override;
    void SetRowCount(int Value) override;
    int GetColWidths(int Index) override;
    void SetColWidths(int Index, int Value) override;
    int GetRowHeights(int Index) override;
    void SetRowHeights(int Index, int Value) override;

    // --- cells ---
    // Through the installed text store when it handles the cell; raise otherwise.
    String GetCellData(int ColNum, int RowNum) override;
    void SetCellData(int ColNum, int RowNum, const String& Value) override;
    // A new free property object that shares the tables of the default one, bound to no cell.
    Ref<ICellProperty> GetCellProp(int ColNum, int RowNum) override;
    void SetCellProp(int ColNum, int RowNum, ICellProperty* Value) override;
    String GetCellClass(int ColNum, int RowNum) override;
    String GetCellScript(int ColNum, int RowNum) override;
    // An empty text is accepted; any other raises.
    void SetCellClass(int ColNum, int RowNum, const String& Value) override;
    void SetCellScript(int ColNum, int RowNum, const String& Value) override;
    Ref<IGridRange> CreateRange() override;
    Ref<ICellProperty> GetPropShortly(int ColNum, int RowNum) override { return GetCellProp(ColNum, RowNum); }
    Ref<IGridCell> GetCellShortly(int ColNum, int RowNum) override;
    Ref<IGridCell> GetCellForPaint(int ColNum, int RowNum) override;
    Ref<ICellsProperty> GetCellsProp(IGridRange* Range) override;
    Ref<ICellsProperty> GetCellsProp(int Left, int Top, int Right, int Bottom) override;
    Ref<ICellsProperty> GetColProp(int ColNum, int StartRowNum) final;
    Ref<ICellsProperty> GetRowProp(int RowNum, int StartColNum) final;

    // --- merged fields ---
    bool Merge(int Left, int Top, int Right, int Bottom) override;
    bool UnMerge(int ColNum, int RowNum) override;
    bool UnMerge(int Left, int Top, int Right, int Bottom) override;
    TGridField GetCellField(int ColNum, int RowNum) final;
    // The model's merged fields: the base knows none, so every cell is its own field.
    bool GetCellField(int ColNum, int RowNum, int& Left, int& Top, int& Right, int& Bottom) override;
    bool CellsMerged(int Left, int Top, int Right, int Bottom) final;
    bool LeftConj(int ColNum, int RowNum) final;
    bool TopConj(int ColNum, int RowNum) final;
    bool RightConj(int ColNum, int RowNum) final;
    bool BottomConj(int ColNum, int RowNum) final;
    bool HasConjection(int ColNum, int RowNum) final;
    bool HasConjection(int Left, int Top, int Right, int Bottom) final;
    bool ExpandGridField(int& Left, int& Top, int& Right, int& Bottom) final;

    // --- layout ---
    void Reset(int NewColCount, int NewRowCount) override;
    void FontChanged(TFont& NewFont) override;
    void BackColorChanged(TColor NewColor) override;
    int CalcBestColWidth(int Index) override;
    int CalcBestRowHeight(int Index) override;
    void InsertCol(int InsIndex) final { InsertCol(InsIndex, 1); }
    void InsertRow(int InsIndex) final { InsertRow(InsIndex, 1); }
    void DeleteCol(int DelIndex) final { DeleteCol(DelIndex, 1); }
    void DeleteRow(int DelIndex) final { DeleteRow(DelIndex, 1); }
    void InsertCol(int InsIndex, int InsCount) override;
    void InsertRow(int InsIndex, int InsCount) override;
    void DeleteCol(int DelIndex, int DelCount) override;
    void DeleteRow(int DelIndex, int DelCount) override;
    void DuplicateCol(int SrcIndex, int SrcCount, int CopyCount, int InsIndex) override;
    void DuplicateRow(int SrcIndex, int SrcCount, int CopyCount, int InsIndex) override;
    void MoveCol(int FromIndex, int ToIndex) final { MoveCol(FromIndex, ToIndex, 1); }
    void MoveRow(int FromIndex, int ToIndex) final { MoveRow(FromIndex, ToIndex, 1); }
    void ExchangeCol(int Index1, int Index2) final { ExchangeCol(Index1, Index2, 1); }
    void ExchangeRow(int Index1, int Index2) final { ExchangeRow(Index1, Index2, 1); }
    void MoveCol(int FromIndex, int ToIndex, int MoveCount) override;
    void MoveRow(int FromIndex, int ToIndex, int MoveCount) override;
    void ExchangeCol(int Index1, int Index2, int XchgCount) override;
    void ExchangeRow(int Index1, int Index2, int XchgCount) override;

    Ref<IGridCellDataStore> SetCellDataStore(IGridCellDataStore* NewStore) final;
    void EditChangeData(int ColNum, int RowNum, const String& Value, bool PropConcern) final;
    void ClearColPtrs() final { DoUnsupported(); }
    void ClearRowPtrs() final { DoUnsupported(); }
    void ClearCellPtrs() final { DoUnsupported(); }
    TStrings* GetColStrings(int ColNum) override;
    TStrings* GetRowStrings(int RowNum) override;
    std::unique_ptr<TStrings> CreateColStrings(int ColNum) override;
    std::unique_ptr<TStrings> CreateRowStrings(int RowNum) override;

    // --- batches and undo: nothing by default ---
    void BeginUpdate() override { DoUnsupported(); }
    void EndUpdate() override { DoUnsupported(); }
    void BeginIgnoreUpdate() override { DoUnsupported(); }
    void EndIgnoreUpdate() override { DoUnsupported(); }
    bool CanUndo() override { return false; }
    bool CanRedo() override { return false; }
    String GetUndoTitle() override;
    String GetRedoTitle() override;
    void Undo(int) override { DoUnsupported(); }
    void Redo(int) override { DoUnsupported(); }
    void BeginGroupUndo(const String&) override { DoUnsupported(); }
    void EndGroupUndo() override { DoUnsupported(); }
    void* BeginFieldUndo(const String& UndoTitle, int Left, int Top, int Right, int Bottom) override;
    void EndFieldUndo(void*) override { DoUnsupported(); }
    TUndoManager* GetUndoManager() final { return nullptr; }

    // --- copies, clearing, clipboard, streams ---
    Ref<IGridData> Duplicate() override;
    void Copy(IGridData* Source, int SL, int ST, int SR, int SB, int DL, int DT, bool CopyReadOnly) override;
    void CopyData(IGridData* Source, int SL, int ST, int SR, int SB, int DL, int DT, bool CopyReadOnly) override;
    void CopyProp(IGridData* Source, int SL, int ST, int SR, int SB, int DL, int DT, bool CopyReadOnly) override;
    void Clear(int Left, int Top, int Right, int Bottom, bool ClearReadOnly) override;
    void ClearData(int Left, int Top, int Right, int Bottom, bool ClearReadOnly) override;
    void ClearProp(int Left, int Top, int Right, int Bottom, bool ClearReadOnly) override;
    void CopyToClipBoard(int Left, int Top, int Right, int Bottom) override;
    void PasteFromClipboard(int Left, int Top, bool DoProp) override;
    void PasteFromClipboard(int Left, int Top, int Right, int Bottom, bool DoProp) override;
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    void LoadGridData(TStream& Stream) override;
    void SaveGridData(TStream& Stream) override;
    void LoadGridData(TCustomBlocksManager& BMData) final;
    void SaveGridData(TCustomBlocksManager& BMData) final;
    void LoadGridData(const String& FileName) override;
    void SaveGridData(const String& FileName) override;

    // --- the state stack; its bottom is always gssDefault ---
    TGridSpecialState GetCurrentState() final { return FStateStack.back(); }
    bool IsInState(TGridSpecialState AState) final;
    void EnterState(TGridSpecialState NewState) final { FStateStack.push_back(NewState); }
    void LeaveLastState() final;

    // The tab-separated text that CopyToClipBoard puts on the clipboard.
    String ClipboardText(int Left, int Top, int Right, int Bottom);

protected:
    // Called by every optional operation before it gives its default.
    virtual void DoUnsupported() {}
    // Raises EGridError "方法没有实现或不支持".
    virtual void RaiseUnsupported();

    // The shared default property object: its palettes, font dictionary and size table serve every
    // property handed out.
    ICellProperty& DefaultCellProp() { return *FCellProp; }

private:
    // RaiseUnsupported, and the same error should an override return.
    [[noreturn]] void Unsupported();
    // What a copy or a clear takes: texts and properties, or one of them.
    enum class TCellsPart { All, Data, Prop };
    void CopyCells(TCellsPart part, IGridData* source, int sl, int st, int sr, int sb, int dl, int dt,
                   bool copyReadOnly);
    void ClearCells(TCellsPart part, int left, int top, int right, int bottom, bool clearReadOnly);
    int CalcBestSize(bool Cols, int Index);

    String FGridName;
    String FGridClass;
    String FReferenceBase;
    Ref<IGridCellDataStore> FCellDataStore;
    TGridDataColAxisInfo FColAxis;
    TGridDataRowAxisInfo FRowAxis;
    Ref<TGridDataEventAgent> FEventAgent;
    std::vector<TGridSpecialState> FStateStack;
    Ref<TCellPropertyImpl> FCellProp;
    // Both cache-only and bound to this document, which they do not keep alive.
    Ref<TSimpleGridCell> FPaintCell;
    Ref<TGridCellImpl> FGridCell;
};
