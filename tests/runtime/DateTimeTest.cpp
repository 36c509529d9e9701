/*
 * Checks dates held as a number of days from 1899-12-30 with the time as a fraction: building and
 * splitting them, formatting them and reading them back from text. Most tests pass their own
 * format settings, so the results don't hang on the user's locale. UserLocale instead checks the
 * shared settings, which the calls without settings use. TwoDigitYearWindow changes those shared
 * settings for a moment and sets them back.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "runtime/DateTime.h"
#include "runtime/Format.h"
#include "support/Expect.h"

namespace {
// Date and time are combined by a call, not added, because before the origin the fraction must
// move away from zero: 1899-12-29 06:00 is -1.25, while -1 + 0.25 would be -0.75.
TDateTime At(int y, int m, int d, int h = 0, int n = 0, int s = 0, int z = 0) {
    return CombineDateTime(EncodeDate(y, m, d), EncodeTime(h, n, s, z));
}

// Texts without a full year are completed from the clock, so the expected values have to be worked
// out from it too.
int ThisYear() {
    int y, m, d;
    DecodeDate(Now(), y, m, d);
    return y;
}
} // namespace

TEST(DateTime, DayNumbersAroundTheOrigin) {
    struct Case {
        int y, m, d;
        double number;
        int dayOfWeek;
    };
    // Days of the week run from 1 for Sunday to 7 for Saturday. 1900 has no 29 February here: 1
    // January is 2, and 31 + 28 days later 1 March is 61.
    const Case cases[] = {
        {1899, 12, 30, 0, 7}, {1899, 12, 29, -1, 6},   {1899, 12, 31, 1, 1},  {1900, 1, 1, 2, 2},
        {1900, 3, 1, 61, 5},  {2000, 2, 29, 36585, 3}, {1, 1, 1, -693593, 2}, {9999, 12, 31, 2958465, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.number) << c.y << '-' << c.m << '-' << c.d;
        int y, m, d;
        DecodeDate(c.number, y, m, d);
        // Packs the three parts into one number, so 2000-02-29 is compared as 20000229.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
        EXPECT_EQ(DayOfWeek(c.number), c.dayOfWeek) << c.number;
    }
    // Before the origin the fraction still counts forward from midnight.
    EXPECT_EQ(At(1899, 12, 29, 6), -1.25);
    int y, m, d;
    // The day is the whole part cut toward zero, -1, and not the next lower number, -2, which
    // would give 28 December.
    DecodeDate(-1.25, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
    EXPECT_EQ(FormatDateTime(L"hh:nn", -1.25), L"06:00");
    // Rounding to the millisecond may carry into the next day.
    DecodeDate(0.9999999999, y, m, d);
    // The value is about 9 microseconds short of midnight, so it rounds up to day 1, 1899-12-31.
    // Without the carry the day would be 30.
    EXPECT_EQ(d, 31);

    // Years 1 and 9999 were accepted above; 0 and 10000 lie just outside that range.
    for (auto [y2, m2, d2] : {std::tuple{2023, 2, 29}, {2024, 2, 30}, {0, 1, 1}, {10000, 1, 1}, {2024, 13, 1}})
        EXPECT_RAISES(EncodeDate(y2, m2, d2), EConvertError, L"日期编码参数无效");
    // Hour 24 is refused and not taken as midnight of the next day.
    EXPECT_RAISES(EncodeTime(24, 0, 0, 0), EConvertError, L"时间编码参数无效");
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_EQ(DaysInMonth(2024, 2), 29);

    SYSTEMTIME st;
    DateTimeToSystemTime(At(2024, 3, 5, 14, 7, 9, 45), st);
    // SYSTEMTIME counts from 0 for Sunday, one less than DayOfWeek, which gives 3 for a Tuesday.
    EXPECT_EQ(st.wDayOfWeek, 2); // Tuesday
    EXPECT_EQ(SystemTimeToDateTime(st), At(2024, 3, 5, 14, 7, 9, 45));
    EXPECT_GT(Now(), At(2024, 1, 1));
}

TEST(DateTime, FormatLetters) {
    const TFormatSettings fs; // English names, yyyy/m/d, h:nn:ss
    const TDateTime v = At(2024, 3, 5, 14, 7, 9, 45);
    struct Case {
        const wchar_t *format, *text;
    };
    // The letter m means the month, except after an hour, where it means minutes: hh:mm gives
    // 14:07, not 14:03. An am/pm mark anywhere in the format turns h to the 12-hour clock, and the
    // result keeps the letter case of am/pm as written. An empty format works like c.
    const Case cases[] = {
        {L"yyyy", L"2024"},
        {L"yy", L"24"},
        {L"m", L"3"},
        {L"mm", L"03"},
        {L"mmm", L"Mar"},
        {L"mmmm", L"March"},
        {L"d", L"5"},
        {L"dd", L"05"},
        {L"ddd", L"Tue"},
        {L"dddd", L"Tuesday"},
        {L"ddddd", L"2024/3/5"},
        {L"dddddd", L"2024/3/5"},
        {L"h", L"14"},
        {L"hh:mm", L"14:07"},
        {L"h:m", L"14:7"},
        {L"n", L"7"},
        {L"nn", L"07"},
        {L"s", L"9"},
        {L"ss", L"09"},
        {L"z", L"45"},
        {L"zzz", L"045"},
        {L"h am/pm", L"2 pm"},
        {L"h AM/PM", L"2 PM"},
        {L"h a/p", L"2 p"},
        {L"hh ampm", L"02 PM"},
        {L"\"quoted\" d", L"quoted 5"},
        {L"'yy' d", L"yy 5"},
        {L"c", L"2024/3/5 14:07:09"},
        {L"t", L"14:07"},
        {L"tt", L"14:07:09"},
        {L"YYYY-MM-DD", L"2024-03-05"},
        {L"", L"2024/3/5 14:07:09"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.format, v, fs), c.text) << ToUtf8(c.format);
    // At midnight c leaves the time out.
    EXPECT_EQ(FormatDateTime(L"c", At(2024, 3, 5), fs), L"2024/3/5");
    // Hour 0 is shown as 12 on the 12-hour clock.
    EXPECT_EQ(FormatDateTime(L"h:nn am/pm", At(2024, 3, 5, 0, 30), fs), L"12:30 am");
    EXPECT_EQ(FormatDateTime(L"yyyy-mm-dd hh:nn:ss", -1.25, fs), L"1899-12-29 06:00:00");
    TFormatSettings dashes = fs;
    dashes.DateSeparator = L'-';
    // A slash in the format stands for the DateSeparator of the settings and is not copied as it
    // is.
    EXPECT_EQ(FormatDateTime(L"yyyy/mm/dd", v, dashes), L"2024-03-05");
}

// Passes only where the shared settings hold Chinese names and the yyyy/m/d order. The window of
// 50 is also what TwoDigitYearWindow puts back at its end.
TEST(DateTime, UserLocale) {
    const TFormatSettings& fs = FormatSettings();
    EXPECT_EQ(fs.ShortDateFormat, L"yyyy/m/d");
    EXPECT_EQ(fs.DateSeparator, L'/');
    EXPECT_EQ(fs.TwoDigitYearCenturyWindow, 50);
    EXPECT_EQ(DateToStr(At(2024, 3, 5)), L"2024/3/5");
    EXPECT_EQ(TimeToStr(At(2024, 3, 5, 14, 7, 9)), L"14:07:09");
    EXPECT_EQ(FormatDateTime(L"mmmm", At(2024, 3, 5)), L"三月");
    EXPECT_EQ(FormatDateTime(L"dddd", At(2024, 3, 5)), L"星期二");
    EXPECT_EQ(StrToDateTime(L"2024/3/5"), At(2024, 3, 5));
    EXPECT_EQ(StrToDateTime(DateTimeToStr(At(2024, 3, 5, 14, 7, 9))), At(2024, 3, 5, 14, 7, 9));
}

TEST(DateTime, ReadingTexts) {
    const TFormatSettings fs;
    struct Case {
        const wchar_t* text;
        bool ok;
        TDateTime value;
    };
    const int year = ThisYear();
    const Case dates[] = {
        {L"2024/3/5", true, At(2024, 3, 5)},
        {L" 2024-03-05 ", true, At(2024, 3, 5)},
        {L"3/5", true, At(year, 3, 5)},
        {L"2024/2/30", false, 0},
        {L"2024/3/5x", false, 0},
        {L"2024/3/5 x", false, 0},
        {L"", false, 0},
        {L"abc", false, 0},
        {L"2024/3/5/1", false, 0},
        {L"1234567/1/1", false, 0},
    };
    // The value is compared only after a successful read; for refused texts just the result
    // counts.
    for (const Case& c : dates) {
        TDateTime v = -1;
        EXPECT_EQ(TryStrToDate(c.text, v, fs), c.ok) << ToUtf8(c.text);
        if (c.ok) {
            EXPECT_EQ(v, c.value) << ToUtf8(c.text);
        }
    }
    // Hour 12 with am is 0, and an hour above 12 with PM is refused. A lone hour is no time, with
    // or without the colon.
    const Case times[] = {
        {L"14:07", true, EncodeTime(14, 7, 0, 0)},
        {L"14:07:09.045", true, EncodeTime(14, 7, 9, 45)},
        {L"2:07 PM", true, EncodeTime(14, 7, 0, 0)},
        {L"12:00 am", true, 0},
        {L"13:00 PM", false, 0},
        {L"25:00", false, 0},
        {L"14", false, 0},
        {L"14:", false, 0},
    };
    for (const Case& c : times) {
        TDateTime v = -1;
        EXPECT_EQ(TryStrToTime(c.text, v, fs), c.ok) << ToUtf8(c.text);
        if (c.ok) {
            EXPECT_EQ(v, c.value) << ToUtf8(c.text);
        }
    }
    EXPECT_EQ(StrToDateTime(L"2024/3/5 14:07:09", fs), At(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(StrToDateTime(L"1899/12/29 06:00", fs), -1.25);
    // A time without a date leaves the day part at 0.
    EXPECT_EQ(StrToDateTime(L"14:07", fs), EncodeTime(14, 7, 0, 0));
    TDateTime unused;
    EXPECT_FALSE(TryStrToDateTime(L"2024/3/5 x", unused, fs));

    TFormatSettings dmy = fs;
    dmy.ShortDateFormat = L"dd/mm/yyyy";
    // The order of the letters in ShortDateFormat decides which number is the day, so 5/3 is 5
    // March here.
    EXPECT_EQ(StrToDateTime(L"5/3/2024", dmy), At(2024, 3, 5));
    EXPECT_EQ(StrToDateTime(L"2024-03-05", dmy), At(2024, 3, 5)); // a long first number is the year
    EXPECT_EQ(StrToDateTime(L"5/3", dmy), At(year, 3, 5));

    EXPECT_RAISES(StrToDateTime(L"2024/3/5 25:00", fs), EConvertError, L"'2024/3/5 25:00' 不是有效的日期和时间");
}

TEST(DateTime, TwoDigitYearWindow) {
    TFormatSettings fs;
    const int year = ThisYear();
    // With 2024 as the current year the window is 1974 .. 2073: 74 reads as 1974, 73 as 2073 and
    // 24 as 2024.
    const int start = year - 50; // the window covers start .. start + 99
    auto read = [&](int yy) {
        int y, m, d;
        DecodeDate(StrToDateTime(Format(L"%d/1/2", yy), fs), y, m, d);
        return y;
    };
    EXPECT_EQ(read(start % 100), start);
    EXPECT_EQ(read((start + 99) % 100), start + 99);
    EXPECT_EQ(read(year % 100), year);
    fs.TwoDigitYearCenturyWindow = 0; // the current century
    EXPECT_EQ(read(99), year / 100 * 100 + 99);
    fs.TwoDigitYearCenturyWindow = 30;
    // A window of 30 years back from 2024 covers 1994 .. 2093, so 93 is still 2093 and 94 falls
    // back to 1994.
    EXPECT_EQ(read((year + 69) % 100), year + 69);
    EXPECT_EQ(read((year + 70) % 100), year - 30);
    int y, m, d;
    DecodeDate(StrToDateTime(L"0024/1/2", fs), y, m, d); // four digits are taken as written
    EXPECT_EQ(y, 24);

    SetTwoDigitYearCenturyWindow(30);
    EXPECT_EQ(FormatSettings().TwoDigitYearCenturyWindow, 30);
    // The setting is shared by the whole program, so it must go back to 50, which UserLocale
    // expects.
    SetTwoDigitYearCenturyWindow(50);
}
