/*
 * Checks the texts printed around a grid and the object that joins a grid with its print settings
 * and splitter. The first three tests work on the string collection of a TSheet: names and order,
 * the height its areas need, and its stream. The last two get the print data from the interface
 * factory and from given parts, which have to be bound to the same grid. AddText fills a string in
 * after adding it, so the collection has to follow later changes.
 */
#include <gtest/gtest.h>

#include "PrintFixtures.h"
#include "grid/api/CellIntf.h"
#include "grid/api/IntfFactory.h"
#include "grid/print/GridPrintData.h"
#include "support/Expect.h"
#include "support/Streams.h"

namespace {
Ref<IAppendString> AddText(IAppendStrings& strings, const wchar_t* text, TAppendStrPos position,
                           TPrintScope scope = psAllPage) {
    Ref<IAppendString> s = strings.Add();
    s->SetText(text);
    s->SetPosition(position);
    s->SetPrintScope(scope);
    return s;
}
} // namespace

TEST(AppendStrings, NamesAreUniqueAndStringsMoveWithinTheCollection) {
    TSheet sheet;
    Ref<IAppendStrings> strings = sheet.Info->GetAppendStrings();
    Ref<IAppendString> a = AddText(*strings, L"第一页", aspPageTopLeft),
                       b = AddText(*strings, L"合计", aspGridBottomRight);
    a->SetName(L"Title");
    // Names are compared without case and the last one set wins: naming b empties the name of a
    // instead of failing.
    b->SetName(L"TITLE");
    EXPECT_EQ(a->GetName(), L"");
    EXPECT_EQ(b->GetName(), L"TITLE");
    Ref<IAppendString> found;
    EXPECT_TRUE(strings->FindByName(L"title", found));
    EXPECT_EQ(found.Get(), b.Get());
    EXPECT_TRUE(strings->Find(L"第一页", found));
    // A failed search also empties the reference, so the hit of the search before cannot be
    // mistaken for a new one.
    EXPECT_FALSE(strings->Find(L"无", found));
    EXPECT_FALSE(found);

    b->SetIndex(0);
    EXPECT_EQ(b->GetIndex(), 0);
    EXPECT_EQ(a->GetIndex(), 1);
    b->SetIndex(5); // not a position: stays
    EXPECT_EQ(b->GetIndex(), 0);
    // b stands at index 0 and is the one removed. The reference held here keeps it alive, so its
    // index can still be asked.
    strings->Delete(0);
    EXPECT_EQ(b->GetIndex(), -1); // it left the collection
    EXPECT_EQ(strings->GetItem(0).Get(), a.Get());
    EXPECT_RAISES(strings->GetItem(1), EAppendStrings, L"〖1〗无效");
    EXPECT_RAISES(strings->Delete(-1), EAppendStrings, L"〖-1〗无效");
    EXPECT_EQ(a->GetFont(), L"宋体");
    EXPECT_EQ(a->GetFontSize(), 10);
}

TEST(AppendStrings, AreaHeightsCountTheirPagesAndFollowChanges) {
    TSheet sheet;
    Ref<IAppendStrings> strings = sheet.Info->GetAppendStrings();
    EXPECT_EQ(strings->GetItemsHeight(asaPageTop), 0);
    EXPECT_EQ(strings->GetItemsHeight(TAppendStrArea(7)), 0);
    Ref<IAppendString> odd = AddText(*strings, L"单页", aspPageTopCenter, psOddPages);
    const int one = strings->GetItemsHeight(asaPageTop);
    EXPECT_GT(one, 80); // the text and its gap, then 8 mm below the page top
    // A string only for even pages in the same column: odd and even pages each hold one line.
    Ref<IAppendString> even = AddText(*strings, L"双页", aspPageTopCenter, psBackPages);
    EXPECT_EQ(strings->GetItemsHeight(asaPageTop), one);
    // Now the odd pages hold both strings, so the height is that of two lines. The page margin of
    // 80 tenths of a millimetre counts once: if one were 130, two would have to lie between 179
    // and 181.
    even->SetPrintScope(psAllPage);
    const int two = strings->GetItemsHeight(asaPageTop);
    EXPECT_NEAR(two - 80, 2 * (one - 80), 1); // two lines in one column, rounded once
    // The grid areas have no page margin; a bigger font is a taller line.
    AddText(*strings, L"表头", aspGridTopLeft);
    const int grid = strings->GetItemsHeight(asaGridTop);
    EXPECT_LT(grid, one);
    strings->GetItem(2)->SetFontSize(20);
    EXPECT_GT(strings->GetItemsHeight(asaGridTop), grid);
    even->SetPrintScope(psNone);
    EXPECT_EQ(strings->GetItemsHeight(asaPageTop), one);
}

TEST(AppendStrings, TheStreamKeepsEveryStringAndDamagedOnesRaise) {
    TSheet sheet;
    Ref<IAppendStrings> strings = sheet.Info->GetAppendStrings();
    Ref<IAppendString> s = AddText(*strings, L"第 &P 页", aspPageBottomRight, psBackPages);
    s->SetName(L"页码");
    s->SetFont(L"黑体");
    s->SetFontSize(14);
    s->SetFontStyles(TFontStyle::Bold | TFontStyle::Underline);
    AddText(*strings, L"", aspGridTopCenter);
    TMemoryStream stream;
    strings->SaveToStream(stream);

    TSheet other;
    Ref<IAppendStrings> copy = other.Info->GetAppendStrings();
    // Loading has to replace this string: the count afterwards is 2, not 3.
    AddText(*copy, L"旧的", aspPageTopLeft);
    stream.SetPosition(0);
    copy->LoadFromStream(stream);
    ASSERT_EQ(copy->GetCount(), 2);
    Ref<IAppendString> c = copy->GetItem(0);
    EXPECT_EQ(c->GetText(), L"第 &P 页");
    EXPECT_EQ(c->GetName(), L"页码");
    EXPECT_EQ(c->GetFont(), L"黑体");
    EXPECT_EQ(c->GetPosition(), aspPageBottomRight);
    EXPECT_EQ(c->GetFontSize(), 14);
    EXPECT_EQ(c->GetPrintScope(), psBackPages);
    EXPECT_EQ(c->GetFontStyles(), TFontStyle::Bold | TFontStyle::Underline);
    EXPECT_EQ(c->GetIndex(), 0);
    EXPECT_EQ(copy->GetItem(1)->GetText(), L"");

    // Writes one 32-bit value into a fresh copy of the good bytes, so the damages do not add up.
    // The load has to raise, and the collection still holds two strings afterwards.
    auto damaged = [&](size_t at, int32_t value, const wchar_t* text) {
        AnsiString bytes = Contents(stream);
        std::memcpy(bytes.data() + at, &value, 4);
        TStringStream in(bytes);
        EXPECT_RAISES(copy->LoadFromStream(in), EAppendStrings, text);
        EXPECT_EQ(copy->GetCount(), 2);
    };
    damaged(0, 0x65830002, L"文件版本不同不能打开");
    damaged(4, 1000000, L"数目〖1000000〗超出数据范围");
    damaged(8, 0x1000000, L"文字长度");
    // The position byte of the first string follows its three texts.
    const size_t positionAt = 8 + 4 + ToGbk(L"第 &P 页").size() + 4 + 4 + 4 + 4;
    // In GBK the text takes 8 bytes, name and font 4 each, so the offset is 8 + 4 + 8 + 4 + 4 + 4
    // + 4 = 36. The low byte of the value comes first, which puts the 12 on the position byte.
    damaged(positionAt, 12, L"位置〖12〗无效");
}

TEST(GridPrintData, BindsAGridWithItsSettingsAndGivesThePrintedText) {
    TPrinterScope noPrinter;
    // The factory can make this object because the start-up has registered the document and print
    // creators. It arrives complete, with splitter and print info bound to the one grid.
    Ref<IGridPrintData> made = CreateGridIntf<IGridPrintData>();
    ASSERT_TRUE(made);
    Ref<IGridData> grid = made->GetGridData();
    ASSERT_TRUE(grid);
    EXPECT_EQ(made->GetSplitter()->GetGridData().Get(), grid.Get());
    EXPECT_EQ(made->GetPrintInfo()->GetGridData().Get(), grid.Get());
    EXPECT_EQ(made->GetPrintInfo()->GetRowInfo()->GetLastPrint(), grid->GetRowCount() - 1);
    EXPECT_FALSE(made->GetHideZero());

    grid->SetCellData(1, 1, L"0");
    grid->SetCellData(2, 1, L"12");
    grid->SetCellData(3, 1, L"否");
    grid->GetCells(3, 1)->SetDataType(cdtBoolean);
    // A boolean cell prints one of two words: the stored 否 stays, while x, which is neither of
    // them, prints as 是.
    grid->SetCellData(4, 1, L"x");
    grid->GetCells(4, 1)->SetDataType(cdtBoolean);
    EXPECT_EQ(made->GetPrintText(1, 1), L"0");
    EXPECT_EQ(made->GetPrintText(3, 1), L"否");
    EXPECT_EQ(made->GetPrintText(4, 1), L"是");
    // Of these values only 2 hides zeros. The order switches hiding on and then off again. The
    // print info is handed back after each change, so the test does not show that SetPrintZero
    // alone updates the flag.
    for (auto [zero, hidden] : {std::pair{1, false}, {2, true}, {0, false}}) {
        made->GetPrintInfo()->SetPrintZero(zero);
        made->SetPrintInfo(made->GetPrintInfo().Get());
        EXPECT_EQ(made->GetHideZero(), hidden) << zero;
        EXPECT_EQ(made->GetPrintText(1, 1), hidden ? L"" : L"0") << zero;
        EXPECT_EQ(made->GetPrintText(2, 1), L"12");
    }
}

TEST(GridPrintData, PartsOfAnotherGridAreRefused) {
    TSheet sheet, other;
    IGridData* grid = sheet.Doc.Get();
    EXPECT_RAISES(TGridPrintData::CreateWith(nullptr, sheet.Splitter.Get(), sheet.Info.Get()), EGridPrintData,
                  L"GridData error");
    EXPECT_RAISES(TGridPrintData::CreateWith(grid, other.Splitter.Get(), sheet.Info.Get()), EGridPrintData,
                  L"Splitter Error ");
    // A missing splitter is refused with the same message as one bound to another grid.
    EXPECT_RAISES(TGridPrintData::CreateWith(grid, nullptr, sheet.Info.Get()), EGridPrintData, L"Splitter Error ");
    EXPECT_RAISES(TGridPrintData::CreateWith(grid, sheet.Splitter.Get(), other.Info.Get()), EGridPrintData,
                  L"PrintInfo Error");
    Ref<TGridPrintData> data = TGridPrintData::CreateWith(grid, sheet.Splitter.Get(), sheet.Info.Get());
    EXPECT_EQ(data->GetSplitter().Get(), static_cast<IGridSplitter*>(sheet.Splitter.Get()));
}
