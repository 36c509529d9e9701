// A stand-in for the remote API of a handheld device, for the tests: the device's files live in the
// local folder that VT_RAPI_ROOT names. VT_RAPI_FAIL tells it to fail: "init" refuses the session,
// "read" and "write" refuse every read or write, "short" takes only half of each write, and "close"
// closes a file but says that it could not.
#include <cstdint>

#include "runtime/String.h"
#include "runtime/Windows.h"

namespace {
LONG gSessions = 0;
DWORD gLastError = 0;

String Env(const wchar_t* name) {
    wchar_t value[MAX_PATH];
    const DWORD n = ::GetEnvironmentVariableW(name, value, MAX_PATH);
    return n > 0 && n < MAX_PATH ? String(value, n) : String();
}

bool Failing(const wchar_t* what) { return Env(L"VT_RAPI_FAIL") == what; }

template <class T> T Keep(T result) {
    gLastError = ::GetLastError();
    return result;
}
} // namespace

extern "C" {
HRESULT __stdcall CeRapiInit() {
    if (Failing(L"init")) {
        gLastError = ERROR_NOT_READY;
        return E_FAIL;
    }
    ::InterlockedIncrement(&gSessions);
    return S_OK;
}

HRESULT __stdcall CeRapiUninit() {
    ::InterlockedDecrement(&gSessions);
    return S_OK;
}

// Sessions opened and not yet closed.
int32_t __stdcall StandInSessions() { return gSessions; }

HANDLE __stdcall CeCreateFile(const wchar_t* name, DWORD access, DWORD share, void* security, DWORD disposition,
                              DWORD flags, HANDLE templateFile) {
    String path = Env(L"VT_RAPI_ROOT");
    if (name && name[0] != L'\\') path += L'\\';
    path += name ? name : L"";
    return Keep(::CreateFileW(path.c_str(), access, share, static_cast<SECURITY_ATTRIBUTES*>(security), disposition,
                              flags, templateFile));
}

BOOL __stdcall CeCloseHandle(HANDLE handle) {
    const BOOL closed = Keep(::CloseHandle(handle));
    if (!Failing(L"close")) return closed;
    gLastError = ERROR_WRITE_FAULT;
    return FALSE;
}

HANDLE __stdcall CeFindFirstFile(const wchar_t*, void*) {
    gLastError = ERROR_NOT_SUPPORTED;
    return INVALID_HANDLE_VALUE;
}
BOOL __stdcall CeFindNextFile(HANDLE, void*) {
    gLastError = ERROR_NOT_SUPPORTED;
    return FALSE;
}
BOOL __stdcall CeFindClose(HANDLE) { return FALSE; }

DWORD __stdcall CeSetFilePointer(HANDLE file, LONG low, LONG* high, DWORD method) {
    return Keep(::SetFilePointer(file, low, high, method));
}

BOOL __stdcall CeSetEndOfFile(HANDLE file) { return Keep(::SetEndOfFile(file)); }

BOOL __stdcall CeReadFile(HANDLE file, void* buffer, DWORD count, DWORD* done, void*) {
    if (Failing(L"read")) {
        gLastError = ERROR_READ_FAULT;
        return FALSE;
    }
    return Keep(::ReadFile(file, buffer, count, done, nullptr));
}

BOOL __stdcall CeWriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* done, void*) {
    if (Failing(L"write")) {
        if (done) *done = 0;
        gLastError = ERROR_DISK_FULL;
        return FALSE;
    }
    if (Failing(L"short")) count /= 2;
    return Keep(::WriteFile(file, buffer, count, done, nullptr));
}

DWORD __stdcall CeGetLastError() { return gLastError; }
}
