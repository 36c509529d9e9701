// The texts that number, date and time conversions use: separators, date and time formats, month
// and day names, and the two-digit-year window. FormatSettings() is the user's, read from the locale.
#pragma once

#include "runtime/String.h"

struct TFormatSettings {
    // A zero separator stands for none: it is neither written nor accepted; a zero decimal
    // separator is taken as ".".
    wchar_t DecimalSeparator = L'.';
    wchar_t ThousandSeparator = L',';
    wchar_t DateSeparator = L'/';
    wchar_t TimeSeparator = L':';
    // Formats in FormatDateTime's letters; "/" and ":" stand for the two separators.
    String ShortDateFormat = L"yyyy/m/d";
    String LongDateFormat = L"yyyy/m/d";
    String ShortTimeFormat = L"h:nn";
    String LongTimeFormat = L"h:nn:ss";
    String TimeAMString = L"AM";
    String TimePMString = L"PM";
    String ShortMonthNames[12];
    String LongMonthNames[12];
    String ShortDayNames[7]; // Sunday first
    String LongDayNames[7];
    // A two-digit year goes into the 100 years that end `window` years after this year
    // (2026 with 50: 1976 .. 2075). Zero puts it into the current century.
    int TwoDigitYearCenturyWindow = 50;

    TFormatSettings();
    // The settings of a locale (LOCALE_USER_DEFAULT: the user's).
    static TFormatSettings FromLocale(unsigned long locale);
};

// The user's settings, read once from the locale.
const TFormatSettings& FormatSettings();
// Changes the window of the user's settings; the calendar sets it from the desktop's setting.
void SetTwoDigitYearCenturyWindow(int window);
