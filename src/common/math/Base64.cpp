#include "common/math/Base64.h"

#include <array>

#include "runtime/Exception.h"

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Every byte value has an entry, so no character of a damaged text reads outside the table.
constexpr std::array<uint8_t, 256> MakeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& v : table) v = 16;
    for (int i = 0; i < 64; ++i) table[uint8_t(Alphabet[i])] = uint8_t(i);
    table['='] = 0;
    return table;
}
constexpr auto DecodeTable = MakeDecodeTable();

} // namespace

void EncodeBase64(const uint8_t* Src, int32_t SrcLen, char* Dest, int32_t& DestLen) {
    if (SrcLen < 0) SrcLen = 0;
    int32_t out = 0;
    for (int32_t i = 0; i < SrcLen; i += 3) {
        const int32_t left = SrcLen - i;
        const uint8_t b0 = Src[i], b1 = left > 1 ? Src[i + 1] : 0, b2 = left > 2 ? Src[i + 2] : 0;
        Dest[out++] = Alphabet[b0 >> 2];
        Dest[out++] = Alphabet[((b0 & 3) << 4) | (b1 >> 4)];
        if (left > 1) Dest[out++] = Alphabet[((b1 & 15) << 2) | (b2 >> 6)];
        if (left > 2) Dest[out++] = Alphabet[b2 & 63];
    }
    DestLen = out;
}

void DecodeBase64(const char* Src, int32_t SrcLen, uint8_t* Dest, int32_t& DestLen) {
    if (SrcLen < 0) SrcLen = 0;
    VT_ASSERT(SrcLen % 4 != 1);
    int32_t out = 0;
    for (int32_t i = 0; i < SrcLen; i += 4) {
        const int32_t left = SrcLen - i;
        uint8_t c[4] = {};
        for (int32_t k = 0; k < 4 && k < left; ++k) c[k] = DecodeTable[uint8_t(Src[i + k])] & 63;
        Dest[out++] = uint8_t((c[0] << 2) | (c[1] >> 4));
        if (left > 2) Dest[out++] = uint8_t(((c[1] & 15) << 4) | (c[2] >> 2));
        if (left > 3) Dest[out++] = uint8_t(((c[2] & 3) << 6) | c[3]);
    }
    DestLen = out;
}
