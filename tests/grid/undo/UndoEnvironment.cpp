// The libraries' start-up: the document layer, then the grid's undo actions, once.
#include <gtest/gtest.h>

#include "grid/document/GridDataStartup.h"
#include "grid/undo/GridUndoFactory.h"

namespace {
class TUndoEnvironment : public testing::Environment {
public:
    void SetUp() override {
        InitGridData();
        InstallGridUndo();
    }
    void TearDown() override { DoneGridData(); }
};
[[maybe_unused]] testing::Environment* const Undo = testing::AddGlobalTestEnvironment(new TUndoEnvironment);
} // namespace
