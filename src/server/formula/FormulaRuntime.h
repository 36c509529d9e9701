// The run-time layer's number and date texts in the form the formula language uses: bytes of the
// system ANSI code page.
#pragma once

#include "runtime/DateTime.h"
#include "runtime/String.h"

namespace formula {

// Shortest general text with 15 significant digits.
AnsiString FloatToText(long double value);
// The system's short date text of a day.
AnsiString ShortDateText(double date);
// The date formatted with the usual letters (yyyy mm dd ...).
AnsiString FormatDateText(AnsiView format, double date);
// Reads a date in the order of `format` (the system's short date format when it is empty) with
// `separator` between the numbers (0: the system's).
bool ReadDate(AnsiView text, AnsiView format, char separator, double& date);
// Case-insensitive comparison of the system locale: negative, 0 or positive.
int CompareTextAnsi(AnsiView a, AnsiView b);

} // namespace formula
