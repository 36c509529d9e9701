// One transfer: an import engine, an export engine, a script host that maps fields between their ports,
// and the event sink. Loading a configuration text applies every key as it is read, so loading builds
// the transfer; saving writes the same keys back.
#pragma once

#include <functional>

#include "engine/framework/Options.h"
#include "server/transfer/TransUtils.h"

class TFrameEvents;

class TTransFrame {
public:
    TTransFrame();
    ~TTransFrame();
    TTransFrame(const TTransFrame&) = delete;
    TTransFrame& operator=(const TTransFrame&) = delete;

    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream, bool withCommand);

    // Raise ETransFrameError when the side is fixed or the engine does not serve the side.
    void SetImportEngine(Ref<ITransEngine> engine, bool replaceable);
    void SetExportEngine(Ref<ITransEngine> engine, bool replaceable);
    Ref<ITransEngine> GetImportEngine() const { return FSides[0].Engine; }
    Ref<ITransEngine> GetExportEngine() const { return FSides[1].Engine; }
    // The same by kind (EngineKind::Import or Export), for code that serves both sides alike.
    Ref<ITransEngine> GetEngine(int32_t kind) const { return Side(kind).Engine; }
    void SetEngine(int32_t kind, Ref<ITransEngine> engine, bool replaceable);
    bool Replaceable(int32_t kind) const { return Side(kind).Replaceable; }

    void SetEvents(Ref<ITransEvents> events);
    // The sink that SetEvents gave; empty when the frame reports to nobody.
    Ref<ITransEvents> GetEvents() const;
    Ref<ITransScriptHost> GetScriptHost();
    // Runs the configuration wizard for this frame; true when it ends confirmed. Commands of a
    // configuration text are ignored while it runs.
    bool Configure();
    bool InWizard() const { return FInWizard; }
    // The wizard lives above this layer; the server's start-up installs it.
    using TWizardRunner = bool (*)(TTransFrame& frame);
    static void SetWizardRunner(TWizardRunner runner);
    void Execute();
    // Finalises and drops both engines; the sink and the host stay.
    void Close();

    // Whether an error (severity 3) went to the sink since the last ClearErrors. After one the run
    // stops at the next record.
    bool ErrorReported() const;
    void ClearErrors();

    std::function<void(TTransFrame& sender, bool& allow)> OnBeforeExecute;
    std::function<void(TTransFrame& sender)> OnConfigured;
    std::function<void(TTransFrame& sender)> OnAfterExecute;
    // What Execute does for a frame without a sink: the server's forms set the progress form here at
    // start-up. The runner becomes the sink, compiles and runs the host itself, and gives the sink
    // back when it is done. Without a runner such a frame runs with nobody to report to.
    static void (*ProgressRunner)(TTransFrame& frame);
    Ref<ITransFrameConfig> FrameConfig;

private:
    struct TSide {
        int32_t Kind;
        const wchar_t* Title; // "导入" or "导出"
        Ref<ITransEngine> Engine;
        bool Replaceable = true;
        int32_t OptionsCode = 0; // of the latest SetOptions
    };

    TSide& Side(int32_t kind) { return FSides[kind == EngineKind::Import ? 0 : 1]; }
    const TSide& Side(int32_t kind) const { return FSides[kind == EngineKind::Import ? 0 : 1]; }
    void SetEngine(TSide& side, Ref<ITransEngine> engine, bool replaceable);
    void DropEngine(TSide& side);
    // Gives the side's port to the host; false when the engine cannot serve its side.
    bool ConnectPort(TSide& side);
    void DisconnectPort(const TSide& side);
    void ApplyEngineName(TSide& side, const AnsiString& name);
    void ApplyEngineOptions(TSide& side, const AnsiString& options);
    void ApplyHost(const AnsiString& name);
    void ApplyScript(const AnsiString& script);
    void ApplyCommand(const AnsiString& command);
    bool OpenedSides();
    void Send(int32_t kind, StringView pattern, StringView argument);
    void Stop();

    TSide FSides[2];
    Ref<TFrameEvents> FEvents; // relays to the outer sink and notes errors
    Ref<ITransScriptHost> FHost;
    TOPtionsReader* FReader = nullptr; // while a text is loaded
    bool FInWizard = false;
};
