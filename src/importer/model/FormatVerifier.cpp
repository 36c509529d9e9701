#include <algorithm>

#include "importer/model/DataSet.h"

// The order to check is the one linked to the row's top category. A structure without a usable
// category field (none, or one that is no reference field) and a top category that no order lists are
// checked against every field of the structure: no row passes without a check.
bool TFormatVerifier::Verify() {
    TDataSet& dataSet = *FDataSet;
    TDataRow& row = dataSet.CurrentRow();
    TDisplayFields* order = nullptr;
    if (TDataField* category = dataSet.FilterField(); category && category->BaseDataRef()) {
        TBaseDataEntry* entry = category->FindEntry();
        if (!entry) {
            row.SetFieldError(category->DataIndex(), true);
            row.AddErrMsg(FMsgFormatError + L"：" + category->Name());
            return false;
        }
        // The top category is the first entry of the top-category table on the way up the references,
        // as for the row's visibility: a category may sit below a middle level.
        for (TBaseDataEntry* e = entry; e && !order; e = e->Ref())
            if (auto* top = dynamic_cast<TZCDLEntry*>(e)) {
                order = top->FDisplayFields;
                break;
            }
    }
    if (!order) order = dataSet.AllFields();
    if (!order) return true; // no structure: no fields to check

    String formatList, scaleList;
    const int32_t shown = std::min(order->DisplayCount(), order->Count());
    for (int32_t i = 0; i < shown; ++i) {
        const TDataField* field = order->FFields[size_t(i)];
        const TCell& cell = row.Col(field->DataIndex());
        if (cell.IsEmptyOrNull()) continue;
        if (!field->CheckNumFormat(cell)) {
            row.SetFieldError(field->DataIndex(), true);
            scaleList += (scaleList.empty() ? L"" : L"、") + field->Name();
        }
        if (!field->CheckFormat(cell)) {
            row.SetFieldError(field->DataIndex(), true);
            formatList += (formatList.empty() ? L"" : L"、") + field->Name();
        }
    }
    // A hidden value that fails its check is dropped when it could not go to the host as a value of
    // its column: a number, date, boolean or reference of the wrong kind would stop the whole
    // transfer, and a text in a whole-number column would reach the host as it is. A negative whole
    // number can go and stays.
    for (int32_t i = shown; i < order->Count(); ++i) {
        const TDataField* field = order->FFields[size_t(i)];
        TCell& cell = row.Col(field->DataIndex());
        if (cell.IsEmptyOrNull() || field->CheckFormat(cell)) continue;
        if (field->Type() == ft_Int && cell.Kind == TValueKind::Int) continue;
        cell = TCell();
    }
    if (formatList.empty() && scaleList.empty()) return true;
    row.AddErrMsg(formatList.empty() ? FMsgScaleFormatError + L"：" + scaleList : FMsgFormatError + L"：" + formatList);
    return false;
}
