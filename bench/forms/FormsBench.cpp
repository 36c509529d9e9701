// The progress form's cost: a transfer of the caller's records run in front of the user, against the
// same transfer reported to a sink of the caller's, which shows nothing.
#include <string>

#include "server/forms/LogForm.h"
#include "server/formula/SyntaxListener.h"
#include "server/inmemory/QorEngine.h"
#include "server/script/NamedHost.h"
#include "support/Bench.h"

namespace {
class TQuietSink : public ComObject<ITransEvents> {
public:
    void Message(int32_t, AnsiView) override {}
    void Status(AnsiView, AnsiView) override {}
    void Progress(uint8_t, int32_t, bool&) override {}
};

// Runs `input` through a plain mapping, shown in the progress form or reported to a quiet sink.
void Run(const AnsiString& input, bool shown) {
    TTransFrame frame;
    auto source = MakeRef<TQorImport>();
    auto target = MakeRef<TQorExport>();
    frame.SetImportEngine(source, true);
    frame.SetExportEngine(target, true);
    frame.GetScriptHost()->SetScript("Export(0)=Import(0)\r\nExport(1)=Import(1)");
    TStringStream in(input), out;
    source->SetStream(&in);
    target->SetStream(&out);
    if (shown) {
        RunWithLogForm(frame);
    } else {
        frame.SetEvents(MakeRef<TQuietSink>());
        frame.Execute();
    }
    source->SetStream(nullptr);
    target->SetStream(nullptr);
}
} // namespace

int main(int argc, char** argv) {
    StartFormulaLibrary();
    GetScriptHosts().Register(MakeRef<TNamedHostFactory>());
    const int records = bench::Tiny(argc, argv) ? 2000 : 300000;
    const AnsiString FS = kQorFieldSeparator, RS = kQorRecordSeparator;
    AnsiString input = "title" + FS + "title";
    for (int i = 0; i < records; ++i) input += RS + "A" + std::to_string(i) + FS + std::to_string(i * 7);
    const auto [quiet, shown] = bench::BestByTurns([&] { Run(input, false); }, [&] { Run(input, true); }, 5);
    const double ratio = shown / quiet;
    bench::Row(std::to_string(records) + " records in the progress form vs a quiet sink", bench::Time(shown),
               bench::Time(quiet), ratio, "<= 1.5", ratio <= 1.5);
    FreeTransRegistries();
    StopFormulaLibrary();
    return 0;
}
