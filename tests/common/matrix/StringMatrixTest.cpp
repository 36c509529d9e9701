/*
 * Tests a matrix of strings built on the shared storage: its stream form, its text import and
 * export, and the string lists that present one row or column of it. Writes must reach one cell
 * even where rows are shared, so many checks read a neighbour after changing a cell. The text
 * tests use GBK bytes, where a character may take two bytes, to pin widths and separators.
 */
#include "common/matrix/StringMatrix.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "runtime/StringList.h"
#include "support/Expect.h"
#include "support/Streams.h"

namespace {

// Rewinds before reading and leaves the stream at its end, so a caller that wants to load from it
// must rewind again.
AnsiString Bytes(TStream& s) {
    s.SetPosition(0);
    AnsiString out(size_t(s.GetSize()), '\0');
    s.ReadBuffer(out.data(), int32_t(out.size()));
    return out;
}

AnsiString Exported(const TStringMatrix& m, char sep, bool quote) {
    TMemoryStream s;
    m.ExportText(s, 0, 0, m.ColCount() - 1, m.RowCount() - 1, sep, quote, false);
    return Bytes(s);
}

// Takes the texts row by row. There must be at least cols x rows of them, as the iterator is not
// checked against the end.
void Fill(TStringMatrix& m, int32_t cols, int32_t rows, std::initializer_list<const wchar_t*> texts) {
    m.Reset(cols, rows);
    auto t = texts.begin();
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c) m.SetCells(c, r, *t++);
}

} // namespace

TEST(StringMatrix, StreamFormIsColumnByColumn) {
    TStringMatrix m;
    m.Reset(2, 3);
    const wchar_t* texts[] = {L"a", L"b", L"c", L"d", L"e", L"f"};
    for (int i = 0; i < 6; ++i) m.SetCells(i / 3, i % 3, texts[i]); // column 0 holds a, b, c
    TMemoryStream s;
    m.SaveToStream(s);
    // Two counts, then for each cell a four-byte length and its text: 8 + 6 x 5 = 38 bytes. The
    // literal is broken before each letter because a hex escape would swallow a to f as further
    // digits.
    const AnsiString expected("\x02\x00\x00\x00\x03\x00\x00\x00"
                              "\x01\x00\x00\x00"
                              "a\x01\x00\x00\x00"
                              "b\x01\x00\x00\x00"
                              "c\x01\x00\x00\x00"
                              "d\x01\x00\x00\x00"
                              "e\x01\x00\x00\x00"
                              "f",
                              8 + 6 * 5);
    ASSERT_EQ(Bytes(s), expected);
    s.SetPosition(0);
    TStringMatrix loaded;
    loaded.LoadFromStream(s);
    EXPECT_EQ(loaded.GetCells(1, 2), L"f");
    EXPECT_EQ(loaded.GetCells(0, 1), L"b");
}

TEST(StringMatrix, WritesNeverLeakIntoSharedCells) {
    TStringMatrix m;
    m.Reset(5, 5);
    m.SetCells(0, 0, L"x");
    EXPECT_EQ(m.Storage().Storage().SlotCount(), 2);
    EXPECT_EQ(m.Storage().Storage().ElemCount(), 2);
    EXPECT_EQ(m.GetCells(4, 4), L"");
    // Had this write split the storage, the counts would rise although no cell reads differently.
    m.SetCells(1, 1, L""); // already empty: nothing is made private
    EXPECT_EQ(m.Storage().Storage().SlotCount(), 2);

    m.SetCells(2, 3, L"row");
    // The two copies go in above, so the original row 3 is now row 5 and all three share one slot.
    m.DuplicateRow(3, 1, 2, 0); // two shared copies of row 3 on top
    EXPECT_EQ(m.GetCells(2, 0), L"row");
    m.SetCells(2, 0, L"changed");
    EXPECT_EQ(m.GetCells(2, 1), L"row");
    EXPECT_EQ(m.GetCells(2, 5), L"row");

    TStringMatrix copy;
    copy.Assign(m);
    // Assign must leave the two matrices independent: a write to the copy may not show in the
    // source.
    copy.SetCells(2, 5, L"copy");
    EXPECT_EQ(m.GetCells(2, 5), L"row");
    copy.Reverse();
    EXPECT_EQ(copy.GetCells(2, 5), L"copy");
    EXPECT_EQ(copy.GetCells(2, 0), L"changed");

    // Row 1 still shares its storage with row 5, so clearing has to separate the two before it
    // empties the cells.
    m.ClearCells(0, 0, 2, 1);
    EXPECT_EQ(m.GetCells(2, 0), L"");
    EXPECT_EQ(m.GetCells(2, 1), L"");
    EXPECT_EQ(m.GetCells(2, 5), L"row"); // shared with the cleared rows, and kept
    EXPECT_RAISES(m.GetCells(5, 0), EDynArrError, L"DA下标〖5〗非法");
}

TEST(StringMatrix, TextExport) {
    TStringMatrix m;
    Fill(m, 2, 2, {L"a", L"b", L"c", L"d"});
    // Line breaks stand between rows but not after the last, and one zero byte closes the text: 3
    // + 2 + 3 + 1 = 9.
    EXPECT_EQ(Exported(m, ',', true), AnsiString("a,b\r\nc,d\0", 9));

    // Quoted when it begins with a quote or holds the separator, so that it reads back whole.
    Fill(m, 3, 1, {L"\"q\" x", L"1,5", L"東|"});
    EXPECT_EQ(Exported(m, ',', true), ToGbk(L"\"\"\"q\"\" x\",\"1,5\",東|") + '\0');
    // The second GBK byte of 東 equals the separator used here, so both directions must step by
    // whole characters and not by bytes.
    TStringStream back(Exported(m, '|', true));
    TStringMatrix read;
    read.LoadText(back, true, '|');
    ASSERT_EQ(read.ColCount(), 3);
    EXPECT_EQ(read.GetCells(0, 0), L"\"q\" x");
    EXPECT_EQ(read.GetCells(2, 0), L"東|");

    // Fixed width pads with spaces and never cuts a character in two.
    Fill(m, 2, 1, {L"中文", L"a中文b"});
    TMemoryStream fixed;
    m.ExportText(fixed, 0, 0, 1, 0, 6, true, false);
    // At width 6 the first text needs 4 bytes and gets two spaces, while the second fills its
    // field exactly.
    EXPECT_EQ(Bytes(fixed), ToGbk(L"中文  a中文b") + '\0');
    TMemoryStream narrow;
    m.ExportText(narrow, 0, 0, 1, 0, 3, false, false);
    // Three bytes hold one two-byte character and a space; half of the next character would fit
    // but is left out. With the flag off the space comes in front.
    EXPECT_EQ(Bytes(narrow), ToGbk(L" 中a中") + '\0');

    TMemoryStream reversed;
    Fill(m, 2, 2, {L"a", L"b", L"c", L"d"});
    // The last flag swaps rows and columns, so the first line holds column 0.
    m.ExportText(reversed, 0, 0, 1, 1, '\t', false, true);
    EXPECT_EQ(Bytes(reversed), AnsiString("a\tc\r\nb\td\0", 9));
}

TEST(StringMatrix, TextImport) {
    TStringStream text("a,b\r\nc,d,e,f\r\ng,h,i");
    TStringMatrix m;
    m.LoadText(text, false, ',');
    // The longest line sets the column count, and shorter lines are filled with empty cells.
    EXPECT_EQ(m.ColCount(), 4);
    EXPECT_EQ(m.RowCount(), 3);
    EXPECT_EQ(m.GetCells(3, 1), L"f");
    EXPECT_EQ(m.GetCells(3, 0), L"");

    TStringMatrix target;
    target.Reset(4, 4);
    TStringStream part("1,2\r\n3,4");
    EXPECT_TRUE(target.ImportText(part, 1, 1, 2, 2, ',', false, false, false));
    EXPECT_EQ(target.GetCells(2, 2), L"4");
    EXPECT_EQ(target.GetCells(1, 1), L"1");
    TStringStream small("9");
    target.ImportText(small, 0, 0, 1, 1, ',', false, false, false); // smaller than the rectangle: nothing
    EXPECT_EQ(target.GetCells(1, 1), L"1");
    TStringStream fixed(ToGbk(L"ab中文"));
    // Two cells of two bytes take the first four bytes of the line; the last character has no cell
    // and is dropped.
    target.ImportText(fixed, 0, 3, 1, 3, 2, false, false, false);
    EXPECT_EQ(target.GetCells(0, 3), L"ab");
    EXPECT_EQ(target.GetCells(1, 3), L"中");
}

TEST(StringMatrix, GridStrings) {
    TStringMatrix m;
    Fill(m, 2, 3, {L"a", L"p", L"b", L"q", L"c", L"r"});
    // The list works directly on the matrix column and its length stays at the row count.
    // Inserting therefore pushes the last text out, here r, and deleting brings in an empty one at
    // the end.
    auto col = m.CreateColStrings(1);
    col->Insert(0, L"x");
    EXPECT_EQ(col->GetText(), L"x\r\np\r\nq\r\n");
    col->Delete(1);
    EXPECT_EQ(col->GetText(), L"x\r\nq\r\n\r\n");
    col->Move(0, 2);
    EXPECT_EQ(col->GetText(), L"q\r\n\r\nx\r\n");
    EXPECT_EQ(m.GetCells(0, 0), L"a"); // the other column stays
    // Adding would need another row, which a view of one column cannot make.
    EXPECT_RAISES(col->Add(L"y"), EStringListError, L"该操作无效，或不被支持");
    EXPECT_RAISES(col->Get(3), EStringListError, L"下标(3)非法");
    EXPECT_RAISES(m.CreateRowStrings(3), EStringListError, L"下标(3)非法");

    auto row = m.CreateRowStrings(2);
    // The row has two cells, so the third line finds no place.
    row->SetText(L"1\r\n2\r\n3\r\n");
    EXPECT_EQ(m.GetCells(0, 2), L"1");
    EXPECT_EQ(m.GetCells(1, 2), L"2");
    TStringList one;
    one.Add(L"only");
    // A shorter list empties the cells it does not reach.
    row->Assign(one);
    EXPECT_EQ(row->Get(0), L"only");
    EXPECT_EQ(row->Get(1), L"");
}

TEST(StringMatrix, DamagedStreamsLoadOrRaise) {
    TStringMatrix m;
    Fill(m, 3, 2, {L"名称", L"", L"a", L"東京", L"b", L"数量"});
    TMemoryStream good;
    m.SaveToStream(good);
    const AnsiString bytes = Bytes(good);
    std::mt19937 rng(21);
    for (int round = 0; round < 500; ++round) {
        TStringStream in(Damaged(bytes, round, rng));
        TStringMatrix loaded;
        try {
            loaded.LoadFromStream(in);
        } catch (const Exception&) {
        }
        // Runs after a refused load too, so whatever state the matrix is left in must be readable.
        for (int32_t c = 0; c < loaded.ColCount(); ++c)
            for (int32_t r = 0; r < loaded.RowCount(); ++r) loaded.GetCells(c, r);
    }
    // Eight bytes promise over four billion cells; the counts have to be refused before room is
    // made for them.
    TStringStream huge(AnsiString("\xff\xff\x00\x00\xff\xff\x00\x00", 8));
    EXPECT_RAISES(m.LoadFromStream(huge), EMatrix, L"65535 x 65535");
    TStringStream noColumns(AnsiString("\x00\x00\x00\x00\xff\xff\xff\x7f", 8));
    EXPECT_RAISES(m.LoadFromStream(noColumns), EMatrix, L"0 x 2147483647");
    // Without columns no cell data follows, so a modest row count is accepted where the huge one
    // above is not.
    TStringStream fewRows(AnsiString("\x00\x00\x00\x00\x10\x00\x00\x00", 8));
    m.LoadFromStream(fewRows);
    EXPECT_EQ(m.RowCount(), 16);
}
