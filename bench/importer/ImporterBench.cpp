// The card model's figures: loading and verifying rows against Python's csv module reading and
// converting the same file, time and memory per row as the file grows, and deleting the valid rows.
// Then the built control's: opening, verifying, changing the column order and importing, per row as
// the file grows, and draining the rows in batches against one import of everything.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "ControlBench.h"
#include "importer/model/CSVHelper.h"
#include "importer/model/DataSet.h"
#include "importer/verify/InstructionVerifier.h"
#include "support/Bench.h"

namespace {

// Times the card model in process, then the built control on the same row files, and prints each
// figure with its target. The peer's file supplies both the two sizes and Python's times. The
// model goes first because its load and verify time is the yardstick for the control's DoOpenFile.
// Missing fixtures or a control that cannot be measured end the program with 1; a missed target is
// only printed.
String gFixtures; // the folder peer.py wrote, as a Windows path

// Z: is the drive under which Wine shows the Unix root, so VT_SOURCE_DIR is expected to be an
// absolute Unix path.
String SourceFile(StringView name) {
    const char* root = std::getenv("VT_SOURCE_DIR");
    return L"Z:" + FromUtf8(root ? root : "") + L"/examples/cards/" + String(name);
}

String ReadGbk(const String& path) { return FromGbk(bench::FileBytes(path)); }

std::unique_ptr<TCSVHelper> Csv(const String& path) {
    auto csv = std::make_unique<TCSVHelper>();
    csv->SetShowWaringsOnDestroying(false);
    csv->LoadFromFile(path);
    return csv;
}

// Loads in the same order as the texts pushed to the control in main, so both work from the same
// card. Each helper is a temporary and is gone once its statement ends.
void LoadCard(TDataSet& ds) {
    ds.LoadStructure(*Csv(SourceFile(L"structure.csv")));
    ds.AppendBaseData(*Csv(gFixtures + L"\\basedata.csv"));
    ds.LoadSysParams(*Csv(SourceFile(L"sysparams.csv")));
    LoadVerifiers(ds, *Csv(SourceFile(L"program.csv")));
}

struct Run {
    double loadVerify = 0, remove = 0, bytesPerRow = 0;
    int valid = 0;
};

// The host's road: open the file, load its rows, verify them all; then delete the valid ones.
Run Measure(int rows) {
    // Times start huge because the minimum is kept, memory at 0 because the maximum is kept.
    Run best{1e300, 1e300, 0, 0};
    for (int attempt = 0; attempt < 3; ++attempt) {
        TDataSet ds;
        LoadCard(ds);
        // Taken after LoadCard, so the card's own structure and base data do not count towards the
        // memory per row.
        const size_t before = bench::PrivateBytes();
        const double start = bench::Seconds();
        // The helper holding the file's text is destroyed at the end of this statement: its cost
        // is part of the time, but the memory figure is taken after it is gone.
        ds.LoadRows(*Csv(gFixtures + L"\\rows" + std::to_wstring(rows) + L".csv"), nullptr);
        int32_t from = 0;
        const int valid = ds.Verify(from, ds.RowCount(), true);
        const double loaded = bench::Seconds();
        const double bytes = double(bench::PrivateBytes() - before) / rows;
        ds.DeleteRows(0, valid);
        const double removed = bench::Seconds();
        // The valid count is stored together with the time of the attempt it belongs to.
        if (loaded - start < best.loadVerify) best.loadVerify = loaded - start, best.valid = valid;
        best.remove = std::min(best.remove, removed - loaded);
        best.bytesPerRow = std::max(best.bytesPerRow, bytes);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    // The bound leaves room for the value, so a closing --dir without one is ignored; when it is
    // given twice, the last one wins.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--dir") gFixtures = FromUtf8(argv[i + 1]);
    std::map<int, double> peer;
    if (FILE* f = _wfopen((gFixtures + L"\\peer.txt").c_str(), L"r")) {
        int rows;
        double seconds;
        while (std::fscanf(f, "%d %lf", &rows, &seconds) == 2) peer[rows] = seconds;
        std::fclose(f);
    }
    // An absent file leaves the map empty and ends here too. Exactly two different row counts are
    // needed, one for each side of the comparisons.
    if (peer.size() != 2) {
        std::printf("importer: the fixtures of peer.py are missing\n");
        return 1;
    }
    // The map is sorted by row count, so the order of the lines in the file does not matter.
    const int small = peer.begin()->first, large = peer.rbegin()->first;
    const Run a = Measure(small), b = Measure(large);
    const std::string n = bench::Count(large), m = bench::Count(small);
    bench::Row("card model: load and verify " + n + " rows vs Python csv", bench::Time(b.loadVerify),
               bench::Time(peer[large]), b.loadVerify / peer[large], "<= 3", b.loadVerify <= 3 * peer[large]);
    // Growth of the time per row: 0.01 s for 1000 rows and 0.12 s for 10000 would be 10 us against
    // 12 us, a ratio of 1.2, which meets the target.
    const double perRow = (b.loadVerify / large) / (a.loadVerify / small);
    bench::Row("card model: time a row at " + n + " rows vs " + m, bench::Time(b.loadVerify / large),
               bench::Time(a.loadVerify / small), perRow, "<= 1.3", perRow <= 1.3);
    bench::Row("card model: memory a row at " + n + " rows", bench::Count(b.bytesPerRow, " B"), "1536 B",
               b.bytesPerRow / 1536, "<= 1", b.bytesPerRow <= 1536);
    // Divided by the valid rows rather than by all rows, since those are the ones deleted.
    const double removal = (b.remove / b.valid) / (a.remove / a.valid);
    bench::Row("card model: delete all valid rows, a row at " + n + " vs " + m, bench::Time(b.remove / b.valid),
               bench::Time(a.remove / a.valid), removal, "<= 1.3", removal <= 1.3);

    // The control is created and called on this thread, so OLE has to be ready here before
    // MeasureControl runs.
    if (FAILED(::OleInitialize(nullptr))) return 1;
    const TControlTexts texts = {{L"DoSetStructure", ReadGbk(SourceFile(L"structure.csv"))},
                                 {L"DoSetBasedata", ReadGbk(gFixtures + L"\\basedata.csv")},
                                 {L"DoSetSysParams", ReadGbk(SourceFile(L"sysparams.csv"))},
                                 {L"DoSetInstruction", ReadGbk(SourceFile(L"program.csv"))}};
    constexpr int batch = 1000;
    auto rowsFile = [](int rows) { return gFixtures + L"\\rows" + std::to_wstring(rows) + L".csv"; };
    TControlRun c, d;
    try {
        c = MeasureControl(texts, rowsFile(small), batch);
        d = MeasureControl(texts, rowsFile(large), batch);
    } catch (const Exception& e) {
        std::printf("importer: the control could not be measured: %s\n", ToUtf8(e.Message()).c_str());
        return 1;
    }
    bench::Row("control: DoOpenFile " + n + " rows vs the model's load+verify", bench::Time(d.open),
               bench::Time(b.loadVerify), d.open / b.loadVerify, "<= 2.5", d.open <= 2.5 * b.loadVerify);
    const struct {
        const char* job;
        double small, large;
    } perRows[] = {{"DoOpenFile", c.open, d.open},
                   {"DoVerify", c.verify, d.verify},
                   {"DoSetColumnOrder", c.order, d.order},
                   {"DoImport of all", c.importAll, d.importAll}};
    for (const auto& r : perRows) {
        const double ratio = (r.large / large) / (r.small / small);
        bench::Row(std::string("control: ") + r.job + ", a row at " + n + " vs " + m, bench::Time(r.large / large),
                   bench::Time(r.small / small), ratio, "<= 1.5", ratio <= 1.5);
    }
    // Both times cover the same rows of the large file, so no division by rows is needed.
    const double drain = d.drain / d.importAll;
    bench::Row("control: " + n + " rows by DoImport(" + bench::Count(batch) + ") vs one DoImport", bench::Time(d.drain),
               bench::Time(d.importAll), drain, "<= 10", drain <= 10);
    // Three counts must equal DoVerify's: with 800 valid rows, 801 drained and 800 distinct would
    // mean one row came twice, and 799 distinct that one was lost. The std::max avoids a division
    // by zero when no row is valid.
    for (const TControlRun* r : {&c, &d}) {
        const bool once = r->drained == r->valid && r->distinct == r->valid && r->importedAll == r->valid;
        bench::Row("control: valid rows handed over once, " + bench::Count(r->valid) + " in " +
                       bench::Count(r->batches) + " batches",
                   bench::Count(r->distinct), bench::Count(r->valid), double(r->distinct) / std::max(r->valid, 1),
                   "= 1", once);
    }
    ::OleUninitialize();
    return 0;
}
