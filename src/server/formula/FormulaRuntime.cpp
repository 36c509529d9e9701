#include "server/formula/FormulaRuntime.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/Windows.h"

namespace formula {

AnsiString FloatToText(long double value) {
    const double v = double(value);
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    if (v == 0) return "0";
    char digits[40];
    // Fifteen significant digits in scientific form give the decimal exponent and the digits to show.
    std::snprintf(digits, sizeof digits, "%.14e", v);
    char* e = std::strchr(digits, 'e');
    const int exponent = std::atoi(e + 1);
    *e = 0;
    AnsiString mantissa; // the significant digits without trailing zeros
    const bool negative = digits[0] == '-';
    for (const char* p = digits + (negative ? 1 : 0); *p; ++p)
        if (*p != '.') mantissa += *p;
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    AnsiString text = negative ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        text += mantissa[0];
        if (mantissa.size() > 1) text += "." + mantissa.substr(1);
        text += "E" + std::to_string(exponent);
    } else if (exponent < 0) {
        text += "0." + AnsiString(size_t(-exponent - 1), '0') + mantissa;
    } else {
        const size_t whole = size_t(exponent) + 1;
        if (mantissa.size() <= whole)
            text += mantissa + AnsiString(whole - mantissa.size(), '0');
        else
            text += mantissa.substr(0, whole) + "." + mantissa.substr(whole);
    }
    return text;
}

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, double& date) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    const int y = year - 1;
    int64_t days = int64_t(y) * 365 + y / 4 - y / 100 + y / 400 + day;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    date = double(days - 693594); // day 1 of year 1 is 693594 days before 30 December 1899
    return true;
}

void DecodeDate(double date, int& year, int& month, int& day) {
    int64_t n = int64_t(std::floor(date)) + 693593; // days before this one since 1 January of year 1
    if (n < 0) n = 0;
    const int64_t d400 = 146097, d100 = 36524, d4 = 1461;
    int64_t y = 1 + 400 * (n / d400);
    n %= d400;
    int64_t c = n / d100;
    if (c == 4) c = 3;
    y += 100 * c, n -= c * d100;
    y += 4 * (n / d4), n %= d4;
    int64_t k = n / 365;
    if (k == 4) k = 3;
    y += k, n -= k * 365;
    year = int(y);
    month = 1;
    while (n >= DaysInMonth(year, month)) n -= DaysInMonth(year, month++);
    day = int(n) + 1;
}

double Today() {
    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    double d = 0;
    TryEncodeDate(st.wYear, st.wMonth, st.wDay, d);
    return d;
}

namespace {
AnsiString LocaleText(LCTYPE type, const char* fallback) {
    char buffer[100] = {};
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, sizeof buffer) <= 0) return fallback;
    return buffer;
}
} // namespace

AnsiString SystemShortDateFormat() { return LocaleText(LOCALE_SSHORTDATE, "yyyy/M/d"); }

char SystemDateSeparator() {
    const AnsiString format = SystemShortDateFormat();
    for (char c : format)
        if (!std::strchr("yMdgG'", c) && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z')) return c;
    return '/';
}

AnsiString ShortDateText(double date) {
    int y, m, d;
    DecodeDate(date, y, m, d);
    SYSTEMTIME st{};
    st.wYear = WORD(y), st.wMonth = WORD(m), st.wDay = WORD(d);
    char buffer[100] = {};
    if (::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, sizeof buffer) > 0) return buffer;
    return FormatDateText("yyyy/m/d", date);
}

AnsiString FormatDateText(AnsiView format, double date) {
    int y, m, d;
    DecodeDate(date, y, m, d);
    AnsiString out;
    auto count = [&](size_t i, char c) {
        size_t n = 0;
        while (i + n < format.size() && (format[i + n] | 0x20) == c) ++n;
        return n;
    };
    for (size_t i = 0; i < format.size();) {
        const char c = char(format[i] | 0x20);
        if (format[i] == '"' || format[i] == '\'') {
            const size_t end = format.find(format[i], i + 1);
            const size_t stop = end == AnsiView::npos ? format.size() : end;
            out.append(format.substr(i + 1, stop - i - 1));
            i = stop == format.size() ? stop : stop + 1;
        } else if (c == 'y') {
            const size_t n = count(i, 'y');
            char b[8];
            std::snprintf(b, sizeof b, n <= 2 ? "%02d" : "%04d", n <= 2 ? y % 100 : y);
            out += b, i += n;
        } else if (c == 'm' || c == 'd') {
            const size_t n = count(i, c);
            const int v = c == 'm' ? m : d;
            char b[8];
            std::snprintf(b, sizeof b, n >= 2 ? "%02d" : "%d", v);
            out += b, i += n;
        } else {
            const size_t n = IsLeadByte(static_cast<unsigned char>(format[i])) && i + 1 < format.size() ? 2 : 1;
            out.append(format.substr(i, n)), i += n;
        }
    }
    return out;
}

DateOrder DateOrderOf(AnsiView format) {
    for (char c : format) {
        const char l = char(c | 0x20);
        if (l == 'y') return DateOrder::YMD;
        if (l == 'm') return DateOrder::MDY;
        if (l == 'd') return DateOrder::DMY;
    }
    return DateOrder::YMD;
}

bool ScanDate(AnsiView text, DateOrder order, char separator, double& date) {
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ') ++i;
    };
    int numbers[3] = {}, digits[3] = {}, count = 0;
    skipBlanks();
    while (count < 3) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
        int64_t v = 0;
        int n = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (++n > 4) return false;
            v = v * 10 + (text[i++] - '0');
        }
        numbers[count] = int(v), digits[count] = n, ++count;
        skipBlanks();
        if (i < text.size() && text[i] == separator) {
            ++i;
            skipBlanks();
            if (count == 3) break; // a trailing separator is allowed
            continue;
        }
        break;
    }
    skipBlanks();
    if (i != text.size() || count < 2) return false;
    int y, m, d, yearDigits = 4;
    if (count == 3) {
        switch (order) {
        case DateOrder::MDY: m = numbers[0], d = numbers[1], y = numbers[2], yearDigits = digits[2]; break;
        case DateOrder::DMY: d = numbers[0], m = numbers[1], y = numbers[2], yearDigits = digits[2]; break;
        default: y = numbers[0], m = numbers[1], d = numbers[2], yearDigits = digits[0]; break;
        }
    } else {
        int ty, tm, td;
        DecodeDate(Today(), ty, tm, td);
        y = ty;
        if (order == DateOrder::DMY)
            d = numbers[0], m = numbers[1];
        else
            m = numbers[0], d = numbers[1];
    }
    if (yearDigits <= 2) y += y <= 29 ? 2000 : 1900;
    return TryEncodeDate(y, m, d, date);
}

int CompareTextAnsi(AnsiView a, AnsiView b) {
    const int r = ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), int(a.size()), b.data(),
                                   int(b.size()));
    return r == 0 ? 0 : r - CSTR_EQUAL;
}

} // namespace formula
