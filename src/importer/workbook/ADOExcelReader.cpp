/*
 * Opens a legacy workbook and hands out its worksheets one at a time as forward-only record sets.
 * Load reads the whole file and lists the sheets; GetTable then decodes a sheet when it is asked
 * for and keeps that one open until another index is requested. Both run their reading through
 * Guarded, which turns the record layer's exceptions into messages naming the file.
 */
#include "importer/workbook/ADOExcelReader.h"

#include "importer/workbook/WorkbookFile.h"
#include "runtime/Format.h"

namespace {
[[noreturn]] void Fail(StringView format, StringView fileName) {
    throw EExcelReadError(Format(format, DisplayName(fileName)));
}

// Runs a step of reading the workbook and turns what its records reveal into a message naming the file.
template <class Step> auto Guarded(StringView fileName, Step step) {
    try {
        return step();
    } catch (const EBiffEncrypted&) {
        Fail(L"文件【%s】设有密码保护，请在Excel中取消密码后再导入", fileName);
    } catch (const EBiffVersion&) {
        Fail(L"文件【%s】不是Excel 97-2003格式的工作簿，请在Excel中另存为Excel 97-2003工作簿(.xls)后再导入", fileName);
    } catch (const EBiffDamaged&) {
        Fail(L"文件【%s】已损坏，无法作为Excel工作簿读取", fileName);
    }
}
} // namespace

void TExcelRecordSet::Next() {
    if (Eof()) throw Exception(L"行越界");
    ++FRow;
}

TVariant TExcelRecordSet::Field(int32_t index) const {
    if (index < 0 || index >= FieldCount())
        throw EExcelReadError(FieldCount() ? Format(L"工作表中没有第%d列，有效列号为1 ~ %d", index + 1, FieldCount())
                                           : Format(L"工作表中没有第%d列，工作表是空的", index + 1));
    if (Eof()) throw Exception(L"行越界");
    return FSheet->Value(FRow, uint32_t(index));
}

void TADOExcelReader::Load(StringView AExcelFile) {
    // The open sheet points into the workbook's shared texts, so it goes before the workbook does.
    fADOTable.reset();
    FTableIndex = -1;
    fADOConn.reset();
    fTableList.Clear();
    auto book = Guarded(AExcelFile, [&] { return std::make_unique<TWorkbook>(ReadWorkbookStream(AExcelFile)); });
    for (const auto& sheet : book->Sheets()) fTableList.Add(sheet.Name);
    FFileName.assign(AExcelFile);
    fADOConn = std::move(book);
}

TExcelRecordSet& TADOExcelReader::GetTable(int32_t index) {
    if (index < 0 || index >= TableCount()) throw Exception(Format(L"Index=%d 越界", index));
    if (fADOTable && FTableIndex == index) return *fADOTable;
    fADOTable.reset();
    FTableIndex = -1;
    fADOTable =
        Guarded(FFileName, [&] { return std::make_unique<TExcelRecordSet>(fADOConn->ReadSheet(size_t(index))); });
    // Set after the sheet is read, so a sheet that fails to decode is not taken for the open one
    // on the next call.
    FTableIndex = index;
    return *fADOTable;
}
