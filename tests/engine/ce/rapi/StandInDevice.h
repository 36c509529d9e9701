// The stand-in remote API as the device tests use it, inside a test's folder: device\ holds the files
// that the stand-in serves as the handheld's, and driver\ is where the engine looks for rapi.dll, which
// holds nothing until InstallStandIn puts the stand-in there.
#pragma once

#include "support/Files.h"
#include "support/Gbk.h"
#include "support/TempFolder.h"

// Makes both folders and points the stand-in and the engine's search at them.
inline void PrepareStandIn(const TTempFolder& folder) {
    ::CreateDirectoryW(folder.File(L"device").c_str(), nullptr);
    ::CreateDirectoryW(folder.File(L"driver").c_str(), nullptr);
    ::SetEnvironmentVariableW(L"VT_RAPI_ROOT", folder.File(L"device").c_str());
    ::SetEnvironmentVariableW(L"VT_RAPI_FAIL", nullptr);
    ::SetDllDirectoryW(folder.File(L"driver").c_str());
}

// The driver is installed: the stand-in at `standIn` goes where the engine looks for it.
inline void InstallStandIn(const TTempFolder& folder, const String& standIn) {
    ::CopyFileW(standIn.c_str(), folder.File(L"driver\\rapi.dll").c_str(), TRUE);
}

// The sessions that the loaded stand-in holds open; -1 when it is not loaded.
inline int32_t StandInSessions() {
    HMODULE rapi = ::GetModuleHandleW(L"rapi.dll");
    auto count = rapi ? reinterpret_cast<int32_t(__stdcall*)()>(
                            reinterpret_cast<void*>(::GetProcAddress(rapi, "StandInSessions")))
                      : nullptr;
    return count ? count() : -1;
}

inline void PutDeviceFile(const TTempFolder& folder, const wchar_t* name, StringView text) {
    WriteFileBytes(folder.File(String(L"device\\") + name), Gbk(text));
}

// The text of a file on the handheld, or "<missing>".
inline String DeviceFile(const TTempFolder& folder, const wchar_t* name) {
    const String path = folder.File(String(L"device\\") + name);
    if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return L"<missing>";
    return FromGbkBytes(ReadFileBytes(path));
}
