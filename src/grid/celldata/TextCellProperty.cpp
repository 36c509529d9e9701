/*
 * Reads and writes the packed settings through FDataProperty and applies them when text is parsed.
 * Nothing is cached: a getter decodes the current number, and a setter reads it, replaces its own
 * bits and writes it back. Edited and shown text both end in Parse, so a changed setting affects
 * texts parsed afterwards.
 */
#include "grid/celldata/TextCellProperty.h"

#include "runtime/StrUtils.h"

bool TTextCellProperty::GetMultiLine() { return FDataProperty->GetDataFlag() & 1; }
void TTextCellProperty::SetMultiLine(bool Value) { SetFlagBit(0, Value); }
bool TTextCellProperty::GetAllowMultiLine() { return FDataProperty->GetDataFlag() & 2; }
void TTextCellProperty::SetAllowMultiLine(bool Value) { SetFlagBit(1, Value); }

void TTextCellProperty::SetFlagBit(int Bit, bool Value) {
    const int flag = FDataProperty->GetDataFlag();
    // Flag 5 with bit 1 set becomes 7; flag 5 with bit 0 cleared becomes 4.
    FDataProperty->SetDataFlag(Value ? flag | (1 << Bit) : flag & ~(1 << Bit));
}

TCellTextCharCase TTextCellProperty::GetCharCase() {
    const int value = (FDataProperty->GetDataFlag() >> 2) & 3;
    return value <= ctcLowerCase ? TCellTextCharCase(value) : ctcNormal;
}

void TTextCellProperty::SetCharCase(TCellTextCharCase Value) {
    FDataProperty->SetDataFlag((FDataProperty->GetDataFlag() & 3) | ((int(Value) & 3) << 2));
}

int TTextCellProperty::GetMaxLength() { return FDataProperty->GetDataProperty() & 0xFF; }

void TTextCellProperty::SetMaxLength(int Value) {
    // Out of range means no limit, not the nearest limit: 300 is stored as 0.
    if (Value < 0 || Value > 255) Value = 0;
    FDataProperty->SetDataProperty((FDataProperty->GetDataProperty() & 0xFF00) | Value);
}

String TTextCellProperty::Parse(const String& Text) {
    String result;
    switch (GetCharCase()) {
    case ctcLowerCase: result = LowerCase(Text); break;
    case ctcUpperCase: result = UpperCase(Text); break;
    default: result = Text; break;
    }
    // Measured after the case conversion, in string units. With a limit of 5 and a high surrogate
    // as the fifth unit, 4 units remain.
    const size_t maxLength = size_t(GetMaxLength());
    if (maxLength > 0 && result.size() > maxLength) {
        // A character of two units is never cut in half.
        const wchar_t last = result[maxLength - 1];
        result.resize(last >= 0xD800 && last <= 0xDBFF ? maxLength - 1 : maxLength);
    }
    return result;
}
