// The library's start-up, as the control's library runs it, once for the program.
#include <gtest/gtest.h>

#include "importer/frame/ImporterStartup.h"

namespace {
class TFrameEnvironment : public testing::Environment {
public:
    void SetUp() override { StartImporterLibrary(); }
    void TearDown() override { StopImporterLibrary(); }
};
[[maybe_unused]] testing::Environment* const Environment = testing::AddGlobalTestEnvironment(new TFrameEnvironment);
} // namespace
