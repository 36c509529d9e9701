// Number texts. Parsing accepts leading blanks, a sign, digits, "." as the decimal point (never the
// locale's) and an exponent, and nothing after them; "," anywhere is dropped first. Formatting uses
// the user's decimal and thousands separators.
#pragma once

#include "runtime/String.h"

bool IsNumText(StringView s);
// "0", or zeros with exactly one "." at position 1 or 2 (".0", "0.00", "."); not "", "00" or "00.0".
bool IsZeroText(StringView s);
bool TryNumTextToFloat(StringView s, double& value);
// Never raises: a text that fails after its first character is read up to the failure, anything
// else unreadable gives 0. digits >= 0 rounds with RoundDoubleSym.
double NumTextToFloat(StringView s, int digits);
// `digits` decimals (fixed, or with thousands separators); digits < 0 writes 8 and trims the zeros.
String FloatToNumText(int digits, bool thousandSep, double value);
String ExtendedToNumText(int digits, bool thousandSep, long double value);
// NumTextToFloat then FloatToNumText without separators; "" stays "".
String FormatNumText(StringView s, int digits);
// Drops trailing "0" and "," and then one trailing "." from a text with a decimal point.
String TrimNumZeros(StringView s);

// `digits` decimals with "." and no thousands separators, whatever the user's settings.
String PlainNumText(int digits, long double value);
