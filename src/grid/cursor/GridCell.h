// A cursor on one cell of any grid document, reached only through IGridData. It shows the
// properties of the top-left cell of the cell's merged field, and collects changes of text and field
// until the end of the outermost update, when it writes them to the document in one go.
//
// TSimpleGridCell has no property object until it has a document and a cell; TGridCellImpl falls
// back to a free-standing property, so that it is usable on its own.
#pragma once

#include "common/streams/NativeObject.h"
#include "grid/api/CellDataIntf.h"
#include "grid/api/CellIntf.h"
#include "grid/api/GridDataIntf.h"
#include "grid/cursor/CellValueText.h"
#include "ui/graphics/GraphicsObjects.h"

class TCellProperty;

// Forwards one ICellProperty method to the property object.
#define VT_CELL_GET(Type, Name)                                                                                        \
    Type Name() override { return Prop()->Name(); }
#define VT_CELL_SET(Type, Name)                                                                                        \
    void Name(Type Value) override { Prop()->Name(Value); }

class TSimpleGridCell : public TNativeIntfObject<ICellContentsDrawer, ICellDataStore, IGridCell> {
public:
    TSimpleGridCell();

    IGridData* GridData() const { return FGridData; }
    // The document is held without a reference: the document owns its cursors.
    virtual void SetGridData(IGridData* Value);
    bool NeedUpdate() const { return FNeedUpdate; }
    bool CacheOnly() const { return FCacheOnly; }
    void SetCacheOnly(bool Value) { FCacheOnly = Value; }
    // Document coordinates, without the offsets.
    int32_t ColNum() const { return FColNum; }
    int32_t RowNum() const { return FRowNum; }
    const TGridField& Field() const { return FCellField; }
    ICellProperty* CellProp() const { return FCellProp.Get(); }

    // Writes the waiting text and field changes.
    virtual void UpdateCell();

    // ICellProperty, forwarded.
    VT_CELL_GET(TColor, GetBackColor)
    VT_CELL_GET(TCellBGLines, GetBackLines)
    VT_CELL_GET(TCellBGStyle, GetBackStyle)
    VT_CELL_GET(TColor, GetBEdgeColor)
    VT_CELL_GET(TCellEdgeStyle, GetBEdgeStyle)
    VT_CELL_GET(bool, GetCanInput)
    VT_CELL_GET(bool, GetCanModify)
    VT_CELL_GET(bool, GetCanRead)
    VT_CELL_GET(bool, GetCanSelect)
    VT_CELL_GET(bool, GetCanWrite)
    VT_CELL_GET(TPrintOutputKind, GetOutputKind)
    VT_CELL_GET(TCellDataType, GetDataType)
    VT_CELL_GET(bool, GetEditFullJump)
    VT_CELL_GET(TCellEditMode, GetEditMode)
    VT_CELL_GET(bool, GetFitFontSize)
    VT_CELL_GET(bool, GetFontBold)
    VT_CELL_GET(TColor, GetFontColor)
    VT_CELL_GET(int, GetFontHeight)
    VT_CELL_GET(bool, GetFontItalic)
    VT_CELL_GET(String, GetFontName)
    VT_CELL_GET(int, GetFontSize)
    VT_CELL_GET(bool, GetFontStrikeOut)
    VT_CELL_GET(TFontStyles, GetFontStyle)
    VT_CELL_GET(bool, GetFontUnderLine)
    VT_CELL_GET(TCellTextAlign, GetHorzAlign)
    VT_CELL_GET(TCellImeMode, GetImeMode)
    VT_CELL_GET(int, GetIndent)
    VT_CELL_GET(TColor, GetLEdgeColor)
    VT_CELL_GET(TCellEdgeStyle, GetLEdgeStyle)
    VT_CELL_GET(bool, GetReadOnly)
    VT_CELL_GET(TColor, GetREdgeColor)
    VT_CELL_GET(TCellEdgeStyle, GetREdgeStyle)
    VT_CELL_GET(TColor, GetTEdgeColor)
    VT_CELL_GET(TCellEdgeStyle, GetTEdgeStyle)
    VT_CELL_GET(TCellTextAlign, GetVertAlign)
    VT_CELL_GET(bool, GetVertText)
    VT_CELL_GET(bool, GetWrapLine)
    VT_CELL_SET(TColor, SetBackColor)
    VT_CELL_SET(TCellBGLines, SetBackLines)
    VT_CELL_SET(TCellBGStyle, SetBackStyle)
    VT_CELL_SET(TColor, SetBEdgeColor)
    VT_CELL_SET(TCellEdgeStyle, SetBEdgeStyle)
    VT_CELL_SET(bool, SetCanInput)
    VT_CELL_SET(bool, SetCanModify)
    VT_CELL_SET(bool, SetCanRead)
    VT_CELL_SET(bool, SetCanSelect)
    VT_CELL_SET(bool, SetCanWrite)
    VT_CELL_SET(TPrintOutputKind, SetOutputKind)
    VT_CELL_SET(TCellDataType, SetDataType)
    VT_CELL_SET(bool, SetEditFullJump)
    VT_CELL_SET(TCellEditMode, SetEditMode)
    VT_CELL_SET(bool, SetFitFontSize)
    VT_CELL_SET(bool, SetFontBold)
    VT_CELL_SET(TColor, SetFontColor)
    VT_CELL_SET(int, SetFontHeight)
    VT_CELL_SET(bool, SetFontItalic)
    VT_CELL_SET(const String&, SetFontName)
    VT_CELL_SET(int, SetFontSize)
    VT_CELL_SET(bool, SetFontStrikeOut)
    VT_CELL_SET(TFontStyles, SetFontStyle)
    VT_CELL_SET(bool, SetFontUnderLine)
    VT_CELL_SET(TCellTextAlign, SetHorzAlign)
    VT_CELL_SET(TCellImeMode, SetImeMode)
    VT_CELL_SET(int, SetIndent)
    VT_CELL_SET(TColor, SetLEdgeColor)
    VT_CELL_SET(TCellEdgeStyle, SetLEdgeStyle)
    VT_CELL_SET(TColor, SetREdgeColor)
    VT_CELL_SET(TCellEdgeStyle, SetREdgeStyle)
    VT_CELL_SET(TColor, SetTEdgeColor)
    VT_CELL_SET(TCellEdgeStyle, SetTEdgeStyle)
    VT_CELL_SET(TCellTextAlign, SetVertAlign)
    VT_CELL_SET(bool, SetVertText)
    VT_CELL_SET(bool, SetWrapLine)
    VT_CELL_GET(bool, GetMultiLine)
    VT_CELL_SET(bool, SetMultiLine)
    VT_CELL_GET(bool, GetHeadStyle)
    VT_CELL_GET(bool, GetLockStyle)
    VT_CELL_SET(bool, SetHeadStyle)
    VT_CELL_SET(bool, SetLockStyle)

    // ICellProperty, the cursor's own.
    void Assign(ICellProperty* Source) override;
    void Assign(TCellProperty& Source);
    // Reloads the cell; waiting text and field changes are dropped.
    void Refresh() override;
    void Clear() override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void CancelUpdate() override;
    void GetFont(TFont& AFont) override;
    void ApplyFont(TFont& AFont) override;

    // IGridCell. Coordinates are the document's plus the offsets.
    int GetCellBottom() override { return FCellField.Bottom + FRowOffset; }
    TGridField GetCellField() override;
    int GetCellHeight() override;
    int GetCellLeft() override { return FCellField.Left + FColOffset; }
    int GetCellRight() override { return FCellField.Right + FColOffset; }
    int GetCellTop() override { return FCellField.Top + FRowOffset; }
    int GetCellWidth() override;
    int GetColNum() override { return FColNum + FColOffset; }
    int GetColSpan() override;
    int GetColWidth() override;
    bool IsMerged() override;
    bool IsNull() override { return GetCellData().empty(); }
    bool IsZero() override;
    int GetRowHeight() override;
    int GetRowNum() override { return FRowNum + FRowOffset; }
    int GetRowSpan() override;
    bool GetVisible() override { return FCellField.Left == FColNum && FCellField.Top == FRowNum; }
    void SetCellBottom(int Value) override;
    void SetCellField(const TGridField& Value) override;
    void SetCellLeft(int Value) override;
    void SetCellRight(int Value) override;
    void SetCellTop(int Value) override;
    void SetColNum(int Value) override;
    void SetColSpan(int Value) override;
    void SetColWidth(int Value) override;
    void SetRowHeight(int Value) override;
    void SetRowNum(int Value) override;
    void SetRowSpan(int Value) override;
    VT_TYPED_CELL_VALUES
    String GetCellClass() override;
    String GetCellScript() override;
    String GetCellData() override;
    String GetEditText() override;
    TGraphic* GetAsGraphic() override { return nullptr; }
    String GetShowText() override;
    void SetCellClass(const String& Value) override;
    void SetCellScript(const String& Value) override;
    // Also ICellDataStore's writer.
    void SetCellData(const String& Value) override;
    void SetEditText(const String& Value) override;
    void SetAsGraphic(TGraphic*) override {}
    void SetShowText(const String& Value) override;
    void SetToCell(int ColNum, int RowNum) override;
    void OffsetCoordinate(int ColOffset, int RowOffset) override;

    // ICellDataStore: type and edit mode are the property object's (above), the rest goes through
    // the property object's ICellDataProperty.
    int GetDataFlag() override;
    void SetDataFlag(int Value) override;
    int GetDataFormat() override;
    void SetDataFormat(int Value) override;
    int GetDataProperty() override;
    void SetDataProperty(int Value) override;
    void Changed() override;
    Ref<ICellDataProcessor> CreateCellData() override;
    void GetCellData(String& Text) override { Text = GetCellData(); }

    // ICellContentsDrawer, forwarded when the property object draws.
    void DrawCellContents(TCanvas& Canvas, IGridCell* DrawCell, const RECT& DrawRect, String& DrawText,
                          TGraphic*& Graphic, float ShowProportion, TGridCellContents DrawingContents) override;

protected:
    HRESULT QueryMore(REFIID iid, void** out) override;
    ICellProperty* Prop() const;
    Ref<ICellDataProperty> DataProp() const;
    void Reset();
    void MarkField(const TGridField& Value);
    void SetClassText(const String& Value, bool Script);

    bool FNeedUpdate = false;
    int32_t FUpdateLock = 0;
    IGridData* FGridData = nullptr;
    int32_t FColNum = 0;
    int32_t FRowNum = 0;
    int32_t FColOffset = 0;
    int32_t FRowOffset = 0;
    Ref<ICellProperty> FCellProp;
    Ref<ICellProperty> FPropCache;
    String FCellData;
    int32_t FDataFlag = 0;  // 0 not held, 1 held, 2 changed and waiting
    TGridField FCellField;  // document coordinates
    int32_t FMergeFlag = 0; // 0 not held, 1 held, 2 changed and waiting
    bool FCacheOnly = false;
};

#undef VT_CELL_GET
#undef VT_CELL_SET

// The cursor that the interface factory gives for IGridCell: without a document it keeps a
// free-standing property object of its own.
class TGridCellImpl : public TSimpleGridCell {
public:
    TGridCellImpl();
    void Refresh() override;
};
