#include "server/resources/ResourceList.h"

#include "runtime/Format.h"
#include "runtime/Handle.h"
#include "runtime/StrUtils.h"

namespace {
bool IsId(LPCWSTR p) { return IS_INTRESOURCE(p); }

struct TEnumState {
    std::vector<TResList::TEntry>* Entries;
    TResList::TEntry Type;
};

BOOL CALLBACK OnName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
    auto& state = *reinterpret_cast<TEnumState*>(param);
    TResList::TEntry entry = state.Type;
    if (IsId(name))
        entry.NameId = WORD(reinterpret_cast<ULONG_PTR>(name));
    else
        entry.Name = name;
    state.Entries->push_back(std::move(entry));
    return TRUE;
}

BOOL CALLBACK OnType(HMODULE module, LPWSTR type, LONG_PTR param) {
    auto& state = *reinterpret_cast<TEnumState*>(param);
    state.Type = {};
    if (IsId(type))
        state.Type.TypeId = WORD(reinterpret_cast<ULONG_PTR>(type));
    else
        state.Type.Type = type;
    ::EnumResourceNamesW(module, type, OnName, param);
    return TRUE;
}

LPCWSTR ResourceKey(const String& text, WORD id) { return text.empty() ? MAKEINTRESOURCEW(id) : text.c_str(); }

// Writes `size` bytes to `target` through a file beside it; false when anything fails.
bool ReplaceFile(const String& target, const void* data, DWORD size) {
    const String temporary = Format(L"%s.%u.tmp", target, unsigned(::GetCurrentProcessId()));
    bool written = false;
    {
        HANDLE h =
            ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        DWORD done = 0;
        written = ::WriteFile(h, data, size, &done, nullptr) && done == size && ::FlushFileBuffers(h);
        written = ::CloseHandle(h) && written;
    }
    if (written && ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    ::DeleteFileW(temporary.c_str());
    return false;
}
} // namespace

TResList::TResList(HMODULE module) {
    TEnumState state{&FEntries, {}};
    ::EnumResourceTypesW(module, OnType, reinterpret_cast<LONG_PTR>(&state));
}

void WriteEmbeddedLibraries(HMODULE module, StringView folder) {
    const TResList list(module);
    for (int i = 0; i < list.Count(); ++i) {
        const auto& entry = list.Item(i);
        if (entry.Name.empty()) continue;
        const String fileName = StringReplace(entry.Name, L"_", L".");
        if (!EndsText(L".dll", fileName)) continue;
        HRSRC info =
            ::FindResourceW(module, ResourceKey(entry.Name, entry.NameId), ResourceKey(entry.Type, entry.TypeId));
        HGLOBAL loaded = info ? ::LoadResource(module, info) : nullptr;
        const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
        if (!bytes) continue;
        ReplaceFile(String(folder) + L"\\" + fileName, bytes, ::SizeofResource(module, info));
    }
}
