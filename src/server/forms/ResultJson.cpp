/*
 * Replaces the CR LF breaks of a scheme text by single marks and back, and builds the small JSON
 * answer. EscapeSchemeText and UnescapeSchemeText are a pair and must change together: "@" and "*"
 * can stand for line breaks only because the same characters in the text itself are escaped.
 * JsonEscape serves BuildResultJson and follows the JSON rules, which differ from those of the
 * scheme form.
 */
#include "server/forms/ResultJson.h"

namespace {
// The escapes of the two marks; a backslash before "u" was never written by the older escaping.
constexpr StringView AtMark = L"\\u0040", StarMark = L"\\u002A";
} // namespace

String EscapeSchemeText(StringView text) {
    String out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\\') {
            out += L"\\\\";
        } else if (c == L'"') {
            out += L"\\\"";
        } else if (c == L'@') {
            out += AtMark;
        } else if (c == L'*') {
            out += StarMark;
        } else if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            // Only a full CR LF is folded; a lone CR or LF is copied as it is. "a", CR LF, tab,
            // "b" gives "a@b", and without the tab "a*b".
            const bool tab = i + 2 < text.size() && text[i + 2] == L'\t';
            out += tab ? L'@' : L'*';
            i += tab ? 2 : 1;
        } else {
            out += c;
        }
    }
    return out;
}

// One pass from the left: each escape is read where it starts, so that "\\" followed by "u0040" is a
// backslash and the text "u0040", never an "@".
String UnescapeSchemeText(StringView text) {
    String out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        const StringView rest = text.substr(i);
        if (c == L'\\' && rest.size() > 1 && (rest[1] == L'\\' || rest[1] == L'"')) {
            out += rest[1];
            ++i;
        } else if (rest.starts_with(AtMark) || rest.starts_with(StarMark)) {
            out += rest.starts_with(AtMark) ? L'@' : L'*';
            // Both marks are six characters long, so a step of five, plus the loop's own, serves
            // either.
            i += AtMark.size() - 1;
        } else if (c == L'@') {
            out += L"\r\n\t";
        } else if (c == L'*') {
            out += L"\r\n";
        } else {
            // A backslash that starts none of the known escapes also ends up here and is kept.
            out += c;
        }
    }
    return out;
}

String JsonEscape(StringView text) {
    String out;
    out.reserve(text.size() + 2);
    for (wchar_t c : text) {
        switch (c) {
        case L'"': out += L"\\\""; break;
        case L'\\': out += L"\\\\"; break;
        case L'\n': out += L"\\n"; break;
        case L'\r': out += L"\\r"; break;
        case L'\t': out += L"\\t"; break;
        case L'\b': out += L"\\b"; break;
        case L'\f': out += L"\\f"; break;
        default:
            if (c < 0x20) {
                static constexpr wchar_t hex[] = L"0123456789abcdef";
                out += L"\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else
                out += c;
        }
    }
    return out;
}

String BuildResultJson(int kind, StringView scheme, bool success, StringView data) {
    String out = L"{\"scheme\":\"" + JsonEscape(scheme) + L"\"";
    out += L",\"IsSuccess\":";
    out += success ? L"\"true\"" : L"\"false\"";
    if (kind != 2) return out + L"}";
    if (!data.empty() && data.back() == L'\0') data.remove_suffix(1);
    return out + L",\"data\":\"" + JsonEscape(data) + L"\"}";
}
