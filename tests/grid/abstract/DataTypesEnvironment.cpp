// The library's start-up fills the table of cell data types; the test program does it once.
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
