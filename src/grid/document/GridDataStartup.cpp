#include "grid/document/GridDataStartup.h"

#include "grid/api/IntfFactory.h"
#include "grid/axisview/GridAxisView.h"
#include "grid/celldata/CellDataTypes.h"
#include "grid/cells/CellProperty.h"
#include "grid/cursor/GridCell.h"
#include "grid/document/RichGridData.h"
#include "grid/range/GridRange.h"

namespace {

// The document layer's implementations by interface id; any other id gives nothing (the view and
// the print layout register the creators of theirs at their own start-up).
void GridImplCreator(const GUID& IID, Ref<IUnknown>& Obj) {
    if (IsEqualIID(IID, IidOf<IGridData>()))
        Obj = Ref<IUnknown>::Adopt(static_cast<IGridData*>(new TRichGridData()));
    else if (IsEqualIID(IID, IidOf<ICellProperty>()))
        Obj = Ref<IUnknown>::Adopt(static_cast<ICellProperty*>(new TCellPropertyImpl()));
    else if (IsEqualIID(IID, IidOf<IGridCell>()))
        Obj = Ref<IUnknown>::Adopt(static_cast<IGridCell*>(new TGridCellImpl()));
    else if (IsEqualIID(IID, IidOf<IGridAxisView>()))
        Obj = Ref<IUnknown>::Adopt(static_cast<IGridAxisView*>(new TGridAxisView()));
}

} // namespace

void InitGridData() {
    InitGridIntfFactory();
    RegisterGridRangeCreator();
    RegisterGridIntfCreator(GridImplCreator);
    InitCellDataTypes();
    TRichGridData::ClipboardFormat();
}

void DoneGridData() {
    DoneCellDataTypes();
    DoneGridIntfFactory();
}
