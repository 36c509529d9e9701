/*
 * Looks up papers by name or kind in a cached list and reads the current paper from the printer's
 * device settings. Every request goes through PrintDevice(), so a device set with SetPrintDevice
 * answers for the list and the current paper alike. EnsurePaperList fills the cache from the
 * driver or, failing that, from the built-in papers, and the Find functions search it. The cache
 * and the device pointer are plain globals without a lock, so calls from several threads need
 * their own synchronisation.
 */
#include "grid/print/PrinterUtils.h"

#include <memory>

namespace {

// Holds no state: each call asks Printer() anew.
class TSystemPrintDevice : public TPrintDevice {
public:
    int PrinterIndex() override { return Printer().PrinterIndex(); }
    void SelectPrinter(int Index) override { Printer().SetPrinterIndex(Index); }
    bool DriverPapers(std::vector<TPrinterPaper>& Papers) override { return Printer().DriverPapers(Papers); }
    bool GetDevMode(DEVMODEW& Mode) override { return Printer().GetDevMode(Mode); }
    void SetDevMode(const DEVMODEW& Mode) override { Printer().SetDevMode(Mode); }
    bool PageMetrics(TPageMetrics& Metrics) override { return Printer().PageMetrics(Metrics); }
    bool SaveForm(StringView Name, SIZEL Size, RECTL Area, DWORD& Error) override {
        return Printer().SaveForm(Name, Size, Area, Error);
    }
};

// Not owned: whoever sets a device keeps it alive until another one, or nullptr, takes its place.
TPrintDevice* Device = nullptr;

// The list and the printer index it was built for. Made on first use, freed by DonePaperList.
struct TPaperCache {
    int Index = 0;
    bool Built = false;
    std::vector<TPrintPaperRecord> Papers;
};
std::unique_ptr<TPaperCache> Cache;

constexpr size_t PaperNameLength = 64;

} // namespace

TPrintDevice& PrintDevice() {
    static TSystemPrintDevice system;
    return Device ? *Device : system;
}

void SetPrintDevice(TPrintDevice* NewDevice) {
    Device = NewDevice;
    // The cache is keyed by printer index alone, and two devices may report the same index, so the
    // old list must go with the old device.
    DonePaperList();
}

const std::vector<TPrintPaperRecord>& BuiltInPapers() {
    static const std::vector<TPrintPaperRecord> papers{
        {L"A3（29.7 x 42 厘米）", 2970, 4200, 8},     {L"A4（21 x 29.7 厘米）", 2100, 2970, 9},
        {L"B4（25 x 35.5 厘米）", 2500, 3500, 12},    {L"B5（18.2 x 25.7 厘米）", 1820, 2570, 13},
        {L"信函（8.5 x 11 英寸）", 2159, 2794, 1},    {L"16开（18.4 x 26 厘米）", 1840, 2600, 106},
        {L"32开（13 x 18.4 厘米）", 1300, 1840, 107}, {L"大32开（14 x 20.3 厘米）", 1400, 2030, 108},
    };
    return papers;
}

// Relies on A4 being second in the list above; reordering that list changes the default.
const TPrintPaperRecord& DefaultPaper() { return BuiltInPapers()[1]; }

bool GetDriverPapers(std::vector<TPrintPaperRecord>& Papers) {
    // Emptied first, so a false return leaves no old papers behind.
    Papers.clear();
    std::vector<TPrinterPaper> driver;
    if (!PrintDevice().DriverPapers(driver) || driver.empty()) return false;
    for (const TPrinterPaper& p : driver)
        Papers.push_back({p.Name.substr(0, PaperNameLength), p.Width, p.Height, int(p.Kind)});
    return true;
}

const std::vector<TPrintPaperRecord>& EnsurePaperList() {
    if (!Cache) Cache = std::make_unique<TPaperCache>();
    int index = 1;
    try {
        index = PrintDevice().PrinterIndex();
    } catch (const Exception&) {
        // An index that cannot be read counts as 1, not as "no printer", so the driver is still
        // asked for its papers below.
        index = 1;
    }
    if (Cache->Built && Cache->Index != index) {
        Cache->Papers.clear();
        Cache->Built = false;
    }
    Cache->Index = index;
    if (!Cache->Built) {
        // The built-in list is cached like a driver's: after a failed query the driver is not
        // asked again until the index changes or the list is dropped. The reference returned here
        // holds only until then.
        if (index < 0 || !GetDriverPapers(Cache->Papers)) Cache->Papers = BuiltInPapers();
        Cache->Built = true;
    }
    return Cache->Papers;
}

void DonePaperList() { Cache.reset(); }

namespace {
// Works on a copy, so the cached record keeps its listed size. The size is read at each lookup
// because it can change while the printer index, and with it the cache, stays the same.
TPrintPaperRecord WithCurrentSize(TPrintPaperRecord paper) {
    if (paper.Kind == UserPaperKind) GetCustomPaperSize(paper.Width, paper.Height);
    return paper;
}
} // namespace

TPrintPaperRecord FindPaperByName(StringView Name) {
    for (const TPrintPaperRecord& p : EnsurePaperList())
        if (p.Name == Name) return WithCurrentSize(p);
    return DefaultPaper();
}

TPrintPaperRecord FindPaperByKind(int Kind) {
    for (const TPrintPaperRecord& p : EnsurePaperList())
        if (p.Kind == Kind) return WithCurrentSize(p);
    return DefaultPaper();
}

TPrintPaperRecord GetDefaultPaper() {
    DEVMODEW mode{};
    try {
        if (PrintDevice().PrinterIndex() < 0 || !PrintDevice().GetDevMode(mode)) return DefaultPaper();
    } catch (const Exception&) {
        return DefaultPaper();
    }
    // dmFields tells which members of the structure are filled in; without its bit dmPaperSize
    // means nothing.
    if (!(mode.dmFields & DM_PAPERSIZE) || mode.dmPaperSize <= 0) return DefaultPaper();
    const int kind = mode.dmPaperSize;
    if (kind != UserPaperKind) {
        TPrintPaperRecord paper = FindPaperByKind(kind);
        // When the list lacks this kind, the lookup returns the default paper with kind 9. Setting
        // the kind again keeps the printer's own number, here with the default's name and size.
        paper.Kind = kind;
        return paper;
    }
    TPrintPaperRecord paper{L"自定义", DefaultUserPaperWidth, DefaultUserPaperHeight, kind};
    GetCustomPaperSize(paper.Width, paper.Height);
    return paper;
}

void GetCustomPaperSize(int& Width, int& Height) {
    // Set before anything can fail, so each early return leaves a usable size. Width and height
    // are then replaced independently: a driver that reports only a width of 1000 yields 1000 x
    // 2970.
    Width = DefaultUserPaperWidth;
    Height = DefaultUserPaperHeight;
    DEVMODEW mode{};
    try {
        TPrintDevice& device = PrintDevice();
        int index = device.PrinterIndex();
        if (index < 0) {
            device.SelectPrinter(-1); // the system's default printer
            index = device.PrinterIndex();
        }
        if (index < 0 || !device.GetDevMode(mode)) return;
    } catch (const Exception&) {
        return;
    }
    if ((mode.dmFields & DM_PAPERWIDTH) && mode.dmPaperWidth > 0) Width = mode.dmPaperWidth;
    if ((mode.dmFields & DM_PAPERLENGTH) && mode.dmPaperLength > 0) Height = mode.dmPaperLength;
}
