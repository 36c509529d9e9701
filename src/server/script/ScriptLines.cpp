#include "server/script/ScriptLines.h"

#include <charconv>

#include "engine/framework/StrProc.h"

namespace {
bool SameAscii(AnsiView a, AnsiView b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20) || ((a[i] | 0x20) < 'a' || (a[i] | 0x20) > 'z')) return false;
    return true;
}

bool IsGap(AnsiView text, size_t i) { return i >= text.size() || uint8_t(text[i]) <= 32; }

// The first word (IF, THEN, ELSE in any letter case) at or after `from`, outside double quotes and
// standing apart from its neighbours; npos when there is none.
size_t FindWord(AnsiView text, AnsiView word, size_t from) {
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (quoted || i < from || i + word.size() > text.size()) continue;
        if ((i == 0 || IsGap(text, i - 1)) && IsGap(text, i + word.size()) &&
            SameAscii(text.substr(i, word.size()), word))
            return i;
    }
    return AnsiView::npos;
}

AnsiString Trimmed(AnsiView text) { return AnsiString(TrimBytes(text)); }

// The n of a plain "Import(n)" (any letter case, blanks around n), or -1.
int32_t PlainImport(AnsiView text) {
    if (text.size() < 9 || !SameAscii(text.substr(0, 6), "Import") || text.back() != ')') return -1;
    AnsiView rest = TrimBytes(text.substr(6));
    if (rest.size() < 3 || rest.front() != '(') return -1;
    const AnsiView number = TrimBytes(rest.substr(1, rest.size() - 2));
    if (number.empty() || number.front() < '0' || number.front() > '9') return -1;
    int32_t index = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
    return ec == std::errc() && end == number.data() + number.size() ? index : -1;
}

// The text before a "//" comment that stands outside double quotes. The parser would cut the comment
// itself, but inside SetExport(...) it would take the closing parenthesis with it.
AnsiView WithoutComment(AnsiView text) {
    bool quoted = false;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (!quoted && text[i] == '/' && text[i + 1] == '/') return TrimBytes(text.substr(0, i));
    }
    return text;
}

AnsiString SetExportCall(AnsiView index, AnsiView value) {
    return "SetExport(" + AnsiString(index) + ", " + Trimmed(value) + ")";
}
} // namespace

TScriptLine ReadScriptLine(AnsiView line) {
    TScriptLine out;
    const size_t eq = line.find('=');
    if (eq == AnsiView::npos) return out;
    const AnsiView left = TrimBytes(line.substr(0, eq));
    AnsiView right = TrimBytes(line.substr(eq + 1));
    if (right.empty()) return out;
    if (SameAscii(left, "Filter")) {
        out.Kind = TScriptLine::Filter;
        out.Formula = right;
        return out;
    }
    right = WithoutComment(right);
    if (right.empty()) return out;
    if (left.size() < 7 || !SameAscii(left.substr(0, 6), "Export")) return out;
    const size_t open = left.find('(');
    const size_t close = open == AnsiView::npos ? open : left.find(')', open + 1);
    if (close == AnsiView::npos) return out;
    AnsiView number = left.substr(open + 1, close - open - 1);
    while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
    if (number.empty() || number.front() < '0' || number.front() > '9') return out;
    int32_t index = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
    if (ec != std::errc() || end != number.data() + number.size()) return out;

    const AnsiString n = std::to_string(index);
    out.Kind = TScriptLine::Mapping;
    out.Index = index;
    const size_t ifAt = FindWord(right, "IF", 0);
    const size_t thenAt = ifAt == 0 ? FindWord(right, "THEN", 3) : AnsiView::npos;
    if (thenAt == AnsiView::npos) {
        out.Formula = SetExportCall(n, right);
        out.Source = PlainImport(right);
        return out;
    }
    const size_t elseAt = FindWord(right, "ELSE", thenAt + 5);
    const AnsiView condition = right.substr(2, thenAt - 2);
    const AnsiView then = right.substr(thenAt + 4, elseAt == AnsiView::npos ? AnsiView::npos : elseAt - thenAt - 4);
    out.Formula = "IF " + Trimmed(condition) + " THEN " + SetExportCall(n, then);
    if (elseAt != AnsiView::npos) out.Formula += " ELSE " + SetExportCall(n, right.substr(elseAt + 4));
    return out;
}
