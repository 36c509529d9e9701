#include "server/formula/SyntaxRoutines.h"

#include <cmath>
#include <cstdlib>

#include "server/formula/FormulaRuntime.h"
#include "server/formula/SyntaxCommon.h"

namespace formula {

int32_t WholeNumber(long double value) {
    if (std::isnan(value)) return 0;
    const long double r = std::nearbyint(value); // the default rounding mode: ties to even
    if (r >= (long double)INT32_MAX) return INT32_MAX;
    if (r <= (long double)INT32_MIN) return INT32_MIN;
    return int32_t(r);
}

long double RoundTo(long double value, long double decimals) {
    long double b = std::pow(10.0L, decimals);
    if (!std::isfinite(b) || b == 0) b = 1;
    const long double c = value * b;
    const long double whole = std::trunc(c);
    if (std::fabs(c - whole) < 0.5L - FormulaTolerance) return whole / b;
    return (value >= 0 ? whole + 1 : whole - 1) / b;
}

long double Modulo(long double value, long double modulus) {
    if (modulus == 0) return 0;
    const long double q = value / modulus;
    // The tolerance pushes the quotient away from zero, so that a quotient a hair short of a whole
    // number counts as that number on either side of zero.
    const long double whole = std::trunc(q + (q < 0 ? -FormulaTolerance : FormulaTolerance));
    return value - modulus * whole;
}

long double Power(long double value, long double exponent) {
    const long double whole = std::round(exponent);
    const bool isWhole = std::fabs(exponent - whole) < FormulaTolerance;
    if (value < 0 && !isWhole) return 1;
    const long double r = std::pow(value, value < 0 ? whole : exponent);
    return std::isfinite(r) ? r : 0;
}

long double TextValue(AnsiView source) {
    AnsiString text;
    for (char c : source)
        if (c != ',') text += c;
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0;
    size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
            end = j;
        }
    }
    const long double v = std::strtold(text.substr(start, end - start).c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

AnsiString LeftBytes(AnsiView text, int32_t length) {
    if (length <= 0) return {};
    return AnsiString(text.substr(0, size_t(length)));
}

AnsiString RightBytes(AnsiView text, int32_t length) {
    if (length <= 0) return {};
    if (size_t(length) >= text.size()) return AnsiString(text);
    return AnsiString(text.substr(text.size() - size_t(length)));
}

AnsiString MidBytes(AnsiView text, int32_t start, int32_t length) {
    if (start < 1) start = 1;
    if (length <= 0 || size_t(start) > text.size()) return {};
    return AnsiString(text.substr(size_t(start) - 1, size_t(length)));
}

int32_t BytePos(AnsiView sub, AnsiView text) {
    if (sub.empty()) return 0;
    const size_t at = text.find(sub);
    return at == AnsiView::npos ? 0 : int32_t(at + 1);
}

bool AllDigits(AnsiView text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

char OrgCodeCheck(AnsiView code) {
    static const int weights[8] = {3, 7, 9, 10, 5, 8, 4, 2};
    if (code.size() != 8) return 0;
    int s = 0;
    for (size_t i = 0; i < 8; ++i) {
        const char c = code[i];
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'A' && c <= 'Z')
            v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 10;
        else if (c == '#')
            v = 36;
        else
            return 0;
        s += v * weights[i];
    }
    const int r = s % 11;
    return r == 1 ? 'X' : r == 0 ? '0' : char('0' + 11 - r);
}

double DateValue(AnsiView source, AnsiView format, bool hasFormat) {
    double date = InvalidDate;
    if (hasFormat) {
        char separator = 0;
        if (format.find('/') != AnsiView::npos) separator = '/';
        if (format.find('-') != AnsiView::npos) separator = '-';
        return ReadDate(source, format, separator, date) ? date : InvalidDate;
    }
    AnsiString text(source);
    for (char& c : text)
        if (c == '/' || c == '.') c = '-';
    if (text.find('-') == AnsiString::npos) {
        if (text.size() <= 6 && !text.empty() && text[0] > '2') text = "19" + text;
        if (text.size() == 4)
            text += "-1";
        else if (text.size() == 6)
            text.insert(4, "-");
        else if (text.size() == 8)
            text.insert(6, "-"), text.insert(4, "-");
    }
    size_t dashes = 0;
    for (char c : text) dashes += c == '-';
    if (dashes == 1) text += "-1";
    // The completed text uses "-", which the system's date settings read beside their own separator.
    return ReadDate(text, {}, 0, date) ? date : InvalidDate;
}

double MakeDate(int32_t year, int32_t month, int32_t day) {
    if (month == 0) month = 12;
    if (year < 1 || year > 9999 || month < 1 || month > 12) return InvalidDate;
    if (day == 0) day = DaysInMonth(year, month);
    double date = InvalidDate;
    return TryEncodeDate(year, month, day, date) ? date : InvalidDate;
}

bool AddToDate(double date, int32_t days, int32_t months, int32_t years, double& out) {
    int y, m, d;
    DecodeDate(date, y, m, d);
    const int64_t t = (int64_t(y) + years) * 12 + (m - 1) + months;
    int64_t year = t >= 0 ? t / 12 : -((-t + 11) / 12);
    int month = int(t - year * 12) + 1;
    int64_t day = int64_t(d) + days;
    if (year < 1 || year > 9999 || day > 3700000 || day < -3700000) return false; // beyond any calendar day
    while (day <= 0 || day > DaysInMonth(int(year), month)) {
        if (day > 0) {
            day -= DaysInMonth(int(year), month);
            if (++month > 12) month = 1, ++year;
        } else {
            if (--month < 1) month = 12, --year;
            if (year < 1) return false;
            day += DaysInMonth(int(year), month);
        }
        if (year > 9999) return false;
    }
    return TryEncodeDate(int(year), month, int(day), out);
}

namespace {
char IdCheckCharacter(AnsiView first17) {
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static const char checks[] = "10X98765432";
    int s = 0;
    for (size_t i = 0; i < 17; ++i) s += (first17[i] - '0') * weights[i];
    return checks[s % 11];
}

// The birth date written in an identity number, or the invalid date.
double BirthDate(AnsiView id) {
    AnsiString text;
    if (id.size() == 15)
        text =
            "19" + AnsiString(id.substr(6, 2)) + "-" + AnsiString(id.substr(8, 2)) + "-" + AnsiString(id.substr(10, 2));
    else
        text = AnsiString(id.substr(6, 4)) + "-" + AnsiString(id.substr(10, 2)) + "-" + AnsiString(id.substr(12, 2));
    return DateValue(text, {}, false);
}
} // namespace

bool IsIdCard(AnsiView id) {
    if (id.size() == 15) return AllDigits(id) && BirthDate(id) != InvalidDate;
    if (id.size() != 18) return false;
    if (!AllDigits(id.substr(0, 17))) return false;
    const char last = id[17];
    if (!((last >= '0' && last <= '9') || last == 'X')) return false;
    return BirthDate(id) != InvalidDate && IdCheckCharacter(id) == last;
}

AnsiString IdCard18(AnsiView id) {
    if (!IsIdCard(id)) return {};
    if (id.size() == 18) return AnsiString(id);
    AnsiString text = AnsiString(id.substr(0, 6)) + "19" + AnsiString(id.substr(6));
    return text + IdCheckCharacter(text);
}

double IdCardDate(AnsiView id) { return IsIdCard(id) ? BirthDate(id) : InvalidDate; }

AnsiString TrimText(AnsiView text, bool left, bool right) {
    size_t first = 0, last = text.size();
    if (left)
        while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    if (right)
        while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return AnsiString(text.substr(first, last - first));
}

AnsiString FillText(int32_t length, AnsiView text, AnsiView fill, bool textFirst) {
    const size_t n = length > 0 ? size_t(length) : 0;
    const AnsiString body = TrimText(text, true, true);
    if (body.size() >= n) return body.substr(0, n);
    // The fill character is whole: a double-byte one repeats as a pair, and a blank evens out the rest.
    AnsiView unit = fill.empty()
                        ? AnsiView(" ")
                        : fill.substr(0, fill.size() > 1 && IsLeadByte(static_cast<unsigned char>(fill[0])) ? 2 : 1);
    const size_t room = n - body.size();
    AnsiString padding;
    padding.reserve(room);
    while (padding.size() + unit.size() <= room) padding += unit;
    while (padding.size() < room) padding += ' ';
    return textFirst ? body + padding : padding + body;
}

} // namespace formula
