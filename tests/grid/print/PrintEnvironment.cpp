// The library's start-up: the cell data types, the interface factory with a document and the print
// objects, and the paper list freed at the end.
#include <gtest/gtest.h>

#include "grid/api/IntfFactory.h"
#include "grid/celldata/CellDataTypes.h"
#include "grid/document/RichGridData.h"
#include "grid/print/GridPrintData.h"
#include "grid/print/PrinterUtils.h"

namespace {
void CreateDocument(const GUID& IID, Ref<IUnknown>& Obj) {
    if (IsEqualIID(IID, IidOf<IGridData>())) Obj = Ref<IUnknown>::Adopt(static_cast<IGridData*>(new TRichGridData));
}

class TPrintEnvironment : public testing::Environment {
public:
    void SetUp() override {
        InitCellDataTypes();
        InitGridIntfFactory();
        RegisterGridIntfCreator(CreateDocument);
        RegisterGridPrintCreators();
    }
    void TearDown() override {
        DonePaperList();
        DoneGridIntfFactory();
        DoneCellDataTypes();
    }
};
[[maybe_unused]] testing::Environment* const Environment = testing::AddGlobalTestEnvironment(new TPrintEnvironment);
} // namespace
