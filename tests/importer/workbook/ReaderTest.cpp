// The workbook reader over workbooks of another writer and over records written here for the cases
// that writer does not make: formula results, split texts, old versions, encryption, damage.
#include <gtest/gtest.h>

#include "BiffBuilder.h"
#include "importer/workbook/ADOExcelReader.h"
#include "importer/workbook/ExcelLoader.h"
#include "importer/workbook/WorkbookFile.h"
#include "runtime/DateTime.h"
#include "support/Expect.h"
#include "support/TempFolder.h"

namespace {

const String Fixtures = L"data\\";

// The texts of the records of a table, row by row.
std::vector<std::vector<String>> Texts(TExcelRecordSet& table) {
    std::vector<std::vector<String>> rows;
    for (; !table.Eof(); table.Next()) {
        rows.emplace_back();
        for (int32_t i = 0; i < table.FieldCount(); ++i) rows.back().push_back(FieldText(table.Field(i)));
    }
    return rows;
}

std::vector<std::vector<String>> ReadFirstSheet(const String& path) {
    TADOExcelReader reader;
    reader.Load(path);
    return Texts(reader.GetTable(0));
}

// A workbook of one sheet with the given globals before it and cells in it.
struct TCase {
    TWorkbookBuilder Book;
    TCase() { Book.Sheet(L"Sheet1"); }
};

TBytes CellHead(unsigned row, unsigned col, unsigned xf = 15) { return TBytes().U16(row).U16(col).U16(xf); }

} // namespace

TEST(ExcelReader, ReadsWhatAnotherWriterWrote) {
    TADOExcelReader reader;
    reader.Load(Fixtures + L"cards.xls");
    ASSERT_EQ(reader.TableCount(), 2);
    EXPECT_EQ(reader.TableList()[0], L"资产卡片");
    EXPECT_EQ(reader.TableList()[1], L"第二页");
    TExcelRecordSet& table = reader.GetTable(0);
    EXPECT_EQ(table.FieldCount(), 11);
    const auto rows = Texts(table);
    ASSERT_EQ(rows.size(), 6u); // sheet rows 2 to 7
    const std::vector<String> first = {L"00123",
                                       L"办公桌",
                                       L"42",
                                       L"3.25",
                                       L"1234567890123",
                                       DateToStr(EncodeDate(2024, 1, 5)),
                                       DateToStr(EncodeDate(2023, 12, 31)),
                                       TimeToStr(EncodeTime(13, 45, 30, 0)),
                                       DateTimeToStr(EncodeDate(2024, 2, 29) + EncodeTime(8, 5, 0, 0)),
                                       L"是",
                                       L"第一行\n第二行"};
    EXPECT_EQ(rows[0], first);
    const std::vector<String> third = {L"A-2",
                                       L"说 \"明\", 字",
                                       L"-7",
                                       L"0.1",
                                       L"-0.5",
                                       DateToStr(EncodeDate(1900, 1, 1)),
                                       DateToStr(EncodeDate(2000, 2, 29)),
                                       TimeToStr(EncodeTime(0, 0, 1, 0)),
                                       DateTimeToStr(EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 59, 0)),
                                       L"否",
                                       L"x"};
    EXPECT_EQ(rows[2], third);
    EXPECT_EQ(rows[3], std::vector<String>(11)); // a formatted blank row
    EXPECT_EQ(rows[4][0], L"");
    EXPECT_EQ(rows[4][1], L"no key");
    EXPECT_EQ(rows[5][0], L"LAST");
    EXPECT_EQ(rows[5][2], L"0.3");

    TExcelRecordSet& second = reader.GetTable(1);
    EXPECT_TRUE(second.Eof()); // its only row holds the names
    EXPECT_RAISES(reader.GetTable(2), Exception, L"Index=2 越界");
}

TEST(ExcelReader, DateSystemAndSharedTexts) {
    EXPECT_EQ(ReadFirstSheet(Fixtures + L"dates1904.xls"),
              (std::vector<std::vector<String>>{{DateToStr(EncodeDate(2024, 3, 15))}}));

    const auto rows = ReadFirstSheet(Fixtures + L"strings.xls");
    ASSERT_EQ(rows.size(), 1201u);
    EXPECT_EQ(rows[0], (std::vector<String>{L"00001", L"文本1"}));
    EXPECT_EQ(rows[999], (std::vector<String>{L"01000", L"text-1000"}));
    EXPECT_EQ(rows[1199], (std::vector<String>{L"01200", L"text-1200"}));
    EXPECT_EQ(
        rows[1200][1], String(5000, L'长') + [] {
            String s;
            for (int i = 0; i < 3000; ++i) s += L"ab";
            return s;
        }());
}

TEST(ExcelReader, RecordsOfEveryKind) {
    TTempFolder folder;
    TCase c;
    // Cell formats: 0 .. 15 General, 16 a written date format, 17 a built-in time, 18 a Chinese built-in date.
    c.Book.Global(0x041E, TBytes().U16(164).Str16(L"yyyy\"年\"m\"月\"d\"日\";@"));
    for (int i = 0; i < 16; ++i)
        c.Book.Global(0x00E0, TBytes().U16(0).U16(0).U16(0).U16(0).U16(0).U32(0).U32(0).U16(0));
    for (unsigned fmt : {164u, 20u, 31u})
        c.Book.Global(0x00E0, TBytes().U16(0).U16(fmt).U16(0).U16(0).U16(0).U32(0).U32(0).U16(0));
    // Shared texts: the second's characters run on in a continuation record that switches to two bytes
    // a character; the third starts a continuation record of its own.
    Bytes sst = TBytes().U32(3).U32(3).Str16(L"plain").U16(6).U8(0).U8('a').U8('b').U8('c').Get();
    Bytes more = TBytes().U8(1).U16(L'中').U16(L'文').U16(L'字').Get();
    Bytes last = TBytes().Str16(L"第三").Get();
    TBytes sstRecord;
    for (uint8_t b : sst) sstRecord.U8(b);
    c.Book.Global(0x00FC, sstRecord);
    TBytes moreRecord, lastRecord;
    for (uint8_t b : more) moreRecord.U8(b);
    for (uint8_t b : last) lastRecord.U8(b);
    c.Book.Global(0x003C, moreRecord).Global(0x003C, lastRecord);

    auto& b = c.Book;
    b.Cell(0x00FD, CellHead(0, 0).U32(0)); // names row
    // Row 2: shared texts, a LABEL, an INTEGER of the oldest writers and a MULRK.
    b.Cell(0x00FD, CellHead(1, 0).U32(1))
        .Cell(0x00FD, CellHead(1, 1).U32(2))
        .Cell(0x0204, CellHead(1, 2).Str16(L"0042"))
        .Cell(0x0002, TBytes().U16(1).U16(3).U8(0).U8(0).U8(0).U16(65535))
        .Cell(0x00BD, TBytes().U16(1).U16(4).U16(15).U32(100 << 2 | 2).U16(15).U32(12345 << 2 | 3).U16(5));
    // Row 3: formula results: number, text (in the STRING record after a shared formula), boolean,
    // error, empty text; then a BOOLERR error and a MULBLANK.
    const auto f = [&](unsigned col, const Bytes& result) {
        TBytes data = CellHead(2, col);
        for (uint8_t x : result) data.U8(x);
        data.U16(0).U32(0).U16(3).U8(0x1E).U16(7); // options, chn, a tiny expression
        b.Cell(0x0006, data);
    };
    f(0, TBytes().F64(2.5).Get());
    f(1, TBytes().U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U16(0xFFFF).Get());
    b.Cell(0x04BC, TBytes().U16(2).U16(2).U8(1).U8(1).U16(0).U16(0)); // a shared formula between
    b.Cell(0x0207, TBytes().Str16(L"公式文本"));
    f(2, TBytes().U8(1).U8(0).U8(1).U8(0).U8(0).U8(0).U16(0xFFFF).Get());
    f(3, TBytes().U8(2).U8(0).U8(0x07).U8(0).U8(0).U8(0).U16(0xFFFF).Get());
    f(4, TBytes().U8(3).U8(0).U8(0).U8(0).U8(0).U8(0).U16(0xFFFF).Get());
    b.Cell(0x0205, CellHead(2, 5).U8(0x2A).U8(1));
    b.Cell(0x00BE, TBytes().U16(2).U16(6).U16(15).U16(15).U16(7));
    // Row 4: dates by format, an embedded chart that is passed over, and a cell written out of order.
    b.Cell(0x0203, CellHead(3, 1, 16).F64(45296));      // 2024-01-05 in a written Chinese date format
    b.Cell(0x027E, CellHead(3, 2, 17).U32(0x3FE00000)); // 0.5 as RK, a built-in time format
    b.Cell(0x0203, CellHead(3, 3, 18).F64(45296.75));   // a Chinese built-in date shows no time
    b.Cell(0x0809, TBytes().U16(0x0600).U16(0x0020).U32(0).U32(0));
    b.Cell(0x0203, CellHead(9, 9).F64(1));
    b.Cell(0x000A, TBytes());
    b.Cell(0x0203, CellHead(3, 0).F64(1e20));
    const String path = folder.File(L"kinds.xls");
    WriteCompoundFile(path, b.Build());

    const auto rows = ReadFirstSheet(path);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<String>{L"abc中文字", L"第三", L"0042", L"65535", L"100", L"123.45", L"", L""}));
    EXPECT_EQ(rows[1], (std::vector<String>{L"2.5", L"公式文本", L"是", L"#DIV/0!", L"", L"#N/A", L"", L""}));
    EXPECT_EQ(rows[2], (std::vector<String>{L"1E20", DateToStr(EncodeDate(2024, 1, 5)), TimeToStr(0.5),
                                            DateToStr(EncodeDate(2024, 1, 5)), L"", L"", L"", L""}));
}

TEST(ExcelReader, SheetsThatAreNoWorksheetsAreNoTables) {
    TTempFolder folder;
    TWorkbookBuilder book;
    book.Sheet(L"图表", 2).Cell(0x0203, CellHead(0, 0).F64(1));
    book.Sheet(L"数据").Cell(0x0204, CellHead(0, 0).Str16(L"名称")).Cell(0x0204, CellHead(1, 0).Str16(L"值"));
    WriteCompoundFile(folder.File(L"a.xls"), book.Build());
    TADOExcelReader reader;
    reader.Load(folder.File(L"a.xls"));
    ASSERT_EQ(reader.TableCount(), 1);
    EXPECT_EQ(reader.TableList()[0], L"数据");
    EXPECT_EQ(Texts(reader.GetTable(0)), (std::vector<std::vector<String>>{{L"值"}}));

    WriteCompoundFile(folder.File(L"charts.xls"), TWorkbookBuilder().Sheet(L"图表", 2).Build());
    reader.Load(folder.File(L"charts.xls"));
    EXPECT_EQ(reader.TableCount(), 0);
    EXPECT_RAISES(reader.GetTable(0), Exception, L"Index=0 越界");
}

TEST(ExcelReader, FilesThatAreNoReadableWorkbooks) {
    TTempFolder folder;
    const auto one = [&](const wchar_t* name, const Bytes& stream, const wchar_t* streamName = L"Workbook") {
        WriteCompoundFile(folder.File(name), stream, streamName);
        return folder.File(name);
    };
    TCase good;
    good.Book.Cell(0x0204, CellHead(0, 0).Str16(L"a"));
    Bytes sheetCut = good.Book.Build();
    sheetCut.resize(sheetCut.size() - 4); // no EOF at the sheet's end
    Bytes lost = TWorkbookBuilder().Sheet(L"S").Cell(0x00FD, CellHead(1, 0).U32(7)).Build();
    TWorkbookBuilder encrypted;
    encrypted.Global(0x002F, TBytes().U16(1).U16(1).U16(1)).Sheet(L"S");
    WriteBytes(folder.File(L"text.xls"), {'a', ',', 'b', '\r', '\n'});
    // A container whose directory tree runs in a circle: the one entry, renamed so that a search passes
    // it, is its own left sibling.
    Bytes circle = ReadBytes(one(L"circle.xls", good.Book.Build()));
    const uint32_t dirStart = uint32_t(circle[48] | circle[49] << 8 | circle[50] << 16 | circle[51] << 24);
    for (uint32_t entry = 0; entry < 4; ++entry) {
        uint8_t* e = &circle[(dirStart + 1) * 512 + entry * 128];
        if (e[0] == 'W' && e[2] == 'o') e[0] = 'X', e[68] = uint8_t(entry), e[69] = e[70] = e[71] = 0;
    }
    WriteBytes(folder.File(L"circle.xls"), circle);

    struct {
        String path;
        const wchar_t* message;
    } const cases[] = {
        {folder.File(L"missing.xls"), L"无法打开文件【missing.xls】"},
        {folder.File(L"text.xls"), L"文件【text.xls】不是Excel 97-2003工作簿"},
        {one(L"doc.xls", good.Book.Build(), L"WordDocument"), L"文件【doc.xls】不是Excel 97-2003工作簿"},
        {one(L"office.xls", {1, 2, 3}, L"EncryptedPackage"), L"文件【office.xls】设有打开密码"},
        {one(L"pass.xls", encrypted.Build()), L"文件【pass.xls】设有密码保护"},
        {one(L"old.xls", good.Book.Build(0x0500)), L"文件【old.xls】不是Excel 97-2003格式的工作簿"},
        {one(L"cut.xls", sheetCut), L"文件【cut.xls】已损坏"},
        {one(L"lost.xls", lost), L"文件【lost.xls】已损坏"},
        {one(L"empty.xls", {}), L"文件【empty.xls】已损坏"},
        {folder.File(L"circle.xls"), L"文件【circle.xls】已损坏"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.path));
        TADOExcelReader reader;
        EXPECT_RAISES(ReadFirstSheet(c.path), EExcelReadError, c.message);
    }
}

TEST(ExcelReader, FieldOutsideTheSheetRaises) {
    TADOExcelReader reader;
    reader.Load(Fixtures + L"dates1904.xls");
    TExcelRecordSet& table = reader.GetTable(0);
    EXPECT_RAISES(table.Field(1), EExcelReadError, L"工作表中没有第2列，有效列号为1 ~ 1");
    EXPECT_RAISES(table.Field(-1), EExcelReadError, L"没有第0列");
    table.Next();
    EXPECT_RAISES(table.Next(), Exception, L"行越界");
}

// Formulas of every result kind, as a spreadsheet program stored them: numbers, joined texts, an empty
// text, booleans, dates by their cell format and a division by zero.
TEST(ExcelReader, StoredResultsOfAnotherProgramsFormulas) {
    EXPECT_EQ(
        ReadFirstSheet(Fixtures + L"formulas.xls"),
        (std::vector<std::vector<String>>{
            {L"ZC001", L"2", L"4500.5", L"9001", L"台式计算机", L"是", DateToStr(EncodeDate(2026, 3, 15)), L"#DIV/0!"},
            {L"ZC002", L"3", L"0.1", L"0.3", L"", L"否", DateToStr(EncodeDate(2026, 3, 16)), L"0.25"}}));
}
