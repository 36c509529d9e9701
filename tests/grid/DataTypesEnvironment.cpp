// The library's start-up fills the table of cell data types; each test program that lists this file among
// its sources does it once.
#include <gtest/gtest.h>

#include "grid/celldata/CellDataTypes.h"

namespace {
class TDataTypesEnvironment : public testing::Environment {
public:
    void SetUp() override { InitCellDataTypes(); }
    void TearDown() override { DoneCellDataTypes(); }
};
[[maybe_unused]] testing::Environment* const DataTypes = testing::AddGlobalTestEnvironment(new TDataTypesEnvironment);
} // namespace
