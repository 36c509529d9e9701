// A window onto part of another stream.
#pragma once

#include <cstdint>

#include "runtime/Stream.h"

class TStreamPortion : public TStream {
public:
    TStreamPortion() = default;
    TStreamPortion(const TStreamPortion&) = delete;
    TStreamPortion& operator=(const TStreamPortion&) = delete;
    // Leaves the underlying stream positioned at the window's current place.
    ~TStreamPortion() override;

    // The window starts at offset (negative becomes 0) and holds dataSize bytes, cut to the stream's
    // end; dataSize <= 0 opens a window that runs to the stream's end. The position becomes 0.
    void Associate(TStream* stream, int32_t offset, int32_t dataSize);
    // The same, but the window is bounded even when it holds nothing (a block of size 0).
    void AssociateBounded(TStream* stream, int32_t offset, int32_t dataSize);

    int32_t Read(void* buffer, int32_t count) override;
    // A write past the end of a bounded window raises "虚拟数据流长度受限制" and writes nothing.
    int32_t Write(const void* buffer, int32_t count) override;
    // The position is not clamped; the end is the window's end.
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t GetSize() override;
    // Only an open-ended window can change its size (that of the underlying stream).
    void SetSize(int64_t size) override;

    int32_t StreamOffset() const noexcept { return FOffset; }
    TStream* Stream() const noexcept { return FStream; }

private:
    TStream* FStream = nullptr; // not owned
    int32_t FPosition = 0;      // inside the window
    int32_t FOffset = 0;        // window start in FStream
    int32_t FDataSize = 0;      // window length when bounded
    bool FOpenEnded = true;
};
