// The library's start-up of the document layer, once for the test program.
#include "grid/document/GridDataStartup.h"
#include "support/Startup.h"

namespace {
[[maybe_unused]] testing::Environment* const Startup = AddStartup(InitGridData, DoneGridData);
} // namespace
