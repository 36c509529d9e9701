// Stored strings and stored lines on any stream.
//
// Stored string: int32 little-endian byte length, then that many GBK bytes (0 = empty). Lengths above
// MaxStoredString, or negative ones, are invalid. Stored line: GBK bytes and CR LF; LF alone also ends
// a line when reading.
#pragma once

#include <cstdint>

#include "runtime/Stream.h"
#include "runtime/String.h"

inline constexpr int32_t MaxStoredString = 0x1F00000;

// Returns the byte length written after the length field.
int32_t WriteStreamString(TStream& stream, StringView s);
void ReadStreamString(TStream& stream, String& s);
String ReadStreamString(TStream& stream);
// Seeks over a stored string; a zero or negative length skips nothing and is returned as it is.
int32_t SkipStreamString(TStream& stream);
// The stored bytes unconverted into the caller's buffer of bufferSize bytes; for length 0 a 16-bit
// zero. A length that the buffer cannot hold raises before anything is read.
int32_t ReadStreamStringBuf(TStream& stream, void* buffer, int32_t bufferSize);
// The stored bytes unconverted.
AnsiString ReadStreamStringBytes(TStream& stream);

// One line without its end as raw bytes; returns the byte count (0 at the end of the stream).
int32_t ReadStreamLineA(TStream& stream, AnsiString& bytes);
int32_t ReadStreamLine(TStream& stream, String& s);
// Writes the GBK bytes of s and CR LF; returns the byte count + 2.
int32_t WriteStreamLine(TStream& stream, StringView s);

int32_t WriteRepeatChar(TStream& stream, char ch, int32_t count);
// Copies count bytes from source's position (0 = all of source from its start) to dest's position.
// A memory source keeps its position. Returns the count copied.
int64_t CopyStreamData(TStream& source, TStream& dest, int64_t count);

// Raises the stream error for an invalid stored-string length.
[[noreturn]] void RaiseStringLength(int64_t length);
