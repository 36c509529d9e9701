// One read/write window over another stream. Transfers larger than half the window bypass it.
//
// The window holds the stream's bytes FOffset .. FOffset + FDataCount and has room for FBufferSize;
// its first FWriteCount bytes are newer than the stream's and are written back by FlushBuffer.
// Without a stream the window is the whole storage and stays at offset 0.
#pragma once

#include <cstdint>

#include "runtime/Stream.h"
#include "runtime/String.h"

class TStreamBuffer : public TStream {
public:
    TStreamBuffer(TStream* stream, int32_t bufferSize);
    TStreamBuffer(const TStreamBuffer&) = delete;
    TStreamBuffer& operator=(const TStreamBuffer&) = delete;
    // Flushes and leaves the stream at the logical position.
    ~TStreamBuffer() override;

    // Drops the window's contents unwritten and loads it at the stream's position.
    void Associate(TStream* stream);
    int32_t BufferSize() const noexcept { return FBufferSize; }
    void SetBufferSize(int32_t size);
    bool Modified() const noexcept { return FModified; }
    void SetModified(bool modified) noexcept { FModified = modified; }
    int32_t Position() const noexcept { return FPosition; }
    void SetPosition32(int32_t position) noexcept { FPosition = position < 0 ? 0 : position; }

    int32_t Read(void* buffer, int32_t count) override;
    int32_t Write(const void* buffer, int32_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t GetSize() override;
    void SetSize(int64_t size) override;

    virtual void EnsureStream() {}
    virtual void FlushBuffer();

    // Typed I/O. The repeat forms write repeatCount values.
    char ReadChar();
    void WriteChar(char ch, int32_t repeatCount = 1);
    bool ReadBoolean();
    void WriteBoolean(bool value);
    int32_t ReadInteger();
    void WriteInteger(int32_t value, int32_t repeatCount = 1);
    double ReadDouble();
    void WriteDouble(double value);
    double ReadDateTime() { return ReadDouble(); }
    void WriteDateTime(double value) { WriteDouble(value); }
    String ReadString();
    int32_t WriteString(StringView s);
    int32_t SkipString();
    int32_t ReadlnString(String& s);
    int32_t WritelnString(StringView s);
    int32_t WriteStringData(StringView s);
    // int32 length (0 .. MaxBinary), then the bytes.
    AnsiString ReadBinary();
    void WriteBinary(AnsiView bytes);
    static constexpr int32_t MaxBinary = 0xFFFFFFF;

protected:
    TStream* GetStream() const noexcept { return FStream; }
    void SetStream(TStream* stream) noexcept { FStream = stream; }
    void Close(); // flushes and puts the stream at the logical position; the destructors call it

private:
    void LoadWindow(int32_t at);
    int64_t StreamSize();

    char* FBuffer = nullptr;
    int32_t FBufferSize = 0;
    int32_t FEstimateSize = 0; // transfers above it bypass the window
    int32_t FOffset = 0;
    int32_t FPosition = 0;
    int32_t FDataCount = 0;
    int32_t FWriteCount = 0;
    bool FModified = false;
    bool FClosed = false;
    TStream* FStream = nullptr; // not owned
};
