/*
 * Converts between text and numbers. The parsers drop commas, then ParseWhole has ScanNumber copy
 * the number's characters into a narrow string and hands that to std::from_chars; a text passes
 * only when both steps use it up. The formatters meet in FormatNumber and differ in precision,
 * separators and format settings. FormatNumText chains the two directions, so its text is parsed
 * and rounded before it is written again.
 */
#include "common/text/NumberText.h"

#include <charconv>
#include <cmath>

#include "common/text/MathUtils.h"
#include "runtime/NumText.h"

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
    // Without a digit the scan stops here: "-" returns 1 and "abc" returns 0. What was collected
    // may still be "-" or ".", which from_chars then rejects.
    if (mantissa == 0) return i;
    if (i < s.size() && (s[i] == L'e' || s[i] == L'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == L'+' || s[j] == L'-')) exponent += char(s[j++]);
        const size_t digitsAt = j;
        while (j < s.size() && s[j] >= L'0' && s[j] <= L'9') exponent += char(s[j++]);
        // An "e" without digits is not part of the number: "12e" returns 2, so a caller can still
        // read the 12 before it.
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
    // from_chars takes a leading minus but no plus, so the plus is stepped over.
    const char* first = number.data() + (number[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(first, number.data() + number.size(), value);
    // A number out of double's range, such as "1e999", fails here although the scan used up the
    // whole text.
    return r.ec == std::errc() && r.ptr == number.data() + number.size();
}

String WithoutCommas(StringView s) {
    String t;
    t.reserve(s.size());
    for (wchar_t c : s)
        if (c != L',') t += c;
    return t;
}

// Fixed or number form of the value with `digits` decimals (digits < 0: 8, trailing zeros dropped).
String FormatNumber(long double value, int precision, int digits, bool thousands, const TFormatSettings& fs) {
    const bool trim = digits < 0;
    const String text =
        FloatToStrF(value, thousands ? TFloatFormat::Number : TFloatFormat::Fixed, precision, trim ? 8 : digits, fs);
    return trim ? TrimNumZeros(text) : text;
}

const TFormatSettings& PlainSettings() {
    static const TFormatSettings fs;
    return fs;
}
} // namespace

bool IsNumText(StringView s) {
    double value;
    return ParseWhole(WithoutCommas(s), value);
}

bool IsZeroText(StringView s) {
    if (s == L"0") return true;
    const size_t point = s.find(L'.');
    // The point may stand at index 0 or 1, and the second search rules out another point after it.
    if (point > 1 || s.find(L'.', point + 1) != StringView::npos) return false; // npos is > 1 too
    return s.find_first_not_of(L"0.") == StringView::npos;
}

bool TryNumTextToFloat(StringView s, double& value) {
    double v;
    if (!ParseWhole(WithoutCommas(s), v)) return false;
    // Written only on success, so a failed parse leaves the caller's value as it was.
    value = v;
    return true;
}

double NumTextToFloat(StringView s, int digits) {
    const String text = WithoutCommas(s);
    double value = 0;
    size_t failAt = 0;
    if (!ParseWhole(text, value, &failAt)) {
        // "12abc" fails at 2 and the prefix "12" is parsed again, giving 12. "abc" fails at 0, and
        // "1e999" fails at its end, so neither has a shorter prefix to try and both give 0.
        if (failAt == 0 || failAt >= text.size() || !ParseWhole(StringView(text).substr(0, failAt), value)) return 0;
    }
    return digits >= 0 ? RoundDoubleSym(value, digits) : value;
}

String FloatToNumText(int digits, bool thousandSep, double value) {
    return FormatNumber(value, 16, digits, thousandSep, FormatSettings());
}

// The text forms of numbers carry at most 18 significant digits.
String ExtendedToNumText(int digits, bool thousandSep, long double value) {
    return FormatNumber(value, 18, digits, thousandSep, FormatSettings());
}

String PlainNumText(int digits, long double value) { return FormatNumber(value, 18, digits, false, PlainSettings()); }

String FormatNumText(StringView s, int digits) {
    if (s.empty()) return {};
    return FloatToNumText(digits, false, NumTextToFloat(s, digits));
}

String TrimNumZeros(StringView s) {
    const wchar_t point = FormatSettings().DecimalSeparator;
    // A whole number must keep its zeros: without this test "100" would become "1".
    if (s.find(point) == StringView::npos && s.find(L'.') == StringView::npos) return String(s);
    // "12.500" becomes "12.5"; "3.000" first becomes "3." and then loses the point as well.
    size_t end = s.size();
    while (end > 0 && (s[end - 1] == L'0' || s[end - 1] == L',')) --end;
    if (end > 0 && (s[end - 1] == L'.' || s[end - 1] == point)) --end;
    return String(s.substr(0, end));
}
