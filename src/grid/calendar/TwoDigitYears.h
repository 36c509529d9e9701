// The desktop's setting for two-digit years: the latest year that one may stand for ("2049": 50 is
// 1950 and 49 is 2049). Read once when a library starts, it moves the window of the user's date
// conversions.
#pragma once

#include "runtime/String.h"

// The window (years back from `currentYear` where the 100 years begin) for a setting's text; false
// for a text that is not a year of four digits or that gives no window in the past.
bool TwoDigitYearWindowFromMax(StringView maxYear, int currentYear, int& window);
// Reads the current user's setting and applies it; a missing or unusable one leaves the window as it is.
void ReadTwoDigitYearWindow();
