// The grid document's own cell cursor. It works on a copy of the packed record of the top-left cell
// of the cell's merged field and on the document's stores directly; text, property and field changes
// are written back together when the outermost update bracket closes.
//
// A cache-only cursor never writes back. A shifted cursor (OffsetCoordinate) keeps what it holds for
// reading but refuses every operation that needs the document at its new place.
#pragma once

#include "grid/api/CellDataIntf.h"
#include "grid/api/CellIntf.h"
#include "grid/cells/CellProperty.h"
#include "grid/cursor/CellValueText.h"
#include "grid/cursor/GridCell.h"
#include "ui/graphics/GraphicsObjects.h"

class TRichGridData;

// The state of a cursor.
struct TGridCellFlag {
    uint8_t DataFlag = 0;    // 0 text not loaded, 1 loaded, 2 changed
    bool CacheOnly = false;  // never writes back
    uint8_t MergeFlag = 0;   // 0 unknown, 1 loaded, 2 changed
    bool CoordMoved = false; // shifted off its cell
};

class TRichGridCell : public TCellProperty, public ICellContentsDrawer, public ICellDataStore, public IGridCell {
public:
    TRichGridCell();
    ~TRichGridCell() override;

    TRichGridData* GetGridData() const { return FGridData; }
    // Held without a reference: the document owns its scratch cursors.
    virtual void SetGridData(TRichGridData* Value);
    bool CacheOnly() const { return FCellFlag.CacheOnly; }
    void SetCacheOnly(bool Value) { FCellFlag.CacheOnly = Value; }
    // Forgets a shift, so that a scratch cursor can be placed again.
    void ClearShift() { FCellFlag.CoordMoved = false; }

    // IUnknown, once for every interface path.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        return TCellProperty::QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return TCellProperty::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return TCellProperty::Release(); }

    // ICellProperty through IGridCell: the property object's own behaviour.
#define VT_RICH_GET(Type, Name)                                                                                        \
    Type Name() override { return TCellProperty::Name(); }
#define VT_RICH_SET(Type, Name)                                                                                        \
    void Name(Type Value) override { TCellProperty::Name(Value); }
    VT_RICH_GET(TColor, GetBackColor)
    VT_RICH_GET(TCellBGLines, GetBackLines)
    VT_RICH_GET(TCellBGStyle, GetBackStyle)
    VT_RICH_GET(TColor, GetBEdgeColor)
    VT_RICH_GET(TCellEdgeStyle, GetBEdgeStyle)
    VT_RICH_GET(bool, GetCanInput)
    VT_RICH_GET(bool, GetCanModify)
    VT_RICH_GET(bool, GetCanRead)
    VT_RICH_GET(bool, GetCanSelect)
    VT_RICH_GET(bool, GetCanWrite)
    VT_RICH_GET(TPrintOutputKind, GetOutputKind)
    VT_RICH_GET(TCellDataType, GetDataType)
    VT_RICH_GET(bool, GetEditFullJump)
    VT_RICH_GET(TCellEditMode, GetEditMode)
    VT_RICH_GET(bool, GetFitFontSize)
    VT_RICH_GET(bool, GetFontBold)
    VT_RICH_GET(TColor, GetFontColor)
    VT_RICH_GET(int, GetFontHeight)
    VT_RICH_GET(bool, GetFontItalic)
    VT_RICH_GET(String, GetFontName)
    VT_RICH_GET(int, GetFontSize)
    VT_RICH_GET(bool, GetFontStrikeOut)
    VT_RICH_GET(TFontStyles, GetFontStyle)
    VT_RICH_GET(bool, GetFontUnderLine)
    VT_RICH_GET(TCellTextAlign, GetHorzAlign)
    VT_RICH_GET(TCellImeMode, GetImeMode)
    VT_RICH_GET(int, GetIndent)
    VT_RICH_GET(TColor, GetLEdgeColor)
    VT_RICH_GET(TCellEdgeStyle, GetLEdgeStyle)
    VT_RICH_GET(bool, GetReadOnly)
    VT_RICH_GET(TColor, GetREdgeColor)
    VT_RICH_GET(TCellEdgeStyle, GetREdgeStyle)
    VT_RICH_GET(TColor, GetTEdgeColor)
    VT_RICH_GET(TCellEdgeStyle, GetTEdgeStyle)
    VT_RICH_GET(TCellTextAlign, GetVertAlign)
    VT_RICH_GET(bool, GetVertText)
    VT_RICH_GET(bool, GetWrapLine)
    VT_RICH_SET(TColor, SetBackColor)
    VT_RICH_SET(TCellBGLines, SetBackLines)
    VT_RICH_SET(TCellBGStyle, SetBackStyle)
    VT_RICH_SET(TColor, SetBEdgeColor)
    VT_RICH_SET(TCellEdgeStyle, SetBEdgeStyle)
    VT_RICH_SET(bool, SetCanInput)
    VT_RICH_SET(bool, SetCanModify)
    VT_RICH_SET(bool, SetCanRead)
    VT_RICH_SET(bool, SetCanSelect)
    VT_RICH_SET(bool, SetCanWrite)
    VT_RICH_SET(TPrintOutputKind, SetOutputKind)
    VT_RICH_SET(TCellDataType, SetDataType)
    VT_RICH_SET(bool, SetEditFullJump)
    VT_RICH_SET(TCellEditMode, SetEditMode)
    VT_RICH_SET(bool, SetFitFontSize)
    VT_RICH_SET(bool, SetFontBold)
    VT_RICH_SET(TColor, SetFontColor)
    VT_RICH_SET(int, SetFontHeight)
    VT_RICH_SET(bool, SetFontItalic)
    VT_RICH_SET(const String&, SetFontName)
    VT_RICH_SET(int, SetFontSize)
    VT_RICH_SET(bool, SetFontStrikeOut)
    VT_RICH_SET(TFontStyles, SetFontStyle)
    VT_RICH_SET(bool, SetFontUnderLine)
    VT_RICH_SET(TCellTextAlign, SetHorzAlign)
    VT_RICH_SET(TCellImeMode, SetImeMode)
    VT_RICH_SET(int, SetIndent)
    VT_RICH_SET(TColor, SetLEdgeColor)
    VT_RICH_SET(TCellEdgeStyle, SetLEdgeStyle)
    VT_RICH_SET(TColor, SetREdgeColor)
    VT_RICH_SET(TCellEdgeStyle, SetREdgeStyle)
    VT_RICH_SET(TColor, SetTEdgeColor)
    VT_RICH_SET(TCellEdgeStyle, SetTEdgeStyle)
    VT_RICH_SET(TCellTextAlign, SetVertAlign)
    VT_RICH_SET(bool, SetVertText)
    VT_RICH_SET(bool, SetWrapLine)
    VT_RICH_GET(bool, GetMultiLine)
    VT_RICH_SET(bool, SetMultiLine)
    VT_RICH_GET(bool, GetHeadStyle)
    VT_RICH_GET(bool, GetLockStyle)
    VT_RICH_SET(bool, SetHeadStyle)
    VT_RICH_SET(bool, SetLockStyle)
    VT_RICH_GET(int, GetDataFlag)
    VT_RICH_SET(int, SetDataFlag)
    VT_RICH_GET(int, GetDataFormat)
    VT_RICH_SET(int, SetDataFormat)
    VT_RICH_GET(int, GetDataProperty)
    VT_RICH_SET(int, SetDataProperty)
#undef VT_RICH_GET
#undef VT_RICH_SET
    void BeginUpdate() override { TCellProperty::BeginUpdate(); }
    void EndUpdate() override { TCellProperty::EndUpdate(); }
    void CancelUpdate() override { TCellProperty::CancelUpdate(); }
    void GetFont(TFont& AFont) override { TCellProperty::GetFont(AFont); }
    void ApplyFont(TFont& AFont) override { TCellProperty::ApplyFont(AFont); }
    void Changed() override { TCellProperty::Changed(); }

    // The cursor's own versions.
    void Assign(ICellProperty* Source) override;
    void Assign(const TCellProperty& Source) override;
    // Loads the cell again: its field, the record of the field's top-left cell, no text yet.
    void Refresh() override;
    // Empties the text and dissolves the field at the write-back; the properties go to the defaults.
    void Clear() override;
    void Reset() override;
    Ref<ICellDataProcessor> CreateCellData() override;

    // IGridCell.
    int GetCellBottom() override { return FCellField.Bottom; }
    TGridField GetCellField() override { return FCellField; }
    int GetCellHeight() override;
    int GetCellLeft() override { return FCellField.Left; }
    int GetCellRight() override { return FCellField.Right; }
    int GetCellTop() override { return FCellField.Top; }
    int GetCellWidth() override;
    int GetColNum() override { return FColNum; }
    int GetColSpan() override;
    int GetColWidth() override;
    bool IsMerged() override;
    bool IsNull() override { return GetCellData().empty(); }
    bool IsZero() override;
    int GetRowHeight() override;
    int GetRowNum() override { return FRowNum; }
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
    TGraphic* GetAsGraphic() override;
    String GetShowText() override;
    void SetCellClass(const String& Value) override;
    void SetCellScript(const String& Value) override;
    void SetCellData(const String& Value) override;
    void SetEditText(const String& Value) override;
    void SetAsGraphic(TGraphic* Value) override;
    void SetShowText(const String& Value) override;
    void SetToCell(int ColNum, int RowNum) override;
    void OffsetCoordinate(int ColOffset, int RowOffset) override;

    // ICellDataStore's reader.
    void GetCellData(String& Text) override { Text = GetCellData(); }

    // ICellContentsDrawer: passed to the data object when it draws.
    void DrawCellContents(TCanvas& Canvas, IGridCell* DrawCell, const RECT& DrawRect, String& DrawText,
                          TGraphic*& Graphic, float ShowProportion, TGridCellContents DrawingContents) override;

protected:
    void UpdatePropData() override;
    void LoadLeftEdge() override;
    void LoadTopEdge() override;
    HRESULT QueryMore(REFIID iid, void** out) override;
    // The record the cursor starts from; the scratch cursors take it converted for display.
    virtual void LoadRecord();
    void CheckNotMoved() const;
    void CheckDocument() const;
    void ChangeField(const TGridField& Value);
    void SetClassText(const String& Value, bool Script);

    TRichGridData* FGridData = nullptr;
    TGcpRec FPropData;
    TGcpRec FLoaded; // the record as loaded: the changed bits are written back
    String FCellData;
    int FColNum = 0, FRowNum = 0;
    TGridField FCellField{};
    TGridCellFlag FCellFlag;
};

// The document's scratch cursors: cache-only, loaded with the record as listeners convert it for
// display, and able to carry colours that have no palette entry.
class TTempRichGridCell : public TWithTempColors<TRichGridCell> {
public:
    TTempRichGridCell() { SetCacheOnly(true); }

protected:
    void LoadRecord() override;
};

// The cursor that the document gives while cell listeners convert properties: it reads and writes
// through the document's property objects, which show the converted values, and shows texts as the
// document's own cursor does (the outside store's data object, then the show-text convertors).
class TConvertedGridCell : public TSimpleGridCell {
public:
    String GetShowText() override;
    Ref<ICellDataProcessor> CreateCellData() override;

private:
    TRichGridData* Document() const;
};
