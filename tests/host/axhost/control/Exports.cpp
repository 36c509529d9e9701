// The four exports of the test control library.
#include "TestControl.h"
#include "com/Server.h"

namespace {
// One table row holds the control's class id, ProgIDs, factory and flags, and the exports pass
// their calls to the server object built on that table.
constexpr TComClass Classes[] = {
    {__uuidof(AxTestControl), L"AxTest.AxTestControl.1", L"AxTest.AxTestControl", L"AxTest Control",
     TThreadingModel::Apartment, &CreateComObject<TTestControl>,
     ClassFlags::Control | ClassFlags::SafeForScripting | ClassFlags::SafeForInitializing,
     OLEMISC_RECOMPOSEONRESIZE | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST | OLEMISC_INSIDEOUT, 0},
};

// constinit makes the compiler reject run-time initialization, so the server is ready before an
// export can be called.
constinit TComServer Server(Classes);
} // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) { return Server.GetClassObject(clsid, iid, out); }
STDAPI DllCanUnloadNow() { return Server.CanUnloadNow(); }
STDAPI DllRegisterServer() { return Server.RegisterServer(); }
STDAPI DllUnregisterServer() { return Server.UnregisterServer(); }
