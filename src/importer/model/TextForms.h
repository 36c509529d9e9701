// Text forms of numbers and dates that the card importer reads and writes for every field of every row.
// They run without system calls: the decimal separator is asked of the system once.
// (A private stop-gap until the shared run-time layer offers the same conversions.)
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/String.h"

namespace textforms {

// Blanks and control characters (up to U+0020) cut from both ends, as the run-time layer trims.
StringView Trim(StringView text);
// ASCII letters folded to upper case; other characters stay.
String FoldCase(StringView text);
bool SameText(StringView a, StringView b); // ASCII letters in any case, other characters exactly

// A whole decimal number with an optional sign; nothing else around it.
std::optional<int64_t> TextToInt64(StringView text);
// A decimal number with optional sign, fraction (point or the user's separator) and exponent.
std::optional<double> TextToFloat(StringView text);
// The shortest general form of 15 significant digits with the user's decimal separator:
// 0.3, 1234.5, 1E-7, 1.5E20.
String FloatToText(double value);
// Digits after the point of the general form, exponent counted (1.5E-7 has 8).
int FloatDecimals(double value);

// Day numbers: 0 is 1899-12-30, the fraction is the time of day.
std::optional<double> EncodeDate(int year, int month, int day);
// "YYYY-MM-DD", "YYYY/M/D", or "YYYY.M.D", optionally followed by a blank and "h:mm" or "h:mm:ss",
// read without system calls; any other text as the user's locale reads dates and times.
std::optional<double> TextToDate(StringView text);
std::optional<double> IsoDate(StringView text);
// Whether the day number lies in the years 1 to 9999, which the date texts can write.
bool HasDateText(double date);
// "YYYY-MM-DD".
String DateToText(double date);
// "YYYY-MM-DD", followed by " hh:mm:ss" when the date has a time.
String DateTimeToText(double date);
// The current local date and time as a day number.
double Now();

} // namespace textforms
