// The library that this code is linked into: its file, its own type library (resource
// 1 TYPELIB), and the counts that decide whether it may be unloaded: the server locks taken through
// IClassFactory::LockServer and the live objects that it has handed out.
#pragma once

#include "runtime/Interface.h"
#include "runtime/String.h"
#include "runtime/Windows.h"

namespace ComModule {
// The full path of the module that holds this code (OwnModule); raises when the system cannot tell it.
String FileName();

void Lock() noexcept;
void Unlock() noexcept;
long LockCount() noexcept;
// True when no lock is held and no object lives.
bool CanUnload() noexcept;

// The type library embedded in the module; raises EComError when there is none.
Ref<ITypeLib> TypeLib();
// The type information of interface `iid` in the module's type library. For a dual interface it is
// the vtable side, through which DispInvoke calls the methods.
Ref<ITypeInfo> TypeInfoOf(const GUID& iid);
} // namespace ComModule

// A base (or member) of every object that the module hands out: it counts the object as live.
class TModuleObject {
public:
    TModuleObject() noexcept;
    TModuleObject(const TModuleObject&) noexcept : TModuleObject() {}
    TModuleObject& operator=(const TModuleObject&) noexcept { return *this; }
    ~TModuleObject();
};
