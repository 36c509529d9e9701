// The view without a window: defaults, options, binding a document and following its notifications.
#include <gtest/gtest.h>

#include "grid/api/IntfFactory.h"
#include "grid/view/GridView.h"
#include "support/Expect.h"

namespace {

// Packs the first 18 options into a number, bit i for option i, so that sets can be compared and
// shown in a failure message. 0x20179 stands for options 0, 3, 4, 5, 6, 8 and 17.
unsigned Bits(TGridActOptions options) {
    unsigned bits = 0;
    for (int i = 0; i < 18; ++i)
        if (options.Contains(TGridActOption(i))) bits |= 1u << i;
    return bits;
}

TEST(GridView, NewViewDefaults) {
    TGridView view(nullptr);
    EXPECT_EQ(Bits(view.GetOptions()), 0x20179u);
    EXPECT_EQ(view.GetNextDirection(), dirDown);
    EXPECT_EQ(view.GetCurCol(), 0);
    EXPECT_EQ(view.GetCurRow(), 0);
    EXPECT_EQ(view.GetShowProportion(), 1.0f);
    EXPECT_TRUE(view.GetActualView());
    // The view makes a document of its own; the assertion keeps the following lines from using a
    // null one.
    ASSERT_TRUE(view.GetGridData());
    EXPECT_EQ(view.GetColCount(), view.GetGridData()->GetColCount());
    EXPECT_EQ(view.GetRowCount(), view.GetGridData()->GetRowCount());
    EXPECT_EQ(view.GetBorderStyle(), bsSingle);
    EXPECT_EQ(view.GetScrollBars(), TScrollStyle::Both);
    EXPECT_EQ(view.GetActiveColor(), 0x0000FFu);
    EXPECT_EQ(view.GetInactiveColor(), 0x008080u);
    EXPECT_EQ(view.GetSelectionColor(), 0x66BBCCu);
    for (TColor c :
         {view.GetHorzBorderColor(), view.GetHorzEdgeColor(), view.GetVertBorderColor(), view.GetVertEdgeColor()})
        EXPECT_EQ(c, 0xC0C0C0u);
    EXPECT_EQ(view.GetHorzEdge(), cesAuto);
    EXPECT_EQ(view.GetHeadColCount(), 0);
    EXPECT_EQ(view.GetTailRowCount(), 0);
    EXPECT_TRUE(view.GetUseMouseWheel());
    EXPECT_TRUE(view.GetUseBackCache());
    EXPECT_FALSE(view.GetSimpleFloatCopy());
    EXPECT_FALSE(view.GetAutoHeadLock());
    EXPECT_FALSE(view.FViewModified);
    EXPECT_EQ(view.GetGridState(), gasNormal);
    EXPECT_EQ(view.GetLastHitCol(), -1);
    EXPECT_TRUE(view.Selection().IsEmpty());
    EXPECT_EQ(view.Width(), 150);
    EXPECT_EQ(view.Height(), 200);
    // Starts at -1 so that the zeros expected below must have been written by the call.
    int c = -1, r = -1;
    EXPECT_TRUE(view.CalcHitInfo(3, 3, c, r));
    EXPECT_EQ(c, 0);
    EXPECT_EQ(r, 0);
}

TEST(GridView, OptionsDropWhatTheyCannotHave) {
    // A dropped option either lacks one it depends on or clashes with another. Column selection
    // goes both when it stands alone and when it is given with row ranges, although range
    // selection is there; property editing stays once data editing is given.
    const struct {
        TGridActOptions Given, Kept;
    } cases[] = {
        {{gaoColSelect}, {}},
        {{gaoRangeSelect, gaoColSelect, gaoRowRange}, {gaoRangeSelect, gaoRowRange}},
        {{gaoPropEdit}, {}},
        {{gaoSelectionExpand, gaoMultiRange, gaoRowSelect}, {}},
        {{gaoDataEdit, gaoPropEdit, gaoSelectionExpand}, {gaoDataEdit, gaoPropEdit, gaoSelectionExpand}},
        {{gaoRangeSelect, gaoMultiRange, gaoRowSelect, gaoTextMode},
         {gaoRangeSelect, gaoMultiRange, gaoRowSelect, gaoTextMode}},
    };
    for (const auto& c : cases) {
        TGridView view(nullptr);
        view.SetOptions(c.Given);
        EXPECT_EQ(Bits(view.GetOptions()), Bits(c.Kept)) << Bits(c.Given);
    }
}

TEST(GridView, DeletedColumnsTakeTheCurrentCellAlong) {
    struct TCase {
        int Current, Expected;
        bool Cleared;
    };
    // Columns 3 to 5 are deleted. Current column 4 is among them and is cleared to 0, 7 moves up
    // by three to 4, and 2 lies before them and stays.
    for (const TCase& t : {TCase{4, 0, true}, TCase{7, 4, false}, TCase{2, 2, false}}) {
        TGridView view(nullptr);
        // The fields are set directly, before the handler is attached, so an event seen later
        // comes from the deletion.
        view.FCurCol = view.FExtCol = t.Current;
        view.FCurRow = view.FExtRow = 2;
        // -1 stays if the handler is not called. That is expected when the current cell merely
        // moves along with its column.
        int firedCol = -1, firedRow = -1;
        view.SetAfterSelectCell([&](TSender*, int c, int r) { firedCol = c, firedRow = r; });
        view.GetGridData()->DeleteCol(3, 3);
        EXPECT_EQ(view.GetColCount(), 8);
        EXPECT_EQ(view.FCurCol, t.Expected);
        EXPECT_EQ(view.FCurRow, t.Cleared ? 0 : 2);
        EXPECT_EQ(firedCol, t.Cleared ? 0 : -1);
        EXPECT_EQ(firedRow, t.Cleared ? 0 : -1);
    }
}

TEST(GridView, HeadColumnsFollowInsertsAndDeletes) {
    TGridView view(nullptr);
    view.SetHeadColCount(3);
    EXPECT_EQ(view.GetHeadColCount(), 3);
    // Head columns 1 to 3 stay in place, so scrolling starts at column 4.
    EXPECT_EQ(view.GetColAxis()->GetScrollTop(), 4);
    view.FCurCol = 5, view.FCurRow = 1;
    view.GetGridData()->InsertCol(2, 2);
    // Two columns inserted at 2 push heads 2 and 3 to 4 and 5. The new ones do not become heads,
    // which leaves a gap in the zone.
    EXPECT_EQ(view.GetHeadCols().ToString(), L"1,4,5");
    EXPECT_EQ(view.FCurCol, 7);
    view.GetGridData()->DeleteCol(4, 1);
    // Deleting column 4 takes that head away and moves head 5 to 4.
    EXPECT_EQ(view.GetHeadCols().ToString(), L"1,4");
    EXPECT_EQ(view.FCurCol, 6);
    view.GetGridData()->SetColCount(5);
    EXPECT_EQ(view.GetColCount(), 5);
    // Five columns end at 4, so current column 6 is gone and the current cell is cleared.
    EXPECT_EQ(view.FCurCol, 0);
}

TEST(GridView, ZoneAndHideEventsMarkTheViewModified) {
    TGridView view(nullptr);
    std::vector<String> log;
    view.SetOnColHeadChange([&](TSender* s) {
        EXPECT_EQ(s, &view);
        // The star records that the view was already marked as modified when the handler ran, not
        // just afterwards.
        log.push_back(view.FViewModified ? L"head*" : L"head");
    });
    view.SetOnRowTailChange([&](TSender*) { log.push_back(view.FViewModified ? L"tail*" : L"tail"); });
    view.SetBeforeRowHide([&](TSender*, int index, bool, bool& canChange) {
        // Refuses row 5 and lets other rows pass.
        canChange = index != 5;
        log.push_back(L"before " + std::to_wstring(index));
    });
    view.SetAfterRowHide([&](TSender*, int index, bool) { log.push_back(L"after " + std::to_wstring(index)); });
    view.SetHeadColCount(2);
    // Cleared so that the star in the next log entry can come from the next change alone.
    view.FViewModified = false;
    view.SetTailRowCount(3);
    view.FViewModified = false;
    view.SetRowVisible(5, false);
    // A refused hide leaves no trace: no mark, the row still visible and no after event in the
    // log.
    EXPECT_FALSE(view.FViewModified);
    EXPECT_TRUE(view.GetRowVisible(5));
    view.SetRowVisible(6, false);
    EXPECT_TRUE(view.FViewModified);
    EXPECT_FALSE(view.GetRowVisible(6));
    EXPECT_EQ(log, (std::vector<String>{L"head*", L"tail*", L"before 5", L"before 6", L"after 6"}));
    EXPECT_EQ(view.GetTailRowCount(), 3);
}

TEST(GridView, TailCountNeedsTheTailAtTheEnd) {
    TGridView view(nullptr);
    view.SetTailColCount(6);
    EXPECT_EQ(view.GetTailColCount(), 6);
    // A new view has 11 columns, 0 to 10, so a tail of six starts at 11 - 6 = 5.
    EXPECT_EQ(view.GetColAxis()->GetTailTop(), 5);
    // A tail that stops before the last column is not moved by the count.
    view.GetColAxis()->SetTailBottom(7);
    view.SetTailColCount(4);
    // The start stays at 5 although four columns were asked for, because the tail no longer
    // reaches the end.
    EXPECT_EQ(view.GetColAxis()->GetTailTop(), 5);
}

TEST(GridView, BindingAnotherDocumentLetsGoOfTheOld) {
    TGridView view(nullptr);
    // Held on purpose: the old document has to outlive the rebinding so that a change to it can be
    // shown not to reach the view.
    Ref<IGridData> old = view.GetGridData();
    Ref<IGridData> other = CreateGridIntf<IGridData>();
    other->SetColCount(6);
    other->SetRowCount(30);
    // Gives the view a current cell, and then head rows, that belong to the old document and must
    // be reset with the new one.
    view.FCurCol = view.FCurRow = 2;
    view.SetHeadRowCount(2);
    view.SetGridData(other.Get());
    EXPECT_EQ(view.GetColCount(), 6);
    EXPECT_EQ(view.GetRowCount(), 30);
    EXPECT_EQ(view.FCurCol, 0);
    EXPECT_EQ(view.GetHeadRowCount(), 0);
    old->SetColCount(3);
    EXPECT_EQ(view.GetColCount(), 6);
    // The axis must read its sizes from the new document as well, not just take over the counts.
    EXPECT_EQ(view.GetColAxis()->GetAxisInfo(), other->GetColAxisInfo());
    // Setting the count on the view goes through to the bound document, and both must then agree.
    view.SetColCount(9);
    EXPECT_EQ(other->GetColCount(), 9);
    EXPECT_EQ(view.GetColCount(), 9);
}

TEST(GridView, SelectionRectanglesFollowTheDocument) {
    TGridView view(nullptr);
    view.Selection().Range()->AddField(2, 3, 4, 6);
    // Rows 1 to 100 are all the data rows, which makes column 6 fully selected. Column 4 is
    // covered just from row 3 to 6 and so is merely in the selection.
    view.Selection().Range()->AddField(6, 1, 6, 100);
    EXPECT_TRUE(view.Selection().ColSelected(6));
    EXPECT_FALSE(view.Selection().ColSelected(4));
    EXPECT_TRUE(view.Selection().ColInSelection(4));
    // Columns 2, 3, 4 and 6 make four; column 5 lies between the rectangles and is not counted.
    EXPECT_EQ(view.Selection().InSelColCount(), 4);
    EXPECT_EQ(view.Selection().InSelRowCount(), 100);
    // The gap at column 5 keeps the two rectangles from forming one.
    EXPECT_FALSE(view.Selection().IsMosaicRect());
    view.GetGridData()->InsertRow(1, 2);
    // Two rows inserted at 1 push both rectangles down by two: the newest now runs from 3 to 102
    // and the first from 5 to 8.
    EXPECT_EQ(view.GetSelField(), (TGridField{6, 3, 6, 102}));
    EXPECT_TRUE(view.Selection().GetSelected(3, 5, 4, 8));
    view.Selection().Range()->Clear();
    // An empty selection gives a field whose right and bottom lie before its left and top, so a
    // loop over it does nothing.
    EXPECT_EQ(view.GetSelField(), (TGridField{0, 0, -1, -1}));
    view.Selection().Range()->AddField(1, 1, 2, 2);
    EXPECT_TRUE(view.Selection().IsMosaicRect());
    view.Selection().Range()->AddField(1, 3, 2, 5);
    // Rows 1 to 2 and 3 to 5 over the same columns join without a gap into the rectangle 1,1 to
    // 2,5.
    EXPECT_TRUE(view.Selection().IsMosaicRect());
}

TEST(GridView, AsAnInterface) {
    Ref<IGridView> view = CreateGridIntf<IGridView>();
    ASSERT_TRUE(view);
    // A view made through the factory must start with the same options as one built directly.
    EXPECT_EQ(Bits(view->GetOptions()), 0x20179u);
    view->SetHeadColCount(1);
    EXPECT_EQ(view->GetHeadColCount(), 1);
    EXPECT_TRUE(view->GetSelection()->IsEmpty());
    // The same object also answers as the listener through which a document reports its changes.
    Ref<IGridUpdateListener> listener = view.As<IGridUpdateListener>();
    EXPECT_TRUE(listener);
    EXPECT_TRUE(GetImplementingObject<TCustomGridView>(view.Get()));
}

} // namespace

namespace {

TEST(GridView, PrintRangeFollowsTheColumnCount) {
    TGridView view(nullptr);
    Ref<IGridPrintInfo> print = view.GetPrintInfo();
    ASSERT_TRUE(print);
    Ref<IGridAxisPrintInfo> cols = print->GetColInfo();
    EXPECT_EQ(cols->GetFirstPrint(), 1);
    EXPECT_EQ(cols->GetLastPrint(), view.GetColCount() - 1);
    EXPECT_EQ(print->GetRowInfo()->GetLastPrint(), view.GetRowCount() - 1);
    view.SetColCount(20); // the range ended at the last column: it moves with it
    // 20 columns end at 19. Because the range reached the old last column, it grows with the grid.
    EXPECT_EQ(cols->GetLastPrint(), 19);
    cols->SetLastPrint(12);
    view.SetColCount(25); // it ended before: it stays
    // A last column set by hand stays at 12, since it lies before the end of both the old and the
    // new count.
    EXPECT_EQ(cols->GetLastPrint(), 12);
    view.SetColCount(8); // it ended beyond: it is cut back
    // Eight columns end at 7, so 12 would name a column that no longer exists.
    EXPECT_EQ(cols->GetLastPrint(), 7);
    ASSERT_TRUE(view.GetGridSplitter());
    // The splitter must work on the same document as the view.
    EXPECT_EQ(view.GetGridSplitter()->GetGridData(), view.GetGridData());
}

} // namespace
