#include "grid/print/PrintPageInfo.h"

#include <algorithm>

#include "common/text/StreamString.h"
#include "grid/print/PrintErrors.h"
#include "grid/print/PrintUnits.h"
#include "grid/print/PrinterUtils.h"
#include "runtime/Format.h"
#include "runtime/MessageBox.h"

TPrintPageInfo::TPrintPageInfo() { Clear(); }

void TPrintPageInfo::Clear() {
    int orientation = 1;
    DEVMODEW mode{};
    try {
        if (PrintDevice().PrinterIndex() >= 0 && PrintDevice().GetDevMode(mode) && (mode.dmFields & DM_ORIENTATION))
            orientation = mode.dmOrientation == DMORIENT_LANDSCAPE ? 2 : 1;
    } catch (const Exception&) {
        orientation = 1;
    }
    FPaperData.Orientation = orientation;
    FPaperData.PaperType = GetDefaultPaper().Kind;
    UpdatePaperSize();
    FPaperMargin = TPrintPaperMargin{};
}

void TPrintPageInfo::UpdatePaperSize() {
    if (FPaperData.PaperType == UserPaperKind) {
        FPaperName = L"自定义";
        return;
    }
    const TPrintPaperRecord paper = FindPaperByKind(FPaperData.PaperType);
    FPaperName = paper.Name;
    FPaperData.PaperWidth = paper.Width;
    FPaperData.PaperHeight = paper.Height;
}

void TPrintPageInfo::AssignTo(TPrintPageInfo& Dest) const {
    Dest.FPaperData = FPaperData;
    Dest.FPaperMargin = FPaperMargin;
}

void TPrintPageInfo::SetPaperType(int Value) {
    if (Value == 0) return;
    FPaperData.PaperType = Value;
    UpdatePaperSize();
}

void TPrintPageInfo::SetOrientation(int Value) { FPaperData.Orientation = std::max(Value % 4, 1); }

int TPrintPageInfo::GetPaperWidth() const {
    return FPaperData.Orientation == 1 ? FPaperData.PaperWidth : FPaperData.PaperHeight;
}

int TPrintPageInfo::GetPaperHeight() const {
    return FPaperData.Orientation == 1 ? FPaperData.PaperHeight : FPaperData.PaperWidth;
}

void TPrintPageInfo::SetPaperWidth(int Value) {
    if (FPaperData.PaperType != UserPaperKind) return;
    Value = std::max(Value, FPaperMargin.LeftMargin + FPaperMargin.RightMargin);
    (FPaperData.Orientation == 1 ? FPaperData.PaperWidth : FPaperData.PaperHeight) = Value;
}

void TPrintPageInfo::SetPaperHeight(int Value) {
    if (FPaperData.PaperType != UserPaperKind) return;
    Value = std::max(Value, FPaperMargin.TopMargin + FPaperMargin.BottomMargin);
    (FPaperData.Orientation == 1 ? FPaperData.PaperHeight : FPaperData.PaperWidth) = Value;
}

int TPrintPageInfo::GetPrintWidth() const {
    const int sheets = FPaperData.Orientation == 2 && FExtendCount > 0 ? FExtendCount + 1 : 1;
    return int(int64_t(GetPaperWidth()) * sheets - FPaperMargin.LeftMargin - FPaperMargin.RightMargin);
}

int TPrintPageInfo::GetPrintHeight() const {
    const int sheets = FPaperData.Orientation == 1 && FExtendCount > 0 ? FExtendCount + 1 : 1;
    return int(int64_t(GetPaperHeight()) * sheets - FPaperMargin.TopMargin - FPaperMargin.BottomMargin);
}

void TPrintPageInfo::UpdateMargin(bool Force) {
    if (!Force && !FUseSysMargin) return;
    TPrintDevice& device = PrintDevice();
    const int index = device.PrinterIndex();
    if (index < 0) return;
    const TPrintPaperRecord paper = FindPaperByName(FPaperName);
    device.SelectPrinter(index);
    DEVMODEW mode{};
    if (!device.GetDevMode(mode)) return;
    mode.dmPaperSize = short(paper.Kind);
    mode.dmFields |= DM_PAPERSIZE;
    device.SetDevMode(mode);
    TPageMetrics m;
    if (!device.PageMetrics(m)) return;
    FPaperMargin.LeftMargin = DevicePixelsToTenthsMm(m.OffsetX, m.DpiX);
    FPaperMargin.RightMargin = DevicePixelsToTenthsMm(m.PaperWidth - m.OffsetX - m.PageWidth, m.DpiX);
    FPaperMargin.TopMargin = DevicePixelsToTenthsMm(m.OffsetY, m.DpiY);
    FPaperMargin.BottomMargin = DevicePixelsToTenthsMm(m.PaperHeight - m.OffsetY - m.PageHeight, m.DpiY);
}

void TPrintPageInfo::SaveMargin() {
    const int width = GetPaperWidth(), height = GetPaperHeight();
    SIZEL size{LONG(width) * 100, LONG(height) * 100};
    RECTL area{LONG(FPaperMargin.LeftMargin) * 100, LONG(FPaperMargin.TopMargin) * 100,
               LONG(width - FPaperMargin.RightMargin) * 100, LONG(height - FPaperMargin.BottomMargin) * 100};
    DWORD error = 0;
    if (PrintDevice().SaveForm(FPaperName, size, area, error)) return;
    ShowMessageBox(L"修改系统打印边距失败：" + SysErrorMessage(error), L"打印错误", MB_OK | MB_ICONWARNING);
}

void TPrintPageInfo::LoadFromStream(TStream& Stream) {
    TPrintPageInfo loaded(*this);
    const int64_t start = Stream.GetPosition();
    if (Stream.ReadValue<int32_t>() == 1)
        loaded.FUseSysMargin = Stream.ReadValue<uint8_t>() != 0;
    else
        Stream.Seek(start, TSeekOrigin::Begin);
    const int64_t nameAt = Stream.GetPosition();
    const int32_t length = Stream.ReadValue<int32_t>();
    if (length < 0) {
        const int64_t bytes = -int64_t(length);
        if (bytes > MaxStoredString || bytes > Stream.GetSize() - Stream.GetPosition())
            throw EGridPrintInfo(Format(L"打印页面数据错误：纸张名称长度〖%d〗超出数据范围", bytes));
        AnsiString name(size_t(bytes), '\0');
        Stream.ReadBuffer(name.data(), int32_t(bytes));
        loaded.FPaperName = FromGbk(name);
    } else {
        Stream.Seek(nameAt, TSeekOrigin::Begin);
    }
    Stream.ReadBuffer(&loaded.FPaperData, sizeof loaded.FPaperData);
    Stream.ReadBuffer(&loaded.FPaperMargin, sizeof loaded.FPaperMargin);
    for (const TPrintPaperRecord& p : EnsurePaperList())
        if (p.Name == loaded.FPaperName) {
            loaded.FPaperData.PaperType = p.Kind;
            loaded.FPaperData.PaperWidth = p.Width;
            loaded.FPaperData.PaperHeight = p.Height;
            break;
        }
    *this = loaded;
    UpdateMargin(false);
}

void TPrintPageInfo::SaveToStream(TStream& Stream) const {
    Stream.WriteValue<int32_t>(1);
    Stream.WriteValue<uint8_t>(FUseSysMargin ? 1 : 0);
    // An empty name would read back as the start of the paper data, so it is never written.
    const AnsiString name = ToGbk(FPaperName.empty() ? String(L"自定义") : FPaperName);
    Stream.WriteValue<int32_t>(-int32_t(name.size()));
    Stream.WriteBuffer(name.data(), int32_t(name.size()));
    Stream.WriteBuffer(&FPaperData, sizeof FPaperData);
    Stream.WriteBuffer(&FPaperMargin, sizeof FPaperMargin);
}
