// The grid document's figures: the memory of a large empty document, and the cost per cell of
// filling, saving and loading as the document grows tenfold.
#include <string>

#include "common/streams/LargeMemStream.h"
#include "grid/document/GridDataStartup.h"
#include "grid/document/RichGridData.h"
#include "support/Bench.h"

namespace {

// Weighs an empty grid document and times filling, saving and loading at two sizes ten times
// apart. Measure keeps the best time of each phase, and main divides by the cell count so that the
// sizes compare. InitGridData runs before the first document is made and DoneGridData after the
// last has left its scope.
Ref<TRichGridData> NewDoc(int cols, int rows) {
    auto doc = Ref<TRichGridData>::Adopt(new TRichGridData());
    doc->Reset(cols, rows);
    return doc;
}

struct Run {
    double fill = 1e300, save = 1e300, load = 1e300;
    double PerCell(int cells) const { return (fill + save + load) / cells; }
};

// Texts like a register's: an asset number, a name and an amount, each cell its own.
Run Measure(int rows, int cols) {
    Run best;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Row 0 and column 0 stay unfilled, so the grid is one larger each way: Measure(100, 10)
        // makes 11 x 101 and writes 1000 cells.
        auto doc = NewDoc(cols + 1, rows + 1);
        double start = bench::Seconds();
        doc->BeginUpdate();
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                doc->SetCellData(c, r, c == 1 ? L"ZC" + std::to_wstring(100000 + r) : L"资产" + std::to_wstring(r * c));
        doc->EndUpdate();
        const double filled = bench::Seconds();
        TLargeMemStream stream;
        doc->SaveToStream(stream);
        const double saved = bench::Seconds();
        stream.SetPosition(0);
        // Unrelated to the saved size on purpose of the test; making this document counts towards
        // the load time.
        auto back = NewDoc(2, 2);
        back->LoadFromStream(stream);
        const double loaded = bench::Seconds();
        // Each phase keeps its own minimum, so the three figures may come from different attempts.
        best.fill = std::min(best.fill, filled - start);
        best.save = std::min(best.save, saved - filled);
        best.load = std::min(best.load, loaded - saved);
        start = loaded;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const bool tiny = bench::Tiny(argc, argv);
    InitGridData();
    const int hugeRows = tiny ? 10000 : 1000000;
    {
        const size_t before = bench::PrivateBytes();
        auto doc = NewDoc(51, hugeRows + 1);
        // Taken while doc is still alive, otherwise its memory would be missing from the
        // difference.
        const double bytes = double(bench::PrivateBytes() - before);
        const double limit = 64.0 * 1024 * 1024;
        bench::Row("grid document: empty " + bench::Count(hugeRows) + " x 50", bench::Count(bytes / 1048576, " MB"),
                   "64 MB", bytes / limit, "<= 1", bytes <= limit);
    }
    const int small = tiny ? 100 : 10000, large = small * 10;
    const Run a = Measure(small, 10), b = Measure(large, 10);
    const double ratio = b.PerCell(large * 10) / a.PerCell(small * 10);
    bench::Row("grid document: fill, save, load a cell at " + bench::Count(large) + " x 10 vs " + bench::Count(small) +
                   " x 10",
               bench::Time(b.PerCell(large * 10)), bench::Time(a.PerCell(small * 10)), ratio, "<= 1.5", ratio <= 1.5);
    // No target here: these rows break the judged ratio down by phase. The 10 columns cancel out
    // of the ratio, so dividing by rows is enough.
    for (auto [name, x, y] : {std::tuple{"fill", b.fill, a.fill}, {"save", b.save, a.save}, {"load", b.load, a.load}})
        bench::Row(std::string("grid document: ") + name + " a cell at " + bench::Count(large) + " x 10",
                   bench::Time(x / (large * 10)), bench::Time(y / (small * 10)), (x / large) / (y / small), "-", true);
    DoneGridData();
    return 0;
}
