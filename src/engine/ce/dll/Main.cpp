// Start-up of the device engine library: the creators of the two device engines, each initialised for
// its kind at once, the name, the description, the kinds it serves and the engines' pages. The remote
// API is bound when a device is first needed, not under the loader lock.
#include "engine/ce/CeEngine.h"
#include "engine/ce/RemoteApi.h"
#include "engine/ce/forms/CeForms.h"
#include "engine/exports/EnginePort.h"
#include "ui/controls/Platform.h"
#include "ui/forms/Application.h"

namespace {
template <class Engine, int32_t Kind> Ref<ITransEngine> Create() {
    auto engine = Ref<ITransEngine>::Adopt(new Engine);
    engine->Init(Kind);
    return engine;
}

void Startup() {
    SetEngineCreator(EngineKind::Import, Create<TCeTxtImPort, EngineKind::Import>);
    SetEngineCreator(EngineKind::Export, Create<TCeTxtExport, EngineKind::Export>);
    SetEngineInfo(L"WinCe设备文本格式", L"WinCe设备盘点数据文本格式导入导出", EngineKind::Import | EngineKind::Export);
    RegisterCeEngineForms();
}
} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        ::DisableThreadLibraryCalls(instance);
        Startup();
        break;
    case DLL_PROCESS_DETACH:
        // Handles that are left go; records of an export engine that was never finalised are not put
        // on the device, whose library may be gone by now.
        FinalizeEnginePort();
        // At process exit the remote API library may already be gone; it is released only on unload.
        // On FreeLibrary the window classes go too, so that a later load finds none with a dead procedure.
        if (!reserved) {
            RuvRAPI::Release();
            Application().Finalize();
            ShutdownWindowLayer();
        }
        break;
    default: break;
    }
    return TRUE;
}
