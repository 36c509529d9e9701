/*
 * Checks the paper list, the page setup, the print settings of a grid with their properties, and
 * the unit conversions. Sizes run from paper to grid: a paper in tenths of a millimetre less its
 * margins gives the print width and height, and these become the usable pixels of the column and
 * row axes. Most tests put a fake printer in place, directly or inside a TSheet, because papers,
 * orientation and margins depend on the printer in use. Several stream tests compare saved bytes,
 * so that a lost setting shows up without an expectation of its own.
 */
#include <gtest/gtest.h>

#include "PrintFixtures.h"
#include "grid/print/PrintUnits.h"
#include "support/DialogWatcher.h"
#include "support/Expect.h"

namespace {

TPrinterPaper Paper(const wchar_t* name, int width, int height, WORD kind) { return {name, width, height, kind}; }

// A printer with two papers whose current paper is the letter size.
void ConnectPrinter(TFakePrintDevice& device) {
    // Index 0 makes the fake a printer, and dmFields names the members of Mode that are filled in.
    // The custom paper is listed without a size; its 1000 x 1500 has to come from Mode.
    device.Index = 0;
    device.Papers = {Paper(L"Letter", 2159, 2794, 1), Paper(L"Custom", 0, 0, 256)};
    device.HasDevMode = true;
    device.Mode.dmFields = DM_PAPERSIZE | DM_ORIENTATION | DM_PAPERWIDTH | DM_PAPERLENGTH;
    device.Mode.dmPaperSize = 1;
    device.Mode.dmOrientation = DMORIENT_LANDSCAPE;
    device.Mode.dmPaperWidth = 1000;
    device.Mode.dmPaperLength = 1500;
}

// Braces around two int pointers cannot form a list of ints, so they pick the iterator constructor
// and copy the elements.
std::vector<int> Values(const T32bArray& list) { return {list.Memory(), list.Memory() + list.Count()}; }

AnsiString Saved(TGridPrintInfo& info) {
    TStringStream stream;
    info.SaveToStream(stream);
    return stream.DataString();
}

} // namespace

TEST(PaperList, WithoutAPrinterTheBuiltInPapersServe) {
    TPrinterScope scope;
    const auto& papers = EnsurePaperList();
    ASSERT_EQ(papers.size(), 8u);
    EXPECT_EQ(papers[0], (TPrintPaperRecord{L"A3（29.7 x 42 厘米）", 2970, 4200, 8}));
    EXPECT_EQ(papers[7], (TPrintPaperRecord{L"大32开（14 x 20.3 厘米）", 1400, 2030, 108}));
    EXPECT_EQ(FindPaperByKind(13).Name, L"B5（18.2 x 25.7 厘米）");
    EXPECT_EQ(FindPaperByName(L"信函（8.5 x 11 英寸）").Kind, 1);
    // An unknown kind, a name that is not the full listed one, and the default without a printer
    // fall back to A4, so these lookups give a usable paper in place of an error.
    for (const TPrintPaperRecord& missing : {FindPaperByKind(77), FindPaperByName(L"A4"), GetDefaultPaper()})
        EXPECT_EQ(missing, (TPrintPaperRecord{L"A4（21 x 29.7 厘米）", 2100, 2970, 9}));
    int width = 0, height = 0;
    GetCustomPaperSize(width, height);
    EXPECT_EQ(width, 2100);
    EXPECT_EQ(height, 2970);
    EXPECT_EQ(scope.Device.DriverQueries, 0);
}

TEST(PaperList, APrintersPapersAreCachedForItsIndex) {
    TPrinterScope scope;
    ConnectPrinter(scope.Device);
    EXPECT_EQ(EnsurePaperList().size(), 2u);
    EXPECT_EQ(EnsurePaperList().size(), 2u);
    EXPECT_EQ(scope.Device.DriverQueries, 1);
    // The user size takes the printer's current size; the current paper is its letter size.
    EXPECT_EQ(FindPaperByKind(256), (TPrintPaperRecord{L"Custom", 1000, 1500, 256}));
    EXPECT_EQ(GetDefaultPaper(), (TPrintPaperRecord{L"Letter", 2159, 2794, 1}));
    // Another printer whose driver fails: the built-in list.
    scope.Device.Index = 1;
    // The fake still hands out its two papers while it reports failure; the 8 entries below show
    // that such an answer is thrown away.
    scope.Device.DriverAnswers = false;
    EXPECT_EQ(EnsurePaperList().size(), 8u);
    EXPECT_EQ(scope.Device.DriverQueries, 2);
}

TEST(PrintPageInfo, MeasuresOfAnA4Page) {
    TPrinterScope scope;
    TPrintPageInfo page;
    EXPECT_EQ(page.GetPaperType(), 9);
    EXPECT_EQ(page.GetPapername(), L"A4（21 x 29.7 厘米）");
    // 2100 x 2970 less 150 of margin on each side gives 1800 x 2670. At 96 pixels an inch, 1800
    // tenths of a millimetre are 1800 x 96 / 254 = 680.3 pixels.
    EXPECT_EQ(page.GetPrintWidth(), 1800);
    EXPECT_EQ(page.GetPrintHeight(), 2670);
    EXPECT_EQ(TenthsMmToScreenPixels(page.GetPrintWidth()), 680);
    page.SetOrientation(2);
    EXPECT_EQ(page.GetPrintWidth(), 2670);
    page.SetExtendCount(1);
    // One extra page adds the whole paper length, margins included: 2670 + 2970 = 5640.
    EXPECT_EQ(page.GetPrintWidth(), 5640);
    EXPECT_EQ(page.GetPrintHeight(), 1800);
    page.SetOrientation(3); // turned like landscape, but never runs on
    EXPECT_EQ(page.GetPrintWidth(), 2670);
    // These setters correct a bad value and do not raise: the orientation becomes 1, a negative
    // count or margin 0.
    page.SetOrientation(-5);
    EXPECT_EQ(page.GetOrientation(), 1);
    page.SetExtendCount(-2);
    page.SetLeftMargin(-1);
    EXPECT_EQ(page.GetExtendCount(), 0);
    EXPECT_EQ(page.GetLeftMargin(), 0);

    TPrintPageInfo fixed;
    fixed.SetPaperWidth(100); // a paper of a fixed size keeps it
    EXPECT_EQ(fixed.GetPaperWidth(), 2100);
    fixed.SetPaperType(0);
    EXPECT_EQ(fixed.GetPaperType(), 9);
    fixed.SetPaperType(256);
    EXPECT_EQ(fixed.GetPapername(), L"自定义");
    fixed.SetPaperWidth(100); // never narrower than its margins
    EXPECT_EQ(fixed.GetPaperWidth(), 300);
    fixed.SetOrientation(2);
    // On a turned page the height is the stored paper width, so the setter has to write the other
    // field.
    fixed.SetPaperHeight(1234);
    EXPECT_EQ(fixed.PaperData().PaperWidth, 1234);
}

TEST(PrintPageInfo, APrinterGivesItsPaperOrientationAndMargins) {
    TPrinterScope scope;
    ConnectPrinter(scope.Device);
    scope.Device.HasMetrics = true;
    // Resolution, printable area, offset and physical size, each across and then down. The right
    // margin is what remains: 5100 - 100 - 4800 = 200 pixels, and 200 x 254 / 600 = 84.7 gives 85.
    scope.Device.Metrics = {600, 600, 4800, 6400, 100, 200, 5100, 6600};
    TPrintPageInfo page;
    EXPECT_EQ(page.GetOrientation(), 2);
    EXPECT_EQ(page.GetPaperType(), 1);
    EXPECT_EQ(page.GetPapername(), L"Letter");
    page.SetPapername(L"Custom");
    page.UpdateMargin(false); // not asked for
    EXPECT_EQ(page.GetLeftMargin(), 150);
    page.UpdateMargin(true);
    // Asking for the margins also selects the page's own paper on the printer, whose mode held the
    // letter size until now; margins belong to a paper.
    EXPECT_EQ(scope.Device.Mode.dmPaperSize, 256);
    EXPECT_EQ(page.GetLeftMargin(), 42);  // 100 pixels at 600 dpi
    EXPECT_EQ(page.GetRightMargin(), 85); // 5100 - 100 - 4800
    EXPECT_EQ(page.GetTopMargin(), 85);   // 200
    EXPECT_EQ(page.GetBottomMargin(), 0); // 6600 - 200 - 6400
}

TEST(PrintPageInfo, TheStreamKeepsTheSetupAndTakesAKnownPapersSize) {
    TPrinterScope scope;
    TPrintPageInfo page;
    page.SetPaperType(256);
    page.SetPaperWidth(1111);
    page.SetPaperHeight(2222);
    page.SetTopMargin(99);
    page.SetUseSysMargin(true); // without a printer there are no margins to take
    TMemoryStream stream;
    page.SaveToStream(stream);
    TPrintPageInfo copy;
    stream.SetPosition(0);
    copy.LoadFromStream(stream);
    EXPECT_EQ(copy.GetPapername(), L"自定义");
    EXPECT_EQ(copy.GetPaperWidth(), 1111);
    EXPECT_EQ(copy.GetPaperHeight(), 2222);
    EXPECT_EQ(copy.GetTopMargin(), 99);
    EXPECT_TRUE(copy.GetUseSysMargin());

    // A stored name of a listed paper brings that paper's kind and size back.
    copy.SetPapername(L"B4（25 x 35.5 厘米）");
    TMemoryStream named;
    copy.SaveToStream(named);
    named.SetPosition(0);
    // This page still holds the custom size 1111 x 2222, so kind 12 and width 2500 can only come
    // from the load.
    page.LoadFromStream(named);
    EXPECT_EQ(page.GetPaperType(), 12);
    EXPECT_EQ(page.GetPaperWidth(), 2500);

    // An older stream without the flag and the name starts with the paper data.
    TMemoryStream old;
    // Kind, orientation, width and height, then the four margins with the bottom one last.
    const int32_t data[8] = {9, 2, 2100, 2970, 10, 20, 30, 40};
    old.WriteBuffer(data, sizeof data);
    old.SetPosition(0);
    page.LoadFromStream(old);
    EXPECT_EQ(page.GetOrientation(), 2);
    EXPECT_EQ(page.GetBottomMargin(), 40);
}

TEST(PrintPageInfo, AFormThatCannotBeSavedIsReported) {
    TPrinterScope scope;
    TPrintPageInfo page;
    TDialogWatcher watcher;
    page.SaveMargin();
    ASSERT_EQ(watcher.Seen().size(), 1u);
    EXPECT_EQ(watcher.Seen()[0].Caption, L"打印错误");
    // The fixed part is 11 characters long; a longer text shows that the reason for the failure
    // follows it.
    EXPECT_EQ(watcher.Seen()[0].Text.rfind(L"修改系统打印边距失败：", 0), 0u);
    EXPECT_GT(watcher.Seen()[0].Text.size(), 11u);
    EXPECT_EQ(page.GetLeftMargin(), 150);
}

TEST(GridPrintInfo, NewSettingsFollowThePageAndTheGrid) {
    TSheet sheet(30);
    TGridPrintInfo& info = *sheet.Info;
    EXPECT_EQ(info.GetColInfo()->GetUsableHeight(), 680);
    EXPECT_EQ(info.GetRowInfo()->GetUsableHeight(), 70); // set by the sheet; the page gives 1009
    EXPECT_TRUE(info.GetColInfo()->GetZoomToPage());
    EXPECT_EQ(info.GetColInfo()->GetSplitMode(), smAverage);
    EXPECT_EQ(info.GetRowInfo()->GetSplitMode(), smAutoRange);
    EXPECT_EQ(info.GetRowInfo()->GetLastPrint(), 30);
    EXPECT_EQ(info.GetColInfo()->GetLastPrint(), 10);
    EXPECT_TRUE(info.GetCanSplitt());
    EXPECT_EQ(info.GetGridBorderStyle(), (TBorderLines{DrawTop, DrawLeft, DrawRight, DrawBottom}));

    TPrintPageInfo landscape;
    landscape.SetOrientation(2);
    // Setting the page computes the extents of both axes anew, so it also overwrites the 70 that
    // the sheet had set for the rows.
    info.SetPageInfo(landscape);
    EXPECT_EQ(info.GetColInfo()->GetUsableHeight(), 1009);
    EXPECT_EQ(info.GetRowInfo()->GetUsableHeight(), 680);

    info.SetFontSize(12);
    info.SetPageNumStart(3);
    info.GetAppendStrings()->Add()->SetText(L"页眉");
    info.GetPropertys()->SetGridLineWidth(2);
    // Clearing resets settings, strings and properties and puts the page upright again, but the
    // grid stays bound: the row range still reaches its last row, 30.
    info.Clear();
    EXPECT_EQ(info.GetFontSize(), 0);
    EXPECT_EQ(info.GetPageNumStart(), 1);
    EXPECT_EQ(info.GetAppendStrings()->GetCount(), 0);
    EXPECT_EQ(info.GetPropertys()->GetGridLineWidth(), 1);
    EXPECT_EQ(info.GetColInfo()->GetUsableHeight(), 680);
    EXPECT_EQ(info.GetRowInfo()->GetLastPrint(), 30);
}

TEST(GridPrintInfo, EverySettingSurvivesTheStream) {
    TSheet sheet;
    TGridPrintInfo& info = *sheet.Info;
    info.SetCellBorderStyle(eoNoDataLine);
    info.SetFontAdjust(-2);
    info.SetFontSize(11);
    info.SetPageNumStart(5);
    info.SetPageOrder(smVertFirst);
    info.SetPrintBGStyle(true);
    info.SetPrintZero(2);
    info.SetGridBorderStyle(TBorderLines{DrawLeft});
    info.SetCanSplitt(false);
    info.SetPerforatedPaper(true);
    info.SetPrintPageInfo(77);
    info.GetPageInfo()->SetTopMargin(321);
    // Only the low two bits come back, so this 7 is read as 3 after loading.
    info.GetPropertys()->SetBindLineStyle(7);
    Ref<IGridAxisPrintInfo> rows = info.GetRowInfo(), cols = info.GetColInfo();
    SetList(rows->GetHeadRows(), {1, 2});
    SetList(rows->GetTailRows(), {20});
    SetList(rows->GetPrintRows(), {4, 5});
    rows->SetReserveZone(12);
    rows->SetZoomProportion(80);
    rows->SetTotalPages(3);
    cols->SetRowsPerPage(4);
    cols->SetCenterInPage(true);
    info.GetAppendStrings()->Add()->SetName(L"标题");

    const AnsiString bytes = Saved(info);
    uint32_t version = 0;
    std::memcpy(&version, bytes.data(), 4);
    EXPECT_EQ(version, 0x80730004u);

    TSheet other;
    TStringStream stream(bytes);
    other.Info->LoadFromStream(stream);
    // Saving the loaded settings has to give the same bytes, which also covers those that are not
    // compared one by one below.
    EXPECT_EQ(Saved(*other.Info), bytes);
    EXPECT_EQ(other.Info->GetCellBorderStyle(), eoNoDataLine);
    EXPECT_EQ(other.Info->GetPageOrder(), smVertFirst);
    EXPECT_EQ(other.Info->GetPropertys()->GetBindLineStyle(), 3);
    EXPECT_EQ(Values(other.Info->GetRowInfo()->GetHeadRows()), (std::vector<int>{1, 2}));
    EXPECT_EQ(Values(other.Info->GetRowInfo()->GetTailRows()), (std::vector<int>{20}));
    EXPECT_EQ(other.Info->GetRowInfo()->GetReserveZone(), 12);
    EXPECT_EQ(other.Info->GetPageInfo()->GetTopMargin(), 321);
    EXPECT_EQ(other.Info->GetAppendStrings()->GetItem(0)->GetName(), L"标题");
}

// Whatever the settings take, their stream gives back: a page whose margins leave no room has no
// usable extent, and counts, zones and extents below 0 are refused where they are set.
TEST(GridPrintInfo, WhatTheSettingsTakeTheStreamGivesBack) {
    TSheet sheet;
    TGridPrintInfo& info = *sheet.Info;
    TPrintPageInfo page;
    page.SetLeftMargin(1500);
    page.SetRightMargin(1500); // 3000 of margins on a paper 2100 wide
    info.SetPageInfo(page);
    // 2100 - 3000 would be -900. The extent stops at 0, because SetUsableHeight refuses a negative
    // value.
    EXPECT_EQ(info.GetColInfo()->GetUsableHeight(), 0);
    Ref<IGridAxisPrintInfo> rows = info.GetRowInfo();
    rows->SetRowsPerPage(2);
    EXPECT_RAISES(rows->SetRowsPerPage(-1), EGridPrintInfo, L"每页行数〖-1〗无效");
    EXPECT_RAISES(rows->SetTotalPages(-2), EGridPrintInfo, L"总页数〖-2〗无效");
    EXPECT_RAISES(rows->SetReserveZone(-5), EGridPrintInfo, L"保留区域〖-5〗无效");
    EXPECT_RAISES(rows->SetUsableHeight(-7), EGridPrintInfo, L"可用高度〖-7〗无效");
    EXPECT_EQ(rows->GetRowsPerPage(), 2);
    const AnsiString bytes = Saved(info);
    TSheet other;
    TStringStream stream(bytes);
    other.Info->LoadFromStream(stream);
    EXPECT_EQ(Saved(*other.Info), bytes);
    EXPECT_EQ(other.Info->GetColInfo()->GetUsableHeight(), 0);

    // Files of the older writer may hold such a page's negative extent: it is read as no room.
    TMemoryStream axis;
    rows->SaveToStream(axis);
    const int32_t negative = -340;
    axis.SetPosition(8 + 16); // the range, then the page settings up to the extent
    axis.WriteValue(negative);
    axis.SetPosition(0);
    // The extent is a special case: a negative row count in a stream raises, as the test of
    // damaged streams shows.
    rows->LoadFromStream(axis);
    EXPECT_EQ(rows->GetUsableHeight(), 0);
    EXPECT_EQ(rows->GetRowsPerPage(), 2);
}

TEST(GridPrintInfo, TitlesAreStoredAsOneArrayWithTheTailsNegated) {
    TSheet sheet;
    Ref<IGridAxisPrintInfo> rows = sheet.Info->GetRowInfo();
    SetList(rows->GetHeadRows(), {1, 2});
    SetList(rows->GetTailRows(), {20});
    TMemoryStream stream;
    rows->SaveToStream(stream);
    // Eight bytes of range and 20 of page settings, then the title array.
    const auto* titles = static_cast<const int32_t*>(stream.Memory()) + 7;
    // The range and settings before the array are 28 bytes or 7 integers. Then come a mark, the
    // count 3 and the elements; the minus sign is what tells tail rows from head rows in the
    // shared array.
    EXPECT_EQ(titles[0], TCommonArray::StreamMark);
    EXPECT_EQ((std::vector<int>(titles + 2, titles + 2 + titles[1])), (std::vector<int>{1, 2, -20}));
}

TEST(GridPrintInfo, OlderStreamsAreReadAndUnknownOrDamagedOnesChangeNothing) {
    TSheet sheet;
    TGridPrintInfo& info = *sheet.Info;
    info.SetFontSize(9);
    info.GetRowInfo()->SetReserveZone(6);
    const AnsiString good = Saved(info);

    // Version 2: no page-info word and no properties text.
    AnsiString v2 = good;
    const uint32_t two = 2;
    // The version is written over the page-info word; cutting off the first four bytes brings it
    // to the front, and the next cut removes the properties length. The result is 8 bytes shorter
    // than the current format.
    std::memcpy(v2.data() + 4, &two, 4);
    v2.erase(0, 4);
    v2.erase(4, 4); // the properties length (0: none exists)
    TSheet older;
    TStringStream v2Stream(v2);
    older.Info->LoadFromStream(v2Stream);
    EXPECT_EQ(older.Info->GetFontSize(), 9);
    EXPECT_EQ(older.Info->GetRowInfo()->GetReserveZone(), 6);
    // A reader that expected a field too many or too few would not stop exactly at the end.
    EXPECT_EQ(v2Stream.GetPosition(), v2Stream.GetSize());

    auto expectUnchanged = [&](AnsiString bytes, const wchar_t* text) {
        // The target's font size of 4 differs from the 9 in the stream, so a load that stored some
        // settings before failing would change its bytes. The load runs twice because the first
        // check does not hand out the exception whose message is compared.
        TSheet target;
        target.Info->SetFontSize(4);
        target.Info->GetRowInfo()->SetZoomProportion(90);
        const AnsiString before = Saved(*target.Info);
        TStringStream stream(std::move(bytes));
        EXPECT_ANY_THROW(target.Info->LoadFromStream(stream));
        try {
            stream.SetPosition(0);
            target.Info->LoadFromStream(stream);
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(text), String::npos) << ToUtf8(e.Message());
        }
        EXPECT_EQ(Saved(*target.Info), before);
    };
    AnsiString v5 = good;
    const uint32_t five = 0x80730005;
    std::memcpy(v5.data(), &five, 4);
    expectUnchanged(v5, L"文件版本不同不能打开");
    // Three bytes short, the stream fails only near its end, when most of it has been read; even
    // then nothing may reach the target.
    expectUnchanged(good.substr(0, good.size() - 3), L"");
    // The row info follows the version word, the page-info word, the properties length (0), two zones,
    // the perforation flag, the cell edges, three integers, the page order, the background flag, the
    // zero display, the border lines and the split flag. Its zoom lies 19 bytes in.
    const size_t rowInfoAt = 4 + 4 + 4 + 8 + 1 + 1 + 12 + 1 + 1 + 4 + 4 + 1;
    AnsiString zoom = good;
    const int32_t zero = 0;
    std::memcpy(zoom.data() + rowInfoAt + 19, &zero, 4);
    expectUnchanged(zoom, L"缩放比例〖0〗无效");
    AnsiString pages = good;
    const int32_t negative = -3;
    // Inside the row info, 8 bytes of range and one more byte come before the row count: 45 + 8 +
    // 1 = 54.
    std::memcpy(pages.data() + rowInfoAt + 8 + 1, &negative, 4);
    expectUnchanged(pages, L"每页行数〖-3〗无效");
    AnsiString zone = good;
    std::memcpy(zone.data() + 12 + 4, &negative, 4);
    expectUnchanged(zone, L"保留区域〖-3〗无效");
    AnsiString length = good;
    const int32_t huge = 0x7FFFFFF0;
    std::memcpy(length.data() + 8, &huge, 4);
    expectUnchanged(length, L"超出数据范围");

    // Version 0 carries nothing.
    TStringStream empty(AnsiString(4, '\0'));
    // The four zero bytes are read as version 0, and the settings stay as they were, with the font
    // size of 9 set at the start.
    info.LoadFromStream(empty);
    EXPECT_EQ(info.GetFontSize(), 9);
}

TEST(GridPrintInfo, PropertiesOfANewerVersionAreLoadedWithANotice) {
    // Version 2 counts as newer than the program: its settings are loaded all the same, with one
    // notice. A new watcher in each round keeps the counts apart.
    for (int version : {1, 2}) {
        TSheet sheet;
        sheet.Info->GetPropertys()->SetVersion(version);
        sheet.Info->GetPropertys()->SetGridBorderWidth(5);
        const AnsiString bytes = Saved(*sheet.Info);
        TSheet other;
        TDialogWatcher watcher;
        TStringStream stream(bytes);
        other.Info->LoadFromStream(stream);
        EXPECT_EQ(other.Info->GetPropertys()->GetGridBorderWidth(), 5);
        if (version == 1) {
            EXPECT_TRUE(watcher.Seen().empty());
        } else {
            ASSERT_EQ(watcher.Seen().size(), 1u);
            EXPECT_EQ(watcher.Seen()[0].Caption, L"提示");
            EXPECT_EQ(watcher.Seen()[0].Text, L"因为程序版本较旧，可能不能正确应用打印信息设置项。请及时更新程序！");
        }
    }
}

TEST(GridPrintProperties, KeysHaveTheirDefaultsAndMasks) {
    TGridPrintProperties props(1);
    EXPECT_EQ(props.GetVersion(), 1);
    EXPECT_EQ(props.GetGridBorderWidth(), 3);
    EXPECT_EQ(props.GetGridLineWidth(), 1);
    EXPECT_EQ(props.GetBindLineWidth(), 0);
    EXPECT_FALSE(props.GetOddColHead());
    props.SetBindLineStyle(6);
    props.SetOddColHead(true);
    EXPECT_EQ(props.GetBindLineStyle(), 2);
    TMemoryStream stream;
    props.SaveToStream(stream);
    TGridPrintProperties copy(1);
    stream.SetPosition(0);
    copy.LoadFromStream(stream);
    EXPECT_TRUE(copy.GetOddColHead());
    EXPECT_EQ(copy.GetBindLineStyle(), 2);
    // Clear goes back to the version given to the constructor, not to the last one set.
    copy.SetVersion(7);
    copy.Clear();
    EXPECT_EQ(copy.GetVersion(), 1);
    EXPECT_FALSE(copy.GetOddColHead());
}

TEST(PrintUnits, ConversionsRoundHalvesToEven) {
    // Lengths are in hundredths of a millimetre, and the last argument here is a percentage. 100
    // at 96 pixels an inch are 100 x 96 / 2540 = 3.78, so 4. 2540 at 1 pixel an inch and 250
    // percent are 2.5, and the half goes to the even 2.
    EXPECT_DOUBLE_EQ(ConvertFromUnit(250, 96, mkMillimetre, 100), 2.5);
    EXPECT_DOUBLE_EQ(ConvertFromUnit(2540, 96, mkInch, 100), 1);
    EXPECT_DOUBLE_EQ(ConvertFromUnit(100, 96, mkPixel, 100), 4); // 3.78
    EXPECT_DOUBLE_EQ(ConvertFromUnit(3175, 96, mkPixel, 100), 120);
    EXPECT_DOUBLE_EQ(ConvertFromUnit(2540, 1, mkPixel, 250), 2); // 2.5 to even
    EXPECT_EQ(ConvertToUnit(96, mkMillimetre, 100, 2.5), 250);
    EXPECT_EQ(ConvertToUnit(96, mkPixel, 100, 17), 450);
    // A resolution of 0 gives 0 instead of a division by it.
    EXPECT_EQ(ConvertToUnit(0, mkPixel, 100, 17), 0);
    EXPECT_EQ(TenthsMmToScreenPixels(2670), 1009);
}

TEST(PaperList, TheSystemsPrinterQueriesServeWithoutAPrinter) {
    // Without a test device the system's own printer queries run. Their answers depend on the
    // machine, so the test is skipped where a printer exists.
    SetPrintDevice(nullptr);
    if (Printer().HasPrinter()) GTEST_SKIP() << "this machine has a printer";
    EXPECT_EQ(EnsurePaperList(), BuiltInPapers());
    TPrintPageInfo page;
    EXPECT_EQ(page.GetPaperType(), 9);
    EXPECT_EQ(page.GetOrientation(), 1);
    page.UpdateMargin(true); // no printer to ask: the margins stay
    EXPECT_EQ(page.GetLeftMargin(), 150);
    TDialogWatcher watcher;
    page.SaveMargin();
    ASSERT_EQ(watcher.Seen().size(), 1u);
    EXPECT_EQ(watcher.Seen()[0].Caption, L"打印错误");
    TGridPrintInfo info;
    EXPECT_EQ(info.GetRowInfo()->GetUsableHeight(), 1009);
    DonePaperList();
}
