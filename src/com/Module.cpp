#include "com/Module.h"

#include <atomic>

#include "com/ComError.h"
#include "runtime/Exception.h"
#include "runtime/OwnModule.h"

namespace {
// Constant-initialised and trivially destroyed, so nothing runs for them at load or unload.
constinit std::atomic<long> locks{0};
constinit std::atomic<long> objects{0};
} // namespace

namespace ComModule {
String FileName() {
    String name = OwnModuleFileName();
    if (name.empty()) RaiseLastOSError(L"取模块文件名");
    return name;
}

void Lock() noexcept { ++locks; }
void Unlock() noexcept { --locks; }
long LockCount() noexcept { return locks; }
bool CanUnload() noexcept { return locks == 0 && objects == 0; }

Ref<ITypeLib> TypeLib() {
    Ref<ITypeLib> lib;
    ComCheck(::LoadTypeLibEx(FileName().c_str(), REGKIND_NONE, lib.Put()), L"载入类型库");
    return lib;
}

Ref<ITypeInfo> TypeInfoOf(const GUID& iid) {
    Ref<ITypeInfo> info;
    ComCheck(TypeLib()->GetTypeInfoOfGuid(iid, info.Put()), L"取类型信息");
    TYPEATTR* attr = nullptr;
    ComCheck(info->GetTypeAttr(&attr), L"取类型属性");
    const bool dual = attr->typekind == TKIND_DISPATCH && (attr->wTypeFlags & TYPEFLAG_FDUAL);
    info->ReleaseTypeAttr(attr);
    if (!dual) return info;
    HREFTYPE vtableSide = 0;
    ComCheck(info->GetRefTypeOfImplType(-1, &vtableSide), L"取双重接口");
    Ref<ITypeInfo> side;
    ComCheck(info->GetRefTypeInfo(vtableSide, side.Put()), L"取双重接口");
    return side;
}
} // namespace ComModule

TModuleObject::TModuleObject() noexcept { ++objects; }
TModuleObject::~TModuleObject() { --objects; }
