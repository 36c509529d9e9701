// The number, text, date and identity-card routines behind the function library. Texts count bytes of
// the system code page; a date is a day number, and the "invalid date" is day 0.
#pragma once

#include <cstdint>

#include "runtime/String.h"

namespace formula {

inline constexpr double InvalidDate = 0;

long double RoundTo(long double value, long double decimals);
long double Modulo(long double value, long double modulus);
long double Power(long double value, long double exponent);
// The leading number of a text, after its "," are removed; 0 when nothing is readable.
long double TextValue(AnsiView text);
// An argument that should be whole: to the nearest integer, ties to even, kept inside 32 bits.
int32_t WholeNumber(long double value);

AnsiString LeftBytes(AnsiView text, int32_t length);
AnsiString RightBytes(AnsiView text, int32_t length);
AnsiString MidBytes(AnsiView text, int32_t start, int32_t length);
int32_t BytePos(AnsiView sub, AnsiView text);
bool AllDigits(AnsiView text);
// The check character of an 8-character organisation code; the character 0 when the code is malformed.
char OrgCodeCheck(AnsiView code);

// DATEVALUE: with a format, read in its order and separator; without one, the compact forms are
// completed first (2020, 202005, 20200515, 99-1-1 ...).
double DateValue(AnsiView text, AnsiView format, bool hasFormat);
double MakeDate(int32_t year, int32_t month, int32_t day);
// Adds days, months and years; false when the result is no calendar day.
bool AddToDate(double date, int32_t days, int32_t months, int32_t years, double& out);

bool IsIdCard(AnsiView id);
AnsiString IdCard18(AnsiView id);
double IdCardDate(AnsiView id);

AnsiString TrimText(AnsiView text, bool left, bool right);
AnsiString FillText(int32_t length, AnsiView text, AnsiView fill, bool textFirst);

} // namespace formula
