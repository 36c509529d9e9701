// The texts of the configuration methods: the escaped scheme text and the JSON result, the schemes'
// INI text, and the mapping sheet's lines.
#include <gtest/gtest.h>

#include "server/forms/Mapping.h"
#include "server/forms/ResultJson.h"
#include "server/forms/Schemes.h"

namespace {
// What a strict JSON reader gives for a string literal's content written by JsonEscape.
String JsonRead(StringView literal) {
    String out;
    for (size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] != L'\\') {
            out += literal[i];
            continue;
        }
        const wchar_t c = literal[++i];
        if (c == L'u') {
            out += wchar_t(std::stoi(String(literal.substr(i + 1, 4)), nullptr, 16));
            i += 4;
        } else {
            out += c == L'n'   ? L'\n'
                   : c == L'r' ? L'\r'
                   : c == L't' ? L'\t'
                   : c == L'b' ? L'\b'
                   : c == L'f' ? L'\f'
                               : c;
        }
    }
    return out;
}
} // namespace

TEST(SchemeEscape, EveryTextComesBackWholeBothWays) {
    const String texts[] = {
        L"",
        L"[默认方案]\r\nident=导入引擎名称=文本文件;\r\n\t文件名=C:\\盘点\\a.txt;\r\n",
        L"Export(2)=VAL(Import(2)) * 2\r\nFilter=A@B",
        L"\\\\server\\share\\\"quoted\" \\u0040 @@ ** \r\n\t\r\n",
        L"lone\rCR and lone\nLF and\ttab \x01",
    };
    for (const String& text : texts) {
        const String escaped = EscapeSchemeText(text);
        // Line breaks of schemes are CR LF; a lone CR or LF is kept as it is.
        if (text.find(L"lone") == String::npos) {
            EXPECT_EQ(escaped.find_first_of(L"\r\n"), String::npos);
        }
        EXPECT_EQ(UnescapeSchemeText(escaped), text) << ToUtf8(escaped);
        // The scheme member of the JSON result, read by a JSON reader, is the same text again.
        EXPECT_EQ(UnescapeSchemeText(JsonRead(JsonEscape(escaped))), text) << ToUtf8(escaped);
    }
    EXPECT_EQ(EscapeSchemeText(L"a\r\n\tb\r\nc*d@"), L"a@b*c\\u002Ad\\u0040");
}

TEST(SchemeEscape, TextsOfTheOlderEscapingReadAsBefore) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"[A]*ident=x;@y=1;*", L"[A]\r\nident=x;\r\n\ty=1;\r\n"},
        {L"C:\\\\data\\\\a.txt", L"C:\\data\\a.txt"},
        {L"say \\\"hi\\\"", L"say \"hi\""},
        {L"C:\\data", L"C:\\data"}, // a single backslash, as a JSON reader left it
    };
    for (const auto& [old, text] : cases) EXPECT_EQ(UnescapeSchemeText(old), text) << ToUtf8(old);
}

TEST(ResultJson, MembersInOrderWithoutBlanksAndEscaped) {
    EXPECT_EQ(BuildResultJson(2, L"", false, L""), L"{\"scheme\":\"\",\"IsSuccess\":\"false\",\"data\":\"\"}");
    EXPECT_EQ(BuildResultJson(1, L"", false, L""), L"{\"scheme\":\"\",\"IsSuccess\":\"false\"}");
    EXPECT_EQ(BuildResultJson(1, L"a\\u002Ab", true, L""), L"{\"scheme\":\"a\\\\u002Ab\",\"IsSuccess\":\"true\"}");
    // A quote, a backslash and the separators of the records text; a last NUL is left out.
    const String data = String(L"A\"1\\\x03\x1D"
                               L"x\x03\x1E") +
                        L'\0';
    EXPECT_EQ(BuildResultJson(2, L"s", true, data),
              L"{\"scheme\":\"s\",\"IsSuccess\":\"true\",\"data\":\"A\\\"1\\\\\\u0003\\u001dx\\u0003\\u001e\"}");
    EXPECT_EQ(JsonRead(JsonEscape(L"\r\n\t\b\f")), L"\r\n\t\b\f");
}

TEST(Schemes, SectionsReadInTheirOrderTrimmedAndWrittenBack) {
    const TSchemes schemes(
        L"junk before\r\n[默认方案]\r\nident = a=1;\r\n\t b=2;\r\n; a remark\r\n\r\n[资产]\r\nident=x\r\n");
    ASSERT_EQ(schemes.Count(), 2);
    EXPECT_EQ(schemes.Items()[0].Name, L"默认方案");
    EXPECT_EQ(schemes.Items()[1].Name, L"资产");
    EXPECT_EQ(schemes.Config(L"默认方案"), L"a=1;\r\nb=2;") << "the tab and the remark are gone";
    EXPECT_EQ(schemes.Text(), L"[默认方案]\r\nident=a=1;\r\nb=2;\r\n\r\n[资产]\r\nident=x\r\n\r\n");
    EXPECT_EQ(TSchemes(schemes.Text()).Text(), schemes.Text());
}

TEST(Schemes, NamesDifferingInLetterCaseAreTwoSchemes) {
    TSchemes schemes(L"[Stock]\r\nident=one\r\n");
    schemes.SetConfig(L"stock", L"two\r\n\tmore");
    schemes.SetConfig(L"Stock", L"three");
    ASSERT_EQ(schemes.Count(), 2);
    EXPECT_EQ(schemes.Config(L"Stock"), L"three");
    EXPECT_EQ(schemes.Config(L"stock"), L"two\r\nmore");
    schemes.Erase(L"STOCK");
    EXPECT_EQ(schemes.Count(), 2);
    schemes.Erase(L"stock");
    EXPECT_EQ(schemes.Text(), L"[Stock]\r\nident=three\r\n\r\n");
}

TEST(Mapping, LinesFillTheRowsOfTheirFieldsByPosition) {
    const TMapping m =
        TMapping::FromScript(L"Filter=A > 1\r\nEXPORT(1)= 2 \r\nexport(7)=far\r\nnonsense\r\nExport(x)=y", 3);
    EXPECT_EQ(m.Filter, L"A > 1");
    EXPECT_EQ(m.Expressions, (std::vector<String>{L"", L"2", L""}));
    EXPECT_EQ(m.ToScript(), L"Filter=A > 1\r\nExport(1)=2\r\n");

    // Two export fields of one name are two rows: each writes its own field.
    TMapping twins;
    twins.Expressions = {L"Import(0)", L"Import(1)"};
    EXPECT_EQ(twins.ToScript(), L"Export(0)=Import(0)\r\nExport(1)=Import(1)\r\n");
    EXPECT_EQ(TMapping::FromScript(twins.ToScript(), 2).Expressions, twins.Expressions);
}
