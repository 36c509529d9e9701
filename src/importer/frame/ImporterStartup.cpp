/*
 * Brings up the services that the importer's grids rest on and takes them down again, with one
 * flag that turns a repeated start or stop into nothing. The heap is started first and finished
 * last, so every other step runs while it exists.
 */
#include "importer/frame/ImporterStartup.h"

#include "common/memory/HeapAllocator.h"
#include "grid/calendar/TwoDigitYears.h"
#include "grid/digits/DigitColumns.h"
#include "grid/document/GridDataStartup.h"
#include "grid/print/GridPrintData.h"
#include "grid/print/PrinterUtils.h"
#include "grid/render/CellRender.h"
#include "grid/series/DataSeries.h"
#include "grid/undo/GridUndoFactory.h"
#include "grid/view/GridView.h"

namespace {
bool Started = false;
} // namespace

void StartImporterLibrary() {
    if (Started) return;
    StartGlobalHeap();
    InitGridData();
    InstallGridUndo();
    InitCellRender();
    InitDigitColumns();
    RegisterGridPrintCreators();
    RegisterGridViewCreators();
    InitDataSeries();
    ReadTwoDigitYearWindow();
    Started = true;
}

void StopImporterLibrary() {
    if (!Started) return;
    Started = false;
    DoneDataSeries();
    DonePaperList();
    DoneDigitColumns();
    DoneCellRender();
    DoneGridData();
    FinishGlobalHeap();
}
