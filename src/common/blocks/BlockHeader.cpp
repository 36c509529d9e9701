/*
 * Builds and checks the 32-byte container header and tests byte spans against a map of used
 * ranges.
 */
#include "common/blocks/BlockHeader.h"

#include <cstring>

namespace blocks {
TBlockManagerHeader NewHeader(const char (&mark)[4], int32_t pageSize) {
    TBlockManagerHeader h{};
    std::memcpy(h.BMIdenty, mark, 4);
    h.BMVersion = Version;
    h.BMPageSize = pageSize;
    return h;
}

TBlockManagerHeader ReadHeader(TStream& stream, const char (&mark)[4]) {
    TBlockManagerHeader h{};
    stream.SetPosition(0);
    const int32_t n = stream.Read(&h, HeaderSize);
    // A stream under 4 bytes fails here, one of 4 to 31 bytes on the next line.
    if (n < 4 || std::memcmp(h.BMIdenty, mark, 4) != 0) throw EBMError(L"分块管理标志无效");
    if (n < HeaderSize) RaiseBlockInfo();
    if ((uint32_t(h.BMVersion) >> 16) > 1) throw EBMError(L"分块管理版本过高，无法读取数据");
    return h;
}

bool IsFree(const TRangeManager& map, int64_t first, int64_t length) {
    if (length <= 0) return true;
    // The end is worked out in 64 bits, so narrowing to int32_t cannot wrap.
    if (first < 0 || first + length - 1 > INT32_MAX) return false;
    return map.GetRangeInfo(int32_t(first), int32_t(first + length - 1)) == srNoIntersection;
}

void RaiseBlockInfo() { throw EBMError(L"分块信息错误"); }
} // namespace blocks
