// A memory stream with typed, stored-string and stored-line I/O, in-place insert and delete, and a
// hold size below which its memory never shrinks.
#pragma once

#include <cstdint>

#include "runtime/Stream.h"
#include "runtime/String.h"

class TMemStream : public TMemoryStream {
public:
    TMemStream() = default;

    // Size and position 0; the memory is kept for the next use.
    void Reset();
    int32_t HoldSize() const noexcept { return FHoldSize; }
    void SetHoldSize(int32_t size);
    // Grows only: a value not above the size is ignored.
    void SetCapacity(int32_t capacity);
    using TMemoryStream::Capacity;

    char ReadChar();
    void WriteChar(char ch);
    void WriteChar(wchar_t ch); // its low byte
    // repeatCount bytes at the position, growing; returns the count (0 for repeatCount <= 0).
    int32_t WriteChar(char ch, int32_t repeatCount);
    void WriteWChar(wchar_t ch);
    int32_t WriteWChar(wchar_t ch, int32_t repeatCount);
    int32_t ReadInteger();
    void WriteInteger(int32_t value);
    int32_t WriteInteger(int32_t value, int32_t repeatCount);

    // Stored strings.
    String ReadString();
    void ReadString(String& s);
    int32_t ReadString(void* buffer, int32_t bufferSize); // the stored bytes unconverted
    int32_t WriteString(StringView s);
    int32_t SkipString();
    // The GBK bytes of s without a length; returns their count.
    int32_t WriteStringData(StringView s);
    // Copies a stored string (CopyString) or its bytes only (CopyStrData) from source; returns its length.
    int32_t CopyString(TStream& source);
    int32_t CopyStrData(TStream& source);

    // Stored lines.
    int32_t ReadlnString(String& s);
    int32_t WritelnString(StringView s);

    bool Eof() { return GetPosition() >= GetSize(); }
    int32_t MoveFirst() { return int32_t(Seek(0, TSeekOrigin::Begin)); }
    int32_t MoveLast() { return int32_t(Seek(0, TSeekOrigin::End)); }
    int32_t MoveTo(int32_t position) { return int32_t(Seek(position, TSeekOrigin::Begin)); }
    int32_t MoveForth(int32_t step) { return int32_t(Seek(step, TSeekOrigin::Current)); }
    int32_t MoveBack(int32_t step) { return int32_t(Seek(-int64_t(step), TSeekOrigin::Current)); }

    // Opens count bytes at position (past the end: at the end) filled from data (zeros for nil) and
    // leaves the position after them; returns the bytes written.
    int32_t Insert(int32_t position, int32_t count, const void* data);
    // Removes up to count bytes at position; returns the bytes removed.
    int32_t Delete(int32_t position, int32_t count);
    char* GetCurrent() { return static_cast<char*>(Memory()) + GetPosition(); }
    String GetDataString();

protected:
    void* Realloc(int32_t& newCapacity) override;

private:
    int32_t CopyBytes(TStream& source, int32_t length);

    int32_t FHoldSize = 0;
};
