#include "importer/frame/ImporterStartup.h"

#include "common/memory/HeapAllocator.h"
#include "grid/api/IntfFactory.h"
#include "grid/axisview/GridAxisView.h"
#include "grid/calendar/TwoDigitYears.h"
#include "grid/celldata/CellDataTypes.h"
#include "grid/cells/CellProperty.h"
#include "grid/digits/DigitColumns.h"
#include "grid/document/RichGridData.h"
#include "grid/print/GridPrintData.h"
#include "grid/print/PrinterUtils.h"
#include "grid/range/GridRange.h"
#include "grid/render/CellRender.h"
#include "grid/series/DataSeries.h"
#include "grid/view/GridView.h"

namespace {
bool Started = false;

// The library's own implementations of the grid's basic interfaces.
void CreateLibraryIntf(const GUID& IID, Ref<IUnknown>& Obj) {
    if (IsEqualIID(IID, IidOf<IGridData>()))
        Obj = Ref<IUnknown>::Adopt(static_cast<IGridData*>(new TRichGridData));
    else if (IsEqualIID(IID, IidOf<ICellProperty>()))
        Obj = Ref<IUnknown>::Adopt(static_cast<ICellProperty*>(new TCellPropertyImpl));
    else
        CreateGridAxisViewIntf(IID, Obj);
}
} // namespace

void StartImporterLibrary() {
    if (Started) return;
    StartGlobalHeap();
    InitGridIntfFactory();
    RegisterGridIntfCreator(CreateLibraryIntf);
    RegisterGridRangeCreator();
    RegisterGridPrintCreators();
    RegisterGridViewCreators();
    InitCellDataTypes();
    InitCellRender();
    InitDataSeries();
    InitDigitColumns();
    ReadTwoDigitYearWindow();
    Started = true;
}

void StopImporterLibrary() {
    if (!Started) return;
    Started = false;
    DoneDigitColumns();
    DoneDataSeries();
    DoneCellRender();
    DoneCellDataTypes();
    DonePaperList();
    DoneGridIntfFactory();
    FinishGlobalHeap();
}
