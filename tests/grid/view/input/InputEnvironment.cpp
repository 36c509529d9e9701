// The libraries' start-up for the view, and a view without a store whose commands and edit session only
// record what was asked of them.
#include "InputFixture.h"
#include "grid/api/IntfFactory.h"
#include "grid/celldata/CellDataTypes.h"
#include "grid/render/CellRender.h"
#include "grid/view/CollaboratorFactories.h"
#include "support/Startup.h"

namespace {
// Nothing reads this variable. It exists so that its initialiser calls AddStartup with the two
// steps, the first to set the libraries up and the second to take them down.
[[maybe_unused]] testing::Environment* const Environment = AddStartup(
    [] {
        InitGridIntfFactory();
        RegisterGridViewCreators();
        RegisterPrintFakes();
        InitCellDataTypes();
        InitCellRender();
    },
    [] {
        // Taken down in the reverse order of the set-up; the two Register calls have no
        // counterpart here.
        DoneCellRender();
        DoneCellDataTypes();
        DoneGridIntfFactory();
    });

class TRecordingCommands : public TGridCommands {
public:
    // Records the same word as CopyCommand, and the flag is dropped, so the list does not tell
    // which of the two was called. Paste and clear are paired in the same way.
    void CopyToClipboard(bool) override { Commands().push_back(L"copy"); }
    void PasteFromClipboard(bool) override { Commands().push_back(L"paste"); }
    void ClearFields(bool, bool) override { Commands().push_back(L"clear"); }
    void Undo() override { Commands().push_back(L"undo"); }
    void Redo() override { Commands().push_back(L"redo"); }
    void DeleteSelectionCols() override {}
    void DeleteSelectionRows() override {}
    // Goes to a list of its own because the test needs both rectangles, not just a word. The order
    // between a fill copy and the other commands is therefore not kept.
    void FieldExpandCopy(const TGridField& OldField, const TGridField& NewField, bool) override {
        FillCopies().push_back({OldField, NewField});
    }
    void CopyCommand() override { Commands().push_back(L"copy"); }
    void CutCommand() override { Commands().push_back(L"cut"); }
    void PasteCommand() override { Commands().push_back(L"paste"); }
    void ClearCommand(bool) override { Commands().push_back(L"clear"); }
    void EditMessage(TMessage&) override {}
};
// Keeps only whether the editor would be open, and tells when it opens, closes or is cancelled.
class TRecordingEditSession : public TGridEditSession {
public:
    TPlugCellEditor* CreateEditor() override { return nullptr; }
    Ref<ICellEditorPlugin> NewDefaultPlugin() override { return nullptr; }
    bool GetEditing() override { return FOpen; }
    void SetEditing(bool Value) override {
        // Setting the state it already has records nothing: ShowEditor twice, then EndEdit twice,
        // gives just "open", "close".
        if (Value == FOpen) return;
        FOpen = Value;
        Commands().push_back(Value ? L"open" : L"close");
    }
    void ShowEditor() override { SetEditing(true); }
    void EndEdit() override { SetEditing(false); }
    void CancelEdit() override {
        // Clears the flag itself instead of through SetEditing, so a cancel is not also listed as
        // a close: ShowEditor, CancelEdit, EndEdit gives "open", "cancel". With nothing open it
        // records nothing.
        if (!FOpen) return;
        FOpen = false;
        Commands().push_back(L"cancel");
    }
    // Closes without a record, unlike EndEdit and CancelEdit.
    void DropEdit() override { FOpen = false; }
    void PostEditData(bool) override {}
    void ChangeEditView() override {}
    bool CanEditShow() override { return true; }
    bool CanEditModify() override { return true; }
    Ref<ICellEditorPlugin> GetEditorPlugin(int, int) override { return nullptr; }
    Ref<ICellEditorPlugin> GetEditorPluginEx(int, int, ICellProperty*) override { return nullptr; }
    String GetEditData(int, int) override { return String(); }
    void SetEditData(int, int, const String&, bool) override {}
    void SetEditorPlugin(int, int, int, int, ICellEditorPlugin*) override {}
    void ClearPlugins() override {}
    void UpdateEditorPos() override {}
    void ZoomChanged(float) override {}
    bool EditorFocused() override { return false; }
    void ViewFocused() override {}
    void TypeChar(wchar_t) override {}
    bool StartComposition() override { return false; }
    void CancelMode() override {}

private:
    bool FOpen = false;
};
} // namespace

// Created at the first call and shared by the whole program, so entries outlive a view;
// ViewInput::SetUp empties both this list and Commands before each test.
std::vector<std::pair<TGridField, TGridField>>& FillCopies() {
    static std::vector<std::pair<TGridField, TGridField>> copies;
    return copies;
}

std::vector<String>& Commands() {
    static std::vector<String> commands;
    return commands;
}

// Each call makes a session with its own open flag, but all sessions write to the one Commands
// list.
std::unique_ptr<TGridEditSession> CreateEditSession(TCustomGridView&) {
    return std::make_unique<TRecordingEditSession>();
}
std::unique_ptr<TGridCommands> CreateCommands(TCustomGridView&) { return std::make_unique<TRecordingCommands>(); }
std::unique_ptr<TGridViewStore> CreateViewStore(TCustomGridView&) { return nullptr; }
