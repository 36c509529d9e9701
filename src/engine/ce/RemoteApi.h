// The desktop's remote API to a handheld device, bound by name from "rapi.dll", and a stream over a
// file on the device. The library is looked for when a device is first needed; while it cannot be
// found, every later need looks again, so that a driver installed meanwhile is taken up.
#pragma once

#include "runtime/Stream.h"
#include "runtime/Windows.h"

namespace RuvRAPI {
using TInit = HRESULT(__stdcall*)();
using TCreateFile = HANDLE(__stdcall*)(const wchar_t* name, DWORD access, DWORD share, void* security,
                                       DWORD disposition, DWORD flags, HANDLE templateFile);
using TOnHandle = BOOL(__stdcall*)(HANDLE handle);
using TFindFirst = HANDLE(__stdcall*)(const wchar_t* pattern, void* data);
using TFindNext = BOOL(__stdcall*)(HANDLE find, void* data);
using TSetPointer = DWORD(__stdcall*)(HANDLE file, LONG low, LONG* high, DWORD method);
using TRead = BOOL(__stdcall*)(HANDLE file, void* buffer, DWORD count, DWORD* done, void* overlapped);
using TWrite = BOOL(__stdcall*)(HANDLE file, const void* buffer, DWORD count, DWORD* done, void* overlapped);
using TLastError = DWORD(__stdcall*)();

struct TFunctions {
    TInit CeRapiInit, CeRapiUninit;
    TCreateFile CeCreateFile;
    TOnHandle CeCloseHandle;
    TFindFirst CeFindFirstFile;
    TFindNext CeFindNextFile;
    TOnHandle CeFindClose;
    TSetPointer CeSetFilePointer;
    TOnHandle CeSetEndOfFile;
    TRead CeReadFile;
    TWrite CeWriteFile;
    TLastError CeGetLastError;
};

// The bound functions, or nullptr while the library or one of its functions is missing.
const TFunctions* Api();
// Library unload: releases the remote API library.
void Release();
// The system's text for the device's last error.
String LastErrorText();

// A session with the device: CeRapiInit now, CeRapiUninit when the session goes, whatever happens.
class TSession {
public:
    explicit TSession(const TFunctions& api) : FApi(api), FResult(api.CeRapiInit()) {}
    ~TSession() {
        if (SUCCEEDED(FResult)) FApi.CeRapiUninit();
    }
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;
    bool Ok() const noexcept { return SUCCEEDED(FResult); }

private:
    const TFunctions& FApi;
    HRESULT FResult;
};
} // namespace RuvRAPI

// A file on the device. Mode FileMode::Create makes the file (replacing one that is there); any other
// mode opens it. A file that cannot be made or opened raises EFCreateError or EFOpenError with its name
// and the device's error text. A read that the device refuses raises EReadError, and a write that it
// refuses or takes only in part raises EWriteError, as does a written file that it fails to close.
class TRApiStream : public TStream {
public:
    TRApiStream(StringView fileName, unsigned mode);
    ~TRApiStream() override;
    TRApiStream(const TRApiStream&) = delete;
    TRApiStream& operator=(const TRApiStream&) = delete;

    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    void SetSize(int64_t size) override;
    // Closes the file now; the device may keep back what was written until then.
    void Close();

private:
    const RuvRAPI::TFunctions& FApi;
    String FFileName;
    HANDLE FHandle = INVALID_HANDLE_VALUE;
};
