// The complete in-memory grid document: sizes, texts, packed cell properties with their tables,
// optional class and script texts and user values, an event agent, an undo history and a stack of
// special states. Texts and properties live in shared-storage matrices, so rows and columns that were
// never written cost one shared copy whatever the document's size.
//
// Every change runs in one order: the Before notification (a listener may refuse), the undo action
// unless recording is suspended, the change, the After notification, the repaint notice (collected
// while BeginUpdate brackets are open). Row and column edits are written once over TCellAxis
// (GridDataAxis.cpp); sizes are in GridDataSizes.cpp, block copies and clears in GridDataBlocks.cpp.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "common/collections/CommonArray.h"
#include "common/matrix/StringMatrix.h"
#include "common/undo/UndoManager.h"
#include "grid/api/GridDataEventAgent.h"
#include "grid/api/GridDataIntf.h"
#include "grid/cells/CellPropMatrix.h"
#include "grid/cells/GridCellError.h"
#include "grid/cursor/GridCell.h"
#include "grid/document/GridDataStrings.h"

VT_EXCEPTION(EGridDataError, EGridError);

class TRichGridData;
class TTempRichGridCell;

// What a change needs so that an undo action can be made for it before it runs: the kind, the axis
// and the arguments as the operation finally uses them (counts already cut, moves in the form that
// was carried out). The inverse of every recorded change is an operation that the document accepts.
struct TGridChange {
    enum TKind : uint8_t {
        CellData,    // Col, Row, Text
        Size,        // Index (-1 = the default size), Value
        CountChange, // Value = the new count
        Insert,      // Index, Count
        Duplicate,   // Index = source, Count = source count, Value = copies, Index2 = insertion place
        Delete,      // Index, Count
        Move,        // Index = from, Index2 = to, Count
        Exchange,    // Index, Index2, Count
        Merge,       // Rect
        UnMerge,     // Rect
        Copy,        // Source, Rect = source block, Index/Index2 = target's left/top, DoData, DoProp, All
        Clear,       // Rect (header cells allowed), DoData, DoProp, All = ClearReadOnly
        EditGroup,   // Text = the group's title
    };
    TKind Kind;
    TCellAxis Axis = TCellAxis::Col;
    int Col = 0, Row = 0;
    int Index = 0, Index2 = 0, Count = 0, Value = 0;
    TGridField Rect{};
    IGridData* Source = nullptr;
    bool DoData = true, DoProp = true, All = false;
    String Text;
    String Title; // the title of the action
};

// Makes the document's undo actions. The actions live in a library above the document, which
// installs its factory once at start-up; without one nothing is recorded.
class IGridUndoFactory {
public:
    virtual std::unique_ptr<TUndoAction> NewAction(TRichGridData& data, const TGridChange& change) = 0;
    // An outside editor's change (BeginFieldUndo) is over: the action takes the new contents.
    virtual void FieldDone(TUndoAction& action) = 0;

protected:
    ~IGridUndoFactory() = default;
};

class TRichGridData : public TNativeIntfObject<IGridData> {
public:
    // Not owned; nil removes it.
    static void SetUndoFactory(IGridUndoFactory* factory);

    TRichGridData();
    ~TRichGridData() override;

    // --- names, flags, sizes ---
    String GetGridDataName() override { return FGridDataName; }
    void SetGridDataName(const String& Value) override;
    String GetGridDataClass() override { return FGridDataClass; }
    void SetGridDataClass(const String& Value) override;
    String GetReferenceBase() override { return FReferenceBase; }
    void SetReferenceBase(const String& Value) override;
    int GetDataVersion() const { return FDataVersion; }
    bool GetShareStorage() const { return FShareStorage; }
    void SetShareStorage(bool Value) { FShareStorage = Value; }
    bool GetCompareTextSet() const { return FCompareTextSet; }
    void SetCompareTextSet(bool Value) { FCompareTextSet = Value; }
    bool GetUpdating() const { return FUpdating; }
    void SetUpdating(bool Value);
    bool GetNeedUpdate() const { return FNeedUpdate; }

    bool GetAxisModified() override { return FAxisModified; }
    void SetAxisModified(bool Value) override { FAxisModified = Value; }
    bool GetDataModified() override { return FDataModified; }
    void SetDataModified(bool Value) override { FDataModified = Value; }
    bool GetPropModified() override { return FPropGrid.GetModified(); }
    void SetPropModified(bool Value) override { FPropGrid.SetModified(Value); }
    bool GetModified() override { return FDataModified || FPropGrid.GetModified() || FAxisModified; }
    void SetModified(bool Value) override;

    int GetColCount() override { return FColCount; }
    int GetRowCount() override { return FRowCount; }
    void SetColCount(int Value) override { SetAxisCount(TCellAxis::Col, Value); }
    void SetRowCount(int Value) override { SetAxisCount(TCellAxis::Row, Value); }
    int GetColWidths(int Index) override { return GetSize(TCellAxis::Col, Index); }
    int GetRowHeights(int Index) override { return GetSize(TCellAxis::Row, Index); }
    void SetColWidths(int Index, int Value) override { SetSize(TCellAxis::Col, Index, Value); }
    void SetRowHeights(int Index, int Value) override { SetSize(TCellAxis::Row, Index, Value); }
    bool GetColAutoSize(int Index) override { return GetAutoSize(TCellAxis::Col, Index); }
    bool GetRowAutoSize(int Index) override { return GetAutoSize(TCellAxis::Row, Index); }
    void SetColAutoSize(int Index, bool Value) override { SetAutoSize(TCellAxis::Col, Index, Value); }
    void SetRowAutoSize(int Index, bool Value) override { SetAutoSize(TCellAxis::Row, Index, Value); }
    int GetDftColWidth() override { return FCols.Dft; }
    int GetDftRowHeight() override { return FRows.Dft; }
    void SetDftColWidth(int Value) override { SetDftSize(TCellAxis::Col, Value); }
    void SetDftRowHeight(int Value) override { SetDftSize(TCellAxis::Row, Value); }
    Ref<IGridAxisInfo> GetColAxisInfo() override { return &FColAxisInfo; }
    Ref<IGridAxisInfo> GetRowAxisInfo() override { return &FRowAxisInfo; }
    Ref<IColorPallette> GetBackPallette() override { return &FPropGrid.BackPallette(); }
    Ref<IColorPallette> GetFontPallette() override { return &FPropGrid.FontPallette(); }
    Ref<IColorPallette> GetEdgePallette() override { return &FPropGrid.EdgePallette(); }
    Ref<IGridDataEvent> GetEventAgent() override { return FEventAgent.Get(); }
    TGridDataEventAgent& EventAgent() { return *FEventAgent; }
    TGridCellPropMatrix& PropGrid() { return FPropGrid; }
    const TStringMatrix& DataGrid() const { return FDataGrid; }

    // --- cells ---
    // The stored text (through the outside store when it handles the cell).
    virtual String GetCellText(int ColNum, int RowNum);
    virtual void SetCellText(int ColNum, int RowNum, const String& Value);
    virtual String GetSaveText(int ColNum, int RowNum);
    virtual Ref<IUnknown> GetCellDataObject(int ColNum, int RowNum);
    String GetCellData(int ColNum, int RowNum) override;
    void SetCellData(int ColNum, int RowNum, const String& Value) override;
    void EditChangeData(int ColNum, int RowNum, const String& Value, bool PropConcern) override;
    Ref<IGridCellDataStore> SetCellDataStore(IGridCellDataStore* NewStore) override;
    Ref<ICellProperty> GetCellProp(int ColNum, int RowNum) override;
    void SetCellProp(int ColNum, int RowNum, ICellProperty* Value) override;
    Ref<ICellProperty> GetPropShortly(int ColNum, int RowNum) override;
    String GetCellClass(int ColNum, int RowNum) override { return GetExtraText(FClassGrid, ColNum, RowNum); }
    void SetCellClass(int ColNum, int RowNum, const String& Value) override {
        SetExtraText(FClassGrid, ColNum, RowNum, Value);
    }
    String GetCellScript(int ColNum, int RowNum) override { return GetExtraText(FScriptGrid, ColNum, RowNum); }
    void SetCellScript(int ColNum, int RowNum, const String& Value) override {
        SetExtraText(FScriptGrid, ColNum, RowNum, Value);
    }
    void* GetColPtrs(int Index) override { return GetLinePtr(TCellAxis::Col, Index); }
    void SetColPtrs(int Index, void* Value) override { SetLinePtr(TCellAxis::Col, Index, Value); }
    void* GetRowPtrs(int Index) override { return GetLinePtr(TCellAxis::Row, Index); }
    void SetRowPtrs(int Index, void* Value) override { SetLinePtr(TCellAxis::Row, Index, Value); }
    void* GetCellPtrs(int ColNum, int RowNum) override;
    void SetCellPtrs(int ColNum, int RowNum, void* Value) override;
    void ClearColPtrs() override { FCols.Ptrs.reset(); }
    void ClearRowPtrs() override { FRows.Ptrs.reset(); }
    void ClearCellPtrs() override { FCellPtrs.reset(); }
    Ref<IGridRange> CreateRange() override;

    // Cursors, range properties and line views. SetCells gives the cell the properties and the text
    // of another cell.
    Ref<IGridCell> GetCells(int ColNum, int RowNum) override;
    void SetCells(int ColNum, int RowNum, IGridCell* Value) override;
    Ref<IGridCell> GetCellShortly(int ColNum, int RowNum) override;
    Ref<IGridCell> GetCellForPaint(int ColNum, int RowNum) override;
    Ref<ICellsProperty> GetCellsProp(IGridRange* Range) override;
    Ref<ICellsProperty> GetCellsProp(int Left, int Top, int Right, int Bottom) override;
    Ref<ICellsProperty> GetColProp(int ColNum, int StartRowNum) override;
    Ref<ICellsProperty> GetRowProp(int RowNum, int StartColNum) override;
    TStrings* GetColStrings(int ColNum) override;
    TStrings* GetRowStrings(int RowNum) override;
    std::unique_ptr<TStrings> CreateColStrings(int ColNum) override;
    std::unique_ptr<TStrings> CreateRowStrings(int RowNum) override;
    int CalcBestColWidth(int Index) override { return CalcBestSize(TCellAxis::Col, Index); }
    int CalcBestRowHeight(int Index) override { return CalcBestSize(TCellAxis::Row, Index); }
    void CopyToClipBoard(int Left, int Top, int Right, int Bottom) override;
    void PasteFromClipboard(int Left, int Top, bool DoProp) override;
    void PasteFromClipboard(int Left, int Top, int Right, int Bottom, bool DoProp) override;
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    void LoadGridData(TStream& Stream) override;
    void SaveGridData(TStream& Stream) override;
    void LoadGridData(TCustomBlocksManager& BMData) override;
    void SaveGridData(TCustomBlocksManager& BMData) override;
    void LoadGridData(const String& FileName) override;
    void SaveGridData(const String& FileName) override;

    // --- the parts of the stored forms (GridDataFormats.cpp) ---
    // Each reads or writes at the stream's position. Counts, sizes and links are checked before use.
    virtual void LoadVersion(TStream& Stream);
    virtual void SaveVersion(TStream& Stream);
    virtual void LoadLayout(TStream& Stream);
    virtual void SaveLayout(TStream& Stream);
    virtual void LoadCellData(TStream& Stream);
    virtual void SaveCellData(TStream& Stream);
    virtual void LoadCellProp(TStream& Stream);
    virtual void SaveCellProp(TStream& Stream);
    virtual void LoadCellClass(TStream& Stream);
    virtual void SaveCellClass(TStream& Stream);
    virtual void LoadCellScript(TStream& Stream);
    virtual void SaveCellScript(TStream& Stream);
    // Data rows as GBK lines of data cells separated by SprChar; a text that would not read back bare
    // is quoted. Rows end with CR LF, the last one with a NUL byte.
    void SaveText(TStream& Stream, char SprChar);
    // False (the document unchanged) when the text holds no cell; else the document is reset to the
    // text's size and every text goes through its cell's data type.
    bool LoadText(TStream& Stream, char SprChar);

    // --- the clipboard (GridDataClipboard.cpp) ---
    // The name a pasted document must carry for its private data to be used.
    virtual String GetClassName() const { return L"TRichGridData"; }
    // DataText: the TAB-separated text; Stream: the class name and the plain stream.
    void SaveAsClipBoardFormat(String& DataText, TStream& Stream);
    // 0: nothing loaded; 1: the text only; 2: the whole document from the private data.
    int LoadAsClipBoardFormat(const String& DataText, TStream& Stream);
    void SaveToClipBoard();
    int LoadFromClipBoard();
    // The private clipboard format; registered by InitGridData.
    static UINT ClipboardFormat();

    // --- merged fields ---
    bool Merge(int Left, int Top, int Right, int Bottom) override;
    bool UnMerge(int ColNum, int RowNum) override;
    bool UnMerge(int Left, int Top, int Right, int Bottom) override;
    TGridField GetCellField(int ColNum, int RowNum) override;
    bool GetCellField(int ColNum, int RowNum, int& Left, int& Top, int& Right, int& Bottom) override;
    bool CellsMerged(int Left, int Top, int Right, int Bottom) override;
    bool LeftConj(int ColNum, int RowNum) override;
    bool TopConj(int ColNum, int RowNum) override;
    bool RightConj(int ColNum, int RowNum) override;
    bool BottomConj(int ColNum, int RowNum) override;
    bool HasConjection(int ColNum, int RowNum) override;
    bool HasConjection(int Left, int Top, int Right, int Bottom) override;
    bool ExpandGridField(int& Left, int& Top, int& Right, int& Bottom) override;

    // --- layout and structure ---
    void Reset(int NewColCount, int NewRowCount) override;
    void FontChanged(TFont& NewFont) override;
    void BackColorChanged(TColor NewColor) override;
    void InsertCol(int InsIndex) override { Insert(TCellAxis::Col, InsIndex, 1); }
    void InsertRow(int InsIndex) override { Insert(TCellAxis::Row, InsIndex, 1); }
    void InsertCol(int InsIndex, int InsCount) override { Insert(TCellAxis::Col, InsIndex, InsCount); }
    void InsertRow(int InsIndex, int InsCount) override { Insert(TCellAxis::Row, InsIndex, InsCount); }
    void DeleteCol(int DelIndex) override { Delete(TCellAxis::Col, DelIndex, 1); }
    void DeleteRow(int DelIndex) override { Delete(TCellAxis::Row, DelIndex, 1); }
    void DeleteCol(int DelIndex, int DelCount) override { Delete(TCellAxis::Col, DelIndex, DelCount); }
    void DeleteRow(int DelIndex, int DelCount) override { Delete(TCellAxis::Row, DelIndex, DelCount); }
    void DuplicateCol(int SrcIndex, int SrcCount, int CopyCount, int InsIndex) override {
        Duplicate(TCellAxis::Col, SrcIndex, SrcCount, CopyCount, InsIndex);
    }
    void DuplicateRow(int SrcIndex, int SrcCount, int CopyCount, int InsIndex) override {
        Duplicate(TCellAxis::Row, SrcIndex, SrcCount, CopyCount, InsIndex);
    }
    void MoveCol(int FromIndex, int ToIndex) override { Move(TCellAxis::Col, FromIndex, ToIndex, 1); }
    void MoveRow(int FromIndex, int ToIndex) override { Move(TCellAxis::Row, FromIndex, ToIndex, 1); }
    void MoveCol(int FromIndex, int ToIndex, int MoveCount) override {
        Move(TCellAxis::Col, FromIndex, ToIndex, MoveCount);
    }
    void MoveRow(int FromIndex, int ToIndex, int MoveCount) override {
        Move(TCellAxis::Row, FromIndex, ToIndex, MoveCount);
    }
    void ExchangeCol(int Index1, int Index2) override { Exchange(TCellAxis::Col, Index1, Index2, 1); }
    void ExchangeRow(int Index1, int Index2) override { Exchange(TCellAxis::Row, Index1, Index2, 1); }
    void ExchangeCol(int Index1, int Index2, int XchgCount) override {
        Exchange(TCellAxis::Col, Index1, Index2, XchgCount);
    }
    void ExchangeRow(int Index1, int Index2, int XchgCount) override {
        Exchange(TCellAxis::Row, Index1, Index2, XchgCount);
    }

    // --- copies and clearing ---
    // A new document of the same class holding the same contents, not modified.
    virtual Ref<TRichGridData> Clone();
    // The rectangle as the data cells of a new document.
    virtual Ref<TRichGridData> Clone(int Left, int Top, int Right, int Bottom);
    Ref<IGridData> Duplicate() override;
    virtual void Assign(TRichGridData& Source);
    // Copies Source's data rectangle SL..SR x ST..SB to (DL, DT): texts, properties, sizes of whole
    // lines, pointers, class and script texts. Records nothing.
    virtual void Assign(TRichGridData& Source, int SL, int ST, int SR, int SB, int DL, int DT);
    void Copy(IGridData* Source, int SL, int ST, int SR, int SB, int DL, int DT, bool CopyReadOnly) override;
    void CopyData(IGridData* Source, int SL, int ST, int SR, int SB, int DL, int DT, bool CopyReadOnly) override;
    void CopyProp(IGridData* Source, int SL, int ST, int SR, int SB, int DL, int DT, bool CopyReadOnly) override;
    void Clear(int Left, int Top, int Right, int Bottom, bool ClearReadOnly) override;
    void ClearData(int Left, int Top, int Right, int Bottom, bool ClearReadOnly) override;
    void ClearProp(int Left, int Top, int Right, int Bottom, bool ClearReadOnly) override;
    // The texts and records of a rectangle that may include header cells, as the data cells of a new
    // document that shares this one's tables; RestoreBlock puts them back. Together they are the
    // inverse of a clear, headers included. Neither records anything nor asks a listener.
    Ref<TRichGridData> SnapshotBlock(int Left, int Top, int Right, int Bottom);
    void RestoreBlock(TRichGridData& Snapshot, int Left, int Top);

    // --- repaint notices ---
    virtual void UpdateCells(int Left, int Top, int Right, int Bottom);
    virtual void UpdateConjCells(int Left, int Top, int Right, int Bottom);
    virtual void NotifyUpdate();
    void BeginUpdate() override { ++FUpdateCount; }
    void EndUpdate() override;
    void BeginIgnoreUpdate() override { ++FIgnoreUpdate; }
    void EndIgnoreUpdate() override;

    // --- undo ---
    bool GetUndoActive() override { return FUndoActive; }
    void SetUndoActive(bool Value) override;
    int GetTraceUndoCount() override { return FUndoManager.TraceCount(); }
    void SetTraceUndoCount(int Value) override;
    bool CanUndo() override { return FUndoManager.CanUndo(); }
    bool CanRedo() override { return FUndoManager.CanRedo(); }
    String GetUndoTitle() override { return FUndoManager.GetUndoTitle(); }
    String GetRedoTitle() override { return FUndoManager.GetRedoTitle(); }
    void Undo(int Step) override;
    void Redo(int Step) override;
    void BeginGroupUndo(const String& UndoTitle) override;
    void EndGroupUndo() override;
    void* BeginFieldUndo(const String& UndoTitle, int Left, int Top, int Right, int Bottom) override;
    void EndFieldUndo(void* UndoInfo) override;
    TUndoManager* GetUndoManager() override { return &FUndoManager; }
    // Nested: nothing is recorded while above 0.
    void BeginUndo() { ++FUndoingCount; }
    void EndUndo();
    // Recording is on: an active history, a trace depth and no undo or redo running.
    bool Recording() const { return FUndoActive && FUndoManager.TraceCount() >= 1 && FUndoingCount == 0; }

    // --- states ---
    TGridSpecialState GetCurrentState() override { return FStateStack.back(); }
    bool IsInState(TGridSpecialState AState) override;
    void EnterState(TGridSpecialState NewState) override;
    void LeaveLastState() override;

    // Column error "列号〖%s(%d)〗无效..." or row error "行号〖%d〗无效..." for index, with last as the
    // last valid index.
    [[noreturn]] void RaiseIndexError(TCellAxis axis, int index, int last) const;

protected:
    // Makes the undo action of a change, before the change runs; nil when nothing can be recorded.
    // The grid's undo actions override this.
    virtual std::unique_ptr<TUndoAction> NewUndoAction(const TGridChange& change);
    // A new document of this class (the virtual constructor of clones and pastes).
    virtual Ref<TRichGridData> NewInstance();

private:
    struct TAxisData {
        TCommonArray Sizes;
        std::unique_ptr<TCommonArray> Ptrs; // absent until the first non-nil value
        TCommonArray Sizing;                // sorted automatic-size lines waiting for a new size
        int Dft = 0;
    };
    TAxisData& AxisData(TCellAxis axis) { return axis == TCellAxis::Col ? FCols : FRows; }
    int& AxisCount(TCellAxis axis) { return axis == TCellAxis::Col ? FColCount : FRowCount; }
    int CountOf(TCellAxis axis) const { return axis == TCellAxis::Col ? FColCount : FRowCount; }
    TGridAxisListeners& Listeners(TCellAxis axis) {
        return axis == TCellAxis::Col ? FEventAgent->Cols() : FEventAgent->Rows();
    }
    void CheckIndex(TCellAxis axis, int index, int first, int last) const {
        if (index < first || index > last) RaiseIndexError(axis, index, last);
    }
    void CheckCell(int col, int row) const {
        CheckIndex(TCellAxis::Col, col, 0, FColCount - 1);
        CheckIndex(TCellAxis::Row, row, 0, FRowCount - 1);
    }
    void CheckDataRect(int left, int top, int right, int bottom) const;
    // Repaint notice for whole lines from..to of an axis.
    void UpdateLines(TCellAxis axis, int from, int to);
    void UpdateConjLines(TCellAxis axis, int from, int to);
    // A merged field crosses the border of lines from..to (over all data cells of the other axis).
    bool LinesCut(TCellAxis axis, int from, int to);

    // Sizes.
    int GetSize(TCellAxis axis, int index);
    bool GetAutoSize(TCellAxis axis, int index);
    void SetSize(TCellAxis axis, int index, int value);
    void SetAutoSize(TCellAxis axis, int index, bool value);
    void SetDftSize(TCellAxis axis, int value);
    int CalcBestSize(TCellAxis axis, int index);
    void AfterCellChanged(int col, int row);
    void WorkOffSizing();
    // The cell shows no text, known without a cursor.
    bool ShowsNothing(int col, int row, TCellDataType type);
    // Sizing sets following structural edits.
    static void SizingInsert(TCommonArray& set, int index, int count);
    static void SizingDelete(TCommonArray& set, int index, int count);
    static void SizingCut(TCommonArray& set, int count);

    // The axis twins of the structural edits.
    void SetAxisCount(TCellAxis axis, int value);
    void Insert(TCellAxis axis, int insIndex, int insCount);
    void Duplicate(TCellAxis axis, int srcIndex, int srcCount, int copyCount, int insIndex);
    void Delete(TCellAxis axis, int delIndex, int delCount);
    void Move(TCellAxis axis, int fromIndex, int toIndex, int moveCount);
    void Exchange(TCellAxis axis, int index1, int index2, int xchgCount);
    // Every store of the document, in order: sizes, texts, properties, then the optional ones.
    template <class Op> void EachLineStore(TCellAxis axis, Op op);

    // Runs edit as one change: the change's undo action is made first (while recording), the edit runs
    // with recording off, and the action is kept when edit reports that it changed something.
    bool RecordChange(const TGridChange& change, const std::function<bool()>& edit);
    // Runs Read with the undo list emptied, no undo recorded and no repaint notices: the brackets of
    // every load.
    void ReadQuietly(const std::function<void()>& Read);

    // Block work of the copies and clears.
    void CopyCells(bool doData, bool doProp, IGridData* source, int sl, int st, int sr, int sb, int dl, int dt,
                   bool copyReadOnly);
    void ClearCells(bool doData, bool doProp, int left, int top, int right, int bottom, bool clearReadOnly);
    void DoCopyData(IGridData* source, int sl, int st, int sr, int sb, int dl, int dt, bool copyReadOnly);
    void DoCopyProp(IGridData* source, int sl, int st, int sr, int sb, int dl, int dt, bool copyReadOnly);
    void DoClearData(int left, int top, int right, int bottom, bool clearReadOnly);
    void DoClearProp(int left, int top, int right, int bottom, bool clearReadOnly);
    void CopyOuterEdges(IGridData* source, int sl, int st, int sr, int sb, int dl, int dt, bool copyReadOnly);
    void CopyPropBlock(TGridCellPropMatrix& source, int sl, int st, int sr, int sb, int dl, int dt);
    void CopyExtraBlock(TRichGridData& source, int sl, int st, int sr, int sb, int dl, int dt);

    String GetExtraText(const std::unique_ptr<TStringMatrix>& grid, int col, int row);
    void SetExtraText(std::unique_ptr<TStringMatrix>& grid, int col, int row, const String& value);
    void* GetLinePtr(TCellAxis axis, int index);
    void SetLinePtr(TCellAxis axis, int index, void* value);
    Ref<ICellDataProcessor> EditDataObject(int ColNum, int RowNum);
    void GiveHeaderLook();
    void HookPropGrid();
    void AgentChanged();
    [[noreturn]] void Unsupported() const;

    String FGridDataName;
    String FGridDataClass;
    String FReferenceBase;
    int FDataVersion = 0x00030001;
    int FColCount = 0, FRowCount = 0;
    TAxisData FCols, FRows;
    TStringMatrix FDataGrid;
    TGridCellPropMatrix FPropGrid;
    std::unique_ptr<TStringMatrix> FClassGrid, FScriptGrid;
    bool FCompareTextSet = false;
    bool FShareStorage = true;
    bool FCopySaving = false;
    Ref<IGridCellDataStore> FCellDataStore;
    Ref<TGridDataEventAgent> FEventAgent;
    std::unique_ptr<TCommonMatrix> FCellPtrs;
    std::vector<TGridSpecialState> FStateStack;
    bool FDataModified = false, FAxisModified = false;
    int FUpdateCount = 0;
    bool FUpdating = false;
    bool FNeedUpdate = false;
    int FIgnoreUpdate = 0;
    int FUpdateLeft = 0x7FFFFFFF, FUpdateTop = 0x7FFFFFFF, FUpdateRight = 0, FUpdateBottom = 0;
    bool FUndoActive = false;
    int FUndoingCount = 0;
    bool FPropEventsOff = false;
    TUndoManager FUndoManager;
    class TGridAxisInfo : public TIntfObject<IGridAxisInfo> {
    public:
        TGridAxisInfo(TRichGridData& data, TCellAxis axis) : FData(data), FAxis(axis) {}
        int GetCount() override { return FData.CountOf(FAxis); }
        int GetSize(int Index) override;
        bool GetAutoSize(int Index) override;

    private:
        TRichGridData& FData;
        TCellAxis FAxis;
    };
    TGridAxisInfo FColAxisInfo{*this, TCellAxis::Col};
    TGridAxisInfo FRowAxisInfo{*this, TCellAxis::Row};
    // The shared line views, made on first use.
    std::unique_ptr<TGridDataStrings> FColStrings;
    std::unique_ptr<TGridDataStrings> FRowStrings;
    // The two scratch cursors, cache-only, made on first use.
    Ref<TTempRichGridCell> FShortCell;
    Ref<TTempRichGridCell> FPaintCell;
    TTempRichGridCell& ScratchCell(Ref<TTempRichGridCell>& cell);
};

// Enters a state of a document for the scope.
class TStateScope {
public:
    TStateScope(IGridData& data, TGridSpecialState state) : FData(data) { FData.EnterState(state); }
    TStateScope(const TStateScope&) = delete;
    TStateScope& operator=(const TStateScope&) = delete;
    ~TStateScope() { FData.LeaveLastState(); }

private:
    IGridData& FData;
};
