// The print settings of one axis: the range and list of indices to print, the titles repeated at the
// start and end of every page, and how pages are split and zoomed. Lives inside its TGridPrintInfo.
#pragma once

#include "common/collections/CommonArray.h"
#include "grid/api/PrintIntf.h"
#include "grid/print/ContainedObject.h"

class TGridAxisPrintInfo : public TContainedObject<IGridAxisPrintInfo> {
public:
    explicit TGridAxisPrintInfo(IUnknown& Owner) : TContainedObject(Owner) {}

    bool GetCenterInPage() override { return FCenterInPage; }
    int GetFirstPrint() override { return FFirstPrint; }
    T32bArray& GetHeadRows() override { return FHeadRows; }
    T32bArray& GetTailRows() override { return FTailRows; }
    int GetLastPrint() override { return FLastPrint; }
    T32bArray& GetPrintRows() override { return FPrintRows; }
    int GetRowsPerPage() override { return FRowsPerPage; }
    TSplitMode GetSplitMode() override { return FSplitMode; }
    int GetTotalPages() override { return FTotalPages; }
    int GetUsableHeight() override { return FUsableHeight; }
    int GetReserveZone() override { return FReserveZone; }
    bool GetUseSameProportion() override { return FSameProportion; }
    int GetZoomProportion() override { return FZoomProportion; }
    bool GetZoomToPage() override { return FZoomToPage; }
    void SetCenterInPage(bool Value) override { FCenterInPage = Value; }
    void SetFirstPrint(int Value) override { FFirstPrint = Value; }
    void SetHeadRows(const T32bArray& Value) override { FHeadRows.Assign(&Value); }
    void SetTailRows(const T32bArray& Value) override { FTailRows.Assign(&Value); }
    void SetLastPrint(int Value) override { FLastPrint = Value; }
    void SetPrintRows(const T32bArray& Value) override { FPrintRows.Assign(&Value); }
    // Counts, extents and zones below 0 raise: the stream would refuse them.
    void SetRowsPerPage(int Value) override;
    void SetSplitMode(TSplitMode Value) override { FSplitMode = Value; }
    void SetTotalPages(int Value) override;
    void SetUsableHeight(int Value) override;
    void SetReserveZone(int Value) override;
    void SetUseSameProportion(bool Value) override { FSameProportion = Value; }
    // Percent; 0 and below raise, since every page capacity divides by it.
    void SetZoomProportion(int Value) override;
    void SetZoomToPage(bool Value) override { FZoomToPage = Value; }
    // Replaces everything but the reserve zone; a damaged stream raises and changes nothing.
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;
    void Clear() override;

    // Exchanges every setting with another axis info (a loaded copy).
    void SwapWith(TGridAxisPrintInfo& Other) noexcept;

private:
    int FFirstPrint = 1;
    int FLastPrint = 1;
    TCommonArray FHeadRows, FTailRows, FPrintRows;
    bool FCenterInPage = false;
    int FRowsPerPage = 0;
    TSplitMode FSplitMode = smAutoRange;
    int FTotalPages = 0;
    bool FSameProportion = false;
    int FZoomProportion = 100;
    bool FZoomToPage = false;
    int FUsableHeight = 0;
    int FReserveZone = 0;
};
