// The four exports of the test library.
#include "Echo.h"
#include "com/Server.h"

namespace {
constexpr TComClass Classes[] = {
    {__uuidof(Echo), L"ComTest.Echo.1", L"ComTest.Echo", L"Echo Object", TThreadingModel::Apartment,
     &CreateComObject<TEcho>},
    {__uuidof(EchoControl), L"ComTest.EchoControl.1", L"ComTest.EchoControl", L"EchoControl Control",
     TThreadingModel::Apartment, &CreateComObject<TEcho>,
     ClassFlags::Control | ClassFlags::SafeForScripting | ClassFlags::SafeForInitializing,
     OLEMISC_ACTSLIKELABEL | OLEMISC_SIMPLEFRAME, 2},
};

constinit TComServer Server(Classes);
} // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) { return Server.GetClassObject(clsid, iid, out); }
STDAPI DllCanUnloadNow() { return Server.CanUnloadNow(); }
STDAPI DllRegisterServer() { return Server.RegisterServer(); }
STDAPI DllUnregisterServer() { return Server.UnregisterServer(); }
