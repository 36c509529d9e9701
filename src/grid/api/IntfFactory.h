// Implementations of the grid interfaces by interface id, without naming a class. Creators are asked
// from the last registered to the first, so a creator registered later takes precedence over the
// library's own. The registry exists between InitGridIntfFactory and DoneGridIntfFactory, which the
// library's start-up and shut-down call; nothing registers itself.
#pragma once

#include "grid/api/GridDataIntf.h"
#include "runtime/Exception.h"
#include "runtime/Interface.h"

VT_EXCEPTION(EClassNotFound, Exception);

// Sets Obj to a new object when it knows the id and leaves it empty otherwise; it may give any
// interface of the new object.
using TGridIntfCreator = void (*)(const GUID& IID, Ref<IUnknown>& Obj);

void InitGridIntfFactory();
void DoneGridIntfFactory();

// Appends a creator; nil and a creator already registered are ignored.
void RegisterGridIntfCreator(TGridIntfCreator Creator);

// Obj answers IID. Raises EClassNotFound when no creator gives such an object (Obj then stays empty);
// what a creator raises passes unchanged.
void CreateGridIntf(const GUID& IID, Ref<IUnknown>& Obj);
void CreateGridData(Ref<IGridData>& Data);

template <class I> Ref<I> CreateGridIntf() {
    Ref<IUnknown> obj;
    CreateGridIntf(IidOf<I>(), obj);
    return Ref<I>::Adopt(static_cast<I*>(obj.Detach()));
}
