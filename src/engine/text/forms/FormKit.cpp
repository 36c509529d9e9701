/*
 * Gives the import and export pages the same separator choices, file dialog filter and path
 * handling.
 */
#include "engine/text/forms/FormKit.h"

#include "engine/text/Separators.h"

const wchar_t* const TextFileFilter = L"文本文件(*.txt)|*.txt|Excel逗号分割文件(*.csv)|*.csv|所有文件(*.*)|*.*";
const wchar_t* const BadFileNameMessage = L"文件名无效，文件名称中不能包含符号“/:*?\"<>|”，请重新选择。\t";

bool TPositionsEdit::IsValidChar(const TTypedAt&, wchar_t key) { return (key >= L'0' && key <= L'9') || key == L','; }

void FillSeparatorLists(TVyxComboBox& row, TVyxComboBox& column, TVyxComboBox& quote) {
    for (TVyxComboBox* combo : {&column, &row})
        ForEachSeparatorName([&](const AnsiString& name) { combo->Items().Add(FromAnsi(name)); });
    for (const wchar_t* q : {L"\"", L"'", L"\\"}) quote.Items().Add(q);
}

int BadFileNameChar(StringView path) {
    // The first two characters are skipped to let a drive's colon pass: in `C:\a?b` the search
    // starts at the backslash and answers 4.
    if (path.size() <= 2) return -1;
    const size_t at = path.find_first_of(L"/:*?\"<>|", 2);
    return at == StringView::npos ? -1 : int(at);
}

String FullPath(StringView path) {
    String p(path);
    if (p.empty()) return p;
    wchar_t buffer[MAX_PATH * 2];
    // For a buffer too small the call returns the size needed, which fails the test below, so the
    // text comes back unchanged.
    const DWORD n = ::GetFullPathNameW(p.c_str(), DWORD(std::size(buffer)), buffer, nullptr);
    return n > 0 && n < std::size(buffer) ? String(buffer, n) : p;
}
