/*
 * Moves strings, lines and raw bytes between memory and a stream, converting between UTF-16 and
 * GBK on the way. A stored string starts with its byte count, and its readers check that count
 * before they size a buffer by it. A line has no count, so ReadStreamLineA reads ahead in chunks
 * and seeks back until the stream stands just after the line end. Reading lines therefore needs a
 * stream that can seek and knows its size.
 */
#include "common/text/StreamString.h"

#include <algorithm>
#include <cstring>

#include "common/text/Gbk.h"
#include "runtime/Format.h"

void RaiseStringLength(int64_t length) { throw EStreamError(Format(L"字符串长度(%d)无效", length)); }

int32_t WriteStreamString(TStream& stream, StringView s) {
    const AnsiString bytes = UnicodeToGBK(s);
    // Checked before the first write, so that a rejected string leaves nothing in the stream, and
    // before the size is narrowed to int32.
    if (bytes.size() > size_t(MaxStoredString)) RaiseStringLength(int64_t(bytes.size()));
    const int32_t length = int32_t(bytes.size());
    stream.WriteValue(length);
    if (length > 0) stream.WriteBuffer(bytes.data(), length);
    return length;
}

AnsiString ReadStreamStringBytes(TStream& stream) {
    const int32_t length = stream.ReadValue<int32_t>();
    if (length == 0) return {};
    if (length < 0 || length > MaxStoredString) RaiseStringLength(length);
    // A length from a damaged stream may promise far more than the stream holds: the buffer grows
    // only with what really arrives.
    constexpr int32_t kStep = 0x10000;
    AnsiString bytes;
    // A length of 150000 is read in steps of 65536, 65536 and 18928 bytes.
    for (int32_t done = 0; done < length;) {
        const int32_t n = std::min(kStep, length - done);
        bytes.resize(size_t(done + n));
        stream.ReadBuffer(bytes.data() + done, n);
        done += n;
    }
    return bytes;
}

void ReadStreamString(TStream& stream, String& s) { s = GBKToUnicode(ReadStreamStringBytes(stream)); }

String ReadStreamString(TStream& stream) { return GBKToUnicode(ReadStreamStringBytes(stream)); }

int32_t SkipStreamString(TStream& stream) {
    const int32_t length = stream.ReadValue<int32_t>();
    if (length > MaxStoredString) RaiseStringLength(length);
    if (length > 0) stream.Seek(length, TSeekOrigin::Current);
    return length;
}

int32_t ReadStreamStringBuf(TStream& stream, void* buffer, int32_t bufferSize) {
    const int32_t length = stream.ReadValue<int32_t>();
    if (length < 0 || length > MaxStoredString || length > bufferSize) RaiseStringLength(length);
    if (length == 0) {
        // The zero is written only when the buffer has room for both of its bytes. A non-empty
        // string gets no terminator, so the caller must use the returned length.
        if (bufferSize >= 2) std::memset(buffer, 0, 2);
        return 0;
    }
    stream.ReadBuffer(buffer, length);
    return length;
}

// ---- lines

namespace {
[[noreturn]] void RaiseLineRead() { throw EStreamError(L"Stream read error"); }
} // namespace

int32_t ReadStreamLineA(TStream& stream, AnsiString& bytes) {
    bytes.clear();
    const int64_t size = stream.GetSize();
    int64_t position = stream.GetPosition();
    constexpr int32_t kChunk = 128;
    char chunk[kChunk];
    while (position < size) {
        const int32_t want = int32_t(std::min<int64_t>(kChunk, size - position));
        const int32_t n = stream.Read(chunk, want);
        // want is at least 1 inside the loop, so fewer bytes mean that the stream holds less than
        // its size promised.
        if (n < want || n < 1) RaiseLineRead();
        position += n;
        if (const char* lf = static_cast<const char*>(std::memchr(chunk, '\n', size_t(n)))) {
            const int32_t at = int32_t(lf - chunk);
            // For "ab" CR LF the LF is at 3 and the CR before it is dropped, which leaves 2 bytes.
            bytes.append(chunk, size_t(at > 0 && chunk[at - 1] == '\r' ? at - 1 : at));
            // Gives back what was read past the LF: with 128 bytes read and the LF at 9, the
            // stream moves by -118 to the byte after it.
            stream.Seek(at + 1 - n, TSeekOrigin::Current);
            return int32_t(bytes.size());
        }
        // A CR as the last byte of a chunk may be half of a CR LF that the chunk border splits, so
        // it is held back until the next byte is known.
        if (chunk[n - 1] != '\r') {
            bytes.append(chunk, size_t(n));
            continue;
        }
        bytes.append(chunk, size_t(n - 1));
        if (position >= size) { // a CR that ends the stream belongs to the line
            bytes += '\r';
            break;
        }
        char next;
        if (stream.Read(&next, 1) != 1) RaiseLineRead();
        if (next == '\n') break;
        // A lone CR is part of the line; the byte after it is read again with the next chunk.
        bytes += '\r';
        // position did not count the extra byte, so stepping back keeps it equal to the stream's
        // real position.
        stream.Seek(-1, TSeekOrigin::Current);
    }
    return int32_t(bytes.size());
}

int32_t ReadStreamLine(TStream& stream, String& s) {
    AnsiString bytes;
    const int32_t n = ReadStreamLineA(stream, bytes);
    s = GBKToUnicode(bytes);
    // The count is in GBK bytes, not characters: a line of two double-byte characters returns 4.
    return n;
}

int32_t WriteStreamLine(TStream& stream, StringView s) {
    AnsiString bytes = UnicodeToGBK(s);
    bytes += "\r\n";
    stream.WriteBuffer(bytes.data(), int32_t(bytes.size()));
    return int32_t(bytes.size());
}

int32_t WriteRepeatChar(TStream& stream, char ch, int32_t count) {
    char chunk[64];
    std::memset(chunk, ch, sizeof chunk);
    // A count of 150 is written as 64, 64 and 22 bytes.
    for (int32_t left = count; left > 0; left -= 64) stream.WriteBuffer(chunk, std::min(left, 64));
    return count < 0 ? 0 : count;
}

int64_t CopyStreamData(TStream& source, TStream& dest, int64_t count) {
    if (count == 0) {
        source.SetPosition(0);
        count = source.GetSize();
    }
    const int64_t position = source.GetPosition();
    // Cuts the count to what the source still holds, and a negative one to 0: at position 70 of
    // 100 bytes, a count of 50 becomes 30.
    count = std::clamp<int64_t>(count, 0, std::max<int64_t>(source.GetSize() - position, 0));
    if (count == 0) return 0;
    // The bytes are written straight out of the source's memory, without a buffer in between.
    if (auto* memory = dynamic_cast<TMemoryStream*>(&source)) {
        dest.WriteBuffer(static_cast<const char*>(memory->Memory()) + position, int32_t(count));
        return count;
    }
    auto* target = dynamic_cast<TMemoryStream*>(&dest);
    if (!target) return dest.CopyFrom(source, count);
    const int64_t at = target->GetPosition();
    // The target grows before its memory is addressed, because a change of size may move the
    // block. The read then lands directly in place.
    if (target->GetSize() < at + count) target->SetSize(at + count);
    const int32_t n = source.Read(static_cast<char*>(target->Memory()) + at, int32_t(count));
    // Writing through the raw pointer does not move the target's position, so it is set by hand,
    // by the bytes that really arrived.
    target->SetPosition(at + n);
    return n;
}
