#include "ui/services/Printer.h"

#include <winspool.h>

#include <algorithm>
#include <cstring>

TPrinter& Printer() {
    static TPrinter printer;
    return printer;
}

void TPrinter::Refresh() {
    FLoaded = false;
    FIndex = -2;
    FDevMode.clear();
}

const std::vector<String>& TPrinter::Printers() {
    if (FLoaded) return FPrinters;
    FLoaded = true;
    FPrinters.clear();
    DWORD needed = 0, count = 0;
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    ::EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed == 0) return FPrinters;
    std::vector<uint8_t> buffer(needed);
    if (!::EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) return FPrinters;
    const auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (info[i].pPrinterName) FPrinters.emplace_back(info[i].pPrinterName);
    return FPrinters;
}

int TPrinter::PrinterIndex() {
    const auto& printers = Printers();
    if (FIndex == -2) {
        FIndex = printers.empty() ? -1 : 0;
        wchar_t name[512];
        DWORD size = 512;
        if (::GetDefaultPrinterW(name, &size)) {
            auto it = std::find(printers.begin(), printers.end(), String(name));
            if (it != printers.end()) FIndex = int(it - printers.begin());
        }
    }
    return FIndex < int(printers.size()) ? FIndex : -1;
}

void TPrinter::SetPrinterIndex(int index) {
    if (index < -1 || index >= int(Printers().size())) index = -1;
    if (index == -1)
        FIndex = -2; // back to the system's default
    else
        FIndex = index;
    FDevMode.clear();
}

String TPrinter::PrinterName() {
    int index = PrinterIndex();
    return index >= 0 ? Printers()[size_t(index)] : String();
}

bool TPrinter::LoadDevMode() {
    if (!FDevMode.empty()) return true;
    String name = PrinterName();
    if (name.empty()) return false;
    HANDLE handle = nullptr;
    if (!::OpenPrinterW(name.data(), &handle, nullptr)) return false;
    LONG size = ::DocumentPropertiesW(nullptr, handle, name.data(), nullptr, nullptr, 0);
    bool ok = size >= LONG(sizeof(DEVMODEW) - sizeof(DWORD) * 8); // older drivers have shorter records
    if (ok) {
        FDevMode.assign(size_t(size), 0);
        ok = ::DocumentPropertiesW(nullptr, handle, name.data(), reinterpret_cast<DEVMODEW*>(FDevMode.data()), nullptr,
                                   DM_OUT_BUFFER) == IDOK;
        if (!ok) FDevMode.clear();
    }
    ::ClosePrinter(handle);
    return ok;
}

bool TPrinter::GetDevMode(DEVMODEW& mode) {
    if (!LoadDevMode()) return false;
    mode = DEVMODEW{};
    std::memcpy(&mode, FDevMode.data(), std::min(sizeof mode, FDevMode.size()));
    return true;
}

void TPrinter::SetDevMode(const DEVMODEW& mode) {
    if (!LoadDevMode()) return;
    // The public fields change; the driver's private part behind them stays.
    std::memcpy(FDevMode.data(), &mode, std::min<size_t>(mode.dmSize, std::min(sizeof mode, FDevMode.size())));
}

TPrinterOrientation TPrinter::Orientation() {
    DEVMODEW mode;
    return GetDevMode(mode) && (mode.dmFields & DM_ORIENTATION) && mode.dmOrientation == DMORIENT_LANDSCAPE
               ? TPrinterOrientation::Landscape
               : TPrinterOrientation::Portrait;
}

bool TPrinter::DriverPapers(std::vector<TPrinterPaper>& papers) {
    papers.clear();
    String name = PrinterName();
    if (name.empty()) return false;
    const int count = ::DeviceCapabilitiesW(name.c_str(), nullptr, DC_PAPERS, nullptr, nullptr);
    // A driver's answer is checked before it sizes anything.
    if (count <= 0 || count > 4096) return false;
    const size_t n = static_cast<size_t>(count);
    std::vector<WORD> kinds(n);
    std::vector<POINT> sizes(n);
    std::vector<wchar_t> names(n * 64);
    if (::DeviceCapabilitiesW(name.c_str(), nullptr, DC_PAPERS, reinterpret_cast<LPWSTR>(kinds.data()), nullptr) !=
            count ||
        ::DeviceCapabilitiesW(name.c_str(), nullptr, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(sizes.data()), nullptr) !=
            count ||
        ::DeviceCapabilitiesW(name.c_str(), nullptr, DC_PAPERNAMES, names.data(), nullptr) != count)
        return false;
    for (int i = 0; i < count; ++i) {
        const wchar_t* n = names.data() + size_t(i) * 64;
        papers.push_back(
            {String(n, wcsnlen(n, 64)), int(sizes[size_t(i)].x), int(sizes[size_t(i)].y), kinds[size_t(i)]});
    }
    return true;
}

bool TPrinter::PageMetrics(TPageMetrics& m) {
    String name = PrinterName();
    if (name.empty()) return false;
    LoadDevMode();
    const auto* mode = FDevMode.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(FDevMode.data());
    HDC ic = ::CreateICW(L"WINSPOOL", name.c_str(), nullptr, mode);
    if (!ic) return false;
    m.DpiX = ::GetDeviceCaps(ic, LOGPIXELSX);
    m.DpiY = ::GetDeviceCaps(ic, LOGPIXELSY);
    m.PageWidth = ::GetDeviceCaps(ic, HORZRES);
    m.PageHeight = ::GetDeviceCaps(ic, VERTRES);
    m.OffsetX = ::GetDeviceCaps(ic, PHYSICALOFFSETX);
    m.OffsetY = ::GetDeviceCaps(ic, PHYSICALOFFSETY);
    m.PaperWidth = ::GetDeviceCaps(ic, PHYSICALWIDTH);
    m.PaperHeight = ::GetDeviceCaps(ic, PHYSICALHEIGHT);
    ::DeleteDC(ic);
    return m.DpiX > 0 && m.DpiY > 0;
}

bool TPrinter::SaveForm(StringView name, SIZEL size, RECTL area, DWORD& error) {
    String printer = PrinterName();
    if (printer.empty()) {
        error = ERROR_INVALID_PRINTER_NAME;
        return false;
    }
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE handle = nullptr;
    if (!::OpenPrinterW(printer.data(), &handle, &defaults)) {
        error = ::GetLastError();
        return false;
    }
    String formName(name);
    FORM_INFO_1W form{FORM_USER, formName.data(), size, area};
    bool ok = ::SetFormW(handle, formName.data(), 1, reinterpret_cast<LPBYTE>(&form)) ||
              ::AddFormW(handle, 1, reinterpret_cast<LPBYTE>(&form));
    error = ok ? 0 : ::GetLastError();
    ::ClosePrinter(handle);
    return ok;
}
