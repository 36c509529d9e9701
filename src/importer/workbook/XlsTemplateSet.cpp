/*
 * Builds templates from CSV rows, one header row and the column rows under it at a time, and finds
 * them by name in list order.
 */
#include "importer/workbook/XlsTemplateSet.h"

#include "runtime/StrUtils.h"

TXlsTemplateSet& TXlsTemplateSets::Add(StringView zcdlName) {
    auto set = std::make_unique<TXlsTemplateSet>();
    set->SetZCDLName(zcdlName);
    FOwned.push_back(std::move(set));
    // The list keeps a plain pointer, which stays valid because growing FOwned moves the
    // unique_ptr and not the template.
    FTemplateSets.AddObject(zcdlName, FOwned.back().get());
    return *FOwned.back();
}

TXlsTemplateSet* TXlsTemplateSets::getTemplateByName(StringView zcdlName) const {
    for (int32_t i = 0; i < FTemplateSets.Count(); ++i)
        if (SameText(FTemplateSets[i], zcdlName)) return static_cast<TXlsTemplateSet*>(FTemplateSets.GetObject(i));
    return nullptr;
}

void TXlsTemplateSets::Load(TCSVHelper& csv) {
    do {
        if (csv.Eof()) throw Exception(L"行越界");
        if (csv.ColView(0).empty() || csv.ColView(1) != L"数据起始行" || csv.ColView(3) != L"跳过行起始标题")
            csv.RaiseErrorMessage(L"数据模板设置格式有误");
        TXlsTemplateSet& set = Add(csv.ColView(0));
        set.SetDataStartRow(StrToIntDef(csv.ColView(2), 0));
        set.IgnoreRowTitles().Add(csv.ColView(4));
        csv.Next();
        // An empty first column continues the current template; a filled one must be the next
        // header.
        while (!csv.Eof() && csv.ColView(0).empty()) {
            set.DataColumnIndexs().Add(csv.GetCol(1) + L"=" + csv.GetCol(2));
            csv.Next();
        }
    } while (!csv.Eof());
}
