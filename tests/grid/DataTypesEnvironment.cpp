// The library's start-up fills the table of cell data types; each test program that lists this file among
// its sources does it once.
#include "grid/celldata/CellDataTypes.h"
#include "support/Startup.h"

namespace {
[[maybe_unused]] testing::Environment* const DataTypes = AddStartup(InitCellDataTypes, DoneCellDataTypes);
} // namespace
