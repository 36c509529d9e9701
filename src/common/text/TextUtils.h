// Small text helpers.
#pragma once

#include "runtime/String.h"

// Case-insensitive comparison (user locale) of the first / last sub.size() characters of s with sub:
// negative, 0 (s starts / ends with sub) or positive.
int CompareTextHead(StringView s, StringView sub);
int CompareTextTail(StringView s, StringView sub);
String RemoveChar(StringView s, wchar_t ch);
String RemoveLineBreaks(StringView s);
// The text inside a leading double quote up to its closing quote, doubled quotes made single; s
// unchanged when it does not begin with a quote or the quote is not closed.
String DequoteText(StringView s);
// s in double quotes with inner quotes doubled when reading it back bare would change it: it holds
// a TAB, CR, LF or `separator`, or begins with a quote, or holds an odd number of quotes.
String QuoteIfNeeded(StringView s, wchar_t separator = L'\t');
bool HasNoControlChar(StringView s);
String RepeatChar(wchar_t ch, int count);
// Not empty, and only 0-9, A-Z, a-z and "_" (UTF-16 surrogate units pass untested).
bool IsValidBlockName(StringView s);
