/*
 * Checks code page conversion, lead byte tables and Format. The tables are compared with Windows
 * itself over the whole byte range.
 */
#include <gtest/gtest.h>

#include "runtime/Format.h"
#include "runtime/String.h"
#include "runtime/Windows.h"
#include "support/Expect.h"

TEST(CodePage, GbkRoundTrip) {
    const AnsiString bytes = ToGbk(L"東");
    ASSERT_EQ(bytes.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x96);
    // Code that looks for "|" byte by byte would cut this character in half, which is why lead
    // bytes must be recognised.
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x7C); // the trail byte is "|"
    EXPECT_TRUE(IsLeadByte(0x96, CodePage::Gbk));
    EXPECT_FALSE(IsLeadByte(0x7C, CodePage::Gbk));
    EXPECT_EQ(FromGbk(bytes), L"東");
}

TEST(CodePage, LeadByteTablesAgreeWithTheSystem) {
    // The counter is wider than a byte, since an unsigned char would wrap before reaching 256.
    for (unsigned b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(IsLeadByte(byte), bool(::IsDBCSLeadByteEx(CP_ACP, byte))) << b;
        EXPECT_EQ(IsLeadByte(byte, CodePage::Gbk), bool(::IsDBCSLeadByteEx(936, byte))) << b;
        EXPECT_EQ(IsLeadByte(byte, 950), bool(::IsDBCSLeadByteEx(950, byte))) << b;
    }
    EXPECT_EQ(CharLength("\x96", 0), 1u); // a lead byte at the end stands alone
    EXPECT_EQ(CharLength("\x96|", 0), 2u);
}

// Calls that name no code page use the system's, so expectations such as the two-byte "\x96|"
// depend on this.
TEST(CodePage, SystemIsChinese) { EXPECT_EQ(AnsiCodePage(), 936u); }

TEST(Format, Directives) {
    EXPECT_EQ(Format(L"行号〖%d〗无效，有效行号为1 ~ %d", 0, 5), L"行号〖0〗无效，有效行号为1 ~ 5");
    // %x writes capitals, and %04x pads 10 to "000A".
    EXPECT_EQ(Format(L"%s-%x|%%x|%04x", String(L"名"), 255, 10), L"名-FF|%x|000A");
    EXPECT_EQ(Format(L"%s|%5.2f", L"a", 3.14159), L"a| 3.14");
    EXPECT_RAISES(Format(L"%d", L"text"), EConvertError, L"");
    const wchar_t* none = nullptr;
    // A null string pointer prints as empty text.
    EXPECT_EQ(Format(L"[%s]", none), L"[]");
    EXPECT_EQ(Format(L"%d|%s", int64_t(1) << 40, StringView(L"视图")), L"1099511627776|视图");
}
