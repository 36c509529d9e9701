// The view's members whose work the mouse tracker, key handler, edit session, commands and store do.
// Without a collaborator of a kind the view keeps its state consistent and does nothing more.
#include "grid/range/CellEditorPluginManager.h"
#include "grid/view/GridView.h"

// ---- Current cell and selection ----------------------------------------------------------------------

int TCustomGridView::GetCurCol() {
    // The stored current cell can lie anywhere inside a merged field, so the getter answers with
    // the left column of the field that GetCellField gives for it. With FCurCol 3 in a field over
    // columns 2 to 4 it returns 2. A position of 0 means no current cell and is returned as
    // stored, as it is when no data is attached.
    if (FCurCol <= 0 || FCurRow <= 0 || !FGridData) return FCurCol;
    return FGridData->GetCellField(FCurCol, FCurRow).Left;
}

int TCustomGridView::GetCurRow() {
    if (FCurCol <= 0 || FCurRow <= 0 || !FGridData) return FCurRow;
    return FGridData->GetCellField(FCurCol, FCurRow).Top;
}

// The other coordinate passed on is the stored FCurRow, not the field's top that GetCurRow
// reports. Setting column and row one after the other makes two full moves through an intermediate
// cell; SetCurrent changes both at once.
void TCustomGridView::SetCurCol(int Value) { SetCurrent(Value, FCurRow); }

void TCustomGridView::SetCurRow(int Value) { SetCurrent(FCurCol, Value); }

Ref<IGridRange> TCustomGridView::GetSelection() { return FSelection->Range(); }

TGridField TCustomGridView::GetSelField() { return FSelection->SelField(); }

// False covers both a refused move and a view without a tracker; the other selection calls that
// return a bool do the same.
bool TCustomGridView::SetCurrent(int ColNum, int RowNum) {
    return FMouseTracker && FMouseTracker->SetCurrent(ColNum, RowNum);
}

void TCustomGridView::SelectField(int Left, int Top, int Right, int Bottom) {
    if (FMouseTracker) FMouseTracker->SelectField(Left, Top, Right, Bottom);
}

void TCustomGridView::SelectAll() {
    if (FMouseTracker) FMouseTracker->SelectAll();
}

void TCustomGridView::SelectNone() {
    if (FMouseTracker) {
        FMouseTracker->SelectNone();
        return;
    }
    // Must run before the range is cleared, while the selection and the current cell still
    // describe what was selected.
    UpdateSelection();
    FSelection->Range()->Clear();
    // Zero is the "no cell" value that GetCurCol, GetCurRow and HasCurrent test for, and the event
    // below reports the same 0, 0.
    FCurCol = FCurRow = FExtCol = FExtRow = 0;
    DoAfterSelectCell(0, 0);
}

void TCustomGridView::ResetCurrent() {
    if (FMouseTracker) FMouseTracker->ResetCurrent();
}

bool TCustomGridView::HasCurrent() {
    // Index 0 never counts as a current cell and the counts are exclusive bounds: with FColCount 5
    // only columns 1 to 4 qualify. A valid position with an empty selection is still no current
    // cell.
    return FCurCol > 0 && FCurRow > 0 && FCurCol < FColCount && FCurRow < FRowCount && !FSelection->IsEmpty();
}

void TCustomGridView::CancelMode() {
    // The tracker goes first, while FGridState still tells which mode is being left. The reset
    // after it also holds for a view without a tracker.
    if (FMouseTracker) FMouseTracker->CancelMode();
    FGridState = gasNormal;
}

bool TCustomGridView::ExtendSelection(int ColNum, int RowNum, bool Scroll) {
    return FMouseTracker && FMouseTracker->ExtendSelection(ColNum, RowNum, Scroll);
}

bool TCustomGridView::SelectCell(int ColNum, int RowNum, bool Add, bool Replace, bool ResetExt) {
    return FMouseTracker && FMouseTracker->SelectCell(ColNum, RowNum, Add, Replace, ResetExt);
}

bool TCustomGridView::CanSelectCell(int ColNum, int RowNum) {
    return FMouseTracker && FMouseTracker->CanSelectCell(ColNum, RowNum);
}

void TCustomGridView::DoAfterSelectCell(int ColNum, int RowNum) {
    if (FAfterSelectCell) FAfterSelectCell(this, ColNum, RowNum);
}

bool TCustomGridView::ChangeSelection(bool Replace, bool Add, int Left, int Top, int Right, int Bottom) {
    return FMouseTracker && FMouseTracker->ChangeSelection(Replace, Add, Left, Top, Right, Bottom);
}

bool TCustomGridView::DoExpandingField(const TGridField& OldField, const TGridField& NewField) {
    // Without a handler the expansion is allowed; a handler refuses it by clearing the flag.
    bool accept = true;
    if (FOnExpandingField) FOnExpandingField(this, OldField, NewField, accept);
    return accept;
}

void TCustomGridView::DoFinishFieldExpand(const TGridField& OldField, const TGridField& NewField) {
    bool done = false;
    if (FOnFinishFieldExpand) FOnFinishFieldExpand(this, OldField, NewField, done);
    // A handler that sets the flag has done the work itself, so the built-in copy is skipped.
    if (done) return;
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    // GetKeyState is negative while the key is down, and Shift inverts the option for this one
    // copy: with gaoPropEdit on, DoProp is true without Shift and false with it; with the option
    // off it is the other way round.
    FieldExpandCopy(OldField, NewField, FOptions.Contains(gaoPropEdit) != shift);
}

// ---- Cell moves --------------------------------------------------------------------------------------

bool TCustomGridView::MoveUp(bool EditMove) { return FKeyHandler && FKeyHandler->MoveUp(EditMove); }
bool TCustomGridView::MoveDown(bool EditMove) { return FKeyHandler && FKeyHandler->MoveDown(EditMove); }
bool TCustomGridView::MoveLeft(bool EditMove) { return FKeyHandler && FKeyHandler->MoveLeft(EditMove); }
bool TCustomGridView::MoveRight(bool EditMove) { return FKeyHandler && FKeyHandler->MoveRight(EditMove); }
bool TCustomGridView::MoveNext(bool EditMove) { return FKeyHandler && FKeyHandler->MoveNext(EditMove); }
bool TCustomGridView::MovePrior(bool EditMove) { return FKeyHandler && FKeyHandler->MovePrior(EditMove); }

// The key and shift state are ignored here; an override can filter by them. KeyDown and KeyUp ask
// this before they reach the key handler, KeyPress does not.
bool TCustomGridView::CanGridAcceptKey(WORD, TShiftState) { return Enabled(); }

// ---- Editing -----------------------------------------------------------------------------------------

TPlugCellEditor* TCustomGridView::CreateEditor() { return FEditSession ? FEditSession->CreateEditor() : nullptr; }

// Without a session the view's own FEditing flag answers, which CancelEdit and EndEdit then clear
// themselves.
bool TCustomGridView::GetEditing() { return FEditSession ? FEditSession->GetEditing() : FEditing; }

void TCustomGridView::SetEditing(bool Value) {
    if (FEditSession) FEditSession->SetEditing(Value);
}

void TCustomGridView::SetDftPlugin(ICellEditorPlugin* Value) {
    // Null asks for a fresh default plug-in rather than for none. Without a session there is
    // nobody to make one and FDftPlugin becomes null, so GetEditorPlugin and GetEditorPluginEx can
    // then return null.
    if (Value)
        FDftPlugin = Value;
    else
        FDftPlugin = FEditSession ? FEditSession->NewDefaultPlugin() : nullptr;
}

void TCustomGridView::SetEditorPlugin(int ColNum, int RowNum, ICellEditorPlugin* Plugin) {
    // A single cell is passed as a rectangle whose edges coincide, so both forms share one path.
    SetEditorPlugin(ColNum, RowNum, ColNum, RowNum, Plugin);
}

void TCustomGridView::SetEditorPlugin(int Left, int Top, int Right, int Bottom, ICellEditorPlugin* Plugin) {
    // Without a session the assignment still goes into the view's plug-in manager, so it is not
    // lost.
    if (FEditSession)
        FEditSession->SetEditorPlugin(Left, Top, Right, Bottom, Plugin);
    else
        FPluginManager->SetEditorPlugin(Left, Top, Right, Bottom, Plugin);
}

void TCustomGridView::ClearPlugins() {
    if (FEditSession)
        FEditSession->ClearPlugins();
    else
        FPluginManager->Clear();
}

void TCustomGridView::CancelEdit() {
    if (FEditSession)
        FEditSession->CancelEdit();
    else
        FEditing = false, FEditCol = FEditRow = 0;
}

void TCustomGridView::EndEdit() {
    // Without a session there is no editor text to write back, so ending and cancelling come to
    // the same reset.
    if (FEditSession)
        FEditSession->EndEdit();
    else
        FEditing = false, FEditCol = FEditRow = 0;
}

void TCustomGridView::UpdateEditorPos() {
    if (FEditSession) FEditSession->UpdateEditorPos();
}

bool TCustomGridView::ViewFocused() {
    // An open editor can hold the focus in place of the view's window. That counts as focus in the
    // view, so the session is asked when the window itself has none.
    if (HandleAllocated() && Focused()) return true;
    return FEditSession && FEditSession->EditorFocused();
}

bool TCustomGridView::CanEditShow() { return FEditSession && FEditSession->CanEditShow(); }

// The default is the opposite of CanEditShow: without a session no editor can open, yet
// modification is not refused.
bool TCustomGridView::CanEditModify() { return !FEditSession || FEditSession->CanEditModify(); }

void TCustomGridView::DoEditorButtonClick() {
    // The handler gets the cell being edited, which need not be the current cell.
    if (FOnEditorButtonClick) FOnEditorButtonClick(this, FEditCol, FEditRow);
}

Ref<ICellEditorPlugin> TCustomGridView::GetEditorPlugin(int ColNum, int RowNum) {
    return FEditSession ? FEditSession->GetEditorPlugin(ColNum, RowNum) : FDftPlugin;
}

Ref<ICellEditorPlugin> TCustomGridView::GetEditorPluginEx(int ColNum, int RowNum, ICellProperty* CellProp) {
    return FEditSession ? FEditSession->GetEditorPluginEx(ColNum, RowNum, CellProp) : FDftPlugin;
}

String TCustomGridView::GetEditData(int ColNum, int RowNum) {
    return FEditSession ? FEditSession->GetEditData(ColNum, RowNum) : String();
}

void TCustomGridView::SetEditData(int ColNum, int RowNum, const String& Value, bool EditDone) {
    if (FEditSession) FEditSession->SetEditData(ColNum, RowNum, Value, EditDone);
}

// ---- Commands ----------------------------------------------------------------------------------------

void TCustomGridView::CopyToClipboard(bool DoProp) {
    if (FCommands) FCommands->CopyToClipboard(DoProp);
}

void TCustomGridView::PasteFromClipboard(bool DoProp) {
    if (FCommands) FCommands->PasteFromClipboard(DoProp);
}

void TCustomGridView::CutToClipboard(bool DoProp) {
    // The copy has to come first, since the clear removes what it reads. LastOnly is true for a
    // selection that is not a mosaic rectangle, so such a cut clears only the last part.
    CopyToClipboard(DoProp);
    ClearFields(DoProp, !FSelection->IsMosaicRect());
}

// Unlike a cut, this passes LastOnly as false for a selection of whatever shape.
void TCustomGridView::ClearSelection(bool DoProp) { ClearFields(DoProp, false); }

void TCustomGridView::ClearFields(bool DoProp, bool LastOnly) {
    if (FCommands) FCommands->ClearFields(DoProp, LastOnly);
}

void TCustomGridView::Undo() {
    if (FCommands) FCommands->Undo();
}

void TCustomGridView::Redo() {
    if (FCommands) FCommands->Redo();
}

void TCustomGridView::DeleteSelectionCols() {
    if (FCommands) FCommands->DeleteSelectionCols();
}

void TCustomGridView::DeleteSelectionRows() {
    if (FCommands) FCommands->DeleteSelectionRows();
}

void TCustomGridView::FieldExpandCopy(const TGridField& OldField, const TGridField& NewField, bool DoProp) {
    if (FCommands) FCommands->FieldExpandCopy(OldField, NewField, DoProp);
}

// ---- Persistence -------------------------------------------------------------------------------------

void TCustomGridView::SaveViewData(TCustomBlocksManager& BMD) {
    if (FStore) FStore->SaveViewData(BMD);
}
// Without a store a load leaves the view as it was and a save writes nothing. As these members
// return nothing, the caller gets no sign of it.
void TCustomGridView::LoadViewData(TCustomBlocksManager& BMD) {
    if (FStore) FStore->LoadViewData(BMD);
}
void TCustomGridView::SaveGridView(TCustomBlocksManager& BMD) {
    if (FStore) FStore->SaveGridView(BMD);
}
void TCustomGridView::LoadGridView(TCustomBlocksManager& BMD) {
    if (FStore) FStore->LoadGridView(BMD);
}
void TCustomGridView::SaveGridView(TStream& Stream) {
    if (FStore) FStore->SaveGridView(Stream);
}
void TCustomGridView::LoadGridView(TStream& Stream) {
    if (FStore) FStore->LoadGridView(Stream);
}
void TCustomGridView::SaveToFile(const String& FileName) {
    if (FStore) FStore->SaveToFile(FileName);
}
void TCustomGridView::LoadFromFile(const String& FileName) {
    if (FStore) FStore->LoadFromFile(FileName);
}
