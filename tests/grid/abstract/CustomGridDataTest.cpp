// The abstract grid data: what a model must provide raises until it does, the optional parts do
// nothing, and merge queries, copies, clearing, duplication, the clipboard text and text edits work on
// any model through the overridable operations.
#include <gtest/gtest.h>

#include <vector>

#include "TestProp.h"
#include "grid/abstract/CustomGridData.h"
#include "grid/api/IntfFactory.h"
#include "support/Expect.h"

namespace {

const wchar_t* const Unsupported = L"方法没有实现或不支持";

// A small card model: texts and properties in memory, column widths, row heights and merged fields.
// It announces its text changes and listeners may refuse them. One cell can be made to fail reading.
class TCardModel : public TCustomGridData {
public:
    TCardModel(int cols = 4, int rows = 5) { Resize(cols, rows); }

    int GetColCount() override { return FCols; }
    int GetRowCount() override { return FRows; }
    // Sizes are worked out from the index, so an expected number names its line: 62 can only be
    // column 2, and 22 only row 2. There is no range check here.
    int GetColWidths(int Index) override { return 60 + Index; }
    int GetRowHeights(int Index) override { return 20 + Index; }
    bool GetColAutoSize(int Index) override { return Index == 2; }
    // The failing cell raises only on reading; it can still be written, and Text() still reaches
    // it.
    String GetCellData(int ColNum, int RowNum) override {
        if (ColNum == FailCol && RowNum == FailRow) throw EGridError(L"unreadable");
        return Cell(ColNum, RowNum).Text;
    }
    // The listeners get a copy of the text, which they may change, and a flag they may clear. A
    // refused change returns quietly before anything is stored or recorded. The state is noted
    // between the two announcements, so StatesSeen gets one entry for each accepted write.
    void SetCellData(int ColNum, int RowNum, const String& Value) override {
        String text = Value;
        bool canChange = true;
        EventAgent().BeforeDataChange(ColNum, RowNum, text, canChange);
        if (!canChange) return;
        Cell(ColNum, RowNum).Text = text;
        StatesSeen.push_back(GetCurrentState());
        EventAgent().AfterDataChange(ColNum, RowNum);
    }
    Ref<ICellProperty> GetCellProp(int ColNum, int RowNum) override { return Cell(ColNum, RowNum).Prop; }
    // The value is assigned into the cell's own property object, so a reference handed out earlier
    // by GetCellProp goes on showing the cell.
    void SetCellProp(int ColNum, int RowNum, ICellProperty* Value) override {
        Cell(ColNum, RowNum).Prop->Assign(Value);
    }
    // Field edges are inclusive and the first match in Fields wins, so tests should list fields
    // that do not overlap. A cell outside them is left to the base class, which answers with the
    // cell itself: (5,5) gives {5,5,5,5}.
    bool GetCellField(int ColNum, int RowNum, int& Left, int& Top, int& Right, int& Bottom) override {
        for (const TGridField& f : Fields) {
            if (ColNum >= f.Left && ColNum <= f.Right && RowNum >= f.Top && RowNum <= f.Bottom) {
                Left = f.Left, Top = f.Top, Right = f.Right, Bottom = f.Bottom;
                return true;
            }
        }
        return TCustomGridData::GetCellField(ColNum, RowNum, Left, Top, Right, Bottom);
    }
    void Reset(int NewColCount, int NewRowCount) override { Resize(NewColCount, NewRowCount); }

    TTestProp& Prop(int col, int row) { return *Cell(col, row).Prop; }
    String Text(int col, int row) { return Cell(col, row).Text; }
    // Writes straight into the cells, past SetCellData: no listener is asked and StatesSeen stays
    // empty, so whatever a test finds there came from the operation under test. The text is
    // "column,row", which shows where a copied cell came from.
    void Fill() {
        for (int c = 0; c < FCols; ++c)
            for (int r = 0; r < FRows; ++r) Cell(c, r).Text = std::to_wstring(c) + L"," + std::to_wstring(r);
    }

    std::vector<TGridField> Fields;
    std::vector<TGridSpecialState> StatesSeen;
    // -1 matches no cell of the model, so nothing fails until a test sets both.
    int FailCol = -1, FailRow = -1;

private:
    struct TCell {
        String Text;
        Ref<TTestProp> Prop = MakeRef<TTestProp>();
    };
    // Clearing first makes every cell new. Without it resize would keep old cells, and their texts
    // would turn up at other coordinates once the column count changed.
    void Resize(int cols, int rows) {
        FCols = cols, FRows = rows;
        FCells.clear();
        FCells.resize(size_t(cols * rows)); // each cell with a property object of its own
    }
    // Cells lie row by row: in a model of 4 columns, cell (2,3) is at 3 * 4 + 2 = 14. The check
    // has to cover both coordinates, since a column that is too large would otherwise land in the
    // next row.
    TCell& Cell(int col, int row) {
        if (col < 0 || col >= FCols || row < 0 || row >= FRows) throw EGridError(L"bad cell");
        return FCells[size_t(row * FCols + col)];
    }
    int FCols = 0, FRows = 0;
    std::vector<TCell> FCells;
};

// A model that overrides nothing.
class TBareModel : public TCustomGridData {};

// Answers requests for the two interfaces and leaves obj alone for others. The grid made here is
// only 1 by 1, so a document obtained this way has to be resized before it can take the cells of a
// larger one.
void ModelCreator(const GUID& iid, Ref<IUnknown>& obj) {
    if (IsEqualIID(iid, IidOf<IGridData>())) obj = static_cast<IGridData*>(MakeRef<TCardModel>(1, 1).Get());
    if (IsEqualIID(iid, IidOf<ICellProperty>())) obj = MakeRef<TTestProp>().Get();
}

// The factory is set up before the creator is registered with it, and taken down after each test,
// so no registration passes from one test to the next.
class CustomGridData : public ::testing::Test {
protected:
    void SetUp() override {
        InitGridIntfFactory();
        RegisterGridIntfCreator(ModelCreator);
    }
    void TearDown() override { DoneGridIntfFactory(); }
};

TEST_F(CustomGridData, MandatoryOperationsRaiseAndOptionalOnesDoNothing) {
    auto bare = MakeRef<TBareModel>();
    IGridData& data = *bare;
    EXPECT_RAISES(data.GetColCount(), EGridError, Unsupported);
    EXPECT_RAISES(data.GetRowHeights(1), EGridError, Unsupported);
    EXPECT_RAISES(data.GetCellData(1, 1), EGridError, Unsupported);
    EXPECT_RAISES(data.SetCellData(1, 1, L"x"), EGridError, Unsupported);
    EXPECT_RAISES(data.SetCellProp(1, 1, nullptr), EGridError, Unsupported);
    EXPECT_RAISES(data.SetGridDataName(L"x"), EGridError, Unsupported);
    EXPECT_RAISES(data.InsertRow(1), EGridError, Unsupported);
    EXPECT_RAISES(data.MoveCol(1, 2), EGridError, Unsupported);
    EXPECT_RAISES(data.Merge(1, 1, 2, 2), EGridError, Unsupported);
    EXPECT_RAISES(data.GetColPtrs(1), EGridError, Unsupported);
    // Only a real class name asks for the missing feature. An empty one, as in the next lines,
    // changes nothing and is accepted.
    EXPECT_RAISES(data.SetCellClass(1, 1, L"类"), EGridError, Unsupported);
    data.SetCellClass(1, 1, L"");
    data.SetCellScript(1, 1, L"");
    EXPECT_EQ(data.GetCellClass(1, 1), L"");
    // The flag is ignored rather than stored, so the model still reports itself unmodified.
    data.SetModified(true);
    EXPECT_FALSE(data.GetModified());
    EXPECT_FALSE(data.CanUndo());
    data.Undo(1);
    EXPECT_EQ(data.GetUndoTitle(), L"");
    EXPECT_EQ(data.BeginFieldUndo(L"t", 1, 1, 2, 2), nullptr);
    EXPECT_EQ(data.GetUndoManager(), nullptr);
    EXPECT_FALSE(data.UnMerge(1, 1)); // the cell is not merged, so nothing is asked of the model
    // These two texts are kept by the base class itself, so even a model that overrides nothing
    // gives them back.
    data.SetGridDataClass(L"卡片");
    data.SetReferenceBase(L"基准");
    EXPECT_EQ(data.GetGridDataClass(), L"卡片");
    EXPECT_EQ(data.GetReferenceBase(), L"基准");
    // The name is the class name and the object's address.
    wchar_t address[16];
    // The cast keeps 32 bits of the address, so the result is an underscore and eight hex digits;
    // with the terminator that is 10 of the 16 characters.
    std::swprintf(address, 16, L"_%08X", unsigned(reinterpret_cast<uintptr_t>(bare.Get())));
    EXPECT_EQ(data.GetGridDataName(), String(L"(anonymous namespace)::TBareModel") + address);
}

class TTextStore : public ComObject<IGridCellDataStore> {
public:
    // Text is returned for every column, but only column 1 is marked as handled. The test below
    // reads column 2 and expects the usual exception, so the returned text must not be used when
    // Handled is false.
    String ReadCellData(int ColNum, int RowNum, bool& Handled) override {
        Handled = ColNum == 1;
        return L"store " + std::to_wstring(RowNum);
    }
    void WriteCellData(int ColNum, int, const String& Text, bool& Handled) override {
        Handled = ColNum == 1;
        if (Handled) Written += Text;
    }
    String ReadSaveData(int, int, bool&) override { return String(); }
    Ref<IUnknown> GetCellDataObject(int, int) override { return nullptr; }
    String Written;
};

TEST_F(CustomGridData, AnInstalledTextStoreServesTheCellsItHandles) {
    auto bare = MakeRef<TBareModel>();
    auto store = MakeRef<TTextStore>();
    // Setting a store returns the one it replaces: nothing here, and this store when it is removed
    // below. After the removal column 1 raises again.
    EXPECT_FALSE(bare->SetCellDataStore(store.Get()));
    EXPECT_EQ(bare->GetCellData(1, 7), L"store 7");
    bare->SetCellData(1, 2, L"新");
    EXPECT_EQ(store->Written, L"新");
    EXPECT_RAISES(bare->GetCellData(2, 1), EGridError, Unsupported);
    EXPECT_RAISES(bare->SetCellData(2, 1, L"x"), EGridError, Unsupported);
    EXPECT_EQ(bare->SetCellDataStore(nullptr).Get(), static_cast<IGridCellDataStore*>(store.Get()));
    EXPECT_RAISES(bare->GetCellData(1, 1), EGridError, Unsupported);
}

TEST_F(CustomGridData, MergeQueriesFollowTheModelsFields) {
    auto model = MakeRef<TCardModel>(8, 8);
    IGridData& data = *model;
    // The corners are given the wrong way round on purpose. They come back ordered as {1,1,5,5},
    // while the result is false because no field made the rectangle grow.
    int l = 5, t = 5, r = 1, b = 1;
    EXPECT_FALSE(data.ExpandGridField(l, t, r, b)); // no fields: only ordered
    EXPECT_EQ(TGridField({l, t, r, b}), TGridField({1, 1, 5, 5}));

    model->Fields = {{2, 2, 4, 3}};
    // The answer is the whole field, whichever of its cells is asked about.
    EXPECT_EQ(data.GetCellField(3, 3), TGridField({2, 2, 4, 3}));
    EXPECT_EQ(data.GetCellField(5, 5), TGridField({5, 5, 5, 5}));
    struct Case {
        const char* Query;
        bool Got, Wanted;
    };
    // The one field covers columns 2 to 4 and rows 2 to 3. A side is joined when the neighbour
    // there is in the same field, so (3,2) is joined on the left and (2,2) is not. CellsMerged
    // wants the exact field. For a rectangle, HasConjection asks whether its border cuts a field:
    // {1,1,2,2} does, while {1,1,5,5} holds the field whole and does not.
    const Case cases[] = {
        {"LeftConj(3,2)", data.LeftConj(3, 2), true},
        {"LeftConj(2,2)", data.LeftConj(2, 2), false},
        {"RightConj(3,3)", data.RightConj(3, 3), true},
        {"RightConj(4,3)", data.RightConj(4, 3), false},
        {"TopConj(2,3)", data.TopConj(2, 3), true},
        {"TopConj(4,2)", data.TopConj(4, 2), false},
        {"BottomConj(2,2)", data.BottomConj(2, 2), true},
        {"BottomConj(2,3)", data.BottomConj(2, 3), false},
        {"CellsMerged(field)", data.CellsMerged(2, 2, 4, 3), true},
        {"CellsMerged(part)", data.CellsMerged(2, 2, 4, 2), false},
        {"HasConjection(3,3)", data.HasConjection(3, 3), true},
        {"HasConjection(1,1)", data.HasConjection(1, 1), false},
        {"HasConjection(crossing)", data.HasConjection(1, 1, 2, 2), true},
        {"HasConjection(around)", data.HasConjection(1, 1, 5, 5), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Got, c.Wanted) << c.Query;

    // Fields that take in further fields as the rectangle grows, on every side.
    model->Fields = {{3, 3, 5, 4}, {2, 5, 3, 6}, {1, 3, 2, 3}, {2, 1, 2, 2}, {6, 6, 7, 7}};
    // Starting from {3,3,3,5}, the first field moves the right edge to 5, the second gives
    // {2,3,5,6}, and only then does the third touch, moving the left edge to 1. The field above
    // ends at row 2 and the last one starts at column 6, so both stay out.
    l = 3, t = 3, r = 3, b = 5;
    EXPECT_TRUE(data.ExpandGridField(l, t, r, b));
    EXPECT_EQ(TGridField({l, t, r, b}), TGridField({1, 3, 5, 6}));
    // Top and bottom are swapped, so the start is {2,2,6,3}. The first field takes the bottom to
    // 4, the third takes the left edge to 1 and the fourth takes the top to 1. The second field
    // starts at row 5 and is not reached.
    l = 2, t = 3, r = 6, b = 2;
    EXPECT_TRUE(data.ExpandGridField(l, t, r, b));
    EXPECT_EQ(TGridField({l, t, r, b}), TGridField({1, 1, 6, 4}));
}

TEST_F(CustomGridData, ClearingSkipsReadOnlyCellsUnlessTold) {
    auto model = MakeRef<TCardModel>();
    model->Fill();
    model->Prop(2, 2).SetCanModify(false);
    model->Prop(1, 1).SetBackColor(0xFF);
    model->Prop(2, 2).SetBackColor(0xFF);
    // The last argument tells whether read-only cells are cleared too. With false, (2,2) keeps its
    // text while (1,1) loses it, and no colour changes.
    model->ClearData(1, 1, 2, 2, false);
    EXPECT_EQ(model->Text(1, 1), L"");
    EXPECT_EQ(model->Text(2, 2), L"2,2");
    EXPECT_EQ(model->Text(3, 3), L"3,3");
    EXPECT_EQ(model->Prop(1, 1).GetBackColor(), 0xFFu);
    // Cleared properties take the document's defaults.
    const TColor dft = model->GetBackPallette()->GetColor(0);
    model->ClearProp(1, 1, 2, 2, false);
    EXPECT_EQ(model->Prop(1, 1).GetBackColor(), dft);
    EXPECT_EQ(model->Prop(2, 2).GetBackColor(), 0xFFu);
    // The forced call clears text and property together. The read-only mark belongs to the
    // property, so it goes as well.
    model->Clear(1, 1, 2, 2, true);
    EXPECT_EQ(model->Text(2, 2), L"");
    EXPECT_EQ(model->Prop(2, 2).GetBackColor(), dft);
    EXPECT_FALSE(model->Prop(2, 2).GetReadOnly());
    // Each cell was written in the clearing state, which is left afterwards.
    for (TGridSpecialState s : model->StatesSeen) EXPECT_EQ(s, gssClearing);
    EXPECT_EQ(model->GetCurrentState(), gssDefault);
}

TEST_F(CustomGridData, CopiesTakeTextsAndPropertiesAndLeaveTheirStatesAlsoOnErrors) {
    auto source = MakeRef<TCardModel>();
    auto target = MakeRef<TCardModel>(6, 6);
    source->Fill();
    source->Prop(1, 2).SetHorzAlign(ctaCenter);
    target->Prop(3, 3).SetCanModify(false);
    // The source block (1,1) to (2,2) lands with its corner at (2,2), so each cell moves by one
    // column and one row: source (1,2), with its centred alignment, arrives at (2,3).
    target->Copy(source.Get(), 1, 1, 2, 2, 2, 2, false);
    EXPECT_EQ(target->Text(2, 2), L"1,1");
    EXPECT_EQ(target->Text(3, 2), L"2,1");
    EXPECT_EQ(target->Text(2, 3), L"1,2");
    EXPECT_EQ(target->Prop(2, 3).GetHorzAlign(), ctaCenter);
    EXPECT_EQ(target->Text(3, 3), L""); // read-only target cell
    EXPECT_EQ(target->StatesSeen.front(), gssPasting);

    // Texts and properties can also be copied alone. The text put at (4,4) here must survive the
    // property copy that follows.
    target->CopyData(source.Get(), 3, 3, 3, 3, 4, 4, false);
    EXPECT_EQ(target->Text(4, 4), L"3,3");
    target->CopyProp(source.Get(), 1, 2, 1, 2, 4, 4, false);
    EXPECT_EQ(target->Text(4, 4), L"3,3");
    EXPECT_EQ(target->Prop(4, 4).GetHorzAlign(), ctaCenter);

    // The source is in the copying state while it is read.
    source->FailCol = 2, source->FailRow = 1;
    EXPECT_RAISES(target->Copy(source.Get(), 1, 1, 2, 2, 1, 1, true), EGridError, L"unreadable");
    EXPECT_EQ(source->GetCurrentState(), gssDefault);
    EXPECT_EQ(target->GetCurrentState(), gssDefault);
}

TEST_F(CustomGridData, DuplicateCopiesTheDataCellsIntoANewDocument) {
    auto model = MakeRef<TCardModel>(3, 4);
    model->Fill();
    Ref<IGridData> copy = model->Duplicate();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetColCount(), 3);
    EXPECT_EQ(copy->GetRowCount(), 4);
    EXPECT_EQ(copy->GetCellData(2, 3), L"2,3");
    EXPECT_EQ(copy->GetCellData(1, 1), L"1,1");
    EXPECT_EQ(copy->GetCellData(0, 2), L""); // the header line is not copied
    EXPECT_EQ(copy->GetCellData(2, 0), L"");
}

TEST_F(CustomGridData, ClipboardTextSeparatesCellsAndRowsAndQuotes) {
    auto model = MakeRef<TCardModel>(4, 4);
    model->Fill();
    model->SetCellData(1, 1, L"a\tb");
    model->SetCellData(2, 1, L"say \"hi");
    // This cell lies inside the first block below. Its exception must not reach the caller: the
    // cell becomes an empty text and its tab is still written, which keeps the columns in line.
    model->FailCol = 1, model->FailRow = 2;
    // A tab follows every cell but one of the last column, a line break every row but the last.
    EXPECT_EQ(model->ClipboardText(1, 1, 2, 2), L"\"a\tb\"\t\"say \"\"hi\"\t\r\n\t2,2\t\r\n");
    // The last column and row are those of the document, not of the block. This block reaches
    // column 3 and row 3 of a 4 by 4 model, so it ends without a tab or line break, while the
    // block above ends with both. A comma alone brings no quotes; a tab or a quote does, and inner
    // quotes are doubled.
    EXPECT_EQ(model->ClipboardText(2, 2, 3, 3), L"2,2\t3,2\r\n2,3\t3,3");

    model->CopyToClipBoard(2, 3, 3, 3);
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE h = GetClipboardData(CF_UNICODETEXT);
    // The clipboard owns this memory, so the text is copied into a String before the handle is
    // unlocked and the clipboard closed. Without a handle the text is empty and the comparison
    // below fails.
    const String got = h ? static_cast<const wchar_t*>(GlobalLock(h)) : L"";
    if (h) GlobalUnlock(h);
    CloseClipboard();
    EXPECT_EQ(got, L"2,3\t3,3");
}

TEST_F(CustomGridData, EditedTextsSetTheAlignmentAndTheLineMode) {
    auto model = MakeRef<TCardModel>();
    struct Case {
        TCellTextAlign Before;
        const wchar_t* Text;
        bool PropConcern;
        TCellTextAlign After;
        bool MultiLine;
    };
    // A number turns the automatic alignment into ctaMightBack and other text turns that back; an
    // alignment such as ctaCenter stays. With PropConcern false the alignment is not touched.
    const Case cases[] = {
        {ctaAuto, L"12.5", true, ctaMightBack, false}, {ctaMightBack, L"文字", true, ctaAuto, false},
        {ctaCenter, L"12", true, ctaCenter, false},    {ctaAuto, L"12", false, ctaAuto, false},
        {ctaAuto, L"一\n二", true, ctaAuto, true},     {ctaFore, L"1\n2", false, ctaFore, true},
    };
    // All cases use the same cell, and only the alignment is set anew for each. The texts with
    // line breaks come last because a case after them starts with the multi-line mark already on.
    for (const Case& c : cases) {
        model->Prop(1, 1).SetHorzAlign(c.Before);
        model->EditChangeData(1, 1, c.Text, c.PropConcern);
        EXPECT_EQ(model->Text(1, 1), c.Text);
        EXPECT_EQ(model->Prop(1, 1).GetHorzAlign(), c.After) << ToUtf8(c.Text);
        EXPECT_EQ(model->Prop(1, 1).GetMultiLine(), c.MultiLine) << ToUtf8(c.Text);
    }
}

TEST_F(CustomGridData, PropertiesShareTheDefaultTablesThatTheViewsFontAndColourSet) {
    auto bare = MakeRef<TBareModel>();
    IGridData& data = *bare;
    Ref<IColorPallette> back = data.GetBackPallette(), font = data.GetFontPallette(), edge = data.GetEdgePallette();
    ASSERT_TRUE(back && font && edge);
    EXPECT_NE(back.Get(), font.Get());

    TFont viewFont;
    viewFont.SetName(L"黑体");
    viewFont.SetSize(12);
    viewFont.SetColor(0x0000FF);
    // The view's font and background go into entry 0 of their tables, the entry that new
    // properties start from.
    data.FontChanged(viewFont);
    data.BackColorChanged(0x00FFEE);
    EXPECT_EQ(font->GetColor(0), 0x0000FFu);
    EXPECT_EQ(back->GetColor(0), 0x00FFEEu);

    // Every property handed out is free-standing but indexes the same tables.
    Ref<ICellProperty> one = data.GetCellProp(1, 1), other = data.GetCellProp(2, 2);
    ASSERT_TRUE(one && other);
    EXPECT_NE(one.Get(), other.Get());
    EXPECT_EQ(one->GetFontName(), L"黑体");
    EXPECT_EQ(one->GetFontSize(), 12);
    EXPECT_EQ(one->GetFontColor(), 0x0000FFu);
    EXPECT_EQ(one->GetBackColor(), 0x00FFEEu);
    // A new colour on one property must not overwrite entry 0, or the other property, which reads
    // that entry, would change with it.
    one->SetBackColor(0x123456);
    EXPECT_EQ(other->GetBackColor(), 0x00FFEEu);
}

TEST_F(CustomGridData, BestSizesMeasureTheShowTextsOfTheLine) {
    // Widths of the test model are 60 + index, heights 20 + index; the font is 12 pixels high.
    auto model = MakeRef<TCardModel>(6, 6);
    // The text is written first, then the setup changes the cell's live property, so no
    // SetCellProp is needed.
    auto put = [&](int col, int row, const wchar_t* text, auto setup) {
        model->SetCellData(col, row, text);
        setup(model->Prop(col, row));
    };
    auto plain = [](TTestProp&) {};
    // Column 1: the widest cell is the multi-line one of 6 units; the merged cell does not count.
    put(1, 1, L"abcd", plain);
    put(1, 2, L"中文字", plain); // 3 characters
    put(1, 3, L"ab\n中文字", [](TTestProp& p) { p.SetMultiLine(true); });
    put(1, 4, L"a merged text far wider than the rest", plain);
    // The field covers columns 1 and 2 of row 4. Without it the long text in (1,4) would set the
    // width of column 1.
    model->Fields.push_back({1, 4, 2, 4});
    put(1, 0, L"the header row is not measured", plain);
    // Column 2: a wrapped text asks for less than nothing, so the width stays.
    put(2, 1, L"wrapped text", [](TTestProp& p) { p.SetWrapLine(true); });
    // Column 3: vertical text of one line is 2 units, less than 4 characters.
    put(3, 1, L"abcd", plain);
    put(3, 2, L"abcdef", [](TTestProp& p) { p.SetVertText(true); });
    // Column 5: an indent of 1 adds 2 units to 2 characters.
    put(5, 1, L"ab", [](TTestProp& p) { p.SetIndent(1); });
    struct Case {
        int Index;
        int Width;
    };
    // The expected widths are 6 pixels a unit plus 5: 6 units give 41, and 4 units give 29.
    // Columns 2 and 4 have nothing to measure and keep 60 plus their index.
    for (const Case& c : {Case{1, 36 + 5}, Case{2, 62}, Case{3, 24 + 5}, Case{4, 64}, Case{5, 24 + 5}})
        EXPECT_EQ(model->CalcBestColWidth(c.Index), c.Width) << c.Index;

    // Row 5: three lines of text; a wrapped line of 26 units at 8 units a line; 7 stacked characters.
    put(1, 5, L"a\nb\nc", [](TTestProp& p) { p.SetMultiLine(true); });
    // Each line takes 12 pixels and one of spacing, and the last needs no spacing: 3 * 13 - 1 + 5
    // = 43. The cells added next ask for 56 and 95, so each becomes the tallest of the row and its
    // own measure shows in the result.
    EXPECT_EQ(model->CalcBestRowHeight(5), 3 * 13 - 1 + 5);
    put(2, 5, L"abcdefghijklmnopqrstuvwxyz", [](TTestProp& p) { p.SetWrapLine(true); });
    // 26 units at 8 a line need 3.25 lines, which is rounded up to 4.
    EXPECT_EQ(model->CalcBestRowHeight(5), 4 * 13 - 1 + 5);
    put(3, 5, L"abcdefg", [](TTestProp& p) { p.SetVertText(true); });
    EXPECT_EQ(model->CalcBestRowHeight(5), 7 * 13 - 1 + 5);
    // A line without texts keeps its height.
    auto empty = MakeRef<TCardModel>(4, 4);
    EXPECT_EQ(empty->CalcBestRowHeight(2), 22);
    EXPECT_EQ(empty->CalcBestColWidth(2), 62);

    // Automatic size sets the best one.
    struct TSizedModel : TCardModel {
        // Only column 1 has a width that can be stored. It starts at 10, far from the result, so
        // the 65 below (10 characters of 6 pixels, plus 5) shows that it was really set.
        int GetColWidths(int Index) override { return Index == 1 ? Width : TCardModel::GetColWidths(Index); }
        void SetColWidths(int Index, int Value) override {
            if (Index == 1) Width = Value;
        }
        int Width = 10;
    };
    auto sized = MakeRef<TSizedModel>();
    sized->SetCellData(1, 1, L"abcdefghij");
    sized->SetColAutoSize(1, true);
    EXPECT_EQ(sized->Width, 60 + 5);
}

// Logs the counts announced to a column listener and refuses text changes in column 3.
class TModelListener : public ComObject<IGridColListener, IGridCellListener> {
public:
    // The leading space joins this entry to the one before it, so the log shows the order of the
    // two calls as well as their counts.
    void AfterReset(TSender*, int OldCount) override { Log += L" AfterReset " + std::to_wstring(OldCount); }
    void BeforeReset(TSender* Sender, int NewCount, bool&) override {
        Log += L"BeforeReset " + std::to_wstring(NewCount);
        LastSender = Sender;
    }
    void AfterCountChange(TSender*, int) override {}
    void BeforeCountChange(TSender*, int, bool&) override {}
    void AfterSizeChange(TSender*, int, int) override {}
    void BeforeSizeChange(TSender*, int, int, bool&) override {}
    void AfterInsert(TSender*, int, int) override {}
    void BeforeInsert(TSender*, int, int, bool&) override {}
    void AfterDelete(TSender*, int, int) override {}
    void BeforeDelete(TSender*, int, int, bool&) override {}
    void AfterMove(TSender*, int, int, int) override {}
    void BeforeMove(TSender*, int, int, int, bool&) override {}
    void AfterExchange(TSender*, int, int, int) override {}
    void BeforeExchange(TSender*, int, int, int, bool&) override {}
    void ConvertData(TSender*, int, int, String&) override {}
    void AfterDataChange(TSender*, int, int) override {}
    void BeforeDataChange(TSender*, int ColNum, int, String&, bool& CanChange) override {
        if (ColNum == 3) CanChange = false;
    }
    void ConvertProp(TSender*, int, int, ICellProperty*) override {}
    void AfterPropChange(TSender*, int, int, int, int) override {}
    void BeforePropChange(TSender*, int, int, int, int, ICellProperty*, bool&) override {}
    String Log;
    TSender* LastSender = nullptr;
};

TEST_F(CustomGridData, TheEventAgentKnowsItsDocument) {
    auto model = MakeRef<TCardModel>(5, 3);
    auto listener = MakeRef<TModelListener>();
    Ref<IGridDataEvent> agent = model->GetEventAgent();
    EXPECT_EQ(agent.Get(), model->GetEventAgent().Get());
    agent->AddColAxisListener(static_cast<IGridColListener*>(listener.Get()));
    agent->AddCellListener(listener.Get());
    // A listener added late is told of the columns already there as if they had just appeared: a
    // reset to 5 from an old count of 0.
    EXPECT_EQ(listener->Log, L"BeforeReset 5 AfterReset 0");
    EXPECT_EQ(listener->LastSender, model.Get());
    // The count limit counts from the document's own count.
    bool can = true;
    // The document has 5 columns, so inserting MaxAxisCount - 5 more reaches the limit exactly and
    // is allowed. One more goes past it and raises.
    model->EventAgent().BeforeColInsert(1, TGridAxisListeners::MaxAxisCount - 5, can);
    EXPECT_RAISES(model->EventAgent().BeforeColInsert(1, TGridAxisListeners::MaxAxisCount - 4, can), EGridError,
                  L"表格栏数过多，操作被取消");
    // A refused change leaves the model as it was.
    model->SetCellData(2, 1, L"可以");
    model->SetCellData(3, 1, L"不行");
    EXPECT_EQ(model->Text(2, 1), L"可以");
    EXPECT_EQ(model->Text(3, 1), L"");
    // An agent that outlives its document no longer names it.
    Ref<TGridDataEventAgent> kept = &model->EventAgent();
    model.Reset();
    EXPECT_EQ(kept->GridObject(), nullptr);
    EXPECT_EQ(kept->GetEventSender(), nullptr);
}

TEST_F(CustomGridData, AxisAdaptersAndTheStateStack) {
    auto model = MakeRef<TCardModel>(3, 2);
    Ref<IGridAxisInfo> cols = model->GetColAxisInfo();
    Ref<IGridAxisInfo> rows = model->GetRowAxisInfo();
    EXPECT_EQ(cols->GetCount(), 3);
    EXPECT_EQ(cols->GetSize(2), 62);
    // The zeros come from the adapter: the model checks no range and would answer 63 for column 3
    // and 59 for column -1.
    EXPECT_EQ(cols->GetSize(3), 0);
    EXPECT_EQ(cols->GetSize(-1), 0);
    EXPECT_TRUE(cols->GetAutoSize(2));
    EXPECT_EQ(rows->GetCount(), 2);
    EXPECT_EQ(rows->GetSize(1), 21);
    EXPECT_EQ(rows->GetSize(2), 0);

    EXPECT_EQ(model->GetCurrentState(), gssDefault);
    model->EnterState(gssLoading);
    model->EnterState(gssUndoing);
    EXPECT_EQ(model->GetCurrentState(), gssUndoing);
    // IsInState looks through the whole stack, while GetCurrentState gives only the top, so
    // loading still counts beneath undoing.
    EXPECT_TRUE(model->IsInState(gssLoading));
    EXPECT_FALSE(model->IsInState(gssSaving));
    model->LeaveLastState();
    model->LeaveLastState();
    model->LeaveLastState(); // the bottom state stays
    EXPECT_EQ(model->GetCurrentState(), gssDefault);
    EXPECT_FALSE(model->IsInState(gssLoading));
}

} // namespace
