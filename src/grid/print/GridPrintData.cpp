/*
 * Ties a grid, its print settings and its splitter together, decides what text a cell prints, and
 * creates the print objects for the interface factory. Both ways of building the object end in
 * SetPrintInfo, which also derives the zero display. Replacing the grid passes the new one on to
 * the settings and the splitter, so that the three keep working on the same grid.
 */
#include "grid/print/GridPrintData.h"

#include "grid/api/CellIntf.h"
#include "grid/api/IntfFactory.h"
#include "grid/print/GridPrintInfo.h"
#include "grid/print/GridSplitter.h"
#include "grid/print/PrintErrors.h"

namespace {
// Zero values are shown unless the settings say otherwise.
constexpr bool DefaultHideZero = false;
} // namespace

Ref<TGridPrintData> TGridPrintData::Create() {
    auto data = Ref<TGridPrintData>::Adopt(new TGridPrintData);
    Ref<IGridData> grid;
    CreateGridData(grid);
    auto info = CreateGridIntf<IGridPrintInfo>();
    // This also sets the last printed column and row from the grid's counts.
    info->SetGridData(grid.Get());
    auto splitter = CreateGridIntf<IGridSplitter>();
    splitter->SetGridData(grid.Get());
    splitter->SetPrintInfo(info.Get());
    data->FGridData = grid;
    data->FSplitter = splitter;
    data->SetPrintInfo(info.Get());
    return data;
}

Ref<TGridPrintData> TGridPrintData::CreateWith(IGridData* GridData, IGridSplitter* Splitter,
                                               IGridPrintInfo* PrintInfo) {
    if (!GridData) throw EGridPrintData(L"GridData error");
    // Compares grid pointers, so both parts must already be bound to this very grid; the checks
    // run before anything is created.
    if (!Splitter || Splitter->GetGridData().Get() != GridData) throw EGridPrintData(L"Splitter Error ");
    if (!PrintInfo || PrintInfo->GetGridData().Get() != GridData) throw EGridPrintData(L"PrintInfo Error");
    auto data = Ref<TGridPrintData>::Adopt(new TGridPrintData);
    data->FGridData = GridData;
    data->FSplitter = Splitter;
    data->SetPrintInfo(PrintInfo);
    return data;
}

void TGridPrintData::SetGridData(IGridData* Value) {
    FGridData = Value;
    if (FPrintInfo) FPrintInfo->SetGridData(Value);
    if (FSplitter) FSplitter->SetGridData(Value);
}

void TGridPrintData::SetPrintInfo(IGridPrintInfo* Value) {
    FPrintInfo = Value;
    const int zero = Value ? Value->GetPrintZero() : 0;
    // 0 means the default, 1 shows zeros and any other number hides them, so 2 gives true. The
    // number is read just here: a later change of PrintZero in the settings has no effect until
    // they are set again.
    FHideZero = zero == 0 ? DefaultHideZero : zero != 1;
}

String TGridPrintData::GetPrintText(int Col, int Row) {
    if (!FGridData) throw EGridPrintData(L"GridData error");
    Ref<IGridCell> cell = FGridData->GetCells(Col, Row);
    // Tested before the data type, so with zeros hidden a cell that reports zero prints as empty
    // text whatever its type.
    if (FHideZero && cell->IsZero()) return {};
    if (cell->GetDataType() == cdtBoolean) return cell->GetAsBoolean() ? L"是" : L"否";
    return cell->GetShowText();
}

namespace {
// An unknown IID leaves Obj as it was. The result of Create is held by a temporary Ref that ends
// with the statement, so Obj takes a reference of its own there instead of adopting one.
void CreatePrintIntf(const GUID& IID, Ref<IUnknown>& Obj) {
    if (IsEqualIID(IID, IidOf<IGridSplitter>()))
        Obj = Ref<IUnknown>::Adopt(static_cast<IGridSplitter*>(new TGridSplitter));
    else if (IsEqualIID(IID, IidOf<IGridPrintInfo>()))
        Obj = Ref<IUnknown>::Adopt(static_cast<IGridPrintInfo*>(new TGridPrintInfo));
    else if (IsEqualIID(IID, IidOf<IGridPrintData>()))
        Obj = Ref<IUnknown>(static_cast<IGridPrintData*>(TGridPrintData::Create().Get()));
}
} // namespace

void RegisterGridPrintCreators() { RegisterGridIntfCreator(CreatePrintIntf); }
