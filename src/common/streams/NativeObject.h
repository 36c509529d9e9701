// The two bases of our interface-implementing classes and the way back from an interface reference
// to the object behind it.
#pragma once

#include "runtime/Interface.h"

// The root of every object that implements our interfaces.
class TNativeBase {
public:
    virtual ~TNativeBase() = default;
};

struct INativeObject : IUnknown {
    virtual TNativeBase* STDMETHODCALLTYPE GetNativeObject() = 0;
};
VT_UUID(INativeObject, "6CF1A28D-70D6-4AAC-843C-925EB26A1D39")

// An interface object without reference counting: AddRef and Release return 1 and never free; the
// owner frees the object itself.
template <class... Interfaces> class TIntfObject : public TNativeBase, public INativeObject, public Interfaces... {
public:
    TIntfObject() = default;
    TIntfObject(const TIntfObject&) = delete;
    TIntfObject& operator=(const TIntfObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IidOf<INativeObject>()))
            *out = static_cast<INativeObject*>(this);
        else
            (void)((IsEqualIID(iid, IidOf<Interfaces>()) ? (*out = static_cast<Interfaces*>(this), true) : false) ||
                   ...);
        return *out ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    TNativeBase* STDMETHODCALLTYPE GetNativeObject() override { return this; }
};

// A reference-counted interface object: it starts with one reference, which Ref<>::Adopt takes.
template <class... Interfaces> class TNativeIntfObject : public TNativeBase,
                                                         public ComObject<INativeObject, Interfaces...> {
public:
    TNativeBase* STDMETHODCALLTYPE GetNativeObject() override { return this; }
    using ComObject<INativeObject, Interfaces...>::AddRef;
    using ComObject<INativeObject, Interfaces...>::Release;
    // Releases obj unless it is nil; returns nil for the caller's variable.
    static std::nullptr_t Release(TNativeIntfObject* obj) {
        if (obj) obj->Release();
        return nullptr;
    }
};

// The object behind an interface reference of one of our classes; nil for nil and for a reference
// that does not lead to one.
TNativeBase* GetImplementingObject(IUnknown* intf);
template <class T> T* GetImplementingObject(IUnknown* intf) { return dynamic_cast<T*>(GetImplementingObject(intf)); }
