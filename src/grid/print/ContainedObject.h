// An object that lives inside another and counts its references on its owner, so that a reference to
// the part keeps the whole alive.
#pragma once

#include "runtime/Interface.h"

template <class I> class TContainedObject : public I {
public:
    explicit TContainedObject(IUnknown& Owner) : FOwner(&Owner) {}
    TContainedObject(const TContainedObject&) = delete;
    TContainedObject& operator=(const TContainedObject&) = delete;
    virtual ~TContainedObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IidOf<I>())) return E_NOINTERFACE;
        *out = static_cast<I*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return FOwner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return FOwner->Release(); }

private:
    IUnknown* FOwner;
};
