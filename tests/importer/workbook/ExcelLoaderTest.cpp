// The first sheet through its template into rows for the card import.
#include <gtest/gtest.h>

#include "BiffBuilder.h"
#include "importer/workbook/ExcelLoader.h"
#include "importer/workbook/WorkbookFile.h"
#include "runtime/DateTime.h"
#include "support/Expect.h"
#include "support/TempFolder.h"

namespace {

struct TLoaderFixture {
    TTempFolder Folder;
    TXlsTemplateSets Sets;
    String Cards = Folder.File(L"Cards.XLS");

    TLoaderFixture() { WriteBytes(Cards, ReadBytes(L"data\\cards.xls")); }
    void Templates(StringView text) {
        TCSVHelper csv;
        csv.LoadFromText(text);
        Sets.Load(csv);
    }
};

std::vector<std::vector<String>> Lines(TCSVHelper& csv) {
    std::vector<std::vector<String>> lines;
    for (; !csv.Eof(); csv.Next()) {
        lines.emplace_back();
        for (int32_t i = 0; i < csv.ColCount(); ++i) lines.back().push_back(csv.GetCol(i));
    }
    return lines;
}

} // namespace

TEST(LoadExcelFile, SheetRowsThroughTheTemplate) {
    TLoaderFixture f;
    f.Templates(L"cards,数据起始行,2,跳过行起始标题,last\r\n"
                L",资产编号,1\r\n,\"名称,全称\",11\r\n,数量,3\r\n,启用日期,6\r\n");
    const auto csv = LoadExcelFile(f.Sets, f.Cards);
    // A title with a comma is one column, a cell with a line break one row; the row with an empty first
    // cell and the ignored title (in another letter case) give no line.
    EXPECT_EQ(Lines(*csv), (std::vector<std::vector<String>>{
                               {L"资产编号", L"名称,全称", L"数量", L"启用日期"},
                               {L"00123", L"第一行\n第二行", L"42", DateToStr(EncodeDate(2024, 1, 5))},
                               {L"小计", L"", L"1", L""},
                               {L"A-2", L"x", L"-7", DateToStr(EncodeDate(1900, 1, 1))},
                           }));
}

TEST(LoadExcelFile, FirstDataRow) {
    const struct {
        int startRow;
        std::vector<String> keys;
    } cases[] = {
        {2, {L"00123", L"小计", L"A-2", L"LAST"}}, {4, {L"A-2", L"LAST"}}, {7, {L"LAST"}}, {8, {}}, {1, {}}, {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startRow);
        TLoaderFixture f;
        f.Templates(L"CARDS,数据起始行," + std::to_wstring(c.startRow) + L",跳过行起始标题,\r\n,编号,1\r\n");
        const auto csv = LoadExcelFile(f.Sets, f.Cards);
        std::vector<String> keys;
        for (const auto& line : Lines(*csv)) keys.push_back(line.at(0));
        keys.erase(keys.begin()); // the title
        EXPECT_EQ(keys, c.keys);
    }
}

TEST(LoadExcelFile, Failures) {
    TLoaderFixture f;
    f.Templates(L"cards,数据起始行,2,跳过行起始标题,\r\n,编号,1\r\n,数量,x\r\n"
                L"damaged,数据起始行,2,跳过行起始标题,\r\n,编号,1\r\n"
                L"wide,数据起始行,2,跳过行起始标题,\r\n,编号,1\r\n,说明,20\r\n");
    EXPECT_RAISES(LoadExcelFile(f.Sets, f.Folder.File(L"其他.xls")), Exception,
                  L"未找到文件【其他.xls】对应的模板设置，请确定文件名是否规范");
    EXPECT_RAISES(LoadExcelFile(f.Sets, f.Cards), EConvertError, L"“数量”的列号“x”不是有效的列号");
    WriteBytes(f.Folder.File(L"damaged.xls"), Bytes(600, 0xD0));
    EXPECT_RAISES(LoadExcelFile(f.Sets, f.Folder.File(L"damaged.xls")), EExcelReadError, L"damaged.xls");
    WriteBytes(f.Folder.File(L"wide.xls"), ReadBytes(L"data\\cards.xls"));
    EXPECT_RAISES(LoadExcelFile(f.Sets, f.Folder.File(L"wide.xls")), EExcelReadError, L"工作表中没有第20列");
}

// A sheet that claims to be as wide and as long as a sheet can be, with cells in its last column and
// its last row: the rows come through the template's columns alone, the sheet's last column is still a
// column, and one past it is named as outside the sheet.
TEST(LoadExcelFile, TheWidestSheetGivesOnlyTheTemplatesColumns) {
    TLoaderFixture f;
    f.Templates(L"wide,数据起始行,2,跳过行起始标题,\r\n,编号,1\r\n,末列,65536\r\n"
                L"beyond,数据起始行,2,跳过行起始标题,\r\n,编号,1\r\n,外面,65537\r\n");
    TWorkbookBuilder book;
    book.Sheet(L"Sheet1")
        .Cell(0x0200, TBytes().U32(0).U32(0xFFFFFFFF).U16(0).U16(0xFFFF).U16(0)) // DIMENSIONS
        .Cell(0x0204, TBytes().U16(0).U16(0).U16(15).Str16(L"编号"))
        .Cell(0x0204, TBytes().U16(0).U16(65535).U16(15).Str16(L"末列"))
        .Cell(0x0204, TBytes().U16(1).U16(0).U16(15).Str16(L"A1"))
        .Cell(0x0204, TBytes().U16(1).U16(65535).U16(15).Str16(L"最后"))
        .Cell(0x00BE, TBytes().U16(2).U16(65530).U16(15).U16(15).U16(15).U16(15).U16(15).U16(15).U16(65535))
        .Cell(0x0201, TBytes().U16(65535).U16(65535).U16(15)); // BLANK in the last cell of the sheet
    const Bytes stream = book.Build();
    WriteCompoundFile(f.Folder.File(L"wide.xls"), stream);
    WriteCompoundFile(f.Folder.File(L"beyond.xls"), stream);

    const auto csv = LoadExcelFile(f.Sets, f.Folder.File(L"wide.xls"));
    EXPECT_EQ(csv->ColCount(), 2);
    EXPECT_EQ(Lines(*csv), (std::vector<std::vector<String>>{{L"编号", L"末列"}, {L"A1", L"最后"}}));
    EXPECT_RAISES(LoadExcelFile(f.Sets, f.Folder.File(L"beyond.xls")), EExcelReadError,
                  L"工作表中没有第65537列，有效列号为1 ~ 65536");
}
