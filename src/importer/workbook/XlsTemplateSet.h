// Excel templates pushed by the host: one per kind of workbook, chosen by the workbook's file name. A
// template says at which sheet row the data begin, which rows to pass over by their first cell, and which
// sheet column feeds which import column.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "importer/model/CSVHelper.h"
#include "runtime/StringList.h"

class TXlsTemplateSet {
public:
    const String& ZCDLName() const noexcept { return FZCDLName; }
    void SetZCDLName(StringView name) { FZCDLName.assign(name); }
    // 1-based sheet row of the first record that may hold data; 0 on creation.
    int32_t DataStartRow() const noexcept { return FDataStartRow; }
    void SetDataStartRow(int32_t row) noexcept { FDataStartRow = row; }
    // First-cell texts of rows to pass over, compared without regard to case.
    TStringList& IgnoreRowTitles() noexcept { return FIgnoreRowTitles; }
    const TStringList& IgnoreRowTitles() const noexcept { return FIgnoreRowTitles; }
    // "title=column" per import column in output order; column is the 1-based sheet column.
    TStringList& DataColumnIndexs() noexcept { return FDataColumnIndexs; }
    const TStringList& DataColumnIndexs() const noexcept { return FDataColumnIndexs; }

private:
    String FZCDLName;
    int32_t FDataStartRow = 0;
    TStringList FIgnoreRowTitles;
    TStringList FDataColumnIndexs;
};

class TXlsTemplateSets {
public:
    // Appends a new template; an older one of the same name stays and is the one found.
    TXlsTemplateSet& Add(StringView zcdlName);
    // The first template of that name, without regard to case; null when there is none.
    TXlsTemplateSet* getTemplateByName(StringView zcdlName) const;
    int32_t Count() const noexcept { return FTemplateSets.Count(); }
    TXlsTemplateSet& Item(int32_t index) const {
        return *static_cast<TXlsTemplateSet*>(FTemplateSets.GetObject(index));
    }

    // Appends the templates of a template text from the helper's current line. A malformed header raises
    // "数据模板设置格式有误" with the line; the templates read before it stay. An empty text raises "行越界".
    void Load(TCSVHelper& csv);

private:
    TStringList FTemplateSets; // names, each with its template
    std::vector<std::unique_ptr<TXlsTemplateSet>> FOwned;
};
