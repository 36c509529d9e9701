// The data grid's drop-down editors: a list of entries for each reference column (one list per base
// data table, shared by its columns), the calendar for dates and yes/no for booleans.
#include <algorithm>

#include "grid/range/CellEditorPluginManager.h"
#include "importer/frame/VanteronGridFrame.h"

namespace {
// Fills a list editor with the display texts of a table's entries, those that refer to `ref` when it
// is given, and sizes it to them.
void FillList(TGridDropDownListbox& list, const TBaseData& table, const TBaseDataEntry* ref) {
    // The list may still hold an earlier selection of entries, so each fill starts from nothing.
    list.Items().Clear();
    // Starting at 1 keeps the list one character wide when no entry passes the filter.
    int longest = 1;
    for (int32_t i = 0; i < table.Count(); ++i) {
        const TBaseDataEntry* entry = table.GetItem(i);
        // Compared by address: `ref` has to be the very entry that the table's entries point to,
        // not an equal one.
        if (ref && entry->Ref() != ref) continue;
        list.Items().Add(entry->ListDisplayText());
        longest = std::max(longest, int(entry->ListDisplayText().size()));
    }
    list.SetCharCount(longest);
    list.CalcLineCount();
}
} // namespace

void TFrameVanteronGrid::CreateEditors() {
    FCalendar = new TGridDropDownCalendar(FDataGrid);
    FCalendar->SetParent(FDataGrid);
    FTFList = new TGridDropDownListbox(FDataGrid);
    FTFList->SetParent(FDataGrid);
    FTFList->Items().Add(L"是");
    FTFList->Items().Add(L"否");
    FTFList->CalcSize();
}

// The grid's components serve as the register of lists: each list carries the name of its table.
// The yes/no list is left out by its address, so a table's name can never lead to it.
TGridDropDownListbox* TFrameVanteronGrid::FindListEditor(StringView tableName) const {
    for (int i = 0; i < FDataGrid->ComponentCount(); ++i)
        if (auto* list = dynamic_cast<TGridDropDownListbox*>(FDataGrid->Component(i));
            list && list != FTFList && list->Name() == tableName)
            return list;
    return nullptr;
}

// The lists are found by the names of the data set's tables, so this has to run while the data set
// still holds the tables they were made for.
void TFrameVanteronGrid::FreeListEditors() {
    for (int32_t i = 0; i < FDataSet->BaseDataCount(); ++i)
        if (TGridDropDownListbox* list = FindListEditor(FDataSet->GetBaseData(i)->Name())) delete list;
}

// Starts again from no plugins, because a changed display order puts other fields under the same
// column numbers. Both limits of the loop matter: without fields the grid still reports two
// columns, so `last` is 1 although the order may be empty.
void TFrameVanteronGrid::BuildCellPlugins() {
    FDataGrid->ClearPlugins();
    const TDisplayFields* order = FDataSet->DisplayFields();
    if (!order) return;
    const int last = FDataGridData->GetColCount() - 1;
    for (int c = 1; c <= last && c <= order->Count(); ++c) {
        const TDataField* field = order->Field(c - 1);
        if (field->Type() == ft_Ref && field->BaseDataRef())
            SetBaseDataPlugin(*FDataGrid, c, *field->BaseDataRef());
        else if (field->Type() == ft_Date)
            SetColumnPlugin(*FDataGrid, c, FCalendar);
        else if (field->Type() == ft_Bool)
            SetColumnPlugin(*FDataGrid, c, FTFList);
    }
}

void TFrameVanteronGrid::SetColumnPlugin(TGridView& view, int col, ICellEditorPlugin* plugin) {
    // Row 0 is left out, so titles get no editor. The lower bound of 1 keeps the range from being
    // inverted.
    view.SetEditorPlugin(col, 1, col, std::max(view.GetRowCount() - 1, 1), plugin);
}

void TFrameVanteronGrid::SetBaseDataPlugin(TGridView& view, int col, const TBaseData& table) {
    // A column whose table is empty gets no drop-down at all.
    if (table.Count() == 0) return;
    TGridDropDownListbox* list = FindListEditor(table.Name());
    // The first column that refers to a table makes its list; later ones find it by name and share
    // it. It starts with all entries and is narrowed per cell by DataGridGetCellPlugin.
    if (!list) {
        list = new TGridDropDownListbox(&view);
        list->SetParent(&view);
        list->SetName(table.Name());
        FillList(*list, table, nullptr);
    }
    SetColumnPlugin(view, col, list);
}

// Narrows a reference cell's list to what suits the filter field's value in the same row. The
// plugin object stays the same and only its items change, so they are filled anew on each request:
// entries that fit one row may not fit the next.
void TFrameVanteronGrid::DataGridGetCellPlugin(int col, int row, Ref<ICellEditorPlugin>& plugin) {
    if (!plugin || row < 1 || row > FDataSet->RowCount()) return;
    const TDisplayFields* order = FDataSet->DisplayFields();
    if (!order || col < 1 || col > order->Count()) return;
    const TDataField* field = order->Field(col - 1);
    const TDataField* filter = field->FilterField();
    if (field->Type() != ft_Ref || !field->BaseDataRef() || !filter) return;
    TGridDropDownListbox* list = FindListEditor(field->BaseDataRef()->Name());
    if (!list) return;
    // The filter field reads the current row, so the row has to be chosen before GetAsString.
    FDataSet->SetRowIndex(row - 1);
    // A filter field without a table of its own narrows nothing.
    const TBaseDataEntry* ref =
        filter->BaseDataRef() ? filter->BaseDataRef()->FindByCodeOrName(filter->GetAsString(tm_Edit)) : nullptr;
    // When the filter's text matches no entry, `ref` is null as well and the whole table is
    // offered.
    FillList(*list, *field->BaseDataRef(), ref);
}

// Takes the same path as the grid's event, so that a caller gets the list already narrowed for
// this cell.
Ref<ICellEditorPlugin> TFrameVanteronGrid::CellPlugin(int col, int row) {
    Ref<ICellEditorPlugin> plugin(FDataGrid->PluginManager().GetPlugin(col, row));
    if (plugin) DataGridGetCellPlugin(col, row, plugin);
    return plugin;
}

void TFrameVanteronGrid::DataGridGetEditData(int col, int row, String& text) {
    text = FDataGridData->GetEditData(col, row);
}
