/*
 * Converts between day numbers, calendar parts and text. Decoding goes through PartsOf, where
 * Split parts the day from the millisecond and DecodeDay finds the calendar date; formatting works
 * from the resulting Parts. Encoding goes through TryEncodeDate and TryEncodeTime, which check the
 * ranges, and CombineDateTime, which joins their results. Text is parsed with a Scanner that
 * ScanDate and then ScanTime move forward, so a time is read from where the date ended. The Try
 * functions report failure by returning false, while the Encode functions and StrToDateTime raise
 * EConvertError.
 */
#include "runtime/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "runtime/Exception.h"
#include "runtime/Format.h"

namespace {
constexpr int64_t msPerDay = 86400000;
constexpr int daysTo18991230 = 693594; // days from 0001-01-01 to 1899-12-30

// Row 1 is for leap years. Entry m - 1 holds the days before month m and entry m the days up to
// its end, so the leading 0 serves January and the final total closes December.
const int cumulativeDays[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                   {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

// The day number and the millisecond of the day, after rounding to the millisecond.
bool Split(TDateTime value, int64_t& day, int64_t& msec) {
    // The bound also keeps the product below far inside the range of int64_t. The comparison is
    // negated because a NaN fails every comparison.
    if (!(std::fabs(value) < 3e6)) return false; // NaN too
    // Rounding before the split lets a time just short of midnight carry into the day: 1.999999999
    // gives 172800000 ms, which is day 2 at 00:00 and not day 1 with 86400000 ms.
    const int64_t total = std::llround(std::fabs(value) * MSecsPerDay);
    day = total / msPerDay, msec = total % msPerDay;
    // The sign goes to the day alone and msec stays positive: -1.25 gives day -1 and 21600000 ms,
    // which is 06:00.
    if (value < 0) day = -day;
    return true;
}

// Peels off cycles of 400, 100, 4 and 1 years, then looks up the month. For day 45322, t is
// 738915: five 400-year cycles leave 8430, five 4-year cycles leave 1125, three years leave 30, so
// the year is 1 + 2000 + 20 + 3 = 2024 and the date January 31.
void DecodeDay(int64_t day, int& year, int& month, int& dayOfMonth) {
    int64_t t = day + daysTo18991230 - 1; // days after 0001-01-01
    // 3652058 is 9999-12-31. Zeros mark a day outside the calendar, and the formatter tests the
    // month before it indexes the month names.
    if (t < 0 || t > 3652058) {
        year = month = dayOfMonth = 0;
        return;
    }
    int y = 1;
    y += int(t / 146097) * 400, t %= 146097;
    // The last day of a 400-year cycle has t = 146096, and 146096 / 36524 is 4. The cap keeps that
    // December 31 in its own year; the cap on single years below does the same for day 1460 of a
    // 4-year cycle.
    int64_t n = std::min<int64_t>(t / 36524, 3);
    y += int(n) * 100, t -= n * 36524;
    y += int(t / 1461) * 4, t %= 1461;
    n = std::min<int64_t>(t / 365, 3);
    y += int(n), t -= n * 365;
    const int* cum = cumulativeDays[IsLeapYear(y) ? 1 : 0];
    int m = 1;
    while (t >= cum[m]) ++m;
    year = y, month = m, dayOfMonth = int(t - cum[m - 1]) + 1;
}

// ---- FormatDateTime

struct Parts {
    // All zero when Split refuses the value. Otherwise dayOfWeek is 1 (Sunday) to 7, even where
    // the date itself decodes as zeros.
    int year, month, day, hour, minute, second, msec, dayOfWeek;
    bool hasTime;
};

// Length of the run of one letter starting at i, upper and lower case counted together; i must be
// inside f.
int CountRun(StringView f, size_t i) {
    const wchar_t c = wchar_t(std::towupper(f[i]));
    size_t j = i;
    while (j < f.size() && wchar_t(std::towupper(f[j])) == c) ++j;
    return int(j - i);
}

// Folds the case of f alone, so what must be given in lower case. The subtraction is unsigned and
// needs i to be no greater than f.size().
bool StartsNoCase(StringView f, size_t i, StringView what) {
    if (f.size() - i < what.size()) return false;
    for (size_t k = 0; k < what.size(); ++k)
        if (std::towlower(f[i + k]) != what[k]) return false;
    return true;
}

// Has to look through the whole format beforehand, since the marker usually follows the hour it
// affects. Quoted text is skipped, and an unclosed quote makes the rest literal, so the search
// ends there.
bool UsesTwelveHours(StringView f) {
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] == L'"' || f[i] == L'\'') {
            const size_t end = f.find(f[i], i + 1);
            if (end == StringView::npos) return false;
            i = end;
        } else if (StartsNoCase(f, i, L"am/pm") || StartsNoCase(f, i, L"a/p") || StartsNoCase(f, i, L"ampm")) {
            return true;
        }
    }
    return false;
}

// Pads with zeros but never cuts: with width 2, 7 becomes "07" and 123 stays "123".
void AppendNumber(String& out, int value, int width) {
    String digits = std::to_wstring(value);
    if (int(digits.size()) < width) out.append(size_t(width) - digits.size(), L'0');
    out += digits;
}

// Walks the format one token at a time; count is what the token consumes and is added to i at the
// end of the loop. Tokens that stand for a locale format recurse with depth + 1. Each nested
// format decides on 12-hour display and tracks lastToken for itself.
void AppendFormatted(String& out, StringView f, const Parts& p, const TFormatSettings& fs, int depth) {
    if (depth > 2) return; // a format that names itself
    const bool twelve = UsesTwelveHours(f);
    wchar_t lastToken = 0;
    for (size_t i = 0; i < f.size();) {
        const wchar_t c = f[i];
        const wchar_t token = wchar_t(std::towupper(c));
        int count = 1;
        switch (token) {
        case L'Y':
            count = CountRun(f, i);
            if (count <= 2)
                AppendNumber(out, p.year % 100, 2);
            else
                AppendNumber(out, p.year, 4);
            break;
        case L'M':
            count = CountRun(f, i);
            // In "hh:mm" the separator leaves lastToken at H, so mm is the minute. In "hh:nn mm"
            // the last letter is N, so mm is the month. Three or more letters give the month name
            // even after an hour.
            if (lastToken == L'H' && count <= 2)
                AppendNumber(out, p.minute, count);
            else if (count <= 2)
                AppendNumber(out, p.month, count);
            else if (p.month >= 1)
                out += count == 3 ? fs.ShortMonthNames[p.month - 1] : fs.LongMonthNames[p.month - 1];
            break;
        case L'D':
            count = std::min(CountRun(f, i), 6);
            if (count <= 2)
                AppendNumber(out, p.day, count);
            else if (count >= 5)
                AppendFormatted(out, count == 5 ? fs.ShortDateFormat : fs.LongDateFormat, p, fs, depth + 1);
            else if (p.dayOfWeek >= 1)
                out += count == 3 ? fs.ShortDayNames[p.dayOfWeek - 1] : fs.LongDayNames[p.dayOfWeek - 1];
            // count stays at 6 for the common step at the end of the loop, so just the surplus is
            // added here; the hour case works the same way.
            i += size_t(CountRun(f, i) - count); // more than six: the rest is dropped
            break;
        case L'H': {
            count = std::min(CountRun(f, i), 2);
            int hour = p.hour;
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            if (twelve) hour = hour % 12 == 0 ? 12 : hour % 12;
            AppendNumber(out, hour, count);
            i += size_t(CountRun(f, i) - count);
            break;
        }
        case L'N':
            count = CountRun(f, i);
            AppendNumber(out, p.minute, std::min(count, 2));
            break;
        case L'S':
            count = CountRun(f, i);
            AppendNumber(out, p.second, std::min(count, 2));
            break;
        case L'Z':
            count = CountRun(f, i);
            // One or two letters print the milliseconds unpadded, so 7 gives "7"; three or more
            // give "007".
            AppendNumber(out, p.msec, count >= 3 ? 3 : 1);
            break;
        case L'T':
            count = CountRun(f, i);
            AppendFormatted(out, count == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, p, fs, depth + 1);
            break;
        case L'C':
            count = CountRun(f, i);
            AppendFormatted(out, fs.ShortDateFormat, p, fs, depth + 1);
            if (p.hasTime) {
                out += L' ';
                AppendFormatted(out, fs.LongTimeFormat, p, fs, depth + 1);
            }
            break;
        case L'A':
            if (StartsNoCase(f, i, L"am/pm")) {
                // The marker is copied out of the format itself, which keeps its case: "am" is at
                // offset 0 and "pm" at offset 3. count then covers the whole marker, so its other
                // half is not printed.
                out.append(f.substr(i + (p.hour >= 12 ? 3 : 0), 2));
                count = 5;
            } else if (StartsNoCase(f, i, L"a/p")) {
                out += f[i + (p.hour >= 12 ? 2 : 0)];
                count = 3;
            } else if (StartsNoCase(f, i, L"ampm")) {
                out += p.hour >= 12 ? fs.TimePMString : fs.TimeAMString;
                count = 4;
            } else {
                out += c;
            }
            break;
        case L'/':
            if (fs.DateSeparator) out += fs.DateSeparator;
            break;
        case L':':
            if (fs.TimeSeparator) out += fs.TimeSeparator;
            break;
        case L'"':
        case L'\'': {
            const size_t end = f.find(c, i + 1);
            // An unclosed quote takes the rest of the format as literal text. The min below then
            // keeps the step from going past the end, as there is no closing quote to consume.
            const size_t stop = end == StringView::npos ? f.size() : end;
            out.append(f.substr(i + 1, stop - i - 1));
            count = int(std::min(stop + 1, f.size()) - i);
            break;
        }
        default: out += c; break;
        }
        // Separators and quoted text do not count, so they may stand between an hour and its
        // minutes.
        if (token >= L'A' && token <= L'Z') lastToken = token;
        i += size_t(count);
    }
}

Parts PartsOf(TDateTime value) {
    Parts p{};
    int64_t day, msec;
    if (!Split(value, day, msec)) return p;
    DecodeDay(day, p.year, p.month, p.day);
    p.hour = int(msec / 3600000), p.minute = int(msec / 60000 % 60), p.second = int(msec / 1000 % 60);
    p.msec = int(msec % 1000);
    // Day 0 is a Saturday: 693594 % 7 is 6, which gives 7. Adding 7 keeps the result positive for
    // days far enough back to make the sum negative.
    p.dayOfWeek = int((day + daysTo18991230) % 7 + 7) % 7 + 1;
    p.hasTime = msec != 0;
    return p;
}

// ---- parsing

struct Scanner {
    // Each reader skips blanks first. Char and Word consume nothing more when they do not match,
    // so alternatives can be tried in turn.
    StringView s;
    size_t pos = 0;

    void SkipBlanks() {
        while (pos < s.size() && s[pos] == L' ') ++pos;
    }
    bool AtEnd() {
        SkipBlanks();
        return pos == s.size();
    }
    // Digits as a number; `digits` gets their count (0 when none).
    bool Number(int& value, int& digits) {
        SkipBlanks();
        value = 0, digits = 0;
        while (pos < s.size() && s[pos] >= L'0' && s[pos] <= L'9') {
            // Checked before another digit is taken, so value stays below 1000000 and cannot
            // overflow: 123456 is read, 1234567 is refused.
            if (value > 99999) return false;
            value = value * 10 + (s[pos++] - L'0'), ++digits;
        }
        return digits > 0;
    }
    bool Char(wchar_t a, wchar_t b = 0, wchar_t c = 0) {
        SkipBlanks();
        // The test for a non-zero character keeps an unused argument or an unset separator, both
        // 0, from matching a null character in the text.
        if (pos < s.size() && s[pos] && (s[pos] == a || s[pos] == b || s[pos] == c)) return ++pos, true;
        return false;
    }
    bool Word(StringView word) {
        SkipBlanks();
        // An empty word would match anywhere, so a locale without AM and PM texts must not count
        // as a match.
        if (word.empty() || s.size() - pos < word.size()) return false;
        for (size_t k = 0; k < word.size(); ++k)
            if (std::towupper(s[pos + k]) != std::towupper(word[k])) return false;
        pos += word.size();
        return true;
    }
};

int CurrentYear() {
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    return st.wYear;
}

int ExpandYear(int year, const TFormatSettings& fs) {
    const int current = CurrentYear();
    const int window = fs.TwoDigitYearCenturyWindow;
    if (window <= 0) return year + current / 100 * 100;
    // The window is the 100 years from start on. With a window of 50 in 2024, start is 1974: 80
    // becomes 1980, while 30 becomes 1930, lies before start and moves to 2030.
    const int start = current - window;
    year += start / 100 * 100;
    if (year < start) year += 100;
    return year;
}

// The order of year, month and day in the short date format: "YMD", "DMY", "MDY" ...
String DateOrder(StringView format) {
    String order;
    for (size_t i = 0; i < format.size(); ++i) {
        const wchar_t c = wchar_t(std::towupper(format[i]));
        if (format[i] == L'"' || format[i] == L'\'') {
            const size_t end = format.find(format[i], i + 1);
            if (end == StringView::npos) break;
            i = end;
        } else if ((c == L'Y' || c == L'M' || c == L'D') && order.find(c) == String::npos) {
            order += c;
        }
    }
    // The result always holds Y, M and D once each; ScanDate relies on that when it erases the Y
    // and looks up positions.
    return order.size() == 3 ? order : String(L"YMD");
}

bool ScanDate(Scanner& sc, TDateTime& value, const TFormatSettings& fs) {
    int n[3], digits[3], count = 0;
    const wchar_t sep = fs.DateSeparator;
    for (;;) {
        if (!sc.Number(n[count], digits[count])) return false;
        ++count;
        if (count == 3) break;
        // No separator after a number ends the date and leaves the scanner in front of whatever
        // follows, such as a time.
        if (!sc.Char(sep, L'/', L'-')) break;
    }
    if (count < 2) return false;
    String order = DateOrder(fs.ShortDateFormat);
    if (count == 3 && digits[0] > 2) order = L"YMD";
    // Without a year the other two keep their order: DMY becomes DM, so 31/1 is January 31.
    if (count == 2) order.erase(order.find(L'Y'), 1);
    // The order holds each of its letters once, so every position is inside n.
    const auto at = [&](wchar_t letter) { return std::min<size_t>(order.find(letter), size_t(count - 1)); };
    int year = CurrentYear(), month = n[at(L'M')], day = n[at(L'D')], yearDigits = 4;
    if (count == 3) year = n[at(L'Y')], yearDigits = digits[at(L'Y')];
    // The digits typed decide, not the value: "24" is expanded but "0024" stays the year 24. The
    // current year enters with 4 and is left alone.
    if (yearDigits <= 2) year = ExpandYear(year, fs);
    return TryEncodeDate(year, month, day, value);
}

bool ScanTime(Scanner& sc, TDateTime& value, const TFormatSettings& fs) {
    int hour, minute = 0, second = 0, msec = 0, digits;
    if (!sc.Number(hour, digits)) return false;
    const wchar_t sep = fs.TimeSeparator;
    bool hasMinute = false;
    if (sc.Char(sep, L':')) {
        if (!sc.Number(minute, digits)) return false;
        hasMinute = true;
        if (sc.Char(sep, L':')) {
            if (!sc.Number(second, digits)) return false;
            if (sc.Char(fs.DecimalSeparator, L'.')) {
                if (!sc.Number(msec, digits) || digits > 3) return false;
                // The digits are a decimal fraction, so ".5" means 500 ms and ".05" means 50 ms.
                for (; digits < 3; ++digits) msec *= 10;
            }
        }
    }
    int marker = 0; // 1 AM, 2 PM
    // The longer marker is tried before the single letter; otherwise "AM" would leave an M behind
    // and fail the callers' end check.
    if (sc.Word(fs.TimeAMString) || sc.Word(L"AM") || sc.Word(L"A"))
        marker = 1;
    else if (sc.Word(fs.TimePMString) || sc.Word(L"PM") || sc.Word(L"P"))
        marker = 2;
    // A bare number is no time: "7" is refused, but "7 PM" is 19:00.
    if (!hasMinute && !marker) return false;
    if (marker) {
        if (hour < 1 || hour > 12) return false;
        // The remainder turns 12 into 0 first, so 12 AM is 0 and 12 PM is 12.
        hour = hour % 12 + (marker == 2 ? 12 : 0);
    }
    return TryEncodeTime(hour, minute, second, msec, value);
}

[[noreturn]] void RaiseInvalid(const wchar_t* what, StringView s) {
    throw EConvertError(Format(L"'%s' 不是有效的%s", s, what));
}
} // namespace

bool IsLeapYear(int year) noexcept { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) noexcept {
    if (month < 1 || month > 12) return 0;
    const int* cum = cumulativeDays[IsLeapYear(year) ? 1 : 0];
    return cum[month] - cum[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date) noexcept {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
    const int i = year - 1;
    // Counts the days up to and including the date, with 0001-01-01 as 1. For 2024-01-31 that is
    // 738395 + 505 - 20 + 5 + 0 + 31 = 738916, and subtracting 693594 gives 45322.
    const int days = i * 365 + i / 4 - i / 100 + i / 400 + cumulativeDays[IsLeapYear(year) ? 1 : 0][month - 1] + day;
    date = double(days - daysTo18991230);
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime d;
    if (!TryEncodeDate(year, month, day, d)) throw EConvertError(L"日期编码参数无效");
    return d;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time) noexcept {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999) return false;
    time = double(((hour * 60 + min) * 60 + sec) * 1000 + msec) / MSecsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime t;
    if (!TryEncodeTime(hour, min, sec, msec, t)) throw EConvertError(L"时间编码参数无效");
    return t;
}

TDateTime CombineDateTime(TDateTime date, TDateTime time) noexcept {
    // The time moves the value away from zero on either side, matching Split, which reads the time
    // from the magnitude: -1 and 0.25 give -1.25.
    return date < 0 ? date - std::fabs(time) : date + std::fabs(time);
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) noexcept {
    const Parts p = PartsOf(value);
    year = p.year, month = p.month, day = p.day;
}

// A value that Split refuses has dayOfWeek 0; max lifts it to 1 so that the result stays within 1
// to 7.
int DayOfWeek(TDateTime value) noexcept { return std::max(PartsOf(value).dayOfWeek, 1); }

void DateTimeToSystemTime(TDateTime value, SYSTEMTIME& st) noexcept {
    const Parts p = PartsOf(value);
    st.wYear = WORD(p.year), st.wMonth = WORD(p.month), st.wDay = WORD(p.day);
    // SYSTEMTIME counts from Sunday = 0, one less than Parts. A dayOfWeek of 0 is kept at 0, as
    // subtracting would wrap in the unsigned WORD.
    st.wDayOfWeek = WORD(p.dayOfWeek ? p.dayOfWeek - 1 : 0);
    st.wHour = WORD(p.hour), st.wMinute = WORD(p.minute), st.wSecond = WORD(p.second);
    st.wMilliseconds = WORD(p.msec);
}

TDateTime SystemTimeToDateTime(const SYSTEMTIME& st) {
    return CombineDateTime(EncodeDate(st.wYear, st.wMonth, st.wDay),
                           EncodeTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds));
}

TDateTime Now() {
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    return SystemTimeToDateTime(st);
}

TDateTime Date() { return std::floor(Now()); }

TDateTime Time() {
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    return EncodeTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
}

String FormatDateTime(StringView format, TDateTime value, const TFormatSettings& fs) {
    String out;
    AppendFormatted(out, format.empty() ? StringView(L"c") : format, PartsOf(value), fs, 0);
    return out;
}

String DateToStr(TDateTime value, const TFormatSettings& fs) { return FormatDateTime(L"ddddd", value, fs); }
String TimeToStr(TDateTime value, const TFormatSettings& fs) { return FormatDateTime(L"tt", value, fs); }
String DateTimeToStr(TDateTime value, const TFormatSettings& fs) { return FormatDateTime(L"c", value, fs); }

bool TryStrToDate(StringView s, TDateTime& value, const TFormatSettings& fs) {
    Scanner sc{s};
    TDateTime d;
    // Parsing goes into a local, so value is untouched on failure, and text left after the date is
    // refused.
    if (!ScanDate(sc, d, fs) || !sc.AtEnd()) return false;
    value = d;
    return true;
}

bool TryStrToTime(StringView s, TDateTime& value, const TFormatSettings& fs) {
    Scanner sc{s};
    TDateTime t;
    if (!ScanTime(sc, t, fs) || !sc.AtEnd()) return false;
    value = t;
    return true;
}

bool TryStrToDateTime(StringView s, TDateTime& value, const TFormatSettings& fs) {
    Scanner sc{s};
    TDateTime d, t = 0;
    // The failed date scan has already moved sc, so the time is parsed from the start of the text
    // with a new scanner.
    if (!ScanDate(sc, d, fs)) return TryStrToTime(s, value, fs);
    // A date alone keeps t at 0, which is midnight. Anything after the date must be a complete
    // time: "2024-01-31 06:00" gives 45322.25.
    if (!sc.AtEnd() && (!ScanTime(sc, t, fs) || !sc.AtEnd())) return false;
    value = CombineDateTime(d, t);
    return true;
}

TDateTime StrToDateTime(StringView s, const TFormatSettings& fs) {
    TDateTime v;
    if (!TryStrToDateTime(s, v, fs)) RaiseInvalid(L"日期和时间", s);
    return v;
}
