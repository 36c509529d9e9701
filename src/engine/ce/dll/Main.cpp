// Start-up of the device engine library: the creators of the two device engines, each initialised for
// its kind at once, the name, the description, the kinds it serves and the engines' pages. The remote
// API is bound when a device is first needed, not under the loader lock. Records of an export engine
// that was never finalised are not put on the device at detach, whose library may be gone by then; at
// process exit the remote API library may already be gone, so it is released only on unload.
#include "engine/ce/CeEngine.h"
#include "engine/ce/RemoteApi.h"
#include "engine/ce/forms/CeForms.h"
#include "engine/exports/EnginePort.h"
#include "engine/exports/LibraryMain.h"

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

void Unload() { RuvRAPI::Release(); }
} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    return EngineLibraryMain(instance, reason, reserved, Startup, Unload);
}
