// The cursors that a document over an outside model hands out: a new cursor per call, and the two
// cache-only scratch cursors, one of which labels the header cells for painting.
#include <gtest/gtest.h>

#include <map>

#include "grid/abstract/CustomGridData.h"
#include "grid/cells/CellProperty.h"

namespace {

// Texts and properties in memory; one merged field (2..3, 1..2).
class TSmallModel : public TCustomGridData {
public:
    int GetColCount() override { return 30; }
    int GetRowCount() override { return 15; }
    int GetColWidths(int) override { return 50; }
    int GetRowHeights(int) override { return 20; }
    // Reading through operator[] adds an empty string for a cell that has no entry, so a cell that
    // was never written reads as "".
    String GetCellData(int ColNum, int RowNum) override { return Texts[{ColNum, RowNum}]; }
    void SetCellData(int ColNum, int RowNum, const String& Value) override { Texts[{ColNum, RowNum}] = Value; }
    // The property is made at the first request and kept in the map. Later calls for the same cell
    // return the same object, so a change made through one reference is seen by the next caller.
    Ref<ICellProperty> GetCellProp(int ColNum, int RowNum) override {
        Ref<TCellPropertyImpl>& p = Props[{ColNum, RowNum}];
        if (!p) p = MakeRef<TCellPropertyImpl>();
        return p.Get();
    }
    Ref<ICellProperty> GetPropShortly(int ColNum, int RowNum) override { return GetCellProp(ColNum, RowNum); }
    // Any of the four cells of the merged field answers with the whole rectangle; the base class
    // answers for the others.
    bool GetCellField(int ColNum, int RowNum, int& Left, int& Top, int& Right, int& Bottom) override {
        if (ColNum >= 2 && ColNum <= 3 && RowNum >= 1 && RowNum <= 2) {
            Left = 2, Top = 1, Right = 3, Bottom = 2;
            return true;
        }
        return TCustomGridData::GetCellField(ColNum, RowNum, Left, Top, Right, Bottom);
    }

    std::map<std::pair<int, int>, String> Texts;
    std::map<std::pair<int, int>, Ref<TCellPropertyImpl>> Props;
};

TEST(ModelCursor, NewCursorsWriteToTheModel) {
    auto model = MakeRef<TSmallModel>();
    model->Texts[{2, 1}] = L"a";
    Ref<IGridCell> cell = model->GetCells(3, 2);
    // Cell (3, 2) lies inside the merged field, so the cursor reads and writes the text of the
    // field's top left cell, (2, 1). Its width covers both columns: 2 x 50 = 100.
    EXPECT_EQ(cell->GetCellData(), L"a");
    EXPECT_FALSE(cell->GetVisible());
    EXPECT_EQ(cell->GetCellWidth(), 100);
    cell->SetAsInteger(5);
    EXPECT_EQ((model->Texts[{2, 1}]), L"5");
    // The first cursor is still held here, so a different address does mean a second object and
    // not reused memory.
    EXPECT_NE(model->GetCells(3, 2).Get(), cell.Get());
}

TEST(ModelCursor, ScratchCursorsNeverWrite) {
    auto model = MakeRef<TSmallModel>();
    model->Texts[{5, 5}] = L"b";
    Ref<IGridCell> first = model->GetCellShortly(5, 5);
    EXPECT_EQ(first->GetCellData(), L"b");
    first->SetCellData(L"c");
    first->SetFontBold(true);
    EXPECT_EQ((model->Texts[{5, 5}]), L"b");
    EXPECT_FALSE(model->GetCellProp(5, 5)->GetFontBold());
    // The same object comes back for another cell. A caller must therefore finish with a scratch
    // cursor before asking for the next one, even if it holds a reference.
    EXPECT_EQ(model->GetCellShortly(1, 1).Get(), first.Get());
}

// Column labels count in letters without a zero: 1 is A, 26 is Z and 27 is AA. Row labels are
// plain numbers, and the corner (0, 0) has none. A header cell with its own text keeps it, and a
// cell that may not be read shows nothing.
TEST(ModelCursor, PaintCursorLabelsEmptyHeaderCells) {
    auto model = MakeRef<TSmallModel>();
    model->Texts[{4, 0}] = L"金额";
    model->Texts[{6, 6}] = L"secret";
    model->GetCellProp(6, 6)->SetCanRead(false);
    struct TCase {
        int col, row;
        const wchar_t* shown;
    } cases[] = {{27, 0, L"AA"}, {1, 0, L"A"}, {0, 12, L"12"}, {0, 0, L""}, {4, 0, L"金额"}, {6, 6, L""}};
    for (const TCase& k : cases) {
        SCOPED_TRACE(testing::Message() << k.col << "," << k.row);
        EXPECT_EQ(model->GetCellForPaint(k.col, k.row)->GetCellData(), k.shown);
    }
    // Labels and hidden texts exist in the cursor alone; the model's own texts are as before.
    EXPECT_EQ((model->Texts[{27, 0}]), L"");
    EXPECT_EQ((model->Texts[{6, 6}]), L"secret");
}

} // namespace
