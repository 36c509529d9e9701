#include "runtime/NumText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/Format.h"

namespace {
constexpr int noLimit = 9999;

// A value as significant decimal digits: value = 0.digits * 10^exponent. No digits is zero.
struct Decimal {
    bool negative = false, nan = false, infinite = false;
    std::string digits; // without leading or trailing zeros
    int exponent = 0;
};

void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0, d.negative = false;
}

// Rounds to `precision` significant digits and then to at most `decimals` decimals, half away from zero.
Decimal ToDecimal(long double value, int precision, int decimals) {
    Decimal d;
    d.negative = std::signbit(value);
    if (std::isnan(value)) return d.nan = true, d;
    if (std::isinf(value)) return d.infinite = true, d;
    char buffer[64];
    precision = std::clamp(precision, 1, 18);
    __mingw_snprintf(buffer, sizeof buffer, "%.*Le", precision - 1, std::fabs(value));
    // buffer: "d.ddddde+XX"
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    d.exponent = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    StripTrailingZeros(d);
    if (d.digits.empty() || decimals >= noLimit) return d;
    const int keep = d.exponent + decimals;
    if (keep >= int(d.digits.size())) return d;
    if (keep < 0) {
        d.digits.clear();
    } else {
        const bool up = d.digits[size_t(keep)] >= '5';
        d.digits.resize(size_t(keep));
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && d.digits[size_t(i)] == '9'; --i) d.digits[size_t(i)] = '0';
            if (i >= 0)
                ++d.digits[size_t(i)];
            else
                d.digits.insert(d.digits.begin(), '1'), ++d.exponent;
        }
    }
    StripTrailingZeros(d);
    return d;
}

String Widen(const std::string& s) { return String(s.begin(), s.end()); }

// Without a decimal separator a number would lose its point: "." stands in.
wchar_t DecimalPoint(const TFormatSettings& fs) { return fs.DecimalSeparator ? fs.DecimalSeparator : L'.'; }

void AppendSeparator(String& s, wchar_t c) {
    if (c) s += c;
}

String ExponentText(int exponent, int minDigits, bool forceSign) {
    String digits = std::to_wstring(std::abs(exponent));
    if (int(digits.size()) < minDigits) digits.insert(0, size_t(minDigits) - digits.size(), L'0');
    if (exponent < 0) return L"-" + digits;
    return forceSign ? L"+" + digits : digits;
}

String SpecialText(const Decimal& d) {
    if (d.nan) return L"NAN";
    return d.negative ? L"-INF" : L"INF";
}

// Integer digits of a decimal (empty below one) and its fraction digits.
std::string IntegerDigits(const Decimal& d) {
    if (d.exponent <= 0) return {};
    std::string s = d.digits.substr(0, size_t(std::min<int>(d.exponent, int(d.digits.size()))));
    s.append(size_t(std::max<int>(0, d.exponent - int(d.digits.size()))), '0');
    return s;
}

std::string FractionDigits(const Decimal& d) {
    if (d.exponent >= int(d.digits.size())) return {};
    if (d.exponent >= 0) return d.digits.substr(size_t(d.exponent));
    return std::string(size_t(-d.exponent), '0') + d.digits;
}

String GroupThousands(const std::string& digits, wchar_t separator) {
    String s;
    for (size_t i = 0; i < digits.size(); ++i) {
        s += wchar_t(digits[i]);
        const size_t left = digits.size() - 1 - i;
        if (left > 0 && left % 3 == 0) AppendSeparator(s, separator);
    }
    return s;
}

String GeneralText(const Decimal& d, int precision, int expDigits, const TFormatSettings& fs) {
    if (d.nan || d.infinite) return SpecialText(d);
    if (d.digits.empty()) return L"0";
    String s = d.negative ? L"-" : L"";
    if (d.exponent > precision || d.exponent < -3) {
        s += wchar_t(d.digits[0]);
        if (d.digits.size() > 1) s += DecimalPoint(fs), s += Widen(d.digits.substr(1));
        return s + L"E" + ExponentText(d.exponent - 1, expDigits, false);
    }
    const std::string integer = IntegerDigits(d), fraction = FractionDigits(d);
    s += integer.empty() ? L"0" : Widen(integer);
    if (!fraction.empty()) s += DecimalPoint(fs), s += Widen(fraction);
    return s;
}
} // namespace

String FloatToStrF(long double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs) {
    precision = std::clamp(precision, 1, 18);
    switch (format) {
    case TFloatFormat::General:
        return GeneralText(ToDecimal(value, precision, noLimit), precision, std::clamp(digits, 0, 4), fs);
    case TFloatFormat::Exponent: {
        const Decimal d = ToDecimal(value, precision, noLimit);
        if (d.nan || d.infinite) return SpecialText(d);
        std::string mantissa = d.digits;
        mantissa.resize(size_t(precision), '0');
        String s = d.negative ? L"-" : L"";
        s += wchar_t(mantissa[0]);
        if (precision > 1) s += DecimalPoint(fs), s += Widen(mantissa.substr(1));
        return s + L"E" + ExponentText(d.digits.empty() ? 0 : d.exponent - 1, std::clamp(digits, 0, 4), true);
    }
    case TFloatFormat::Fixed:
    case TFloatFormat::Number: {
        digits = std::clamp(digits, 0, 18);
        const Decimal d = ToDecimal(value, precision, digits);
        if (d.nan || d.infinite) return SpecialText(d);
        if (d.exponent > precision) return GeneralText(d, precision, 0, fs);
        const std::string integer = IntegerDigits(d);
        String s = d.negative ? L"-" : L"";
        if (integer.empty())
            s += L'0';
        else
            s += format == TFloatFormat::Number ? GroupThousands(integer, fs.ThousandSeparator) : Widen(integer);
        if (digits > 0) {
            std::string fraction = FractionDigits(d);
            fraction.resize(size_t(digits), '0');
            s += DecimalPoint(fs);
            s += Widen(fraction);
        }
        return s;
    }
    }
    return {};
}

String FloatToStr(long double value, const TFormatSettings& fs) {
    return FloatToStrF(value, TFloatFormat::General, 15, 0, fs);
}

String CurrToStr(long double value, const TFormatSettings& fs) {
    const Decimal d = ToDecimal(value, 18, 4);
    if (d.nan || d.infinite) return SpecialText(d);
    return GeneralText(d, noLimit, 0, fs);
}

namespace {
// One section of a FormatFloat format, read once.
struct Section {
    StringView text;
    int integerPlaces = 0, minInteger = 0; // placeholders before the point; of them required
    int maxDecimals = 0, minDecimals = 0;
    bool thousands = false, scientific = false;
};

Section ReadSection(StringView text) {
    Section s{text};
    bool afterPoint = false;
    int firstZero = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'"' || c == L'\'') {
            const size_t end = text.find(c, i + 1);
            i = end == StringView::npos ? text.size() : end;
        } else if ((c == L'E' || c == L'e') && i + 1 < text.size() && (text[i + 1] == L'+' || text[i + 1] == L'-')) {
            s.scientific = true;
            break; // the rest is the exponent and literal text
        } else if (c == L'0' || c == L'#') {
            if (afterPoint) {
                ++s.maxDecimals;
                if (c == L'0') s.minDecimals = s.maxDecimals;
            } else {
                if (c == L'0' && firstZero < 0) firstZero = s.integerPlaces;
                ++s.integerPlaces;
            }
        } else if (c == L'.') {
            afterPoint = true;
        } else if (c == L',' && !afterPoint) {
            s.thousands = true;
        }
    }
    s.minInteger = firstZero < 0 ? 0 : s.integerPlaces - firstZero;
    return s;
}

std::vector<StringView> SplitSections(StringView format) {
    std::vector<StringView> sections;
    size_t start = 0;
    for (size_t i = 0; i <= format.size(); ++i) {
        if (i < format.size() && (format[i] == L'"' || format[i] == L'\'')) {
            const size_t end = format.find(format[i], i + 1);
            i = end == StringView::npos ? format.size() - 1 : end;
        } else if (i == format.size() || format[i] == L';') {
            if (sections.size() < 3) sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    return sections;
}

String Render(const Section& s, const Decimal& d, const TFormatSettings& fs) {
    std::string integer, fraction;
    int exponent = 0;
    if (s.scientific) {
        const int places = std::max(s.integerPlaces, 0);
        if (!d.digits.empty()) exponent = d.exponent - places;
        std::string all = d.digits;
        if (all.size() < size_t(places)) all.resize(size_t(places), '0');
        integer = all.substr(0, size_t(places));
        fraction = all.substr(size_t(places));
    } else {
        integer = IntegerDigits(d);
        fraction = FractionDigits(d);
    }
    if (fraction.size() < size_t(s.minDecimals)) fraction.resize(size_t(s.minDecimals), '0');
    if (integer.size() < size_t(s.minInteger)) integer.insert(0, size_t(s.minInteger) - integer.size(), '0');

    String out;
    const int length = int(integer.size());
    int placeholder = 0, decimal = 0;
    bool afterPoint = false;
    auto emitInteger = [&](int from, int to) {
        for (int i = std::max(from, 0); i < to; ++i) {
            out += wchar_t(integer[size_t(i)]);
            const int left = length - 1 - i;
            if (s.thousands && left > 0 && left % 3 == 0) AppendSeparator(out, fs.ThousandSeparator);
        }
    };
    const StringView t = s.text;
    for (size_t i = 0; i < t.size(); ++i) {
        const wchar_t c = t[i];
        if (c == L'"' || c == L'\'') {
            const size_t end = t.find(c, i + 1);
            const size_t stop = end == StringView::npos ? t.size() : end;
            out.append(t.substr(i + 1, stop - i - 1));
            i = stop;
        } else if ((c == L'E' || c == L'e') && i + 1 < t.size() && (t[i + 1] == L'+' || t[i + 1] == L'-')) {
            const bool forceSign = t[++i] == L'+';
            int zeros = 0;
            while (i + 1 < t.size() && t[i + 1] == L'0') ++zeros, ++i;
            out += c;
            out += ExponentText(exponent, std::clamp(zeros, 1, 4), forceSign);
        } else if ((c == L'0' || c == L'#') && !afterPoint) {
            // The first placeholder takes the digits that the format has no places for.
            const int end = length - s.integerPlaces + placeholder + 1;
            emitInteger(placeholder == 0 ? 0 : end - 1, end);
            ++placeholder;
        } else if (c == L'0' || c == L'#') {
            if (size_t(decimal) < fraction.size()) out += wchar_t(fraction[size_t(decimal)]);
            ++decimal;
        } else if (c == L'.' && !afterPoint) {
            afterPoint = true;
            if (s.integerPlaces == 0) emitInteger(0, length);
            if (!fraction.empty()) out += DecimalPoint(fs);
        } else if (c != L',') {
            out += c;
        }
    }
    return out;
}
} // namespace

String FormatFloat(StringView format, long double value, const TFormatSettings& fs) {
    if (format.empty() || std::isnan(value) || std::isinf(value)) return FloatToStr(value, fs);
    const std::vector<StringView> sections = SplitSections(format);
    auto has = [&](size_t i) { return i < sections.size() && !sections[i].empty(); };
    size_t index = value < 0 && has(1) ? 1 : value == 0 && has(2) ? 2 : 0;
    Section section = ReadSection(sections[index]);
    const int precision = section.scientific ? std::max(section.integerPlaces + section.maxDecimals, 1) : 15;
    Decimal d = ToDecimal(value, std::min(precision, 15), section.scientific ? noLimit : section.maxDecimals);
    if (d.digits.empty() && index != 2) {
        // Rounded to nothing: the zero section when there is one, else no sign.
        if (has(2))
            index = 2, section = ReadSection(sections[2]);
        else if (index == 1)
            index = 0, section = ReadSection(sections[0]);
    }
    const String text = Render(section, d, fs);
    return index == 0 && d.negative ? L"-" + text : text;
}

namespace {
// The number of a float text in C's form ("-12.5e3"), or empty when the text is no number.
std::string CNumber(StringView s, const TFormatSettings& fs) {
    size_t i = 0, n = s.size();
    while (i < n && s[i] <= L' ') ++i;
    while (n > i && s[n - 1] <= L' ') --n;
    std::string ascii;
    if (i < n && (s[i] == L'+' || s[i] == L'-')) ascii += char(s[i++]);
    int mantissaDigits = 0;
    for (; i < n && s[i] >= L'0' && s[i] <= L'9'; ++i) ascii += char(s[i]), ++mantissaDigits;
    if (i < n && s[i] == DecimalPoint(fs)) {
        ascii += '.', ++i;
        for (; i < n && s[i] >= L'0' && s[i] <= L'9'; ++i) ascii += char(s[i]), ++mantissaDigits;
    }
    if (mantissaDigits == 0) return {};
    if (i < n && (s[i] == L'e' || s[i] == L'E')) {
        ascii += 'e', ++i;
        if (i < n && (s[i] == L'+' || s[i] == L'-')) ascii += char(s[i++]);
        int exponentDigits = 0;
        for (; i < n && s[i] >= L'0' && s[i] <= L'9'; ++i) ascii += char(s[i]), ++exponentDigits;
        if (exponentDigits == 0) return {};
    }
    return i == n ? ascii : std::string();
}
} // namespace

bool TryStrToFloat(StringView s, long double& value, const TFormatSettings& fs) noexcept {
    const std::string number = CNumber(s, fs);
    if (number.empty()) return false;
    const long double v = std::strtold(number.c_str(), nullptr);
    if (std::isinf(v)) return false;
    value = v;
    return true;
}

long double StrToFloat(StringView s, const TFormatSettings& fs) {
    long double v;
    if (!TryStrToFloat(s, v, fs)) throw EConvertError(Format(L"'%s' 不是有效的浮点数值", s));
    return v;
}

bool TryStrToFloat(StringView s, double& value, const TFormatSettings& fs) noexcept {
    // Read straight into a double: rounding through long double could miss the nearest double.
    const std::string number = CNumber(s, fs);
    if (number.empty()) return false;
    const double v = std::strtod(number.c_str(), nullptr);
    if (std::isinf(v)) return false;
    value = v;
    return true;
}
