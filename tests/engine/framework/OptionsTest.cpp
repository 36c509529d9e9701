#include <gtest/gtest.h>

#include <map>
#include <random>

#include "OptionPairs.h"
#include "engine/framework/Options.h"

TEST(Options, WrittenForms) {
    EXPECT_EQ(WriteOptions({{"k1", "2"}, {"k2", "a b"}}), "k1=2;\r\nk2=\"a b\"");
    EXPECT_EQ(WriteOptions({{"k", "x=1;\r\ny=2"}}), "k={\r\n\tx=1;\r\ny=2}");
    EXPECT_EQ(WriteOptions({{"k", "a;b"}}), "k={\r\n\ta;b}");
    EXPECT_EQ(WriteOptions({{"k", "\""}}), "k=\"\"\"");
    // a nested option string stays in braces, quotes and all; an odd quote with a separator is quoted
    EXPECT_EQ(WriteOptions({{"k", "q=\"\"\";\r\nf=\"a b\""}}), "k={\r\n\tq=\"\"\";\r\nf=\"a b\"}");
    EXPECT_EQ(WriteOptions({{"k", "a{b}"}}), "k={\r\n\ta{b}}");
    EXPECT_EQ(WriteOptions({{"k", "a\"=b"}}), "k=\"a\"\"\"=b\"");
    EXPECT_EQ(WriteOptions({{"k", "a}{"}}), "k=\"a}{\"");
}

TEST(Options, ReadingIsLenient) {
    EXPECT_EQ(ReadOptions(""), Pairs{});
    EXPECT_EQ(ReadOptions("alone"), (Pairs{{"alone", ""}}));
    EXPECT_EQ(ReadOptions("  a = 1 ;\n\tb=\"x y\";c=2"), (Pairs{{"a", "1"}, {"b", "x y"}, {"c", "2"}}));
    EXPECT_EQ(ReadOptions("a=x=y;b=1"), (Pairs{{"a", "x=y"}, {"b", "1"}}));
    // strings the earlier form wrote still read the same
    EXPECT_EQ(ReadOptions("k={\r\n\tx=1;\r\ny=2};\r\nz=\"a\"\"\"b\""), (Pairs{{"k", "x=1;\r\ny=2"}, {"z", "a\"b"}}));
    EXPECT_EQ(ReadOptions("k=\"a\"\"b\";z=1"), (Pairs{{"k", "a\"\"b"}, {"z", "1"}}));
}

namespace {
void Keep(void* data, const AnsiString& value) { static_cast<std::vector<AnsiString>*>(data)->push_back(value); }
} // namespace

TEST(Options, HandlersAndStop) {
    TStringStream stream("a=1;b=2;a=3");
    TOPtionsReader reader(stream);
    std::vector<AnsiString> seen;
    reader.RegisterHandler("a", Keep, &seen);
    reader.Execute();
    EXPECT_EQ(seen, (std::vector<AnsiString>{"1", "3"}));
    seen.clear();
    reader.OnUnknownOption = [&](const AnsiString&, const AnsiString&) { reader.Stop(); };
    reader.Execute();
    EXPECT_EQ(seen, (std::vector<AnsiString>{"1"}));
}

// Awkward values, alone and nested in a configuration text, come back as they were.
TEST(Options, SeededRoundTripAloneAndNested) {
    static const std::vector<AnsiString> pieces = {
        ";",           "=",     "{",     "}",       "\"",          "\"\"",        " ",
        "\r\n",        "\t",    ";\r\n", "{\r\n\t", ToAnsi(L"東"), ToAnsi(L"儃"), ToAnsi(L"儅"),
        ToAnsi(L"僜"), "C:\\a", "x",     ",",       "\"a b\",c"};
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        Pairs pairs;
        for (int n = 1 + int(rng() % 4); n > 0; --n) {
            AnsiString value;
            for (int k = int(rng() % 6); k > 0; --k) value += pieces[rng() % pieces.size()];
            pairs.emplace_back("key" + std::to_string(pairs.size()), value);
        }
        const AnsiString inner = WriteOptions(pairs);
        ASSERT_EQ(ReadOptions(inner), pairs) << inner;
        const Pairs outer = {{"engine", ToAnsi(L"文本文件")}, {"options", inner}, {"after", "1"}};
        const Pairs back = ReadOptions(WriteOptions(outer));
        ASSERT_EQ(back.size(), 3u);
        EXPECT_EQ(back[2], outer[2]);
        EXPECT_EQ(ReadOptions(back[1].second), pairs);
    }
}

// Cut and changed option strings never crash or hang.
TEST(Options, MutatedStringsAreSafe) {
    const AnsiString seed = WriteOptions({{"文件名", "C:\\x {y}=z.txt"},
                                          {"数据列", "\"a b\",c"},
                                          {"k", "a;b"},
                                          {"n", WriteOptions({{"x", "\"q\""}, {"y", "{"}})}});
    std::mt19937 rng(11);
    const char alphabet[] = "{}\";=\r\n\t \x96|";
    for (int round = 0; round < 2000; ++round) {
        AnsiString text = seed;
        for (int k = 1 + int(rng() % 4); k > 0 && !text.empty(); --k) {
            const size_t at = rng() % text.size();
            switch (rng() % 3) {
            case 0: text.erase(at, 1 + rng() % 3); break;
            case 1: text.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]); break;
            default: text[at] = alphabet[rng() % (sizeof alphabet - 1)]; break;
            }
        }
        const Pairs pairs = ReadOptions(text);
        EXPECT_LE(pairs.size(), text.size() + 1);
    }
}

// A text cut inside a double-byte character leaves a lone lead byte; the separator after it is still
// a separator, as no code page takes a byte below 0x40 for a trail byte.
TEST(Options, ALoneLeadByteBeforeASeparator) {
    const Pairs pairs = {{"k\xBC", "v"}, {"a", "b\xCE"}, {"n", "\xC4"}, {"last", "1"}};
    EXPECT_EQ(ReadOptions(WriteOptions(pairs)), pairs) << WriteOptions(pairs);
}
