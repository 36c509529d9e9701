// The properties of a range of cells, read and written as one object, and their undo.
#include <gtest/gtest.h>

#include "common/streams/MemStream.h"
#include "grid/cells/CellPropUndo.h"
#include "grid/document/RichGridData.h"
#include "support/Expect.h"

namespace {

Ref<TRichGridData> NewDoc() {
    auto doc = Ref<TRichGridData>::Adopt(new TRichGridData());
    doc->Reset(8, 8);
    return doc;
}

// Counts the property notices of a document; refuses the Before notice of rectangles listed.
class TPropCounter : public ComObject<IGridCellListener> {
public:
    // Before also counts the notices that are then refused, so it tells how often the document
    // asked and not how much was written.
    int Before = 0, After = 0;
    std::vector<TGridField> Refused;

    void ConvertData(TSender*, int, int, String&) override {}
    void AfterDataChange(TSender*, int, int) override {}
    void BeforeDataChange(TSender*, int, int, String&, bool&) override {}
    void ConvertProp(TSender*, int, int, ICellProperty*) override {}
    void AfterPropChange(TSender*, int, int, int, int) override { ++After; }
    // A refusal needs an exact match of all four bounds; a rectangle that merely overlaps a listed
    // one passes. Otherwise the flag is left as it came in, so this listener never grants what
    // another has refused.
    void BeforePropChange(TSender*, int l, int t, int r, int b, ICellProperty*, bool& can) override {
        ++Before;
        for (const TGridField& f : Refused)
            if (f == TGridField{l, t, r, b}) can = false;
    }
};

// A line between two rows is read here from the cell above it: the top edge of row 2 is the bottom
// edge of row 1.
TColor BottomEdge(TRichGridData& d, int c, int r) { return d.GetCellProp(c, r)->GetBEdgeColor(); }

} // namespace

TEST(CellsProperty, ReadingGivesTheFirstCellAndWhetherTheRangeDiffers) {
    auto doc = NewDoc();
    doc->GetCellProp(2, 2)->SetFontBold(true);
    Ref<ICellsProperty> p = doc->GetCellsProp(2, 2, 3, 2);
    EXPECT_TRUE(p->GetFontBold());
    // GetLastDiffer speaks of the property read last, so it has to follow its getter directly.
    // Cell (2, 2) is bold and (3, 2) is not, hence true; neither is italic, hence false.
    EXPECT_TRUE(p->GetLastDiffer());
    EXPECT_FALSE(p->GetFontItalic());
    EXPECT_FALSE(p->GetLastDiffer());
    EXPECT_TRUE(p->SameDataProperty());
    doc->GetCellProp(3, 2)->SetDataType(cdtNumber);
    // The data type was changed through the cell and not through p, so p is refreshed before it is
    // asked again.
    p->Refresh();
    EXPECT_FALSE(p->SameDataProperty());

    // The inner lines differ exactly when the lines between the cells do, whatever the outer edge does.
    Ref<ICellsProperty> square = doc->GetCellsProp(2, 4, 3, 5);
    (void)square->GetHEdgeColor();
    EXPECT_FALSE(square->GetLastDiffer());
    // In the square 2..3 by 4..5 the inner horizontal line is the bottom of row 4. This colours
    // the bottom of row 5 under column 2 alone, so the outer bottom edge differs and the inner
    // line does not.
    doc->GetCellProp(2, 5)->SetBEdgeColor(0x0000FF); // the outer bottom edge
    square->Refresh();
    (void)square->GetHEdgeColor();
    EXPECT_FALSE(square->GetLastDiffer());
    (void)square->GetBEdgeColor();
    EXPECT_TRUE(square->GetLastDiffer());
    doc->GetCellProp(3, 4)->SetBEdgeColor(0x00FF00); // an inner line
    square->Refresh();
    (void)square->GetHEdgeColor();
    EXPECT_TRUE(square->GetLastDiffer());
}

TEST(CellsProperty, AFieldThatDiffersIsWrittenEvenWithTheFirstCellsValue) {
    auto doc = NewDoc();
    Ref<TPropCounter> counter = MakeRef<TPropCounter>();
    doc->EventAgent().AddCellListener(counter.Get());
    doc->GetCellProp(2, 2)->SetFontBold(true);
    // The setup above may have sent a notice of its own, so the count starts again from 0.
    counter->After = 0;
    Ref<ICellsProperty> mixed = doc->GetCellsProp(2, 2, 3, 2);
    // True is already the value shown, taken from (2, 2), but (3, 2) is not bold, so the write
    // goes through and sends one notice. The second range is bold throughout, and the same write
    // there sends none.
    mixed->SetFontBold(true);
    EXPECT_EQ(counter->After, 1);
    EXPECT_TRUE(doc->GetCellProp(3, 2)->GetFontBold());
    Ref<ICellsProperty> uniform = doc->GetCellsProp(2, 2, 3, 2);
    uniform->SetFontBold(true);
    EXPECT_EQ(counter->After, 1);
    EXPECT_TRUE(doc->GetCellProp(3, 2)->GetFontBold());
    doc->EventAgent().RemoveCellListener(counter.Get());
}

TEST(CellsProperty, OuterAndInnerEdgesReachTheirOwnLines) {
    auto doc = NewDoc();
    Ref<ICellsProperty> p = doc->GetCellsProp(2, 2, 3, 3);
    // For the range 2..3 by 2..3 the outer bottom edge is the bottom of row 3, the inner
    // horizontal line is the bottom of row 2, and the inner vertical line is the right edge of
    // column 2.
    p->SetBEdgeColor(0x0000FF);
    EXPECT_EQ(p->GetBEdgeColor(), 0x0000FFu);
    EXPECT_EQ(BottomEdge(*doc, 2, 3), 0x0000FFu);
    EXPECT_EQ(BottomEdge(*doc, 3, 3), 0x0000FFu);
    EXPECT_NE(BottomEdge(*doc, 2, 2), 0x0000FFu);
    p->SetHEdgeColor(0x00FF00);
    EXPECT_EQ(BottomEdge(*doc, 2, 2), 0x00FF00u);
    EXPECT_EQ(BottomEdge(*doc, 3, 2), 0x00FF00u);
    EXPECT_EQ(BottomEdge(*doc, 2, 3), 0x0000FFu); // the outer edge stays
    p->SetVEdgeColor(0xFF0000);
    EXPECT_EQ(doc->GetCellProp(2, 3)->GetREdgeColor(), 0xFF0000u);
    EXPECT_NE(doc->GetCellProp(3, 3)->GetREdgeColor(), 0xFF0000u);
    p->SetTEdgeColor(0xFF0000);
    // The range's top edge is one line with two readings: the bottom of row 1 and the top of row
    // 2. Both must show the new colour.
    EXPECT_EQ(BottomEdge(*doc, 3, 1), 0xFF0000u);
    EXPECT_EQ(doc->GetCellProp(2, 2)->GetTEdgeColor(), 0xFF0000u);

    // A range along the header column has no left neighbour: nothing is written outside it.
    Ref<ICellsProperty> edge = doc->GetCellsProp(0, 5, 1, 6);
    // The line left of column 0 would belong to column -1. Counted row by row with 8 columns, the
    // place before (0, 6) is 6 x 8 - 1 = 47 = 5 x 8 + 7, which is cell (7, 5), so a write that ran
    // over would show in this record.
    const TGcpRec before = doc->PropGrid().PropAt(7, 5);
    edge->SetLEdgeStyle(cesDouble);
    EXPECT_EQ(doc->PropGrid().PropAt(7, 5), before);
}

TEST(CellsProperty, ClearDissolvesAWholeFieldAndMultiLineGoesToEveryCell) {
    auto doc = NewDoc();
    doc->Merge(3, 3, 4, 4);
    doc->GetCellProp(3, 3)->SetFontBold(true);
    // The range 2..5 holds the field 3..4 whole, so clearing may dissolve it and (4, 4) becomes a
    // field of its own. The range 1..3 further down holds only (3, 3) of the field, and that clear
    // is refused with an exception.
    doc->GetCellsProp(2, 2, 5, 5)->Clear();
    EXPECT_EQ(doc->GetCellField(4, 4), (TGridField{4, 4, 4, 4}));
    EXPECT_FALSE(doc->GetCellProp(3, 3)->GetFontBold());
    doc->Merge(3, 3, 4, 4);
    EXPECT_RAISES(doc->GetCellsProp(1, 1, 3, 3)->Clear(), Exception, L"不能对合并区域的部分进行更改");

    for (int c = 1; c <= 3; ++c) {
        Ref<ICellProperty> cell = doc->GetCellProp(c, 6);
        cell->SetDataType(cdtText);
        // 3 sets two flag bits. For a text cell the bit of value 1 is the multi-line setting, so
        // switching it off must turn 3 into 2 and not into 0.
        cell.As<ICellDataProperty>()->SetDataFlag(3);
    }
    Ref<ICellsProperty> texts = doc->GetCellsProp(1, 6, 3, 6);
    EXPECT_TRUE(texts->GetMultiLine());
    texts->SetMultiLine(false);
    for (int c = 1; c <= 3; ++c) EXPECT_FALSE(doc->GetCellProp(c, 6)->GetMultiLine()) << c;
    EXPECT_EQ(doc->GetCellProp(2, 6).As<ICellDataProperty>()->GetDataFlag(), 2); // the other flag bit stays
}

TEST(CellsProperty, TwoRectanglesAreAskedOnceEachAndMakeOneUndoAction) {
    auto doc = NewDoc();
    doc->SetUndoActive(true);
    Ref<TPropCounter> counter = MakeRef<TPropCounter>();
    doc->EventAgent().AddCellListener(counter.Get());
    Ref<IGridRange> range = doc->CreateRange();
    range->AddField(1, 1, 2, 2);
    range->AddField(5, 5, 6, 6);
    Ref<ICellsProperty> p = doc->GetCellsProp(range.Get());
    p->SetFontItalic(true);
    // The listener is asked once per rectangle: 2 notices for the 8 cells.
    EXPECT_EQ(counter->Before, 2);
    EXPECT_EQ(doc->GetUndoManager()->UndoCount(), 1);
    // The title only has to contain this text, so anything the document puts around it does no
    // harm.
    EXPECT_NE(doc->GetUndoTitle().find(L"单元格属性修改"), String::npos);
    EXPECT_TRUE(doc->GetCellProp(6, 6)->GetFontItalic());

    // A refused rectangle is skipped; the other one is written.
    counter->Refused.push_back({1, 1, 2, 2});
    p->SetFontBold(true);
    EXPECT_FALSE(doc->GetCellProp(1, 1)->GetFontBold());
    EXPECT_TRUE(doc->GetCellProp(5, 5)->GetFontBold());
    doc->EventAgent().RemoveCellListener(counter.Get());
}

// An edge that differs over the range takes even the value it shows, the first cell's.
TEST(CellsProperty, ADifferingEdgeIsWrittenWithTheValueItShows) {
    auto doc = NewDoc();
    // Colours the middle one of the three columns of the range's top line. The first cell, (2, 2),
    // still shows the old colour, so the edge differs.
    doc->GetCellProp(3, 1)->SetBEdgeColor(0x0000FF); // above the range
    Ref<ICellsProperty> p = doc->GetCellsProp(2, 2, 4, 3);
    const TColor first = p->GetTEdgeColor();
    ASSERT_TRUE(p->GetLastDiffer());
    p->SetTEdgeColor(first);
    // Writing the first cell's value has to reach (3, 1) as well. Skipping the write because the
    // value looks unchanged would leave that piece of the line in the other colour.
    EXPECT_EQ(BottomEdge(*doc, 3, 1), first);
    (void)p->GetTEdgeColor();
    EXPECT_FALSE(p->GetLastDiffer());
}

TEST(CellsProperty, UndoPutsBackTheOldRecordsAndTheEdgesAround) {
    auto doc = NewDoc();
    doc->GetCellProp(3, 1)->SetBEdgeColor(0x0000FF); // above the range
    // The modified mark is cleared and undo switched on after the setup, so the coloured edge
    // makes no action and the undo has an unmodified state to return to.
    doc->SetModified(false);
    doc->SetUndoActive(true);
    Ref<ICellsProperty> p = doc->GetCellsProp(2, 2, 4, 3);
    p->SetTEdgeColor(0x00FF00);
    p->SetFontBold(true);
    EXPECT_EQ(BottomEdge(*doc, 3, 1), 0x00FF00u);
    // Each of the two writes is an action of its own, so both have to be undone to reach the
    // start.
    ASSERT_EQ(doc->GetUndoManager()->UndoCount(), 2);
    doc->Undo(2);
    // This line is stored with row 1, outside the range 2..4 by 2..3, so an undo that put back
    // only the range's own records would miss it.
    EXPECT_EQ(BottomEdge(*doc, 3, 1), 0x0000FFu);
    EXPECT_FALSE(doc->GetCellProp(4, 3)->GetFontBold());
    EXPECT_FALSE(doc->GetPropModified());
    EXPECT_EQ(doc->GetUndoManager()->UndoCount(), 0); // undoing made no action
    doc->Redo(2);
    EXPECT_EQ(BottomEdge(*doc, 3, 1), 0x00FF00u);
    EXPECT_TRUE(doc->GetCellProp(4, 3)->GetFontBold());
    EXPECT_EQ(doc->GetUndoManager()->RedoCount(), 0);
}

TEST(CellsProperty, AnActionSwappedOutUndoesOnceItIsReadBack) {
    auto doc = NewDoc();
    doc->GetCellProp(2, 2)->SetBackColor(0x0000FF);
    TGridCellPropMatrix& matrix = doc->PropGrid();
    Ref<ICellsProperty> p = doc->GetCellsProp(2, 2, 3, 3);
    auto* native = GetImplementingObject<TGridCellsProperty>(p.Get());
    // The undo action is built from the implementing object and not from the interface. The
    // assertion ends the test before a null pointer would be dereferenced.
    ASSERT_NE(native, nullptr);
    // The matrix's own undo saving is off, so the action built by hand below is the one being
    // tested.
    matrix.SetSaveUndo(false);
    // Made between the change and its write, as the matrix makes it.
    p->BeginUpdate();
    p->SetBackColor(0x00FF00);
    // At this moment the matrix still holds the old records while p already has the new colour, so
    // the action can take both sides. After EndUpdate the old records would be overwritten.
    TCellPropsEditUndoAction action(matrix, *native);
    p->EndUpdate();
    EXPECT_EQ(doc->GetCellProp(3, 3)->GetBackColor(), 0x00FF00u);
    TMemStream swap;
    EXPECT_TRUE(action.SwapData(&swap, true));
    // Writing left the stream at its end; reading has to begin where the data does.
    swap.SetPosition(0);
    EXPECT_TRUE(action.SwapData(&swap, false));
    action.Undo();
    EXPECT_EQ(doc->GetCellProp(2, 2)->GetBackColor(), 0x0000FFu);
    // Cell (3, 3) never had a colour set by the test, so the check is only that the new one is
    // gone.
    EXPECT_NE(doc->GetCellProp(3, 3)->GetBackColor(), 0x00FF00u);
    action.Redo();
    EXPECT_EQ(doc->GetCellProp(3, 3)->GetBackColor(), 0x00FF00u);

    // A range that cuts a merged field undoes all the same, and the field stays whole.
    doc->Merge(3, 3, 4, 4);
    doc->SetUndoActive(true);
    // Of the field 3..4 only cell (3, 3) lies in this range. Setting the font there is allowed,
    // unlike Clear, which raises on a cut field.
    Ref<ICellsProperty> cut = doc->GetCellsProp(2, 2, 3, 3);
    cut->SetFontBold(true);
    // Undo was switched on after the merge, so the one action to undo is the font change, and the
    // field must come through it with its full bounds.
    doc->Undo(1);
    EXPECT_FALSE(doc->GetCellProp(2, 2)->GetFontBold());
    EXPECT_EQ(doc->GetCellField(4, 4), (TGridField{3, 3, 4, 4}));
}
