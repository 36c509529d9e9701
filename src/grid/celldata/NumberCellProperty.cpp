/*
 * Formats stored numbers for display and reads displayed numbers back. GetShowText scales for
 * percent, takes the sign out where brackets or Chinese percent words need it, converts the digits
 * and then adds the marks from the inside outwards. TryParseShowText removes the marks from the
 * outside inwards and undoes the scaling, so a change to one must be matched in the other. Drawing
 * adds just the warning colour, judged by the stored text and not the displayed one.
 */
#include "grid/celldata/NumberCellProperty.h"

#include <algorithm>

#include "common/text/ChineseNumber.h"
#include "common/text/NumberText.h"
#include "grid/api/CellIntf.h"
#include "runtime/StrUtils.h"
#include "ui/graphics/Canvas.h"

bool LikeNumberString(StringView StrData) {
    if (StrData.empty() || StrData.size() > 30) return false;
    size_t first = 0, last = StrData.size();
    while (first < last && StrData[first] == L' ') ++first;
    while (last > first && StrData[last - 1] == L' ') --last;
    if (first < last && (StrData[first] == L'+' || StrData[first] == L'-')) ++first;
    // A lone sign or a text of blanks ends here, before StrData[first] is read below.
    if (first >= last) return false;
    const auto digit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    if (!digit(StrData[first]) && StrData[first] != L'.') return false;
    for (size_t i = first + 1; i < last; ++i) {
        const wchar_t c = StrData[i];
        if (!digit(c) && c != L'+' && c != L',' && c != L'-' && c != L'.' && c != L'E' && c != L'e') return false;
    }
    return true;
}

namespace {
bool CutPrefix(String& s, StringView prefix) {
    if (!StartsStr(prefix, s)) return false;
    s.erase(0, prefix.size());
    return true;
}

bool CutSuffix(String& s, StringView suffix) {
    if (!EndsStr(suffix, s)) return false;
    s.erase(s.size() - suffix.size());
    return true;
}

bool CutBrackets(String& s, StringView open, StringView close) {
    if (s.size() < open.size() + close.size() || !StartsStr(open, s) || !EndsStr(close, s)) return false;
    s = s.substr(open.size(), s.size() - open.size() - close.size());
    return true;
}

// Chinese numerals to Arabic digits; the decimal point "点" splits the integer part from the
// digits of the fraction, which the numeral reader reads one by one.
String ChineseToNumber(const String& s) {
    const size_t point = s.find(L'点');
    if (point == String::npos) return ChineseToNumText(s);
    const String whole = s.substr(0, point);
    // "点五" has no integer part and becomes "0.5"; "三点" has no fraction and becomes "3" without a
    // point.
    String result = whole.empty() ? L"0" : ChineseToNumText(whole);
    const String fraction = s.substr(point + 1);
    if (!fraction.empty()) result += L"." + ChineseToNumText(fraction);
    return result;
}
} // namespace

template <class I> int TNumberCellPropertyOf<I>::GetDecimal() {
    const int flag = FDataProperty->GetDataFlag() & 15;
    return flag == 15 ? -1 : flag;
}

template <class I> void TNumberCellPropertyOf<I>::SetDecimal(int Value) {
    // Out-of-range values become automatic; masking would instead turn 20 into 4.
    FDataProperty->SetDataFlag(Value < 0 || Value > 14 ? 15 : Value);
}

template <class I> int TNumberCellPropertyOf<I>::GetPrecision() { return FDataProperty->GetDataProperty() & 31; }

template <class I> void TNumberCellPropertyOf<I>::SetPrecision(int Value) {
    // Replaces the low five bits and keeps the switches stored above them. A value over 31 wraps:
    // 40 is stored as 8.
    FDataProperty->SetDataProperty((FDataProperty->GetDataProperty() & ~31) | (Value & 31));
}

template <class I> void TNumberCellPropertyOf<I>::SetBit(int Index, bool Value) {
    const int prop = FDataProperty->GetDataProperty();
    FDataProperty->SetDataProperty(Value ? prop | (1 << Index) : prop & ~(1 << Index));
}

template <class I> String TNumberCellPropertyOf<I>::GetShowText(const String& StoreText) {
    if (StoreText.empty() || !LikeNumberString(StoreText)) return StoreText;
    const int decimal = GetDecimal();
    double value = NumTextToFloat(StoreText, decimal);
    int digits = decimal;
    const bool percent = GetIsPercent();
    const bool thousands = GetThoundsMark();
    // There is no separate per mille setting: percent together with thousands separators selects
    // it.
    const bool perMille = percent && thousands;
    if (percent) {
        // The decimals count places of the stored ratio, and scaling moves the point. With 4
        // decimals, 0.1234 shows as 12.34% or 123.4‰. Automatic (-1) is left alone.
        if (digits >= 0) digits = std::max(0, digits - (perMille ? 3 : 2));
        value *= perMille ? 1000 : 100;
    }
    bool bracket = false;
    if (GetBracketNegative() && value < 0) {
        // The brackets now stand for the sign, so the negative percent case below does not apply
        // as well.
        value = -value;
        bracket = true;
    }
    if (!GetChineseNumber()) {
        String text = FloatToNumText(digits, thousands, value);
        if (percent) text += perMille ? L"‰" : L"%";
        return bracket ? L"(" + text + L")" : text;
    }
    // The sign is taken out so that it can precede the percent words instead of following them.
    bool negativePercent = false;
    if (percent && value < 0) {
        value = -value;
        negativePercent = true;
    }
    const bool big = GetBigChineseChar();
    String text = FloatToChinese(digits, thousands || percent, big ? 1 : 0, value);
    if (perMille)
        text = (big ? L"仟分之" : L"千分之") + text;
    else if (percent)
        text = (big ? L"佰分之" : L"百分之") + text;
    if (negativePercent) text = L"(负)" + text;
    return bracket ? L"（" + text + L"）" : text;
}

template <class I> String TNumberCellPropertyOf<I>::ParseEditText(const String& EditText) {
    return LikeNumberString(EditText) ? FormatNumText(EditText, GetDecimal()) : EditText;
}

template <class I> bool TNumberCellPropertyOf<I>::TryParseShowText(const String& ShowText, double& Value) {
    String s = Trim(ShowText);
    // Brackets go first because they enclose the percent mark: "(12.5%)" becomes "12.5%", then
    // 12.5 with scale 100, and the result is -0.125.
    bool negative = CutBrackets(s, L"(", L")") || CutBrackets(s, L"（", L"）");
    // A negative percent in Chinese numerals carries its sign in front of the percent words.
    if (CutPrefix(s, L"(负)")) negative = !negative;
    int scale = 1;
    // Each Cut function changes the text only when it matches, so the chain stops after removing
    // one mark.
    if (CutSuffix(s, L"%") || CutPrefix(s, L"百分之") || CutPrefix(s, L"佰分之"))
        scale = 100;
    else if (CutSuffix(s, L"‰") || CutPrefix(s, L"千分之") || CutPrefix(s, L"仟分之"))
        scale = 1000;
    s = ChineseToNumber(s);
    double value;
    // Value is left untouched on failure.
    if (!TryNumTextToFloat(s, value)) return false;
    if (negative) value = -value;
    Value = value / scale;
    return true;
}

template <class I> String TNumberCellPropertyOf<I>::ParseShowText(const String& ShowText) {
    double value;
    // Stored with automatic decimals and no separators; text that is not a number is kept exactly
    // as passed in.
    return TryParseShowText(ShowText, value) ? FloatToNumText(-1, false, value) : ShowText;
}

template <class I> String TNumberCellPropertyOf<I>::StoredText(IGridCell* DrawCell) {
    if (DrawCell) return DrawCell->GetCellData();
    String text;
    // Without a cell, the property object is asked for its store interface; if it has none, the
    // text stays empty.
    if (Ref<ICellDataStore> store = Ref<ICellDataProperty>(FDataProperty).template As<ICellDataStore>())
        store->GetCellData(text);
    return text;
}

template <class I> void TNumberCellPropertyOf<I>::DrawCellContents(TCanvas& Canvas, IGridCell* DrawCell, const RECT&,
                                                                   String&, TGraphic*&, float, TGridCellContents) {
    if (!GetWarningNegative()) return;
    double value;
    // Zero and texts that are not numbers keep their colour.
    if (!TryNumTextToFloat(StoredText(DrawCell), value) || !(value < 0)) return;
    TFont& font = Canvas.Font();
    font.SetColor(font.Color() == clRed ? clPurple : clRed);
}

// The member bodies are defined here, so each interface in use needs its own instantiation;
// another one would fail to link without a line of its own.
template class TNumberCellPropertyOf<INumberCellProperty>;
template class TNumberCellPropertyOf<ICurrencyCellProperty>;
