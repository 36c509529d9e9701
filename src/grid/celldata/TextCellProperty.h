// Text cells: letter case and a maximum length applied to edited and pasted texts. Settings: data
// flag bit 0 multi-line, bit 1 allow multi-line, bits 2-3 the case; the low byte of the data
// property the maximum length (0 = none).
#pragma once

#include "common/streams/NativeObject.h"
#include "grid/api/CellDataIntf.h"

class TTextCellProperty : public TNativeIntfObject<ICellDataProcessor, ITextCellProperty> {
public:
    explicit TTextCellProperty(ICellDataProperty* DataProperty) : FDataProperty(DataProperty) {}

    bool GetMultiLine() override;
    void SetMultiLine(bool Value) override;
    bool GetAllowMultiLine() override;
    void SetAllowMultiLine(bool Value) override;
    TCellTextCharCase GetCharCase() override;
    void SetCharCase(TCellTextCharCase Value) override;
    int GetMaxLength() override;
    void SetMaxLength(int Value) override;

    String GetEditText(const String& StoreText) override { return StoreText; }
    String GetShowText(const String& StoreText) override { return StoreText; }
    String ParseEditText(const String& EditText) override { return Parse(EditText); }
    String ParseShowText(const String& ShowText) override { return Parse(ShowText); }

private:
    String Parse(const String& Text);
    void SetFlagBit(int Bit, bool Value);
    Ref<ICellDataProperty> FDataProperty;
};
