// The typed values a cell cursor reads from and writes to a cell's stored text. A text that does
// not read as the type gives 0; thousands separators are allowed in numbers.
#pragma once

#include "grid/api/GridTypes.h"
#include "runtime/DateTime.h"
#include "runtime/String.h"

int TextAsInteger(const String& Text);
double TextAsFloat(const String& Text);
TCurrency TextAsCurrency(const String& Text);
TDateTime TextAsDate(const String& Text);
TDateTime TextAsTime(const String& Text);
TDateTime TextAsDateTime(const String& Text);
// False for the empty text, "0", "F", "FALSE", "否" and "假" (any case); true for every other.
bool TextAsBoolean(const String& Text);

String IntegerAsText(int Value);
String FloatAsText(double Value);
String CurrencyAsText(TCurrency Value);
// Dates are written in the short form: the long one of some locales ("2024年3月9日") cannot be read
// back by the date reader.
String DateAsText(TDateTime Value);
String TimeAsText(TDateTime Value);
String DateTimeAsText(TDateTime Value);

// The typed accessors of IGridCell, all over the class's own GetCellData and SetCellData: for the body
// of a class that implements IGridCell.
#define VT_TYPED_CELL_VALUES                                                                                           \
    String GetAsString() override { return GetCellData(); }                                                            \
    int GetAsInteger() override { return TextAsInteger(GetCellData()); }                                               \
    double GetAsFloat() override { return TextAsFloat(GetCellData()); }                                                \
    TCurrency GetAsCurrency() override { return TextAsCurrency(GetCellData()); }                                       \
    TDateTime GetAsDate() override { return TextAsDate(GetCellData()); }                                               \
    TDateTime GetAsTime() override { return TextAsTime(GetCellData()); }                                               \
    TDateTime GetAsDateTime() override { return TextAsDateTime(GetCellData()); }                                       \
    bool GetAsBoolean() override { return TextAsBoolean(GetCellData()); }                                              \
    void SetAsString(const String& Value) override { SetCellData(Value); }                                             \
    void SetAsInteger(int Value) override { SetCellData(IntegerAsText(Value)); }                                       \
    void SetAsFloat(double Value) override { SetCellData(FloatAsText(Value)); }                                        \
    void SetAsCurrency(TCurrency Value) override { SetCellData(CurrencyAsText(Value)); }                               \
    void SetAsDate(TDateTime Value) override { SetCellData(DateAsText(Value)); }                                       \
    void SetAsTime(TDateTime Value) override { SetCellData(TimeAsText(Value)); }                                       \
    void SetAsDateTime(TDateTime Value) override { SetCellData(DateTimeAsText(Value)); }                               \
    void SetAsBoolean(bool Value) override { SetCellData(Value ? L"1" : L"0"); }
