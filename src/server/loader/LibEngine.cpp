#include "server/loader/LibEngine.h"

#include "runtime/Format.h"
#include "runtime/OwnModule.h"
#include "runtime/ScopeGuard.h"
#include "runtime/StrUtils.h"
#include "server/transfer/TransErrors.h"

namespace {
// The callbacks that an engine library calls with the wrapper as its user data. Nothing may leave them
// into the library's frames.
void __stdcall EngineMessageCallback(void* userData, int32_t code, const char* text) {
    if (!userData) return;
    try {
        if (auto& events = static_cast<TLibTransEngine*>(userData)->Events())
            events->Message(code, text ? AnsiView(text) : AnsiView());
    } catch (...) {
    }
}

void __stdcall EngineStatusCallback(void* userData, const char* caption, const char* text) {
    if (!userData) return;
    try {
        if (auto& events = static_cast<TLibTransEngine*>(userData)->Events())
            events->Status(caption ? AnsiView(caption) : AnsiView(), text ? AnsiView(text) : AnsiView());
    } catch (...) {
    }
}
} // namespace

// ---- factory

TLibITransEngineFactory::~TLibITransEngineFactory() {
    if (FAppFina) FAppFina();
    if (FModule) ::FreeLibrary(FModule);
}

bool TLibITransEngineFactory::Load(StringView path) {
    FPath = path;
    DWORD oldMode = 0;
    ::SetThreadErrorMode(SEM_NOOPENFILEERRORBOX | SEM_FAILCRITICALERRORS, &oldMode);
    FModule = ::LoadLibraryW(FPath.c_str());
    ::SetThreadErrorMode(oldMode, nullptr);
    if (!FModule) return false;
    if (!Bind(FModule, "EngineGetName", FGetName) || !Bind(FModule, "EngineGetType", FGetType)) {
        ::FreeLibrary(std::exchange(FModule, nullptr));
        return false;
    }
    Bind(FModule, "EngineDiscription", FDiscription);
    FName = FetchText(FGetName);
    libfn::AppInit appInit;
    if (Bind(FModule, "AppInit", appInit)) {
        Bind(FModule, "AppFina", FAppFina);
        appInit(nullptr, nullptr); // this server has no application or screen object to share
    }
    return true;
}

AnsiString TLibITransEngineFactory::GetDescription() { return FDiscription ? FetchText(FDiscription) : AnsiString(); }

Ref<ITransEngine> TLibITransEngineFactory::CreateEngine() {
    auto engine = MakeRef<TLibTransEngine>(Ref<TLibITransEngineFactory>(this));
    if (!engine->Bound()) throw ETransEngineError(Format(L"%s\t\r\n初始化失败！", FromAnsi(FName)));
    return engine;
}

// ---- engine

TLibTransEngine::TLibTransEngine(Ref<TLibITransEngineFactory> factory) : FFactory(std::move(factory)) {
    const HMODULE m = FFactory->Module();
    libfn::GetText getName;
    FBound = Bind(m, "EngineGetName", getName) && Bind(m, "EngineGetType", FGetType) && Bind(m, "EngineInit", FInit) &&
             Bind(m, "EngineFina", FFina) && Bind(m, "EngineSetEvent", FSetEvent);
    if (!FBound) FGetType = nullptr, FInit = nullptr, FFina = nullptr, FSetEvent = nullptr;
    Bind(m, "EngineGetOptions", FGetOptions);
    Bind(m, "EngineSetOptions", FSetOptions);
    Bind(m, "EngineEstablished", FEstablished);
}

TLibTransEngine::~TLibTransEngine() {
    if (FInitialized) Fina();
}

void TLibTransEngine::Retire(std::unique_ptr<TCollectObject> wrapper) {
    if (wrapper) FRetired.push_back(std::move(wrapper));
}

void TLibTransEngine::Report(int32_t kind, StringView text) {
    if (FEvents) FEvents->Message(kind, ToAnsi(text));
}

void TLibTransEngine::InstallEvents() {
    if (!FHandle) return;
    void* self = FEvents ? this : nullptr;
    FSetEvent(FHandle, self, evtEngineMessage, FEvents ? reinterpret_cast<void*>(&EngineMessageCallback) : nullptr);
    FSetEvent(FHandle, self, evtEngineStatus, FEvents ? reinterpret_cast<void*>(&EngineStatusCallback) : nullptr);
}

void TLibTransEngine::SetEvents(Ref<ITransEvents> events) {
    if (events == FEvents) return;
    FEvents = std::move(events);
    InstallEvents();
}

bool TLibTransEngine::Init(int32_t kind) {
    if (FInitialized) return true;
    const String name = FromAnsi(GetName());
    void* handle = nullptr;
    const int32_t code = FInit(kind, &handle);
    if (code != 0) {
        Report(MessageKind::Error, Format(L"引擎：%s，错误码：%x\r\n初始化失败！", name, code));
        return false;
    }
    FHandle = handle;
    InstallEvents();
    auto config = std::make_unique<TLibEngineConfig>(*this, FHandle, kind);
    if (config->Bind(Module())) FConfig = std::move(config);
    FPortObject = MakeLibPort(*this, Module(), FHandle, kind, FPort);
    if (!FPortObject) {
        Report(MessageKind::Error, Format(L"引擎：%s，错误码：%x\r\n初始化失败！", name, errPortBind));
        Retire(std::move(FConfig));
        FFina(std::exchange(FHandle, nullptr)); // no use keeping a handle that cannot move records
        return false;
    }
    FInitialized = true;
    return true;
}

void TLibTransEngine::Fina() {
    if (!FInitialized) return;
    if (FConfig) FConfig->Fina();
    Retire(std::move(FConfig));
    Retire(std::move(FPortObject));
    FPort = nullptr;
    FInitialized = false;
    FFina(std::exchange(FHandle, nullptr));
}

Ref<IEngineConfig> TLibTransEngine::GetConfig() { return FConfig ? Ref<IEngineConfig>(FConfig.get()) : nullptr; }

AnsiString TLibTransEngine::GetOptions() {
    if (!FGetOptions || !FHandle) return {};
    return FetchText([&](char* buf, int32_t* len) { return FGetOptions(FHandle, buf, len); });
}

int32_t TLibTransEngine::SetOptions(AnsiView options) {
    if (!FSetOptions) return errOptionsUnsupported;
    const int32_t code = FSetOptions(FHandle, AnsiString(options).c_str());
    if (auto* import = dynamic_cast<TLibImport*>(FPortObject.get())) import->Forget();
    if (auto* exportPort = dynamic_cast<TLibExport*>(FPortObject.get())) exportPort->Forget();
    return code;
}

HRESULT TLibTransEngine::QueryMore(REFIID iid, void** out) {
    if (IsEqualIID(iid, IidOf<ITransEvents>()) && FEvents) {
        *out = FEvents.Get();
        FEvents->AddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

// ---- configuration form

TLibEngineConfig::TLibEngineConfig(TLibTransEngine& engine, void* handle, int32_t kind)
    : TCollectObject(static_cast<ITransEngine*>(&engine)), FEngine(engine), FHandle(handle), FKind(kind) {}

TLibEngineConfig::~TLibEngineConfig() { Fina(); }

bool TLibEngineConfig::Bind(HMODULE m) {
    const bool ok =
        ::Bind(m, "ConfigInit", FInit) && ::Bind(m, "ConfigFina", FFina) && ::Bind(m, "ConfigUpdate", FUpdate);
    if (!ok) return false; // the engine has no form; it is dropped with what it bound
    ::Bind(m, "ConfigIsBOF", FIsBOF);
    ::Bind(m, "ConfigIsEOF", FIsEOF);
    ::Bind(m, "ConfigCheckSucceed", FCheckSucceed);
    ::Bind(m, "ConfigNext", FNext);
    ::Bind(m, "ConfigPrevious", FPrevious);
    ::Bind(m, "ConfigFirst", FFirst);
    ::Bind(m, "ConfigLast", FLast);
    ::Bind(m, "ConfigPort", FConfigPort);
    return true;
}

HRESULT TLibEngineConfig::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IidOf<ITransConfigWise>()) ||
        IsEqualIID(iid, IidOf<IEngineConfig>()))
        *out = static_cast<IEngineConfig*>(this);
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

bool TLibEngineConfig::Init(HWND parent, int32_t mode) {
    if (FConfig && parent == FParent) return true;
    Fina();
    void* config = nullptr;
    const int32_t code = FInit(FHandle, parent, mode, &config);
    if (code == errConfigDeclined) return false;
    if (code != 0) throw ETransConfigError(Format(L"引擎配置器初始化失败！错误码[%x]", code));
    FConfig = config;
    FParent = parent;
    return true;
}

void TLibEngineConfig::Fina() {
    if (!FConfig) return;
    FEngine.Retire(std::move(FPortObject));
    FPort = nullptr;
    FFina(std::exchange(FConfig, nullptr));
    FParent = nullptr;
}

Ref<ITransPort> TLibEngineConfig::GetPort() {
    if (!FPortObject && FConfig && FConfigPort)
        if (void* working = FConfigPort(FConfig))
            FPortObject = MakeLibPort(FEngine, FEngine.Module(), working, FKind, FPort);
    return FPort;
}

// ---- finding libraries

namespace {
String OwnFileName() {
    const String full = OwnModuleFileName();
    const size_t slash = full.find_last_of(L"\\/");
    return slash == String::npos ? full : full.substr(slash + 1);
}
} // namespace

bool LoadEngineLibrary(StringView path) {
    auto factory = MakeRef<TLibITransEngineFactory>();
    if (!factory->Load(path)) return false;
    return GetEngineFactories().Register(factory) >= 0;
}

void LoadEngineFolder(StringView folder) {
    static const String self = OwnFileName();
    const String base = String(folder) + L"\\";
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((base + L"*.dll").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    auto close = ScopeExit([&] { ::FindClose(find); });
    do {
        const String name = data.cFileName;
        if ((data.dwFileAttributes & 0x8) || SameText(name, self)) continue; // 8: a volume label
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (name != L"." && name != L"..") LoadEngineFolder(base + name);
        } else {
            LoadEngineLibrary(base + name);
        }
    } while (::FindNextFileW(find, &data));
}
