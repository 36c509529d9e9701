// The grid view: the window control that shows one grid document as a spreadsheet. It lays the
// document out through a column and a row axis view, keeps a current cell and a selection of
// rectangles, edits cells in place, scrolls, paints and stores its view state next to the document.
// The view keeps its public face here and hands its work to collaborators: the geometry, the scroller
// and the painter of this folder, and the mouse tracker, key handler, edit session, commands and store
// made through CollaboratorFactories.h. Column 0 and row 0 are the title column and row.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "common/collections/CommonArray.h"
#include "grid/api/AxisViewIntf.h"
#include "grid/api/EditorIntf.h"
#include "grid/api/GridDataIntf.h"
#include "grid/api/GridError.h"
#include "grid/api/GridEvents.h"
#include "grid/api/GridListenerIntf.h"
#include "grid/api/GridViewIntf.h"
#include "grid/api/PrintIntf.h"
#include "grid/lookbase/GoodLookControl.h"
#include "grid/view/GridSelection.h"
#include "grid/view/GridViewCollaborators.h"
#include "ui/graphics/GraphicsObjects.h"
#include "ui/standard/Memo.h"

VT_EXCEPTION(EGridViewError, EGridError);

class TCellEditorPluginManager;
class TGridGeometry;
class TGridScroller;
class TGridPainter;

// The mouse mode of the view.
enum TGridActState : uint8_t {
    gasNormal,
    gasSelecting,
    gasColSizing,
    gasRowSizing,
    gasColSplitterMoving,
    gasRowSplitterMoving,
    gasExpanding
};

// The events around the copy, paste, cut and clear commands. CanChange starts true; clearing it cancels.
using TBeforeFieldChangeEvent = std::function<void(TSender* Sender, bool& DoCellProp, bool& CanChange)>;
using TAfterFieldChangeEvent = std::function<void(TSender* Sender, bool DoCellProp)>;

// The options of a new view: thumb tracking, range, multi-range, column and row selection, data
// editing and the right button.
inline const TGridActOptions DefaultGridActOptions{gaoThumbTrack, gaoRangeSelect, gaoMultiRange, gaoColSelect,
                                                   gaoRowSelect,  gaoDataEdit,    gaoRightClick};

class TCustomGridView : public TCustomGoodLookControl,
                        public TNativeBase,
                        public INativeObject,
                        public IGridView,
                        public IGridUpdateListener {
public:
    explicit TCustomGridView(TComponent* Owner);
    ~TCustomGridView() override;

    // IUnknown. A view lives as long as its owner (or whoever made it) keeps it; one made through the
    // interface factory has no owner and is freed when its last interface reference goes.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    TNativeBase* STDMETHODCALLTYPE GetNativeObject() override { return this; }
    void FreeOnRelease() { FFreeOnRelease = true; }

    // ---- Document binding and counts ----------------------------------------------------------------
    Ref<IGridData> GetGridData() override { return FGridData; }
    void SetGridData(IGridData* Value) override;
    int GetColCount() override { return FColCount; }
    int GetRowCount() override { return FRowCount; }
    // Sets the document's counts; its notifications then update the view.
    void SetColCount(int Value) override;
    void SetRowCount(int Value) override;
    Ref<IGridAxisView> GetColAxis() override { return FColAxis; }
    Ref<IGridAxisView> GetRowAxis() override { return FRowAxis; }
    Ref<IGridPrintInfo> GetPrintInfo() override { return FPrintInfo; }
    Ref<IGridSplitter> GetGridSplitter() override { return FGridSplitter; }

    // ---- Look and behaviour ------------------------------------------------------------------------
    TGridActOptions GetOptions() override { return FOptions; }
    void SetOptions(TGridActOptions Value) override;
    TGridBorderStyle GetBorderStyle() override;
    void SetBorderStyle(TGridBorderStyle Value) override;
    using TCustomGoodLookControl::SetBorderStyle;
    TScrollStyle GetScrollBars() override { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value) override;
    TCellEdgeStyle GetHorzBorder() override { return FHorzBorder; }
    void SetHorzBorder(TCellEdgeStyle Value) override;
    TCellEdgeStyle GetHorzEdge() override { return FHorzEdge; }
    void SetHorzEdge(TCellEdgeStyle Value) override;
    TCellEdgeStyle GetVertBorder() override { return FVertBorder; }
    void SetVertBorder(TCellEdgeStyle Value) override;
    TCellEdgeStyle GetVertEdge() override { return FVertEdge; }
    void SetVertEdge(TCellEdgeStyle Value) override;
    TColor GetHorzBorderColor() override { return FHorzBorderColor; }
    void SetHorzBorderColor(TColor Value) override;
    TColor GetHorzEdgeColor() override { return FHorzEdgeColor; }
    void SetHorzEdgeColor(TColor Value) override;
    TColor GetVertBorderColor() override { return FVertBorderColor; }
    void SetVertBorderColor(TColor Value) override;
    TColor GetVertEdgeColor() override { return FVertEdgeColor; }
    void SetVertEdgeColor(TColor Value) override;
    TColor GetActiveColor() override { return FActiveColor; }
    void SetActiveColor(TColor Value) override;
    TColor GetInactiveColor() override { return FInactiveColor; }
    void SetInactiveColor(TColor Value) override;
    TColor GetSelectionColor() override { return FSelectionColor; }
    void SetSelectionColor(TColor Value) override;
    bool GetZebraicRows() override { return FZebraicRows; }
    void SetZebraicRows(bool Value) override;
    TSplitViewMode GetSplitViewMode() override { return FSplitViewMode; }
    void SetSplitViewMode(TSplitViewMode Value) override;
    TNextDirection GetNextDirection() override { return FNextDirection; }
    void SetNextDirection(TNextDirection Value) override;
    bool GetAutoHeadLock() const { return FAutoHeadLock; }
    void SetAutoHeadLock(bool Value);
    bool GetUseBackCache() const { return FUseBackCache; }
    void SetUseBackCache(bool Value);
    bool GetSimpleFloatCopy() const { return FSimpleFloatCopy; }
    void SetSimpleFloatCopy(bool Value) { FSimpleFloatCopy = Value; }
    bool GetUseMouseWheel() const { return FUseMouseWheel; }
    void SetUseMouseWheel(bool Value) { FUseMouseWheel = Value; }
    TGridActState GetGridState() const { return FGridState; }
    TGridCellContents GetDrawingContents() const { return FDrawingContents; }

    // ---- Geometry, zoom, zones ---------------------------------------------------------------------
    float GetShowProportion() override { return FShowProportion; }
    // Clamped to 0.2 .. 4; within 0.001 of 1 it is exactly 1.
    void SetShowProportion(float Value) override;
    bool GetActualView() const { return FActualView; }
    // False zooms to 2, true back to 1.
    void SetActualView(bool Value);
    // Offsets in screen pixels; setting one ends centring on that axis. Negative values are ignored.
    int GetHorzOffset() override;
    void SetHorzOffset(int Value) override;
    int GetVertOffset() override;
    void SetVertOffset(int Value) override;
    bool GetHorzCenter() override { return FHorzCenter; }
    void SetHorzCenter(bool Value) override;
    bool GetVertCenter() override { return FVertCenter; }
    void SetVertCenter(bool Value) override;
    // The first index of each scrolling zone.
    int GetLeftCol();
    void SetLeftCol(int Value);
    int GetTopRow();
    void SetTopRow(int Value);
    int GetHeadColCount() override { return FHeadCols.Count(); }
    void SetHeadColCount(int Value) override;
    int GetHeadRowCount() override { return FHeadRows.Count(); }
    void SetHeadRowCount(int Value) override;
    TCommonArray& GetHeadCols() override { return FHeadCols; }
    void SetHeadCols(const TCommonArray& Value) override;
    TCommonArray& GetHeadRows() override { return FHeadRows; }
    void SetHeadRows(const TCommonArray& Value) override;
    // The tail counts change only while the tail reaches the last index.
    int GetTailColCount() override;
    void SetTailColCount(int Value) override;
    int GetTailRowCount() override;
    void SetTailRowCount(int Value) override;

    int ToGridOffset(int Offset) override;
    int ToShowOffset(int Offset) override;
    void ToShowPoint(POINT& APoint) override;
    void ToShowRect(RECT& ARect) override;
    void ZoomGridToWidth() override;
    void ZoomGridToHeight() override;
    void ZoomGridToClient() override;
    // Client rectangles in screen pixels. A bad number raises EGridViewError.
    RECT GetCellRect(int ColNum, int RowNum, bool Expand) override;
    RECT GetCellRect(int Left, int Top, int Right, int Bottom) override;
    RECT GetShowRect(int ColNum, int RowNum, bool Expand) override;
    RECT GetShowRect(int Left, int Top, int Right, int Bottom) override;
    bool CalcHitInfo(int XOffset, int YOffset, int& ColNum, int& RowNum) override;

    // ---- Update batches and repaint requests -------------------------------------------------------
    void BeginUpdate() override;
    void EndUpdate() override;
    bool Updating() const { return FUpdateCount > 0; }
    void UpdateRect(const RECT& ClientRect) override;
    void UpdateCol(int ColNum) override;
    void UpdateCols(int FromCol, int ToCol) override;
    void UpdateFromCol(int FromCol) override;
    void UpdateRow(int RowNum) override;
    void UpdateRows(int FromRow, int ToRow) override;
    void UpdateFromRow(int FromRow) override;
    void UpdateCell(int ColNum, int RowNum) override;
    void UpdateCells(int Left, int Top, int Right, int Bottom) override;
    void UpdateConjCells(int Left, int Top, int Right, int Bottom) override;
    void UpdateCurrent();
    void UpdateSelection() override;
    // Invalidates a rectangle of the cell area (grown by the edge lines around it), in screen pixels.
    void InvalidateCellArea(const RECT& ClientRect);
    // After page breaks changed: the page-number marks of every page.
    void UpdatePageMarks();

    // ---- Scrolling ---------------------------------------------------------------------------------
    void ScrollInView(int ColNum, int RowNum) override;
    void ScrollInView(int Left, int Top, int Right, int Bottom) override;
    // ScrollInView, then leaves any mouse mode when the view scrolled.
    void ScrollInViewSelect(int ColNum, int RowNum);
    // The page keys: the cell becomes the first of both scrolling zones when it can.
    void ScrollToPage(int ColNum, int RowNum);

    // ---- Visibility of columns and rows ------------------------------------------------------------
    bool GetColVisible(int Index);
    void SetColVisible(int Index, bool Visible);
    bool GetRowVisible(int Index);
    void SetRowVisible(int Index, bool Visible);

    // ---- Current cell and selection ----------------------------------------------------------------
    // The top-left cell of the merged field that holds the current cell.
    int GetCurCol() override;
    void SetCurCol(int Value) override;
    int GetCurRow() override;
    void SetCurRow(int Value) override;
    int GetLastHitCol() override { return FLastHitCol; }
    int GetLastHitRow() override { return FLastHitRow; }
    TGridSelection& Selection() { return *FSelection; }
    Ref<IGridRange> GetSelection() override;
    TGridField GetSelField() override;
    bool SetCurrent(int ColNum, int RowNum) override;
    void SelectField(int Left, int Top, int Right, int Bottom) override;
    void SelectAll() override;
    void SelectNone() override;
    void ResetCurrent() override;
    // A data cell is current and the selection is not empty.
    bool HasCurrent();
    // Leaves any mouse mode.
    void CancelMode();
    bool ExtendSelection(int ColNum, int RowNum, bool Scroll);
    // When the current cell is gone, current and anchor cells become 0 and AfterSelectCell(0, 0) fires.
    void CheckCurrentCell();

    // ---- Cell moves --------------------------------------------------------------------------------
    bool MoveUp(bool EditMove) override;
    bool MoveDown(bool EditMove) override;
    bool MoveLeft(bool EditMove) override;
    bool MoveRight(bool EditMove) override;
    bool MoveNext(bool EditMove) override;
    bool MovePrior(bool EditMove) override;

    // ---- Editing -----------------------------------------------------------------------------------
    bool GetEditing() override;
    void SetEditing(bool Value) override;
    TPlugCellEditor* Editor() const { return FEditor; }
    Ref<ICellEditorPlugin> GetDftPlugin() const { return FDftPlugin; }
    // Nil installs a new default plug-in.
    void SetDftPlugin(ICellEditorPlugin* Value);
    TCellEditorPluginManager& PluginManager() { return *FPluginManager; }
    void SetEditorPlugin(int ColNum, int RowNum, ICellEditorPlugin* Plugin) override;
    void SetEditorPlugin(int Left, int Top, int Right, int Bottom, ICellEditorPlugin* Plugin) override;
    void ClearPlugins() override;
    void CancelEdit();
    void EndEdit();
    // The editor goes onto its cell again while editing.
    void UpdateEditorPos();
    // The view or its editor holds the focus.
    bool ViewFocused();

    // ---- Commands ----------------------------------------------------------------------------------
    void CutToClipboard(bool DoProp) override;
    void CopyToClipboard(bool DoProp) override;
    void PasteFromClipboard(bool DoProp) override;
    void ClearSelection(bool DoProp) override;
    void DeleteSelectionCols();
    void DeleteSelectionRows();
    void FieldExpandCopy(const TGridField& OldField, const TGridField& NewField, bool DoProp);

    // ---- Persistence -------------------------------------------------------------------------------
    void SaveViewData(TCustomBlocksManager& BMD);
    void LoadViewData(TCustomBlocksManager& BMD);
    void SaveGridView(TCustomBlocksManager& BMD);
    void LoadGridView(TCustomBlocksManager& BMD);
    void SaveGridView(TStream& Stream);
    void LoadGridView(TStream& Stream);
    void SaveToFile(const String& FileName) override;
    void LoadFromFile(const String& FileName) override;

    // ---- Events ------------------------------------------------------------------------------------
    TAfterHideEvent GetAfterColHide() override { return FAfterColHide; }
    TAfterScrollEvent GetAfterColScroll() override { return FAfterColScroll; }
    TAfterDrawCellEvent GetAfterDrawCell() override { return FAfterDrawCell; }
    TAfterPaintEvent GetAfterPaint() override { return FAfterPaint; }
    TAfterHideEvent GetAfterRowHide() override { return FAfterRowHide; }
    TAfterScrollEvent GetAfterRowScroll() override { return FAfterRowScroll; }
    TAfterSelectCellEvent GetAfterSelectCell() override { return FAfterSelectCell; }
    TAfterSelectFieldEvent GetAfterSelectField() override { return FAfterSelectField; }
    TBeforeHideEvent GetBeforeColHide() override { return FBeforeColHide; }
    TBeforeScrollEvent GetBeforeColScroll() override { return FBeforeColScroll; }
    TBeforeDrawCellEvent GetBeforeDrawCell() override { return FBeforeDrawCell; }
    TBeforePaintEvent GetBeforePaint() override { return FBeforePaint; }
    TBeforeHideEvent GetBeforeRowHide() override { return FBeforeRowHide; }
    TBeforeScrollEvent GetBeforeRowScroll() override { return FBeforeRowScroll; }
    TBeforeSelectCellEvent GetBeforeSelectCell() override { return FBeforeSelectCell; }
    TBeforeSelectFieldEvent GetBeforeSelectField() override { return FBeforeSelectField; }
    TOnCellClickEvent GetOnCellClick() override { return FOnCellClick; }
    THeadChangeEvent GetOnColHeadChange() override { return FOnColHeadChange; }
    TTailChangeEvent GetOnColTailChange() override { return FOnColTailChange; }
    TDrawCellEvent GetOnDrawCell() override { return FOnDrawCell; }
    TEditorButtonClickEvent GetOnEditorButtonClick() override { return FOnEditorButtonClick; }
    TGetEditDataEvent GetOnGetEditData() override { return FOnGetEditData; }
    TSetEditDataEvent GetOnSetEditData() override { return FOnSetEditData; }
    TGetCellPluginEvent GetOnGetCellPlugin() override { return FOnGetCellPlugin; }
    TUpdateEditorEvent GetOnUpdateEditor() override { return FOnUpdateEditor; }
    THeadChangeEvent GetOnRowHeadChange() override { return FOnRowHeadChange; }
    TTailChangeEvent GetOnRowTailChange() override { return FOnRowTailChange; }
    void SetAfterColHide(TAfterHideEvent Value) override { FAfterColHide = std::move(Value); }
    void SetAfterColScroll(TAfterScrollEvent Value) override { FAfterColScroll = std::move(Value); }
    void SetAfterDrawCell(TAfterDrawCellEvent Value) override { FAfterDrawCell = std::move(Value); }
    void SetAfterPaint(TAfterPaintEvent Value) override { FAfterPaint = std::move(Value); }
    void SetAfterRowHide(TAfterHideEvent Value) override { FAfterRowHide = std::move(Value); }
    void SetAfterRowScroll(TAfterScrollEvent Value) override { FAfterRowScroll = std::move(Value); }
    void SetAfterSelectCell(TAfterSelectCellEvent Value) override { FAfterSelectCell = std::move(Value); }
    void SetAfterSelectField(TAfterSelectFieldEvent Value) override { FAfterSelectField = std::move(Value); }
    void SetBeforeColHide(TBeforeHideEvent Value) override { FBeforeColHide = std::move(Value); }
    void SetBeforeColScroll(TBeforeScrollEvent Value) override { FBeforeColScroll = std::move(Value); }
    void SetBeforeDrawCell(TBeforeDrawCellEvent Value) override { FBeforeDrawCell = std::move(Value); }
    void SetBeforePaint(TBeforePaintEvent Value) override { FBeforePaint = std::move(Value); }
    void SetBeforeRowHide(TBeforeHideEvent Value) override { FBeforeRowHide = std::move(Value); }
    void SetBeforeRowScroll(TBeforeScrollEvent Value) override { FBeforeRowScroll = std::move(Value); }
    void SetBeforeSelectCell(TBeforeSelectCellEvent Value) override { FBeforeSelectCell = std::move(Value); }
    void SetBeforeSelectField(TBeforeSelectFieldEvent Value) override { FBeforeSelectField = std::move(Value); }
    void SetOnCellClick(TOnCellClickEvent Value) override { FOnCellClick = std::move(Value); }
    void SetOnColHeadChange(THeadChangeEvent Value) override { FOnColHeadChange = std::move(Value); }
    void SetOnColTailChange(TTailChangeEvent Value) override { FOnColTailChange = std::move(Value); }
    void SetOnDrawCell(TDrawCellEvent Value) override { FOnDrawCell = std::move(Value); }
    void SetOnEditorButtonClick(TEditorButtonClickEvent Value) override { FOnEditorButtonClick = std::move(Value); }
    void SetOnGetEditData(TGetEditDataEvent Value) override { FOnGetEditData = std::move(Value); }
    void SetOnSetEditData(TSetEditDataEvent Value) override { FOnSetEditData = std::move(Value); }
    void SetOnGetCellPlugin(TGetCellPluginEvent Value) override { FOnGetCellPlugin = std::move(Value); }
    void SetOnUpdateEditor(TUpdateEditorEvent Value) override { FOnUpdateEditor = std::move(Value); }
    void SetOnRowHeadChange(THeadChangeEvent Value) override { FOnRowHeadChange = std::move(Value); }
    void SetOnRowTailChange(TTailChangeEvent Value) override { FOnRowTailChange = std::move(Value); }
    // Events that IGridView does not carry.
    TMoveCurrentCellEvent GetOnMoveNext() const { return FOnMoveNext; }
    void SetOnMoveNext(TMoveCurrentCellEvent Value) { FOnMoveNext = std::move(Value); }
    TMoveCurrentCellEvent GetOnMovePrior() const { return FOnMovePrior; }
    void SetOnMovePrior(TMoveCurrentCellEvent Value) { FOnMovePrior = std::move(Value); }
    TExpandingFieldEvent GetOnExpandingField() const { return FOnExpandingField; }
    void SetOnExpandingField(TExpandingFieldEvent Value) { FOnExpandingField = std::move(Value); }
    TFinishFieldExpandEvent GetOnFinishFieldExpand() const { return FOnFinishFieldExpand; }
    void SetOnFinishFieldExpand(TFinishFieldExpandEvent Value) { FOnFinishFieldExpand = std::move(Value); }
    TBeforeFieldChangeEvent GetBeforeCopy() const { return FBeforeCopy; }
    void SetBeforeCopy(TBeforeFieldChangeEvent Value) { FBeforeCopy = std::move(Value); }
    TAfterFieldChangeEvent GetAfterCopy() const { return FAfterCopy; }
    void SetAfterCopy(TAfterFieldChangeEvent Value) { FAfterCopy = std::move(Value); }
    TBeforeFieldChangeEvent GetBeforePaste() const { return FBeforePaste; }
    void SetBeforePaste(TBeforeFieldChangeEvent Value) { FBeforePaste = std::move(Value); }
    TAfterFieldChangeEvent GetAfterPaste() const { return FAfterPaste; }
    void SetAfterPaste(TAfterFieldChangeEvent Value) { FAfterPaste = std::move(Value); }
    TBeforeFieldChangeEvent GetBeforeClear() const { return FBeforeClear; }
    void SetBeforeClear(TBeforeFieldChangeEvent Value) { FBeforeClear = std::move(Value); }
    TAfterFieldChangeEvent GetAfterClear() const { return FAfterClear; }
    void SetAfterClear(TAfterFieldChangeEvent Value) { FAfterClear = std::move(Value); }

    // IGridUpdateListener: the document's repaint notices.
    void UpdateCells(TSender* Sender, int Left, int Top, int Right, int Bottom) override;
    void UpdateConjCells(TSender* Sender, int Left, int Top, int Right, int Bottom) override;
    using IGridView::UpdateCells;
    using IGridView::UpdateConjCells;
    // The listener forms through which the document's event agent reaches the view.
    IGridColListener* ColListener() { return &FColListener; }
    IGridRowListener* RowListener() { return &FRowListener; }

    // ---- Virtual operations ------------------------------------------------------------------------
    virtual Ref<IGridData> NewGridData();
    // Leaves mouse mode, cancels editing, empties selection, current and anchor cells and head arrays.
    virtual void ResetView();
    virtual TPlugCellEditor* CreateEditor();
    virtual bool CanEditShow();
    virtual bool CanEditModify();
    virtual bool CanGridAcceptKey(WORD Key, TShiftState Shift);
    virtual void DoEditorButtonClick();
    virtual Ref<ICellEditorPlugin> GetEditorPlugin(int ColNum, int RowNum);
    virtual Ref<ICellEditorPlugin> GetEditorPluginEx(int ColNum, int RowNum, ICellProperty* CellProp);
    virtual String GetEditData(int ColNum, int RowNum);
    virtual void SetEditData(int ColNum, int RowNum, const String& Value, bool EditDone);
    virtual void DoBeforeDrawCell(TCanvas& Canvas, IGridCell* Cell, bool& DrawDefault, TGraphic*& Graphic,
                                  const RECT& CellRect);
    virtual void DoDrawCell(TCanvas& Canvas, IGridCell* Cell, const RECT& CellRect);
    virtual void DoAfterDrawCell(TCanvas& Canvas, IGridCell* Cell, const RECT& CellRect);
    virtual void PaintCellText(TCanvas& Canvas, const String& Text, const RECT& Rect, IGridCell* Cell);
    virtual void DrawPageMarks(TCanvas& Canvas, const RECT& CellRect, const TGridField& Field);
    virtual void DrawOverflow(TCanvas& Canvas, IGridCell* Cell, TGridCellContents DrawingContents, float ShowProportion,
                              const RECT& CellRect);
    virtual void DrawSplitLines();
    virtual bool SelectCell(int ColNum, int RowNum, bool Add, bool Replace, bool ResetExt);
    virtual bool CanSelectCell(int ColNum, int RowNum);
    virtual void DoAfterSelectCell(int ColNum, int RowNum);
    virtual bool ChangeSelection(bool Replace, bool Add, int Left, int Top, int Right, int Bottom);
    virtual bool DoExpandingField(const TGridField& OldField, const TGridField& NewField);
    virtual void DoFinishFieldExpand(const TGridField& OldField, const TGridField& NewField);
    virtual void ClearFields(bool DoProp, bool LastOnly);
    virtual void Undo();
    virtual void Redo();

    void WndProc(TMessage& Message) override;
    void SetParent(TWinControl* Parent) override;

    // ---- In-place editing: the editor's keys that go on to the view ----------------------------------
    void EditorKeyDown(WORD& Key, TShiftState Shift) { KeyDown(Key, Shift); }
    void EditorKeyUp(WORD& Key, TShiftState Shift) { KeyUp(Key, Shift); }
    void EditorKeyPress(wchar_t& Key) { KeyPress(Key); }
    // ---- End of in-place editing ---------------------------------------------------------------------

    // ---- Collaborators -----------------------------------------------------------------------------
    TGridGeometry& Geometry() { return *FGeometry; }
    TGridScroller& Scroller() { return *FScroller; }
    TGridPainter& Painter() { return *FPainter; }
    TGridMouseTracker* MouseTracker() { return FMouseTracker.get(); }
    TGridEditSession* EditSession() { return FEditSession.get(); }
    TGridCommands* Commands() { return FCommands.get(); }
    TGridViewStore* Store() { return FStore.get(); }

    // ---- State -------------------------------------------------------------------------------------
    // Shared with the collaborators, which keep the invariants the properties keep; callers outside the
    // view use the properties.
    Ref<IGridData> FGridData;
    bool FSimpleFloatCopy = false;
    // The document's counts as the view last took them.
    int FColCount = 0, FRowCount = 0;
    Ref<IGridAxisView> FColAxis, FRowAxis;
    // The locked head indices.
    TCommonArray FHeadCols, FHeadRows;
    // The client size as last measured.
    int FClientWidth = 400, FClientHeight = 300;
    // True when the zoom factor is exactly 1.
    bool FActualView = true;
    float FShowProportion = 1.0f;
    THeadChangeEvent FOnColHeadChange;
    TTailChangeEvent FOnColTailChange;
    THeadChangeEvent FOnRowHeadChange;
    TTailChangeEvent FOnRowTailChange;
    // The editor is meant to be open; the cell being edited (0 when none).
    bool FEditing = false;
    TPlugCellEditor* FEditor = nullptr;
    int FEditCol = 0, FEditRow = 0;
    int FEditStart = 0;
    Ref<ICellEditorPlugin> FDftPlugin;
    std::unique_ptr<TCellEditorPluginManager> FPluginManager;
    TGetEditDataEvent FOnGetEditData;
    TSetEditDataEvent FOnSetEditData;
    TGetCellPluginEvent FOnGetCellPlugin;
    TUpdateEditorEvent FOnUpdateEditor;
    TEditorButtonClickEvent FOnEditorButtonClick;
    TScrollStyle FScrollBars = TScrollStyle::Both;
    // Edge styles lent to cells whose own edge style is automatic.
    TCellEdgeStyle FHorzBorder = cesAuto, FHorzEdge = cesAuto, FVertBorder = cesAuto, FVertEdge = cesAuto;
    TColor FHorzBorderColor = 0xC0C0C0, FHorzEdgeColor = 0xC0C0C0, FVertBorderColor = 0xC0C0C0,
           FVertEdgeColor = 0xC0C0C0;
    bool FHorzCenter = false, FVertCenter = false;
    TColor FActiveColor = 0x0000FF, FInactiveColor = 0x008080, FSelectionColor = 0x66BBCC;
    bool FZebraicRows = false;
    Ref<IGridPrintInfo> FPrintInfo;
    Ref<IGridSplitter> FGridSplitter;
    TSplitViewMode FSplitViewMode = svmNone;
    // The line buffer lent to the text painter.
    std::vector<String> FDrawLines;
    TBrush FActiveBrush, FInactiveBrush, FSelectionBrush;
    bool FUseBackCache = true;
    std::unique_ptr<TBitmap> FBackCache, FCellCache;
    // The style of the page-number marks.
    Ref<ICellProperty> FPageNumProp;
    bool FPainting = false;
    TGridCellContents FDrawingContents;
    int FUpdateCount = 0;
    TAfterPaintEvent FAfterPaint;
    TBeforePaintEvent FBeforePaint;
    TDrawCellEvent FOnDrawCell;
    TAfterDrawCellEvent FAfterDrawCell;
    TBeforeDrawCellEvent FBeforeDrawCell;
    TGridActOptions FOptions = DefaultGridActOptions;
    TGridActState FGridState = gasNormal;
    // The current cell (0, 0 when none) and the anchor at the other corner of the selection.
    int FCurCol = 0, FCurRow = 0;
    int FExtCol = 0, FExtRow = 0;
    std::unique_ptr<TGridSelection> FSelection;
    // A whole column or row is being selected: merged cells do not widen the rectangle.
    bool FColRowSelecting = false;
    // The cell under the last press (-1, -1 outside) and what the press began (0 nothing, 1 columns,
    // 2 rows, 3 cells).
    int FLastHitCol = -1, FLastHitRow = -1;
    int FLastHitIndex = 0;
    // The last pointer position in client coordinates (while the fill handle is dragged: the column
    // and row last reached).
    POINT FMousePoint{};
    bool FUseMouseWheel = true;
    TNextDirection FNextDirection = dirDown;
    // The pixel end of the scrolling zone just before a scroll.
    int FBeforeScrollStop = 0;
    bool FAutoHeadLock = false;
    // The line being dragged (while the fill handle is dragged: the index reached and the direction,
    // 1 horizontal, 2 vertical).
    int FSizingIndex = 0, FSizingOffset = 0;
    TAfterScrollEvent FAfterColScroll;
    TBeforeScrollEvent FBeforeColScroll;
    TAfterScrollEvent FAfterRowScroll;
    TBeforeScrollEvent FBeforeRowScroll;
    TAfterHideEvent FAfterColHide;
    TBeforeHideEvent FBeforeColHide;
    TAfterHideEvent FAfterRowHide;
    TBeforeHideEvent FBeforeRowHide;
    TOnCellClickEvent FOnCellClick;
    TAfterSelectCellEvent FAfterSelectCell;
    TBeforeSelectCellEvent FBeforeSelectCell;
    TAfterSelectFieldEvent FAfterSelectField;
    TBeforeSelectFieldEvent FBeforeSelectField;
    TMoveCurrentCellEvent FOnMoveNext;
    TMoveCurrentCellEvent FOnMovePrior;
    TExpandingFieldEvent FOnExpandingField;
    TFinishFieldExpandEvent FOnFinishFieldExpand;
    TBeforeFieldChangeEvent FBeforeCopy;
    TAfterFieldChangeEvent FAfterCopy;
    TBeforeFieldChangeEvent FBeforePaste;
    TAfterFieldChangeEvent FAfterPaste;
    TBeforeFieldChangeEvent FBeforeClear;
    TAfterFieldChangeEvent FAfterClear;

protected:
    void CreateParams(TCreateParams& Params) override;
    void HandleCreated() override;
    void Paint() override;
    void SizeChanged() override;
    void UpdateBackGroundCache() override;
    void DrawBackGround(HDC DC) override;
    void FontChanged() override;
    void ColorChanged() override;
    void Ctl3DChanged() override;
    void VisibleChanged() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void KeyPress(wchar_t& Key) override;
    bool MouseWheel(TShiftState Shift, int Delta, POINT ScreenPoint) override;

private:
    friend class TGridGeometry;
    friend class TGridScroller;
    friend class TGridPainter;

    // The document's column or row notifications, written once over the axis.
    template <class I> class TAxisListener : public I {
    public:
        TAxisListener(TCustomGridView& View, bool Cols) : FView(View), FCols(Cols) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        void AfterReset(TSender*, int) override;
        void BeforeReset(TSender*, int, bool&) override;
        void AfterCountChange(TSender*, int OldCount) override;
        void BeforeCountChange(TSender*, int NewCount, bool&) override;
        void AfterSizeChange(TSender*, int ChgIndex, int OldSize) override;
        void BeforeSizeChange(TSender*, int, int, bool&) override {}
        void AfterInsert(TSender*, int InsIndex, int InsCount) override;
        void BeforeInsert(TSender*, int, int, bool&) override;
        void AfterDelete(TSender*, int DelIndex, int DelCount) override;
        void BeforeDelete(TSender*, int DelIndex, int DelCount, bool&) override;
        void AfterMove(TSender*, int, int, int) override {}
        void BeforeMove(TSender*, int FromIndex, int ToIndex, int MoveCount, bool&) override;
        void AfterExchange(TSender*, int, int, int) override {}
        void BeforeExchange(TSender*, int Index1, int Index2, int XchgCount, bool&) override;

    private:
        TCustomGridView& FView;
        bool FCols;
    };

    // The reactions to both axes' notifications; Cols names the axis.
    void AxisAfterReset(bool Cols);
    void AxisAfterCountChange(bool Cols, int OldCount);
    void AxisBeforeCountChange(bool Cols, int NewCount);
    void AxisAfterInsert(bool Cols, int Index, int Count);
    void AxisAfterDelete(bool Cols, int Index, int Count);
    // Cancels editing when the edit index of the axis lies in From .. To.
    void CancelEditIn(bool Cols, int From, int To);
    void HookAxisEvents(bool Cols);
    void HookDocument(bool Hook);
    void RemakeBrush(TBrush& Brush, TColor Color);
    // The axis views' counts follow the document's when it has fewer columns or rows.
    void ClipCounts();

    std::unique_ptr<TGridGeometry> FGeometry;
    std::unique_ptr<TGridScroller> FScroller;
    std::unique_ptr<TGridPainter> FPainter;
    std::unique_ptr<TGridMouseTracker> FMouseTracker;
    std::unique_ptr<TGridKeyHandler> FKeyHandler;
    std::unique_ptr<TGridEditSession> FEditSession;
    std::unique_ptr<TGridCommands> FCommands;
    std::unique_ptr<TGridViewStore> FStore;
    TAxisListener<IGridColListener> FColListener{*this, true};
    TAxisListener<IGridRowListener> FRowListener{*this, false};
    ULONG FRefCount = 0;
    bool FFreeOnRelease = false;
};

// The same view with its properties published.
class TGridView : public TCustomGridView {
public:
    using TCustomGridView::TCustomGridView;
};

// Registers the creators of IGridView and of the parts a view is made of (axis views, document, range,
// print settings and page splitter) with the interface factory (library start-up).
void RegisterGridViewCreators();
