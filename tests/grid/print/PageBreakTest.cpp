#include <gtest/gtest.h>

#include "PrintFixtures.h"
#include "support/Expect.h"

namespace {

using Breaks = std::vector<int>;

struct TBreakCase {
    const char* Name;
    std::initializer_list<int> Heads, Tails, Manual;
    int Room = 70;
    TSplitMode Mode = smAutoRange;
    int RowsPerPage = 0, TotalPages = 0;
    TSplitterStates Styles{ssManule, ssAuto};
    Breaks Expected;
};

} // namespace

// Ten rows of height 20 unless a case says otherwise.
TEST(PageBreaks, WorkedExamplesOfTheRowAxis) {
    const TBreakCase cases[] = {
        {"greedy pages of three rows", {}, {}, {}, 70, smAutoRange, 0, 0, {ssManule, ssAuto}, {3, 6, 9}},
        // Pages of 3, 3, 3, 1 balanced with room (70 x 4 - 50) div 4 = 57: 2, 4, 6, spread to 3, 6, 8.
        {"balanced pages", {}, {}, {}, 70, smAverage, 0, 0, {ssManule, ssAuto}, {3, 6, 8}},
        {"two head rows repeated", {1, 2}, {}, {}, 100, smAutoRange, 0, 0, {ssManule, ssAuto}, {5, 8}},
        {"five rows a page with one head row", {1}, {}, {}, 70, smAutoRange, 5, 0, {ssManule, ssAuto}, {5, 9}},
        {"a manual break splits the sheet in two", {}, {}, {4}, 70, smAutoRange, 0, 0, {ssManule, ssAuto}, {3, 4, 7}},
        {"manual breaks only", {}, {}, {4}, 70, smAutoRange, 0, 0, {ssManule}, {4}},
        // The tail row's room is kept free on every page until it is printed.
        {"a tail row reserves its room", {}, {10}, {}, 70, smAutoRange, 0, 0, {ssManule, ssAuto}, {2, 4, 6, 8}},
        {"two pages asked for", {}, {}, {}, 70, smAutoRange, 0, 2, {ssManule, ssAuto}, {3}},
        {"no style computes nothing", {}, {}, {4}, 70, smAutoRange, 0, 0, {}, {}},
    };
    for (const TBreakCase& c : cases) {
        TSheet sheet(10, c.Room);
        SetList(sheet.Rows()->GetHeadRows(), c.Heads);
        SetList(sheet.Rows()->GetTailRows(), c.Tails);
        sheet.Rows()->SetSplitMode(c.Mode);
        sheet.Rows()->SetRowsPerPage(c.RowsPerPage);
        sheet.Rows()->SetTotalPages(c.TotalPages);
        for (int m : c.Manual) sheet.Splitter->InsertRowSplitter(m);
        sheet.Splitter->SetSplitterStyle(c.Styles);
        EXPECT_EQ(sheet.Recomputed(), c.Expected) << c.Name;
        EXPECT_FALSE(sheet.Splitter->IsEmpty()) << c.Name;
    }
}

TEST(PageBreaks, OversizedRowsEndTheirPageAndTheFirstRowAlwaysFits) {
    TSheet sheet;
    sheet.Doc->SetRowHeights(5, 200);
    EXPECT_EQ(sheet.Recomputed(), (Breaks{3, 5, 8}));

    // The first printed row is larger than the page: the page grows to hold it.
    TSheet tall;
    tall.Doc->SetRowHeights(1, 100);
    EXPECT_EQ(tall.Recomputed(), (Breaks{1, 6}));
    EXPECT_EQ(tall.Rows()->GetUsableHeight(), 100);
}

TEST(PageBreaks, ZoomAndReserveZoneScaleThePage) {
    TSheet sheet(10, 35);
    sheet.Rows()->SetZoomProportion(50); // half size: 70 pixels of rows on 35 of page
    EXPECT_EQ(sheet.Recomputed(), (Breaks{3, 6, 9}));
    sheet.Rows()->SetZoomProportion(100);
    sheet.Rows()->SetUsableHeight(110);
    sheet.Rows()->SetReserveZone(40);
    EXPECT_EQ(sheet.Recomputed(), (Breaks{3, 6, 9}));
    EXPECT_RAISES(sheet.Rows()->SetZoomProportion(0), EGridPrintInfo, L"缩放比例〖0〗无效");
}

TEST(PageBreaks, OnlyTheRangeAndListToPrintAreSplit) {
    TSheet sheet(20);
    sheet.Rows()->SetFirstPrint(5);
    sheet.Rows()->SetLastPrint(12);
    EXPECT_EQ(sheet.Recomputed(), (Breaks{7, 10}));
    // The list picks rows inside the range; a page holds three of them, the last page ends the sheet.
    SetList(sheet.Rows()->GetPrintRows(), {5, 6, 9, 10, 11, 12, 19});
    EXPECT_EQ(sheet.Recomputed(), (Breaks{9}));
    // A range beyond the sheet is cut to it.
    sheet.Rows()->GetPrintRows().Clear();
    sheet.Rows()->SetLastPrint(1000);
    sheet.Rows()->SetFirstPrint(19);
    EXPECT_EQ(sheet.Recomputed(), Breaks{});
}

TEST(PageBreaks, DegenerateSheetsEndWithoutBreaks) {
    // Rows without height on a page without room: nothing divides by zero and nothing loops.
    TSheet flat(10, 0);
    flat.Doc->SetDftRowHeight(0);
    EXPECT_EQ(flat.Recomputed(), Breaks{});
    flat.Rows()->SetSplitMode(smAverage);
    flat.Rows()->SetTotalPages(3);
    EXPECT_EQ(flat.Recomputed(), Breaks{});

    // Counts that no page can hold: head and tail rows alone fill the five rows of a page.
    TSheet crowded;
    SetList(crowded.Rows()->GetHeadRows(), {1, 2, 3});
    SetList(crowded.Rows()->GetTailRows(), {8, 9, 10});
    crowded.Rows()->SetRowsPerPage(5);
    EXPECT_EQ(crowded.Recomputed(), Breaks{});

    // A huge page count on a balanced split gives pages too small to fill: no breaks either.
    TSheet many;
    many.Rows()->SetSplitMode(smAverage);
    many.Rows()->SetTotalPages(0x7FFFFFFF);
    EXPECT_EQ(many.Recomputed(), Breaks{});
}

TEST(PageBreaks, ColumnsAreSplitTheSameWay) {
    TSheet sheet;
    sheet.Doc->SetColCount(11); // columns of 80 pixels
    Ref<IGridAxisPrintInfo> cols = sheet.Info->GetColInfo();
    cols->SetSplitMode(smAutoRange);
    cols->SetUsableHeight(250);
    sheet.Splitter->CalcSplitterPos(doHorizontal);
    ASSERT_EQ(sheet.Splitter->GetColSplitterCount(), 3);
    EXPECT_EQ(sheet.Splitter->GetColSplitter(0), 3);
    EXPECT_EQ(sheet.Splitter->GetColSplitter(2), 9);
    EXPECT_EQ(sheet.Splitter->GetColSplitter(3), -1);
}

TEST(PageBreaks, WithoutSplittingThereAreNoBreaks) {
    TSheet sheet;
    sheet.Splitter->InsertRowSplitter(4);
    sheet.Info->SetCanSplitt(false);
    EXPECT_EQ(sheet.Recomputed(), Breaks{});
    EXPECT_TRUE(sheet.Splitter->IsEmpty());
    EXPECT_EQ(sheet.Splitter->GetRowSplitterFixed(0), false);
}
