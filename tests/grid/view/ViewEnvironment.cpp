// The libraries' start-up for the view: the interface factory with the view and its parts, the table of
// cell data types and the drawing state of the cell painter.
#include <gtest/gtest.h>

#include "grid/api/IntfFactory.h"
#include "grid/celldata/CellDataTypes.h"
#include "grid/digits/DigitColumns.h"
#include "grid/render/CellRender.h"
#include "grid/view/GridView.h"

namespace {
class TViewEnvironment : public testing::Environment {
public:
    void SetUp() override {
        InitGridIntfFactory();
        RegisterGridViewCreators();
        InitCellDataTypes();
        InitCellRender();
        InitDigitColumns();
    }
    void TearDown() override {
        DoneDigitColumns();
        DoneCellRender();
        DoneCellDataTypes();
        DoneGridIntfFactory();
    }
};
[[maybe_unused]] testing::Environment* const View = testing::AddGlobalTestEnvironment(new TViewEnvironment);
} // namespace
