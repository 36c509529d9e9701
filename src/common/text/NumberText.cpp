#include "common/text/NumberText.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "common/text/MathUtils.h"
#include "runtime/Windows.h"

namespace {
// The index of the first character that does not belong to a number (s.size() when all do), and
// the narrow form of the number's characters.
size_t ScanNumber(StringView s, std::string& number) {
    size_t i = 0;
    while (i < s.size() && s[i] == L' ') ++i;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) number += char(s[i++]);
    size_t mantissa = 0;
    while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') number += char(s[i++]), ++mantissa;
    if (i < s.size() && s[i] == L'.') {
        number += '.', ++i;
        while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') number += char(s[i++]), ++mantissa;
    }
    if (mantissa == 0) return i;
    if (i < s.size() && (s[i] == L'e' || s[i] == L'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == L'+' || s[j] == L'-')) exponent += char(s[j++]);
        const size_t digitsAt = j;
        while (j < s.size() && s[j] >= L'0' && s[j] <= L'9') exponent += char(s[j++]);
        if (j == digitsAt) return i;
        number += exponent;
        i = j;
    }
    return i;
}

bool ParseWhole(StringView s, double& value, size_t* failAt = nullptr) {
    std::string number;
    const size_t end = ScanNumber(s, number);
    if (failAt) *failAt = end;
    if (end != s.size() || number.empty()) return false;
    const char* first = number.data() + (number[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(first, number.data() + number.size(), value);
    return r.ec == std::errc() && r.ptr == number.data() + number.size();
}

String WithoutCommas(StringView s) {
    String t;
    t.reserve(s.size());
    for (wchar_t c : s)
        if (c != L',') t += c;
    return t;
}

wchar_t ReadLocaleChar(LCTYPE type, wchar_t fallback) {
    wchar_t buffer[8] = {};
    return ::GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 8) > 1 ? buffer[0] : fallback;
}

// Read once: the separators of the process's locale.
wchar_t LocaleChar(LCTYPE type, wchar_t fallback) {
    static const wchar_t point = ReadLocaleChar(LOCALE_SDECIMAL, L'.');
    static const wchar_t thousands = ReadLocaleChar(LOCALE_STHOUSAND, L',');
    return type == LOCALE_SDECIMAL ? point : type == LOCALE_STHOUSAND ? thousands : fallback;
}

// Rounds the decimal digits of `value` at `precision` significant digits (as the text forms of our
// numbers always have) and then to `digits` decimals, halves away from zero.
template <class Float>
String FormatNumber(Float value, int precision, int digits, bool thousands, wchar_t point, wchar_t separator) {
    if (std::isnan(value)) return L"NAN";
    if (std::isinf(value)) return value < 0 ? L"-INF" : L"INF";
    const bool trim = digits < 0;
    digits = trim ? 8 : digits > 18 ? 18 : digits;
    const bool negative = std::signbit(value);
    // d.ddd...e±x with `precision` significant digits.
    const std::string e = fmt::format("{:.{}e}", negative ? -value : value, precision - 1);
    const size_t ePos = e.find('e');
    std::string mantissa = e.substr(0, 1) + e.substr(2, ePos - 2);
    const int exponent = std::stoi(e.substr(ePos + 1));
    // Place the digits: intDigits of them before the point.
    int intDigits = exponent + 1;
    if (intDigits < 1) {
        mantissa.insert(0, size_t(1 - intDigits), '0');
        intDigits = 1;
    }
    if (int(mantissa.size()) < intDigits + digits + 1)
        mantissa.append(size_t(intDigits + digits + 1) - mantissa.size(), '0');
    // Round at intDigits + digits.
    const size_t keep = size_t(intDigits + digits);
    const bool up = mantissa[keep] >= '5';
    mantissa.resize(keep);
    if (up) {
        size_t i = keep;
        while (i > 0 && mantissa[i - 1] == '9') mantissa[--i] = '0';
        if (i == 0) {
            mantissa.insert(0, 1, '1');
            ++intDigits;
        } else {
            ++mantissa[i - 1];
        }
    }
    String whole;
    for (int i = 0; i < intDigits; ++i) {
        if (thousands && i > 0 && (intDigits - i) % 3 == 0) whole += separator;
        whole += wchar_t(mantissa[size_t(i)]);
    }
    String text = whole;
    if (digits > 0) {
        text += point;
        for (size_t i = size_t(intDigits); i < mantissa.size(); ++i) text += wchar_t(mantissa[i]);
    }
    if (negative && mantissa.find_first_not_of('0') != std::string::npos) text.insert(text.begin(), L'-');
    return trim ? TrimNumZeros(text) : text;
}
} // namespace

bool IsNumText(StringView s) {
    double value;
    return ParseWhole(WithoutCommas(s), value);
}

bool IsZeroText(StringView s) {
    if (s == L"0") return true;
    const size_t point = s.find(L'.');
    if (point == StringView::npos || point > 1 || s.find(L'.', point + 1) != StringView::npos) return false;
    return s.find_first_not_of(L"0.") == StringView::npos;
}

bool TryNumTextToFloat(StringView s, double& value) {
    double v;
    if (!ParseWhole(WithoutCommas(s), v)) return false;
    value = v;
    return true;
}

double NumTextToFloat(StringView s, int digits) {
    const String text = WithoutCommas(s);
    double value = 0;
    size_t failAt = 0;
    if (!ParseWhole(text, value, &failAt)) {
        if (failAt == 0 || failAt >= text.size() || !ParseWhole(StringView(text).substr(0, failAt), value)) return 0;
    }
    return digits >= 0 ? RoundDoubleSym(value, digits) : value;
}

String FloatToNumText(int digits, bool thousandSep, double value) {
    return FormatNumber(value, 16, digits, thousandSep, LocaleChar(LOCALE_SDECIMAL, L'.'),
                        LocaleChar(LOCALE_STHOUSAND, L','));
}

String ExtendedToNumText(int digits, bool thousandSep, long double value) {
    return FormatNumber(value, 20, digits, thousandSep, LocaleChar(LOCALE_SDECIMAL, L'.'),
                        LocaleChar(LOCALE_STHOUSAND, L','));
}

String PlainNumText(int digits, long double value) { return FormatNumber(value, 20, digits, false, L'.', L','); }

String FormatNumText(StringView s, int digits) {
    if (s.empty()) return {};
    return FloatToNumText(digits, false, NumTextToFloat(s, digits));
}

String TrimNumZeros(StringView s) {
    const wchar_t point = LocaleChar(LOCALE_SDECIMAL, L'.');
    if (s.find(point) == StringView::npos && s.find(L'.') == StringView::npos) return String(s);
    size_t end = s.size();
    while (end > 0 && (s[end - 1] == L'0' || s[end - 1] == L',')) --end;
    if (end > 0 && (s[end - 1] == L'.' || s[end - 1] == point)) --end;
    return String(s.substr(0, end));
}
