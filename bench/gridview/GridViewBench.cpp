// The grid view's figures: a full repaint, a page down and a jump to the end at 1,000,000 rows with
// every third one hidden, against the same at 1,000 rows; and hiding rows one by one and resizing rows
// one by one, a row at 1,000,000 rows against a row at 10,000.
#include <cstdio>
#include <memory>

#include "grid/api/IntfFactory.h"
#include "grid/celldata/CellDataTypes.h"
#include "grid/digits/DigitColumns.h"
#include "grid/render/CellRender.h"
#include "grid/view/GridView.h"
#include "support/Bench.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"

namespace {

// Measures what painting, scrolling and changing single rows cost in a live grid view at a small
// and a large row count. TSheet puts a grid on a visible form, MeasureView times paints and
// scrolls with every third row hidden, and MeasureLines changes the rows one by one. Compare
// prints the two times with their ratio and limit. The Init and Register calls in main come before
// the first sheet, the Done calls after the last one is gone.
struct TSheet {
    std::unique_ptr<TForm> Form;
    TGridView* Grid = nullptr;

    explicit TSheet(int rows) : Form(std::make_unique<TForm>(nullptr)) {
        Form->SetClientSize(820, 620);
        Grid = new TGridView(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetBounds(10, 10, 800, 600);
        IGridData& d = *Grid->GetGridData();
        d.SetColCount(12);
        // Data rows count from 1, so row 0 comes on top of the requested number.
        d.SetRowCount(rows + 1);
        // Text stops at row 2000, which keeps building a sheet of 1,000,000 rows short. Columns
        // stay below 100, so no two texts are equal: row 7, column 3 holds 703.
        for (int r = 1; r <= std::min(rows, 2000); ++r)
            for (int c = 1; c < 12; ++c) d.SetCellData(c, r, std::to_wstring(r * 100 + c));
        Form->Show();
        Pump();
    }
    // Handles the queued messages, then paints what is still invalid, so that leftover work does
    // not fall into the next timing.
    void Pump() {
        Application().ProcessMessages();
        ::UpdateWindow(Grid->Handle());
    }
    void HideEveryThird() {
        Grid->BeginUpdate();
        for (int r = 3; r < Grid->GetRowCount(); r += 3) Grid->SetRowVisible(r, false);
        Grid->EndUpdate();
        Pump();
    }
    // InvalidateRect only marks the area; UpdateWindow sends WM_PAINT at once, so the painting is
    // finished when this returns and is part of the timing.
    void Repaint() {
        ::InvalidateRect(Grid->Handle(), nullptr, FALSE);
        ::UpdateWindow(Grid->Handle());
    }
    void Scroll(WORD code) {
        Grid->Perform(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
        ::UpdateWindow(Grid->Handle());
    }
};

struct TViewTimes {
    double Repaint, PageDown, End;
};

TViewTimes MeasureView(int rows) {
    TSheet sheet(rows);
    sheet.HideEveryThird();
    TViewTimes t;
    t.Repaint = bench::Best([&] { sheet.Repaint(); }, 7);
    // The page downs start at the top and follow on from one another, so the seven runs move
    // through successive pages.
    sheet.Scroll(SB_TOP);
    t.PageDown = bench::Best([&] { sheet.Scroll(SB_PAGEDOWN); }, 7);
    // The untimed scroll to the top gives every run the full distance to jump; without it, later
    // runs would start at the end already.
    t.End = bench::Best([&] { sheet.Scroll(SB_BOTTOM); }, 7, [&] { sheet.Scroll(SB_TOP); });
    return t;
}

// Seconds a row for hiding (or resizing) every row of the sheet one by one, as a loader does.
double MeasureLines(int rows, bool hide, bool batch = true) {
    TSheet sheet(rows);
    TGridView& v = *sheet.Grid;
    IGridData& d = *v.GetGridData();
    // Building the sheet is left out, while EndUpdate and the final Pump are counted, since work
    // put off by the batch is done there.
    const double start = bench::Seconds();
    if (batch) v.BeginUpdate();
    // Hiding makes odd rows invisible and calls even ones with true, so half the calls ask for the
    // state a row already has. Heights run from 18 to 22: row 7 gets 20.
    for (int r = 1; r <= rows; ++r)
        if (hide)
            v.SetRowVisible(r, r % 2 == 0);
        else
            d.SetRowHeights(r, 18 + r % 5);
    if (batch) v.EndUpdate();
    sheet.Pump();
    return (bench::Seconds() - start) / rows;
}

void Compare(const std::string& job, double ours, double against, double limit) {
    char target[16];
    std::snprintf(target, sizeof target, "<= %.1f", limit);
    bench::Row(job, bench::Time(ours), bench::Time(against), ours / against, target, ours <= limit * against);
}

} // namespace

int main(int argc, char** argv) {
    const bool tiny = bench::Tiny(argc, argv);
    InitGridIntfFactory();
    RegisterGridViewCreators();
    InitCellDataTypes();
    InitCellRender();
    InitDigitColumns();
    const int small = tiny ? 100 : 1000, large = tiny ? 3000 : 1000000;
    const TViewTimes a = MeasureView(small), b = MeasureView(large);
    const std::string n = bench::Count(large), m = bench::Count(small);
    Compare("grid view: full repaint at " + n + " rows vs " + m, b.Repaint, a.Repaint, 2);
    Compare("grid view: page down at " + n + " rows vs " + m, b.PageDown, a.PageDown, 2);
    Compare("grid view: jump to the end at " + n + " rows vs " + m, b.End, a.End, 2);
    const int fewer = tiny ? 300 : 10000;
    const double hideSmall = MeasureLines(fewer, true), hideLarge = MeasureLines(large, true);
    Compare("grid view: hide rows one by one, a row at " + n + " vs " + bench::Count(fewer), hideLarge, hideSmall, 1.3);
    // Without an update batch every change also keeps the scroll bar in step.
    const int few = tiny ? 100 : 1000, many = tiny ? 1000 : 100000;
    const double loneSmall = MeasureLines(few, true, false), loneLarge = MeasureLines(many, true, false);
    Compare("grid view: hide rows one by one unbatched, a row at " + bench::Count(many) + " vs " + bench::Count(few),
            loneLarge, loneSmall, 1.3);
    const double sizeSmall = MeasureLines(fewer, false), sizeLarge = MeasureLines(large, false);
    Compare("grid view: resize rows one by one, a row at " + n + " vs " + bench::Count(fewer), sizeLarge, sizeSmall,
            1.3);
    DoneDigitColumns();
    DoneCellRender();
    DoneCellDataTypes();
    DoneGridIntfFactory();
    return 0;
}
