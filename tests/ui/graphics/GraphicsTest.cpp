#include <gtest/gtest.h>

#include "support/Expect.h"
#include "ui/graphics/Bitmap.h"

namespace {
DWORD GdiObjects() { return ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS); }
} // namespace

// Drawing many cells that switch between a few fonts, pens and brushes creates GDI objects only for
// the first of each; what is left afterwards is held by the cache and bounded.
TEST(Graphics, CellsDrawnReuseTheirHandles) {
    TBitmap b(200, 100);
    TCanvas& c = b.Canvas();
    auto drawCell = [&](int i) {
        c.Font().SetStyle(i % 2 ? TFontStyles(TFontStyle::Bold) : TFontStyles());
        c.Font().SetColor(i % 3 ? clRed : clWindowText);
        c.Brush().SetColor(i % 2 ? clYellow : clWindow);
        c.Pen().SetColor(i % 4 ? clGray : clBlack);
        RECT r{(i % 10) * 20, (i / 10 % 5) * 20, (i % 10) * 20 + 20, (i / 10 % 5) * 20 + 20};
        c.FillRect(r);
        c.MoveTo(r.left, r.bottom - 1);
        c.LineTo(r.right, r.bottom - 1);
        c.TextOut(r.left + 2, r.top + 2, L"资产");
    };
    for (int i = 0; i < 20; ++i) drawCell(i);
    DWORD before = GdiObjects();
    for (int i = 0; i < 2000; ++i) drawCell(i);
    EXPECT_EQ(GdiObjects(), before);
    EXPECT_LE(CachedGdiHandles(), 40);
}

TEST(Graphics, DefaultFontMeasuresChineseAsTwoLatin) {
    TBitmap b(10, 10);
    TCanvas& c = b.Canvas();
    EXPECT_EQ(c.Font().Name(), L"宋体");
    EXPECT_EQ(c.Font().Size(), 9);
    EXPECT_EQ(c.Font().Height(), -12);
    EXPECT_EQ(c.TextWidth(L"资产登记"), 48);
    EXPECT_EQ(c.TextWidth(L"ab"), 12);
    RECT r{0, 0, 1000, 0};
    c.DrawText(L"第一行\r\n第二行", r, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(r.right, 36);
    EXPECT_EQ(r.bottom, 2 * c.TextHeight(L"第"));
}

TEST(Graphics, BitmapResizeKeepsPixelsAndColoursResolve) {
    TBitmap b(4, 4);
    b.Canvas().SetPixel(1, 1, clRed);
    b.Canvas().SetPixel(3, 3, clBlue);
    b.SetSize(2, 8);
    EXPECT_EQ(b.Canvas().Pixel(1, 1), clRed);
    EXPECT_EQ(b.Canvas().Pixel(1, 7), clBlack);
    EXPECT_EQ(ColorToRGB(clBtnFace), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ColorToRGB(clRed), clRed);
    // A clip narrows what is drawn; the state scope widens it again.
    {
        TCanvasState state(b.Canvas());
        b.Canvas().IntersectClip(RECT{0, 0, 1, 1});
        b.Canvas().Brush().SetColor(clLime);
        b.Canvas().FillRect(RECT{0, 0, 2, 8});
    }
    EXPECT_EQ(b.Canvas().Pixel(0, 0), clLime);
    EXPECT_EQ(b.Canvas().Pixel(1, 1), clRed);
    EXPECT_TRUE(b.Canvas().RectVisible(RECT{1, 1, 2, 2}));
}
