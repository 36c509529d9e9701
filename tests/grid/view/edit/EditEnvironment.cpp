// The libraries' start-up for editing in the view: the interface factory with the view and its parts,
// the cell data types, the cell painter's drawing state, the fill series and the document's undo.
#include "grid/api/IntfFactory.h"
#include "grid/celldata/CellDataTypes.h"
#include "grid/render/CellRender.h"
#include "grid/series/DataSeries.h"
#include "grid/undo/GridUndoFactory.h"
#include "grid/view/GridView.h"
#include "support/Startup.h"

namespace {
[[maybe_unused]] testing::Environment* const Edit = AddStartup(
    [] {
        InitGridIntfFactory();
        RegisterGridViewCreators();
        InitCellDataTypes();
        InitCellRender();
        InitDataSeries();
        InstallGridUndo();
    },
    [] {
        DoneDataSeries();
        DoneCellRender();
        DoneCellDataTypes();
        DoneGridIntfFactory();
    });
} // namespace
