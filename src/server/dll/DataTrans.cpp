#include "server/dll/DataTrans.h"

#include "com/ComBstr.h"
#include "com/Module.h"
#include "grid/calendar/TwoDigitYears.h"
#include "runtime/MessageBox.h"
#include "runtime/OwnModule.h"
#include "runtime/ScopeGuard.h"
#include "server/forms/LogForm.h"
#include "server/forms/QORTransConfig.h"
#include "server/forms/ResultJson.h"
#include "server/forms/TransWise.h"
#include "server/formula/SyntaxListener.h"
#include "server/loader/LibEngine.h"
#include "server/resources/ResourceList.h"
#include "server/script/NamedHost.h"
#include "server/transfer/RecordsText.h"
#include "ui/controls/Platform.h"
#include "ui/forms/Application.h"

namespace {
bool Written = false; // the embedded engine libraries are written beside the server, once a process
bool Loaded = false;  // the engine libraries of the folder are loaded, until the server ends

String ServerFolder() {
    const String file = ComModule::FileName();
    const size_t slash = file.find_last_of(L"\\/");
    return slash == String::npos ? String(L".") : file.substr(0, slash);
}

// The text of an input argument, read in place: the caller keeps it for the whole call.
StringView BstrView(BSTR s) { return s ? StringView(s, ::SysStringLen(s)) : StringView(); }

void ShowError(const Exception& e) { ShowMessageBox(e.Message(), L"错误", MB_OK | MB_ICONERROR); }

} // namespace

void TDataEvent::Message(int32_t kind, AnsiView text) {
    static constexpr unsigned icons[] = {0, MB_ICONINFORMATION, MB_ICONWARNING, MB_ICONERROR};
    ShowMessageBox(FromAnsi(text), L"提示", MB_OK | icons[kind & MessageKind::SeverityMask]);
}

TDataTrans::TDataTrans() {
    if (Loaded) return;
    const String folder = ServerFolder();
    if (!Written) WriteEmbeddedLibraries(OwnModule(), folder);
    Written = true;
    LoadEngineFolder(folder);
    Loaded = true;
}

TDataTrans::~TDataTrans() = default;

TTransFrame& TDataTrans::GetFrame(int transType, StringView fieldStr) {
    if (!FFrame) {
        FFrame = std::make_unique<TTransFrame>();
        FFrame->SetEvents(MakeRef<TDataEvent>());
    }
    if (transType == EngineKind::Import) {
        FFrame->Close();
        FImport = MakeRef<TQorImport>();
        FImport->SetOptions(ToAnsi(fieldStr));
        FFrame->SetImportEngine(FImport, false);
    } else if (transType == EngineKind::Export) {
        FFrame->Close();
        FExport = MakeRef<TQorExport>();
        FExport->SetOptions(ToAnsi(fieldStr));
        FFrame->SetExportEngine(FExport, false);
    }
    FFrame->ClearErrors();
    return *FFrame;
}

void TDataTrans::BeginRun() {
    if (FRunning) throw Exception(L"上一次传输还没有结束，不能开始新的传输！");
    FRunning = true;
}

void TDataTrans::Load(StringView configStr) {
    TStringStream text(ToAnsi(configStr));
    FFrame->LoadFromStream(text);
}

// Loads a configuration text into the frame and answers whether a command in it ran the transfer.
bool TDataTrans::LoadRuns(TTransFrame& frame, StringView configStr) {
    int runs = 0;
    const auto before = frame.OnBeforeExecute;
    frame.OnBeforeExecute = [&](TTransFrame& sender, bool& allow) {
        ++runs;
        if (before) before(sender, allow);
    };
    auto restore = ScopeExit([&] { frame.OnBeforeExecute = before; });
    Load(configStr);
    return runs > 0;
}

// The caller's records are attached before the configuration text is loaded: a text whose command
// runs the transfer runs it with them, and it then runs no second time.
bool TDataTrans::RunRead(TTransFrame& frame, TRecordsText& out, const String* configStr) {
    FExport->SetStream(&out);
    auto detach = ScopeExit([&] { FExport->SetStream(nullptr); }); // flushes
    const bool ran = configStr && LoadRuns(frame, *configStr);
    if (!ran && frame.GetExportEngine() == Ref<ITransEngine>(FExport)) frame.Execute();
    // Records of a run that reported an error are not handed back as if it had succeeded.
    return !frame.ErrorReported();
}

bool TDataTrans::RunWrite(TTransFrame& frame, StringView dataStr, const String* configStr) {
    {
        TGivenText in(dataStr);
        FImport->SetStream(&in);
        auto detach = ScopeExit([&] { FImport->SetStream(nullptr); });
        const bool ran = configStr && LoadRuns(frame, *configStr);
        if (!ran && frame.GetImportEngine() == Ref<ITransEngine>(FImport)) frame.Execute();
    }
    // The export engine puts out what it still holds when it is closed (a device engine writes its
    // whole file then): a failure there fails the call.
    frame.Close();
    return !frame.ErrorReported();
}

HRESULT TDataTrans::ReadData(BSTR configStr, BSTR* result) {
    if (!result) return E_POINTER;
    *result = nullptr;
    return Call([&] {
        const Ref<IDataTrans> keep(this); // whoever lets go of the object while a box is open
        TRecordsText out;
        bool done = false;
        try {
            BeginRun();
            auto idle = ScopeExit([&] { FRunning = false; });
            TTransFrame& frame = GetFrame(EngineKind::Export, L"");
            auto close = ScopeExit([&] { frame.Close(); });
            const String config = FromBstr(configStr);
            done = RunRead(frame, out, &config);
        } catch (const Exception& e) {
            ShowError(e);
        }
        *result = done ? out.ToBstr() : TRecordsText().ToBstr();
    });
}

HRESULT TDataTrans::WriteData(BSTR configStr, BSTR dataStr, VARIANT_BOOL* result) {
    if (!result) return E_POINTER;
    *result = VARIANT_FALSE;
    return Call([&] {
        const Ref<IDataTrans> keep(this);
        bool ok = false;
        try {
            BeginRun();
            auto idle = ScopeExit([&] { FRunning = false; });
            TTransFrame& frame = GetFrame(EngineKind::Import, L"");
            auto close = ScopeExit([&] { frame.Close(); });
            const String config = FromBstr(configStr);
            ok = RunWrite(frame, BstrView(dataStr), &config);
        } catch (const Exception& e) {
            ShowError(e);
        }
        *result = ok ? VARIANT_TRUE : VARIANT_FALSE;
    });
}

HRESULT TDataTrans::BuildConfigStr(LONG transType, BSTR configStr, BSTR* result) {
    if (!result) return E_POINTER;
    *result = nullptr;
    return Call([&] {
        const Ref<IDataTrans> keep(this);
        String text;
        try {
            BeginRun();
            auto idle = ScopeExit([&] { FRunning = false; });
            TTransFrame& frame = GetFrame(transType, L"");
            frame.FrameConfig = nullptr;
            Load(FromBstr(configStr));
            if (frame.Configure()) {
                TStringStream saved;
                frame.SaveToStream(saved, false);
                text = FromAnsi(saved.DataString());
            }
        } catch (const Exception& e) {
            ShowError(e);
            text.clear();
        }
        *result = ComBstr(text).Detach();
    });
}

// The scheme page as the frame's first page for one wizard run; the frame lets go of it afterwards.
class TDataTrans::TSchemeRun {
public:
    TSchemeRun(TTransFrame& frame, StringView schemes, int kind) : FFrame(frame) {
        auto* page = new TQORTransConfig(nullptr, schemes);
        FPage = Ref<TQORTransConfig>::Adopt(page);
        page->SetFrame(&frame);
        page->SetFileKind(SchemeFileKind);
        page->SetTransType(kind);
        page->SetHintCaption(kind == 2 ? L"盘点传入配置" : L"盘点传出配置");
        frame.FrameConfig = page->FrameConfig();
    }
    ~TSchemeRun() {
        FFrame.FrameConfig = nullptr;
        FPage->SetFrame(nullptr);
    }
    TQORTransConfig& Page() { return *FPage; }

private:
    TTransFrame& FFrame;
    Ref<TQORTransConfig> FPage;
};

HRESULT TDataTrans::Schemes(int kind, BSTR* configStrs, BSTR schemes, BSTR dataStr, BSTR fieldStr, bool run,
                            BSTR* result) {
    if (!result || (run && !configStrs)) return E_POINTER;
    *result = nullptr;
    return Call([&] {
        const Ref<IDataTrans> keep(this);
        String text = run ? BuildResultJson(kind, L"", false, L"") : String();
        try {
            BeginRun();
            auto idle = ScopeExit([&] { FRunning = false; });
            TTransFrame& frame = GetFrame(kind == 2 ? EngineKind::Export : EngineKind::Import, FromBstr(fieldStr));
            const String given = run ? UnescapeSchemeText(FromBstr(*configStrs)) : FromBstr(schemes);
            TSchemeRun scheme(frame, given, kind);
            if (!frame.Configure()) {
                if (!run) text.clear();
            } else if (!run) {
                text = scheme.Page().GetSchemesText();
            } else {
                auto close = ScopeExit([&] { frame.Close(); });
                const String escaped = EscapeSchemeText(scheme.Page().GetSchemesText());
                ComBstr out(escaped);
                ::SysFreeString(std::exchange(*configStrs, out.Detach()));
                const int task = scheme.Page().Task();
                if (task == 0 || task == 1) {
                    if (kind == 2) {
                        TRecordsText records;
                        const bool ok = RunRead(frame, records);
                        const ComBstr data = ComBstr::Adopt(records.ToBstr());
                        text = BuildResultJson(kind, escaped, ok, ok ? data.ToString() : String());
                    } else {
                        text = BuildResultJson(kind, escaped, RunWrite(frame, BstrView(dataStr)), L"");
                    }
                }
            }
        } catch (const Exception& e) {
            ShowError(e);
            if (!run) text.clear();
        }
        *result = ComBstr(text).Detach();
    });
}

HRESULT TDataTrans::BuildConfigAndReadData(BSTR* configStrs, BSTR fieldStr, BSTR* result) {
    return Schemes(2, configStrs, nullptr, nullptr, fieldStr, true, result);
}
HRESULT TDataTrans::BuildConfigAndWriteData(BSTR* configStrs, BSTR dataStr, BSTR fieldStr, BSTR* result) {
    return Schemes(1, configStrs, nullptr, dataStr, fieldStr, true, result);
}
HRESULT TDataTrans::BuildReadConfigStr(BSTR configStrs, BSTR fieldStr, BSTR* result) {
    return Schemes(2, nullptr, configStrs, nullptr, fieldStr, false, result);
}
HRESULT TDataTrans::BuildWriteConfigStr(BSTR configStrs, BSTR fieldStr, BSTR* result) {
    return Schemes(1, nullptr, configStrs, nullptr, fieldStr, false, result);
}

// The object makes no claim to be safe for untrusted callers or data.
HRESULT TDataTrans::GetInterfaceSafetyOptions(REFIID, DWORD* supported, DWORD* enabled) {
    if (!supported || !enabled) return E_POINTER;
    *supported = *enabled = 0;
    return S_OK;
}
HRESULT TDataTrans::SetInterfaceSafetyOptions(REFIID, DWORD mask, DWORD enabled) {
    return (mask & enabled) == 0 ? S_OK : E_FAIL;
}

namespace {
bool Started = false;
}

void StartServer() {
    if (Started) return;
    ReadTwoDigitYearWindow(); // the wizard's date fields read two-digit years as the user set them
    StartFormulaLibrary();
    GetScriptHosts().Register(MakeRef<TNamedHostFactory>());
    InstallTransWizard();
    InstallLogForm();
    Started = true;
}

void StopServer() {
    if (!Started) return;
    FreeTransRegistries();
    StopFormulaLibrary();
    Loaded = false;
    Started = false;
}

void LeaveServer(bool processExit) noexcept {
    AbandonEngineFactories();
    if (processExit) return;
    try {
        if (Started) {
            FreeTransRegistries();
            StopFormulaLibrary();
        }
        // Also after an end in DllCanUnloadNow: no window of ours may outlive the code of its window
        // procedure, and no class of ours may stay registered on a module that is gone.
        Application().Finalize();
        ShutdownWindowLayer();
    } catch (...) {
        // The module goes either way.
    }
    Loaded = false;
    Started = false;
}
