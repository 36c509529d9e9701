#include "server/forms/Mapping.h"

#include <cwctype>

#include "runtime/Format.h"
#include "runtime/StrUtils.h"

namespace {
bool StartsWithText(StringView s, StringView prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::towlower(s[i]) != std::towlower(prefix[i])) return false;
    return true;
}
} // namespace

TMapping TMapping::FromScript(StringView script, int fieldCount) {
    TMapping mapping;
    mapping.Expressions.resize(size_t(std::max(fieldCount, 0)));
    size_t start = 0;
    while (start <= script.size()) {
        size_t end = script.find_first_of(L"\r\n", start);
        if (end == StringView::npos) end = script.size();
        const String line = Trim(script.substr(start, end - start));
        start = end + 1;
        const size_t eq = line.find(L'=');
        if (eq == String::npos) continue;
        const String left = Trim(StringView(line).substr(0, eq));
        const String right = Trim(StringView(line).substr(eq + 1));
        if (left.size() == 6 && StartsWithText(left, L"Filter")) {
            mapping.Filter = right;
        } else if (StartsWithText(line, L"Export(")) {
            size_t i = 7;
            int index = 0;
            bool digits = false;
            while (i < line.size() && line[i] >= L'0' && line[i] <= L'9' && index < 100000)
                index = index * 10 + (line[i++] - L'0'), digits = true;
            if (digits && index < fieldCount) mapping.Expressions[size_t(index)] = right;
        }
    }
    return mapping;
}

String TMapping::ToScript() const {
    String script;
    const String filter = Trim(Filter);
    if (!filter.empty()) script += L"Filter=" + filter + L"\r\n";
    for (size_t i = 0; i < Expressions.size(); ++i)
        if (!Trim(Expressions[i]).empty()) script += Format(L"Export(%d)=", int(i)) + Expressions[i] + L"\r\n";
    return script;
}
