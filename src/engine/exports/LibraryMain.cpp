#include "engine/exports/LibraryMain.h"

#include "engine/exports/EnginePort.h"
#include "ui/controls/Platform.h"
#include "ui/forms/Application.h"

BOOL EngineLibraryMain(HINSTANCE instance, DWORD reason, LPVOID reserved, void (*startup)(), void (*unload)()) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        ::DisableThreadLibraryCalls(instance);
        startup();
        break;
    case DLL_PROCESS_DETACH:
        FinalizeEnginePort();
        if (!reserved) {
            unload();
            Application().Finalize();
            ShutdownWindowLayer();
        }
        break;
    default: break;
    }
    return TRUE;
}
