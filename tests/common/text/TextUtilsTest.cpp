/*
 * Checks quoting, small string helpers, and the file and registry helpers. The string tests work
 * on fixed texts, while the last test uses the real temporary folder and registry of the machine,
 * so it has to allow for other programs and for the clock.
 */
#include <gtest/gtest.h>

#include "common/text/FileUtils.h"
#include "common/text/TextUtils.h"
#include "runtime/Handle.h"

TEST(TextUtils, QuotingRoundTrips) {
    struct Case {
        const wchar_t* text;
        const wchar_t* quoted;
    } cases[] = {
        {L"plain", L"plain"},           {L"a\tb", L"\"a\tb\""},           {L"a\"b", L"\"a\"\"b\""},
        {L"say \"hi\"", L"say \"hi\""}, {L"\"x\" y", L"\"\"\"x\"\" y\""}, {L"a,b", L"a,b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuoteIfNeeded(c.text), c.quoted) << ToUtf8(c.text);
        // Texts that quoting left alone have nothing to undo, so only the changed ones are read
        // back.
        if (String(c.text) != c.quoted) {
            EXPECT_EQ(DequoteText(c.quoted), c.text);
        }
    }
    // A comma needs quotes only when it is passed as the separator; the table above leaves the
    // same text plain.
    EXPECT_EQ(QuoteIfNeeded(L"a,b", L','), L"\"a,b\"");
    // Reading stops at the closing quote and drops the rest; without a closing quote the text
    // comes back unchanged.
    EXPECT_EQ(DequoteText(L"\"ab\"cd"), L"ab");
    EXPECT_EQ(DequoteText(L"\"ab"), L"\"ab");
}

TEST(TextUtils, SmallHelpers) {
    EXPECT_EQ(CompareTextHead(L"GridLayout", L"grid"), 0);
    // A text shorter than the head cannot match it.
    EXPECT_NE(CompareTextHead(L"Gr", L"grid"), 0);
    EXPECT_EQ(CompareTextTail(L"file.TXT", L".txt"), 0);
    EXPECT_EQ(RemoveChar(L"1,2,3", L','), L"123");
    EXPECT_EQ(RemoveLineBreaks(L"a\r\nb\nc"), L"abc");
    EXPECT_EQ(RepeatChar(L'0', 12), L"000000000000");
    EXPECT_EQ(RepeatChar(L'0', -1), L"");
    EXPECT_TRUE(HasNoControlChar(L"中文字符"));
    EXPECT_FALSE(HasNoControlChar(L"a\tb"));
    EXPECT_TRUE(IsValidBlockName(L"Grid_1"));
    EXPECT_FALSE(IsValidBlockName(L"Grid-1"));
    EXPECT_FALSE(IsValidBlockName(L""));
    EXPECT_EQ(AddBackslash(L"c:\\x"), L"c:\\x\\");
    // An empty path stays empty, since a lone backslash would name the root of the current drive.
    EXPECT_EQ(AddBackslash(L""), L"");
}

TEST(FileUtils, TempNamesAndRegistry) {
    const String folder = GetTempFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), L'\\');
    EXPECT_TRUE(DirectoryExistsEx(folder));
    EXPECT_FALSE(FileExistsEx(folder));
    // A taken name is stepped on its last time digit.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const String first = NewTempFileName(L"", L".tmp", L"vt");
        // CREATE_NEW fails if the name already exists. The open handle keeps the name taken while
        // the second one is made, and closing it at the end of each pass deletes the file.
        UniqueFile file(::CreateFileW(first.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        ASSERT_TRUE(bool(file));
        EXPECT_TRUE(FileExistsEx(first));
        const String second = NewTempFileName(L"", L".tmp", L"vt");
        // The last five characters are the final time digit and .tmp. If anything before them
        // differs, the names come from different moments and cannot show the step, so another pass
        // is made.
        if (second.substr(0, second.size() - 5) != first.substr(0, first.size() - 5)) continue; // clock moved
        // Other test programs share the temporary folder, so the step may skip names they took meanwhile.
        EXPECT_EQ(second.size(), first.size());
        EXPECT_GT(second[second.size() - 5], first[first.size() - 5]);
        EXPECT_FALSE(FileExistsEx(second));
        break;
    }
    String value = L"keep";
    // A failed read leaves the variable as it was, while the Def variant below empties it.
    EXPECT_FALSE(RegReadString(HKEY_CURRENT_USER, L"Software\\NoSuchKeyHere", L"x", value));
    EXPECT_EQ(value, L"keep");
    EXPECT_FALSE(RegReadStringDef(HKEY_CURRENT_USER, L"Software\\NoSuchKeyHere", L"x", value));
    EXPECT_EQ(value, L"");
    EXPECT_TRUE(RegReadString(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion", L"CurrentVersion",
                              value));
    EXPECT_FALSE(value.empty());
}
