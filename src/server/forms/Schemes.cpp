/*
 * Reads, edits and writes the list of schemes, keeping the order in which they stand in the text.
 * The constructor and SetConfig both pass their lines through AddLine, so stored lines have one
 * form whichever way they came in. Lookups go through IndexOf, a linear search that stops at the
 * first match.
 */
#include "server/forms/Schemes.h"

#include "runtime/StrUtils.h"

namespace {
constexpr StringView IdentKey = L"ident";

std::vector<StringView> SplitLines(StringView text) {
    std::vector<StringView> lines;
    size_t start = 0;
    // Runs one past the end to push the last piece, so an empty text gives one empty line. The
    // pieces are views into the text and live no longer than it does.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == L'\n' || text[i] == L'\r') {
            lines.push_back(text.substr(start, i - start));
            if (i + 1 < text.size() && text[i] == L'\r' && text[i + 1] == L'\n') ++i;
            start = i + 1;
        }
    return lines;
}

StringView Trimmed(StringView s) {
    while (!s.empty() && unsigned(s.front()) <= 32) s.remove_prefix(1);
    while (!s.empty() && unsigned(s.back()) <= 32) s.remove_suffix(1);
    return s;
}
} // namespace

void TSchemes::AddLine(std::vector<String>& lines, StringView line) {
    line = Trimmed(line);
    if (line.empty() || line.front() == L';') return;
    const size_t eq = line.find(L'=');
    if (eq == StringView::npos) {
        lines.emplace_back(line);
        return;
    }
    // Only the first "=" separates: "a = b = c" becomes "a=b = c".
    String joined(Trimmed(line.substr(0, eq)));
    joined += L'=';
    joined += Trimmed(line.substr(eq + 1));
    lines.push_back(std::move(joined));
}

TSchemes::TSchemes(StringView text) {
    for (StringView raw : SplitLines(text)) {
        const StringView line = Trimmed(raw);
        if (line.size() >= 2 && line.front() == L'[' && line.back() == L']') {
            // The name is not trimmed inside the brackets. A repeated name makes a second item,
            // which IndexOf does not reach.
            FItems.push_back({String(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        if (!FItems.empty()) AddLine(FItems.back().Lines, line);
    }
}

String TSchemes::Text() const {
    String out;
    for (const TScheme& s : FItems) {
        out += L'[' + s.Name + L"]\r\n";
        for (const String& line : s.Lines) out += line + L"\r\n";
        out += L"\r\n";
    }
    return out;
}

int TSchemes::IndexOf(StringView name) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Name == name) return int(i);
    return -1;
}

// Cuts six characters by count, not by comparison, so "ident" has to be the first line: "ident=A"
// and "b=1" give "A", CR LF, "b=1".
String TSchemes::Config(StringView name) const {
    const int i = IndexOf(name);
    if (i < 0) return {};
    String joined;
    for (const String& line : FItems[size_t(i)].Lines) {
        if (!joined.empty()) joined += L"\r\n";
        joined += line;
    }
    // The key and its "=" in front of the first line.
    return joined.size() > IdentKey.size() ? joined.substr(IdentKey.size() + 1) : String();
}

void TSchemes::SetConfig(StringView name, StringView config) {
    int i = IndexOf(name);
    if (i < 0) {
        FItems.push_back({String(name), {}});
        i = int(FItems.size()) - 1;
    }
    // Taken after push_back, which may move the items.
    auto& lines = FItems[size_t(i)].Lines;
    lines.clear();
    bool first = true;
    for (StringView line : SplitLines(config)) {
        if (first) {
            // The key in front keeps a first line that is empty or begins with ";"; AddLine drops
            // such lines further down.
            AddLine(lines, String(IdentKey) + L"=" + String(Trimmed(line)));
            first = false;
        } else {
            AddLine(lines, line);
        }
    }
}

void TSchemes::Erase(StringView name) {
    const int i = IndexOf(name);
    if (i >= 0) FItems.erase(FItems.begin() + i);
}
