// A grid laid out for printing: the grid, its print settings and its splitter, and the text that is
// printed for a cell.
#pragma once

#include "common/streams/NativeObject.h"
#include "grid/api/PrintIntf.h"

class TGridPrintData : public TNativeIntfObject<IGridPrintData> {
public:
    // A new grid through the interface factory, with print settings and a splitter bound to it.
    static Ref<TGridPrintData> Create();
    // Raises EGridPrintData unless the splitter and the print settings belong to GridData.
    static Ref<TGridPrintData> CreateWith(IGridData* GridData, IGridSplitter* Splitter, IGridPrintInfo* PrintInfo);

    Ref<IGridData> GetGridData() override { return FGridData; }
    // Binds the print settings and the splitter to the new grid as well.
    void SetGridData(IGridData* Value) override;
    Ref<IGridSplitter> GetSplitter() override { return FSplitter; }
    void SetSplitter(IGridSplitter* Value) override { FSplitter = Value; }
    Ref<IGridPrintInfo> GetPrintInfo() override { return FPrintInfo; }
    // Takes the zero display from the settings' PrintZero.
    void SetPrintInfo(IGridPrintInfo* Value) override;
    bool GetHideZero() override { return FHideZero; }
    void SetHideZero(bool Value) override { FHideZero = Value; }
    String GetPrintText(int Col, int Row) override;

private:
    TGridPrintData() = default;

    Ref<IGridData> FGridData;
    Ref<IGridPrintInfo> FPrintInfo;
    Ref<IGridSplitter> FSplitter;
    bool FHideZero = false;
};

// Gives the print settings, the splitter and the printed grid to the interface factory.
void RegisterGridPrintCreators();
