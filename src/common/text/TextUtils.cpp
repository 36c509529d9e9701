/*
 * Stateless helpers that compare, strip, quote and test short texts; each returns a new string or
 * a plain result and leaves its input alone. DequoteText and QuoteIfNeeded are counterparts: what
 * the second one wraps, the first one unwraps to the same text.
 */
#include "common/text/TextUtils.h"

#include <algorithm>

#include "runtime/Windows.h"

namespace {
int CompareNoCase(StringView a, StringView b) {
    const int r =
        ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), int(a.size()), b.data(), int(b.size()));
    // CompareStringW answers 1, 2 or 3 for less, equal and greater; subtracting CSTR_EQUAL, which
    // is 2, turns that into -1, 0 and 1.
    return r == 0 ? 0 : r - CSTR_EQUAL;
}
} // namespace

int CompareTextHead(StringView s, StringView sub) { return CompareNoCase(s.substr(0, sub.size()), sub); }

int CompareTextTail(StringView s, StringView sub) {
    // A text no longer than sub is compared whole, since the subtraction would wrap around below
    // zero.
    return CompareNoCase(s.size() > sub.size() ? s.substr(s.size() - sub.size()) : s, sub);
}

String RemoveChar(StringView s, wchar_t ch) {
    String t(s);
    t.erase(std::remove(t.begin(), t.end(), ch), t.end());
    return t;
}

String RemoveLineBreaks(StringView s) {
    String t(s);
    t.erase(std::remove_if(t.begin(), t.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }), t.end());
    return t;
}

String DequoteText(StringView s) {
    if (s.empty() || s[0] != L'"') return String(s);
    String t;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] != L'"') {
            t += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == L'"') {
            t += L'"';
            ++i;
        } else {
            // The first single quote ends the text, and anything after it is dropped: "ab"cd gives
            // ab.
            return t;
        }
    }
    return String(s); // never closed
}

String QuoteIfNeeded(StringView s, wchar_t separator) {
    size_t quotes = 0;
    bool special = !s.empty() && s[0] == L'"';
    for (wchar_t c : s) {
        if (c == L'"')
            ++quotes;
        else if (c == L'\t' || c == L'\r' || c == L'\n' || c == separator)
            special = true;
    }
    // a"b holds one quote and becomes "a""b", while a""b holds two and stays bare.
    if (!special && quotes % 2 == 0) return String(s);
    String t = L"\"";
    for (wchar_t c : s) {
        t += c;
        if (c == L'"') t += L'"';
    }
    return t + L'"';
}

bool HasNoControlChar(StringView s) {
    // TAB, CR and LF are below 32 as well, so a text with line breaks does not pass.
    return std::none_of(s.begin(), s.end(), [](wchar_t c) { return c < 32; });
}

String RepeatChar(wchar_t ch, int count) { return count > 0 ? String(size_t(count), ch) : String(); }

bool IsValidBlockName(StringView s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](wchar_t c) {
        return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' ||
               (c >= 0xD800 && c <= 0xDFFF);
    });
}
