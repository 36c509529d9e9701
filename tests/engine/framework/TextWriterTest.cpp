#include <gtest/gtest.h>

#include <random>

#include "engine/framework/TextReader.h"
#include "engine/framework/TextWriter.h"

TEST(TextWriter, RecordsFillersAndQuoting) {
    TStringStream out;
    TRuvTextWriter writer(&out);
    writer.SetField(0, "a");
    writer.SetField(2, "c");
    writer.WriteRecord();
    writer.ClearFields();
    writer.SetField(0, "x,y");
    writer.SetField(1, " ");
    writer.SetField(2, ToAnsi(L"27\" 显示器"));
    writer.WriteRecord();
    writer.Flush();
    EXPECT_EQ(out.DataString(), "a,qornull,c\r\n\"x,y\",\" \"," + ToAnsi(L"\"27\"\"\" 显示器\""));

    TStringStream braced;
    TRuvTextWriter bracketing(&braced);
    bracketing.SetBrackets("{", "}");
    bracketing.SetField(0, "x,y");
    bracketing.WriteRecord();
    bracketing.Flush();
    EXPECT_EQ(braced.DataString(), "{x,y}");
}

TEST(TextWriter, FixedWidthCutsBetweenCharacters) {
    TStringStream out;
    TRuvTextWriter writer(&out);
    writer.SetFixedWidth(4);
    writer.SetField(0, "ab");
    writer.SetField(1, "abcdef");
    writer.SetField(2, ToAnsi(L"a東東"));
    writer.SetField(3, "");
    writer.SetSkipEmpty(true); // an empty column still takes its width
    writer.WriteRecord();
    writer.Flush();
    EXPECT_EQ(out.DataString(), "ab  abcd" + ToAnsi(L"a東 ") + "    ");
}

TEST(TextWriter, AppendingStartsWithTheSeparator) {
    TStringStream out("old");
    out.Seek(0, TSeekOrigin::End);
    TRuvTextWriter writer(&out);
    writer.SetField(0, "new");
    writer.WriteRecord();
    writer.Flush();
    EXPECT_EQ(out.DataString(), "old\r\nnew");
}

namespace {
// Fields built from awkward pieces: double-byte characters whose trail bytes are separators, quotes
// and brackets, quote runs, separators and line breaks.
AnsiString AwkwardValue(std::mt19937& rng) {
    static const std::vector<AnsiString> pieces = {
        ToAnsi(L"東"), ToAnsi(L"儃"), ToAnsi(L"儅"), ToAnsi(L"僜"), ToAnsi(L"显示器"),
        "\"",          "\"\"",        ",",           ";",           "\r\n",
        "\r",          "\n",          " ",           "a",           "27",
        "{",           "}",           "|",           "\t"};
    AnsiString value;
    for (int n = int(rng() % 6); n > 0; --n) value += pieces[rng() % pieces.size()];
    return value;
}
} // namespace

// What the writer writes reads back as written, wherever the reader's buffer cuts it and whatever the
// separators. A quote that stands right before a separator inside a value is the one form that
// ordinary doubled-quote text claims for itself, so such values are left out. So is an empty last
// field: the reader keeps one only after a comma (a;b; has two fields), and a record of one empty
// field is nothing.
TEST(TextWriter, SeededRoundTripThroughTheReader) {
    const std::vector<AnsiString> columns = {",", ";", "|", "\t", ToAnsi(L"東"), "::"};
    const std::vector<AnsiString> rows = {"\r\n", "\n", "#", ";\r\n"};
    std::mt19937 rng(20261229);
    for (int round = 0; round < 400; ++round) {
        const AnsiString& column = columns[rng() % columns.size()];
        const AnsiString& row = rows[rng() % rows.size()];
        if (row.find(column) != AnsiString::npos) continue;
        auto quoteBeforeSeparator = [&](const AnsiString& v) {
            for (size_t at = v.find('"'); at != AnsiString::npos; at = v.find('"', at + 1)) {
                const AnsiView after = AnsiView(v).substr(at + 1);
                if (after.substr(0, column.size()) == column || after.substr(0, row.size()) == row) return true;
            }
            return false;
        };
        std::vector<std::vector<AnsiString>> records(1 + rng() % 4);
        TStringStream out;
        TRuvTextWriter writer(&out);
        writer.SetColumnSeparator(column);
        writer.SetRowSeparator(row);
        for (auto& record : records) {
            record.resize(1 + rng() % 5);
            writer.ClearFields();
            for (size_t i = 0; i < record.size(); ++i) {
                do record[i] = AwkwardValue(rng);
                while (quoteBeforeSeparator(record[i]) ||
                       (i + 1 == record.size() && record[i].empty() && (record.size() == 1 || column != ",")));
                writer.SetField(int32_t(i), record[i]);
            }
            writer.WriteRecord();
        }
        writer.Flush();
        for (size_t size : {8, 17, 4096}) {
            TRuvTextReader reader(size);
            reader.SetColumnSeparator(column);
            reader.SetRowSeparator(row);
            out.SetPosition(0);
            reader.SetStream(&out);
            for (const auto& record : records) {
                ASSERT_FALSE(reader.Eof()) << round;
                ASSERT_EQ(reader.FieldCount(), int32_t(record.size()))
                    << round << " size " << size << " " << testing::PrintToString(out.DataString());
                for (size_t i = 0; i < record.size(); ++i) EXPECT_EQ(reader.GetField(int32_t(i)), record[i]) << round;
                reader.Next();
            }
            EXPECT_TRUE(reader.Eof()) << round;
        }
    }
}
