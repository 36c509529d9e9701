// The objects through which a test plays a control's container: its client site, the late-bound sinks
// of ambient properties and events, and the keys that its loop gives the active control. Each is a base that adds the
// members a test does not care about to a ComObject of the interfaces it lists.
#pragma once

#include "runtime/Interface.h"

// IDispatch answered by Invoke alone, with no type information and no names: how a container's
// ambient properties and a host's event sink are called.
template <class Base> class TInvokeOnly : public Base {
public:
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
};

// A client site with nothing to save, no moniker and no container.
template <class Base> class TPlainSite : public Base {
public:
    HRESULT STDMETHODCALLTYPE SaveObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
        *moniker = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** container) override {
        *container = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }
};

// A client site that the control asks for the container's ambient properties through Invoke.
using TDispatchSite = TInvokeOnly<TPlainSite<ComObject<IOleClientSite, IDispatch>>>;

// A host's sink of a control's event interface `Events`: the connection point asks for that
// interface and then calls Invoke.
template <const IID& Events> class TEventSink : public TInvokeOnly<ComObject<IDispatch>> {
protected:
    HRESULT QueryMore(REFIID iid, void** out) override {
        if (!IsEqualIID(iid, Events)) return E_NOINTERFACE;
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
};

// Whether the in-place active object `active` (if any) takes `msg`: a container's loop gives it every key
// message first, so that the control's own keys work.
inline bool TakenByActive(IOleInPlaceActiveObject* active, MSG& msg) {
    return msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST && active &&
           active->TranslateAcceleratorW(&msg) == S_OK;
}
