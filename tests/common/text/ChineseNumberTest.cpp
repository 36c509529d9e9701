/*
 * Checks conversion between numbers and Chinese numerals in both directions, plus column letters.
 * The tables fix the zero signs, the sign prefix and the rounding of fractions as exact text. One
 * loop feeds the integer writer's output to the reader, so a change to either side must keep the
 * two in step.
 */
#include <gtest/gtest.h>

#include "common/text/ChineseNumber.h"
#include "support/Expect.h"

// Unit mode adds place units and writes a gap of zeros as one sign, so 1001 gives 一千○一; without it
// each digit stands alone. Set 0 writes ○ and 一, set 1 零 and 壹.
TEST(ChineseNumber, IntToChinese) {
    struct Case {
        bool unitMode;
        int set;
        int64_t value;
        const wchar_t* text;
    } cases[] = {
        {false, 1, 2024, L"贰零贰肆"},      {false, 0, 105, L"一○五"},        {true, 0, 0, L"○"},
        {true, 0, -15, L"(负)一十五"},      {true, 0, 10, L"一十"},           {true, 0, 1001, L"一千○一"},
        {true, 0, 10100, L"一万○一百"},     {true, 0, 100000001, L"一亿○一"}, {true, 0, 100010000, L"一亿○一万"},
        {true, 0, 100005000, L"一亿○五千"}, {true, 0, 20005, L"二万○五"},     {true, 1, 1000000000000, L"壹万亿"},
        {true, 0, 100500, L"一十万○五百"},  {true, 1, 30200, L"叁万零贰佰"},
    };
    for (const Case& c : cases) EXPECT_EQ(IntToChinese(c.unitMode, c.set, c.value), c.text) << c.value;
    // The magnitude of INT64_MIN does not fit in int64_t, so a plain negation would overflow.
    EXPECT_FALSE(IntToChinese(true, 0, INT64_MIN).empty());
}

TEST(ChineseNumber, FloatToChineseKeepsSignAndCarries) {
    EXPECT_EQ(FloatToChinese(2, false, 0, 1.05), L"一点○五");
    EXPECT_EQ(FloatToChinese(1, false, 0, -0.5), L"(负)○点五");
    EXPECT_EQ(FloatToChinese(2, false, 0, 0.999), L"一点○○");
    // Rounding 9.999 to two digits gives 10.00, so the carry adds a place to the whole part.
    EXPECT_EQ(FloatToChinese(2, true, 0, 9.999), L"一十点○○");
    EXPECT_EQ(FloatToChinese(0, true, 1, 12.7), L"壹拾贰");
    EXPECT_EQ(FloatToChinese(-1, false, 0, 3.25), L"三点二五");
    EXPECT_EQ(FloatToChinese(-1, false, 0, -0.125), L"(负)○点一二五");
    EXPECT_EQ(FloatToChinese(-1, false, 0, 7), L"七");
    EXPECT_EQ(FloatToChinese(-1, false, 0, 1.9999999999), L"二");
}

TEST(ChineseNumber, ChineseToNumText) {
    struct Case {
        const wchar_t* text;
        const wchar_t* number;
    } cases[] = {
        {L"一百○五", L"105"},
        {L"十", L"10"},
        {L"十五", L"15"},
        {L"一万二千", L"12000"},
        {L"一亿", L"100000000"},
        {L"(负)一二", L"-12"},
        {L"abc", L"abc"},
        {L"贰零贰肆", L"2024"},
        {L"一亿○五万", L"100050000"},
        {L"一万亿", L"1000000000000"},
        {L"负壹佰", L"-100"},
        {L"一千○一", L"1001"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChineseToNumText(c.text), c.number) << ToUtf8(c.text);
    // 零 is refused among 一 and 百 although 贰零贰肆 is accepted above. Positions count from 1, so the
    // third character is reported.
    EXPECT_RAISES(ChineseToNumText(L"一百零五"), EConvertError, L"数字【一百零五】中存在不可识别的字符，错误位置(3)");
    EXPECT_RAISES(ChineseToNumText(L"一二x"), EConvertError, L"错误位置(3)");
    // Every unit-mode numeral reads back as its number.
    for (int64_t v : {0LL, 7LL, 10LL, 19LL, 101LL, 1010LL, 10001LL, 110000LL, 100000001LL, 1234567890123LL})
        for (int set = 0; set < 2; ++set)
            EXPECT_EQ(std::stoll(ChineseToNumText(IntToChinese(true, set, v))), v) << v << " set " << set;
}

TEST(ChineseNumber, ColumnNames) {
    struct Case {
        int index;
        const wchar_t* name;
    } cases[] = {{0, L""}, {-3, L""}, {1, L"A"}, {26, L"Z"}, {27, L"AA"}, {256, L"IV"}, {702, L"ZZ"}, {703, L"AAA"}};
    // The letters have no zero digit: 702 is 26*26+26, hence ZZ, and 703 needs a third letter.
    for (const Case& c : cases) EXPECT_EQ(ColIndexToName(c.index), c.name) << c.index;
}
