// A small sheet with print settings and a splitter bound to it, and a printer that tests describe.
#pragma once

#include <vector>

#include "grid/document/RichGridData.h"
#include "grid/print/GridPrintInfo.h"
#include "grid/print/GridSplitter.h"
#include "grid/print/PrintErrors.h"
#include "grid/print/PrinterUtils.h"

// A printer whose answers the test sets; without papers and with index -1 it is no printer at all.
class TFakePrintDevice : public TPrintDevice {
public:
    int Index = -1;
    bool DriverAnswers = true;
    std::vector<TPrinterPaper> Papers;
    bool HasDevMode = false;
    DEVMODEW Mode{};
    bool HasMetrics = false;
    TPageMetrics Metrics;
    int DriverQueries = 0;

    int PrinterIndex() override { return Index; }
    void SelectPrinter(int) override {}
    bool DriverPapers(std::vector<TPrinterPaper>& out) override {
        ++DriverQueries;
        out = Papers;
        return DriverAnswers && Index >= 0;
    }
    bool GetDevMode(DEVMODEW& m) override {
        if (!HasDevMode || Index < 0) return false;
        m = Mode;
        return true;
    }
    void SetDevMode(const DEVMODEW& m) override { Mode = m; }
    bool PageMetrics(TPageMetrics& m) override {
        m = Metrics;
        return HasMetrics && Index >= 0;
    }
    bool SaveForm(StringView, SIZEL, RECTL, DWORD& error) override {
        error = ERROR_INVALID_PRINTER_NAME;
        return false;
    }
};

// Puts a fake printer in place for the scope of a test; by default there is no printer.
class TPrinterScope {
public:
    TPrinterScope() { SetPrintDevice(&Device); }
    ~TPrinterScope() { SetPrintDevice(nullptr); }
    TFakePrintDevice Device;
};

// `rows` data rows of height 20 (row 0 is the header), print settings for the whole sheet and a
// splitter; the row axis holds `room` pixels a page.
struct TSheet {
    explicit TSheet(int rows = 10, int room = 70) {
        Doc->SetRowCount(rows + 1);
        Info->SetGridData(Doc.Get());
        Splitter->SetGridData(Doc.Get());
        Splitter->SetPrintInfo(Info.Get());
        Rows()->SetUsableHeight(room);
    }
    Ref<IGridAxisPrintInfo> Rows() { return Info->GetRowInfo(); }
    std::vector<int> RowBreaks() {
        std::vector<int> breaks;
        for (int i = 0; i < Splitter->GetRowSplitterCount(); ++i) breaks.push_back(Splitter->GetRowSplitter(i));
        return breaks;
    }
    std::vector<int> Recomputed() {
        Splitter->CalcSplitterPos(doVertical);
        return RowBreaks();
    }

    TPrinterScope NoPrinter;
    Ref<TRichGridData> Doc = Ref<TRichGridData>::Adopt(new TRichGridData);
    Ref<TGridPrintInfo> Info = Ref<TGridPrintInfo>::Adopt(new TGridPrintInfo);
    Ref<TGridSplitter> Splitter = Ref<TGridSplitter>::Adopt(new TGridSplitter);
};

inline void SetList(T32bArray& list, std::initializer_list<int> values) {
    list.Clear();
    for (int v : values) list.Add(v);
}
