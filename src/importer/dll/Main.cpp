// The exports of the card importer's library: the four of an in-process server with one control.
#include "com/Server.h"
#include "importer/dll/VanteronActiveXForm.h"

namespace {
constexpr TComClass Classes[] = {
    {__uuidof(VanteronView), L"Vanteron.VanteronView.1", L"Vanteron.VanteronView", L"VanteronView Control",
     TThreadingModel::Apartment, &CreateComObject<TVanteronView>,
     ClassFlags::Control | ClassFlags::SafeForScripting | ClassFlags::SafeForInitializing,
     OLEMISC_ACTSLIKELABEL | OLEMISC_SIMPLEFRAME, 2},
};

constinit TComServer Server(Classes, &StartVanteron);
} // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) { return Server.GetClassObject(clsid, iid, out); }
STDAPI DllCanUnloadNow() { return Server.CanUnloadNow(); }
STDAPI DllRegisterServer() { return Server.RegisterServer(); }
STDAPI DllUnregisterServer() { return Server.UnregisterServer(); }

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
    // At process exit the system libraries may be gone already: end only on FreeLibrary.
    if (reason == DLL_PROCESS_DETACH && !reserved) StopVanteron();
    return TRUE;
}
