/*
 * Brings a formula into one uniform spelling in two passes: the first strips line breaks, comment
 * and outer blanks, the second folds case and checks parentheses and quotes. On an error the
 * stripped text is returned with a code and a position that counts in that text, not in the
 * source.
 */
#include "server/formula/FormulaText.h"

size_t CharSize(AnsiView text, size_t i) {
    // A lead byte at the very end has no partner and counts as a single byte, so callers do not
    // step past the text.
    return i + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
}

TNormalised NormaliseFormula(AnsiView source, int maxParentheses) {
    // Line breaks go first, then the comment and the blanks at both ends.
    AnsiString raw;
    raw.reserve(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '\r' && i + 1 < source.size() && source[i + 1] == '\n') {
            ++i;
            continue;
        }
        raw += source[i];
    }
    bool quoted = false;
    for (size_t i = 0; i < raw.size(); i += CharSize(raw, i)) {
        if (raw[i] == '"') quoted = !quoted;
        // With the line breaks gone, the comment runs to the end of the whole formula: A+1//x is
        // cut at 3 and leaves A+1.
        if (!quoted && raw[i] == '/' && i + 1 < raw.size() && raw[i + 1] == '/') {
            raw.resize(i);
            break;
        }
    }
    auto blank = [](char c) { return c == ' ' || c == '\t' || (c > 0 && c < ' '); };
    size_t first = 0, last = raw.size();
    while (first < last && blank(raw[first])) ++first;
    while (last > first && blank(raw[last - 1])) --last;
    raw = raw.substr(first, last - first);

    TNormalised out;
    out.text.reserve(raw.size());
    quoted = false;
    bool inBracket = false;
    int depth = 0;
    for (size_t i = 0; i < raw.size();) {
        const size_t n = CharSize(raw, i);
        char c = raw[i];
        if (n == 1) {
            // With a maximum of 2, the third open parenthesis in a row gives code 51 at its own
            // position.
            if (c == '(' && ++depth > maxParentheses) return {raw, 51, i};
            if (c == ')' && --depth < 0) return {raw, 52, i};
        }
        // Double-byte characters are copied whole, since their second byte may look like a letter
        // or bracket and must not be changed.
        if (n == 2) {
            out.text.append(raw, i, 2);
        } else if (c == '"') {
            quoted = !quoted;
            out.text += c;
        } else if (quoted) {
            out.text += c;
        } else {
            if (c == '[') inBracket = true;
            if (c == ']' || c == '\'') inBracket = false;
            // Blanks are dropped only inside square brackets, and only a to z are raised.
            if (!(inBracket && c == ' ')) out.text += c >= 'a' && c <= 'z' ? char(c - 32) : c;
        }
        i += n;
    }
    if (depth != 0) return {raw, 52, raw.size()};
    if (quoted) return {raw, 53, raw.size()};
    return out;
}
