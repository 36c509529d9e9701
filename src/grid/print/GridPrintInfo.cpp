/*
 * Holds the print settings of a grid and keeps the values derived from elsewhere in step: the last
 * printed indices follow the grid, and the usable extents follow the page setup. The stream is
 * versioned: a load accepts versions up to 4, reads into local copies and moves them into the
 * members at the end, while a save writes the newest layout. The two axis infos, the page setup
 * and the appended strings stream themselves in the middle and at the end of it, so their order is
 * part of the format.
 */
#include "grid/print/GridPrintInfo.h"

#include <algorithm>

#include "grid/print/PrintErrors.h"
#include "grid/print/PrintUnits.h"
#include "runtime/Format.h"
#include "runtime/MessageBox.h"

// Columns start zoomed to the page and split evenly, while rows keep the plain axis defaults.
// Clear repeats these two calls and must stay in step with them.
TGridPrintInfo::TGridPrintInfo() {
    FColInfo.SetZoomToPage(true);
    FColInfo.SetSplitMode(smAverage);
    UpdateUsableExtents();
}

// Margins wider than the paper leave no room at all.
void TGridPrintInfo::UpdateUsableExtents() {
    // The page width serves as the "height" of the column axis. The lower bound of 0 is needed
    // because SetUsableHeight raises on a negative value.
    FColInfo.SetUsableHeight(std::max(TenthsMmToScreenPixels(FPageInfo.GetPrintWidth()), 0));
    FRowInfo.SetUsableHeight(std::max(TenthsMmToScreenPixels(FPageInfo.GetPrintHeight()), 0));
}

void TGridPrintInfo::SetGridData(IGridData* Value) {
    FGridData = Value;
    // Without a grid there are no counts to take, so the printed range stays as it was.
    if (!Value) return;
    FColInfo.SetLastPrint(Value->GetColCount() - 1);
    FRowInfo.SetLastPrint(Value->GetRowCount() - 1);
}

void TGridPrintInfo::SetPageInfo(const TPrintPageInfo& Value) {
    FPageInfo = Value;
    // Changes made through the pointer from GetPageInfo do not pass here; after them
    // UpdateUsableExtents has to be called separately.
    UpdateUsableExtents();
}

TGridPrintProperties* TGridPrintInfo::GetPropertys() {
    // Created on first request, so settings whose options were never asked for save a length of 0.
    // The object stays owned here, and a load that brings options replaces it, so the pointer must
    // not be kept across LoadFromStream.
    if (!FProperties) FProperties = std::make_unique<TGridPrintProperties>(TGridPrintProperties::CurrentVersion);
    return FProperties.get();
}

void TGridPrintInfo::Clear() {
    FColInfo.Clear();
    FColInfo.SetZoomToPage(true);
    FColInfo.SetSplitMode(smAverage);
    FRowInfo.Clear();
    // The axis infos have just fallen back to a last index of 1, so the whole grid has to be
    // selected again.
    if (FGridData) {
        FColInfo.SetLastPrint(FGridData->GetColCount() - 1);
        FRowInfo.SetLastPrint(FGridData->GetRowCount() - 1);
    }
    FFontAdjust = FFontSize = 0;
    FPageOrderHorz = smHorzFirst;
    FPrintZero = 0;
    FCellBorderStyle = eoAuto;
    FPrintBGStyle = FPerforatedPaper = false;
    FAppendStrings.Clear();
    if (FProperties) FProperties->Clear();
    FPageNumStart = 1;
    FCanSplitt = true;
    FGridBorderStyle = TBorderLines{DrawTop, DrawLeft, DrawRight, DrawBottom};
    FPageInfo.Clear();
    // Has to follow both the axis Clear calls, which set the extents to 0, and the reset of the
    // page setup they are computed from.
    UpdateUsableExtents();
}

namespace {
// Bounds the length by the bytes left after it, before a buffer of that size is allocated. With 40
// bytes left, 40 passes and 41 or -1 raises.
int32_t ReadLength(TStream& stream) {
    const int32_t n = stream.ReadValue<int32_t>();
    if (n < 0 || n > stream.GetSize() - stream.GetPosition())
        throw EGridPrintInfo(Format(L"打印信息数据错误：打印属性长度〖%d〗超出数据范围", n));
    return n;
}
// The byte is unsigned, so one comparison with the last enumerator covers both ends of the range.
template <class E> E ReadEnum(TStream& stream, E last, const wchar_t* what) {
    const uint8_t value = stream.ReadValue<uint8_t>();
    if (value > last) RaiseBadPrintValue(what, value);
    return E(value);
}
} // namespace

void TGridPrintInfo::LoadFromStream(TStream& Stream) {
    // The low half alone is the version: 0x80730004 gives 4.
    const uint32_t version = Stream.ReadValue<uint32_t>() & 0xFFFF;
    if (version > 4) throw EGridPrintInfo(VersionMismatchText);
    // Version 0 carries no settings: the version word is consumed and everything stays as it is.
    if (version == 0) return;
    // Everything is read into copies first, so that a damaged stream changes nothing.
    IUnknown& self = static_cast<IGridPrintInfo&>(*this);
    TGridAxisPrintInfo colInfo(self), rowInfo(self);
    TAppendStrings strings(self);
    std::unique_ptr<TGridPrintProperties> properties;
    // These start from the present values because older streams lack them: the print page number
    // came with version 4, the two zones and the paper flag with version 2. A version 1 stream
    // therefore keeps all four.
    int printPageInfo = FPrintPageInfo;
    int colZone = FColInfo.GetReserveZone(), rowZone = FRowInfo.GetReserveZone();
    bool perforated = FPerforatedPaper;
    if (version >= 4) printPageInfo = Stream.ReadValue<int32_t>();
    if (version >= 3) {
        if (const int32_t n = ReadLength(Stream); n > 0) {
            AnsiString bytes(size_t(n), '\0');
            Stream.ReadBuffer(bytes.data(), n);
            TStringStream text(std::move(bytes));
            properties = std::make_unique<TGridPrintProperties>(TGridPrintProperties::CurrentVersion);
            properties->LoadFromStream(text);
        }
    }
    if (version >= 2) {
        colZone = ReadPrintCount(Stream, L"保留区域");
        rowZone = ReadPrintCount(Stream, L"保留区域");
        perforated = Stream.ReadValue<uint8_t>() != 0;
    }
    const TEdgeOption cellBorder = ReadEnum(Stream, eoModifier, L"单元格边线");
    const int fontAdjust = Stream.ReadValue<int32_t>();
    const int fontSize = Stream.ReadValue<int32_t>();
    const int pageNumStart = Stream.ReadValue<int32_t>();
    const TSplitOrientation pageOrder = ReadEnum(Stream, smVertFirst, L"页序");
    const bool printBG = Stream.ReadValue<uint8_t>() != 0;
    const int printZero = Stream.ReadValue<int32_t>();
    const TBorderLines border = TBorderLines::FromBits(uint32_t(Stream.ReadValue<int32_t>()) & 15);
    const bool canSplitt = Stream.ReadValue<uint8_t>() != 0;
    rowInfo.LoadFromStream(Stream);
    colInfo.LoadFromStream(Stream);
    TPrintPageInfo pageInfo(FPageInfo);
    pageInfo.LoadFromStream(Stream);
    strings.LoadFromStream(Stream);

    // All reading is done at this point, so an error in the stream can no longer leave the
    // settings half replaced.
    FPrintPageInfo = printPageInfo;
    if (properties) FProperties = std::move(properties);
    FPerforatedPaper = perforated;
    FCellBorderStyle = cellBorder;
    FFontAdjust = fontAdjust;
    FFontSize = fontSize;
    FPageNumStart = pageNumStart;
    FPageOrderHorz = pageOrder;
    FPrintBGStyle = printBG;
    FPrintZero = printZero;
    FGridBorderStyle = border;
    FCanSplitt = canSplitt;
    // The axis stream does not hold the zone and the fresh copies have 0, so it must be set before
    // the swap. The usable extents are those read with the axes; they are not recomputed from the
    // page setup.
    rowInfo.SetReserveZone(rowZone);
    colInfo.SetReserveZone(colZone);
    FRowInfo.SwapWith(rowInfo);
    FColInfo.SwapWith(colInfo);
    FPageInfo = pageInfo;
    FAppendStrings.TakeFrom(strings);
    // Options of a newer version are kept and the user is merely told, after the load is complete.
    if (FProperties && FProperties->GetVersion() > TGridPrintProperties::CurrentVersion)
        ShowMessageBox(L"因为程序版本较旧，可能不能正确应用打印信息设置项。请及时更新程序！", L"提示",
                       MB_OK | MB_ICONINFORMATION);
}

void TGridPrintInfo::SaveToStream(TStream& Stream) {
    Stream.WriteValue<uint32_t>(StreamVersion);
    Stream.WriteValue<int32_t>(FPrintPageInfo);
    if (FProperties) {
        // The length goes before the text, so the options are first written to a buffer of their
        // own to learn their size.
        TStringStream text;
        FProperties->SaveToStream(text);
        Stream.WriteValue<int32_t>(int32_t(text.DataString().size()));
        Stream.WriteBuffer(text.DataString().data(), int32_t(text.DataString().size()));
    } else {
        Stream.WriteValue<int32_t>(0);
    }
    // The zones are written columns first, but the axis blocks further down rows first;
    // LoadFromStream depends on both orders.
    Stream.WriteValue<int32_t>(FColInfo.GetReserveZone());
    Stream.WriteValue<int32_t>(FRowInfo.GetReserveZone());
    Stream.WriteValue<uint8_t>(FPerforatedPaper);
    Stream.WriteValue<uint8_t>(FCellBorderStyle);
    Stream.WriteValue<int32_t>(FFontAdjust);
    Stream.WriteValue<int32_t>(FFontSize);
    Stream.WriteValue<int32_t>(FPageNumStart);
    Stream.WriteValue<uint8_t>(FPageOrderHorz);
    Stream.WriteValue<uint8_t>(FPrintBGStyle);
    Stream.WriteValue<int32_t>(FPrintZero);
    Stream.WriteValue<int32_t>(int32_t(FGridBorderStyle.Bits()));
    Stream.WriteValue<uint8_t>(FCanSplitt);
    FRowInfo.SaveToStream(Stream);
    FColInfo.SaveToStream(Stream);
    FPageInfo.SaveToStream(Stream);
    FAppendStrings.SaveToStream(Stream);
}
