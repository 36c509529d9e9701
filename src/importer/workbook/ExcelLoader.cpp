/*
 * Builds the import rows from a workbook's first sheet under the control of a template. The file's
 * base name picks the template, whose entries say which sheet column feeds which title; the
 * records are then walked once from the template's start row, and each one kept becomes a line of
 * cell texts. The template and its column numbers are checked before the workbook is opened.
 */
#include "importer/workbook/ExcelLoader.h"

#include <cmath>

#include "importer/workbook/ADOExcelReader.h"
#include "importer/workbook/WorkbookFile.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"

namespace {

String BaseName(StringView fileName) {
    String name = DisplayName(fileName);
    const size_t dot = name.find_last_of(L'.');
    if (dot != String::npos) name.resize(dot);
    return name;
}

// The title and the 0-based field of a "title=column" entry; the title may itself hold "=".
struct TColumnFeed {
    String Title;
    int32_t Field;
};

std::vector<TColumnFeed> ColumnFeeds(const TXlsTemplateSet& set) {
    std::vector<TColumnFeed> feeds;
    const TStringList& entries = set.DataColumnIndexs();
    for (int32_t i = 0; i < entries.Count(); ++i) {
        const String& entry = entries[i];
        // The last "=" splits the entry: "A=B=3" gives the title "A=B" and field 2.
        const size_t eq = entry.find_last_of(L'=');
        const String title = entry.substr(0, eq);
        const String column = Trim(StringView(entry).substr(eq + 1));
        int32_t number = 0;
        // Nine digits at most keep the number within 32 bits, so StrToInt gets only what fits.
        bool valid = !column.empty() && column.size() <= 9;
        for (const wchar_t c : column) valid = valid && c >= L'0' && c <= L'9';
        if (valid) number = StrToInt(column);
        if (!valid || number < 1)
            throw EConvertError(Format(L"数据模板【%s】中“%s”的列号“%s”不是有效的列号", set.ZCDLName(), title, column));
        feeds.push_back({title, number - 1});
    }
    return feeds;
}

// The first column alone decides: a blank there drops the row, and so does a text listed in
// IgnoreRowTitles. The comparison uses FieldText, so a numeric 5 matches the title "5".
bool IsDataRecord(const TExcelRecordSet& table, const TXlsTemplateSet& set) {
    const TVariant first = table.Field(0);
    if (first.IsEmptyOrNull()) return false;
    const String text = FieldText(first);
    return !text.empty() && set.IgnoreRowTitles().IndexOf(text) < 0;
}

} // namespace

String FieldText(const TVariant& value) {
    const VARIANT& v = value.Get();
    switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL: return {};
    case VT_I8: return IntToStr(v.llVal);
    case VT_BOOL: return v.boolVal ? L"是" : L"否"; // the importer's own words, which a boolean field reads
    case VT_DATE: {
        // The fraction is judged in whole milliseconds, so rounding noise does not add a time:
        // 45000 gives a date, 0.5 a time, 45000.5 both.
        const double whole = std::floor(v.date);
        if (std::round((v.date - whole) * MSecsPerDay) == 0) return DateToStr(v.date);
        if (whole == 0) return TimeToStr(v.date);
        return DateTimeToStr(v.date);
    }
    default: return VarToStr(value);
    }
}

std::unique_ptr<TCSVHelper> LoadExcelFile(const TXlsTemplateSets& templates, StringView AExcelFile) {
    const TXlsTemplateSet* set = templates.getTemplateByName(BaseName(AExcelFile));
    if (!set) throw Exception(L"未找到文件【" + DisplayName(AExcelFile) + L"】对应的模板设置，请确定文件名是否规范");
    const std::vector<TColumnFeed> feeds = ColumnFeeds(*set);

    TADOExcelReader reader;
    reader.Load(AExcelFile);
    // A DataStartRow of 5 makes the loop below step three times from sheet row 2; a start row
    // beyond the sheet leaves just the titles.
    TExcelRecordSet& table = reader.GetTable(0);
    // The first record is sheet row 2, the first sheet row holding the names.
    for (int32_t k = 0; set->DataStartRow() != k + 2 && !table.Eof(); ++k) table.Next();

    auto csv = std::make_unique<TCSVHelper>();
    const auto count = int32_t(feeds.size());
    csv->Append(count);
    for (int32_t i = 0; i < count; ++i) csv->SetCol(i, feeds[size_t(i)].Title);
    for (; !table.Eof(); table.Next()) {
        if (!IsDataRecord(table, *set)) continue;
        csv->Append(count);
        for (int32_t i = 0; i < count; ++i) csv->SetCol(i, FieldText(table.Field(feeds[size_t(i)].Field)));
    }
    csv->Next(); // writes the last line back
    csv->Rewind();
    return csv;
}
