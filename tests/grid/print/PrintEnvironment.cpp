// The library's start-up: the cell data types, the interface factory with a document and the print
// objects, and the paper list freed at the end.
#include "grid/api/IntfFactory.h"
#include "grid/celldata/CellDataTypes.h"
#include "grid/document/RichGridData.h"
#include "grid/print/GridPrintData.h"
#include "grid/print/PrinterUtils.h"
#include "support/Startup.h"

namespace {
void CreateDocument(const GUID& IID, Ref<IUnknown>& Obj) {
    if (IsEqualIID(IID, IidOf<IGridData>())) Obj = Ref<IUnknown>::Adopt(static_cast<IGridData*>(new TRichGridData));
}

[[maybe_unused]] testing::Environment* const Environment = AddStartup(
    [] {
        InitCellDataTypes();
        InitGridIntfFactory();
        RegisterGridIntfCreator(CreateDocument);
        RegisterGridPrintCreators();
    },
    [] {
        DonePaperList();
        DoneGridIntfFactory();
        DoneCellDataTypes();
    });
} // namespace
