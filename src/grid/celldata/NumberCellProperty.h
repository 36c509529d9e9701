// Number and currency cells: the show text of a stored number (decimals, thousands separators,
// percent or per mille, brackets, Chinese numerals) and the reading of a show text back into a
// stored number. Settings: the data flag holds the decimals (15 = automatic); the data property
// bits 0-4 the precision, 10 percent (currency: the digit box), 11 financial digits, 12 Chinese
// numerals, 13 negative in red, 14 negative in brackets, 15 thousands separators.
#pragma once

#include "common/streams/NativeObject.h"
#include "grid/api/CellDataIntf.h"

// False for an empty text or one of more than 30 characters. Blanks at the ends are ignored; one
// sign may lead; then a digit or "."; after that only digits, "+", ",", "-", "." and "E" or "e".
bool LikeNumberString(StringView StrData);

// Written once for both interfaces: a currency cell is a number cell with a unit.
template <class NumberIntf> class TNumberCellPropertyOf
    : public TNativeIntfObject<ICellDataProcessor, ICellContentsDrawer, NumberIntf> {
public:
    explicit TNumberCellPropertyOf(ICellDataProperty* DataProperty) : FDataProperty(DataProperty) {}

    // -1 is automatic.
    int GetDecimal() override;
    void SetDecimal(int Value) override;
    int GetPrecision() override;
    void SetPrecision(int Value) override;
    bool GetThoundsMark() override { return Bit(15); }
    void SetThoundsMark(bool Value) override { SetBit(15, Value); }
    bool GetBracketNegative() override { return Bit(14); }
    void SetBracketNegative(bool Value) override { SetBit(14, Value); }
    bool GetWarningNegative() override { return Bit(13); }
    void SetWarningNegative(bool Value) override { SetBit(13, Value); }
    bool GetChineseNumber() override { return Bit(12); }
    void SetChineseNumber(bool Value) override { SetBit(12, Value); }
    bool GetBigChineseChar() override { return Bit(11); }
    void SetBigChineseChar(bool Value) override { SetBit(11, Value); }
    // True only in a number cell; a currency cell keeps its digit box in the same bit.
    bool GetIsPercent() override { return FDataProperty->GetDataType() == cdtNumber && Bit(10); }
    void SetIsPercent(bool Value) override { SetBit(10, Value); }

    String GetEditText(const String& StoreText) override { return StoreText; }
    String GetShowText(const String& StoreText) override;
    String ParseEditText(const String& EditText) override;
    String ParseShowText(const String& ShowText) override;
    // Reads what GetShowText writes. Raises the numeral reader's error for unreadable Chinese numerals.
    bool TryParseShowText(const String& ShowText, double& Value);

    void DrawCellContents(TCanvas& Canvas, IGridCell* DrawCell, const RECT& DrawRect, String& DrawText,
                          TGraphic*& Graphic, float ShowProportion, TGridCellContents DrawingContents) override;

protected:
    bool Bit(int Index) { return (FDataProperty->GetDataProperty() >> Index) & 1; }
    void SetBit(int Index, bool Value);
    // The stored text of the cell being drawn: the cursor's, else the property object's own store.
    String StoredText(IGridCell* DrawCell);

    Ref<ICellDataProperty> FDataProperty;
};

class TNumberCellProperty : public TNumberCellPropertyOf<INumberCellProperty> {
public:
    using TNumberCellPropertyOf::TNumberCellPropertyOf;
};
