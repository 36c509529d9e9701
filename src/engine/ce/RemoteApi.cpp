/*
 * Binds the device functions of rapi.dll at run time and builds the file stream on them. One
 * static table, guarded by a lock, holds the library and its functions: Api fills it on demand and
 * Release empties it. A stream takes a reference to that table when it is made and sends its calls
 * through it, so no stream or session may still be in use when Release runs. The stream opens no
 * session itself; its user needs a TSession that outlives it.
 */
#include "engine/ce/RemoteApi.h"

#include <algorithm>
#include <utility>

#include "runtime/Format.h"

namespace {
struct TBinding {
    SRWLOCK Lock = SRWLOCK_INIT;
    HMODULE Module = nullptr;
    RuvRAPI::TFunctions Functions{};
};

// Built at the first call. The table inside stays at one address for the life of the module, which
// lets Api hand out a pointer to it and streams keep a reference.
TBinding& Binding() {
    static TBinding binding;
    return binding;
}

template <class F> bool BindOne(HMODULE module, const char* name, F& fn) {
    fn = reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
    return fn != nullptr;
}

// Stops at the first name that is missing and leaves the table partly filled, so the caller must
// clear it on false.
bool BindAll(HMODULE m, RuvRAPI::TFunctions& f) {
    return BindOne(m, "CeRapiInit", f.CeRapiInit) && BindOne(m, "CeRapiUninit", f.CeRapiUninit) &&
           BindOne(m, "CeCreateFile", f.CeCreateFile) && BindOne(m, "CeCloseHandle", f.CeCloseHandle) &&
           BindOne(m, "CeFindFirstFile", f.CeFindFirstFile) && BindOne(m, "CeFindNextFile", f.CeFindNextFile) &&
           BindOne(m, "CeFindClose", f.CeFindClose) && BindOne(m, "CeSetFilePointer", f.CeSetFilePointer) &&
           BindOne(m, "CeSetEndOfFile", f.CeSetEndOfFile) && BindOne(m, "CeReadFile", f.CeReadFile) &&
           BindOne(m, "CeWriteFile", f.CeWriteFile) && BindOne(m, "CeGetLastError", f.CeGetLastError);
}
} // namespace

const RuvRAPI::TFunctions* RuvRAPI::Api() {
    TBinding& b = Binding();
    ::AcquireSRWLockExclusive(&b.Lock);
    // Loading happens under the exclusive lock, so two threads that need the device at once cannot
    // both load the library. After a failure Module stays null, and the next call tries again.
    if (!b.Module) {
        // The error mode keeps Windows from showing its own box when the library cannot be loaded.
        // It applies to this thread alone and is put back straight after the load.
        DWORD oldMode = 0;
        ::SetThreadErrorMode(SEM_NOOPENFILEERRORBOX | SEM_FAILCRITICALERRORS, &oldMode);
        HMODULE module = ::LoadLibraryW(L"rapi.dll");
        ::SetThreadErrorMode(oldMode, nullptr);
        if (module && BindAll(module, b.Functions)) {
            // Module is set only once the whole table is bound, so a non-null Module means that
            // every function pointer can be called.
            b.Module = module;
        } else {
            b.Functions = TFunctions{};
            if (module) ::FreeLibrary(module);
        }
    }
    const TFunctions* api = b.Module ? &b.Functions : nullptr;
    ::ReleaseSRWLockExclusive(&b.Lock);
    return api;
}

void RuvRAPI::Release() {
    TBinding& b = Binding();
    ::AcquireSRWLockExclusive(&b.Lock);
    if (b.Module) ::FreeLibrary(b.Module);
    b.Module = nullptr;
    b.Functions = TFunctions{};
    ::ReleaseSRWLockExclusive(&b.Lock);
}

// May itself load the library through Api; gives an empty text when that fails.
String RuvRAPI::LastErrorText() {
    const TFunctions* api = Api();
    return api ? SysErrorMessage(api->CeGetLastError()) : String();
}

// ---- TRApiStream

namespace {
const RuvRAPI::TFunctions& Bound() {
    const RuvRAPI::TFunctions* api = RuvRAPI::Api();
    if (!api) throw EStreamError(L"无法连接设备,请检查驱动程序是否安装正确");
    return *api;
}
} // namespace

// The table is bound first, so a missing library raises EStreamError before a file is touched.
TRApiStream::TRApiStream(StringView fileName, unsigned mode) : FApi(Bound()), FFileName(fileName) {
    const bool create = (mode & 0xFF00) == FileMode::Create;
    const unsigned access = mode & 0x3;
    const DWORD desired = create                          ? GENERIC_READ | GENERIC_WRITE
                          : access == FileMode::OpenRead  ? GENERIC_READ
                          : access == FileMode::OpenWrite ? GENERIC_WRITE
                                                          : GENERIC_READ | GENERIC_WRITE;
    // Sharing follows from the access alone: a plain read lets other readers in, while writing or
    // creating takes the file exclusively. Share bits in the mode are not looked at.
    const DWORD share = create || access != FileMode::OpenRead ? 0 : FILE_SHARE_READ;
    FHandle = FApi.CeCreateFile(FFileName.c_str(), desired, share, nullptr, create ? CREATE_ALWAYS : OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // Null counts as failure as well and is turned into INVALID_HANDLE_VALUE, the one value that
    // means "no file" in this class.
    if (FHandle == INVALID_HANDLE_VALUE || !FHandle) {
        FHandle = INVALID_HANDLE_VALUE;
        const String reason = SysErrorMessage(FApi.CeGetLastError());
        if (create) throw EFCreateError(Format(L"无法创建文件 \"%s\"。%s", FFileName, reason));
        throw EFOpenError(Format(L"无法打开文件 \"%s\"。%s", FFileName, reason));
    }
}

// A failed close goes unnoticed here, because a destructor must not throw. Code that has written
// should call Close first to learn of it.
TRApiStream::~TRApiStream() {
    if (FHandle != INVALID_HANDLE_VALUE) FApi.CeCloseHandle(FHandle);
}

void TRApiStream::Close() {
    // The handle is given up before the close is tried, so neither a second Close nor the
    // destructor closes it again, even when this one throws.
    const HANDLE handle = std::exchange(FHandle, INVALID_HANDLE_VALUE);
    if (handle != INVALID_HANDLE_VALUE && !FApi.CeCloseHandle(handle))
        throw EWriteError(Format(L"写入设备文件 \"%s\" 失败。%s", FFileName, SysErrorMessage(FApi.CeGetLastError())));
}

int32_t TRApiStream::Read(void* buffer, int32_t count) {
    DWORD n = 0;
    if (count <= 0) return 0;
    if (!FApi.CeReadFile(FHandle, buffer, DWORD(count), &n, nullptr))
        throw EReadError(Format(L"读取设备文件 \"%s\" 失败。%s", FFileName, SysErrorMessage(FApi.CeGetLastError())));
    // Fewer bytes than asked for is a normal result, and 0 means the end of the file. The count is
    // capped so that a caller never sees more than its buffer holds.
    return n > DWORD(count) ? count : int32_t(n);
}

int32_t TRApiStream::Write(const void* buffer, int32_t count) {
    DWORD n = 0;
    if (count <= 0) return 0;
    if (!FApi.CeWriteFile(FHandle, buffer, DWORD(count), &n, nullptr) || n != DWORD(count))
        throw EWriteError(Format(L"写入设备文件 \"%s\" 失败。%s", FFileName, SysErrorMessage(FApi.CeGetLastError())));
    return count;
}

int64_t TRApiStream::Seek(int64_t offset, TSeekOrigin origin) {
    const DWORD method = origin == TSeekOrigin::Begin     ? FILE_BEGIN
                         : origin == TSeekOrigin::Current ? FILE_CURRENT
                                                          : FILE_END;
    // The offset travels in two halves and the new position comes back the same way: 0x100000005
    // goes out as high 1 and low 5.
    LONG high = LONG(offset >> 32);
    const DWORD low = FApi.CeSetFilePointer(FHandle, LONG(offset & 0xFFFFFFFF), &high, method);
    // A low half of 0xFFFFFFFF may also belong to a real position, such as 0x1FFFFFFFF, so only
    // the error code tells failure apart.
    if (low == INVALID_SET_FILE_POINTER && FApi.CeGetLastError() != NO_ERROR) return -1;
    return (int64_t(high) << 32) | low;
}

void TRApiStream::SetSize(int64_t size) {
    // The device cuts or extends the file at its current pointer, so the position is saved, moved
    // to the new size and restored afterwards.
    const int64_t at = GetPosition();
    Seek(size, TSeekOrigin::Begin);
    if (!FApi.CeSetEndOfFile(FHandle))
        throw EStreamError(
            Format(L"无法改变设备文件 \"%s\" 的大小。%s", FFileName, SysErrorMessage(FApi.CeGetLastError())));
    // A position beyond the new end is pulled back to it: with a new size of 100, position 250
    // becomes 100 while 40 stays 40.
    Seek(std::min(at, size), TSeekOrigin::Begin);
}
