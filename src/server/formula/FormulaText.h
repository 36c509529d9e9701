// Normalising a formula's text before it is parsed, and the character classes of the language.
// Texts are bytes of the system ANSI code page; a double-byte character is always taken whole, so its
// second byte is never read as a bracket, a quote or a letter.
#pragma once

#include "runtime/String.h"

struct TNormalised {
    AnsiString text; // upper-cased outside quotes; on failure the text before upper-casing
    int error = 0;
    size_t errorIndex = 0; // 0-based index of the character that failed
};

// Removes line breaks, cuts a "//" comment outside quotes, trims blanks, upper-cases outside quotes,
// drops blanks between "[" and the next "]" or "'", and checks parentheses and quotes.
TNormalised NormaliseFormula(AnsiView text, int maxParentheses);

// Bytes taken by the character at text[i]: 2 for a double-byte character, else 1.
size_t CharSize(AnsiView text, size_t i);

inline bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 128; }
inline bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9') || c == '_'; }
inline bool IsPercentChar(char c) { return c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_'; }
inline bool IsBareChar(char c) { return IsIdentChar(c) || c == '#' || c == ':' || c == '<' || c == '>'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
