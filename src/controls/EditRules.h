// The rules behind the kit's edits, free of windows: which typed characters an edit takes, how a
// pasted text is cut, how a spin edit reads its text, how a drop-down list completes what is typed,
// and the lenient reading of a date typed into a date pick.
#pragma once

#include <optional>
#include <vector>

#include "runtime/DateTime.h"
#include "runtime/String.h"

// The text that a typed character meets: the edit's text with its selection taken out, and the
// caret's place in it.
struct TTypedAt {
    String Rest;
    int Pos = 0;
    static TTypedAt Of(StringView text, int selStart, int selLength);
};

// The characters that every filter lets through: backspace and Ctrl+A, C, V, X.
bool IsEditingChar(wchar_t key);
// Number mode: digits, one leading sign, one exponent letter after the start, one decimal separator,
// and thousands separators anywhere.
bool NumberCharAllowed(const TTypedAt& at, wchar_t key, wchar_t decimal, wchar_t thousands);
// A spin edit: digits, and a sign into an empty text or before a text that has none.
bool SpinCharAllowed(const TTypedAt& at, wchar_t key);
// The longest start of `pasted` whose characters the filter takes one after another, as if typed at
// the caret.
template <class Allowed> String FilteredPaste(TTypedAt at, StringView pasted, Allowed&& allowed) {
    String taken;
    for (wchar_t c : pasted) {
        if (IsEditingChar(c) || !allowed(at, c)) break;
        at.Rest.insert(size_t(at.Pos), 1, c);
        ++at.Pos;
        taken += c;
    }
    return taken;
}

// A spin edit's text as a number: "", "+" and "-" stand for `empty`; nothing for a text that is no
// 32-bit integer.
std::optional<int> ReadSpinText(StringView text, int empty);

// The first item that starts with `prefix` byte for byte in the system code page; -1 when none or
// the prefix is empty.
int FindCompletion(const std::vector<String>& items, StringView prefix);
// The text before the caret that a typed key makes: the key added, or backspace taking the last character.
String CompletionPrefix(StringView beforeCaret, wchar_t key);

// The lenient date reading of the date pick. `today` fills what the text leaves out; `window` is the
// century window of two-digit years (0 for the current century).
bool ParseDatePickText(StringView text, TDateTime& date, TDateTime today, int window);
bool ParseDatePickText(StringView text, TDateTime& date);
