#include "com/ClassFactory.h"

#include "com/ComError.h"

HRESULT TClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    Ref<IUnknown> object;
    const HRESULT hr = ComCall(IID_IClassFactory, [&] { object = FCreator(); });
    if (FAILED(hr)) return hr;
    return object ? object->QueryInterface(iid, out) : E_UNEXPECTED;
}

HRESULT TClassFactory::LockServer(BOOL lock) {
    if (lock)
        ComModule::Lock();
    else
        ComModule::Unlock();
    return S_OK;
}
