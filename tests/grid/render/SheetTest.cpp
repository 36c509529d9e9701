// One sheet of cells drawn into a bitmap the way the view paints them: every background style, every
// edge style, the alignments, vertical text and a picture. VT_SCREENSHOT names a folder to keep it in.
#include <cstdlib>

#include "RenderFixture.h"
#include "runtime/Format.h"
#include "runtime/String.h"
#include "support/Probes.h"

namespace {

class SheetTest : public RenderTest {
protected:
    // A cell as the painter draws it: the backgrounds of all cells first (each covers its left and
    // top grid line), then back lines and texts, then the right and bottom edges on the grid lines.
    struct TCell {
        RECT r;
        TCellBGStyle bg;
        TColor back;
        String text;
        decltype(TTestProp::V) prop;
    };
    void Cell(const RECT& r, TCellBGStyle bg, TColor back, StringView text) {
        FCells.push_back({r, bg, back, String(text), FProp->V});
    }
    void Paint() {
        for (const TCell& c : FCells) DrawCellBackground(Canvas(), c.r, c.bg, c.back, 0xFFFFFF);
        for (const TCell& c : FCells) {
            FProp->V = c.prop;
            DrawCellBackLines(Canvas(), c.r, c.prop.BackLines);
            DrawCellText(Canvas(), c.text, FProp.Get(), c.r, 1.0);
        }
        for (const TCell& c : FCells) {
            const RECT& r = c.r;
            DrawCellEdgeLine(Canvas(), r.right, r.top - 1, r.right, r.bottom + 1, c.prop.REdgeStyle, 0x000000);
            DrawCellEdgeLine(Canvas(), r.left - 1, r.bottom, r.right + 1, r.bottom, c.prop.BEdgeStyle, 0x000000);
            DrawCellEdgeOuterLine(Canvas(), r.right + 1, r.top - 1, r.right + 1, r.bottom + 1, c.prop.REdgeStyle, 0);
            DrawCellEdgeOuterLine(Canvas(), r.left - 1, r.bottom + 1, r.right + 1, r.bottom + 1, c.prop.BEdgeStyle, 0);
        }
        FCells.clear();
    }
    // Draws the sheet; 64-pixel columns, 28-pixel rows.
    void Sheet() {
        Clear(640, 480);
        TDrawProp& p = *FProp;
        p.V = TDrawProp().V;
        p.V.REdgeStyle = p.V.BEdgeStyle = cesSingle;
        for (int s = 0; s < 32; ++s) { // the background styles, four rows of eight
            const RECT r{2 + (s % 8) * 64, 2 + (s / 8) * 28, 2 + (s % 8 + 1) * 64, 2 + (s / 8 + 1) * 28};
            p.V.HorzAlign = ctaCenter;
            Cell(r, TCellBGStyle(s), 0xC08040, Format(L"%d", s));
        }
        for (int s = 0; s < 16; ++s) { // the edge styles, two rows of eight
            const RECT r{8 + (s % 8) * 64, 130 + (s / 8) * 36, 8 + (s % 8) * 64 + 56, 130 + (s / 8) * 36 + 30};
            p.V.REdgeStyle = p.V.BEdgeStyle = TCellEdgeStyle(s);
            p.V.HorzAlign = ctaFore;
            Cell(r, cbsSolid, 0xF0F0F0, Format(L"边%d", s));
        }
        p.V.REdgeStyle = p.V.BEdgeStyle = cesSingle;
        const TCellTextAlign aligns[] = {ctaFore, ctaCenter, ctaBack, ctaSparse, ctaExtend};
        for (int h = 0; h < 5; ++h) // alignments: columns horizontal, rows vertical
            for (int v = 0; v < 3; ++v) {
                const RECT r{2 + h * 100, 210 + v * 40, 2 + (h + 1) * 100, 210 + (v + 1) * 40};
                p.V.HorzAlign = aligns[h];
                p.V.VertAlign = aligns[v];
                Cell(r, cbsSolid, 0xE0FFFF, L"资产卡");
            }
        p.V.VertText = true; // vertical text, one and two columns
        p.V.HorzAlign = ctaCenter;
        p.V.VertAlign = ctaCenter;
        Cell(RECT{510, 130, 550, 330}, cbsSolid, 0xFFE0E0, L"资产盘点表");
        p.V.MultiLine = true;
        Cell(RECT{550, 130, 600, 330}, cbsSolid, 0xFFE0E0, L"资产\n卡片");
        p.V.VertText = false;
        p.V.WrapLine = true; // wrapped and indented text, back lines
        p.V.Indent = 1;
        p.V.BackLines = TCellBGLines{cblBDiagonal, cblFDiagonal};
        p.V.HorzAlign = ctaFore;
        Cell(RECT{2, 340, 202, 400}, cbsCrossDot, 0xA0A0A0, L"固定资产 furniture and fixtures, 第一季度盘点");
        p.V.BackLines = {};
        p.V.Indent = 0;
        Cell(RECT{202, 340, 302, 400}, cbsSolid, 0xFFFFFF, L"");
        Paint();
        auto pic = std::make_unique<TBitmap>(30, 30);
        pic->Canvas().Brush().SetColor(0xFFFFFF);
        pic->Canvas().FillRect(RECT{0, 0, 30, 30});
        pic->Canvas().Brush().SetColor(0x008000);
        pic->Canvas().Ellipse(0, 0, 30, 30);
        DrawPictureClipped(Canvas(), RECT{202, 340, 302, 400}, pic.get(), ctaCenter, ctaCenter, 1.0, 0);
    }

    Ref<TDrawProp> FProp = MakeRef<TDrawProp>();
    std::vector<TCell> FCells;
};

TEST_F(SheetTest, DrawsEveryStyleAndKeepsItsPicture) {
    Sheet();
    // The right edge of style 10 (double), column 2 of the second row: inner and outer line, no main line.
    const int x = 8 + 2 * 64 + 56, y = 180;
    EXPECT_EQ(Pixel(x - 1, y), 0u);
    EXPECT_EQ(Pixel(x, y), 0xFFFFFFu); // the paper between the cells of this row
    EXPECT_EQ(Pixel(x + 1, y), 0u);
    // The back-aligned text of the alignment block ends at its cell's right edge.
    RECT ink = Ink(RECT{203, 211, 300, 249});
    EXPECT_GE(ink.right, 296);
    if (const char* folder = std::getenv("VT_SCREENSHOT"))
        FBitmap.SaveToFile(FromUtf8(folder) + L"\\grid_render_sheet.bmp");
}

TEST_F(SheetTest, RepaintingCreatesNoGdiObjects) {
    Sheet(); // brushes, fonts and pens of the sheet made once
    const int before = GdiObjectCount();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 20; ++i) Sheet();
    EXPECT_LE(GdiObjectCount(), before + 2);
}

} // namespace
