// Helpers of the tests that run transfers over the in-memory engines: a sink that only counts, an
// export that complains about every record, and runs with texts on both sides.
#pragma once

#include <functional>

#include "runtime/ScopeGuard.h"
#include "runtime/Stream.h"
#include "server/inmemory/QorEngine.h"
#include "server/transfer/TransFrame.h"

// A sink that hears everything and keeps only the number of messages.
class TQuietSink : public ComObject<ITransEvents> {
public:
    void Message(int32_t, AnsiView) override { ++Count; }
    void Status(AnsiView, AnsiView) override {}
    void Progress(uint8_t, int32_t, bool&) override {}
    int Count = 0;
};

// An export whose every posted record draws a message of the given kind (none for kind 0).
class TComplainingExport : public TQorExport {
public:
    explicit TComplainingExport(int32_t kind) : FKind(kind) {}
    void SetEvents(Ref<ITransEvents> events) override {
        FSink = events;
        TQorExport::SetEvents(std::move(events));
    }
    void Post() override {
        TQorExport::Post();
        if (FKind) FSink->Message(FKind, ToAnsi(L"存储文件没有准备好！"));
    }

private:
    int32_t FKind;
    Ref<ITransEvents> FSink;
};

// Runs `run` while `source` reads `input` and `target` writes into a stream of its own; the engines
// let go of the streams however `run` ends. Gives what the target wrote.
inline AnsiString WithTexts(TQorImport& source, const AnsiString& input, TQorExport& target,
                            const std::function<void()>& run) {
    TStringStream in(input), out;
    source.SetStream(&in);
    target.SetStream(&out);
    {
        // The target writes out what it holds when it lets go of its stream.
        auto detach = ScopeExit([&] { source.SetStream(nullptr), target.SetStream(nullptr); });
        run();
    }
    return out.DataString();
}

// Loads `config` into a new frame between two in-memory engines over `input` and runs it, as the server
// does for a caller's texts; raises what the frame raises.
inline void RunInMemory(const AnsiString& config, const AnsiString& input, const Ref<ITransEvents>& sink) {
    TTransFrame frame;
    frame.SetEvents(sink);
    auto source = MakeRef<TQorImport>();
    auto target = MakeRef<TQorExport>();
    frame.SetImportEngine(source, false);
    frame.SetExportEngine(target, false);
    TStringStream text(config);
    WithTexts(*source, input, *target, [&] {
        frame.LoadFromStream(text);
        frame.Execute();
    });
}
