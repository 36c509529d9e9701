#include "common/streams/StreamBuffer.h"

#include <algorithm>
#include <cstring>

#include "common/memory/HeapAllocator.h"
#include "common/text/Gbk.h"
#include "common/text/StreamString.h"
#include "runtime/Format.h"

TStreamBuffer::TStreamBuffer(TStream* stream, int32_t bufferSize) {
    SetBufferSize(bufferSize);
    Associate(stream);
}

TStreamBuffer::~TStreamBuffer() {
    try {
        Close();
    } catch (...) {
    }
    GlobalHeap().FreeAndNil(FBuffer);
}

void TStreamBuffer::Close() {
    if (FClosed) return;
    FClosed = true;
    FlushBuffer();
    if (FStream) FStream->SetPosition(FPosition);
}

void TStreamBuffer::Associate(TStream* stream) {
    FWriteCount = 0;
    FDataCount = 0;
    FOffset = 0;
    FStream = stream;
    FPosition = stream ? int32_t(std::clamp<int64_t>(stream->GetPosition(), 0, INT32_MAX)) : 0;
    if (FStream) LoadWindow(FPosition);
}

void TStreamBuffer::SetBufferSize(int32_t size) {
    if (size < 0 || size == FBufferSize) return;
    FlushBuffer();
    FBuffer = static_cast<char*>(GlobalHeap().ReAlloc(FBuffer, std::max(size, 1), false));
    FBufferSize = size;
    FEstimateSize = size / 2;
    if (FStream) {
        LoadWindow(FOffset);
    } else {
        FDataCount = std::min(FDataCount, size);
    }
}

int64_t TStreamBuffer::StreamSize() { return FStream ? FStream->GetSize() : 0; }

void TStreamBuffer::LoadWindow(int32_t at) {
    VT_ASSERT(FWriteCount == 0);
    if (!FStream && at == 0) {
        FOffset = 0;
        FDataCount = 0;
        return;
    }
    EnsureStream();
    FOffset = at;
    FDataCount = 0;
    if (!FStream) return;
    FStream->SetPosition(at);
    const int32_t n = FBufferSize > 0 ? FStream->Read(FBuffer, FBufferSize) : 0;
    if (n < FBufferSize && int64_t(at) + n < StreamSize()) throw EStreamError(L"缓冲区数据读错误");
    FDataCount = std::max(n, 0);
}

void TStreamBuffer::FlushBuffer() {
    if (FWriteCount <= 0) return;
    EnsureStream();
    if (!FStream) return; // the window is the whole storage
    FStream->SetPosition(FOffset);
    FStream->WriteBuffer(FBuffer, FWriteCount);
    FWriteCount = 0;
}

int32_t TStreamBuffer::Read(void* buffer, int32_t count) {
    if (count <= 0) return 0;
    if (FPosition >= FOffset && int64_t(FPosition) + count <= int64_t(FOffset) + FDataCount) {
        std::memcpy(buffer, FBuffer + (FPosition - FOffset), size_t(count));
        FPosition += count;
        return count;
    }
    if (!FStream) {
        const int32_t n = std::clamp(FDataCount - (FPosition - FOffset), 0, count);
        if (n > 0) std::memcpy(buffer, FBuffer + (FPosition - FOffset), size_t(n));
        FPosition += n;
        return n;
    }
    FlushBuffer();
    if (count > FEstimateSize) {
        FStream->SetPosition(FPosition);
        const int32_t n = FStream->Read(buffer, count);
        FPosition += n;
        LoadWindow(FPosition);
        return n;
    }
    LoadWindow(FPosition);
    const int32_t n = std::min(count, FDataCount);
    std::memcpy(buffer, FBuffer, size_t(n));
    FPosition += n;
    return n;
}

int32_t TStreamBuffer::Write(const void* buffer, int32_t count) {
    if (count <= 0) return 0;
    if (FPosition >= FOffset && int64_t(FPosition) + count <= int64_t(FOffset) + FBufferSize) {
        const int32_t at = FPosition - FOffset;
        if (at > FDataCount) std::memset(FBuffer + FDataCount, 0, size_t(at - FDataCount)); // a gap past the end
        std::memcpy(FBuffer + at, buffer, size_t(count));
        FWriteCount = std::max(FWriteCount, at + count);
        FDataCount = std::max(FDataCount, FWriteCount);
        FPosition += count;
        FModified = true;
        return count;
    }
    EnsureStream();
    FlushBuffer();
    if (!FStream) return 0;
    FModified = true;
    if (count > FEstimateSize) {
        FStream->SetPosition(FPosition);
        const int32_t n = FStream->Write(buffer, count);
        FPosition += n;
        LoadWindow(FPosition);
        return n;
    }
    LoadWindow(FPosition);
    std::memcpy(FBuffer, buffer, size_t(count));
    FWriteCount = std::max(FWriteCount, count);
    FDataCount = std::max(FDataCount, count);
    FPosition += count;
    return count;
}

int64_t TStreamBuffer::GetSize() {
    // An empty window past the stream's end adds nothing.
    const int64_t size = StreamSize();
    return FDataCount > 0 ? std::max<int64_t>(size, int64_t(FOffset) + FDataCount) : size;
}

int64_t TStreamBuffer::Seek(int64_t offset, TSeekOrigin origin) {
    const int64_t base = origin == TSeekOrigin::Begin ? 0 : origin == TSeekOrigin::Current ? FPosition : GetSize();
    FPosition = int32_t(std::clamp<int64_t>(base + offset, 0, INT32_MAX));
    return FPosition;
}

void TStreamBuffer::SetSize(int64_t size) {
    if (size < 0 || size > INT32_MAX) throw EStreamError(L"缓冲流无法增长");
    if (size > FBufferSize) EnsureStream();
    if (FStream) {
        FlushBuffer();
        FStream->SetSize(size);
        LoadWindow(FOffset);
    } else {
        if (size > FBufferSize) throw EStreamError(L"缓冲流无法增长");
        if (size > FDataCount) std::memset(FBuffer + FDataCount, 0, size_t(size - FDataCount));
        FDataCount = int32_t(size);
        FWriteCount = std::min(FWriteCount, FDataCount);
    }
    FPosition = int32_t(std::min<int64_t>(FPosition, size));
    FModified = true;
}

// ---- typed I/O

char TStreamBuffer::ReadChar() { return ReadValue<char>(); }

void TStreamBuffer::WriteChar(char ch, int32_t repeatCount) {
    char chunk[32];
    std::memset(chunk, ch, sizeof chunk);
    for (int32_t left = repeatCount; left > 0; left -= 32) WriteBuffer(chunk, std::min(left, 32));
}

bool TStreamBuffer::ReadBoolean() { return ReadValue<char>() != 0; }
void TStreamBuffer::WriteBoolean(bool value) { WriteValue(char(value ? 1 : 0)); }
int32_t TStreamBuffer::ReadInteger() { return ReadValue<int32_t>(); }

void TStreamBuffer::WriteInteger(int32_t value, int32_t repeatCount) {
    int32_t chunk[32];
    std::fill(std::begin(chunk), std::end(chunk), value);
    for (int32_t left = repeatCount; left > 0; left -= 32) WriteBuffer(chunk, std::min(left, 32) * 4);
}

double TStreamBuffer::ReadDouble() { return ReadValue<double>(); }
void TStreamBuffer::WriteDouble(double value) { WriteValue(value); }
String TStreamBuffer::ReadString() { return ReadStreamString(*this); }
int32_t TStreamBuffer::WriteString(StringView s) { return WriteStreamString(*this, s); }
int32_t TStreamBuffer::SkipString() { return SkipStreamString(*this); }
int32_t TStreamBuffer::ReadlnString(String& s) { return ReadStreamLine(*this, s); }
int32_t TStreamBuffer::WritelnString(StringView s) { return WriteStreamLine(*this, s); }

int32_t TStreamBuffer::WriteStringData(StringView s) {
    const AnsiString bytes = UnicodeToGBK(s);
    WriteBuffer(bytes.data(), int32_t(bytes.size()));
    return int32_t(bytes.size());
}

namespace {
[[noreturn]] void RaiseBinaryLength(int64_t length) {
    throw EStreamError(Format(L"二进制数据长度%x无效", unsigned(length)));
}
} // namespace

AnsiString TStreamBuffer::ReadBinary() {
    const int32_t length = ReadInteger();
    if (length < 0 || length > MaxBinary) RaiseBinaryLength(length);
    // The buffer grows only with what really arrives.
    AnsiString bytes;
    for (int32_t done = 0; done < length;) {
        const int32_t n = std::min(0x10000, length - done);
        bytes.resize(size_t(done + n));
        ReadBuffer(bytes.data() + done, n);
        done += n;
    }
    return bytes;
}

void TStreamBuffer::WriteBinary(AnsiView bytes) {
    if (bytes.size() > size_t(MaxBinary)) RaiseBinaryLength(int64_t(bytes.size()));
    WriteInteger(int32_t(bytes.size()));
    WriteBuffer(bytes.data(), int32_t(bytes.size()));
}
