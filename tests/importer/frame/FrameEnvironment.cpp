// The library's start-up, as the control's library runs it, once for the program.
#include "importer/frame/ImporterStartup.h"
#include "support/Startup.h"

namespace {
[[maybe_unused]] testing::Environment* const Environment = AddStartup(StartImporterLibrary, StopImporterLibrary);
} // namespace
