/*
 * Checks the string helpers: case, comparison, trimming, integer conversion, replacement and
 * quoting. Conversions come in a Try form that returns false and a plain form that raises, with
 * the offending text quoted in the message.
 */
#include <gtest/gtest.h>

#include <climits>

#include "runtime/StrUtils.h"
#include "runtime/Windows.h"
#include "support/Expect.h"

TEST(StrUtils, CaseAndComparison) {
    EXPECT_EQ(UpperCase(L"abc Ä ü 名"), L"ABC Ä Ü 名");
    EXPECT_EQ(LowerCase(L"ABC Ä"), L"abc ä");
    EXPECT_EQ(CompareText(L"abc", L"ABC"), 0);
    EXPECT_TRUE(SameText(L"Ident", L"IDENT"));
    EXPECT_FALSE(SameText(L"Ident", L"IDENTS"));
    EXPECT_LT(CompareText(L"a", L"B"), 0);
    EXPECT_GT(CompareStr(L"a", L"B"), 0); // ordinal: 'a' (0x61) after 'B' (0x42)
    EXPECT_LT(CompareStr(L"ab", L"abc"), 0);
    EXPECT_NE(AnsiCompareStr(L"a", L"A"), 0);
    EXPECT_EQ(AnsiCompareText(L"a", L"A"), 0);
}

// Control characters such as \x01 are trimmed along with the ordinary space.
TEST(StrUtils, Trim) {
    EXPECT_EQ(Trim(L" \t\r\n a b \x01"), L"a b");
    EXPECT_EQ(TrimLeft(L"  a "), L"a ");
    EXPECT_EQ(TrimRight(L"  a "), L"  a");
    EXPECT_EQ(Trim(L"   "), L"");
    EXPECT_EQ(Trim(L"\x3000中\x3000"), L"\x3000中\x3000"); // the ideographic space is text
}

TEST(StrUtils, IntegerTexts) {
    struct Case {
        const wchar_t* text;
        bool ok;
        int64_t value;
    };
    // Hexadecimal texts may fill all 32 bits and are read as a bit pattern, so $FFFFFFFF is -1
    // while the decimal 2147483648 overflows. A sign in front still negates: -$10 is -16. Leading
    // blanks are skipped, a trailing one is an error, and full-width digits do not count as
    // digits.
    const Case cases32[] = {
        {L"0", true, 0},
        {L"  -12", true, -12},
        {L"+7", true, 7},
        {L"2147483647", true, INT_MAX},
        {L"-2147483648", true, INT_MIN},
        {L"2147483648", false, 0},
        {L"$FF", true, 255},
        {L"0x1f", true, 31},
        {L"x10", true, 16},
        {L"$FFFFFFFF", true, -1},
        {L"$100000000", false, 0},
        {L"-$10", true, -16},
        {L"", false, 0},
        {L" ", false, 0},
        {L"-", false, 0},
        {L"$", false, 0},
        {L"12 ", false, 0},
        {L"1.0", false, 0},
        {L"1e3", false, 0},
        {L"１２", false, 0},
    };
    for (const Case& c : cases32) {
        int v = 0;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << ToUtf8(c.text);
        if (c.ok) {
            EXPECT_EQ(v, c.value) << ToUtf8(c.text);
        }
    }
    int64_t v64 = 0;
    EXPECT_TRUE(TryStrToInt64(L"-9223372036854775808", v64));
    EXPECT_EQ(v64, INT64_MIN);
    // One past the largest 64-bit value fails in decimal, though the hexadecimal text below may
    // use the top bit.
    EXPECT_FALSE(TryStrToInt64(L"9223372036854775808", v64));
    EXPECT_TRUE(TryStrToInt64(L"$FFFFFFFFFFFFFFFF", v64));
    EXPECT_EQ(v64, -1);
    EXPECT_EQ(StrToInt64(L"123456789012"), 123456789012);
    EXPECT_EQ(StrToIntDef(L"abc", -5), -5);
    EXPECT_RAISES(StrToInt(L"12a"), EConvertError, L"'12a' 不是有效的整数值");
    EXPECT_RAISES(StrToInt64(L""), EConvertError, L"''");

    EXPECT_EQ(IntToStr(INT64_MIN), L"-9223372036854775808");
    EXPECT_EQ(IntToHex(255, 4), L"00FF");
    EXPECT_EQ(IntToHex(0, 0), L"0");
    EXPECT_EQ(IntToHex(0x12345, 2), L"12345");
    // The second argument is a least width and never cuts digits. A negative number shows the full
    // width of its type: eight digits for int, sixteen for int64_t.
    EXPECT_EQ(IntToHex(-1, 2), L"FFFFFFFF");
    EXPECT_EQ(IntToHex(int64_t(-1), 2), L"FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToHex(0x80000005u, 8), L"80000005");
    // DWORD is unsigned long, a type distinct from unsigned int, so this checks that it too stays
    // at eight digits.
    EXPECT_EQ(IntToHex(DWORD(0xC0000005), 4), L"C0000005");
}

TEST(StrUtils, ReplaceAndAffixes) {
    EXPECT_EQ(StringReplace(L"a.b.c", L".", L"::"), L"a::b::c");
    // The two flags are "replace all" and "ignore case"; with the first one false the replacement
    // stops after one match.
    EXPECT_EQ(StringReplace(L"a.b.c", L".", L"", false), L"ab.c");
    EXPECT_EQ(StringReplace(L"Xx-xX", L"x", L"y", true, true), L"yy-yy");
    EXPECT_EQ(StringReplace(L"aaa", L"aa", L"a"), L"aa"); // no rescanning of the replacement
    // An empty pattern matches nothing and leaves the text as it is.
    EXPECT_EQ(StringReplace(L"abc", L"", L"z"), L"abc");
    EXPECT_TRUE(StartsStr(L"ab", L"abc"));
    EXPECT_FALSE(StartsStr(L"AB", L"abc"));
    EXPECT_TRUE(StartsText(L"AB", L"abc"));
    EXPECT_TRUE(EndsText(L"BC", L"abc"));
    EXPECT_FALSE(EndsStr(L"abcd", L"abc"));
    EXPECT_TRUE(EndsStr(L"", L"abc"));
}

TEST(StrUtils, Quoting) {
    EXPECT_EQ(QuotedStr(L"it's"), L"'it''s'");
    EXPECT_EQ(AnsiQuotedStr(L"a\"b", L'"'), L"\"a\"\"b\"");
    struct Case {
        const wchar_t *text, *plain;
    };
    // Reading stops at the closing quote, so "tail" is dropped. A missing closing quote is
    // tolerated, and text that does not begin with a quote comes back unchanged.
    const Case cases[] = {
        {L"\"a\"\"b\"", L"a\"b"}, {L"\"\"", L""},       {L"\"abc\"tail", L"abc"},
        {L"\"open", L"open"},     {L"plain", L"plain"}, {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(AnsiDequotedStr(c.text, L'"'), c.plain) << ToUtf8(c.text);
    for (const wchar_t* s : {L"", L"x", L"\"\"", L"a\"b\"\""})
        EXPECT_EQ(AnsiDequotedStr(AnsiQuotedStr(s, L'"'), L'"'), s);
}
