/*
 * Reads the object in one pass, with an index that both functions move along. ReadString takes one
 * quoted string and leaves the index behind its closing quote; ParseFlatJson checks the
 * punctuation between the strings. The first mismatch ends the parse with nullopt, and the members
 * read until then are dropped.
 */
#include "Json.h"

namespace {
bool ReadString(StringView text, size_t& i, String& out) {
    if (i >= text.size() || text[i] != L'"') return false;
    for (++i; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'"') return ++i, true;
        if (c < 0x20) return false;
        if (c != L'\\') {
            out += c;
            continue;
        }
        if (++i >= text.size()) return false;
        switch (text[i]) {
        case L'"': out += L'"'; break;
        case L'\\': out += L'\\'; break;
        case L'/': out += L'/'; break;
        case L'b': out += L'\b'; break;
        case L'f': out += L'\f'; break;
        case L'n': out += L'\n'; break;
        case L'r': out += L'\r'; break;
        case L't': out += L'\t'; break;
        case L'u': {
            // i stands on the u, so the digits lie at i + 1 to i + 4. For "0041" v becomes 0, 0, 4
            // and 65, the letter A.
            if (i + 4 >= text.size()) return false;
            unsigned v = 0;
            for (int k = 1; k <= 4; ++k) {
                const wchar_t h = text[i + size_t(k)];
                const int d = h >= L'0' && h <= L'9'   ? h - L'0'
                              : h >= L'a' && h <= L'f' ? h - L'a' + 10
                              : h >= L'A' && h <= L'F' ? h - L'A' + 10
                                                       : -1;
                if (d < 0) return false;
                v = v * 16 + unsigned(d);
            }
            out += wchar_t(v);
            // Leaves i on the last digit; the loop's own ++i steps past it.
            i += 4;
            break;
        }
        default: return false;
        }
    }
    return false;
}
} // namespace

std::optional<std::map<String, String>> ParseFlatJson(StringView text) {
    std::map<String, String> members;
    size_t i = 0;
    if (text.empty() || text[i++] != L'{') return std::nullopt;
    for (bool first = true;; first = false) {
        // Accepted in the first round only, so a comma before the closing brace is refused.
        if (i < text.size() && text[i] == L'}' && first)
            return ++i == text.size() ? std::optional(members) : std::nullopt;
        String key, value;
        // Blanks are not skipped: {"a": "b"} fails at the space.
        if (!ReadString(text, i, key) || i >= text.size() || text[i++] != L':' || !ReadString(text, i, value))
            return std::nullopt;
        // A key that comes twice refuses the whole text.
        if (!members.emplace(key, value).second) return std::nullopt;
        if (i < text.size() && text[i] == L',') {
            ++i;
            continue;
        }
        if (i < text.size() && text[i] == L'}') return ++i == text.size() ? std::optional(members) : std::nullopt;
        return std::nullopt;
    }
}
