// Start-up of the text engine library: the flat scroll bars of the control kit, the creators of the two
// text engines, the name, the description and the kinds it serves. Nothing else runs under the loader
// lock: the scroll-bar hook only takes its place in the window layer, and makes no window. The engines
// call only the system and our own code on the way out.
#include "controls/ScrollBarHook.h"
#include "engine/exports/EnginePort.h"
#include "engine/exports/LibraryMain.h"
#include "engine/text/TxtExport.h"
#include "engine/text/TxtImport.h"
#include "engine/text/forms/Forms.h"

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

void Unload() { SetScrollBarPacking(false); }
} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    return EngineLibraryMain(instance, reason, reserved, Startup, Unload);
}
