/*
 * Reads INI text into sections and keys, fetches typed values with defaults, and writes values
 * back out as text. The tests fix what a round trip keeps and what it drops, and how names are
 * matched with and without regard to letter case.
 */
#include <gtest/gtest.h>

#include "ListItems.h"
#include "runtime/IniText.h"
#include "support/Expect.h"

TEST(IniText, ReadingAText) {
    const TMemIniFile ini(L"orphan=1\r\n"
                          L"[默认方案]\r\n"
                          L"  ident  =  first line \r\n"
                          L"\tsecond line\r\n"
                          L"; a comment\r\n"
                          L"\r\n"
                          L"[Numbers]\r\n"
                          L"Count=12\r\n"
                          L"Hex=0x1F\r\n"
                          L"Bad=12a\r\n"
                          L"On=1\r\n"
                          L"Rate=2.5\r\n"
                          L"Empty=\r\n"
                          L"[默认方案]\r\n"
                          L"more=yes\r\n");
    TStringList text;
    ini.GetStrings(text);
    // The key before the first section and the comment are gone, and spaces around names and
    // values are trimmed. A line without "=" stays as a line of its own, and an empty line closes
    // each section.
    EXPECT_EQ(Items(text),
              (std::vector<String>{L"[默认方案]", L"ident=first line", L"second line", L"more=yes", L"", L"[Numbers]",
                                   L"Count=12", L"Hex=0x1F", L"Bad=12a", L"On=1", L"Rate=2.5", L"Empty=", L""}));
    EXPECT_EQ(ini.ReadString(L"默认方案", L"IDENT"), L"first line");
    EXPECT_EQ(ini.ReadString(L"默认方案", L"more"), L"yes"); // a repeated section continues the first
    EXPECT_EQ(ini.ReadString(L"默认方案", L"orphan", L"none"), L"none");
    // A key that is there but empty gives its empty value; the default is only for missing keys.
    EXPECT_EQ(ini.ReadString(L"numbers", L"Empty", L"none"), L"");
    EXPECT_EQ(ini.ReadString(L"Nowhere", L"Count", L"d"), L"d");
    EXPECT_EQ(ini.ReadInteger(L"Numbers", L"count", 0), 12);
    EXPECT_EQ(ini.ReadInteger(L"Numbers", L"Hex", 0), 31);
    // A text that is a number only in part, 12a, gives the default and not 12.
    EXPECT_EQ(ini.ReadInteger(L"Numbers", L"Bad", -1), -1);
    EXPECT_TRUE(ini.ReadBool(L"Numbers", L"On", false));
    EXPECT_TRUE(ini.ReadBool(L"Numbers", L"Missing", true));
    EXPECT_EQ(ini.ReadFloat(L"Numbers", L"Rate", 0), 2.5);
    EXPECT_EQ(ini.ReadFloat(L"Numbers", L"Bad", 7), 7);

    TStringList lines;
    ini.ReadSection(L"默认方案", lines);
    // The line without "=" is no key and is not listed.
    EXPECT_EQ(Items(lines), (std::vector<String>{L"ident", L"more"}));
}

TEST(IniText, WritingAndRoundTrip) {
    TMemIniFile ini;
    ini.WriteString(L"方案一", L"ident", L"a=1;\r\n\tb=2;\r\n;lost");
    ini.WriteInteger(L"Other", L"N", -5);
    ini.WriteBool(L"Other", L"Flag", true);
    ini.WriteFloat(L"Other", L"F", 0.1);
    // The new value takes the place of -5, so n stays first in its section.
    ini.WriteString(L"other", L"n", L"6"); // the same key, in the spelling written last
    EXPECT_EQ(ini.GetText(), L"[方案一]\r\nident=a=1;\r\n\tb=2;\r\n;lost\r\n\r\n"
                             L"[Other]\r\nn=6\r\nFlag=1\r\nF=0.1\r\n\r\n");

    TMemIniFile back(ini.GetText());
    TStringList text;
    back.GetStrings(text);
    // Lines of a multi-line value come back trimmed; a line starting with ";" is a comment.
    EXPECT_EQ(Items(text), (std::vector<String>{L"[方案一]", L"ident=a=1;", L"b=2;", L"", L"[Other]", L"n=6", L"Flag=1",
                                                L"F=0.1", L""}));
    EXPECT_EQ(back.ReadInteger(L"Other", L"N", 0), 6);
    // The first reading has already trimmed the lines and dropped the comment, so another round
    // changes nothing.
    EXPECT_EQ(TMemIniFile(back.GetText()).GetText(), back.GetText());

    text.Add(L"[New]");
    text.Add(L"k = v");
    back.SetStrings(text);
    EXPECT_EQ(back.ReadString(L"new", L"K"), L"v");
    back.Clear();
    EXPECT_EQ(back.GetText(), L"");
}

TEST(IniText, CaseSensitiveNames) {
    TMemIniFile ini(L"[Scheme]\r\nident=old\r\n");
    // Must come before the writes: otherwise both would land on the one loaded key and replace its
    // old value.
    ini.SetCaseSensitive(true);
    ini.WriteString(L"scheme", L"ident", L"new");
    ini.WriteString(L"Scheme", L"IDENT", L"other key");
    EXPECT_EQ(ini.ReadString(L"Scheme", L"ident"), L"old");
    EXPECT_EQ(ini.ReadString(L"scheme", L"ident"), L"new");
    EXPECT_EQ(ini.ReadString(L"Scheme", L"IDENT"), L"other key");
}
