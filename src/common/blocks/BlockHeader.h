// The 32-byte header shared by the named-block ("NBM") and numbered-block ("SBM") containers, and
// their error class.
#pragma once

#include <cstdint>

#include "common/collections/RangeManager.h"
#include "runtime/Exception.h"
#include "runtime/Stream.h"

VT_EXCEPTION(EBMError, EStreamError);

struct TBlockManagerHeader {
    char BMIdenty[4];    // "NBM" or "SBM" and a zero byte
    int32_t BMVersion;   // major version in the high 16 bits
    int32_t BMPageSize;  // bytes
    int32_t BMDataStart; // file offset of the directory or map (0 = none)
    int32_t BMDSHigh;    // high half of BMDataStart, kept as read
    int32_t BMDataSize;  // byte length of the directory or map
    int32_t Reserved1;
    int32_t Reserved2;
};
static_assert(sizeof(TBlockManagerHeader) == 32);

namespace blocks {
inline constexpr int32_t HeaderSize = 32;
inline constexpr int32_t Version = 0x00010000;

TBlockManagerHeader NewHeader(const char (&mark)[4], int32_t pageSize);
// Reads and checks the header at the stream's start (mark and major version); a stream too short
// for a header raises EBMError too.
TBlockManagerHeader ReadHeader(TStream& stream, const char (&mark)[4]);
// Bytes occupied by `size` bytes in pages of pageSize (0 for 0), as a wide integer.
inline int64_t Rounded(int64_t size, int32_t pageSize) { return (size + pageSize - 1) / pageSize * pageSize; }
// True when no point of first .. first + length - 1 is in the set.
bool IsFree(const TRangeManager& map, int64_t first, int64_t length);
[[noreturn]] void RaiseBlockInfo();
} // namespace blocks
