// The libraries' start-up for the view, and a view whose edit session and store are absent and whose
// commands only record the fill copies asked of them.
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "grid/api/IntfFactory.h"
#include "grid/celldata/CellDataTypes.h"
#include "grid/render/CellRender.h"
#include "grid/view/CollaboratorFactories.h"

namespace {
class TInputEnvironment : public testing::Environment {
public:
    void SetUp() override {
        InitGridIntfFactory();
        RegisterGridViewCreators();
        RegisterPrintFakes();
        InitCellDataTypes();
        InitCellRender();
    }
    void TearDown() override {
        DoneCellRender();
        DoneCellDataTypes();
        DoneGridIntfFactory();
    }
};
[[maybe_unused]] testing::Environment* const Environment = testing::AddGlobalTestEnvironment(new TInputEnvironment);

class TRecordingCommands : public TGridCommands {
public:
    void CopyToClipboard(bool) override { Commands().push_back(L"copy"); }
    void PasteFromClipboard(bool) override { Commands().push_back(L"paste"); }
    void ClearFields(bool, bool) override { Commands().push_back(L"clear"); }
    void Undo() override { Commands().push_back(L"undo"); }
    void Redo() override { Commands().push_back(L"redo"); }
    void DeleteSelectionCols() override {}
    void DeleteSelectionRows() override {}
    void FieldExpandCopy(const TGridField& OldField, const TGridField& NewField, bool) override {
        FillCopies().push_back({OldField, NewField});
    }
    void CopyCommand() override { Commands().push_back(L"copy"); }
    void CutCommand() override { Commands().push_back(L"cut"); }
    void PasteCommand() override { Commands().push_back(L"paste"); }
    void ClearCommand(bool) override { Commands().push_back(L"clear"); }
    void EditMessage(TMessage&) override {}
};
} // namespace

std::vector<std::pair<TGridField, TGridField>>& FillCopies() {
    static std::vector<std::pair<TGridField, TGridField>> copies;
    return copies;
}

std::vector<String>& Commands() {
    static std::vector<String> commands;
    return commands;
}

std::unique_ptr<TGridEditSession> CreateEditSession(TCustomGridView&) { return nullptr; }
std::unique_ptr<TGridCommands> CreateCommands(TCustomGridView&) { return std::make_unique<TRecordingCommands>(); }
std::unique_ptr<TGridViewStore> CreateViewStore(TCustomGridView&) { return nullptr; }
