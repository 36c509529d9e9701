// Automation objects: IDispatch served from the module's type library for a dual interface, with
// IProvideClassInfo and ISupportErrorInfo. A class derives from
//     TAutoObject<IDual, CoClass, IMore...>
// implements the methods of IDual (each body through Call), and lists further interfaces in IMore.
#pragma once

#include <utility>

#include "com/ComError.h"
#include "com/Module.h"
#include "runtime/Interface.h"

template <class Dual, class CoClass, class... More>
class TAutoObject : public ComObject<Dual, ISupportErrorInfo, IProvideClassInfo, More...>, private TModuleObject {
public:
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (index != 0) return DISP_E_BADINDEX;
        return Call([&] { *out = Ref<ITypeInfo>(TypeInfo()).Detach(); });
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
        ITypeInfo* info = nullptr;
        const HRESULT hr = Call([&] { info = TypeInfo(); });
        return FAILED(hr) ? hr : ::DispGetIDsOfNames(info, names, count, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argError) override {
        if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
        ITypeInfo* info = nullptr;
        const HRESULT hr = Call([&] { info = TypeInfo(); });
        if (FAILED(hr)) return hr;
        // A method that fails leaves its error object; DispInvoke moves its text into `exception`.
        return ::DispInvoke(static_cast<Dual*>(this), info, id, flags, params, result, exception, argError);
    }

    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override {
        return IsEqualIID(iid, IidOf<Dual>()) ? S_OK : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        return Call([&] {
            Ref<ITypeInfo> info;
            ComCheck(ComModule::TypeLib()->GetTypeInfoOfGuid(IidOf<CoClass>(), info.Put()), L"取类信息");
            *out = info.Detach();
        });
    }

protected:
    TAutoObject() = default;

    // Runs a method body of the dual interface; see ComCall.
    template <class F> static HRESULT Call(F&& body) noexcept { return ComCall(IidOf<Dual>(), std::forward<F>(body)); }

    // IDispatch is the dual interface itself. A class that answers more through QueryMore passes
    // what it does not know to this one.
    HRESULT QueryMore(REFIID iid, void** out) override {
        if (!IsEqualIID(iid, IID_IDispatch)) return E_NOINTERFACE;
        *out = static_cast<Dual*>(this);
        this->AddRef();
        return S_OK;
    }

private:
    ITypeInfo* TypeInfo() {
        if (!FTypeInfo) FTypeInfo = ComModule::TypeInfoOf(IidOf<Dual>());
        return FTypeInfo.Get();
    }

    Ref<ITypeInfo> FTypeInfo; // loaded on first use; the system keeps loaded type libraries cached
};
