// Dates and times as day numbers: the whole part counts days from 1899-12-30, the fraction is the
// time of day. Before that day the whole part is negative and the fraction still counts forward
// from midnight (-1.25 is 1899-12-29 06:00). Texts follow the user's locale or given settings.
#pragma once

#include <cstdint>

#include "runtime/FormatSettings.h"
#include "runtime/String.h"
#include "runtime/Windows.h"

using TDateTime = double;

inline constexpr double MSecsPerDay = 86400000.0;
inline constexpr TDateTime MinDateTime = -693593.0;        // 0001-01-01
inline constexpr TDateTime MaxDateTime = 2958465.99999999; // 9999-12-31 23:59:59.999

bool IsLeapYear(int year) noexcept;
int DaysInMonth(int year, int month) noexcept; // 0 for a month outside 1 .. 12

bool TryEncodeDate(int year, int month, int day, TDateTime& date) noexcept;
TDateTime EncodeDate(int year, int month, int day); // EConvertError for an invalid date
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time) noexcept;
TDateTime EncodeTime(int hour, int min, int sec, int msec); // EConvertError for an invalid time
// A date and a time of day combined; for dates before 1899-12-30 the time is counted forward.
TDateTime CombineDateTime(TDateTime date, TDateTime time) noexcept;

// Both decode after rounding to the millisecond. A value outside MinDateTime .. MaxDateTime decodes
// as year 0 (DecodeDate) and raises nothing.
void DecodeDate(TDateTime value, int& year, int& month, int& day) noexcept;
int DayOfWeek(TDateTime value) noexcept; // 1 = Sunday .. 7 = Saturday

TDateTime Now();
TDateTime Date();
TDateTime Time();

void DateTimeToSystemTime(TDateTime value, SYSTEMTIME& st) noexcept;
TDateTime SystemTimeToDateTime(const SYSTEMTIME& st); // EConvertError for an invalid date or time

// The format letters, without regard to case:
//   yy yyyy  m mm mmm mmmm (m after h or hh is the minute)  d dd ddd dddd  ddddd (short date)
//   dddddd (long date)  h hh  n nn  s ss  z zzz  c (short date and long time, the time left out
//   at midnight)  t (short time)  tt (long time)  am/pm a/p (in the case written)  ampm (the
//   locale's markers)  / (date separator)  : (time separator)  "..." '...' (literal text).
// With am/pm, a/p or ampm anywhere in the format, hours run from 1 to 12.
String FormatDateTime(StringView format, TDateTime value, const TFormatSettings& fs = FormatSettings());
String DateToStr(TDateTime value, const TFormatSettings& fs = FormatSettings());
String TimeToStr(TDateTime value, const TFormatSettings& fs = FormatSettings());
String DateTimeToStr(TDateTime value, const TFormatSettings& fs = FormatSettings());

// Dates are read in the order of the short date format (year, month and day, any order) with the
// date separator, "/" or "-" between the numbers; a first number of more than two digits is a year
// (2024-01-31 reads in any locale). Two numbers are month and day of this year. A year of one or two
// digits goes through the two-digit-year window. Times are h:n[:s[.z]] with an optional AM/PM marker.
// StrToDateTime raises EConvertError naming the text.
bool TryStrToDate(StringView s, TDateTime& value, const TFormatSettings& fs = FormatSettings());
bool TryStrToTime(StringView s, TDateTime& value, const TFormatSettings& fs = FormatSettings());
// A date, a time, or a date followed by a time.
bool TryStrToDateTime(StringView s, TDateTime& value, const TFormatSettings& fs = FormatSettings());
TDateTime StrToDateTime(StringView s, const TFormatSettings& fs = FormatSettings());
