/*
 * Adds typed values, stored strings and lines, and in-place editing to the growing block of
 * TMemoryStream. The bulk operations first set the new size, then fetch Memory() and work on the
 * bytes directly; the order matters because growth can move the block. FHoldSize is the floor that
 * Realloc puts under the capacity. Stored string and line formats are left to the StreamString
 * functions.
 */
#include "common/streams/MemStream.h"

#include <algorithm>
#include <cstring>

#include "common/text/Gbk.h"
#include "common/text/StreamString.h"
#include "runtime/ScopeGuard.h"

void* TMemStream::Realloc(int32_t& newCapacity) {
    // The raised value goes back through the reference, so the caller learns the real capacity.
    if (newCapacity < FHoldSize) newCapacity = FHoldSize;
    return TMemoryStream::Realloc(newCapacity);
}

void TMemStream::Reset() {
    const int32_t hold = FHoldSize;
    // For the time of SetSize(0) the hold size is lifted to the present capacity, so Realloc will
    // not shrink the block. With a hold size of 0 and a capacity of 8192, the floor is 8192 during
    // the call and 0 again after it, even if SetSize throws.
    FHoldSize = std::max(FHoldSize, Capacity());
    auto restore = ScopeExit([&] { FHoldSize = hold; });
    SetSize(0);
}

void TMemStream::SetHoldSize(int32_t size) {
    VT_ASSERT(size >= 0);
    FHoldSize = size;
    // Lowering the hold size frees nothing at once; it only lets a later reallocation go lower.
    if (Capacity() < size) TMemoryStream::SetCapacity(size);
}

void TMemStream::SetCapacity(int32_t capacity) {
    if (capacity > GetSize()) TMemoryStream::SetCapacity(capacity);
}

char TMemStream::ReadChar() { return ReadValue<char>(); }
void TMemStream::WriteChar(char ch) { WriteValue(ch); }
void TMemStream::WriteChar(wchar_t ch) { WriteValue(char(ch & 0xFF)); }

namespace {
// Writes `count` copies of a value of `width` bytes at the position.
template <class T> int32_t WriteRepeated(TMemoryStream& s, T value, int32_t count) {
    if (count <= 0) return 0;
    const int64_t at = s.GetPosition();
    // Worked out in 64 bits, since count times the width can pass the int32_t range. Three int32_t
    // values at position 10 end at 22.
    const int64_t end = at + int64_t(count) * int64_t(sizeof(T));
    if (end > INT32_MAX) throw EWriteError(L"内存流超过 2 GB");
    // The stream only grows here: a write inside the contents overwrites them and keeps what
    // follows.
    if (end > s.GetSize()) s.SetSize(end);
    // Fetched after SetSize, which may move the block. The position need not be a multiple of the
    // value's width, so wider values are stored with memcpy and not by assignment.
    T* p = reinterpret_cast<T*>(static_cast<char*>(s.Memory()) + at);
    if constexpr (sizeof(T) == 1)
        std::memset(p, value, size_t(count));
    else
        for (int32_t i = 0; i < count; ++i) std::memcpy(p + i, &value, sizeof(T));
    s.SetPosition(end);
    return count;
}
} // namespace

int32_t TMemStream::WriteChar(char ch, int32_t repeatCount) { return WriteRepeated(*this, ch, repeatCount); }
void TMemStream::WriteWChar(wchar_t ch) { WriteValue(uint16_t(ch)); }
int32_t TMemStream::WriteWChar(wchar_t ch, int32_t repeatCount) {
    return WriteRepeated(*this, uint16_t(ch), repeatCount);
}
int32_t TMemStream::ReadInteger() { return ReadValue<int32_t>(); }
void TMemStream::WriteInteger(int32_t value) { WriteValue(value); }
int32_t TMemStream::WriteInteger(int32_t value, int32_t repeatCount) {
    return WriteRepeated(*this, value, repeatCount);
}

String TMemStream::ReadString() { return ReadStreamString(*this); }
void TMemStream::ReadString(String& s) { ReadStreamString(*this, s); }
int32_t TMemStream::ReadString(void* buffer, int32_t bufferSize) {
    return ReadStreamStringBuf(*this, buffer, bufferSize);
}
int32_t TMemStream::WriteString(StringView s) { return WriteStreamString(*this, s); }
int32_t TMemStream::SkipString() { return SkipStreamString(*this); }

int32_t TMemStream::WriteStringData(StringView s) {
    // The result counts bytes, not characters: a Chinese character takes two bytes in GBK, so one
    // letter and one such character return 3.
    const AnsiString bytes = UnicodeToGBK(s);
    WriteBuffer(bytes.data(), int32_t(bytes.size()));
    return int32_t(bytes.size());
}

int32_t TMemStream::CopyBytes(TStream& source, int32_t length) {
    if (length < 0 || length > MaxStoredString) RaiseStringLength(length);
    if (length == 0) return 0;
    // The length comes from the source: it must hold that many bytes before memory is grown for them.
    if (source.GetSize() - source.GetPosition() < length) throw EReadError(L"数据流读错误");
    const int64_t at = GetPosition();
    // Ten bytes copied at position 5 of an 8-byte stream make it 15 bytes long; a copy that ends
    // inside the contents leaves the size alone.
    if (at + length > GetSize()) SetSize(at + length);
    // Reads straight into the stream's memory without a buffer between. The position is advanced
    // only after the read succeeds, though the size may have grown already.
    source.ReadBuffer(static_cast<char*>(Memory()) + at, length);
    SetPosition(at + length);
    return length;
}

int32_t TMemStream::CopyString(TStream& source) {
    const int32_t length = source.ReadValue<int32_t>();
    // Tested here as well as in CopyBytes, so that a length out of range is not written to this
    // stream.
    if (length < 0 || length > MaxStoredString) RaiseStringLength(length);
    WriteValue(length);
    return CopyBytes(source, length);
}

// The length is consumed from source but not written here.
int32_t TMemStream::CopyStrData(TStream& source) { return CopyBytes(source, source.ReadValue<int32_t>()); }

int32_t TMemStream::ReadlnString(String& s) { return ReadStreamLine(*this, s); }
int32_t TMemStream::WritelnString(StringView s) { return WriteStreamLine(*this, s); }

int32_t TMemStream::Insert(int32_t position, int32_t count, const void* data) {
    if (position < 0 || count <= 0) return 0;
    const int32_t size = int32_t(GetSize());
    position = std::min(position, size);
    if (int64_t(size) + count > INT32_MAX) throw EWriteError(L"内存流超过 2 GB");
    // The block may move here and its tail is shifted below, so data must not point into this
    // stream.
    SetSize(int64_t(size) + count);
    char* m = static_cast<char*>(Memory());
    // The ranges can overlap, hence memmove. Inserting 2 bytes at 3 in a 10-byte stream moves 7
    // bytes from 3 to 5 and frees 3 and 4.
    std::memmove(m + position + count, m + position, size_t(size - position));
    if (data)
        std::memcpy(m + position, data, size_t(count));
    else
        std::memset(m + position, 0, size_t(count));
    SetPosition(position + count);
    return count;
}

int32_t TMemStream::Delete(int32_t position, int32_t count) {
    const int32_t size = int32_t(GetSize());
    if (position < 0 || count <= 0 || position >= size) return 0;
    // Cuts the request at the end: with 10 bytes, position 7 and count 5, only 3 are removed.
    count = std::min(count, size - position);
    char* m = static_cast<char*>(Memory());
    std::memmove(m + position, m + position + count, size_t(size - position - count));
    // The old position is kept as a plain offset, not shifted by the bytes removed, and limited to
    // the new size: in a stream cut from 10 to 7 bytes, 9 becomes 7 and 4 stays 4.
    const int64_t keep = GetPosition();
    SetSize(size - count);
    SetPosition(std::min<int64_t>(keep, size - count));
    return count;
}

// Converts the whole contents from GBK, wherever the position is, and does not move it.
String TMemStream::GetDataString() {
    return GBKToUnicode(AnsiView(static_cast<const char*>(Memory()), size_t(GetSize())));
}
