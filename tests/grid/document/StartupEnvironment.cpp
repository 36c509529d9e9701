// The library's start-up of the document layer, once for the test program.
#include <gtest/gtest.h>

#include "grid/document/GridDataStartup.h"

namespace {
class TStartupEnvironment : public testing::Environment {
public:
    void SetUp() override { InitGridData(); }
    void TearDown() override { DoneGridData(); }
};
[[maybe_unused]] testing::Environment* const Startup = testing::AddGlobalTestEnvironment(new TStartupEnvironment);
} // namespace
