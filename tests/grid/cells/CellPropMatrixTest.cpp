/*
 * Exercises the lookup tables of the grid's cell matrix, its save format and the checks on merged
 * cells. Most stream tests go through two helpers that turn a matrix into a byte string and back,
 * so a test can save a matrix, edit bytes at known places and load the result into another one.
 * Byte offsets are worked out from the table sizes, so a change of the format means changing them
 * here too. A rejected load has to raise and leave its target as it was, while an accepted one has
 * to give merged fields that are rectangles.
 */
#include "grid/cells/CellPropMatrix.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "grid/cells/GridCellError.h"
#include "support/Expect.h"
#include "support/Streams.h"

namespace {

// The byte string also serves as a snapshot: two equal results mean that nothing the stream
// carries has changed.
AnsiString Saved(TGridCellPropMatrix& m) {
    TMemoryStream s;
    m.SaveToStream(s);
    return Contents(s);
}

void LoadBytes(TGridCellPropMatrix& m, const AnsiString& bytes) {
    TMemoryStream s;
    SetContents(s, bytes);
    m.LoadFromStream(s);
}

TEST(CellPropTables, DefaultsAfterReset) {
    TGridCellPropMatrix m;
    m.Reset(3, 3);
    EXPECT_EQ(m.GetDftFontName(), L"宋体");
    EXPECT_EQ(m.GetDftFontSize(), 9.0);
    EXPECT_EQ(m.GetDftFontColor(), 0xFF000008u);
    EXPECT_EQ(m.GetDftBackColor(), 0xFF000005u);
    EXPECT_EQ(m.GetDftEdgeColor(), 0xFF00000Fu);
    EXPECT_EQ(m.BackPallette().GetCount(), 64);
    EXPECT_EQ(m.EdgePallette().GetCount(), 16);
    EXPECT_EQ(m.BackPallette().GetColor(1), 0xFF00000Fu);
    EXPECT_EQ(m.FontPallette().GetColor(57), 0x00A0E5FFu);
    EXPECT_EQ(m.EdgePallette().GetColor(15), 0x00008000u);
    EXPECT_EQ(m.FontPallette().GetColorIndex(0x00123456), 0); // not in the palette: the default
    EXPECT_EQ(m.FontPallette().GetColorIndex(0x00FF0000), 15);
    EXPECT_EQ(m.FontPallette().GetColor(64), m.GetDftFontColor()); // past the palette
    // Even with no colour set, the search for the unused mark answers 1, not 0, the index that a
    // failed search also gives.
    TColorPallette bare;
    bare.SetCount(4);
    EXPECT_EQ(bare.GetColorIndex(UnusedColor), 1);
}

TEST(CellPropTables, FontNamesAndSizes) {
    TFontNameDict d;
    d.SetDftFont(L"宋体");
    const int arial = d.Lookup(L"Arial");
    EXPECT_EQ(arial, 1);
    EXPECT_EQ(d.Lookup(L"ARIAL"), arial);
    EXPECT_EQ(d.GetFontName(5), L"宋体"); // empty entries read as the default
    // With the default at 0 and Arial at 1, these names take entries 2 to 63 and fill the table.
    // After that a lookup falls back to 0, while adding a name reports -1.
    for (int i = 2; i < 64; ++i) EXPECT_EQ(d.Lookup(L"F" + std::to_wstring(i)), i);
    EXPECT_EQ(d.Lookup(L"one too many"), 0);
    EXPECT_EQ(d.AddFontName(L"x"), -1);

    TFontSizeDict s;
    s.SetDftSize(9);
    // The sign is ignored and a size between entries is rounded: -9.75 is taken as 10 and gets
    // index 16. The extremes differ, as 400 gets the last index, 63, but 0.001 falls back to the
    // default at 0.
    struct {
        double size;
        int index;
    } sizes[] = {{9, 0}, {10, 16}, {400, 63}, {0.25, 2}, {0.001, 0}, {-9.75, 16}, {12, 19}};
    for (auto c : sizes) EXPECT_EQ(s.GetSizeIndex(c.size), c.index) << c.size;
    // Heights are pixels at 96 to the inch, so points are three quarters of them: 12 gives 9
    // points (index 0), 16 gives 12 (index 19), and 13 gives 9.75, which rounds to 10 (index 16).
    struct {
        double height;
        int index;
    } heights[] = {{12, 0}, {-12, 0}, {13, 16}, {16, 19}};
    for (auto c : heights) EXPECT_EQ(s.GetHeightIndex(c.height), c.index) << c.height;
    EXPECT_EQ(s.GetHeight(0), 12);
    EXPECT_EQ(s.GetSize(64), 9.0);
}

TEST(CellPropMatrixStream, RoundTripLayoutAndForcedEntries) {
    TGridCellPropMatrix m;
    m.Reset(4, 5);
    m.FontDict().Lookup(L"Arial");
    // Of these three colour changes just the edge one survives loading; back entry 0 and font
    // entry 1 are set again to system colours.
    m.BackPallette().SetColor(0, 0x111111);
    m.FontPallette().SetColor(1, 0x222222);
    m.EdgePallette().SetColor(3, 0x333333);
    ASSERT_TRUE(m.Merge(1, 2, 2, 3));
    const AnsiString bytes = Saved(m);
    EXPECT_EQ(IntAt(bytes, 0), 0x00030000);
    EXPECT_EQ(IntAt(bytes, 4), TMatrixStorage::StreamMark);
    EXPECT_EQ(IntAt(bytes, 8), 16);

    TGridCellPropMatrix back;
    // Starts at another size, so the load has to take the 4 by 5 dimensions from the stream.
    back.Reset(2, 2);
    LoadBytes(back, bytes);
    EXPECT_EQ(back.GetColCount(), 4);
    EXPECT_EQ(back.GetRowCount(), 5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(back.PropAt(c, r), m.PropAt(c, r));
    EXPECT_EQ(back.FontDict().GetFontName(1), L"Arial");
    EXPECT_EQ(back.EdgePallette().GetColor(3), 0x333333u);
    EXPECT_EQ(back.BackPallette().GetColor(0), 0xFF000005u); // forced
    EXPECT_EQ(back.FontPallette().GetColor(1), 0xFF00000Fu); // forced
    // Asks at the bottom right cell of the field, which must still lead to the whole of it.
    EXPECT_EQ(back.GetCellField(2, 3), (TGridField{1, 2, 2, 3}));
}

TEST(CellPropMatrixStream, BadStreamsRaiseAndChangeNothing) {
    TGridCellPropMatrix m;
    m.Reset(5, 6);
    m.Merge(2, 2, 4, 3);
    const AnsiString good = Saved(m);

    TGridCellPropMatrix target;
    target.Reset(3, 3);
    // A name that the good stream lacks, so a load that replaced the tables before failing would
    // show in the snapshot.
    target.FontDict().Lookup(L"Keep");
    const AnsiString before = Saved(target);

    AnsiString version = good;
    version[0] = 1; // 0x00030001
    EXPECT_RAISES(LoadBytes(target, version), EGridCell, L"不可识别的数据格式");

    // Every cut raises a stream or format error and leaves the matrix whole.
    for (size_t n = 0; n < good.size(); ++n) {
        EXPECT_THROW(LoadBytes(target, good.substr(0, n)), Exception) << n;
        // The same target serves every cut, so the test stops at the first change; later
        // comparisons would mean nothing.
        ASSERT_EQ(Saved(target), before) << n;
    }

    // A table count that the records cannot use.
    const size_t namesAt = good.size() - (4 + 64 * 4) * 4 - (4 + 16 * 4) - 4 - 64 * 4;
    AnsiString sizes = good;
    // Writes 65, low byte first, one more than the 64 entries a table has.
    std::memcpy(sizes.data() + namesAt, "\x41\0\0\0", 4);
    EXPECT_RAISES(LoadBytes(target, sizes), EGridCell, L"不可识别的数据格式");
    EXPECT_EQ(Saved(target), before);
}

// Every flipped byte either loads into a matrix whose fields are rectangles, or raises.
TEST(CellPropMatrixStream, FlippedBytesLoadSoundOrRaise) {
    TGridCellPropMatrix m;
    m.Reset(5, 6);
    m.Merge(2, 2, 4, 3);
    m.Merge(1, 4, 1, 5);
    const AnsiString good = Saved(m);
    // The fixed seed repeats the same flips on each run, so a failing position can be reproduced.
    std::mt19937 rng(7);
    for (size_t at = 0; at < good.size(); ++at)
        for (uint8_t bit : {uint8_t(1), uint8_t(0x80), uint8_t(1u << (rng() % 8))}) {
            AnsiString bad = good;
            bad[at] = char(bad[at] ^ bit);
            TGridCellPropMatrix t;
            t.Reset(2, 2);
            try {
                LoadBytes(t, bad);
            } catch (const Exception&) {
                continue;
            }
            // Stands outside the try block, so bad links that the load let through fail the test
            // instead of counting as a rejection.
            CheckMergeLinks(t.Storage());
            for (int32_t row = 0; row < t.GetRowCount(); ++row)
                for (int32_t col = 0; col < t.GetColCount(); ++col) {
                    int32_t l, tp, r, b;
                    if (!t.GetCellField(col, row, l, tp, r, b)) continue;
                    ASSERT_TRUE(l >= 1 && tp >= 1 && r < t.GetColCount() && b < t.GetRowCount());
                    ASSERT_TRUE(t.CellsMerged(l, tp, r, b)) << at;
                }
        }
}

TEST(CellPropMatrixStream, LinksOutOfTheMatrixRaise) {
    struct Case {
        const char* name;
        int col, row;
        // Link bits are 1 left, 2 right, 4 up and 8 down, and each needs its opposite in the
        // neighbour. In the unpaired case cell (2,2) points right, but (3,2) does not point back.
        uint8_t links;
    };
    const Case cases[] = {
        {"right off the border", 3, 1, 2},
        {"left into the header", 1, 1, 1},
        {"up into the header", 1, 1, 4},
        {"down off the border", 2, 3, 8},
        {"unpaired", 2, 2, 2},
        {"header cell", 0, 2, 8},
    };
    for (const Case& c : cases) {
        TShareStoreMatrix s(16);
        s.Reset(4, 4);
        // Cells may share storage after a reset; without this step the write below could change
        // other cells too.
        s.SegregateCell(c.col, c.row);
        *s.GetElemPtr(c.col, c.row) = c.links;
        EXPECT_RAISES(CheckMergeLinks(s), EGridCell, L"不可识别的数据格式");
    }
    // An L of three cells is no rectangle.
    TShareStoreMatrix l(16);
    l.Reset(4, 4);
    auto set = [&](int c, int r, uint8_t k) {
        l.SegregateCell(c, r);
        *l.GetElemPtr(c, r) = k;
    };
    set(1, 1, 2 | 8), set(2, 1, 1), set(1, 2, 4);
    // Every link has its partner here: (1,1) holds 10, (2,1) holds 1 and (1,2) holds 4. What fails
    // is the shape, since (2,2) is not linked in.
    EXPECT_RAISES(CheckMergeLinks(l), EGridCell, L"");
}

} // namespace

// A stream may hold shorter tables than the records can index; a reset gives the matrix whole
// tables again, so that new font names and colours are kept.
TEST(CellPropMatrixStream, ResetAfterShortTablesGivesWholeTables) {
    TGridCellPropMatrix m;
    m.Reset(3, 3);
    const AnsiString bytes = Saved(m);
    auto dictBytes = [](const TFontNameDict& d) {
        TMemoryStream s;
        d.SaveToStream(s);
        return Contents(s);
    };
    const AnsiString names = dictBytes(m.FontDict());
    // A fresh dictionary holds only empty names, so its bytes less the 4 of the count, shared out
    // over the entries, give the stored length of one.
    const size_t emptyName = (dictBytes(TFontNameDict()).size() - 4) / TFontNameDict::DefaultCount;
    const size_t at = bytes.find(names);
    ASSERT_NE(at, AnsiString::npos);
    AnsiString shortNames("\x01\0\0\0", 4);
    // Skips the old count and drops the empty entries at the end, leaving just the first name.
    // This needs a source dictionary with nothing but its default font.
    shortNames += names.substr(4, names.size() - 4 - (TFontNameDict::DefaultCount - 1) * emptyName);
    AnsiString edited = bytes;
    edited.replace(at, names.size(), shortNames);

    TGridCellPropMatrix target;
    target.Reset(3, 3);
    LoadBytes(target, edited);
    ASSERT_EQ(target.FontDict().GetCount(), 1);
    EXPECT_EQ(target.GetDftFontName(), L"宋体");

    target.Reset(4, 4);
    EXPECT_EQ(target.FontDict().GetCount(), TFontNameDict::DefaultCount);
    const int arial = target.FontDict().Lookup(L"Arial");
    // A full dictionary would answer 0, so another index shows that the reset brought back free
    // entries.
    EXPECT_NE(arial, 0);
    EXPECT_EQ(target.FontDict().GetFontName(arial), L"Arial");
}

// An edge palette stored as the pair of marks 0x20000000, 0x1FFFFFFF comes back as the 16 default
// edge colours, however many entries the stream gave it.
TEST(CellPropMatrixStream, MarkedEdgePaletteBecomesTheDefaults) {
    TGridCellPropMatrix m;
    m.Reset(3, 3);
    AnsiString bytes = Saved(m);
    // The edge palette is the last table in the stream, so cutting off its count and colours lets
    // a replacement be appended.
    bytes.resize(bytes.size() - (4 + TCellEdgePallette::DefaultCount * 4));
    // The first number is the entry count; the two marks follow as the only entries.
    const int32_t marked[] = {2, 0x20000000, 0x1FFFFFFF};
    bytes.append(reinterpret_cast<const char*>(marked), sizeof marked);
    TGridCellPropMatrix back;
    back.Reset(3, 3);
    LoadBytes(back, bytes);
    ASSERT_EQ(back.EdgePallette().GetCount(), TCellEdgePallette::DefaultCount);
    for (int i = 0; i < TCellEdgePallette::DefaultCount; ++i)
        EXPECT_EQ(back.EdgePallette().GetColor(i), m.EdgePallette().GetColor(i)) << i;
}
