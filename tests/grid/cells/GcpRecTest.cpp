/*
 * Pins the packed 16-byte cell property record and the static TCellProp functions that read and
 * change it. The first test runs a table of setters and compares whole records, which fixes the
 * place of each field. The next two cover default values, values too wide for their field, and the
 * rules by which alignment, vertical text and indent share byte 9. The last one uses records as
 * operands and as bit masks, then sends one through a memory stream and back.
 */
#include "grid/cells/GcpRec.h"

#include <gtest/gtest.h>

#include "runtime/Stream.h"

namespace {

using P = TCellProp;

// Starts from a default record, so a byte that isn't listed keeps its default value.
TGcpRec Bytes(std::initializer_list<std::pair<int, uint8_t>> bytes) {
    TGcpRec r;
    for (auto [i, b] : bytes) r.SetByteData(i, b);
    return r;
}

// Each setter given all ones writes exactly its bits, and nothing else.
TEST(GcpRec, EveryFieldLiesWhereTheStoredLayoutPutsIt) {
    struct Case {
        const char* name;
        void (*set)(TGcpRec&, uint32_t);
        int byte;
        // The low eight bits belong to byte and the high eight to byte + 1. So 0x03C0 at byte 2
        // means bits 6 and 7 of byte 2 and bits 0 and 1 of byte 3.
        uint16_t bits; // may run into the next byte
    };
    const Case cases[] = {
        {"LeftConj", P::SetLeftConj, 0, 0x01},
        {"RightConj", P::SetRightConj, 0, 0x02},
        {"TopConj", P::SetTopConj, 0, 0x04},
        {"BottomConj", P::SetBottomConj, 0, 0x08},
        {"MultiLine", P::SetMultiLine, 0, 0x10},
        {"CalcExtra", P::SetCalcExtra, 0, 0x20},
        {"HintExtra", P::SetHintExtra, 0, 0x40},
        {"UserData", P::SetUserData, 1, 0xFF},
        {"BackColor", P::SetBackColor, 2, 0x3F},
        {"HorzLine", P::SetHorzLine, 2, 0x40},
        {"VertLine", P::SetVertLine, 2, 0x80},
        {"BDiagLine", P::SetBDiagLine, 3, 0x01},
        {"FDiagLine", P::SetFDiagLine, 3, 0x02},
        {"BackStyle", P::SetBackStyle, 3, 0xFC},
        {"ImeMode", P::SetImeMode, 4, 0x03},
        {"EditJump", P::SetEditJump, 4, 0x04},
        {"NoWrite", P::SetNoWrite, 4, 0x08},
        {"NoRead", P::SetNoRead, 4, 0x10},
        {"NoModify", P::SetNoModify, 4, 0x20},
        {"NoInput", P::SetNoInput, 4, 0x40},
        {"NoSelect", P::SetNoSelect, 4, 0x80},
        {"DataType", P::SetDataType, 5, 0x0F},
        {"DataFlag", P::SetDataFlag, 5, 0xF0},
        {"DataProperty", P::SetDataProperty, 6, 0xFFFF},
        {"EditMode", P::SetEditMode, 8, 0x0F},
        {"DataFormat", P::SetDataFormat, 8, 0xF0},
        {"HorzAlign", P::SetHorzAlign, 9, 0x07},
        {"VertText", P::SetVertText, 9, 0x08},
        {"VertAlign", P::SetVertAlign, 9, 0x70},
        {"HorzIndent", P::SetHorzIndent, 9, 0x8F},
        {"FontName", P::SetFontName, 10, 0x3F},
        {"FontBold", P::SetFontBold, 10, 0x40},
        {"FontItalic", P::SetFontItalic, 10, 0x80},
        {"FontUnderLine", P::SetFontUnderLine, 11, 0x01},
        {"FontStrikeOut", P::SetFontStrikeOut, 11, 0x02},
        {"FontSize", P::SetFontSize, 11, 0xFC},
        {"FontColor", P::SetFontColor, 12, 0x3F},
        {"FitFontSize", P::SetFitFontSize, 12, 0x40},
        {"WrapLine", P::SetWrapLine, 12, 0x80},
        {"REdgeColor", P::SetREdgeColor, 13, 0x0F},
        {"REdgeStyle", P::SetREdgeStyle, 13, 0xF0},
        {"BEdgeColor", P::SetBEdgeColor, 14, 0x0F},
        {"BEdgeStyle", P::SetBEdgeStyle, 14, 0xF0},
        {"OutputKind", P::SetOutputKind, 15, 0xC0},
        {"MergeMask", P::SetMergeMask, 0, 0x0F},
        {"HorzConj", P::SetHorzConj, 0, 0x03},
        {"VertConj", P::SetVertConj, 0, 0x0C},
        {"BackLines", P::SetBackLines, 2, 0x03C0},
        {"FontStyle", P::SetFontStyle, 10, 0x03C0},
        {"RightEdge", P::SetRightEdge, 13, 0xFF},
        {"BottomEdge", P::SetBottomEdge, 14, 0xFF},
    };
    for (const Case& c : cases) {
        TGcpRec set;
        // All ones is wider than any field, so a setter that didn't cut its value to the field
        // would spill into neighbouring bits and fail the comparison.
        c.set(set, 0xFFFFFFFF);
        TGcpRec want;
        want.SetByteData(c.byte, uint8_t(c.bits));
        if (c.bits > 0xFF) want.SetByteData(c.byte + 1, uint8_t(c.bits >> 8));
        EXPECT_EQ(set, want) << c.name;
        // Clearing it in an all-ones record clears those bits only.
        TGcpRec ones;
        P::NotFlags(ones);
        c.set(ones, 0);
        if (c.byte != 9) { // byte 9 follows the alignment and indent rules, tested below
            // Xor puts the cleared bits back. If exactly the bits of want were cleared, the record
            // is all ones again; a neighbour cleared by mistake would stay zero.
            P::XorFlags(ones, want);
            TGcpRec all;
            P::NotFlags(all);
            EXPECT_EQ(ones, all) << c.name;
        }
    }
}

TEST(GcpRec, DefaultRecordAndValuesTakenModuloTheWidth) {
    TGcpRec r;
    EXPECT_TRUE(P::IsDefault(r));
    EXPECT_FALSE(P::GetNoWrite(r) || P::GetNoRead(r) || P::GetNoModify(r) || P::GetNoInput(r) || P::GetNoSelect(r));
    EXPECT_FALSE(P::GetReadOnly(r));
    EXPECT_TRUE(P::GetVisible(r));
    EXPECT_EQ(P::GetHorzAlign(r), 0u);
    EXPECT_EQ(P::GetHorzIndent(r), 0u);
    // BackColor has six bits, so 64 leaves 0, and 65 in the equally wide BackStyle leaves 1.
    P::SetBackColor(r, 64);
    EXPECT_EQ(P::GetBackColor(r), 0u);
    P::SetBackStyle(r, 65);
    EXPECT_EQ(P::GetBackStyle(r), 1u);
    // A one-bit flag is set by 2 as well: the setter tests for nonzero, where keeping the lowest
    // bit would give 0.
    P::SetNoWrite(r, 2);
    EXPECT_TRUE(P::GetReadOnly(r));

    TGcpRec m;
    // The mask 5 is 1 + 4, the left and top links. A cell with such links is covered by its
    // field's top left cell and so isn't visible.
    P::SetMergeFlags(m, true, false, true, false);
    EXPECT_EQ(P::GetMergeMask(m), 5u);
    EXPECT_FALSE(P::GetVisible(m));
}

TEST(GcpRec, AlignmentAndIndentShareByteNine) {
    TGcpRec r;
    P::SetHorzIndent(r, 9);
    P::SetHorzAlign(r, 3);
    EXPECT_TRUE(P::GetVertText(r)); // bit 3 of the indent 9 stays
    EXPECT_EQ(P::GetHorzAlign(r), 3u);

    TGcpRec v;
    P::SetVertAlign(v, 2);
    P::SetHorzAlign(v, 3);
    P::SetVertText(v, 1);
    // Indent mode takes over the low four bits, so the earlier alignment and vertical text are
    // lost, while the vertical alignment in bits 4 to 6 survives. The horizontal alignment then
    // reads as 1, not as the 5 that now stands in its bits.
    P::SetHorzIndent(v, 5);
    EXPECT_EQ(P::GetVertAlign(v), 2u);
    EXPECT_EQ(P::GetHorzAlign(v), 1u);
    EXPECT_FALSE(P::GetVertText(v));
    EXPECT_EQ(P::GetHorzIndent(v), 5u);
    EXPECT_TRUE(P::IsHorzIndent(v));

    P::SetHorzIndent(v, 32); // a multiple of 16 keeps indent mode with indent 0
    EXPECT_TRUE(P::IsHorzIndent(v));
    EXPECT_EQ(P::GetHorzIndent(v), 0u);
    // A plain 0 also drops the mode bit 0x80, unlike the 32 above. Only the vertical alignment is
    // left: 2 shifted by four bits is 0x20.
    P::SetHorzIndent(v, 0);
    EXPECT_EQ(v.ByteData(9), 0x20);

    P::SetHorzIndent(v, 7);
    P::SetVertText(v, 1); // leaves indent mode
    EXPECT_EQ(v.ByteData(9), 0x28);

    TGcpRec mask;
    P::SetVertAlign(mask, 7);
    P::SetVertTextChanged(mask);
    EXPECT_EQ(mask.ByteData(9), 0x78);
}

TEST(GcpRec, WholeRecordAndMaskOperations) {
    const TGcpRec merged = Bytes({{0, 0x7F}, {1, 0x42}, {2, 0x11}, {13, 0x35}, {15, 0x80}});
    TGcpRec dst = Bytes({{1, 0x99}, {2, 0x22}});
    // The links in byte 0 and the user data in byte 1 aren't taken from the source: 0x7F doesn't
    // arrive and 0x99 stays.
    P::AssignProp(dst, merged);
    EXPECT_EQ(dst, Bytes({{1, 0x99}, {2, 0x11}, {13, 0x35}, {15, 0x80}}));

    const TGcpRec a = Bytes({{13, 0x12}});
    const TGcpRec b = Bytes({{13, 0x31}});
    TGcpRec flags;
    // The records differ only in byte 13, the right edge, which the first two comparisons leave
    // out. The third leaves out the bottom edge in byte 14 instead and flags the differing bits,
    // 0x12 xor 0x31 = 0x23.
    P::CompareAndFlagNoEdge(a, b, flags);
    P::CompareAndFlagNoREdge(a, b, flags);
    EXPECT_TRUE(P::IsDefault(flags));
    P::CompareAndFlagNoBEdge(a, b, flags);
    EXPECT_EQ(flags, Bytes({{13, 0x23}}));
    TGcpRec onlyB;
    P::CompareAndFlagNoBEdge(Bytes({{14, 1}}), TGcpRec{}, onlyB);
    EXPECT_TRUE(P::IsDefault(onlyB));

    TGcpRec zero, ones;
    P::NotFlags(ones);
    TGcpRec r = a;
    P::MaskAssign(r, merged, zero);
    EXPECT_EQ(r, a);
    P::MaskAssign(r, merged, ones);
    EXPECT_EQ(r, merged);
    // The two bytes differ in the bits 0x23. The mask 0xCC shares none of them, so the records
    // count as equal; 0x01 shares one.
    EXPECT_TRUE(P::MaskCompare(a, b, Bytes({{13, 0xCC}})));
    EXPECT_FALSE(P::MaskCompare(a, b, Bytes({{13, 0x01}})));
    // 0xED is the complement of 0x12 and hides every bit that is set in a.
    EXPECT_TRUE(P::IsDefault(a, Bytes({{13, 0xED}})));

    TMemoryStream s;
    P::Save(merged, s);
    ASSERT_EQ(s.GetSize(), 16);
    EXPECT_EQ(static_cast<const uint8_t*>(s.Memory())[1], 0x42);
    s.Seek(0, TSeekOrigin::Begin);
    TGcpRec back;
    P::Load(back, s);
    EXPECT_EQ(back, merged);
    TGcpRec shortRead;
    // Only 8 of the 16 bytes are left from here, and half a record must raise an error.
    s.Seek(8, TSeekOrigin::Begin);
    EXPECT_THROW(P::Load(shortRead, s), EReadError);
}

} // namespace
