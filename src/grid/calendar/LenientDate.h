// Reading a date from what a clerk types: first as the locale reads dates, then as up to three groups
// of digits with anything between them (990315, 20240229, 3-7, 5, 2024年3月5日). Parts left out come
// from today. Bad text is reported, never raised.
#pragma once

#include "runtime/DateTime.h"

// An empty text gives the date 0 and succeeds.
bool ParseDateLenient(StringView text, TDateTime& date);
// The date, or 0 when the text is none.
TDateTime ParseDateDef(StringView text);
// The digit groups alone, with today and the two-digit-year window given.
bool ParseDateDigits(StringView text, TDateTime today, int window, TDateTime& date);
