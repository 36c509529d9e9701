// A cell cursor for the tests of the digit columns: the look of a free-standing test property, the
// data fields and stored text of a fake cell, and an update bracket whose cancel puts the data
// fields back, as a real cursor's does.
#pragma once

#include "grid/api/CellIntf.h"
#include "grid/celldata/FakeCell.h"
#include "ui/graphics/GraphicsObjects.h"

class TDigitCell : public ComObject<IGridCell> {
public:
    TDigitCell() : FData(MakeCell(cdtCurrency)) {}
    TColor GetBackColor() override { return V.BackColor; }
    TCellBGLines GetBackLines() override { return V.BackLines; }
    TCellBGStyle GetBackStyle() override { return V.BackStyle; }
    TColor GetBEdgeColor() override { return V.BEdgeColor; }
    TCellEdgeStyle GetBEdgeStyle() override { return V.BEdgeStyle; }
    bool GetCanInput() override { return V.CanInput; }
    bool GetCanModify() override { return V.CanModify; }
    bool GetCanRead() override { return V.CanRead; }
    bool GetCanSelect() override { return V.CanSelect; }
    bool GetCanWrite() override { return V.CanWrite; }
    TPrintOutputKind GetOutputKind() override { return V.OutputKind; }
    bool GetEditFullJump() override { return V.EditFullJump; }
    bool GetFitFontSize() override { return V.FitFontSize; }
    bool GetFontBold() override { return V.FontBold; }
    TColor GetFontColor() override { return V.FontColor; }
    int GetFontHeight() override { return V.FontHeight; }
    bool GetFontItalic() override { return V.FontItalic; }
    String GetFontName() override { return V.FontName; }
    int GetFontSize() override { return V.FontSize; }
    bool GetFontStrikeOut() override { return V.FontStrikeOut; }
    TFontStyles GetFontStyle() override { return {}; }
    bool GetFontUnderLine() override { return V.FontUnderLine; }
    TCellTextAlign GetHorzAlign() override { return V.HorzAlign; }
    TCellImeMode GetImeMode() override { return V.ImeMode; }
    int GetIndent() override { return V.Indent; }
    TColor GetLEdgeColor() override { return V.LEdgeColor; }
    TCellEdgeStyle GetLEdgeStyle() override { return V.LEdgeStyle; }
    bool GetReadOnly() override { return !V.CanModify; }
    TColor GetREdgeColor() override { return V.REdgeColor; }
    TCellEdgeStyle GetREdgeStyle() override { return V.REdgeStyle; }
    TColor GetTEdgeColor() override { return V.TEdgeColor; }
    TCellEdgeStyle GetTEdgeStyle() override { return V.TEdgeStyle; }
    TCellTextAlign GetVertAlign() override { return V.VertAlign; }
    bool GetVertText() override { return V.VertText; }
    bool GetWrapLine() override { return V.WrapLine; }
    void SetBackColor(TColor Value) override { V.BackColor = Value; }
    void SetBackLines(TCellBGLines Value) override { V.BackLines = Value; }
    void SetBackStyle(TCellBGStyle Value) override { V.BackStyle = Value; }
    void SetBEdgeColor(TColor Value) override { V.BEdgeColor = Value; }
    void SetBEdgeStyle(TCellEdgeStyle Value) override { V.BEdgeStyle = Value; }
    void SetCanInput(bool Value) override { V.CanInput = Value; }
    void SetCanModify(bool Value) override { V.CanModify = Value; }
    void SetCanRead(bool Value) override { V.CanRead = Value; }
    void SetCanSelect(bool Value) override { V.CanSelect = Value; }
    void SetCanWrite(bool Value) override { V.CanWrite = Value; }
    void SetOutputKind(TPrintOutputKind Value) override { V.OutputKind = Value; }
    void SetEditFullJump(bool Value) override { V.EditFullJump = Value; }
    void SetFitFontSize(bool Value) override { V.FitFontSize = Value; }
    void SetFontBold(bool Value) override { V.FontBold = Value; }
    void SetFontColor(TColor Value) override { V.FontColor = Value; }
    void SetFontHeight(int Value) override { V.FontHeight = Value; }
    void SetFontItalic(bool Value) override { V.FontItalic = Value; }
    void SetFontName(const String& Value) override { V.FontName = Value; }
    void SetFontSize(int Value) override { V.FontSize = Value; }
    void SetFontStrikeOut(bool Value) override { V.FontStrikeOut = Value; }
    void SetFontStyle(TFontStyles) override {}
    void SetFontUnderLine(bool Value) override { V.FontUnderLine = Value; }
    void SetHorzAlign(TCellTextAlign Value) override { V.HorzAlign = Value; }
    void SetImeMode(TCellImeMode Value) override { V.ImeMode = Value; }
    void SetIndent(int Value) override { V.Indent = Value; }
    void SetLEdgeColor(TColor Value) override { V.LEdgeColor = Value; }
    void SetLEdgeStyle(TCellEdgeStyle Value) override { V.LEdgeStyle = Value; }
    void SetREdgeColor(TColor Value) override { V.REdgeColor = Value; }
    void SetREdgeStyle(TCellEdgeStyle Value) override { V.REdgeStyle = Value; }
    void SetTEdgeColor(TColor Value) override { V.TEdgeColor = Value; }
    void SetTEdgeStyle(TCellEdgeStyle Value) override { V.TEdgeStyle = Value; }
    void SetVertAlign(TCellTextAlign Value) override { V.VertAlign = Value; }
    void SetVertText(bool Value) override { V.VertText = Value; }
    void SetWrapLine(bool Value) override { V.WrapLine = Value; }
    bool GetMultiLine() override { return V.MultiLine; }
    void SetMultiLine(bool Value) override { V.MultiLine = Value; }
    bool GetHeadStyle() override { return false; }
    bool GetLockStyle() override { return false; }
    void SetHeadStyle(bool) override {}
    void SetLockStyle(bool) override {}
    void Refresh() override {}
    void Clear() override { V = {}; }
    TCellDataType GetDataType() override { return FData->Type; }
    void SetDataType(TCellDataType Value) override { FData->Type = Value; }
    TCellEditMode GetEditMode() override { return FData->Mode; }
    void SetEditMode(TCellEditMode Value) override { FData->Mode = Value; }
    void Assign(ICellProperty*) override {}
    void BeginUpdate() override {
        if (FUpdates++ == 0) FSaved[0] = FData->Flag, FSaved[1] = FData->Format, FSaved[2] = FData->Property;
    }
    void EndUpdate() override { --FUpdates; }
    void CancelUpdate() override {
        if (--FUpdates == 0) FData->Flag = FSaved[0], FData->Format = FSaved[1], FData->Property = FSaved[2];
    }
    void GetFont(TFont&) override {}
    void ApplyFont(TFont& font) override {
        font.SetName(V.FontName);
        font.SetHeight(V.FontHeight);
        font.SetColor(V.FontColor);
    }

    int GetCellBottom() override { return 0; }
    TGridField GetCellField() override { return {}; }
    int GetCellHeight() override { return 0; }
    int GetCellLeft() override { return 0; }
    int GetCellRight() override { return 0; }
    int GetCellTop() override { return 0; }
    int GetCellWidth() override { return 0; }
    int GetColNum() override { return 0; }
    int GetColSpan() override { return 1; }
    int GetColWidth() override { return 0; }
    bool IsMerged() override { return false; }
    bool IsNull() override { return FData->Text.empty(); }
    bool IsZero() override { return false; }
    int GetRowHeight() override { return 0; }
    int GetRowNum() override { return 0; }
    int GetRowSpan() override { return 1; }
    bool GetVisible() override { return true; }
    void SetCellBottom(int) override {}
    void SetCellField(const TGridField&) override {}
    void SetCellLeft(int) override {}
    void SetCellRight(int) override {}
    void SetCellTop(int) override {}
    void SetColNum(int) override {}
    void SetColSpan(int) override {}
    void SetColWidth(int) override {}
    void SetRowHeight(int) override {}
    void SetRowNum(int) override {}
    void SetRowSpan(int) override {}
    bool GetAsBoolean() override { return false; }
    String GetCellClass() override { return {}; }
    String GetCellScript() override { return {}; }
    String GetCellData() override { return FData->Text; }
    TCurrency GetAsCurrency() override { return {}; }
    TDateTime GetAsDateTime() override { return {}; }
    TDateTime GetAsDate() override { return {}; }
    String GetEditText() override { return FData->CreateCellData()->GetEditText(FData->Text); }
    double GetAsFloat() override { return 0; }
    TGraphic* GetAsGraphic() override { return nullptr; }
    int GetAsInteger() override { return 0; }
    String GetShowText() override { return FData->CreateCellData()->GetShowText(FData->Text); }
    String GetAsString() override { return FData->Text; }
    TDateTime GetAsTime() override { return {}; }
    void SetAsBoolean(bool) override {}
    void SetCellClass(const String&) override {}
    void SetCellScript(const String&) override {}
    void SetCellData(const String& Value) override { FData->Text = Value; }
    void SetAsCurrency(TCurrency) override {}
    void SetAsDateTime(TDateTime) override {}
    void SetAsDate(TDateTime) override {}
    void SetEditText(const String& Value) override { FData->Text = Value; }
    void SetAsFloat(double) override {}
    void SetAsGraphic(TGraphic*) override {}
    void SetAsInteger(int) override {}
    void SetShowText(const String& Value) override { FData->Text = Value; }
    void SetAsString(const String& Value) override { FData->Text = Value; }
    void SetAsTime(TDateTime) override {}
    void SetToCell(int, int) override {}
    void OffsetCoordinate(int, int) override {}

    // The cell's data fields and text; its data object answers for the number and currency settings.
    Ref<TFakeCell> FData;
    struct {
        TColor BackColor = 0;
        TCellBGLines BackLines = {};
        TCellBGStyle BackStyle = cbsAuto;
        TColor BEdgeColor = 0;
        TCellEdgeStyle BEdgeStyle = cesAuto;
        bool CanInput = true;
        bool CanModify = true;
        bool CanRead = true;
        bool CanSelect = true;
        bool CanWrite = true;
        TPrintOutputKind OutputKind = pokDefault;
        TCellDataType DataType = cdtAuto;
        bool EditFullJump = false;
        TCellEditMode EditMode = cemAuto;
        bool FitFontSize = false;
        bool FontBold = false;
        TColor FontColor = 0;
        int FontHeight = -12;
        bool FontItalic = false;
        String FontName = {};
        int FontSize = 9;
        bool FontStrikeOut = false;
        bool FontUnderLine = false;
        TCellTextAlign HorzAlign = ctaAuto;
        TCellImeMode ImeMode = cimAuto;
        int Indent = 0;
        TColor LEdgeColor = 0;
        TCellEdgeStyle LEdgeStyle = cesAuto;
        TColor REdgeColor = 0;
        TCellEdgeStyle REdgeStyle = cesAuto;
        TColor TEdgeColor = 0;
        TCellEdgeStyle TEdgeStyle = cesAuto;
        TCellTextAlign VertAlign = ctaAuto;
        bool VertText = false;
        bool WrapLine = false;
        bool MultiLine = false;
    } V;

protected:
    HRESULT QueryMore(REFIID iid, void** out) override {
        Ref<ICellDataProcessor> data = FData->CreateCellData();
        return data ? data->QueryInterface(iid, out) : E_NOINTERFACE;
    }

private:
    int FUpdates = 0;
    int FSaved[3] = {};
};
