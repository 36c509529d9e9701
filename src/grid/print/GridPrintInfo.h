// The print settings of a grid: one axis print info for columns and one for rows, the page setup, the
// header and footer texts, the free-form options and the look of the printed grid. The grid view
// stores them in its "PrintInfo" block.
#pragma once

#include <memory>

#include "common/streams/NativeObject.h"
#include "grid/api/PrintIntf.h"
#include "grid/print/AppendStrings.h"
#include "grid/print/GridAxisPrintInfo.h"
#include "grid/print/GridPrintProperties.h"
#include "grid/print/PrintPageInfo.h"

class TGridPrintInfo : public TNativeIntfObject<IGridPrintInfo> {
public:
    // The stream's version word: a magic in the high half, the version in the low half.
    static constexpr uint32_t StreamVersion = 0x80730004;

    TGridPrintInfo();

    Ref<IAppendStrings> GetAppendStrings() override { return &FAppendStrings; }
    bool GetCanSplitt() override { return FCanSplitt; }
    TEdgeOption GetCellBorderStyle() override { return FCellBorderStyle; }
    Ref<IGridAxisPrintInfo> GetColInfo() override { return &FColInfo; }
    int GetFontAdjust() override { return FFontAdjust; }
    int GetFontSize() override { return FFontSize; }
    TBorderLines GetGridBorderStyle() override { return FGridBorderStyle; }
    Ref<IGridData> GetGridData() override { return FGridData; }
    TPrintPageInfo* GetPageInfo() override { return &FPageInfo; }
    int GetPageNumStart() override { return FPageNumStart; }
    TSplitOrientation GetPageOrder() override { return FPageOrderHorz; }
    bool GetPrintBGStyle() override { return FPrintBGStyle; }
    int GetPrintZero() override { return FPrintZero; }
    Ref<IGridAxisPrintInfo> GetRowInfo() override { return &FRowInfo; }
    void SetCanSplitt(bool Value) override { FCanSplitt = Value; }
    void SetCellBorderStyle(TEdgeOption Value) override { FCellBorderStyle = Value; }
    void SetFontAdjust(int Value) override { FFontAdjust = Value; }
    void SetFontSize(int Value) override { FFontSize = Value; }
    void SetGridBorderStyle(TBorderLines Value) override { FGridBorderStyle = Value; }
    // Prints the whole grid from now on: LastPrint of each axis becomes its count - 1.
    void SetGridData(IGridData* Value) override;
    // Copies the setup and recomputes both usable extents.
    void SetPageInfo(const TPrintPageInfo& Value) override;
    void SetPageNumStart(int Value) override { FPageNumStart = Value; }
    void SetPageOrder(TSplitOrientation Value) override { FPageOrderHorz = Value; }
    void SetPrintBGStyle(bool Value) override { FPrintBGStyle = Value; }
    void SetPrintZero(int Value) override { FPrintZero = Value; }
    bool GetPerforatedPaper() override { return FPerforatedPaper; }
    void SetPerforatedPaper(bool Value) override { FPerforatedPaper = Value; }
    TGridPrintProperties* GetPropertys() override;
    void SetPrintPageInfo(int Value) override { FPrintPageInfo = Value; }
    int GetPrintPageInfo() override { return FPrintPageInfo; }
    // Replaces every setting; a damaged stream raises and changes nothing.
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    void Clear() override;

    // The usable extents of both axes from the page setup, in pixels at 96 dpi.
    void UpdateUsableExtents();

private:
    Ref<IGridData> FGridData;
    TGridAxisPrintInfo FColInfo{static_cast<IGridPrintInfo&>(*this)};
    TGridAxisPrintInfo FRowInfo{static_cast<IGridPrintInfo&>(*this)};
    TPrintPageInfo FPageInfo;
    TAppendStrings FAppendStrings{static_cast<IGridPrintInfo&>(*this)};
    std::unique_ptr<TGridPrintProperties> FProperties;
    int FFontAdjust = 0;
    int FFontSize = 0;
    TBorderLines FGridBorderStyle{DrawTop, DrawLeft, DrawRight, DrawBottom};
    int FPageNumStart = 1;
    TSplitOrientation FPageOrderHorz = smHorzFirst;
    int FPrintZero = 0;
    TEdgeOption FCellBorderStyle = eoAuto;
    bool FPrintBGStyle = false;
    bool FCanSplitt = true;
    bool FPerforatedPaper = false;
    int FPrintPageInfo = 0;
};
