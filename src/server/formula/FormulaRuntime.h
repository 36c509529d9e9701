// Number and date texts and date arithmetic that the formula language needs from the run-time layer.
// Kept here, small, until the shared run-time layer offers the same.
#pragma once

#include <cstdint>

#include "runtime/String.h"

namespace formula {

// Shortest general text with 15 significant digits: "3.5", "1E20", "1E-7", "0.00001".
AnsiString FloatToText(long double value);

// Days since 30 December 1899 for a calendar day; false when the day does not exist.
bool TryEncodeDate(int year, int month, int day, double& date);
void DecodeDate(double date, int& year, int& month, int& day);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
double Today();

// The system's short date text of a day ("2021/2/28" here).
AnsiString ShortDateText(double date);
// Formats with the usual letters: yyyy yy m mm d dd (m after a year or day part is the month);
// text in double or single quotes stands as written.
AnsiString FormatDateText(AnsiView format, double date);

enum class DateOrder { MDY, DMY, YMD };
// The order of year, month and day in a short date format ("yyyy/M/d" is YMD).
DateOrder DateOrderOf(AnsiView shortDateFormat);
// The system's short date format and date separator.
AnsiString SystemShortDateFormat();
char SystemDateSeparator();
// Reads a date of one, two or three numbers in the given order, separated by `separator`;
// with two numbers the year is the current one. Two-digit years fall in the window before 2030.
bool ScanDate(AnsiView text, DateOrder order, char separator, double& date);

// Case-insensitive comparison of the system locale: negative, 0 or positive.
int CompareTextAnsi(AnsiView a, AnsiView b);

} // namespace formula
