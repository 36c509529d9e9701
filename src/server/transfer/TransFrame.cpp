#include "server/transfer/TransFrame.h"

#include "runtime/Format.h"
#include "runtime/ScopeGuard.h"
#include "runtime/StrUtils.h"
#include "server/transfer/TransErrors.h"

// The frame's own sink: it hands everything on and keeps the run from going on after an error.
class TFrameEvents : public ComObject<ITransEvents> {
public:
    void Message(int32_t kind, AnsiView text) override {
        if ((kind & MessageKind::SeverityMask) == MessageKind::Error) Error = true;
        if (Outer) Outer->Message(kind, text);
    }
    void Status(AnsiView caption, AnsiView text) override {
        if (Outer) Outer->Status(caption, text);
    }
    void Progress(uint8_t kind, int32_t value, bool& proceed) override {
        if (Outer) Outer->Progress(kind, value, proceed);
        if (Error) proceed = false;
    }

    Ref<ITransEvents> Outer;
    bool Error = false;
};

namespace {
const AnsiString& Key(int i) {
    static const AnsiString keys[] = {ToAnsi(L"导入引擎名称"), ToAnsi(L"导入引擎配置"), ToAnsi(L"导出引擎名称"),
                                      ToAnsi(L"导出引擎配置"), ToAnsi(L"脚本解释器"),   ToAnsi(L"传输脚本"),
                                      ToAnsi(L"命令")};
    return keys[i];
}

AnsiString Indented(AnsiView text) {
    AnsiString out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '\n') out += '\t';
    }
    return out;
}
} // namespace

TTransFrame::TTransFrame()
    : FSides{{EngineKind::Import, L"导入"}, {EngineKind::Export, L"导出"}}, FEvents(MakeRef<TFrameEvents>()) {}

TTransFrame::~TTransFrame() {
    if (FHost) {
        FHost->SetImport(nullptr);
        FHost->SetExport(nullptr);
        FHost->SetEvents(nullptr);
    }
    for (auto& side : FSides)
        if (side.Engine && side.Engine->IsInitialized()) side.Engine->Fina();
}

void TTransFrame::Send(int32_t kind, StringView pattern, StringView argument) {
    FEvents->Message(kind, ToAnsi(Format(pattern, argument)));
}

void TTransFrame::Stop() {
    if (FReader) FReader->Stop();
}

bool TTransFrame::ErrorReported() const { return FEvents->Error; }
void TTransFrame::ClearErrors() { FEvents->Error = false; }

void TTransFrame::SetEvents(Ref<ITransEvents> events) {
    FEvents->Outer = std::move(events);
    // The engines and the host already report to the relay.
}

Ref<ITransEvents> TTransFrame::GetEvents() const { return FEvents->Outer; }

void (*TTransFrame::ProgressRunner)(TTransFrame& frame) = nullptr;

void TTransFrame::DisconnectPort(const TSide& side) {
    if (!FHost) return;
    if (side.Kind == EngineKind::Import)
        FHost->SetImport(nullptr);
    else
        FHost->SetExport(nullptr);
}

bool TTransFrame::ConnectPort(TSide& side) {
    if (!FHost || !side.Engine) return true;
    if (!side.Engine->IsInitialized() && !side.Engine->Init(side.Kind)) return false;
    Ref<ITransPort> port = side.Engine->GetPort();
    if (side.Kind == EngineKind::Import) {
        auto p = port.As<IImport>();
        if (!p) return false;
        FHost->SetImport(p);
    } else {
        auto p = port.As<IExport>();
        if (!p) return false;
        FHost->SetExport(p);
    }
    return true;
}

void TTransFrame::DropEngine(TSide& side) {
    DisconnectPort(side);
    if (side.Engine && side.Engine->IsInitialized()) side.Engine->Fina();
    side.Engine = nullptr;
    side.OptionsCode = 0;
}

void TTransFrame::SetEngine(TSide& side, Ref<ITransEngine> engine, bool replaceable) {
    if (side.Engine && !side.Replaceable) throw ETransFrameError(Format(L"%s引擎不能重置！", side.Title));
    if (engine && !(engine->GetType() & side.Kind)) throw ETransFrameError(Format(L"%s引擎无效！", side.Title));
    if (side.Engine != engine) DropEngine(side);
    side.Engine = std::move(engine);
    side.Replaceable = replaceable || !side.Engine;
    if (!side.Engine) return;
    side.Engine->SetEvents(FEvents);
    ConnectPort(side);
}

void TTransFrame::SetEngine(int32_t kind, Ref<ITransEngine> engine, bool replaceable) {
    SetEngine(Side(kind), std::move(engine), replaceable);
}

void TTransFrame::SetImportEngine(Ref<ITransEngine> engine, bool replaceable) {
    SetEngine(FSides[0], std::move(engine), replaceable);
}
void TTransFrame::SetExportEngine(Ref<ITransEngine> engine, bool replaceable) {
    SetEngine(FSides[1], std::move(engine), replaceable);
}

void TTransFrame::ApplyEngineName(TSide& side, const AnsiString& name) {
    const String wide = FromAnsi(name);
    if (!side.Replaceable) {
        if (!side.Engine || !SameAnsiText(side.Engine->GetName(), name))
            Send(MessageKind::Warning, L"%s引擎不能重置！", wide);
        return;
    }
    if (side.Engine && SameAnsiText(side.Engine->GetName(), name)) return;
    auto factory = GetEngineFactories().Find(name);
    if (!factory) return Send(MessageKind::Error, L"%s引擎没找到", wide), Stop();
    if (!(factory->GetType() & side.Kind)) return Send(MessageKind::Error, L"%s引擎类型不匹配", wide), Stop();
    DropEngine(side);
    Ref<ITransEngine> engine = factory->CreateEngine();
    engine->SetEvents(FEvents);
    if (!engine->Init(side.Kind)) return Send(MessageKind::Error, L"%s引擎初始化失败！", wide), Stop();
    Ref<ITransPort> port = engine->GetPort();
    const bool fits = side.Kind == EngineKind::Import ? bool(port.As<IImport>()) : bool(port.As<IExport>());
    if (!fits) {
        engine->Fina();
        return Send(MessageKind::Error, L"%s引擎无效！", wide), Stop();
    }
    side.Engine = std::move(engine);
    ConnectPort(side);
}

void TTransFrame::ApplyEngineOptions(TSide& side, const AnsiString& options) {
    if (!side.Engine) return Send(MessageKind::Warning, L"%s引擎没找到", L"设置引擎属性时");
    side.OptionsCode = side.Engine->SetOptions(options);
}

void TTransFrame::ApplyHost(const AnsiString& name) {
    if (FHost) {
        FHost->SetImport(nullptr);
        FHost->SetExport(nullptr);
        FHost->SetEvents(nullptr);
    }
    FHost = GetScriptHosts().CreateHost(name);
    if (!FHost) return Send(MessageKind::Warning, L"%s脚本解释器没找到", FromAnsi(name));
    // The sink first: a host that is left without a port still reports, and stops, what it runs into.
    FHost->SetEvents(FEvents);
    for (auto& side : FSides)
        if (!ConnectPort(side)) return Send(MessageKind::Error, L"%s引擎无效！", side.Title), Stop();
}

void TTransFrame::ApplyScript(const AnsiString& script) {
    if (!FHost) return Send(MessageKind::Warning, L"%s脚本解释器没找到", L"设置脚本时");
    FHost->SetScript(script);
}

void TTransFrame::ApplyCommand(const AnsiString& command) {
    if (FInWizard) return;
    if (command == ToAnsi(L"立即执行")) {
        Execute();
    } else if (command == ToAnsi(L"配置")) {
        Configure();
    } else if (command == ToAnsi(L"配置后执行")) {
        if (Configure())
            Execute();
        else
            Send(MessageKind::Information, L"命令被取消", L"");
    }
}

namespace {
TTransFrame::TWizardRunner WizardRunner = nullptr;
}

void TTransFrame::SetWizardRunner(TWizardRunner runner) { WizardRunner = runner; }

bool TTransFrame::Configure() {
    if (FInWizard || !WizardRunner) return false;
    FInWizard = true;
    auto done = ScopeExit([this] { FInWizard = false; });
    const bool confirmed = WizardRunner(*this);
    if (confirmed && OnConfigured) OnConfigured(*this);
    return confirmed;
}

void TTransFrame::LoadFromStream(TStream& stream) {
    TOPtionsReader reader(stream);
    using TSelf = TTransFrame;
    reader.RegisterHandler(
        Key(0),
        [](void* f, const AnsiString& v) {
            static_cast<TSelf*>(f)->ApplyEngineName(static_cast<TSelf*>(f)->FSides[0], v);
        },
        this);
    reader.RegisterHandler(
        Key(1),
        [](void* f, const AnsiString& v) {
            static_cast<TSelf*>(f)->ApplyEngineOptions(static_cast<TSelf*>(f)->FSides[0], v);
        },
        this);
    reader.RegisterHandler(
        Key(2),
        [](void* f, const AnsiString& v) {
            static_cast<TSelf*>(f)->ApplyEngineName(static_cast<TSelf*>(f)->FSides[1], v);
        },
        this);
    reader.RegisterHandler(
        Key(3),
        [](void* f, const AnsiString& v) {
            static_cast<TSelf*>(f)->ApplyEngineOptions(static_cast<TSelf*>(f)->FSides[1], v);
        },
        this);
    reader.RegisterHandler(
        Key(4), [](void* f, const AnsiString& v) { static_cast<TSelf*>(f)->ApplyHost(v); }, this);
    reader.RegisterHandler(
        Key(5), [](void* f, const AnsiString& v) { static_cast<TSelf*>(f)->ApplyScript(v); }, this);
    reader.RegisterHandler(
        Key(6), [](void* f, const AnsiString& v) { static_cast<TSelf*>(f)->ApplyCommand(v); }, this);
    FReader = &reader;
    auto done = ScopeExit([this] { FReader = nullptr; });
    reader.Execute();
}

void TTransFrame::SaveToStream(TStream& stream, bool withCommand) {
    TOptionsWriter writer(stream);
    for (int i = 0; i < 2; ++i)
        if (const auto& engine = FSides[i].Engine) {
            writer.WriteOption(Key(2 * i), engine->GetName());
            writer.WriteOption(Key(2 * i + 1), Indented(engine->GetOptions()));
        }
    if (FHost) {
        writer.WriteOption(Key(4), FHost->GetName());
        writer.WriteOption(Key(5), Indented(FHost->GetScript()));
    }
    if (withCommand) writer.WriteOption(Key(6), ToAnsi(L"立即执行"));
}

Ref<ITransScriptHost> TTransFrame::GetScriptHost() {
    if (!FHost && GetScriptHosts().Count() > 0) ApplyHost(GetScriptHosts().Factory(0)->GetName());
    return FHost;
}

// A side whose engine could not open its data (a source file that is missing), or an import engine
// that was never told its source, makes the run fail rather than pass as an empty success.
bool TTransFrame::OpenedSides() {
    for (auto& side : FSides)
        if (side.Engine && side.OptionsCode != 0 && side.OptionsCode != errOptionsUnsupported) {
            Send(MessageKind::Error, Format(L"%%s引擎不能打开数据（错误码：%x），传输没有执行！", side.OptionsCode),
                 side.Title);
            return false;
        }
    const TSide& source = FSides[0];
    if (source.Engine && !source.Engine->Established()) {
        Send(MessageKind::Error, L"%s引擎没有指定数据来源，传输没有执行！", source.Title);
        return false;
    }
    return true;
}

void TTransFrame::Execute() {
    auto host = GetScriptHost();
    if (!host) return Send(MessageKind::Error, L"%s脚本解释器没找到", L"");
    bool allow = true;
    if (OnBeforeExecute) OnBeforeExecute(*this, allow);
    if (allow && OpenedSides()) {
        if (host->IsEmpty()) host->AutoMap();
        if (!FEvents->Outer && ProgressRunner)
            ProgressRunner(*this);
        else if (host->Compile())
            host->Run();
        else
            Send(MessageKind::Error, L"脚本语法检查出现错误", L"");
    }
    if (OnAfterExecute) OnAfterExecute(*this);
}

void TTransFrame::Close() {
    for (auto& side : FSides) {
        DropEngine(side);
        side.Replaceable = true;
    }
}
