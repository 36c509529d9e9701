// Text helpers over String: case mapping and comparison in the user's locale, trimming, integer
// texts, replacing, quoting and splitting. Positions are 0-based unless a name says otherwise.
#pragma once

#include <cstdint>
#include <type_traits>

#include "runtime/String.h"

// Case mapping in the user's locale.
String UpperCase(StringView s);
String LowerCase(StringView s);

// Comparisons answer < 0, 0 or > 0. CompareStr is ordinal (UTF-16 units); the others follow the
// user's locale, CompareText and AnsiCompareText without regard to case.
int CompareStr(StringView a, StringView b) noexcept;
int CompareText(StringView a, StringView b);
bool SameText(StringView a, StringView b);
int AnsiCompareStr(StringView a, StringView b);
int AnsiCompareText(StringView a, StringView b);

// Remove characters up to and including the blank (control characters too) from the ends.
String Trim(StringView s);
String TrimLeft(StringView s);
String TrimRight(StringView s);

String IntToStr(int64_t value);
// Upper-case hexadecimal of a bit pattern, with at least `digits` digits.
String HexDigits(uint64_t bits, int digits);
// A negative value shows its bit pattern in the width of its type: IntToHex(-1, 2) is "FFFFFFFF",
// IntToHex(int64_t(-1), 2) sixteen F.
template <class T>
requires std::is_integral_v<T> String IntToHex(T value, int digits) {
    return HexDigits(uint64_t(std::make_unsigned_t<T>(value)), digits);
}

// Integer texts: leading blanks, an optional sign, then decimal digits or hexadecimal digits after
// "$", "0x" or "x". Hexadecimal texts may fill all bits of the type (so "$FFFFFFFF" is -1 as int);
// decimal texts must fit. StrToInt and StrToInt64 raise EConvertError naming the text.
bool TryStrToInt(StringView s, int& value) noexcept;
bool TryStrToInt64(StringView s, int64_t& value) noexcept;
int StrToInt(StringView s);
int64_t StrToInt64(StringView s);
int StrToIntDef(StringView s, int fallback) noexcept;

// Replaces the first (all = false) or every occurrence of `from`; ignoreCase compares in the
// user's locale. An empty `from` replaces nothing.
String StringReplace(StringView s, StringView from, StringView to, bool all = true, bool ignoreCase = false);

// Whether `text` starts or ends with `sub`: ...Str exactly, ...Text without regard to case.
bool StartsStr(StringView sub, StringView text) noexcept;
bool StartsText(StringView sub, StringView text);
bool EndsStr(StringView sub, StringView text) noexcept;
bool EndsText(StringView sub, StringView text);

// 'text' with inner quotes doubled.
String QuotedStr(StringView s);
String AnsiQuotedStr(StringView s, wchar_t quote);
// The inverse of AnsiQuotedStr: the text inside the leading quote with doubled quotes made single;
// whatever follows the closing quote is dropped. A text that does not start with `quote` comes back
// unchanged; an unclosed one gives everything after the opening quote.
String AnsiDequotedStr(StringView s, wchar_t quote);
