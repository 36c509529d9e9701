#include "common/text/ChineseNumber.h"

#include <cmath>
#include <vector>

#include "common/text/NumberText.h"
#include "runtime/Exception.h"
#include "runtime/Format.h"

namespace {
constexpr wchar_t kDigits[2][11] = {{L'○', L'一', L'二', L'三', L'四', L'五', L'六', L'七', L'八', L'九', L'十'},
                                    {L'零', L'壹', L'贰', L'叁', L'肆', L'伍', L'陆', L'柒', L'捌', L'玖', L'拾'}};
// Index = digit position within a group of four; 0 has no unit.
constexpr wchar_t kUnits[2][4] = {{0, L'十', L'百', L'千'}, {0, L'拾', L'佰', L'仟'}};
constexpr wchar_t kTenThousand = L'万', kHundredMillion = L'亿';
constexpr const wchar_t* kNegative = L"(负)";

int Set(int digitSet) { return digitSet == 1 ? 1 : 0; }

String UnitModeText(int set, const std::vector<int>& digits) {
    const wchar_t zero = kDigits[set][0];
    String result;
    bool lowerGroupEmpty = false;
    for (size_t g = 0; g * 4 < digits.size(); ++g) {
        // A zero is written once per run of zeros that has a non-zero digit of its own group below it;
        // the zeros of an all-zero group are written by the group above (below).
        bool nonZeroSinceZero = false;
        String group;
        for (size_t p = 0; p < 4 && g * 4 + p < digits.size(); ++p) {
            const int d = digits[g * 4 + p];
            if (d != 0) {
                String piece(1, kDigits[set][d]);
                if (kUnits[set][p]) piece += kUnits[set][p];
                group.insert(0, piece);
                nonZeroSinceZero = true;
            } else if (p != 0 && nonZeroSinceZero) {
                group.insert(group.begin(), zero);
                nonZeroSinceZero = false;
            }
        }
        const bool empty = group.empty();
        if (!empty) {
            const size_t offset = g * 4;
            if (offset % 8 == 4) group += kTenThousand;
            group.append(offset / 8, kHundredMillion);
            if (lowerGroupEmpty && !result.empty() && result[0] != zero) group += zero;
            result.insert(0, group);
        }
        lowerGroupEmpty = empty;
    }
    return result;
}

String DigitModeText(int set, const std::vector<int>& digits) {
    String result;
    for (size_t i = digits.size(); i-- > 0;) result += kDigits[set][digits[i]];
    return result;
}

String UnsignedToChinese(bool unitMode, int set, uint64_t magnitude) {
    std::vector<int> digits; // least significant first
    for (; magnitude; magnitude /= 10) digits.push_back(int(magnitude % 10));
    String text = unitMode ? UnitModeText(set, digits) : DigitModeText(set, digits);
    if (text.empty()) text = String(1, kDigits[set][0]);
    return text;
}

uint64_t Magnitude(int64_t value) { return value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value); }
} // namespace

String IntToChinese(bool unitMode, int digitSet, int64_t value) {
    String text = UnsignedToChinese(unitMode, Set(digitSet), Magnitude(value));
    return value < 0 ? kNegative + text : text;
}

String FloatToChinese(int digits, bool unitMode, int digitSet, double value) {
    const int set = Set(digitSet);
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return FloatToNumText(digits, false, value);
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    double whole = std::trunc(magnitude);
    const double fraction = magnitude - whole;
    String fractionText;
    if (digits > 0) {
        digits = digits > 15 ? 15 : digits;
        const double scale = std::pow(10.0, digits);
        double scaled = std::nearbyint(fraction * scale);
        if (scaled >= scale) { // 0.999 to two places is 1.00
            scaled -= scale;
            whole += 1;
        }
        fractionText = UnsignedToChinese(false, set, uint64_t(scaled));
        if (scaled == 0) fractionText.clear();
        fractionText.insert(0, size_t(digits) - fractionText.size(), kDigits[set][0]);
    } else if (digits < 0) {
        String text = PlainNumText(8, fraction);
        if (!text.empty() && text[0] == L'1') whole += 1; // the fraction rounded up to a whole one
        text = TrimNumZeros(text);
        if (const size_t point = text.find(L'.'); point != String::npos)
            for (wchar_t c : text.substr(point + 1)) fractionText += kDigits[set][c - L'0'];
    }
    String text = UnsignedToChinese(unitMode, set, uint64_t(whole));
    if (!fractionText.empty() || digits > 0) text += L'点' + fractionText;
    const bool zero = whole == 0 && fractionText.find_first_not_of(kDigits[set][0]) == String::npos;
    return negative && !zero ? kNegative + text : text;
}

// ---- reading

namespace {
int IndexIn(const wchar_t* table, int count, wchar_t c) {
    for (int i = 0; i < count; ++i)
        if (table[i] && table[i] == c) return i;
    return -1;
}

bool Holds(StringView s, wchar_t c) { return s.find(c) != StringView::npos; }

[[noreturn]] void RaiseUnreadable(StringView s, size_t position) {
    throw EConvertError(Format(L"数字【%s】中存在不可识别的字符，错误位置(%d)", s, int(position + 1)));
}
} // namespace

String ChineseToNumText(StringView s) {
    // The reading: unit mode when a unit of either set occurs, else digit mode; the first hit decides
    // the set. Group words alone (一亿) also read in unit mode.
    int set = -1;
    bool unitMode = false;
    for (int i = 1; i < 4 && set < 0; ++i) {
        if (Holds(s, kUnits[0][i]))
            set = 0, unitMode = true;
        else if (Holds(s, kUnits[1][i]))
            set = 1, unitMode = true;
    }
    for (int i = 0; i <= 10 && !unitMode && set < 0; ++i) {
        if (Holds(s, kDigits[0][i]))
            set = 0;
        else if (Holds(s, kDigits[1][i]))
            set = 1;
    }
    if (set < 0) return String(s);
    if (!unitMode && (Holds(s, kTenThousand) || Holds(s, kHundredMillion))) unitMode = true;

    StringView text = s;
    bool negative = false;
    for (StringView prefix : {StringView(L"(负)"), StringView(L"（负）"), StringView(L"负")})
        if (text.substr(0, prefix.size()) == prefix) {
            negative = true;
            text.remove_prefix(prefix.size());
            break;
        }

    String result;
    if (!unitMode) {
        for (size_t i = 0; i < text.size(); ++i) {
            const int d = IndexIn(kDigits[set], 10, text[i]);
            if (d < 0) RaiseUnreadable(s, i);
            result += wchar_t(L'0' + d);
        }
    } else {
        // Right to left, prepending; `counter` counts the digits written at the current scale.
        size_t counter = 0;
        for (size_t i = text.size(); i-- > 0;) {
            const wchar_t c = text[i];
            if (const int d = IndexIn(kDigits[set], 10, c); d >= 0) {
                result.insert(result.begin(), wchar_t(L'0' + d));
                ++counter;
            } else if (const int u = IndexIn(kUnits[set], 4, c); u > 0) {
                const int zeros = u - int(counter % 4);
                if (zeros > 0) result.insert(0, size_t(zeros), L'0');
                counter = result.size();
                if (i == 0 && u == 1) result.insert(result.begin(), L'1');
            } else if (c == kTenThousand || c == kHundredMillion) {
                size_t scale = 0;
                for (;; --i) {
                    scale += text[i] == kHundredMillion ? 8 : 4;
                    if (i == 0 || (text[i - 1] != kTenThousand && text[i - 1] != kHundredMillion)) break;
                }
                if (result.size() < scale) result.insert(0, scale - result.size(), L'0');
                counter = scale;
            } else {
                RaiseUnreadable(s, i);
            }
        }
    }
    return negative ? L"-" + result : result;
}

String ColIndexToName(int index) {
    String name;
    for (unsigned n = index > 0 ? unsigned(index) : 0; n > 0 && name.size() < 64; n = (n - 1) / 26)
        name.insert(name.begin(), wchar_t(L'A' + (n - 1) % 26));
    return name;
}
