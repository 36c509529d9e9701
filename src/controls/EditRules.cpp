#include "controls/EditRules.h"

#include <algorithm>

#include <cwctype>

#include "runtime/FormatSettings.h"

namespace {
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsSign(wchar_t c) { return c == L'+' || c == L'-'; }
} // namespace

TTypedAt TTypedAt::Of(StringView text, int selStart, int selLength) {
    const int size = int(text.size());
    selStart = std::clamp(selStart, 0, size);
    selLength = std::clamp(selLength, 0, size - selStart);
    TTypedAt at;
    at.Rest = String(text.substr(0, size_t(selStart))) + String(text.substr(size_t(selStart + selLength)));
    at.Pos = selStart;
    return at;
}

bool IsEditingChar(wchar_t key) { return key == 1 || key == 3 || key == 8 || key == 22 || key == 24; }

bool NumberCharAllowed(const TTypedAt& at, wchar_t key, wchar_t decimal, wchar_t thousands) {
    if (IsEditingChar(key) || IsDigit(key)) return true;
    const StringView rest = at.Rest;
    if (IsSign(key)) return at.Pos == 0 && !(rest.size() && IsSign(rest[0]));
    if (key == L'E' || key == L'e') return at.Pos != 0 && rest.find_first_of(L"Ee") == StringView::npos;
    if (decimal && key == decimal) return rest.find(decimal) == StringView::npos;
    return thousands && key == thousands;
}

bool SpinCharAllowed(const TTypedAt& at, wchar_t key) {
    if (IsEditingChar(key) || IsDigit(key)) return true;
    if (!IsSign(key)) return false;
    return at.Rest.empty() || (at.Pos == 0 && !IsSign(at.Rest[0]));
}

std::optional<int> ReadSpinText(StringView text, int empty) {
    if (text.empty() || text == L"+" || text == L"-") return empty;
    size_t i = 0;
    const bool negative = text[0] == L'-';
    if (IsSign(text[0])) ++i;
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        value = value * 10 + (text[i] - L'0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return int(value);
}

int FindCompletion(const std::vector<String>& items, StringView prefix) {
    if (prefix.empty()) return -1;
    const AnsiString bytes = ToAnsi(prefix);
    for (size_t i = 0; i < items.size(); ++i)
        if (ToAnsi(items[i]).starts_with(bytes)) return int(i);
    return -1;
}

String CompletionPrefix(StringView beforeCaret, wchar_t key) {
    String prefix(beforeCaret);
    if (key == 8) {
        if (!prefix.empty()) prefix.pop_back();
    } else {
        prefix += key;
    }
    return prefix;
}

bool ParseDatePickText(StringView text, TDateTime& date, TDateTime today, int window) {
    if (text.empty()) {
        date = 0;
        return true;
    }
    TFormatSettings fs = FormatSettings();
    fs.TwoDigitYearCenturyWindow = window;
    if (TryStrToDate(text, date, fs)) return true;
    if (!IsDigit(text[0])) return false;

    // Up to three groups of digits, parted by anything else.
    std::vector<String> groups;
    for (size_t i = 0; i < text.size() && groups.size() < 3;) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && IsDigit(text[j])) ++j;
        groups.emplace_back(text.substr(i, j - i));
        i = j;
    }
    auto value = [](StringView digits) {
        long long v = 0;
        for (wchar_t c : digits) v = std::min<long long>(v * 10 + (c - L'0'), 100000000LL);
        return int(v);
    };
    int todayYear, todayMonth, todayDay;
    DecodeDate(today, todayYear, todayMonth, todayDay);

    std::vector<int> n;
    bool twoDigitYear = false;
    const String& first = groups[0];
    if (first.size() == 6 || first.size() == 8) {
        const size_t y = first.size() - 4;
        n = {value(StringView(first).substr(0, y)), value(StringView(first).substr(y, 2)),
             value(StringView(first).substr(y + 2, 2))};
        twoDigitYear = y == 2;
        if (n[2] == 0) return false;
    } else {
        twoDigitYear = first.size() <= 2;
        for (const String& g : groups) {
            n.push_back(value(g));
            if (n.back() == 0) return false;
        }
    }

    int year = todayYear, month = todayMonth, day = todayDay;
    switch (n.size()) {
    case 1:
        if (n[0] >= 32)
            year = n[0];
        else
            day = n[0];
        break;
    case 2:
        if (n[0] <= 12)
            month = n[0], day = n[1];
        else
            year = n[0], month = n[1];
        break;
    default:
        year = n[0], month = n[1], day = n[2];
        if (twoDigitYear && year <= 100) {
            year += ((todayYear - window) / 100) * 100;
            if (window != 0 && year < todayYear - window) year += 100;
        }
        break;
    }
    return TryEncodeDate(year, month, day, date);
}

bool ParseDatePickText(StringView text, TDateTime& date) {
    return ParseDatePickText(text, date, Date(), FormatSettings().TwoDigitYearCenturyWindow);
}
