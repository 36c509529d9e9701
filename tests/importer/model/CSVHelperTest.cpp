/*
 * Checks how CSV text is split into columns, edited through a line cursor and written back, and
 * how files are decoded. The helper works on one current line: Next moves on, Append adds a line
 * and makes it current, and the column calls act on that line. Several tests save and read the
 * same helper again, because an edited line has to reach the saved text without losing the cursor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "importer/model/CSVHelper.h"
#include "runtime/Stream.h"
#include "runtime/Windows.h"
#include "support/Expect.h"

namespace {
// Splits the first line of the text, since the cursor stands there after loading and is not moved.
std::vector<String> Columns(StringView line) {
    TCSVHelper csv;
    csv.LoadFromText(line);
    std::vector<String> cols;
    cols.reserve(size_t(csv.ColCount()));
    for (int i = 0; i < csv.ColCount(); ++i) cols.push_back(csv.GetCol(i));
    return cols;
}

// Append fixes the number of columns first, so an empty list still gives a record, a bare line
// break.
String Written(const std::vector<String>& values) {
    TCSVHelper csv;
    csv.Append(int32_t(values.size()));
    for (size_t i = 0; i < values.size(); ++i) csv.SetCol(int(i), values[i]);
    return csv.SaveToText();
}
} // namespace

TEST(CSVHelper, SplitsLines) {
    // Quotes count at the start of a column. Text after a closing quote starts a column of its
    // own, so "ab"cd gives ab and cd, and a quote left open takes in the rest of the line, comma
    // included.
    const struct {
        const wchar_t* line;
        std::vector<String> cols;
    } cases[] = {
        {L"a,\"b,c\",d", {L"a", L"b,c", L"d"}},
        {L"a,,b", {L"a", L"", L"b"}},
        {L"a,", {L"a", L""}},
        {L"\"x\"\"y\",z", {L"x\"y", L"z"}},
        {L"\"ab\"cd,e", {L"ab", L"cd", L"e"}},
        {L"\"open,end", {L"open,end"}},
        {L" a , b", {L" a ", L" b"}},
        {L"\"\"", {L""}},
        {L"\"a\",", {L"a", L""}},
    };
    for (const auto& c : cases) EXPECT_EQ(Columns(c.line), c.cols) << ToUtf8(c.line);

    TCSVHelper tabs;
    tabs.SetDelimiter(L'\t');
    tabs.LoadFromText(L"a\tb,c\t\"d\te\"");
    EXPECT_EQ(tabs.ColCount(), 3);
    EXPECT_EQ(tabs.GetCol(1), L"b,c");
    EXPECT_EQ(tabs.GetCol(2), L"d\te");
}

TEST(CSVHelper, AppendedLines) {
    TCSVHelper csv;
    csv.LoadFromText(L"x,y");
    csv.Append(3);
    EXPECT_EQ(csv.LineIndex(), 1);
    EXPECT_EQ(csv.LineCount(), 2);
    EXPECT_EQ(csv.ColCount(), 3);
    csv.SetCol(1, L"m");
    // A negative count is taken as zero columns; SetCol then widens the line as needed.
    csv.Append(-1);
    EXPECT_EQ(csv.ColCount(), 0);
    csv.SetCol(0, L"n");
    EXPECT_EQ(csv.SaveToText(), L"x,y\r\n,m,\r\nn\r\n");
    EXPECT_EQ(csv.GetCol(0), L"n"); // the saved line stays current
}

TEST(CSVHelper, WritesLinesThatReadBack) {
    EXPECT_EQ(Written({L"a", L"b,c"}), L"a,\"b,c\"\r\n");
    // A lone empty value is written as a pair of quotes, which tells it apart from a record
    // without columns, written as nothing but the line break.
    EXPECT_EQ(Written({L""}), L"\"\"\r\n");
    EXPECT_EQ(Written({}), L"\r\n");
    EXPECT_EQ(Written({L"say \"hi\"", L"x"}), L"\"say \"\"hi\"\"\",x\r\n");
    // A value holding a line break is quoted, so that the record stays one line for the host.
    EXPECT_EQ(Written({L"two\r\nlines", L"lf\nonly"}), L"\"two\r\nlines\",\"lf\nonly\"\r\n");
    const std::vector<String> values = {L"a,b", L"q\"q", L"", L" sp "};
    // The last two characters are the CR LF of the record, cut off so that just the columns are
    // compared.
    EXPECT_EQ(Columns(Written(values).substr(0, Written(values).size() - 2)), values);
}

TEST(CSVHelper, CursorAndLineNumbers) {
    TCSVHelper csv;
    csv.LoadFromText(L"h1,h2\r\n\r\nx\ry\nlast\n");
    EXPECT_EQ(csv.LineCount(), 5); // CR LF, an empty line, lone CR, lone LF; no line after the last break
    EXPECT_EQ(csv.ColCount(), 2);
    csv.Next();
    EXPECT_EQ(csv.ColCount(), 0); // an empty line has no columns
    csv.Next();
    csv.Next();
    EXPECT_RAISES(csv.RaiseErrorMessage(L"坏了"), Exception, L"第4行出现错误:坏了");
    csv.WarningErrorMessage(L"注意");
    csv.WarningErrorMessage(L"");
    EXPECT_EQ(csv.GetWarningMessages(), L"第4行出现错误:注意\r\n");
    // The helper holds a warning by now, so showing it on destruction is switched off before the
    // helper goes out of scope.
    csv.SetShowWaringsOnDestroying(false);
    // The first Next reaches the last line, index 4, and the second the end. A third one raises
    // instead of staying there.
    csv.Next();
    csv.Next();
    EXPECT_TRUE(csv.Eof());
    EXPECT_RAISES(csv.GetCol(0), Exception, L"行越界");
    EXPECT_RAISES(csv.ColCount(), Exception, L"行越界");
    EXPECT_RAISES(csv.Next(), Exception, L"行越界");

    TCSVHelper empty;
    empty.LoadFromText(L"");
    EXPECT_TRUE(empty.Eof());
    EXPECT_RAISES(empty.GetCol(0), Exception, L"行越界");
}

TEST(CSVHelper, ColumnsBeyondTheLine) {
    TCSVHelper csv;
    csv.LoadFromText(L"a,b\r\nnext");
    EXPECT_EQ(csv.GetCol(5), L"");
    // Setting an empty value beyond the line changes nothing, while setting x at index 5 widens
    // the line from 2 to 6 columns with empty ones between.
    csv.SetCol(5, L"");
    EXPECT_EQ(csv.SaveToText(), L"a,b\r\nnext\r\n");
    csv.SetCol(5, L"x");
    EXPECT_EQ(csv.ColCount(), 6);
    csv.Next(); // writes the edited line back
    EXPECT_EQ(csv.SaveToText(), L"a,b,,,,x\r\nnext\r\n");

    // A helper built with true raises for a column beyond the line, on reading as well as on
    // writing.
    TCSVHelper strict(true);
    strict.LoadFromText(L"a,b");
    EXPECT_RAISES(strict.GetCol(2), EListError, L"");
    EXPECT_RAISES(strict.SetCol(2, L"x"), EListError, L"");
}

TEST(CSVHelper, FilesByByteOrderMarkOrAnsi) {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const String path = String(folder) + L"csvhelper_test.csv";
    const auto load = [&](const AnsiString& bytes) {
        {
            // The inner block closes the stream before the helper opens the same path.
            TFileStream f(path, FileMode::Create);
            f.WriteBuffer(bytes.data(), int32_t(bytes.size()));
        }
        TCSVHelper csv;
        csv.LoadFromFile(path);
        return csv.GetCol(0) + L"|" + csv.GetCol(1);
    };
    EXPECT_EQ(load(ToGbk(L"资产,名称\r\n")), L"资产|名称");
    EXPECT_EQ(load("\xEF\xBB\xBF" + ToUtf8(L"資產,名")), L"資產|名");
    // The length is given because the text holds zero bytes: 2 for the mark and 6 for three
    // characters. The literal is split after FE, or the letter a would be read as part of the hex
    // escape.
    EXPECT_EQ(load(AnsiString("\xFF\xFE"
                              "a\0,\0b\0",
                              8)),
              L"a|b");
    EXPECT_EQ(load(AnsiString("\xFE\xFF\0a\0,\0b", 8)), L"a|b");

    TCSVHelper out;
    out.Append(2);
    out.SetCol(0, L"代码");
    out.SetCol(1, L"名称");
    out.SaveToFile(path);
    TMemoryStream saved;
    saved.LoadFromFile(path);
    // Saving writes ANSI bytes with no mark in front, the form that loading takes for unmarked
    // files.
    EXPECT_EQ(AnsiString(static_cast<char*>(saved.Memory()), size_t(saved.GetSize())), ToAnsi(L"代码,名称\r\n"));
    ::DeleteFileW(path.c_str());

    TCSVHelper missing;
    // The file was deleted just above. A failed load throws and leaves the helper empty, at its
    // end.
    EXPECT_THROW(missing.LoadFromFile(path), Exception);
    EXPECT_TRUE(missing.Eof());
}
