// The editing cycle of the view: opening the editor at the current cell, writing the text back or
// abandoning it, the plug-in lookup and the editor's place, focus and input method.
#include "grid/celldata/CellDataTypes.h"
#include "grid/editors/GridDropDownCalendar.h"
#include "grid/range/CellEditorPluginManager.h"
#include "grid/view/CellEditor.h"
#include "grid/view/CollaboratorFactories.h"
#include "grid/view/GridView.h"
#include "runtime/ScopeGuard.h"

// After the window headers, which it needs.
#include <imm.h>

namespace {

// The state of the edit lives in the view: FEditing says whether one is on, FEditCol and FEditRow
// where. Both at 0 mean that no cell is open. Normal order is ShowEditor, PostEditData as needed,
// then EndEdit, or CancelEdit to put back the old text.
class TEditSession : public TGridEditSession {
public:
    explicit TEditSession(TCustomGridView& View) : FView(View) {}

    TPlugCellEditor* CreateEditor() override { return new TPlugCellEditor(FView, &FView); }
    Ref<ICellEditorPlugin> NewDefaultPlugin() override { return MakeRef<TDefaultEditPlugin>(FView); }

    bool GetEditing() override { return FView.FEditing; }

    void SetEditing(bool Value) override {
        if (Value)
            ShowEditor();
        else
            EndEdit();
        // ShowEditor selects the whole text; an edit switched on through this property starts
        // without a selection. After EndEdit the test fails, as FEditing is false.
        if (FView.FEditing && Editor() && Editor()->EditorVisible()) Editor()->SelectNone();
    }

    void ShowEditor() override;
    void EndEdit() override;
    void CancelEdit() override;
    void DropEdit() override;
    void PostEditData(bool Done) override;
    void ChangeEditView() override;

    bool CanEditShow() override {
        // Needs FEditing already set, which is why ShowEditor sets it before asking.
        if (!FView.FEditing || !FView.FOptions.Contains(gaoDataEdit) || !FView.HandleAllocated()) return false;
        HWND focus = ::GetFocus();
        // The focus has to be on the view or a window inside it, such as the editor, so an edit
        // does not open while the user is in another control.
        return focus && (focus == FView.Handle() || ::IsChild(FView.Handle(), focus));
    }
    bool CanEditModify() override { return true; }

    Ref<ICellEditorPlugin> GetEditorPlugin(int ColNum, int RowNum) override {
        Ref<ICellEditorPlugin> plugin = Registered(ColNum, RowNum);
        return plugin ? plugin : FView.FDftPlugin;
    }

    Ref<ICellEditorPlugin> GetEditorPluginEx(int ColNum, int RowNum, ICellProperty* CellProp) override {
        // A plug-in registered for the cell, or given by the event, goes before the one chosen by
        // data type.
        Ref<ICellEditorPlugin> plugin = Registered(ColNum, RowNum);
        if (plugin) return plugin;
        if (CellProp && CellProp->GetDataType() == cdtDateTime) {
            // One drop-down calendar of the view's own serves its date-time cells.
            if (!FCalendar) {
                // Created at the first date-time cell that needs it and then reused.
                FCalendar = new TGridDropDownCalendar(&FView);
                FCalendar->SetParent(&FView);
            }
            return Ref<ICellEditorPlugin>(FCalendar);
        }
        return FView.FDftPlugin;
    }

    String GetEditData(int ColNum, int RowNum) override {
        String data;
        if (FView.FGridData) {
            Ref<IGridCell> cell = FView.FGridData->GetCellShortly(ColNum, RowNum);
            data = cell && cell->GetCanRead() ? cell->GetEditText() : String(L"<无法读取>");
        }
        // Runs last and also without a document, so a handler can deal with cells that have no
        // stored text.
        if (FView.FOnGetEditData) FView.FOnGetEditData(&FView, ColNum, RowNum, data);
        return data;
    }

    void SetEditData(int ColNum, int RowNum, const String& Value, bool EditDone) override {
        // Intermediate changes, with EditDone false, do not reach the document unless the handler
        // allows it; a finished edit does unless the handler forbids it.
        bool canChange = EditDone;
        String data = Value;
        if (FView.FOnSetEditData) FView.FOnSetEditData(&FView, ColNum, RowNum, data, EditDone, canChange);
        if (canChange && FView.FGridData)
            FView.FGridData->EditChangeData(ColNum, RowNum, data, FView.FOptions.Contains(gaoPropEdit));
    }

    void SetEditorPlugin(int Left, int Top, int Right, int Bottom, ICellEditorPlugin* Plugin) override {
        FView.FPluginManager->SetEditorPlugin(Left, Top, Right, Bottom, Plugin);
        // The newly registered area may cover the current cell, whose plug-in is then looked up
        // again.
        ChangeEditView();
    }

    void ClearPlugins() override {
        // The editor lets go of its plug-in before the manager's entries are cleared, so it does
        // not go on using one that is no longer registered.
        if (Editor()) Editor()->UpdatePlugin(nullptr, 0, 0, nullptr);
        FView.FPluginManager->Clear();
    }

    void UpdateEditorPos() override;

    void ZoomChanged(float) override {
        // The property is fetched by FEditCol and FEditRow, so without a valid open cell there is
        // nothing to restyle.
        if (!Editor() || !EditCellValid()) return;
        Ref<ICellProperty> prop = FView.FGridData->GetCellProp(FView.FEditCol, FView.FEditRow);
        prop->BeginUpdate();
        auto cancel = ScopeExit([&] { prop->CancelUpdate(); });
        Editor()->UpdateStyle(prop.Get());
        UpdateEditorPos();
    }

    bool EditorFocused() override {
        TPlugCellEditor* ed = Editor();
        if (!ed || !ed->HandleAllocated()) return false;
        // Focus inside the plug-in's own window counts as focus in the editor too, hence the
        // second question below.
        if (::GetFocus() == ed->Handle()) return true;
        Ref<ICellEditorPlugin> plugin = ed->ActivePlugin();
        return plugin && plugin->HasFocus();
    }

    void ViewFocused() override {
        // An open edit keeps the keyboard: when the view gets the focus it is handed on to the
        // editor.
        if (FView.FEditing && Editor() && Editor()->EditorVisible()) Editor()->SetFocus();
    }

    void TypeChar(wchar_t Ch) override;
    bool StartComposition() override;

    void CancelMode() override {
        if (TPlugCellEditor* ed = Editor()) ed->Perform(CM_CANCELMODE, 0, LPARAM(FindControl(::GetFocus())));
    }

private:
    TPlugCellEditor* Editor() const { return FView.FEditor; }

    Ref<ICellEditorPlugin> Registered(int ColNum, int RowNum) {
        Ref<ICellEditorPlugin> plugin(FView.FPluginManager->GetPlugin(ColNum, RowNum));
        // Called also when nothing is registered, with a null plug-in. A null result sends the
        // callers on to their defaults.
        if (FView.FOnGetCellPlugin) FView.FOnGetCellPlugin(&FView, ColNum, RowNum, plugin);
        return plugin;
    }

    bool EditCellValid() const {
        // Checked on each use against the present counts, since the document may have lost columns
        // or rows after the editor opened. The value 0 is rejected both as title and as the mark
        // for no open cell.
        return FView.FGridData && FView.FEditCol > 0 && FView.FEditRow > 0 && FView.FEditCol < FView.FColCount &&
               FView.FEditRow < FView.FRowCount;
    }

    // The editor is open on the current cell.
    bool ShowingCurrent() {
        TPlugCellEditor* ed = Editor();
        return ed && ed->EditorVisible() && FView.FEditCol > 0 && FView.FEditCol == FView.GetCurCol() &&
               FView.FEditRow == FView.GetCurRow();
    }

    bool PrepareEditor(int ColNum, int RowNum);

    TCustomGridView& FView;
    // Owned by the view, as its component.
    TGridDropDownCalendar* FCalendar = nullptr;
    // Set for the length of CancelEdit; it keeps PostEditData from checking the restored text
    // against the mask.
    bool FCancelling = false;
};

void TEditSession::ShowEditor() {
    TPlugCellEditor* ed = Editor();
    // Opening again where the editor already holds an edit would throw the edit away.
    if (ShowingCurrent() && ed->Modified()) {
        FView.FEditing = true;
        if (FView.HandleAllocated() && ::GetFocus() == FView.Handle()) ed->SetFocus();
        return;
    }
    const int col = FView.GetCurCol(), row = FView.GetCurRow();
    if (ed && (FView.FEditCol != col || FView.FEditRow != row) && (FView.FEditCol || FView.FEditRow)) {
        // The editor is still on another cell, so its text is written there before the position
        // changes. Should the mask check or a handler throw, the old edit stays in place.
        PostEditData(true);
        ed->HideEditor();
        FView.FEditCol = FView.FEditRow = 0;
    }
    FView.FEditing = true;
    const bool dataCell = col > 0 && row > 0 && col < FView.FColCount && row < FView.FRowCount && FView.FGridData;
    // The tests run in this order for a reason: PrepareEditor uses the document and the editor
    // unchecked, so it comes last.
    if (!ed || !dataCell || !FView.CanEditShow() || !PrepareEditor(col, row)) {
        FView.FEditing = false;
        return;
    }
    // Gives the editor its parent, which has to exist before the handle is created below. With
    // FEditCol still 0 it stops there, and Move does the placing.
    UpdateEditorPos();
    FView.FEditCol = col;
    FView.FEditRow = row;
    const String text = FView.GetEditData(col, row);
    ed->HandleNeeded();
    ed->SetText(text);
    // Setting the text must not count as a user's edit: PostEditData skips an unmodified editor,
    // so opening and closing a cell writes nothing.
    ed->SetModified(false);
    // Kept for CancelEdit, which puts it back.
    ed->SetOldText(text);
    // The plug-in starts from the cell's text, also when setting it sent the editor no change notice.
    if (Ref<ICellEditorPlugin> plugin = ed->ActivePlugin()) plugin->SetEditData(text);
    ed->Move(FView.GetCellRect(col, row, true));
    ed->SelectAll();
    // Handlers and focus changes have had their chance to run since the first check, so the
    // conditions are tested again and the opening is taken back if they no longer hold.
    if (!FView.CanEditShow()) {
        FView.FEditCol = FView.FEditRow = 0;
        FView.FEditing = false;
        ed->HideEditor();
    }
}

bool TEditSession::PrepareEditor(int ColNum, int RowNum) {
    Ref<ICellProperty> prop = FView.FGridData->GetCellProp(ColNum, RowNum);
    if (!prop) return false;
    Ref<ICellEditorPlugin> plugin = FView.GetEditorPluginEx(ColNum, RowNum, prop.Get());
    prop->BeginUpdate();
    // The update is ended by CancelUpdate on every way out, also when the event handler throws.
    auto cancel = ScopeExit([&] { prop->CancelUpdate(); });
    // The starting answer is no for read-only cells and for external editing, whether set on the
    // cell or on the editor. The event then gets it together with the property, before style and
    // plug-in are applied.
    bool show = !prop->GetReadOnly() && EffectiveEditMode(prop->GetEditMode(), prop->GetDataType()) != cemExternal &&
                Editor()->GetEditMode() != cemExternal;
    if (FView.FOnUpdateEditor) FView.FOnUpdateEditor(&FView, ColNum, RowNum, prop.Get(), show);
    if (show) {
        Editor()->UpdateStyle(prop.Get());
        Editor()->UpdatePlugin(plugin.Get(), ColNum, RowNum, prop.Get());
    }
    return show;
}

void TEditSession::PostEditData(bool Done) {
    TPlugCellEditor* ed = Editor();
    // Nothing is written for an unchanged text or a cell that is no longer there.
    if (!ed || !EditCellValid() || !ed->Modified()) return;
    // Only a finished edit is held to the mask; a half-typed text posted on the way would fail it.
    if (Done && !FCancelling && ed->IsMasked()) ed->ValidateEdit();
    String text = ed->EditorText();
    Ref<ICellEditorPlugin> plugin = ed->ActivePlugin();
    // The plug-in can put the final text into shape before it is stored, while intermediate texts
    // go out as typed.
    if (Done && plugin) plugin->CorrectEditData(text);
    FView.SetEditData(FView.FEditCol, FView.FEditRow, text, Done);
}

void TEditSession::EndEdit() {
    TPlugCellEditor* ed = Editor();
    const bool wasEditing = FView.FEditing;
    // Cleared before the text is written, so code called meanwhile sees the edit as ended and
    // CanEditShow refuses to show the editor.
    FView.FEditing = false;
    try {
        PostEditData(true);
    } catch (...) {
        // The text stays in the open editor, to be corrected or abandoned.
        FView.FEditing = wasEditing;
        throw;
    }
    if (ed) ed->HideEditor();
    // Reset only now, because PostEditData needs the position to know which cell to write.
    FView.FEditCol = FView.FEditRow = 0;
}

void TEditSession::CancelEdit() {
    TPlugCellEditor* ed = Editor();
    if (!FView.FEditing && !FView.FEditCol && !FView.FEditRow) return;
    if (ed && ed->HandleAllocated() && (FView.FEditCol || FView.FEditRow)) {
        // Cancelling is done by writing the old text back. Marking it as modified is essential, or
        // PostEditData would skip it and intermediate changes already stored would remain.
        ed->SetText(ed->OldText());
        ed->SetModified(true);
    }
    FCancelling = true;
    // The guard resets the flag even when EndEdit throws; otherwise later edits would escape the
    // mask check.
    auto done = ScopeExit([this] { FCancelling = false; });
    EndEdit();
}

void TEditSession::DropEdit() {
    // Nothing is written here. The position is cleared first, so a PostEditData call made while
    // the plug-in closes finds no valid cell and returns.
    FView.FEditing = false;
    FView.FEditCol = FView.FEditRow = 0;
    if (TPlugCellEditor* ed = Editor()) {
        ed->StopSearch();
        if (ed->PluginOpened()) ed->ClosePlugin(false);
        ed->UpdatePlugin(nullptr, 0, 0, nullptr);
    }
}

// Refreshes the plug-in for the current cell, not for FEditCol and FEditRow, and neither opens the
// editor nor touches its text.
void TEditSession::ChangeEditView() {
    TPlugCellEditor* ed = Editor();
    if (!ed || !FView.FGridData) return;
    const int col = FView.GetCurCol(), row = FView.GetCurRow();
    if (col <= 0 || row <= 0 || col >= FView.FColCount || row >= FView.FRowCount) return;
    Ref<ICellProperty> prop = FView.FGridData->GetCellProp(col, row);
    if (!prop) return;
    Ref<ICellEditorPlugin> plugin = FView.GetEditorPluginEx(col, row, prop.Get());
    prop->BeginUpdate();
    auto cancel = ScopeExit([&] { prop->CancelUpdate(); });
    ed->UpdatePlugin(plugin.Get(), col, row, prop.Get());
}

void TEditSession::UpdateEditorPos() {
    TPlugCellEditor* ed = Editor();
    if (!ed || FView.Destroying()) return;
    // Done before the test for an open edit, as ShowEditor relies on the parent being set at a
    // time when no cell is open yet.
    if (!ed->Parent()) ed->SetParent(&FView);
    if (!FView.FEditing || FView.Updating() || !EditCellValid() || !FView.HandleAllocated()) return;
    ed->UpdateLoc(FView.GetCellRect(FView.FEditCol, FView.FEditRow, true));
}

void TEditSession::TypeChar(wchar_t Ch) {
    TPlugCellEditor* ed = Editor();
    if (!ed) return;
    // Characters that were queued for the view while the editor opened go on to it: reopening would
    // put the cell's text back over what was just typed.
    if (ShowingCurrent()) {
        // Posting keeps the order of typing: the character queues behind those already posted to
        // the editor.
        ed->SetFocus();
        ::PostMessageW(ed->Handle(), WM_CHAR, WPARAM(Ch), 0);
        return;
    }
    ShowEditor();
    // ShowEditor can decline, for example on a read-only cell, and the character is then dropped.
    if (!FView.FEditing || !ed->EditorVisible()) return;
    ed->SetInstantEdit(true);
    // The text is fully selected at this point, so the posted character replaces it. A space just
    // opens the editor and leaves the text as it was.
    if (Ch != L' ') ::PostMessageW(ed->Handle(), WM_CHAR, WPARAM(Ch), 0);
}

bool TEditSession::StartComposition() {
    TPlugCellEditor* ed = Editor();
    if (!ed || !FView.FOptions.Contains(gaoDataEdit)) return false;
    // With the input method disabled or closed for the cell, the composition is left to the
    // caller.
    if (ed->GetImeMode() == cimDisable || ed->GetImeMode() == cimClose) return false;
    // An editor already on the current cell is kept as it is, so a composition in the middle of an
    // edit does not reload the text.
    if (!ShowingCurrent()) ShowEditor();
    if (!FView.FEditing || !ed->EditorVisible()) return false;
    ed->SetInstantEdit(true);
    ed->SetFocus();
    // Gives the composition window the editor's font, so that text being composed looks like the
    // text around it. A null context skips this step, and the composition is still started.
    if (HIMC imc = ::ImmGetContext(ed->Handle())) {
        LOGFONTW font{};
        ::GetObjectW(ed->Font().Handle(), sizeof font, &font);
        ::ImmSetCompositionFontW(imc, &font);
        ::ImmReleaseContext(ed->Handle(), imc);
    }
    ::SendMessageW(ed->Handle(), WM_IME_STARTCOMPOSITION, 0, 0);
    // Tells the caller that the composition has been passed to the editor; each earlier return of
    // false means it was not.
    return true;
}

} // namespace

std::unique_ptr<TGridEditSession> CreateEditSession(TCustomGridView& View) {
    return std::make_unique<TEditSession>(View);
}
