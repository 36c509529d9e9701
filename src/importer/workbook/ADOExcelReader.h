// The reader of legacy Excel workbooks: opens a workbook read-only, lists its worksheets as tables, and
// gives a table's records in sheet order. The first sheet row holds the column names, so the first record
// is sheet row 2; fields are the sheet's columns by 0-based position, null for a blank cell.
#pragma once

#include <cstdint>
#include <memory>

#include "importer/workbook/Workbook.h"
#include "runtime/StringList.h"
#include "runtime/Variant.h"

class TExcelRecordSet {
public:
    explicit TExcelRecordSet(std::unique_ptr<TSheetData> sheet) : FSheet(std::move(sheet)) {}

    bool Eof() const noexcept { return FRow >= FSheet->RowCount(); }
    void Next(); // "行越界" past the last record
    int32_t FieldCount() const noexcept { return int32_t(FSheet->ColCount()); }
    // The value of the current record's field at `index` (0-based): null, empty text, a text, a whole
    // number (64-bit), a real number, a date or a boolean. An index outside the sheet's columns raises.
    TVariant Field(int32_t index) const;

private:
    std::unique_ptr<TSheetData> FSheet;
    uint32_t FRow = 1; // the sheet row of the current record; row 0 holds the names
};

class TADOExcelReader {
public:
    TADOExcelReader() = default;
    TADOExcelReader(const TADOExcelReader&) = delete;
    TADOExcelReader& operator=(const TADOExcelReader&) = delete;

    // Raises EExcelReadError, naming the file, for a file that is missing, locked, encrypted, damaged
    // or not a legacy workbook; the reader then holds no workbook.
    void Load(StringView AExcelFile);
    int32_t TableCount() const noexcept { return fTableList.Count(); }
    const TStringList& TableList() const noexcept { return fTableList; }
    // Opens table `index` (0 .. TableCount - 1, else "Index=%d 越界") at its first record; asking again
    // for the open table gives it as it stands.
    TExcelRecordSet& GetTable(int32_t index);

private:
    std::unique_ptr<TWorkbook> fADOConn;        // the open workbook, read-only
    std::unique_ptr<TExcelRecordSet> fADOTable; // the open table
    TStringList fTableList;                     // the worksheet names
    int32_t FTableIndex = -1;                   // of fADOTable
    String FFileName;
};
