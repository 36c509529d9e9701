#include "server/dll/DataTrans.h"

#include "com/ComBstr.h"
#include "com/Module.h"
#include "runtime/MessageBox.h"
#include "runtime/ScopeGuard.h"
#include "server/formula/SyntaxListener.h"
#include "server/loader/LibEngine.h"
#include "server/resources/ResourceList.h"
#include "server/script/NamedHost.h"
#include "server/transfer/RecordsText.h"

namespace {
bool Prepared = false; // the engine libraries of this process are written and loaded

String ServerFolder() {
    const String file = ComModule::FileName();
    const size_t slash = file.find_last_of(L"\\/");
    return slash == String::npos ? String(L".") : file.substr(0, slash);
}

void ShowError(const Exception& e) { ShowMessageBox(e.Message(), L"错误", MB_OK | MB_ICONERROR); }

// The configuration and scheme forms come with the wizard; until then these methods say so.
HRESULT NoWizard() {
    return ComCall(IidOf<IDataTrans>(), [] { throw EComError(L"配置向导和方案管理尚未提供。", E_NOTIMPL); });
}
} // namespace

void TDataEvent::Message(int32_t kind, AnsiView text) {
    static constexpr unsigned icons[] = {0, MB_ICONINFORMATION, MB_ICONWARNING, MB_ICONERROR};
    ShowMessageBox(FromAnsi(text), L"提示", MB_OK | icons[kind & MessageKind::SeverityMask]);
}

TDataTrans::TDataTrans() {
    if (Prepared) return;
    const String folder = ServerFolder();
    WriteEmbeddedLibraries(ComModule::Handle(), folder);
    LoadEngineFolder(folder);
    Prepared = true;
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
            Load(FromBstr(configStr));
            if (frame.GetExportEngine() == Ref<ITransEngine>(FExport)) {
                FExport->SetStream(&out);
                auto detach = ScopeExit([&] { FExport->SetStream(nullptr); }); // flushes
                frame.Execute();
            }
            // Records of a run that reported an error are not handed back as if it had succeeded.
            done = !frame.ErrorReported();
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
            Load(FromBstr(configStr));
            if (frame.GetImportEngine() == Ref<ITransEngine>(FImport)) {
                TStringStream in(ToAnsi(FromBstr(dataStr)));
                FImport->SetStream(&in);
                auto detach = ScopeExit([&] { FImport->SetStream(nullptr); });
                frame.Execute();
            }
            // The export engine puts out what it still holds when it is closed (a device engine writes
            // its whole file then): a failure there fails the call.
            frame.Close();
            ok = !frame.ErrorReported();
        } catch (const Exception& e) {
            ShowError(e);
        }
        *result = ok ? VARIANT_TRUE : VARIANT_FALSE;
    });
}

HRESULT TDataTrans::BuildConfigStr(LONG, BSTR, BSTR* result) {
    if (result) *result = nullptr;
    return NoWizard();
}
HRESULT TDataTrans::BuildConfigAndReadData(BSTR*, BSTR, BSTR* result) {
    if (result) *result = nullptr;
    return NoWizard();
}
HRESULT TDataTrans::BuildConfigAndWriteData(BSTR*, BSTR, BSTR, BSTR* result) {
    if (result) *result = nullptr;
    return NoWizard();
}
HRESULT TDataTrans::BuildReadConfigStr(BSTR, BSTR, BSTR* result) {
    if (result) *result = nullptr;
    return NoWizard();
}
HRESULT TDataTrans::BuildWriteConfigStr(BSTR, BSTR, BSTR* result) {
    if (result) *result = nullptr;
    return NoWizard();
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
    StartFormulaLibrary();
    GetScriptHosts().Register(MakeRef<TNamedHostFactory>());
    Started = true;
}

void StopServer() {
    if (!Started) return;
    FreeTransRegistries();
    StopFormulaLibrary();
    Started = false;
}
