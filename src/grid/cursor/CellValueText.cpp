/*
 * Converts between a cell's stored text and typed values. The readers try to parse and fall back
 * to 0, so callers cannot tell unreadable text from a real zero; the float and currency readers
 * drop commas first. The date and time writers follow the format settings in force at the call.
 */
#include "grid/cursor/CellValueText.h"

#include "runtime/NumText.h"
#include "runtime/StrUtils.h"

namespace {

// "1,234.5" reaches the parser as "1234.5".
String WithoutThousands(const String& text) { return StringReplace(text, L",", L""); }

} // namespace

int TextAsInteger(const String& Text) {
    int value = 0;
    return TryStrToInt(Text, value) ? value : 0;
}

double TextAsFloat(const String& Text) {
    double value = 0;
    return TryStrToFloat(WithoutThousands(Text), value) ? value : 0;
}

TCurrency TextAsCurrency(const String& Text) {
    long double value = 0;
    return TryStrToFloat(WithoutThousands(Text), value) ? value : 0;
}

TDateTime TextAsDate(const String& Text) {
    TDateTime value = 0;
    return !Text.empty() && TryStrToDate(Text, value) ? value : 0;
}

TDateTime TextAsTime(const String& Text) {
    TDateTime value = 0;
    return !Text.empty() && TryStrToTime(Text, value) ? value : 0;
}

TDateTime TextAsDateTime(const String& Text) {
    TDateTime value = 0;
    return !Text.empty() && TryStrToDateTime(Text, value) ? value : 0;
}

bool TextAsBoolean(const String& Text) {
    const String text = UpperCase(Text);
    // Upper-casing first lets "false" and "f" match. Text outside this list is true, even "0.0" or
    // a single space.
    return !(text.empty() || text == L"F" || text == L"FALSE" || text == L"否" || text == L"假" || text == L"0");
}

String IntegerAsText(int Value) { return IntToStr(Value); }
String FloatAsText(double Value) { return FloatToStr(Value); }
String CurrencyAsText(TCurrency Value) { return CurrToStr(Value); }

String DateAsText(TDateTime Value) { return FormatDateTime(FormatSettings().ShortDateFormat, Value); }
String TimeAsText(TDateTime Value) { return FormatDateTime(FormatSettings().LongTimeFormat, Value); }
String DateTimeAsText(TDateTime Value) { return DateAsText(Value) + L" " + TimeAsText(Value); }
