/*
 * Checks, resets, exchanges and streams the print settings of one axis. The setters here refuse
 * bad numbers before storing them, and a load fills a second object whose fields SwapWith takes
 * over once the last read has succeeded. SaveToStream writes the fields in the order in which
 * LoadFromStream reads them, so a change to one needs the same change in the other. The reserve
 * zone is not part of this stream: TGridPrintInfo stores it among its own fields.
 */
#include "grid/print/GridAxisPrintInfo.h"

#include <algorithm>
#include <utility>

#include "grid/print/PrintErrors.h"
#include "runtime/Format.h"

namespace {
// Hands the value back so that a setter can check and assign in one expression; the throw comes
// before the assignment, so a refused value leaves the old one in place. 0 passes.
int NotNegative(const wchar_t* what, int value) {
    if (value < 0) throw EGridPrintInfo(Format(L"%s〖%d〗无效，不能小于 0", what, value));
    return value;
}
} // namespace

void TGridAxisPrintInfo::SetRowsPerPage(int Value) { FRowsPerPage = NotNegative(L"每页行数", Value); }
void TGridAxisPrintInfo::SetTotalPages(int Value) { FTotalPages = NotNegative(L"总页数", Value); }
void TGridAxisPrintInfo::SetUsableHeight(int Value) { FUsableHeight = NotNegative(L"可用高度", Value); }
void TGridAxisPrintInfo::SetReserveZone(int Value) { FReserveZone = NotNegative(L"保留区域", Value); }

void TGridAxisPrintInfo::SetZoomProportion(int Value) {
    if (Value <= 0) throw EGridPrintInfo(Format(L"缩放比例〖%d〗无效，应大于 0", Value));
    FZoomProportion = Value;
}

// The range shrinks to index 1 alone and the usable extent to 0, so the owner has to set the last
// index and the extent again afterwards, as TGridPrintInfo::Clear does.
void TGridAxisPrintInfo::Clear() {
    FFirstPrint = FLastPrint = 1;
    FZoomProportion = 100;
    FHeadRows.Clear();
    FTailRows.Clear();
    FPrintRows.Clear();
    FCenterInPage = FSameProportion = FZoomToPage = false;
    FRowsPerPage = FTotalPages = FUsableHeight = FReserveZone = 0;
    FSplitMode = smAutoRange;
}

// The owner is not exchanged, so both objects go on counting references where they did before. A
// setting missing from this list would be lost on every load.
void TGridAxisPrintInfo::SwapWith(TGridAxisPrintInfo& Other) noexcept {
    std::swap(FFirstPrint, Other.FFirstPrint);
    std::swap(FLastPrint, Other.FLastPrint);
    FHeadRows.Swap(Other.FHeadRows);
    FTailRows.Swap(Other.FTailRows);
    FPrintRows.Swap(Other.FPrintRows);
    std::swap(FCenterInPage, Other.FCenterInPage);
    std::swap(FRowsPerPage, Other.FRowsPerPage);
    std::swap(FSplitMode, Other.FSplitMode);
    std::swap(FTotalPages, Other.FTotalPages);
    std::swap(FSameProportion, Other.FSameProportion);
    std::swap(FZoomProportion, Other.FZoomProportion);
    std::swap(FZoomToPage, Other.FZoomToPage);
    std::swap(FUsableHeight, Other.FUsableHeight);
    std::swap(FReserveZone, Other.FReserveZone);
}

void TGridAxisPrintInfo::LoadFromStream(TStream& Stream) {
    TGridAxisPrintInfo loaded(static_cast<IUnknown&>(*this)); // never handed out
    // The swap at the end exchanges this field too, so without the copy a load would reset the
    // zone to 0.
    loaded.FReserveZone = FReserveZone;
    loaded.FFirstPrint = Stream.ReadValue<int32_t>();
    loaded.FLastPrint = Stream.ReadValue<int32_t>();
    loaded.FCenterInPage = Stream.ReadValue<uint8_t>() != 0;
    loaded.FRowsPerPage = ReadPrintCount(Stream, L"每页行数");
    const uint8_t mode = Stream.ReadValue<uint8_t>();
    // Checked while still a number, so that nothing above smAverage is cast to the enumeration.
    if (mode > smAverage) RaiseBadPrintValue(L"分页方式", mode);
    loaded.FSplitMode = TSplitMode(mode);
    loaded.FTotalPages = ReadPrintCount(Stream, L"总页数");
    loaded.FSameProportion = Stream.ReadValue<uint8_t>() != 0;
    const int32_t zoom = Stream.ReadValue<int32_t>();
    if (zoom <= 0) RaiseBadPrintValue(L"缩放比例", zoom);
    loaded.FZoomProportion = zoom;
    loaded.FZoomToPage = Stream.ReadValue<uint8_t>() != 0;
    // A page whose margins leave no room was stored with a negative extent: it has none.
    loaded.FUsableHeight = std::max(Stream.ReadValue<int32_t>(), 0);
    // Head and tail titles share one list and differ by sign: 1, 2, -9 gives the heads 1 and 2 and
    // the tail 9. INT32_MIN is refused because its negation does not fit in 32 bits.
    TCommonArray titles;
    titles.LoadFromStream(Stream);
    loaded.FPrintRows.LoadFromStream(Stream);
    for (int32_t i = 0; i < titles.Count(); ++i) {
        const int32_t value = titles.Items(i);
        if (value > 0)
            loaded.FHeadRows.Add(value);
        else if (value == INT32_MIN)
            RaiseBadPrintValue(L"标题行", value);
        else
            loaded.FTailRows.Add(-value);
    }
    SwapWith(loaded);
}

void TGridAxisPrintInfo::SaveToStream(TStream& Stream) {
    Stream.WriteValue<int32_t>(FFirstPrint);
    Stream.WriteValue<int32_t>(FLastPrint);
    Stream.WriteValue<uint8_t>(FCenterInPage);
    Stream.WriteValue<int32_t>(FRowsPerPage);
    Stream.WriteValue<uint8_t>(FSplitMode);
    Stream.WriteValue<int32_t>(FTotalPages);
    Stream.WriteValue<uint8_t>(FSameProportion);
    Stream.WriteValue<int32_t>(FZoomProportion);
    Stream.WriteValue<uint8_t>(FZoomToPage);
    Stream.WriteValue<int32_t>(FUsableHeight);
    TCommonArray titles;
    for (int32_t i = 0; i < FHeadRows.Count(); ++i) titles.Add(FHeadRows.Items(i));
    for (int32_t i = 0; i < FTailRows.Count(); ++i) titles.Add(-FTailRows.Items(i));
    titles.SaveToStream(Stream);
    FPrintRows.SaveToStream(Stream);
}
