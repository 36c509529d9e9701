// The grid view control as an interface: its properties, events, geometry, repaint requests, current
// cell, selection, plug-ins, moves and clipboard commands. The method order is part of the contract.
#pragma once

#include "grid/api/AxisViewIntf.h"
#include "grid/api/EditorIntf.h"
#include "grid/api/GridDataIntf.h"
#include "grid/api/GridEvents.h"
#include "grid/api/PrintIntf.h"
#include "runtime/Interface.h"

// Lets callers drive and observe a grid control without knowing its class. The view works on the
// document given to SetGridData and exposes one axis view for columns and one for rows. A client
// point becomes a cell through CalcHitInfo, the cell can then go to SetCurrent or SelectField, and
// ScrollInView and the rectangle methods lead from cells back to places in the view. Each event
// has a single handler slot, read and replaced through a Get and Set pair. All methods are pure
// virtual, so an added one must be implemented by every concrete view.
struct IGridView : IUnknown {
    // Colours here and below are $BBGGRR, so 0x0000FF is pure red and 0xFF0000 pure blue, the
    // reverse of the usual RRGGBB notation.
    virtual TColor GetActiveColor() = 0;
    virtual TGridBorderStyle GetBorderStyle() = 0;
    virtual Ref<IGridAxisView> GetColAxis() = 0;
    virtual int GetColCount() = 0;
    virtual int GetCurCol() = 0;
    virtual int GetCurRow() = 0;
    virtual bool GetEditing() = 0;
    virtual Ref<IGridData> GetGridData() = 0;
    virtual Ref<IGridSplitter> GetGridSplitter() = 0;
    virtual int GetHeadColCount() = 0;
    // The reference is not const, so a caller can alter the array in place without passing through
    // SetHeadCols.
    virtual TCommonArray& GetHeadCols() = 0;
    virtual int GetHeadRowCount() = 0;
    virtual TCommonArray& GetHeadRows() = 0;
    virtual TCellEdgeStyle GetHorzBorder() = 0;
    virtual TColor GetHorzBorderColor() = 0;
    virtual bool GetHorzCenter() = 0;
    virtual TCellEdgeStyle GetHorzEdge() = 0;
    virtual TColor GetHorzEdgeColor() = 0;
    virtual int GetHorzOffset() = 0;
    virtual TColor GetInactiveColor() = 0;
    // The last hit column and row have no setters in this interface; callers can only read them.
    virtual int GetLastHitCol() = 0;
    virtual int GetLastHitRow() = 0;
    virtual TNextDirection GetNextDirection() = 0;
    virtual TGridActOptions GetOptions() = 0;
    virtual Ref<IGridPrintInfo> GetPrintInfo() = 0;
    virtual Ref<IGridAxisView> GetRowAxis() = 0;
    virtual int GetRowCount() = 0;
    // TScrollStyle is only declared in GridTypes.h, without its values. It can be passed through
    // by value, but code that names one of them needs the control layer's definition.
    virtual TScrollStyle GetScrollBars() = 0;
    // A range can hold several rectangles, whereas GetSelField gives a single one with inclusive
    // bounds: Left 2 and Right 4 cover three columns.
    virtual Ref<IGridRange> GetSelection() = 0;
    virtual TColor GetSelectionColor() = 0;
    virtual TGridField GetSelField() = 0;
    virtual float GetShowProportion() = 0;
    virtual TSplitViewMode GetSplitViewMode() = 0;
    virtual int GetTailColCount() = 0;
    virtual int GetTailRowCount() = 0;
    virtual TCellEdgeStyle GetVertBorder() = 0;
    virtual TColor GetVertBorderColor() = 0;
    virtual bool GetVertCenter() = 0;
    virtual TCellEdgeStyle GetVertEdge() = 0;
    virtual TColor GetVertEdgeColor() = 0;
    virtual int GetVertOffset() = 0;
    virtual bool GetZebraicRows() = 0;

    virtual void SetActiveColor(TColor Value) = 0;
    virtual void SetBorderStyle(TGridBorderStyle Value) = 0;
    virtual void SetColCount(int Value) = 0;
    // Changes one coordinate and reports nothing. To move in both directions, or to learn whether
    // the move succeeded, use SetCurrent, which takes column and row together and returns a
    // result.
    virtual void SetCurCol(int Value) = 0;
    virtual void SetCurRow(int Value) = 0;
    virtual void SetEditing(bool Value) = 0;
    virtual void SetGridData(IGridData* Value) = 0;
    virtual void SetHeadColCount(int Value) = 0;
    virtual void SetHeadCols(const TCommonArray& Value) = 0;
    virtual void SetHeadRowCount(int Value) = 0;
    virtual void SetHeadRows(const TCommonArray& Value) = 0;
    virtual void SetHorzBorder(TCellEdgeStyle Value) = 0;
    virtual void SetHorzBorderColor(TColor Value) = 0;
    virtual void SetHorzCenter(bool Value) = 0;
    virtual void SetHorzEdge(TCellEdgeStyle Value) = 0;
    virtual void SetHorzEdgeColor(TColor Value) = 0;
    virtual void SetHorzOffset(int Value) = 0;
    virtual void SetInactiveColor(TColor Value) = 0;
    virtual void SetNextDirection(TNextDirection Value) = 0;
    // Takes the whole set, not one option. To switch a single option, read GetOptions, change that
    // member and pass the result back. Bit n stands for value n, so gaoDataEdit, the ninth value,
    // is bit 8, or 0x100.
    virtual void SetOptions(TGridActOptions Value) = 0;
    virtual void SetRowCount(int Value) = 0;
    virtual void SetShowProportion(float Value) = 0;
    virtual void SetScrollBars(TScrollStyle Value) = 0;
    virtual void SetSelectionColor(TColor Value) = 0;
    virtual void SetSplitViewMode(TSplitViewMode Value) = 0;
    virtual void SetTailColCount(int Value) = 0;
    virtual void SetTailRowCount(int Value) = 0;
    virtual void SetVertBorder(TCellEdgeStyle Value) = 0;
    virtual void SetVertBorderColor(TColor Value) = 0;
    virtual void SetVertCenter(bool Value) = 0;
    virtual void SetVertEdge(TCellEdgeStyle Value) = 0;
    virtual void SetVertEdgeColor(TColor Value) = 0;
    virtual void SetVertOffset(int Value) = 0;
    virtual void SetZebraicRows(bool Value) = 0;

    // The handler getters return a std::function by value, so changing the result does not touch
    // the slot.
    virtual TAfterHideEvent GetAfterColHide() = 0;
    virtual TAfterScrollEvent GetAfterColScroll() = 0;
    virtual TAfterDrawCellEvent GetAfterDrawCell() = 0;
    virtual TAfterPaintEvent GetAfterPaint() = 0;
    virtual TAfterHideEvent GetAfterRowHide() = 0;
    virtual TAfterScrollEvent GetAfterRowScroll() = 0;
    virtual TAfterSelectCellEvent GetAfterSelectCell() = 0;
    virtual TAfterSelectFieldEvent GetAfterSelectField() = 0;
    virtual TBeforeHideEvent GetBeforeColHide() = 0;
    virtual TBeforeScrollEvent GetBeforeColScroll() = 0;
    // This handler can veto the default drawing through DrawDefault and hand over a picture
    // through Graphic. Graphic is a plain pointer, not a counted reference, so the signature says
    // nothing about who frees it.
    virtual TBeforeDrawCellEvent GetBeforeDrawCell() = 0;
    virtual TBeforePaintEvent GetBeforePaint() = 0;
    virtual TBeforeHideEvent GetBeforeRowHide() = 0;
    virtual TBeforeScrollEvent GetBeforeRowScroll() = 0;
    virtual TBeforeSelectCellEvent GetBeforeSelectCell() = 0;
    virtual TBeforeSelectFieldEvent GetBeforeSelectField() = 0;
    virtual TOnCellClickEvent GetOnCellClick() = 0;
    virtual THeadChangeEvent GetOnColHeadChange() = 0;
    virtual TTailChangeEvent GetOnColTailChange() = 0;
    virtual TDrawCellEvent GetOnDrawCell() = 0;
    virtual TEditorButtonClickEvent GetOnEditorButtonClick() = 0;
    // The second Get belongs to the event's name: this reads the OnGetEditData handler and fetches
    // no edit data. GetOnSetEditData below is likewise a getter.
    virtual TGetEditDataEvent GetOnGetEditData() = 0;
    virtual TSetEditDataEvent GetOnSetEditData() = 0;
    virtual TGetCellPluginEvent GetOnGetCellPlugin() = 0;
    virtual TUpdateEditorEvent GetOnUpdateEditor() = 0;
    virtual THeadChangeEvent GetOnRowHeadChange() = 0;
    virtual TTailChangeEvent GetOnRowTailChange() = 0;
    // A slot holds one handler, so setting a new one replaces the old. To keep both, read the old
    // handler first, then set a lambda that calls it if it is not empty and adds its own work.
    virtual void SetAfterColHide(TAfterHideEvent Value) = 0;
    virtual void SetAfterColScroll(TAfterScrollEvent Value) = 0;
    virtual void SetAfterDrawCell(TAfterDrawCellEvent Value) = 0;
    virtual void SetAfterPaint(TAfterPaintEvent Value) = 0;
    virtual void SetAfterRowHide(TAfterHideEvent Value) = 0;
    virtual void SetAfterRowScroll(TAfterScrollEvent Value) = 0;
    virtual void SetAfterSelectCell(TAfterSelectCellEvent Value) = 0;
    virtual void SetAfterSelectField(TAfterSelectFieldEvent Value) = 0;
    virtual void SetBeforeColHide(TBeforeHideEvent Value) = 0;
    virtual void SetBeforeColScroll(TBeforeScrollEvent Value) = 0;
    virtual void SetBeforeDrawCell(TBeforeDrawCellEvent Value) = 0;
    virtual void SetBeforePaint(TBeforePaintEvent Value) = 0;
    virtual void SetBeforeRowHide(TBeforeHideEvent Value) = 0;
    virtual void SetBeforeRowScroll(TBeforeScrollEvent Value) = 0;
    virtual void SetBeforeSelectCell(TBeforeSelectCellEvent Value) = 0;
    virtual void SetBeforeSelectField(TBeforeSelectFieldEvent Value) = 0;
    virtual void SetOnCellClick(TOnCellClickEvent Value) = 0;
    virtual void SetOnColHeadChange(THeadChangeEvent Value) = 0;
    virtual void SetOnColTailChange(TTailChangeEvent Value) = 0;
    virtual void SetOnDrawCell(TDrawCellEvent Value) = 0;
    virtual void SetOnEditorButtonClick(TEditorButtonClickEvent Value) = 0;
    virtual void SetOnGetEditData(TGetEditDataEvent Value) = 0;
    virtual void SetOnSetEditData(TSetEditDataEvent Value) = 0;
    virtual void SetOnGetCellPlugin(TGetCellPluginEvent Value) = 0;
    virtual void SetOnUpdateEditor(TUpdateEditorEvent Value) = 0;
    virtual void SetOnRowHeadChange(THeadChangeEvent Value) = 0;
    virtual void SetOnRowTailChange(TTailChangeEvent Value) = 0;

    // Between document pixels and screen pixels at the zoom factor.
    virtual int ToGridOffset(int Offset) = 0;
    virtual int ToShowOffset(int Offset) = 0;
    // Converts the caller's point in place, as ToShowRect does with a rectangle. Keep a copy if
    // the unconverted coordinates are needed later, and do not pass the same variable twice, or it
    // is converted twice.
    virtual void ToShowPoint(POINT& APoint) = 0;
    virtual void ToShowRect(RECT& ARect) = 0;
    virtual void ZoomGridToWidth() = 0;
    virtual void ZoomGridToHeight() = 0;
    virtual void ZoomGridToClient() = 0;
    // With Expand, the rectangle of the cell's whole merged field.
    virtual RECT GetCellRect(int ColNum, int RowNum, bool Expand) = 0;
    // The argument count picks the overload: three arguments mean one cell plus Expand, four mean
    // a field. Expand has no default, so a call with only a column and a row does not compile.
    virtual RECT GetCellRect(int Left, int Top, int Right, int Bottom) = 0;
    virtual RECT GetShowRect(int ColNum, int RowNum, bool Expand) = 0;
    virtual RECT GetShowRect(int Left, int Top, int Right, int Bottom) = 0;
    virtual void ScrollInView(int ColNum, int RowNum) = 0;
    virtual void ScrollInView(int Left, int Top, int Right, int Bottom) = 0;
    // The cell under a client point; false outside the cells.
    virtual bool CalcHitInfo(int XOffset, int YOffset, int& ColNum, int& RowNum) = 0;
    // Pair every call with EndUpdate on each way out, exceptions included; the interface offers no
    // guard object that would do it.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // Takes pixels in client coordinates, while the update methods after it take column and row
    // numbers.
    virtual void UpdateRect(const RECT& ClientRect) = 0;
    virtual void UpdateCol(int ColNum) = 0;
    virtual void UpdateCols(int FromCol, int ToCol) = 0;
    virtual void UpdateFromCol(int FromCol) = 0;
    virtual void UpdateRow(int RowNum) = 0;
    virtual void UpdateRows(int FromRow, int ToRow) = 0;
    virtual void UpdateFromRow(int FromRow) = 0;
    virtual void UpdateCell(int ColNum, int RowNum) = 0;
    virtual void UpdateCells(int Left, int Top, int Right, int Bottom) = 0;
    // Has the same name and bounds as the method of IGridUpdateListener, as UpdateCells does, so a
    // document's notification can be passed on with its arguments unchanged.
    virtual void UpdateConjCells(int Left, int Top, int Right, int Bottom) = 0;
    virtual void UpdateSelection() = 0;
    virtual void SelectAll() = 0;
    virtual void SelectNone() = 0;
    virtual void ResetCurrent() = 0;
    // False when the cell could not become current.
    virtual bool SetCurrent(int ColNum, int RowNum) = 0;
    // Returns nothing, so a caller that must know what ended up selected has to read GetSelField
    // or GetSelection afterwards.
    virtual void SelectField(int Left, int Top, int Right, int Bottom) = 0;
    virtual void SetEditorPlugin(int ColNum, int RowNum, ICellEditorPlugin* Plugin) = 0;
    // Sets one plug-in for a whole field; the overload above takes a single cell.
    virtual void SetEditorPlugin(int Left, int Top, int Right, int Bottom, ICellEditorPlugin* Plugin) = 0;
    virtual void ClearPlugins() = 0;
    // True when the current cell moved.
    virtual bool MoveUp(bool EditMove) = 0;
    virtual bool MoveDown(bool EditMove) = 0;
    virtual bool MoveLeft(bool EditMove) = 0;
    virtual bool MoveRight(bool EditMove) = 0;
    virtual bool MoveNext(bool EditMove) = 0;
    virtual bool MovePrior(bool EditMove) = 0;
    virtual void CutToClipboard(bool DoProp) = 0;
    virtual void CopyToClipboard(bool DoProp) = 0;
    // DoProp is given anew on each command, so a paste makes its own choice whatever the copy or
    // cut before it was given.
    virtual void PasteFromClipboard(bool DoProp) = 0;
    virtual void ClearSelection(bool DoProp) = 0;
    // There is no result to test, so the signature gives a caller no return value by which to tell
    // a failed load.
    virtual void LoadFromFile(const String& FileName) = 0;
    virtual void SaveToFile(const String& FileName) = 0;
};
// CreateGridIntf passes the interface's id to QueryInterface and then casts the untyped pointer
// straight to the interface type. An object that answers this id must therefore hand out a real
// IGridView pointer, with the same method layout as above.
VT_UUID(IGridView, "73D96500-0158-4D3D-AA51-D3C848488071")
