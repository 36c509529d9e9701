// The frame's menus, the selection that one grid makes the other follow, and the export of messages.
#include <climits>

#include "importer/frame/VanteronGridFrame.h"
#include "runtime/MessageBox.h"
#include "runtime/ScopeGuard.h"
#include "ui/services/FileDialog.h"

// An inverted field (right before left, or bottom above top) means that no range is selected; the
// current cell then stands in as a range of one. With the cursor at column 3, row 5 the result is
// {3, 5, 3, 5}, so callers can loop over it without a case of their own.
TGridField TFrameVanteronGrid::DataSelection() {
    TGridField field = FDataGrid->GetSelField();
    if (field.Right < field.Left || field.Bottom < field.Top) {
        const int col = FDataGrid->GetCurCol(), row = FDataGrid->GetCurRow();
        field = {col, row, col, row};
    }
    return field;
}

void TFrameVanteronGrid::MCopyClick() {
    if (Busy()) return;
    BeginEdit();
    auto end = ScopeExit([&] { EndEdit(); });
    const TGridField f = DataSelection();
    // Column 0 holds the line numbers and row 0 the titles: a selection that starts in either is
    // not copied.
    if (f.Left >= 1 && f.Top >= 1) FDataGridData->CopyToClipBoard(f.Left, f.Top, f.Right, f.Bottom);
}

void TFrameVanteronGrid::MPasteClick() {
    if (Busy()) return;
    BeginEdit();
    auto end = ScopeExit([&] { EndEdit(); });
    const TGridField f = DataSelection();
    // Only the top left corner of the selection counts. How far the paste reaches follows from the
    // clipboard's text, not from the selected range.
    if (f.Left >= 1 && f.Top >= 1) FDataGridData->PasteFromClipboard(f.Left, f.Top, false);
}

void TFrameVanteronGrid::MDeleteClick() {
    if (Busy()) return;
    BeginEdit();
    auto end = ScopeExit([&] { EndEdit(); });
    const TGridField f = DataSelection();
    if (f.Left < 1 || f.Top < 1) return;
    // Every selected data cell gets an empty text; the rows are verified once at the end.
    FDataGridData->BeginUpdate();
    // Declared after `end`, so it is destroyed first: EndUpdate verifies the rows before EndEdit
    // runs, also when a cell throws.
    auto endUpdate = ScopeExit([&] { FDataGridData->EndUpdate(); });
    for (int r = f.Top; r <= f.Bottom; ++r)
        for (int c = f.Left; c <= f.Right; ++c) FDataGridData->SetCellData(c, r, String());
}

void TFrameVanteronGrid::DataGridBeforePaste(bool& canChange) {
    if (Busy()) canChange = false;
}

// The grid's own clearing is refused in every state; MDeleteClick empties cells through
// SetCellData instead.
void TFrameVanteronGrid::DataGridBeforeClear(bool& canChange) { canChange = false; }

void TFrameVanteronGrid::MMsgCopyClick() {
    TGridField f = FMsgGrid->GetSelField();
    if (f.Right < f.Left || f.Bottom < f.Top) {
        const int col = FMsgGrid->GetCurCol(), row = FMsgGrid->GetCurRow();
        f = {col, row, col, row};
    }
    // Here 0 is a valid start, unlike in the data grid: the title line and the number column may
    // be copied too.
    if (f.Left >= 0 && f.Top >= 0) FMsgGridData->CopyToClipBoard(f.Left, f.Top, f.Right, f.Bottom);
}

// Line n is the same data row in both grids, so the row number carries over unchanged.
// FLocateField stops the echo: moving the other grid's cursor calls its handler, which would
// otherwise move this one back.
void TFrameVanteronGrid::DataGridAfterSelectCell(int, int row) {
    if (FUpdating > 0 || FLocateField) return;
    FLocateField = true;
    auto clear = ScopeExit([&] { FLocateField = false; });
    if (row >= 1 && row < FMsgGrid->GetRowCount()) FMsgGrid->SetCurrent(1, row);
}

void TFrameVanteronGrid::MsgGridAfterSelectCell(int, int row) {
    if (FUpdating > 0 || FLocateField || row < 1 || row > FDataSet->RowCount()) return;
    FLocateField = true;
    auto clear = ScopeExit([&] { FLocateField = false; });
    // CurrentRow below depends on this call; the - 1 skips the title line.
    FDataSet->SetRowIndex(row - 1);
    const TDataRow& data = FDataSet->CurrentRow();
    if (data.State() == drs_OK || !data.HasFieldErrors()) return;
    const int32_t first = data.FirstErrField();
    const TDisplayFields* order = FDataSet->DisplayFields();
    if (!order) return;
    // FirstErrField is a data index, while grid columns follow the display order, hence the
    // search. If the order shows data indexes 2, 0, 1 and the error is in 0, it is found at p = 1
    // and column 2 is selected. A field that is not displayed leaves the cursor where it is.
    for (int32_t p = 0; p < order->Count(); ++p)
        if (order->Field(p)->DataIndex() == first) {
            FDataGrid->SetCurrent(p + 1, row);
            return;
        }
}

// Writes a title line and one line for each row that is not drs_OK, and returns how many such rows
// there were, without the title. If only the second and fifth rows are bad, the lines are numbered
// 1 and 2, their last column says 2 and 5, and the result is 2.
int32_t TFrameVanteronGrid::BuildMessages(TCSVHelper& csv) {
    csv.Append(3);
    csv.SetCol(0, L"序号");
    csv.SetCol(1, L"错误信息");
    csv.SetCol(2, L"所在行");
    int32_t number = 0;
    for (int32_t i = 0; i < FDataSet->RowCount(); ++i) {
        const TDataRow& row = FDataSet->Row(i);
        if (row.State() == drs_OK) continue;
        String messages;
        for (int32_t m = 0; m < row.MsgCount(); ++m) {
            if (m > 0) messages += L"\r\n";
            messages += row.Msg(m);
        }
        csv.Append(3);
        csv.SetCol(0, std::to_wstring(++number));
        csv.SetCol(1, L"\"" + messages + L"\"");
        csv.SetCol(2, std::to_wstring(i + 1));
    }
    return number;
}

String TFrameVanteronGrid::MessagesText() {
    TCSVHelper csv;
    return BuildMessages(csv) > 0 ? csv.SaveToText() : String();
}

void TFrameVanteronGrid::ExportMsgGrid() {
    CheckIdle();
    TCSVHelper csv;
    // Asked before the dialog opens, so nobody has to choose a file for an empty list.
    if (BuildMessages(csv) == 0) {
        ShowMessageBox(L"没有可导出的校验信息!", L"卡片导入", MB_OK, nullptr);
        return;
    }
    TSaveDialog dialog;
    dialog.Filter = L"CSV文件 (*.csv)|*.csv|文本文件 (*.txt)|*.txt";
    dialog.DefaultExt = L"csv";
    dialog.FileName = L"卡片校验信息";
    dialog.Owner = HandleAllocated() ? Handle() : nullptr;
    if (!dialog.Execute()) return;
    csv.SaveToFile(dialog.FileName);
}
