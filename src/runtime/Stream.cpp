#include "runtime/Stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "runtime/Format.h"

int64_t TStream::GetSize() {
    const int64_t position = Seek(0, TSeekOrigin::Current);
    const int64_t size = Seek(0, TSeekOrigin::End);
    Seek(position, TSeekOrigin::Begin);
    return size;
}

void TStream::SetSize(int64_t) { throw EStreamError(L"数据流不能改变大小"); }

void TStream::ReadBuffer(void* buffer, int32_t count) {
    if (count > 0 && Read(buffer, count) != count) throw EReadError(L"数据流读错误");
}

void TStream::WriteBuffer(const void* buffer, int32_t count) {
    if (count > 0 && Write(buffer, count) != count) throw EWriteError(L"数据流写错误");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
    if (count == 0) {
        source.SetPosition(0);
        count = source.GetSize();
    }
    constexpr int32_t chunk = 0xF000;
    std::vector<char> buffer(size_t(std::min<int64_t>(count, chunk)));
    for (int64_t left = count; left > 0;) {
        const int32_t n = int32_t(std::min<int64_t>(left, chunk));
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        left -= n;
    }
    return count;
}

// ---- TMemoryStream

TMemoryStream::~TMemoryStream() {
    if (FMemory) ::HeapFree(::GetProcessHeap(), 0, FMemory);
}

void* TMemoryStream::Realloc(int32_t& newCapacity) {
    constexpr int32_t step = 0x2000;
    if (newCapacity > 0 && newCapacity != FSize) newCapacity = (newCapacity + step - 1) & ~(step - 1);
    if (newCapacity == FCapacity) return FMemory;
    if (newCapacity == 0) {
        ::HeapFree(::GetProcessHeap(), 0, FMemory);
        return nullptr;
    }
    void* p = FMemory ? ::HeapReAlloc(::GetProcessHeap(), 0, FMemory, size_t(newCapacity))
                      : ::HeapAlloc(::GetProcessHeap(), 0, size_t(newCapacity));
    if (!p) throw EOutOfMemory(L"内存流空间不足");
    return p;
}

void TMemoryStream::SetCapacity(int32_t capacity) {
    if (capacity < 0) capacity = 0;
    FMemory = static_cast<char*>(Realloc(capacity));
    FCapacity = capacity;
}

int32_t TMemoryStream::Read(void* buffer, int32_t count) {
    if (count <= 0 || FPosition >= FSize) return 0;
    const int32_t n = std::min(count, FSize - FPosition);
    std::memcpy(buffer, FMemory + FPosition, size_t(n));
    FPosition += n;
    return n;
}

int32_t TMemoryStream::Write(const void* buffer, int32_t count) {
    if (count <= 0 || FPosition < 0) return 0;
    if (int64_t(FPosition) + count > std::numeric_limits<int32_t>::max()) throw EWriteError(L"内存流超过 2 GB");
    const int32_t end = FPosition + count;
    if (end > FSize) {
        if (end > FCapacity) SetCapacity(end);
        if (FPosition > FSize) std::memset(FMemory + FSize, 0, size_t(FPosition - FSize));
        FSize = end;
    }
    std::memmove(FMemory + FPosition, buffer, size_t(count));
    FPosition = end;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
    const int64_t base = origin == TSeekOrigin::Begin ? 0 : origin == TSeekOrigin::Current ? FPosition : FSize;
    const int64_t p = std::clamp<int64_t>(base + offset, 0, std::numeric_limits<int32_t>::max());
    FPosition = int32_t(p);
    return FPosition;
}

void TMemoryStream::SetSize(int64_t size) {
    if (size < 0 || size > std::numeric_limits<int32_t>::max()) throw EStreamError(L"内存流大小无效");
    const int32_t old = FSize;
    SetCapacity(int32_t(size));
    FSize = int32_t(size);
    if (FSize > old) std::memset(FMemory + old, 0, size_t(FSize - old));
    if (FPosition > FSize) FPosition = FSize;
}

void TMemoryStream::Clear() {
    SetCapacity(0);
    FSize = FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
    source.SetPosition(0);
    const int64_t n = source.GetSize();
    SetSize(n);
    if (n) source.ReadBuffer(FMemory, int32_t(n));
    FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& target) { target.WriteBuffer(FMemory, FSize); }

void TMemoryStream::LoadFromFile(StringView fileName) {
    TFileStream file(fileName, FileMode::OpenRead | FileMode::ShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(StringView fileName) {
    TFileStream file(fileName, FileMode::Create);
    SaveToStream(file);
}

// ---- TStringStream

int32_t TStringStream::Read(void* buffer, int32_t count) {
    if (count <= 0 || FPosition >= int64_t(FData.size())) return 0;
    const int32_t n = int32_t(std::min<int64_t>(count, int64_t(FData.size()) - FPosition));
    std::memcpy(buffer, FData.data() + FPosition, size_t(n));
    FPosition += n;
    return n;
}

int32_t TStringStream::Write(const void* buffer, int32_t count) {
    if (count <= 0) return 0;
    if (size_t(FPosition) + size_t(count) > FData.size()) FData.resize(size_t(FPosition) + size_t(count));
    std::memcpy(FData.data() + FPosition, buffer, size_t(count));
    FPosition += count;
    return count;
}

int64_t TStringStream::Seek(int64_t offset, TSeekOrigin origin) {
    const int64_t base = origin == TSeekOrigin::Begin     ? 0
                         : origin == TSeekOrigin::Current ? FPosition
                                                          : int64_t(FData.size());
    FPosition = std::clamp<int64_t>(base + offset, 0, std::numeric_limits<int32_t>::max());
    return FPosition;
}

void TStringStream::SetSize(int64_t size) {
    if (size < 0 || size > std::numeric_limits<int32_t>::max()) throw EStreamError(L"字符串流大小无效");
    FData.resize(size_t(size));
    FPosition = std::min(FPosition, size);
}

// ---- TFileStream

TFileStream::TFileStream(StringView fileName, unsigned mode) : FFileName(fileName) {
    const unsigned access = mode & 0x3, share = mode & 0xF0;
    const DWORD shareFlags = share == FileMode::ShareExclusive   ? 0
                             : share == FileMode::ShareDenyWrite ? FILE_SHARE_READ
                                                                 : FILE_SHARE_READ | FILE_SHARE_WRITE;
    if ((mode & 0xFF00) == FileMode::Create) {
        FHandle.Reset(::CreateFileW(FFileName.c_str(), GENERIC_READ | GENERIC_WRITE, shareFlags, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!FHandle) {
            const DWORD code = ::GetLastError();
            throw EFCreateError(Format(L"无法创建文件 \"%s\"。%s", FFileName, SysErrorMessage(code)));
        }
        return;
    }
    const DWORD desired = access == FileMode::OpenRead    ? GENERIC_READ
                          : access == FileMode::OpenWrite ? GENERIC_WRITE
                                                          : GENERIC_READ | GENERIC_WRITE;
    FHandle.Reset(
        ::CreateFileW(FFileName.c_str(), desired, shareFlags, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!FHandle) {
        const DWORD code = ::GetLastError();
        throw EFOpenError(Format(L"无法打开文件 \"%s\"。%s", FFileName, SysErrorMessage(code)));
    }
}

int32_t TFileStream::Read(void* buffer, int32_t count) {
    DWORD n = 0;
    if (count <= 0 || !::ReadFile(FHandle.Get(), buffer, DWORD(count), &n, nullptr)) return 0;
    return int32_t(n);
}

int32_t TFileStream::Write(const void* buffer, int32_t count) {
    DWORD n = 0;
    if (count <= 0 || !::WriteFile(FHandle.Get(), buffer, DWORD(count), &n, nullptr)) return 0;
    return int32_t(n);
}

bool SeekFile(HANDLE file, int64_t offset, TSeekOrigin origin, int64_t& position) noexcept {
    LARGE_INTEGER distance, result;
    distance.QuadPart = offset;
    const DWORD method = origin == TSeekOrigin::Begin     ? FILE_BEGIN
                         : origin == TSeekOrigin::Current ? FILE_CURRENT
                                                          : FILE_END;
    if (!::SetFilePointerEx(file, distance, &result, method)) return false;
    position = result.QuadPart;
    return true;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    int64_t position;
    return SeekFile(FHandle.Get(), offset, origin, position) ? position : -1;
}

void TFileStream::SetSize(int64_t size) {
    SetPosition(size);
    if (!::SetEndOfFile(FHandle.Get())) RaiseLastOSError(Format(L"设置文件 \"%s\" 的大小", FFileName));
}
