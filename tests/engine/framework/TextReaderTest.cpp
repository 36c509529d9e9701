/*
 * Feeds byte strings to TRuvTextReader and compares the records it splits them into with literal
 * rows. Read builds a fresh reader for one case, while ReadAll drives a reader the caller has set
 * up, so a test can change settings and read again with the same object. Small buffer sizes make
 * separators, quotes and double-byte characters fall across refills.
 */
#include <gtest/gtest.h>

#include "engine/framework/TextReader.h"
#include "support/Expect.h"

namespace {
using Rows = std::vector<std::vector<AnsiString>>;

Rows ReadAll(TRuvTextReader& reader, const AnsiString& text) {
    TStringStream stream(text);
    reader.SetStream(&stream);
    Rows rows;
    // SetStream already stands on the first record, so the loop collects fields before it calls
    // Next. The guard turns a reader that stops advancing into a wrong result instead of a hang.
    for (int guard = 0; !reader.Eof() && guard < 100000; ++guard, reader.Next()) {
        rows.emplace_back();
        for (int32_t i = 0; i < reader.FieldCount(); ++i) rows.back().emplace_back(reader.GetField(i));
    }
    // The stream is a local, so the reader must let go of it before this function returns.
    reader.SetStream(nullptr);
    return rows;
}

Rows Read(const AnsiString& text, AnsiView columnSeparator = ",", size_t bufferSize = 64) {
    TRuvTextReader reader(bufferSize);
    reader.SetColumnSeparator(columnSeparator);
    return ReadAll(reader, text);
}
} // namespace

TEST(TextReader, RecordsAndFields) {
    EXPECT_EQ(Read("a,b\r\nc"), (Rows{{"a", "b"}, {"c"}}));
    EXPECT_EQ(Read("a,b\r\nc\r\n"), (Rows{{"a", "b"}, {"c"}}));
    EXPECT_EQ(Read("a\r\n\r\nb"), (Rows{{"a"}, {}, {"b"}}));
    EXPECT_EQ(Read("a,b,"), (Rows{{"a", "b", ""}}));
    EXPECT_EQ(Read("a;b;", ";"), (Rows{{"a", "b"}}));
    EXPECT_EQ(Read(""), Rows{});
    // ordinary doubled-quote text splits by quote pairs; only the enclosing quotes go
    EXPECT_EQ(Read("\"a\"\",b\",c"), (Rows{{"a\"\",b", "c"}}));
    EXPECT_EQ(Read("\"say \"\"hi\"\"\",x"), (Rows{{"say \"\"hi", "x"}}));
    // the writer's own tripled form reads back
    const AnsiString monitor = ToAnsi(L"\"27\"\"\" 显示器\",b\r\nc");
    EXPECT_EQ(Read(monitor), (Rows{{ToAnsi(L"27\" 显示器"), "b"}, {"c"}}));
    EXPECT_EQ(Read("\"x\"\"\"\",y"), (Rows{{"x\"", "y"}}));
    // a line break inside quotes stays in the record
    EXPECT_EQ(Read("\"a\r\nb\",c\r\nd"), (Rows{{"a\r\nb", "c"}, {"d"}}));
}

TEST(TextReader, LastRecordKeepsBytesOfTheSeparator) {
    TRuvTextReader reader(16);
    reader.SetRowSeparator("cba");
    reader.SetColumnSeparator(",");
    EXPECT_EQ(ReadAll(reader, "x,ycbaab,c"), (Rows{{"x", "y"}, {"ab", "c"}}));
    reader.SetRowSeparator("\r\n");
    EXPECT_EQ(ReadAll(reader, "a\r\nb\r"), (Rows{{"a"}, {"b\r"}}));
}

TEST(TextReader, RecordsReadTheSameAtEveryBufferSize) {
    const AnsiString text = ToAnsi(L"東|\"儃;\r\n僜\",\"27\"\"\" 显示器\";儅\r\n") + AnsiString(5000, 'x') + "\r\nend";
    TRuvTextReader whole(1 << 16);
    whole.SetColumnSeparator(";");
    const Rows expected = ReadAll(whole, text);
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(expected[0][0], ToAnsi(L"東|\"儃;\r\n僜\",\"27\" 显示器\""));
    EXPECT_EQ(expected[1][0].size(), 5000u);
    for (size_t size : {8, 9, 10, 13, 4096}) {
        TRuvTextReader reader(size);
        reader.SetColumnSeparator(";");
        EXPECT_EQ(ReadAll(reader, text), expected) << size;
    }
    // a buffer full of carriage returns still moves on
    TRuvTextReader reader(8);
    EXPECT_EQ(ReadAll(reader, AnsiString(40, '\r') + "\r\nz").size(), 2u);
}

TEST(TextReader, AnOverlongRecordIsAnError) {
    TRuvTextReader reader(16);
    reader.SetMaxRecordSize(100);
    // The quote never closes, so the line break after the 500 bytes does not end the record and it
    // grows past 100.
    TStringStream stream("ok\r\n\"" + AnsiString(500, 'x') + "\r\nmore");
    reader.SetStream(&stream);
    EXPECT_EQ(reader.GetField(0), "ok");
    EXPECT_RAISES(reader.Next(), EReadError, L"文本记录超过 100 字节");
}

TEST(TextReader, FixedPositionsEndBetweenCharacters) {
    TRuvTextReader reader;
    reader.SetColumnPositions({3, 6, 10});
    EXPECT_EQ(ReadAll(reader, "abcdefghijklmnop"), (Rows{{"abc", "def", "ghij", "klmnop"}}));
    const AnsiString han = ToAnsi(L"ab東cd");
    // Offset 3 falls inside 東, which takes offsets 2 and 3, so the cut moves back to 2.
    reader.SetColumnPositions({3});
    EXPECT_EQ(ReadAll(reader, han), (Rows{{"ab", ToAnsi(L"東cd")}}));
    // a trail byte that looks like a lead byte does not move the cut
    const AnsiString two = ToAnsi(L"東東x");
    // 東東x has 5 bytes. The cut at 3 would split the second 東 and moves back to 2, where the
    // previous cut stands, so the middle field is empty.
    reader.SetColumnPositions({2, 3});
    EXPECT_EQ(ReadAll(reader, two), (Rows{{ToAnsi(L"東"), "", ToAnsi(L"東x")}}));
}

TEST(TextReader, LeadingCharacterMode) {
    TRuvTextReader reader;
    reader.SetColumnSeparator("|,");
    reader.SetLeading(true);
    // Each character of the separator string splits by itself here, and the blanks before the
    // first one give no field.
    EXPECT_EQ(ReadAll(reader, "  |a  |b,c"), (Rows{{"a  ", "b", "c"}}));
}
