/*
 * Checks reading numbers from text and writing them back with a fixed count of decimals. The
 * validity test is strict about the whole text, while the converting functions take what they can
 * from its start.
 */
#include <gtest/gtest.h>

#include "common/text/NumberText.h"

TEST(NumberText, Parsing) {
    struct Case {
        const wchar_t* text;
        bool number;
    } cases[] = {{L"12", true},  {L" -1,234.5", true}, {L"1e3", true},    {L".5", true}, {L"+3.", true}, {L"", false},
                 {L"1e", false}, {L"12a", false},      {L"1.2.3", false}, {L"-", false}, {L"1 ", false}, {L".", false}};
    for (const Case& c : cases) EXPECT_EQ(IsNumText(c.text), c.number) << ToUtf8(c.text);
    double v = 0;
    EXPECT_TRUE(TryNumTextToFloat(L"1,000.25", v));
    EXPECT_EQ(v, 1000.25);
    // Reading stops at the first character that cannot continue the number, and 12.345 is then
    // rounded to two places. With no leading number the result is 0.
    EXPECT_EQ(NumTextToFloat(L"12.345abc", 2), 12.35);
    EXPECT_EQ(NumTextToFloat(L"abc", 2), 0);
    EXPECT_EQ(NumTextToFloat(L"-2.5", 0), -3);
    // An exponent mark without digits is left out, and -1 digits means no rounding.
    EXPECT_EQ(NumTextToFloat(L"1.5e", -1), 1.5);

    struct Zero {
        const wchar_t* text;
        bool zero;
    } zeros[] = {{L"0", true}, {L".0", true},  {L"0.00", true},  {L".", true},     {L"0.", true},
                 {L"", false}, {L"00", false}, {L"00.0", false}, {L"0.01", false}, {L"0..", false}};
    // At most one zero may stand before the point, so 00 fails while a lone point passes.
    for (const Zero& z : zeros) EXPECT_EQ(IsZeroText(z.text), z.zero) << ToUtf8(z.text);
}

TEST(NumberText, Formatting) {
    EXPECT_EQ(FloatToNumText(2, false, 1.005), L"1.01");
    EXPECT_EQ(FloatToNumText(2, true, 1234567.891), L"1,234,567.89");
    EXPECT_EQ(FloatToNumText(0, true, 999.5), L"1,000");
    EXPECT_EQ(FloatToNumText(-1, false, 100), L"100");
    EXPECT_EQ(FloatToNumText(-1, false, 0.1), L"0.1");
    // A negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(FloatToNumText(3, false, -0.0001), L"0.000");
    EXPECT_EQ(FloatToNumText(3, false, -2.5), L"-2.500");
    EXPECT_EQ(ExtendedToNumText(4, false, 2.0L / 3), L"0.6667");
    EXPECT_EQ(FormatNumText(L"1,234.5", 2), L"1234.50");
    EXPECT_EQ(FormatNumText(L"", 2), L"");
    EXPECT_EQ(TrimNumZeros(L"1,000.50000000"), L"1,000.5");
    // Only zeros after the point are trimmed; those of the whole part stay.
    EXPECT_EQ(TrimNumZeros(L"100.00000000"), L"100");
    EXPECT_EQ(TrimNumZeros(L"100"), L"100");
}
