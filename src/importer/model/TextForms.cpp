/*
 * Scans and writes numbers and dates by hand. The number readers and IsoDate take a text only as a
 * whole and give nullopt otherwise, so a caller trims first. The float writers share the digits
 * that DigitsOf extracts. Dates travel as day numbers: the truncated part is the calendar day, the
 * size of the fraction is the time, and a day number outside the writable years falls back to
 * FloatToText.
 */
#include "importer/model/TextForms.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "runtime/DateTime.h"
#include "runtime/Windows.h"

namespace textforms {

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
wchar_t Upper(wchar_t c) { return c >= L'a' && c <= L'z' ? wchar_t(c - 32) : c; }

// The static is filled on the first call, so a later change of the user's setting goes unseen by
// the running process. A failed or empty answer gives the point.
wchar_t DecimalSeparator() {
    static const wchar_t separator = [] {
        wchar_t buffer[8] = {};
        if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8) > 0 && buffer[0]) return buffer[0];
        return L'.';
    }();
    return separator;
}

// Days from 0001-01-01 style civil date to the day number of 1899-12-30 = 0.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the year before, which puts a leap day at
    // the very end of the counted year, where it shifts no other month.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Days since 1 March: 1 April has month index 1, so (153 * 1 + 2) / 5 + 1 - 1 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468 + 25569; // 1970-01-01 is day 25569
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468 - 25569;
    // Division truncates toward zero, so a negative count is first lowered by 146096 to get the
    // floor: -1 belongs to era -1, not 0.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(int64_t(yoe) + era * 400 + (m <= 2));
}

// Leaves i at the first character not taken. A run longer than maxDigits is cut, and its rest
// fails the caller's next test for a separator or the end. The callers pass at most 4, so value
// cannot overflow.
bool ReadNumber(StringView text, size_t& i, int maxDigits, int& out) {
    const size_t start = i;
    int value = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9' && int(i - start) < maxDigits)
        value = value * 10 + (text[i++] - L'0');
    out = value;
    return i > start;
}

} // namespace

StringView Trim(StringView text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] <= L' ') ++b;
    while (e > b && text[e - 1] <= L' ') --e;
    return text.substr(b, e - b);
}

String FoldCase(StringView text) {
    String folded(text);
    for (auto& c : folded) c = Upper(c);
    return folded;
}

bool SameText(StringView a, StringView b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

std::optional<int64_t> TextToInt64(StringView text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    if (i == text.size()) return std::nullopt;
    uint64_t value = 0;
    const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c < L'0' || c > L'9') return std::nullopt;
        const unsigned digit = unsigned(c - L'0');
        // Tests before multiplying, so value never passes the limit: with 922337203685477580 read
        // and no minus sign, a digit 7 still fits and an 8 is refused.
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    // The subtraction is unsigned, so the magnitude of INT64_MIN is negated without signed
    // overflow.
    return negative ? int64_t(0 - value) : int64_t(value);
}

// Rewrites the text into the form that from_chars reads whatever the locale: no plus sign, a point
// as separator and a small e. Each character read writes at most one to the buffer, so the length
// test at the top keeps n in bounds.
std::optional<double> TextToFloat(StringView text) {
    char buffer[400];
    if (text.empty() || text.size() >= sizeof buffer) return std::nullopt;
    const wchar_t separator = DecimalSeparator();
    size_t n = 0, i = 0;
    if (text[0] == L'+' || text[0] == L'-') {
        if (text[0] == L'-') buffer[n++] = '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool point = false, exponent = false;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c >= L'0' && c <= L'9') {
            ++mantissaDigits;
            buffer[n++] = char(c);
        } else if ((c == L'.' || c == separator) && !point) {
            // One mark is allowed, whichever of the two it is: with a comma as separator 1,5 reads
            // as 1.5, but 1.234,5 is refused.
            point = true;
            buffer[n++] = '.';
        } else if ((c == L'e' || c == L'E') && mantissaDigits > 0) {
            exponent = true;
            buffer[n++] = 'e';
            ++i;
            break;
        } else {
            return std::nullopt;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (exponent) {
        if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
            if (text[i] == L'-') buffer[n++] = '-';
            ++i;
        }
        if (i == text.size()) return std::nullopt;
        for (; i < text.size(); ++i) {
            if (text[i] < L'0' || text[i] > L'9') return std::nullopt;
            buffer[n++] = char(text[i]);
        }
    }
    double value = 0;
    const auto result = std::from_chars(buffer, buffer + n, value, std::chars_format::general);
    // An exponent too large for a double makes from_chars report an error, so 1E999 gives no value
    // instead of infinity.
    if (result.ec != std::errc() || result.ptr != buffer + n || !std::isfinite(value)) return std::nullopt;
    return value;
}

namespace {
// The 15 significant digits of a finite, non-zero value without trailing zeros, and the position of
// the decimal point relative to the first digit (0.d1d2... times 10 to the power of `point`).
struct Digits {
    char digits[16];
    int count;
    int point;
};

// Precision 14 after the first digit makes 15 digits, already rounded. For 1234.5 the buffer holds
// 1.23450000000000e+03: the digits shrink to 12345, e is 3 and point is 4.
Digits DigitsOf(double value) {
    char buffer[40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    Digits d{};
    const char* p = buffer;
    for (; p < result.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits[d.count++] = *p;
    int e = 0;
    // from_chars accepts a minus sign but no plus, so the plus is stepped over.
    std::from_chars(p + 1 + (p[1] == '+'), result.ptr, e);
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    d.point = e + 1;
    return d;
}
} // namespace

String FloatToText(double value) {
    if (std::isnan(value)) return L"NAN";
    if (std::isinf(value)) return value > 0 ? L"INF" : L"-INF";
    if (value == 0) return L"0";
    const Digits d = DigitsOf(value);
    String text;
    if (value < 0) text += L'-';
    const wchar_t separator = DecimalSeparator();
    // Numbers from 0.0001 up to 15 whole digits are written plainly: 0.0001 has point -3, while
    // 0.00001 has -4 and becomes 1E-5.
    if (d.point > 15 || d.point < -3) {
        text += wchar_t(d.digits[0]);
        if (d.count > 1) {
            text += separator;
            for (int i = 1; i < d.count; ++i) text += wchar_t(d.digits[i]);
        }
        text += L'E';
        text += std::to_wstring(d.point - 1);
    } else if (d.point <= 0) {
        text += L'0';
        text += separator;
        text.append(size_t(-d.point), L'0');
        for (int i = 0; i < d.count; ++i) text += wchar_t(d.digits[i]);
    } else {
        for (int i = 0; i < d.point; ++i) text += i < d.count ? wchar_t(d.digits[i]) : L'0';
        if (d.count > d.point) {
            text += separator;
            for (int i = d.point; i < d.count; ++i) text += wchar_t(d.digits[i]);
        }
    }
    return text;
}

int FloatDecimals(double value) {
    if (value == 0 || !std::isfinite(value)) return 0;
    const Digits d = DigitsOf(value);
    // For 1234.5 there are 5 digits and point is 4, which leaves 1; for 1200 there are 2 and point
    // is 4, which gives 0.
    return d.count > d.point ? d.count - d.point : 0;
}

std::optional<double> EncodeDate(int year, int month, int day) {
    static const int days[2][13] = {{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day < 1 || day > days[leap][month]) return std::nullopt;
    return double(DaysFromCivil(year, unsigned(month), unsigned(day)));
}

namespace {
// Any other form that the user's locale reads (its order of year, month and day, a time alone).
std::optional<double> LocaleDate(StringView text) {
    TDateTime value;
    if (text.empty() || !TryStrToDateTime(text, value)) return std::nullopt;
    return value;
}
} // namespace

std::optional<double> TextToDate(StringView text) {
    if (auto date = IsoDate(text)) return date;
    return LocaleDate(text);
}

std::optional<double> IsoDate(StringView text) {
    size_t i = 0;
    int y = 0, m = 0, d = 0;
    // A year of one or two digits is the locale's to read: it lies in the two-digit-year window.
    if (!ReadNumber(text, i, 4, y) || i < 3 || i >= text.size()) return std::nullopt;
    const wchar_t separator = text[i];
    if (separator != L'-' && separator != L'/' && separator != L'.') return std::nullopt;
    ++i;
    if (!ReadNumber(text, i, 2, m) || i >= text.size() || text[i] != separator) return std::nullopt;
    ++i;
    if (!ReadNumber(text, i, 2, d)) return std::nullopt;
    auto date = EncodeDate(y, m, d);
    if (!date) return std::nullopt;
    if (i == text.size()) return date;
    // A third day digit also ends here, since ReadNumber stops after two. Blanks must be followed
    // by a time, so a date with a trailing blank is refused.
    if (!IsBlank(text[i])) return std::nullopt;
    while (i < text.size() && IsBlank(text[i])) ++i;
    int h = 0, n = 0, s = 0;
    if (!ReadNumber(text, i, 2, h) || i >= text.size() || text[i] != L':') return std::nullopt;
    ++i;
    if (!ReadNumber(text, i, 2, n)) return std::nullopt;
    if (i < text.size() && text[i] == L':') {
        ++i;
        if (!ReadNumber(text, i, 2, s)) return std::nullopt;
    }
    if (i != text.size() || h > 23 || n > 59 || s > 59) return std::nullopt;
    const double time = (h * 3600 + n * 60 + s) / 86400.0;
    // Before day 0 the time is subtracted, so that the whole part stays the day: 1899-12-29 06:00
    // is -1.25, not -0.75. The writers rely on this when they truncate toward zero.
    return *date >= 0 ? *date + time : *date - time;
}

// The limits are 0001-01-01 and the day after 9999-12-31. NaN fails both comparisons, so
// DateToText never casts it to an integer.
bool HasDateText(double date) { return date >= -693593 && date < 2958466; }

String DateToText(double date) {
    // A day number beyond the years 1 to 9999 (a program's arithmetic) shows as the number it is.
    if (!HasDateText(date)) return FloatToText(date);
    int y = 0, m = 0, d = 0;
    CivilFromDays(int64_t(std::trunc(date)), y, m, d);
    // Written by hand: this runs for every date cell that goes to the host.
    const wchar_t text[10] = {wchar_t(L'0' + y / 1000 % 10),
                              wchar_t(L'0' + y / 100 % 10),
                              wchar_t(L'0' + y / 10 % 10),
                              wchar_t(L'0' + y % 10),
                              L'-',
                              wchar_t(L'0' + m / 10),
                              wchar_t(L'0' + m % 10),
                              L'-',
                              wchar_t(L'0' + d / 10),
                              wchar_t(L'0' + d % 10)};
    return String(text, 10);
}

String DateTimeToText(double date) {
    if (!HasDateText(date)) return FloatToText(date);
    String text = DateToText(date);
    const double fraction = std::fabs(date - std::trunc(date));
    // The fraction is only near to the exact time, so rounding restores the second where a plain
    // cast could give the one before.
    const int seconds = int(std::lround(fraction * 86400.0));
    if (seconds > 0 && seconds < 86400) {
        wchar_t buffer[16];
        std::swprintf(buffer, 16, L" %02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
        text += buffer;
    }
    return text;
}

double Now() {
    SYSTEMTIME t{};
    ::GetLocalTime(&t);
    const double date = *EncodeDate(t.wYear, t.wMonth, t.wDay);
    return date + (t.wHour * 3600 + t.wMinute * 60 + t.wSecond + t.wMilliseconds / 1000.0) / 86400.0;
}

} // namespace textforms
