// Queries of the printers: which are installed, the chosen one's device settings, its papers and its
// page metrics. Every query answers "none" or false when no printer is installed or a driver fails,
// so page setups work on a machine without a printer.
#pragma once

#include <vector>

#include "runtime/String.h"
#include "runtime/Windows.h"

enum class TPrinterOrientation { Portrait, Landscape };

struct TPrinterPaper {
    String Name;
    int Width = 0, Height = 0; // tenths of a millimetre
    WORD Kind = 0;             // the driver's paper code; DMPAPER_USER (256) is a size of one's own
};

struct TPageMetrics {
    int DpiX = 0, DpiY = 0;              // device pixels per inch
    int PageWidth = 0, PageHeight = 0;   // printable area, device pixels
    int OffsetX = 0, OffsetY = 0;        // from the paper's edge to the printable area, device pixels
    int PaperWidth = 0, PaperHeight = 0; // the whole sheet, device pixels
};

class TPrinter {
public:
    // The installed printers' names, read on first use and again after Refresh.
    const std::vector<String>& Printers();
    void Refresh();
    // The chosen printer's position in Printers: the system's default until chosen; -1 when none.
    int PrinterIndex();
    void SetPrinterIndex(int index);
    bool HasPrinter() { return PrinterIndex() >= 0; }
    String PrinterName();

    // The device settings used for the chosen printer (the driver's defaults until set); false when
    // there is no printer or the driver does not answer.
    bool GetDevMode(DEVMODEW& mode);
    void SetDevMode(const DEVMODEW& mode);
    TPrinterOrientation Orientation();
    // The driver's papers with their names, sizes and codes; false when it cannot be asked.
    bool DriverPapers(std::vector<TPrinterPaper>& papers);
    bool PageMetrics(TPageMetrics& metrics);
    // Changes the chosen printer's form of that name, or adds it: the sheet and its printable area in
    // thousandths of a millimetre. False with the system's error number when there is no printer or
    // the spooler refuses.
    bool SaveForm(StringView name, SIZEL size, RECTL area, DWORD& error);

private:
    bool LoadDevMode();
    std::vector<String> FPrinters;
    bool FLoaded = false;
    int FIndex = -2;               // -2: not chosen yet
    std::vector<uint8_t> FDevMode; // the whole record with the driver's private part
};

// The library's printer object.
TPrinter& Printer();
