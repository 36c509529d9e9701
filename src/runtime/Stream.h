// The stream base and the plain streams: memory, a string's bytes, and a file.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/Handle.h"
#include "runtime/String.h"

VT_EXCEPTION(EFCreateError, EStreamError);
VT_EXCEPTION(EFOpenError, EStreamError);

enum class TSeekOrigin { Begin, Current, End };

// Little-endian words in a byte buffer, as the system's file formats store them.
inline uint16_t LoadLE16(const uint8_t* p) noexcept { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t LoadLE32(const uint8_t* p) noexcept { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

class TStream {
public:
    virtual ~TStream() = default;

    // Moves up to `count` bytes and returns how many moved.
    virtual int32_t Read(void* buffer, int32_t count) = 0;
    virtual int32_t Write(const void* buffer, int32_t count) = 0;
    // Returns the new position. Positions past the end are allowed; a write there fills with zeros.
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;

    virtual int64_t GetSize();
    virtual void SetSize(int64_t size);
    int64_t GetPosition() { return Seek(0, TSeekOrigin::Current); }
    void SetPosition(int64_t position) { Seek(position, TSeekOrigin::Begin); }

    // Move exactly `count` bytes or raise EReadError / EWriteError.
    void ReadBuffer(void* buffer, int32_t count);
    void WriteBuffer(const void* buffer, int32_t count);
    // Copies `count` bytes from source's position (0 = all of source, from its start); returns the count.
    int64_t CopyFrom(TStream& source, int64_t count);

    template <class T> T ReadValue() {
        T value;
        ReadBuffer(&value, sizeof value);
        return value;
    }
    template <class T> void WriteValue(const T& value) { WriteBuffer(&value, sizeof value); }
};

// A stream on a growable block of memory. Growth runs through Realloc, which a derived stream may
// replace (large contents on reserved virtual memory).
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    TMemoryStream(const TMemoryStream&) = delete;
    TMemoryStream& operator=(const TMemoryStream&) = delete;
    ~TMemoryStream() override;

    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t GetSize() override { return FSize; }
    void SetSize(int64_t size) override;

    void* Memory() const noexcept { return FMemory; }
    int32_t Capacity() const noexcept { return FCapacity; }
    void SetCapacity(int32_t capacity);
    void Clear();
    void LoadFromStream(TStream& source);
    void SaveToStream(TStream& target);
    void LoadFromFile(StringView fileName);
    void SaveToFile(StringView fileName);

protected:
    // Returns memory for `newCapacity` bytes holding the first FSize bytes of the old memory; 0 frees.
    // The default grows in 8 KB steps on the process heap. A stream that replaces it gives its memory back
    // in its own destructor and then calls DetachMemory, since the base destructor frees heap memory only.
    virtual void* Realloc(int32_t& newCapacity);
    void DetachMemory() noexcept { FMemory = nullptr, FSize = FPosition = FCapacity = 0; }
    void SetPointer(void* memory, int32_t size) noexcept { FMemory = static_cast<char*>(memory), FSize = size; }

private:
    char* FMemory = nullptr;
    int32_t FSize = 0;
    int32_t FPosition = 0;
    int32_t FCapacity = 0;
};

// A stream over the bytes of an AnsiString (in whatever code page they are).
class TStringStream : public TStream {
public:
    TStringStream() = default;
    explicit TStringStream(AnsiString bytes) : FData(std::move(bytes)) {}

    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t GetSize() override { return int64_t(FData.size()); }
    void SetSize(int64_t size) override;

    const AnsiString& DataString() const noexcept { return FData; }

private:
    AnsiString FData;
    int64_t FPosition = 0;
};

// File open modes: the access in the low bits, the sharing in the next ones.
namespace FileMode {
inline constexpr unsigned Create = 0xFF00;
inline constexpr unsigned OpenRead = 0x0000;
inline constexpr unsigned OpenWrite = 0x0001;
inline constexpr unsigned OpenReadWrite = 0x0002;
inline constexpr unsigned ShareExclusive = 0x0010;
inline constexpr unsigned ShareDenyWrite = 0x0020;
inline constexpr unsigned ShareDenyNone = 0x0040;
} // namespace FileMode

// Moves the pointer of a file handle and tells where it stands; false, with the system's error, when
// the system refuses.
bool SeekFile(HANDLE file, int64_t offset, TSeekOrigin origin, int64_t& position) noexcept;

// A file on the system's handle. Create truncates; OpenRead of a missing file raises EFOpenError.
class TFileStream : public TStream {
public:
    TFileStream(StringView fileName, unsigned mode);

    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    void SetSize(int64_t size) override;

    HANDLE Handle() const noexcept { return FHandle.Get(); }
    const String& FileName() const noexcept { return FFileName; }

private:
    UniqueFile FHandle;
    String FFileName;
};
