#include "com/Registration.h"

#include "com/ComError.h"
#include "com/Server.h"
#include "runtime/Format.h"
#include "runtime/Handle.h"
#include "runtime/Interface.h"
#include "runtime/ScopeGuard.h"

namespace {
// Component categories of controls that may be driven by scripts and initialised from outside data.
constexpr GUID CatidSafeForScripting = detail::ParseGuid("7DD95801-9882-11CF-9FA9-00AA006C42C4");
constexpr GUID CatidSafeForInitializing = detail::ParseGuid("7DD95802-9882-11CF-9FA9-00AA006C42C4");

const wchar_t* ThreadingName(TThreadingModel model) {
    switch (model) {
    case TThreadingModel::Single: return nullptr;
    case TThreadingModel::Apartment: return L"Apartment";
    case TThreadingModel::Free: return L"Free";
    case TThreadingModel::Both: return L"Both";
    case TThreadingModel::Neutral: return L"Neutral";
    }
    return nullptr;
}

void AddProgId(std::vector<TRegEntry>& out, const wchar_t* progId, const TComClass& c, const String& clsid,
               const wchar_t* curVer) {
    const String key = progId;
    out.push_back({key, {}, String(c.Description)});
    out.push_back({key + L"\\CLSID", {}, clsid});
    if (curVer) out.push_back({key + L"\\CurVer", {}, String(curVer)});
}

// The module's type library, or none when the module carries no TYPELIB resource 1.
Ref<ITypeLib> LoadModuleTypeLib(StringView modulePath) {
    UniqueModule data(::LoadLibraryExW(String(modulePath).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!data) RaiseLastOSError(Format(L"不能载入模块 %s", modulePath));
    if (!::FindResourceW(data.Get(), MAKEINTRESOURCEW(1), L"TYPELIB")) return {};
    Ref<ITypeLib> lib;
    ComCheck(::LoadTypeLibEx(String(modulePath).c_str(), REGKIND_NONE, lib.Put()), L"载入类型库");
    return lib;
}

std::optional<TTypeLibId> IdOf(ITypeLib* lib, TLIBATTR* full = nullptr) {
    if (!lib) return std::nullopt;
    TLIBATTR* attr = nullptr;
    ComCheck(lib->GetLibAttr(&attr), L"取类型库属性");
    TTypeLibId id{attr->guid, attr->wMajorVerNum, attr->wMinorVerNum};
    if (full) *full = *attr;
    lib->ReleaseTLibAttr(attr);
    return id;
}

bool KeyExists(const String& key) {
    UniqueKey k;
    return ::RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, k.Put()) == ERROR_SUCCESS;
}
} // namespace

String GuidText(const GUID& guid) {
    wchar_t text[40];
    ::StringFromGUID2(guid, text, 40);
    return text;
}

std::vector<TRegEntry> ClassEntries(const TComClass& c, StringView modulePath, const std::optional<TTypeLibId>& lib) {
    const String clsid = GuidText(c.Clsid);
    const String key = L"CLSID\\" + clsid;
    std::vector<TRegEntry> out;
    out.push_back({key, {}, String(c.Description)});
    out.push_back({key + L"\\InprocServer32", {}, String(modulePath)});
    if (const wchar_t* model = ThreadingName(c.Threading))
        out.push_back({key + L"\\InprocServer32", L"ThreadingModel", String(model)});
    if (c.ProgId) out.push_back({key + L"\\ProgID", {}, String(c.ProgId)});
    if (c.VersionIndependentProgId)
        out.push_back({key + L"\\VersionIndependentProgID", {}, String(c.VersionIndependentProgId)});
    if (lib) {
        out.push_back({key + L"\\TypeLib", {}, GuidText(lib->Libid)});
        out.push_back({key + L"\\Version", {}, Format(L"%d.%d", lib->Major, lib->Minor)});
    }
    // A control is not marked Insertable: it belongs in containers that host controls, not in documents.
    if (c.Flags & ClassFlags::Control) {
        out.push_back({key + L"\\Control", {}, std::nullopt});
        out.push_back({key + L"\\MiscStatus", {}, Format(L"%d", int(c.MiscStatus))});
        if (c.ToolboxBitmap)
            out.push_back({key + L"\\ToolboxBitmap32", {}, Format(L"%s, %d", modulePath, c.ToolboxBitmap)});
    }
    if (c.Flags & (ClassFlags::SafeForScripting | ClassFlags::SafeForInitializing)) {
        const String categories = key + L"\\Implemented Categories";
        out.push_back({categories, {}, std::nullopt});
        if (c.Flags & ClassFlags::SafeForScripting)
            out.push_back({categories + L"\\" + GuidText(CatidSafeForScripting), {}, std::nullopt});
        if (c.Flags & ClassFlags::SafeForInitializing)
            out.push_back({categories + L"\\" + GuidText(CatidSafeForInitializing), {}, std::nullopt});
    }
    if (c.ProgId) AddProgId(out, c.ProgId, c, clsid, nullptr);
    if (c.VersionIndependentProgId) AddProgId(out, c.VersionIndependentProgId, c, clsid, c.ProgId);
    return out;
}

void WriteEntries(std::span<const TRegEntry> entries) {
    for (const TRegEntry& e : entries) {
        UniqueKey key;
        LSTATUS status = ::RegCreateKeyExW(HKEY_CLASSES_ROOT, e.Key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           KEY_WRITE, nullptr, key.Put(), nullptr);
        if (status == ERROR_SUCCESS && e.Value)
            status = ::RegSetValueExW(key.Get(), e.Name.empty() ? nullptr : e.Name.c_str(), 0, REG_SZ,
                                      reinterpret_cast<const BYTE*>(e.Value->c_str()),
                                      DWORD(e.Value->size() + 1) * DWORD(sizeof(wchar_t)));
        if (status != ERROR_SUCCESS) {
            ::SetLastError(DWORD(status));
            RaiseLastOSError(Format(L"不能写注册表项 HKEY_CLASSES_ROOT\\%s", e.Key));
        }
    }
}

void DeleteEntries(std::span<const TRegEntry> entries) {
    // Every key is tried; the first failure is raised at the end.
    LSTATUS failure = ERROR_SUCCESS;
    const String* failedKey = nullptr;
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        const LSTATUS status = ::RegDeleteKeyW(HKEY_CLASSES_ROOT, e->Key.c_str());
        // Missing: written by nobody or already gone. Access denied: it holds keys that are not ours.
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND && status != ERROR_ACCESS_DENIED && !failedKey) {
            failure = status;
            failedKey = &e->Key;
        }
    }
    if (failedKey) {
        ::SetLastError(DWORD(failure));
        RaiseLastOSError(Format(L"不能删除注册表项 HKEY_CLASSES_ROOT\\%s", *failedKey));
    }
}

namespace {
std::vector<TRegEntry> ServerEntries(std::span<const TComClass> classes, StringView modulePath,
                                     const std::optional<TTypeLibId>& lib) {
    std::vector<TRegEntry> all;
    for (const TComClass& c : classes) {
        auto entries = ClassEntries(c, modulePath, lib);
        all.insert(all.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    }
    return all;
}

void UnregisterTypeLib(const TLIBATTR& attr) {
    // Without its version key the library is not registered here, and there is nothing to remove.
    const String key = Format(L"TypeLib\\%s\\%x.%x", GuidText(attr.guid), attr.wMajorVerNum, attr.wMinorVerNum);
    if (!KeyExists(key)) return;
    ComCheck(::UnRegisterTypeLib(attr.guid, attr.wMajorVerNum, attr.wMinorVerNum, attr.lcid, attr.syskind),
             L"注销类型库");
}
} // namespace

void RegisterServer(std::span<const TComClass> classes, StringView modulePath) {
    const Ref<ITypeLib> lib = LoadModuleTypeLib(modulePath);
    TLIBATTR attr{};
    const auto libId = IdOf(lib.Get(), &attr);
    const auto entries = ServerEntries(classes, modulePath, libId);
    bool done = false;
    auto rollBack = ScopeExit([&] {
        if (done) return;
        DeleteEntries(entries);
        if (libId) UnregisterTypeLib(attr);
    });
    if (lib)
        ComCheck(::RegisterTypeLib(lib.Get(), const_cast<wchar_t*>(String(modulePath).c_str()), nullptr),
                 L"注册类型库");
    WriteEntries(entries);
    done = true;
}

void UnregisterServer(std::span<const TComClass> classes, StringView modulePath) {
    const Ref<ITypeLib> lib = LoadModuleTypeLib(modulePath);
    TLIBATTR attr{};
    const auto libId = IdOf(lib.Get(), &attr);
    DeleteEntries(ServerEntries(classes, modulePath, libId));
    if (libId) UnregisterTypeLib(attr);
}
