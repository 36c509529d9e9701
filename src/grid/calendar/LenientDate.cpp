/*
 * Reads typed dates and reports failure by its result. ParseDateLenient tries the locale's
 * conversion first and then hands the text to ParseDateDigits, which collects digit groups, fills
 * gaps from today and leaves the final check to TryEncodeDate. ParseDateDef returns 0 for an empty
 * text and for an unreadable one alike.
 */
#include "grid/calendar/LenientDate.h"

#include <cwctype>

namespace {
struct TGroup {
    long long Value = 0;
    int Digits = 0;
};
} // namespace

bool ParseDateDigits(StringView text, TDateTime today, int window, TDateTime& date) {
    TGroup groups[3];
    int count = 0;
    for (size_t i = 0; i < text.size() && count < 3;) {
        if (text[i] < L'0' || text[i] > L'9') {
            ++i;
            continue;
        }
        TGroup& g = groups[count++];
        for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
            // Nine digits stay below 1,000,000,000, so the casts to int further down cannot
            // overflow.
            if (++g.Digits > 9) return false; // no part of a date is that long
            g.Value = g.Value * 10 + (text[i] - L'0');
        }
    }
    if (count == 0) return false; // a text without digits is no date
    int year, month, day;
    DecodeDate(today, year, month, day);
    const int thisYear = year;
    bool twoDigitYear = false;
    const TGroup& first = groups[0];
    if (first.Digits == 6 || first.Digits == 8) {
        const int v = int(first.Value);
        // 990315 splits into 99, 9903 % 100 = 3 and 15.
        year = v / 10000, month = v / 100 % 100, day = v % 100;
        twoDigitYear = first.Digits == 6;
        if (day == 0) return false;
    } else {
        for (int k = 0; k < count; ++k)
            if (groups[k].Value == 0) return false;
        if (count == 1) {
            day = int(first.Value);
        } else if (count == 2) {
            month = int(first.Value), day = int(groups[1].Value);
        } else {
            year = int(first.Value), month = int(groups[1].Value), day = int(groups[2].Value);
            twoDigitYear = first.Digits <= 2;
        }
    }
    if (twoDigitYear && year <= 100) {
        // In 2024 with a window of 50 the range starts at 1974: 99 becomes 1999, while 49 first
        // becomes 1949 and then 2049. A window of 0 keeps the current century.
        const int start = thisYear - window;
        year += start / 100 * 100;
        if (window != 0 && year < start) year += 100;
    }
    return TryEncodeDate(year, month, day, date);
}

bool ParseDateLenient(StringView text, TDateTime& date) {
    if (text.empty()) {
        date = 0;
        return true;
    }
    const TFormatSettings& fs = FormatSettings();
    // A separate variable keeps whatever a failed conversion leaves out of the caller's date.
    TDateTime value;
    if (TryStrToDate(text, value, fs)) {
        date = value;
        return true;
    }
    return ParseDateDigits(text, Date(), fs.TwoDigitYearCenturyWindow, date);
}

TDateTime ParseDateDef(StringView text) {
    TDateTime date;
    return ParseDateLenient(text, date) ? date : 0;
}
