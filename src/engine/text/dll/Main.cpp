// Start-up of the text engine library: the flat scroll bars of the control kit, the creators of the two
// text engines, the name, the description and the kinds it serves. Nothing else runs under the loader
// lock: the scroll-bar hook only takes its place in the window layer, and makes no window.
#include "controls/ScrollBarHook.h"
#include "engine/exports/EnginePort.h"
#include "engine/text/TxtExport.h"
#include "engine/text/TxtImport.h"
#include "engine/text/forms/Forms.h"
#include "ui/controls/Platform.h"
#include "ui/forms/Application.h"

namespace {
Ref<ITransEngine> CreateImport() { return Ref<ITransEngine>::Adopt(new TTxtImport); }
Ref<ITransEngine> CreateExport() { return Ref<ITransEngine>::Adopt(new TTxtExport); }

void Startup() {
    SetScrollBarPacking(true);
    SetEngineCreator(EngineKind::Import, CreateImport);
    SetEngineCreator(EngineKind::Export, CreateExport);
    SetEngineInfo(L"文本文件", L"对任意字符串分隔的行和任意字符串分隔的列的纯文本文件分解或合成。",
                  EngineKind::Import | EngineKind::Export);
    RegisterTextEngineForms();
}
} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        ::DisableThreadLibraryCalls(instance);
        Startup();
        break;
    case DLL_PROCESS_DETACH:
        // Also at process exit: an export engine that was never finalised still writes what it holds.
        // The engines call only the system and our own code on the way out.
        FinalizeEnginePort();
        // On FreeLibrary the window classes go, so that a later load finds none with a dead procedure.
        if (!reserved) {
            SetScrollBarPacking(false);
            Application().Finalize();
            ShutdownWindowLayer();
        }
        break;
    default: break;
    }
    return TRUE;
}
