#include <gtest/gtest.h>

#include "PrintFixtures.h"
#include "common/collections/DynArrError.h"
#include "support/Expect.h"

namespace {
using Breaks = std::vector<int>;

std::vector<int> Values(const T32bArray& list) { return {list.Memory(), list.Memory() + list.Count()}; }
} // namespace

TEST(GridSplitter, BreaksFollowTheLatestSizesWhenAskedFor) {
    TSheet sheet(1000, 70);
    sheet.Splitter->CalcSplitterPos(doVertical);
    // Resizing line by line only marks the breaks; the next question computes them once.
    for (int i = 1; i <= 1000; ++i) sheet.Doc->SetRowHeights(i, 35);
    const Breaks breaks = sheet.RowBreaks();
    ASSERT_EQ(breaks.size(), 499u);
    EXPECT_EQ(breaks.front(), 2);
    EXPECT_EQ(breaks.back(), 998);
    // Inserting rows one by one at the end keeps the whole sheet in print.
    for (int i = 0; i < 10; ++i) sheet.Doc->InsertRow(sheet.Doc->GetRowCount(), 1);
    EXPECT_EQ(sheet.Rows()->GetLastPrint(), 1010);
    EXPECT_EQ(sheet.RowBreaks().back(), 1008);
}

namespace {
// A document that counts how often its row heights are read.
class TCountingData : public TRichGridData {
public:
    int GetRowHeights(int Index) override {
        ++Reads;
        return TRichGridData::GetRowHeights(Index);
    }
    int Reads = 0;
};
} // namespace

TEST(GridSplitter, ResizingLineByLineComputesNothingUntilTheBreaksAreRead) {
    TPrinterScope noPrinter;
    auto doc = Ref<TCountingData>::Adopt(new TCountingData);
    doc->SetRowCount(2);
    auto info = Ref<TGridPrintInfo>::Adopt(new TGridPrintInfo);
    info->SetGridData(doc.Get());
    auto splitter = Ref<TGridSplitter>::Adopt(new TGridSplitter);
    splitter->SetGridData(doc.Get());
    splitter->SetPrintInfo(info.Get());
    splitter->CalcSplitterPos(doVertical);
    // As a loader does: a row is appended and sized, one after another.
    for (int i = 1; i <= 2000; ++i) {
        doc->SetRowHeights(i, 50);
        doc->InsertRow(doc->GetRowCount(), 1);
    }
    EXPECT_EQ(doc->Reads, 0);
    // Twenty rows of 50 a page on 1009 pixels; the last row, of 20, starts a page of its own.
    EXPECT_EQ(splitter->GetRowSplitterCount(), 100);
    EXPECT_EQ(splitter->GetRowSplitter(99), 2000);
    EXPECT_EQ(doc->Reads, 2001);
    splitter->GetRowSplitter(0);
    EXPECT_EQ(doc->Reads, 2001); // read once, kept until the next change
}

TEST(GridSplitter, InsertsAndDeletesMoveManualBreaksAndTitles) {
    TSheet sheet(20, 1000);
    sheet.Splitter->InsertRowSplitter(8);
    sheet.Splitter->InsertRowSplitter(15);
    SetList(sheet.Rows()->GetHeadRows(), {1, 6});
    SetList(sheet.Rows()->GetTailRows(), {18});

    sheet.Doc->InsertRow(4, 2);
    EXPECT_EQ(sheet.RowBreaks(), (Breaks{10, 17}));
    EXPECT_TRUE(sheet.Splitter->GetRowSplitterFixed(0) && sheet.Splitter->GetRowSplitterFixed(1));
    EXPECT_EQ(Values(sheet.Rows()->GetHeadRows()), (std::vector<int>{1, 8}));
    EXPECT_EQ(Values(sheet.Rows()->GetTailRows()), (std::vector<int>{18})); // tails stay
    EXPECT_EQ(sheet.Rows()->GetLastPrint(), 22);

    sheet.Doc->DeleteRow(9, 3); // rows 9 to 11 take the manual break at 10 with them
    EXPECT_EQ(sheet.RowBreaks(), (Breaks{14}));
    EXPECT_EQ(Values(sheet.Rows()->GetHeadRows()), (std::vector<int>{1, 8}));
    EXPECT_EQ(sheet.Rows()->GetLastPrint(), 19);
}

TEST(GridSplitter, InsertsAndDeletesMoveTheListToPrint) {
    TSheet sheet(20);
    SetList(sheet.Rows()->GetPrintRows(), {3, 4, 5, 9, 10});
    sheet.Rows()->SetFirstPrint(3);
    sheet.Rows()->SetLastPrint(12);
    sheet.Doc->InsertRow(4, 2);
    // Row 4 was printed, so the rows inserted before it are printed too.
    EXPECT_EQ(Values(sheet.Rows()->GetPrintRows()), (std::vector<int>{3, 6, 7, 11, 12, 4, 5}));
    EXPECT_EQ(sheet.Rows()->GetFirstPrint(), 3);
    EXPECT_EQ(sheet.Rows()->GetLastPrint(), 14);
    sheet.Doc->InsertRow(9, 1); // row 9 was not printed: neither is the new one
    EXPECT_EQ(Values(sheet.Rows()->GetPrintRows()), (std::vector<int>{3, 6, 7, 12, 13, 4, 5}));

    sheet.Doc->DeleteRow(10, 3); // rows 10 to 12
    EXPECT_EQ(Values(sheet.Rows()->GetPrintRows()), (std::vector<int>{3, 6, 7, 10, 4, 5}));
    EXPECT_EQ(sheet.Rows()->GetLastPrint(), 12);
    EXPECT_EQ(sheet.Recomputed(), (Breaks{5})); // rows 3, 4, 5 and 6, 7, 10
}

TEST(GridSplitter, DeletingAroundThePrintRangeKeepsItInOrder) {
    TSheet sheet(20);
    sheet.Rows()->SetLastPrint(4);
    sheet.Doc->DeleteRow(3, 3);
    EXPECT_EQ(sheet.Rows()->GetLastPrint(), 2);

    sheet.Rows()->SetFirstPrint(6);
    sheet.Rows()->SetLastPrint(10);
    sheet.Doc->DeleteRow(2, 6); // from before the range into it
    EXPECT_EQ(sheet.Rows()->GetFirstPrint(), 2);
    EXPECT_EQ(sheet.Rows()->GetLastPrint(), 4);
    // A count change drops the print list.
    SetList(sheet.Rows()->GetPrintRows(), {2, 3});
    sheet.Doc->SetRowCount(30);
    EXPECT_TRUE(sheet.Rows()->GetPrintRows().IsEmpty());
}

TEST(GridSplitter, MovedBreaksBecomeManualAndStylesDropThem) {
    TSheet sheet;
    sheet.Splitter->CalcSplitterPos(doVertical);
    ASSERT_EQ(sheet.RowBreaks(), (Breaks{3, 6, 9}));
    EXPECT_FALSE(sheet.Splitter->GetRowSplitterFixed(1));
    sheet.Splitter->SetRowSplitter(1, 5);
    EXPECT_EQ(sheet.RowBreaks(), (Breaks{3, 5, 9}));
    EXPECT_TRUE(sheet.Splitter->GetRowSplitterFixed(1));
    sheet.Splitter->SetRowSplitterFixed(1, false);
    EXPECT_FALSE(sheet.Splitter->GetRowSplitterFixed(1));
    sheet.Splitter->SetRowSplitterFixed(1, true);
    EXPECT_FALSE(sheet.Splitter->GetRowSplitterFixed(7)); // outside the list
    sheet.Splitter->GetGroupRowList().Add(5);
    sheet.Splitter->DeleteRowSplitter(5);
    EXPECT_TRUE(sheet.Splitter->GetGroupRowList().IsEmpty());

    sheet.Splitter->InsertRowSplitter(5);
    sheet.Splitter->SetSplitterStyle(TSplitterStates{ssAuto});
    EXPECT_EQ(sheet.RowBreaks(), (Breaks{3, 6, 9})); // the manual break went with the style
    sheet.Splitter->Reset();
    EXPECT_EQ(sheet.RowBreaks(), (Breaks{3, 6, 9}));
    sheet.Splitter->Clear();
    EXPECT_TRUE(sheet.Splitter->IsEmpty());
    EXPECT_EQ(sheet.Splitter->GetRowSplitterCount(), 0);
}

TEST(GridSplitter, ResetOfTheGridResetsThePrintRanges) {
    TSheet sheet;
    SetList(sheet.Rows()->GetHeadRows(), {1});
    sheet.Rows()->SetFirstPrint(3);
    sheet.Rows()->SetReserveZone(5);
    sheet.Doc->Reset(6, 41);
    EXPECT_TRUE(sheet.Rows()->GetHeadRows().IsEmpty());
    EXPECT_EQ(sheet.Rows()->GetFirstPrint(), 1);
    EXPECT_EQ(sheet.Rows()->GetLastPrint(), 40);
    EXPECT_EQ(sheet.Info->GetColInfo()->GetLastPrint(), 5);
    EXPECT_EQ(sheet.Rows()->GetReserveZone(), 0);
}

TEST(GridSplitter, ListsSurviveTheStreamAndDamagedStreamsRaise) {
    TSheet sheet;
    sheet.Splitter->InsertRowSplitter(4);
    sheet.Splitter->InsertColSplitter(2);
    sheet.Splitter->GetGroupColList().Add(7);
    sheet.Splitter->SetSplitterStyle(TSplitterStates{ssManule});
    TMemoryStream stream;
    sheet.Splitter->SaveToStream(stream);

    TSheet copy;
    stream.SetPosition(0);
    copy.Splitter->LoadFromStream(stream);
    EXPECT_EQ(copy.RowBreaks(), (Breaks{4}));
    EXPECT_TRUE(copy.Splitter->GetRowSplitterFixed(0));
    EXPECT_EQ(copy.Splitter->GetColSplitter(0), 2);
    EXPECT_EQ(Values(copy.Splitter->GetGroupColList()), (std::vector<int>{7}));
    EXPECT_EQ(copy.Splitter->GetSplitterStyle(), TSplitterStates{ssManule});
    EXPECT_FALSE(copy.Splitter->IsEmpty());

    // Another magic, then a stream cut short: both raise and change nothing.
    TMemoryStream other;
    other.WriteValue<uint32_t>(0x71820003);
    other.SetPosition(0);
    EXPECT_RAISES(copy.Splitter->LoadFromStream(other), EGridSplitter, L"文件版本不同不能打开");
    TMemoryStream cut;
    cut.WriteBuffer(stream.Memory(), int32_t(stream.GetSize() - 6));
    cut.SetPosition(0);
    EXPECT_ANY_THROW(copy.Splitter->LoadFromStream(cut));
    EXPECT_EQ(copy.RowBreaks(), (Breaks{4}));
    EXPECT_EQ(Values(copy.Splitter->GetGroupColList()), (std::vector<int>{7}));
    // A list whose count passes the stream's end raises before anything is allocated.
    TMemoryStream huge;
    huge.WriteValue<uint32_t>(0x71830001);
    huge.WriteValue<int32_t>(TCommonArray::StreamMark);
    huge.WriteValue<int32_t>(0x10000000);
    huge.SetPosition(0);
    EXPECT_RAISES(copy.Splitter->LoadFromStream(huge), EDynArrError, L"超出数据范围");
}

TEST(GridSplitter, NeitherTheGridNorItsListenersKeepTheSplitterAlive) {
    Ref<TRichGridData> doc = Ref<TRichGridData>::Adopt(new TRichGridData);
    {
        TPrinterScope noPrinter;
        Ref<TGridSplitter> splitter = Ref<TGridSplitter>::Adopt(new TGridSplitter);
        splitter->SetGridData(doc.Get());
        EXPECT_EQ(splitter->RefCount(), 1u);
        // Its listener forms answer for it, and a column notice through them reaches it.
        Ref<IGridColListener> cols = Ref<IGridSplitter>(splitter.Get()).As<IGridColListener>();
        ASSERT_TRUE(cols);
        auto info = Ref<TGridPrintInfo>::Adopt(new TGridPrintInfo);
        info->SetGridData(doc.Get());
        splitter->SetPrintInfo(info.Get());
        splitter->InsertColSplitter(4);
        cols->AfterInsert(doc.Get(), 2, 1);
        int at = 0;
        EXPECT_TRUE(splitter->FindColSplitter(5, at) && splitter->GetColSplitterFixed(at));
        EXPECT_EQ(splitter->GetGridData().Get(), doc.Get());
    }
    doc->InsertRow(3, 2); // reaches no splitter
    doc->SetRowHeights(3, 40);
    EXPECT_EQ(doc->GetRowCount(), 103);
}

TEST(GridSplitter, IndexesFarOutsideTheSheetAreHarmless) {
    TSheet sheet;
    sheet.Rows()->SetLastPrint(INT32_MAX);
    sheet.Rows()->SetFirstPrint(-5);
    SetList(sheet.Rows()->GetHeadRows(), {INT32_MIN + 1, -1, 2, INT32_MAX});
    SetList(sheet.Rows()->GetTailRows(), {INT32_MAX - 1, INT32_MAX});
    SetList(sheet.Rows()->GetPrintRows(), {INT32_MAX, 3, 4, 5});
    sheet.Splitter->InsertRowSplitter(INT32_MAX);
    sheet.Doc->InsertRow(2, 3);
    EXPECT_EQ(sheet.Rows()->GetLastPrint(), INT32_MAX);
    EXPECT_EQ(sheet.Recomputed(), std::vector<int>{}); // rows 6 to 8 fill one page
    sheet.Doc->DeleteRow(1, 4);
    EXPECT_EQ(sheet.Rows()->GetFirstPrint(), -5);
    sheet.Rows()->GetPrintRows().Clear();
    // Nine rows under the head row, which moved back to 1: the head and two rows a page.
    EXPECT_EQ(sheet.Recomputed(), (std::vector<int>{3, 5, 7}));
}
