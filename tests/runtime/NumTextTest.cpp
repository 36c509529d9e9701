/*
 * Checks number formatting and parsing, mostly from tables of inputs and expected results, and
 * ends by feeding formatted doubles back through the parser. Calls without settings use the
 * process-wide separators, which the first test pins to '.' and ','. CommaDecimal supplies the
 * swapped pair, to show that settings passed in take precedence.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/NumText.h"
#include "support/Expect.h"

namespace {
TFormatSettings CommaDecimal() {
    TFormatSettings fs;
    fs.DecimalSeparator = L',';
    fs.ThousandSeparator = L'.';
    return fs;
}
} // namespace

// The expected texts below are written with these separators, so a failure here explains failures
// in the other tests.
TEST(NumText, UserSeparators) {
    EXPECT_EQ(FormatSettings().DecimalSeparator, L'.');
    EXPECT_EQ(FormatSettings().ThousandSeparator, L',');
}

// FloatToStr keeps 15 significant digits and drops trailing zeros, so 0.1 + 0.2, stored as
// 0.30000000000000004, gives "0.3". Scientific form takes over at 1E15 and below 0.0001, and a
// negative zero loses its sign.
TEST(NumText, FloatToStrShortestForm) {
    struct Case {
        long double value;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0.1, L"0.1"},
        {1.0 / 3, L"0.333333333333333"},
        {2.0L / 3, L"0.666666666666667"},
        {0.1 + 0.2, L"0.3"},
        {1e15, L"1E15"},
        {999999999999999.0, L"999999999999999"},
        {1e-5, L"1E-5"},
        {0.0001, L"0.0001"},
        {123456789012345678.0L, L"1.23456789012346E17"},
        {-0.0, L"0"},
        {0, L"0"},
        {-1.5, L"-1.5"},
        {100, L"100"},
        {2.5e-10, L"2.5E-10"},
        {1e100, L"1E100"},
        {-123.456, L"-123.456"},
        {HUGE_VALL, L"INF"},
        {-HUGE_VALL, L"-INF"},
        {NAN, L"NAN"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << double(c.value);
    EXPECT_EQ(FloatToStr(-1234.5, CommaDecimal()), L"-1234,5");
}

// With both separators zero the decimal point falls back to '.', while grouping is simply left
// out: 1234.5 gives "1234.50", not "1,234.50".
TEST(NumText, EmptySettings) {
    TFormatSettings none;
    none.DecimalSeparator = none.ThousandSeparator = 0;
    EXPECT_EQ(FloatToStr(-1.5, none), L"-1.5");
    EXPECT_EQ(FloatToStrF(1234.5, TFloatFormat::Number, 15, 2, none), L"1234.50");
    EXPECT_EQ(double(StrToFloat(L"2.25", none)), 2.25);
}

// The third argument limits significant digits and the fourth sets the decimals, or the least
// number of exponent digits in Exponent form. Thus 1.23456789 with 4 and 6 is first cut to 1.235,
// then padded to "1.235000". Fixed gives way to scientific form when the value needs more than the
// 15 digits allowed, as 1e20 does.
TEST(NumText, FloatToStrF) {
    EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::Fixed, 15, 2), L"1234.57");
    EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::Number, 15, 2), L"1,234.57");
    EXPECT_EQ(FloatToStrF(-1234567.0, TFloatFormat::Number, 15, 0), L"-1,234,567");
    EXPECT_EQ(FloatToStrF(1234.5678, TFloatFormat::Exponent, 4, 2), L"1.235E+03");
    EXPECT_EQ(FloatToStrF(0.00012, TFloatFormat::Exponent, 3, 1), L"1.20E-4");
    EXPECT_EQ(FloatToStrF(0, TFloatFormat::Fixed, 15, 2), L"0.00");
    EXPECT_EQ(FloatToStrF(-0.001, TFloatFormat::Fixed, 15, 2), L"0.00");
    // As a double 9.995 lies slightly below the tie, so rounding its exact value would give 9.99;
    // rounding to 15 digits first restores the tie, which goes up.
    EXPECT_EQ(FloatToStrF(9.995, TFloatFormat::Fixed, 15, 2), L"10.00");
    EXPECT_EQ(FloatToStrF(1.23456789, TFloatFormat::Fixed, 4, 6), L"1.235000");
    EXPECT_EQ(FloatToStrF(1e20, TFloatFormat::Fixed, 15, 2), L"1E20");
    EXPECT_EQ(FloatToStrF(1.5, TFloatFormat::General, 15, 0, CommaDecimal()), L"1,5");
}

// Currency text has at most four decimals, so -0.00004 rounds to zero and must not keep its minus.
TEST(NumText, CurrToStr) {
    EXPECT_EQ(CurrToStr(1.5), L"1.5");
    EXPECT_EQ(CurrToStr(1234.56789), L"1234.5679");
    EXPECT_EQ(CurrToStr(-0.00004), L"0");
    EXPECT_EQ(CurrToStr(922337203685477.0), L"922337203685477");
    EXPECT_EQ(CurrToStr(2.25, CommaDecimal()), L"2,25");
}

TEST(NumText, FormatFloat) {
    struct Case {
        const wchar_t* format;
        long double value;
        const wchar_t* text;
    };
    // Sections are for positive, negative and zero values, and the choice follows rounding: -0.001
    // under "0.00;(0.00);zero" rounds to 0.00 and takes the third. An empty negative section falls
    // back to the first with a minus. Surplus integer digits are never cut, and "E+" writes the
    // sign of a positive exponent where "E-" leaves it out.
    const Case cases[] = {
        {L"#,##0.00", 1234567.891, L"1,234,567.89"},
        {L"#,##0.00", -1234.5, L"-1,234.50"},
        {L"#,##0", 999.5, L"1,000"},
        {L"0.00", 0.005, L"0.01"},
        {L"0.00", 1.005, L"1.01"},
        {L"#.##", 0.5, L".5"},
        {L"0.##", 1, L"1"},
        {L"0.0#", 1.5, L"1.5"},
        {L"000", 7, L"007"},
        {L"00-00", 1234, L"12-34"},
        {L"0", 123456, L"123456"},
        {L"'#'0\"号\"", 5, L"#5号"},
        {L"0.00E+00", 1234.5, L"1.23E+03"},
        {L"0.###E-0", 0.000123, L"1.23E-4"},
        {L"0.0E+0", 0, L"0.0E+0"},
        {L"0.000E+00", 0.5, L"5.000E-01"},
        {L"#.###E-0", 1234, L"1.234E3"},
        {L"#.###E-0", -1234, L"-1.234E3"},
        {L"#.###E-0", 0.5, L"5E-1"},
        {L"#.###E-0", 0, L"0E0"},
        {L"#.##", 0, L""},
        {L"0", 0.5, L"1"},
        {L"#,##0.00;;Zero", -1234, L"-1,234.00"},
        {L"#,##0.00;;Zero", 0, L"Zero"},
        {L"#,##0.00;(#,##0.00);零", -1234.5, L"(1,234.50)"},
        {L"#,##0.00;(#,##0.00);零", 0, L"零"},
        {L"0.00;(0.00);zero", -0.001, L"zero"},
        {L"0.0", -0.01, L"0.0"},
        {L"0.0", -1.25, L"-1.3"},
        {L"0.00;;", -2, L"-2.00"},
        {L"", 0.1, L"0.1"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << ToUtf8(c.format);
    EXPECT_EQ(FormatFloat(L"#,##0.00", 1234.5, CommaDecimal()), L"1.234,50");
}

TEST(NumText, StrToFloat) {
    struct Case {
        const wchar_t* text;
        bool ok;
        double value;
    };
    // Blanks around the number are skipped, but one inside it, a foreign separator or an exponent
    // without digits makes the whole text fail.
    const Case cases[] = {
        {L"1.5", true, 1.5},   {L" -2.5e3 ", true, -2500}, {L"+.5", true, 0.5},  {L"5.", true, 5},
        {L"1E-5", true, 1e-5}, {L"0.1", true, 0.1},        {L"", false, 0},      {L"  ", false, 0},
        {L"1e", false, 0},     {L"1,5", false, 0},         {L"1.5x", false, 0},  {L"abc", false, 0},
        {L".", false, 0},      {L"1e5000", false, 0},      {L"1 000", false, 0}, {L"--1", false, 0},
    };
    for (const Case& c : cases) {
        double v = -1;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << ToUtf8(c.text);
        if (c.ok) {
            EXPECT_EQ(v, c.value) << ToUtf8(c.text);
        }
    }
    EXPECT_RAISES(StrToFloat(L"1,5"), EConvertError, L"'1,5' 不是有效的浮点数值");
    EXPECT_EQ(double(StrToFloat(L"1,5", CommaDecimal())), 1.5);
    // 1 + 2^-53 + 2^-80: just above halfway between two doubles, exactly halfway once rounded to long double.
    double nearest = 0;
    EXPECT_TRUE(
        TryStrToFloat(L"1.00000000000000011102230328969626659539084168049072331996285356581211090087890625", nearest));
    // Going through long double would drop the 2^-80, leave a tie and settle on the even
    // neighbour, 1.0.
    EXPECT_EQ(nearest, 1.0000000000000002);
    EXPECT_FALSE(TryStrToFloat(L"1e309", nearest)); // beyond double, within long double
    // These survive the trip because 15 digits identify them; 1.0 / 3 would come back changed.
    for (double x : {0.1, 123.456, -9.87654321e-7, 1e300}) EXPECT_EQ(double(StrToFloat(FloatToStr(x))), x) << x;
}
