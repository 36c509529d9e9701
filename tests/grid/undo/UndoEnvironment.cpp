// The libraries' start-up: the table of cell data types and the grid's undo actions, once.
#include <gtest/gtest.h>

#include "grid/celldata/CellDataTypes.h"
#include "grid/undo/GridUndoFactory.h"

namespace {
class TUndoEnvironment : public testing::Environment {
public:
    void SetUp() override {
        InitCellDataTypes();
        InstallGridUndo();
    }
    void TearDown() override { DoneCellDataTypes(); }
};
[[maybe_unused]] testing::Environment* const Undo = testing::AddGlobalTestEnvironment(new TUndoEnvironment);
} // namespace
