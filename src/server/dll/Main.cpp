// The exports of the transfer server: the four of an in-process COM server and GetDataTrans, for hosts
// that do not go through COM creation.
#include "com/Server.h"
#include "server/dll/DataTrans.h"

namespace {
constexpr TComClass Classes[] = {
    {__uuidof(DataTrans), L"Transport.DataTrans.1", L"Transport.DataTrans", L"DataTrans Object",
     TThreadingModel::Apartment, &CreateComObject<TDataTrans>},
};

constinit TComServer Server(Classes, &StartServer, &StopServer);
} // namespace

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) { return Server.GetClassObject(clsid, iid, out); }
STDAPI DllCanUnloadNow() { return Server.CanUnloadNow(); }
STDAPI DllRegisterServer() { return Server.RegisterServer(); }
STDAPI DllUnregisterServer() { return Server.UnregisterServer(); }

// A new DataTrans object, initialised as COM creation would.
extern "C" HRESULT __stdcall GetDataTrans(IDataTrans** intf) {
    if (!intf) return E_POINTER;
    *intf = nullptr;
    return ComCall(IidOf<IDataTrans>(), [&] {
        Server.Start();
        *intf = MakeRef<TDataTrans>().Detach();
    });
}

// The server ends in DllCanUnloadNow, where it may free the engine libraries. At detach it frees no
// library and waits for nothing: what a host let go of without asking stays loaded.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
    if (reason == DLL_PROCESS_DETACH) LeaveServer(reserved != nullptr);
    return TRUE;
}
