// The libraries' start-up: the document layer, then the grid's undo actions, once.
#include "grid/document/GridDataStartup.h"
#include "grid/undo/GridUndoFactory.h"
#include "support/Startup.h"

namespace {
[[maybe_unused]] testing::Environment* const Undo = AddStartup(
    [] {
        InitGridData();
        InstallGridUndo();
    },
    DoneGridData);
} // namespace
