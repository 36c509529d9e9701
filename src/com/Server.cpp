#include "com/Server.h"

#include "com/ComError.h"
#include "com/Registration.h"
#include "runtime/ScopeGuard.h"

void TComServer::Start() {
    ::AcquireSRWLockExclusive(&FStartLock);
    auto unlock = ScopeExit([&] { ::ReleaseSRWLockExclusive(&FStartLock); });
    if (FStarted) return;
    if (FStart) FStart();
    FStarted = true;
}

HRESULT TComServer::GetClassObject(REFCLSID clsid, REFIID iid, void** out) noexcept {
    if (!out) return E_POINTER;
    *out = nullptr;
    for (const TComClass& c : FClasses) {
        if (!IsEqualCLSID(c.Clsid, clsid)) continue;
        Ref<IClassFactory> factory;
        const HRESULT hr = ComCall([&] {
            Start();
            factory = MakeRef<TClassFactory>(c.Creator);
        });
        return FAILED(hr) ? hr : factory->QueryInterface(iid, out);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT TComServer::CanUnloadNow() noexcept {
    ::AcquireSRWLockExclusive(&FStartLock);
    auto unlock = ScopeExit([&] { ::ReleaseSRWLockExclusive(&FStartLock); });
    if (!ComModule::CanUnload()) return S_FALSE;
    // A library without an end keeps what its start-up made for as long as it stays loaded.
    if (FStarted && FStop) {
        try {
            FStop();
        } catch (...) {
            return S_FALSE;
        }
        FStarted = false;
    }
    return S_OK;
}

HRESULT TComServer::RegisterServer() noexcept {
    return ComCall([&] { ::RegisterServer(FClasses, ComModule::FileName()); });
}

HRESULT TComServer::UnregisterServer() noexcept {
    return ComCall([&] { ::UnregisterServer(FClasses, ComModule::FileName()); });
}
