#include "runtime/StrUtils.h"

#include <algorithm>

#include "runtime/Exception.h"
#include "runtime/Format.h"
#include "runtime/Windows.h"

namespace {
String MapCase(StringView s, DWORD flags) {
    if (s.empty()) return {};
    const int n = ::LCMapStringW(LOCALE_USER_DEFAULT, flags, s.data(), int(s.size()), nullptr, 0);
    String result(size_t(n), L'\0');
    ::LCMapStringW(LOCALE_USER_DEFAULT, flags, s.data(), int(s.size()), result.data(), n);
    return result;
}

int LocaleCompare(StringView a, StringView b, DWORD flags) {
    // CompareStringW answers 1, 2 or 3 for less, equal and greater, and 0 when it fails.
    const int r = ::CompareStringW(LOCALE_USER_DEFAULT, flags, a.data(), int(a.size()), b.data(), int(b.size()));
    return r == 0 ? CompareStr(a, b) : r - CSTR_EQUAL;
}

bool IsBlank(wchar_t c) { return c <= L' '; }

int HexDigitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Parses into a value of `bits` bits; false for anything but one whole integer text.
bool ParseInteger(StringView s, int bits, int64_t& value) {
    size_t i = 0;
    while (i < s.size() && s[i] == L' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) negative = s[i++] == L'-';
    bool hex = false;
    if (i < s.size() && (s[i] == L'$' || s[i] == L'x' || s[i] == L'X')) {
        hex = true, ++i;
    } else if (i + 1 < s.size() && s[i] == L'0' && (s[i + 1] == L'x' || s[i + 1] == L'X')) {
        hex = true, i += 2;
    }
    if (i == s.size()) return false;
    const uint64_t limit = hex ? (bits == 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1)
                               : (uint64_t(1) << (bits - 1)) - (negative ? 0 : 1);
    const unsigned base = hex ? 16 : 10;
    uint64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        const int d = hex ? HexDigitValue(s[i]) : (s[i] >= L'0' && s[i] <= L'9' ? s[i] - L'0' : -1);
        if (d < 0) return false;
        if (magnitude > (limit - unsigned(d)) / base) return false;
        magnitude = magnitude * base + unsigned(d);
    }
    if (hex && bits == 32) magnitude = uint64_t(int64_t(int32_t(uint32_t(magnitude))));
    value = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
    return true;
}

[[noreturn]] void RaiseNotInteger(StringView s) { throw EConvertError(Format(L"'%s' 不是有效的整数值", s)); }
} // namespace

String UpperCase(StringView s) { return MapCase(s, LCMAP_UPPERCASE); }
String LowerCase(StringView s) { return MapCase(s, LCMAP_LOWERCASE); }

int CompareStr(StringView a, StringView b) noexcept {
    const int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}
int CompareText(StringView a, StringView b) { return LocaleCompare(a, b, NORM_IGNORECASE); }
bool SameText(StringView a, StringView b) { return a.size() == b.size() && CompareText(a, b) == 0; }
int AnsiCompareStr(StringView a, StringView b) { return LocaleCompare(a, b, 0); }
int AnsiCompareText(StringView a, StringView b) { return LocaleCompare(a, b, NORM_IGNORECASE); }

String TrimLeft(StringView s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return String(s.substr(i));
}

String TrimRight(StringView s) {
    size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    return String(s.substr(0, n));
}

String Trim(StringView s) {
    size_t i = 0, n = s.size();
    while (i < n && IsBlank(s[i])) ++i;
    while (n > i && IsBlank(s[n - 1])) --n;
    return String(s.substr(i, n - i));
}

String IntToStr(int64_t value) { return std::to_wstring(value); }

String HexDigits(uint64_t bits, int digits) {
    static constexpr wchar_t hex[] = L"0123456789ABCDEF";
    String text;
    for (uint64_t v = bits; v != 0; v >>= 4) text.insert(text.begin(), hex[v & 15]);
    const size_t width = size_t(std::clamp(digits, 1, 64));
    if (text.size() < width) text.insert(0, width - text.size(), L'0');
    return text;
}

bool TryStrToInt64(StringView s, int64_t& value) noexcept { return ParseInteger(s, 64, value); }

bool TryStrToInt(StringView s, int& value) noexcept {
    int64_t v;
    if (!ParseInteger(s, 32, v)) return false;
    value = int(v);
    return true;
}

int StrToInt(StringView s) {
    int v;
    if (!TryStrToInt(s, v)) RaiseNotInteger(s);
    return v;
}

int64_t StrToInt64(StringView s) {
    int64_t v;
    if (!TryStrToInt64(s, v)) RaiseNotInteger(s);
    return v;
}

int StrToIntDef(StringView s, int fallback) noexcept {
    int v;
    return TryStrToInt(s, v) ? v : fallback;
}

String StringReplace(StringView s, StringView from, StringView to, bool all, bool ignoreCase) {
    if (from.empty()) return String(s);
    // Upper-casing keeps the length of UTF-16 text, so positions in the mapped copy hold for `s`.
    String mappedText, mappedFrom;
    StringView text = s, pattern = from;
    if (ignoreCase) {
        mappedText = UpperCase(s), mappedFrom = UpperCase(from);
        if (mappedText.size() == s.size() && mappedFrom.size() == from.size()) text = mappedText, pattern = mappedFrom;
    }
    String result;
    size_t start = 0;
    for (size_t at; (at = text.find(pattern, start)) != StringView::npos;) {
        result.append(s.substr(start, at - start)).append(to);
        start = at + pattern.size();
        if (!all) break;
    }
    result.append(s.substr(start));
    return result;
}

bool StartsStr(StringView sub, StringView text) noexcept { return text.starts_with(sub); }
bool EndsStr(StringView sub, StringView text) noexcept { return text.ends_with(sub); }
bool StartsText(StringView sub, StringView text) {
    return sub.size() <= text.size() && CompareText(sub, text.substr(0, sub.size())) == 0;
}
bool EndsText(StringView sub, StringView text) {
    return sub.size() <= text.size() && CompareText(sub, text.substr(text.size() - sub.size())) == 0;
}

String QuotedStr(StringView s) { return AnsiQuotedStr(s, L'\''); }

String AnsiQuotedStr(StringView s, wchar_t quote) {
    String result(1, quote);
    for (wchar_t c : s) {
        result += c;
        if (c == quote) result += c;
    }
    result += quote;
    return result;
}

String AnsiDequotedStr(StringView s, wchar_t quote) {
    if (s.empty() || s[0] != quote) return String(s);
    String result;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                result += quote, ++i;
                continue;
            }
            break;
        }
        result += s[i];
    }
    return result;
}
