// The properties of cells as typed values: one cell (ICellProperty), a cell cursor that adds the
// cell's place, field and text (IGridCell), a range of cells with its inner edges (ICellsProperty),
// and the colour palettes that the properties index into. The method order is part of the contract.
#pragma once

#include "grid/api/GridRangeIntf.h"
#include "grid/api/GridTypes.h"
#include "runtime/DateTime.h"
#include "runtime/Interface.h"

// Index 0 is the document's default colour.
struct IColorPallette : IUnknown {
    virtual int GetCount() = 0;
    virtual TColor GetColor(int Index) = 0;
    virtual void SetColor(int Index, TColor Color) = 0;
};
VT_UUID(IColorPallette, "FA162CB7-1829-40EF-BA66-6B73E06532A3")

// Sizes are in points, heights in pixels, colours resolved through the palettes.
struct ICellProperty : IUnknown {
    virtual TColor GetBackColor() = 0;
    virtual TCellBGLines GetBackLines() = 0;
    virtual TCellBGStyle GetBackStyle() = 0;
    virtual TColor GetBEdgeColor() = 0;
    virtual TCellEdgeStyle GetBEdgeStyle() = 0;
    virtual bool GetCanInput() = 0;
    virtual bool GetCanModify() = 0;
    virtual bool GetCanRead() = 0;
    virtual bool GetCanSelect() = 0;
    virtual bool GetCanWrite() = 0;
    virtual TPrintOutputKind GetOutputKind() = 0;
    virtual TCellDataType GetDataType() = 0;
    virtual bool GetEditFullJump() = 0;
    virtual TCellEditMode GetEditMode() = 0;
    virtual bool GetFitFontSize() = 0;
    virtual bool GetFontBold() = 0;
    virtual TColor GetFontColor() = 0;
    virtual int GetFontHeight() = 0;
    virtual bool GetFontItalic() = 0;
    virtual String GetFontName() = 0;
    virtual int GetFontSize() = 0;
    virtual bool GetFontStrikeOut() = 0;
    virtual TFontStyles GetFontStyle() = 0;
    virtual bool GetFontUnderLine() = 0;
    virtual TCellTextAlign GetHorzAlign() = 0;
    virtual TCellImeMode GetImeMode() = 0;
    virtual int GetIndent() = 0;
    virtual TColor GetLEdgeColor() = 0;
    virtual TCellEdgeStyle GetLEdgeStyle() = 0;
    virtual bool GetReadOnly() = 0;
    virtual TColor GetREdgeColor() = 0;
    virtual TCellEdgeStyle GetREdgeStyle() = 0;
    virtual TColor GetTEdgeColor() = 0;
    virtual TCellEdgeStyle GetTEdgeStyle() = 0;
    virtual TCellTextAlign GetVertAlign() = 0;
    virtual bool GetVertText() = 0;
    virtual bool GetWrapLine() = 0;

    virtual void SetBackColor(TColor Value) = 0;
    virtual void SetBackLines(TCellBGLines Value) = 0;
    virtual void SetBackStyle(TCellBGStyle Value) = 0;
    virtual void SetBEdgeColor(TColor Value) = 0;
    virtual void SetBEdgeStyle(TCellEdgeStyle Value) = 0;
    virtual void SetCanInput(bool Value) = 0;
    virtual void SetCanModify(bool Value) = 0;
    virtual void SetCanRead(bool Value) = 0;
    virtual void SetCanSelect(bool Value) = 0;
    virtual void SetCanWrite(bool Value) = 0;
    virtual void SetOutputKind(TPrintOutputKind Value) = 0;
    virtual void SetDataType(TCellDataType Value) = 0;
    virtual void SetEditFullJump(bool Value) = 0;
    virtual void SetEditMode(TCellEditMode Value) = 0;
    virtual void SetFitFontSize(bool Value) = 0;
    virtual void SetFontBold(bool Value) = 0;
    virtual void SetFontColor(TColor Value) = 0;
    virtual void SetFontHeight(int Value) = 0;
    virtual void SetFontItalic(bool Value) = 0;
    virtual void SetFontName(const String& Value) = 0;
    virtual void SetFontSize(int Value) = 0;
    virtual void SetFontStrikeOut(bool Value) = 0;
    virtual void SetFontStyle(TFontStyles Value) = 0;
    virtual void SetFontUnderLine(bool Value) = 0;
    virtual void SetHorzAlign(TCellTextAlign Value) = 0;
    virtual void SetImeMode(TCellImeMode Value) = 0;
    virtual void SetIndent(int Value) = 0;
    virtual void SetLEdgeColor(TColor Value) = 0;
    virtual void SetLEdgeStyle(TCellEdgeStyle Value) = 0;
    virtual void SetREdgeColor(TColor Value) = 0;
    virtual void SetREdgeStyle(TCellEdgeStyle Value) = 0;
    virtual void SetTEdgeColor(TColor Value) = 0;
    virtual void SetTEdgeStyle(TCellEdgeStyle Value) = 0;
    virtual void SetVertAlign(TCellTextAlign Value) = 0;
    virtual void SetVertText(bool Value) = 0;
    virtual void SetWrapLine(bool Value) = 0;

    virtual bool GetMultiLine() = 0;
    virtual void SetMultiLine(bool Value) = 0;
    virtual bool GetHeadStyle() = 0;
    virtual bool GetLockStyle() = 0;
    virtual void SetHeadStyle(bool Value) = 0;
    virtual void SetLockStyle(bool Value) = 0;
    virtual void Assign(ICellProperty* Source) = 0;
    virtual void Refresh() = 0;
    virtual void Clear() = 0;
    // Brackets nest; changes made inside are written once at the outermost EndUpdate.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void CancelUpdate() = 0;
    virtual void GetFont(TFont& AFont) = 0;
    virtual void ApplyFont(TFont& AFont) = 0;
};
VT_UUID(ICellProperty, "0C9B80F8-2160-4D21-BBC5-B57E60C2DB1C")

// A cursor on one cell. Coordinates are the document's plus the cursor's offsets; changes of text and
// field are collected and written back together.
struct IGridCell : ICellProperty {
    virtual int GetCellBottom() = 0;
    virtual TGridField GetCellField() = 0;
    virtual int GetCellHeight() = 0;
    virtual int GetCellLeft() = 0;
    virtual int GetCellRight() = 0;
    virtual int GetCellTop() = 0;
    virtual int GetCellWidth() = 0;
    virtual int GetColNum() = 0;
    virtual int GetColSpan() = 0;
    virtual int GetColWidth() = 0;
    virtual bool IsMerged() = 0;
    virtual bool IsNull() = 0;
    virtual bool IsZero() = 0;
    virtual int GetRowHeight() = 0;
    virtual int GetRowNum() = 0;
    virtual int GetRowSpan() = 0;
    virtual bool GetVisible() = 0;
    virtual void SetCellBottom(int Value) = 0;
    virtual void SetCellField(const TGridField& Value) = 0;
    virtual void SetCellLeft(int Value) = 0;
    virtual void SetCellRight(int Value) = 0;
    virtual void SetCellTop(int Value) = 0;
    virtual void SetColNum(int Value) = 0;
    virtual void SetColSpan(int Value) = 0;
    virtual void SetColWidth(int Value) = 0;
    virtual void SetRowHeight(int Value) = 0;
    virtual void SetRowNum(int Value) = 0;
    virtual void SetRowSpan(int Value) = 0;
    virtual bool GetAsBoolean() = 0;
    virtual String GetCellClass() = 0;
    virtual String GetCellScript() = 0;
    virtual String GetCellData() = 0;
    virtual TCurrency GetAsCurrency() = 0;
    virtual TDateTime GetAsDateTime() = 0;
    virtual TDateTime GetAsDate() = 0;
    virtual String GetEditText() = 0;
    virtual double GetAsFloat() = 0;
    // The cell's picture, owned by the cell data; nil when the cell has none.
    virtual TGraphic* GetAsGraphic() = 0;
    virtual int GetAsInteger() = 0;
    virtual String GetShowText() = 0;
    virtual String GetAsString() = 0;
    virtual TDateTime GetAsTime() = 0;
    virtual void SetAsBoolean(bool Value) = 0;
    virtual void SetCellClass(const String& Value) = 0;
    virtual void SetCellScript(const String& Value) = 0;
    virtual void SetCellData(const String& Value) = 0;
    virtual void SetAsCurrency(TCurrency Value) = 0;
    virtual void SetAsDateTime(TDateTime Value) = 0;
    virtual void SetAsDate(TDateTime Value) = 0;
    virtual void SetEditText(const String& Value) = 0;
    virtual void SetAsFloat(double Value) = 0;
    virtual void SetAsGraphic(TGraphic* Value) = 0;
    virtual void SetAsInteger(int Value) = 0;
    virtual void SetShowText(const String& Value) = 0;
    virtual void SetAsString(const String& Value) = 0;
    virtual void SetAsTime(TDateTime Value) = 0;
    virtual void SetToCell(int ColNum, int RowNum) = 0;
    virtual void OffsetCoordinate(int ColOffset, int RowOffset) = 0;
};
VT_UUID(IGridCell, "738C82B2-C9DE-451E-914A-D7875F645D09")

// The properties of a range. A getter gives the value of the range's first cell; GetLastDiffer then
// tells whether that value differs somewhere in the range. H edges lie between rows, V edges between
// columns.
struct ICellsProperty : ICellProperty {
    virtual bool GetLastDiffer() = 0;
    virtual bool SameDataProperty() = 0;
    virtual Ref<IGridRange> GetRange() = 0;
    virtual void SetRange(IGridRange* Value) = 0;
    // The inner edges are new methods, not overrides of the cell's own edges.
    // NOLINTBEGIN(bugprone-virtual-near-miss)
    virtual TColor GetHEdgeColor() = 0;
    virtual TCellEdgeStyle GetHEdgeStyle() = 0;
    virtual TColor GetVEdgeColor() = 0;
    virtual TCellEdgeStyle GetVEdgeStyle() = 0;
    virtual void SetHEdgeColor(TColor Value) = 0;
    virtual void SetHEdgeStyle(TCellEdgeStyle Value) = 0;
    virtual void SetVEdgeColor(TColor Value) = 0;
    virtual void SetVEdgeStyle(TCellEdgeStyle Value) = 0;
    // NOLINTEND(bugprone-virtual-near-miss)
};
VT_UUID(ICellsProperty, "DEA660D4-C398-4831-8C11-480DAC88DA4F")
