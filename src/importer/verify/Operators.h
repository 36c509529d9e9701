// Arithmetic, comparison and truth of the verification language's values.
#pragma once

#include "importer/model/Value.h"

namespace verifyops {

enum class TOrder { Less, Equal, Greater, Unordered };

// Empty and null compare equal only to their own kind and are unordered against anything else;
// numbers, dates and booleans by value; texts by their code units; a text with a number or a date as
// numbers or dates (EConvertError when it is neither); references by entry, or with a text by code.
TOrder Compare(const TValue& a, const TValue& b);

// Empty counts as zero (or as empty text beside a text); null makes the result null.
TValue Add(const TValue& a, const TValue& b);
TValue Subtract(const TValue& a, const TValue& b);
TValue Negate(const TValue& a);
TValue Multiply(const TValue& a, const TValue& b);
// Always a double; a divisor of 0 gives 1.7E308, 0 or -1.7E308 by the sign of the dividend.
TValue Divide(const TValue& a, const TValue& b);

enum class TRounding { HalfEven, Up, Down };
// To a multiple of 10 to the power of `exponent` (-2 keeps two decimals).
TValue RoundTo(const TValue& value, const TValue& exponent, TRounding rounding);

// True when both entries are of one table and the first code begins with the second; two codes of
// equal length are compared with every "0" as a blank and trailing blanks cut.
bool CodeOf(const TValue& a, const TValue& b);
bool Has(const TValue& text, const TValue& chars);

// Truth for jumps: a text unless empty or "FALSE", a number unless 0, an entry; empty, null and
// anything unreadable are false.
bool Truth(const TValue& value);

// Whether a group's result passes: True, or the integer -1; a text is first read as a boolean or a
// number. Null, an entry or an unreadable text raise EConvertError.
bool Passes(const TValue& result);

} // namespace verifyops
