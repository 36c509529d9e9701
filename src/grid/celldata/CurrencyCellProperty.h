// Currency cells: a number cell with a unit (data format 1 to 9; data property bits 8-9 how it is
// shown) and, in place of the text, the accounting digit columns (data property bit 10).
#pragma once

#include "grid/celldata/NumberCellProperty.h"

class TCurrencyCellProperty : public TNumberCellPropertyOf<ICurrencyCellProperty> {
public:
    using TNumberCellPropertyOf::TNumberCellPropertyOf;

    // 0 = no unit; 10 to 15 may be stored but name no unit and show none.
    int GetUnitIndex() override { return FDataProperty->GetDataFormat() & 15; }
    void SetUnitIndex(int Value) override { FDataProperty->SetDataFormat(Value < 0 || Value > 15 ? 0 : Value); }
    TUnitShowType GetUnitShowType() override { return TUnitShowType((FDataProperty->GetDataProperty() >> 8) & 3); }
    void SetUnitShowType(TUnitShowType Value) override;
    String GetUnitTitle() override;
    void SetUnitTitle(const String& Value) override;
    bool GetShowCurrencyBox() override { return FDataProperty->GetDataType() == cdtCurrency && Bit(10); }
    void SetShowCurrencyBox(bool Value) override { SetBit(10, Value); }

    String GetShowText(const String& StoreText) override;
    String ParseShowText(const String& ShowText) override;
    void DrawCellContents(TCanvas& Canvas, IGridCell* DrawCell, const RECT& DrawRect, String& DrawText,
                          TGraphic*& Graphic, float ShowProportion, TGridCellContents DrawingContents) override;

protected:
    HRESULT QueryMore(REFIID iid, void** out) override;
};
