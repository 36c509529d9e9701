// The packed property set of one cell: 16 bytes, four little-endian words, stored in streams as it
// lies in memory. Colours, font names and sizes are small indexes into the document's tables. The
// same layout serves as a modify mask and a difference mask, so every operation is a bit operation.
//
// Every field is one row of the table below (absolute bit offset in the 128 bits, width); the
// accessors of TCellProp are generated from it. No field crosses a word.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "runtime/Stream.h"

struct TGcpRec {
    uint32_t IntData[4] = {};

    uint16_t WordData(int index) const noexcept { return uint16_t(IntData[index >> 1] >> ((index & 1) * 16)); }
    uint8_t ByteData(int index) const noexcept { return uint8_t(IntData[index >> 2] >> ((index & 3) * 8)); }
    void SetByteData(int index, uint8_t value) noexcept {
        const int shift = (index & 3) * 8;
        IntData[index >> 2] = (IntData[index >> 2] & ~(0xFFu << shift)) | (uint32_t(value) << shift);
    }
    friend bool operator==(const TGcpRec&, const TGcpRec&) = default;
};
static_assert(sizeof(TGcpRec) == 16);

// name, first bit, width. Byte 9 carries either an alignment or an indent (see TCellProp); its raw
// parts are listed here and reached through the hand-written accessors only.
#define VT_GCP_FIELDS(X)                                                                                               \
    X(LeftConj, 0, 1)                                                                                                  \
    X(RightConj, 1, 1)                                                                                                 \
    X(TopConj, 2, 1)                                                                                                   \
    X(BottomConj, 3, 1)                                                                                                \
    X(MultiLine, 4, 1)                                                                                                 \
    X(CalcExtra, 5, 1)                                                                                                 \
    X(HintExtra, 6, 1)                                                                                                 \
    X(UserData, 8, 8)                                                                                                  \
    X(BackColor, 16, 6)                                                                                                \
    X(HorzLine, 22, 1)                                                                                                 \
    X(VertLine, 23, 1)                                                                                                 \
    X(BDiagLine, 24, 1)                                                                                                \
    X(FDiagLine, 25, 1)                                                                                                \
    X(BackStyle, 26, 6)                                                                                                \
    X(ImeMode, 32, 2)                                                                                                  \
    X(EditJump, 34, 1)                                                                                                 \
    X(NoWrite, 35, 1)                                                                                                  \
    X(NoRead, 36, 1)                                                                                                   \
    X(NoModify, 37, 1)                                                                                                 \
    X(NoInput, 38, 1)                                                                                                  \
    X(NoSelect, 39, 1)                                                                                                 \
    X(DataType, 40, 4)                                                                                                 \
    X(DataFlag, 44, 4)                                                                                                 \
    X(DataProperty, 48, 16)                                                                                            \
    X(EditMode, 64, 4)                                                                                                 \
    X(DataFormat, 68, 4)                                                                                               \
    X(VertAlign, 76, 3)                                                                                                \
    X(FontName, 80, 6)                                                                                                 \
    X(FontBold, 86, 1)                                                                                                 \
    X(FontItalic, 87, 1)                                                                                               \
    X(FontUnderLine, 88, 1)                                                                                            \
    X(FontStrikeOut, 89, 1)                                                                                            \
    X(FontSize, 90, 6)                                                                                                 \
    X(FontColor, 96, 6)                                                                                                \
    X(FitFontSize, 102, 1)                                                                                             \
    X(WrapLine, 103, 1)                                                                                                \
    X(REdgeColor, 104, 4)                                                                                              \
    X(REdgeStyle, 108, 4)                                                                                              \
    X(BEdgeColor, 112, 4)                                                                                              \
    X(BEdgeStyle, 116, 4)                                                                                              \
    X(OutputKind, 126, 2)                                                                                              \
    /* composite views */                                                                                              \
    X(MergeMask, 0, 4)                                                                                                 \
    X(HorzConj, 0, 2)                                                                                                  \
    X(VertConj, 2, 2)                                                                                                  \
    X(BackLines, 22, 4)                                                                                                \
    X(FontStyle, 86, 4)                                                                                                \
    X(RightEdge, 104, 8)                                                                                               \
    X(BottomEdge, 112, 8)

enum class TGcpField : uint8_t {
#define VT_GCP_ENUM(name, bit, width) name,
    VT_GCP_FIELDS(VT_GCP_ENUM)
#undef VT_GCP_ENUM
};

struct TGcpFieldPlace {
    uint8_t Bit;
    uint8_t Width;
};

inline constexpr TGcpFieldPlace GcpFieldPlaces[] = {
#define VT_GCP_PLACE(name, bit, width) {bit, width},
    VT_GCP_FIELDS(VT_GCP_PLACE)
#undef VT_GCP_PLACE
};

// Reading and setting one field of the table; a setter keeps only the field's width of bits.
template <TGcpField F> struct TGcpFieldAccess {
    static constexpr TGcpFieldPlace Place = GcpFieldPlaces[int(F)];
    static_assert(Place.Bit / 32 == (Place.Bit + Place.Width - 1) / 32, "a field lies in one word");
    static constexpr int Word = Place.Bit / 32;
    static constexpr int Shift = Place.Bit % 32;
    static constexpr uint32_t Mask = uint32_t((uint64_t(1) << Place.Width) - 1) << Shift;
    using Value = std::conditional_t<Place.Width == 1, bool, uint32_t>;

    static Value Get(const TGcpRec& rec) noexcept { return Value((rec.IntData[Word] & Mask) >> Shift); }
    static void Set(TGcpRec& rec, uint32_t value) noexcept {
        if constexpr (Place.Width == 1) value = value != 0;
        rec.IntData[Word] = (rec.IntData[Word] & ~Mask) | ((value << Shift) & Mask);
    }
};

// Comparisons of records and masks. No instance is ever made.
class TGcpClass {
public:
    TGcpClass() = delete;

    static bool IsDefault(const TGcpRec& rec) noexcept;
    static bool IsDefault(const TGcpRec& rec, const TGcpRec& mask) noexcept;
    static bool Equals(const TGcpRec& rec, const TGcpRec& another) noexcept { return rec == another; }
    static bool IsHorzIndent(const TGcpRec& rec) noexcept { return (rec.ByteData(9) & 0x80) != 0; }
    // Marks a vertical-text change in a modify mask: byte 9 bit 3 and nothing else.
    static void SetVertTextChanged(TGcpRec& rec) noexcept { rec.IntData[2] |= 0x0800; }
};

// The field accessors, copies and mask operations.
class TCellProp : public TGcpClass {
public:
#define VT_GCP_ACCESSORS(name, bit, width)                                                                             \
    static auto Get##name(const TGcpRec& rec) noexcept { return TGcpFieldAccess<TGcpField::name>::Get(rec); }          \
    static void Set##name(TGcpRec& rec, uint32_t value) noexcept { TGcpFieldAccess<TGcpField::name>::Set(rec, value); }
    VT_GCP_FIELDS(VT_GCP_ACCESSORS)
#undef VT_GCP_ACCESSORS

    // Byte 9: an alignment (bits 0-2) with a vertical-text flag (bit 3), or, with bit 7 set, an
    // indent in bits 0-3. VertAlign (bits 4-6) is the same in both modes.
    static uint32_t GetHorzAlign(const TGcpRec& rec) noexcept;
    static void SetHorzAlign(TGcpRec& rec, uint32_t value) noexcept;
    static bool GetVertText(const TGcpRec& rec) noexcept;
    static void SetVertText(TGcpRec& rec, uint32_t value) noexcept;
    static uint32_t GetHorzIndent(const TGcpRec& rec) noexcept;
    static void SetHorzIndent(TGcpRec& rec, uint32_t value) noexcept;

    // Unmerged, or the top-left cell of its field.
    static bool GetVisible(const TGcpRec& rec) noexcept { return !GetLeftConj(rec) && !GetTopConj(rec); }
    static bool GetReadOnly(const TGcpRec& rec) noexcept { return GetNoModify(rec) || GetNoWrite(rec); }

    static void AssignAll(TGcpRec& rec, const TGcpRec& source) noexcept { rec = source; }
    // Bytes 2..15: the links, the extra flags and the user byte stay.
    static void AssignProp(TGcpRec& rec, const TGcpRec& source) noexcept;
    static void Clear(TGcpRec& rec) noexcept { rec = TGcpRec{}; }
    static void SetMergeFlags(TGcpRec& rec, bool lc, bool rc, bool tc, bool bc) noexcept {
        SetMergeMask(rec, uint32_t(lc) | uint32_t(rc) << 1 | uint32_t(tc) << 2 | uint32_t(bc) << 3);
    }
    static void Load(TGcpRec& rec, TStream& stream) { stream.ReadBuffer(rec.IntData, sizeof rec.IntData); }
    static void Save(const TGcpRec& rec, TStream& stream) { stream.WriteBuffer(rec.IntData, sizeof rec.IntData); }

    static void NotFlags(TGcpRec& rec) noexcept;
    static void OrFlags(TGcpRec& rec, const TGcpRec& source) noexcept;
    static void XorFlags(TGcpRec& rec, const TGcpRec& source) noexcept;
    // rec := (rec AND NOT mask) OR (source AND mask).
    static void MaskAssign(TGcpRec& rec, const TGcpRec& source, const TGcpRec& mask) noexcept;
    static bool MaskCompare(const TGcpRec& rec, const TGcpRec& compWith, const TGcpRec& mask) noexcept;
    // flags := flags OR (rec XOR compWith); the variants keep the right and/or bottom edge out.
    static void CompareAndFlag(const TGcpRec& rec, const TGcpRec& compWith, TGcpRec& flags) noexcept {
        CompareAndFlagMasked(rec, compWith, flags, 0xFFFFFFFF);
    }
    static void CompareAndFlagNoEdge(const TGcpRec& rec, const TGcpRec& compWith, TGcpRec& flags) noexcept {
        CompareAndFlagMasked(rec, compWith, flags, 0xFF0000FF);
    }
    static void CompareAndFlagNoREdge(const TGcpRec& rec, const TGcpRec& compWith, TGcpRec& flags) noexcept {
        CompareAndFlagMasked(rec, compWith, flags, 0xFFFF00FF);
    }
    static void CompareAndFlagNoBEdge(const TGcpRec& rec, const TGcpRec& compWith, TGcpRec& flags) noexcept {
        CompareAndFlagMasked(rec, compWith, flags, 0xFF00FFFF);
    }

private:
    static void CompareAndFlagMasked(const TGcpRec& rec, const TGcpRec& compWith, TGcpRec& flags,
                                     uint32_t word3Mask) noexcept;
};
