// The class object of one class: creates instances through the class's creator function.
#pragma once

#include "com/Module.h"
#include "runtime/Interface.h"

// Makes a new object and returns its IUnknown; raises on failure.
using TCreator = Ref<IUnknown> (*)();

// The creator of a class T made with MakeRef (a ComObject).
template <class T> Ref<IUnknown> CreateComObject() { return MakeRef<T>().template As<IUnknown>(); }

class TClassFactory : public ComObject<IClassFactory>, private TModuleObject {
public:
    explicit TClassFactory(TCreator creator) noexcept : FCreator(creator) {}

    // Aggregation is not offered: an outer object gets CLASS_E_NOAGGREGATION.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    TCreator FCreator;
};
