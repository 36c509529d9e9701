// The papers of the current printer, cached for its index, with a built-in list for a machine without
// a printer or a driver that does not answer. Sizes in tenths of a millimetre.
#pragma once

#include <vector>

#include "runtime/Exception.h"
#include "runtime/String.h"
#include "ui/services/Printer.h"

inline constexpr int UserPaperKind = 256; // a size of one's own (DMPAPER_USER)

struct TPrintPaperRecord {
    String Name; // at most 64 UTF-16 units
    int Width = 0;
    int Height = 0;
    int Kind = 0;
    friend bool operator==(const TPrintPaperRecord&, const TPrintPaperRecord&) = default;
};

// What the paper list and the page setup ask of a printer. The library's printer answers unless
// another device is put in place.
class TPrintDevice {
public:
    virtual ~TPrintDevice() = default;
    // -1 when no printer is installed; may raise when the system cannot be asked.
    virtual int PrinterIndex() = 0;
    // Chooses the printer again, so that its device settings start from the driver's.
    virtual void SelectPrinter(int Index) = 0;
    virtual bool DriverPapers(std::vector<TPrinterPaper>& Papers) = 0;
    virtual bool GetDevMode(DEVMODEW& Mode) = 0;
    virtual void SetDevMode(const DEVMODEW& Mode) = 0;
    virtual bool PageMetrics(TPageMetrics& Metrics) = 0;
    virtual bool SaveForm(StringView Name, SIZEL Size, RECTL Area, DWORD& Error) = 0;
};

TPrintDevice& PrintDevice();
// Puts Device in place of the library's printer (nullptr puts the printer back) and drops the list.
void SetPrintDevice(TPrintDevice* Device);

const std::vector<TPrintPaperRecord>& BuiltInPapers();
const TPrintPaperRecord& DefaultPaper();
inline constexpr int DefaultUserPaperWidth = 2100;
inline constexpr int DefaultUserPaperHeight = 2970;

// The list of the current printer: built on first use and again when the printer index changes.
const std::vector<TPrintPaperRecord>& EnsurePaperList();
// The driver's papers; false when the driver cannot be asked or answers nothing usable.
bool GetDriverPapers(std::vector<TPrintPaperRecord>& Papers);
// The first paper of that exact name or kind, else the default paper; a paper of the user kind takes
// the printer's current size.
TPrintPaperRecord FindPaperByName(StringView Name);
TPrintPaperRecord FindPaperByKind(int Kind);
// The printer's current paper; the default paper when it has no device settings.
TPrintPaperRecord GetDefaultPaper();
// The printer's current paper width and height; the default user size without a printer.
void GetCustomPaperSize(int& Width, int& Height);
// Frees the list; the library's shut-down calls it.
void DonePaperList();
