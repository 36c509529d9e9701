/*
 * Reads and changes packed cell records of four 32-bit words. The alignment accessors share one
 * byte with two modes, so setting one property can end another. The other helpers combine whole
 * records bitwise, using a record either as values or as a mask that selects the bits to test or
 * copy.
 */
#include "grid/cells/GcpRec.h"

bool TGcpClass::IsDefault(const TGcpRec& rec) noexcept {
    return (rec.IntData[0] | rec.IntData[1] | rec.IntData[2] | rec.IntData[3]) == 0;
}

bool TGcpClass::IsDefault(const TGcpRec& rec, const TGcpRec& mask) noexcept {
    uint32_t any = 0;
    for (int i = 0; i < 4; ++i) any |= rec.IntData[i] & mask.IntData[i];
    return any == 0;
}

namespace {
constexpr int AlignByte = 9;
// With this bit set the low four bits hold the indent; without it, bits 0 to 2 hold the alignment
// and bit 3 the vertical text flag.
constexpr uint8_t IndentMode = 0x80;
} // namespace

uint32_t TCellProp::GetHorzAlign(const TGcpRec& rec) noexcept {
    const uint8_t b = rec.ByteData(AlignByte);
    return b & IndentMode ? 1 : b & 0x07; // an indented text aligns to the fore edge
}

void TCellProp::SetHorzAlign(TGcpRec& rec, uint32_t value) noexcept {
    const uint8_t b = rec.ByteData(AlignByte);
    // The mask 0x78 drops the mode bit, so setting an alignment ends indent mode: 0x85 with value
    // 2 becomes 0x02.
    rec.SetByteData(AlignByte, uint8_t((b & 0x78) | (value & 0x07)));
}

bool TCellProp::GetVertText(const TGcpRec& rec) noexcept {
    const uint8_t b = rec.ByteData(AlignByte);
    return !(b & IndentMode) && (b & 0x08);
}

void TCellProp::SetVertText(TGcpRec& rec, uint32_t value) noexcept {
    uint8_t b = rec.ByteData(AlignByte);
    // Leaving indent mode wipes the indent digits, or an indent of 5 would then read as alignment
    // 5.
    if (b & IndentMode) b &= 0x70;
    rec.SetByteData(AlignByte, uint8_t((b & ~0x08) | (value ? 0x08 : 0)));
}

uint32_t TCellProp::GetHorzIndent(const TGcpRec& rec) noexcept {
    const uint8_t b = rec.ByteData(AlignByte);
    return b & IndentMode ? b & 0x0F : 0;
}

void TCellProp::SetHorzIndent(TGcpRec& rec, uint32_t value) noexcept {
    const uint8_t b = rec.ByteData(AlignByte);
    // 0x03 with indent 5 becomes 0x85, losing the alignment; indent 0 then gives 0x00, but leaves
    // a byte in alignment mode untouched.
    if (value != 0)
        rec.SetByteData(AlignByte, uint8_t((b & 0xF0) | IndentMode | (value & 0x0F)));
    else if (b & IndentMode)
        rec.SetByteData(AlignByte, uint8_t(b & 0x70));
}

void TCellProp::AssignProp(TGcpRec& rec, const TGcpRec& source) noexcept {
    // The low 16 bits of the first word stay the record's own.
    rec.IntData[0] = (rec.IntData[0] & 0x0000FFFF) | (source.IntData[0] & 0xFFFF0000);
    for (int i = 1; i < 4; ++i) rec.IntData[i] = source.IntData[i];
}

void TCellProp::NotFlags(TGcpRec& rec) noexcept {
    for (auto& w : rec.IntData) w = ~w;
}

void TCellProp::OrFlags(TGcpRec& rec, const TGcpRec& source) noexcept {
    for (int i = 0; i < 4; ++i) rec.IntData[i] |= source.IntData[i];
}

void TCellProp::XorFlags(TGcpRec& rec, const TGcpRec& source) noexcept {
    for (int i = 0; i < 4; ++i) rec.IntData[i] ^= source.IntData[i];
}

void TCellProp::MaskAssign(TGcpRec& rec, const TGcpRec& source, const TGcpRec& mask) noexcept {
    for (int i = 0; i < 4; ++i)
        rec.IntData[i] = (rec.IntData[i] & ~mask.IntData[i]) | (source.IntData[i] & mask.IntData[i]);
}

bool TCellProp::MaskCompare(const TGcpRec& rec, const TGcpRec& compWith, const TGcpRec& mask) noexcept {
    uint32_t any = 0;
    for (int i = 0; i < 4; ++i) any |= (rec.IntData[i] ^ compWith.IntData[i]) & mask.IntData[i];
    return any == 0;
}

void TCellProp::CompareAndFlagMasked(const TGcpRec& rec, const TGcpRec& compWith, TGcpRec& flags,
                                     uint32_t word3Mask) noexcept {
    // Differences accumulate over calls, so flags must start at zero for a fresh comparison.
    for (int i = 0; i < 3; ++i) flags.IntData[i] |= rec.IntData[i] ^ compWith.IntData[i];
    flags.IntData[3] |= (rec.IntData[3] ^ compWith.IntData[3]) & word3Mask;
}
