// The libraries' start-up for the view: the interface factory with the view and its parts, the table of
// cell data types and the drawing state of the cell painter.
#include "grid/api/IntfFactory.h"
#include "grid/celldata/CellDataTypes.h"
#include "grid/digits/DigitColumns.h"
#include "grid/render/CellRender.h"
#include "grid/view/GridView.h"
#include "support/Startup.h"

namespace {
[[maybe_unused]] testing::Environment* const View = AddStartup(
    [] {
        InitGridIntfFactory();
        RegisterGridViewCreators();
        InitCellDataTypes();
        InitCellRender();
        InitDigitColumns();
    },
    [] {
        DoneDigitColumns();
        DoneCellRender();
        DoneCellDataTypes();
        DoneGridIntfFactory();
    });
} // namespace
