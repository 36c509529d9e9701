#include "engine/text/Separators.h"

#include <charconv>

#include "engine/framework/StrProc.h"
#include "runtime/StringList.h"

namespace {
struct TSeparatorName {
    const wchar_t* Name;
    const char* Separator;
};
constexpr TSeparatorName kNames[] = {{L"回车换行", "\r\n"}, {L"回车", "\r"}, {L"换行", "\n"},
                                     {L"制表符", "\t"},     {L"逗号", ","},  {L"分号", ";"},
                                     {L"竖线", "|"},        {L"空格", " "},  {L"<无>", ""}};

const std::vector<AnsiString>& AnsiNames() {
    static const std::vector<AnsiString> names = [] {
        std::vector<AnsiString> list;
        for (const auto& n : kNames) list.push_back(ToAnsi(n.Name));
        return list;
    }();
    return names;
}

int32_t ToInteger(AnsiView text) {
    text = TrimBytes(text);
    int32_t value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() ? value : 0;
}
} // namespace

AnsiString NameToSeparator(AnsiView text) {
    const auto& names = AnsiNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return kNames[i].Separator;
    return AnsiString(text);
}

AnsiString SeparatorToName(AnsiView separator) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (separator == kNames[i].Separator) return AnsiNames()[i];
    return AnsiString(separator);
}

void ForEachSeparatorName(const std::function<void(const AnsiString& name)>& visit) {
    for (const auto& name : AnsiNames()) visit(name);
}

AnsiString DefaultColumnName(int32_t number) { return ToAnsi(L"列(" + std::to_wstring(number) + L")"); }

bool ParseDefaultColumnName(AnsiView text, int32_t& index) {
    text = TrimBytes(text);
    static const AnsiString column = ToAnsi(L"列");
    if (text.substr(0, column.size()) != column) return false;
    const size_t open = text.find('(');
    if (open == AnsiView::npos) return false;
    AnsiView number = text.substr(open + 1);
    number = number.substr(0, number.find(')'));
    index = ToInteger(number) - 1;
    return index >= 0;
}

AnsiString PositionsToText(const std::vector<int32_t>& positions) {
    AnsiString text;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(positions[i]);
    }
    return text;
}

std::vector<int32_t> TextToPositions(AnsiView text) {
    std::vector<AnsiString> pieces;
    SplitStr(text, ",", pieces);
    std::vector<int32_t> positions;
    positions.reserve(pieces.size());
    for (const auto& piece : pieces) positions.push_back(ToInteger(piece));
    return positions;
}

AnsiString ToCommaText(const std::vector<AnsiString>& items) {
    TStringList list;
    for (const auto& item : items) list.Add(FromAnsi(item));
    return ToAnsi(list.GetCommaText());
}

std::vector<AnsiString> FromCommaText(AnsiView text) {
    TStringList list;
    list.SetCommaText(FromAnsi(text));
    std::vector<AnsiString> items;
    items.reserve(size_t(list.Count()));
    for (int i = 0; i < list.Count(); ++i) items.push_back(ToAnsi(list[i]));
    return items;
}
