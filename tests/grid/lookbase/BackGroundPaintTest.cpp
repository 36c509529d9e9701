// Gradient bands and tiled pictures drawn into a bitmap.
#include <gtest/gtest.h>

#include <cstdlib>

#include "grid/lookbase/BackGroundPaint.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

namespace {

// Checks the gradient arithmetic first as plain numbers, then as pixels. GradientStep gives a
// band's width and GradientBandColor the colour at an offset; FillGradient and TileBackGround are
// then run on a 60 x 200 bitmap, and both their returned counts and the painted pixels are
// compared. The drawing tests share a fixture that starts each of them on a fresh green ground.
struct StepCase {
    int length;
    bool half;
    int step;
    int expected;
};

TEST(BackGroundPaint, GradientSteps) {
    // The expected steps fit length div 40, with the length halved first for a mirrored gradient,
    // held within 1 to 10: 200 gives 5, 100 gives 2, 15 gives 1, 5000 gives 10. A positive step is
    // taken as it is; -3 counts as automatic, like 0.
    const StepCase cases[] = {
        {200, false, 0, 5},   {200, true, 0, 2},   {30, true, 0, 1},   {30, false, 0, 1},
        {5000, false, 0, 10}, {5000, true, 0, 10}, {200, false, 7, 7}, {200, true, -3, 2},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(GradientStep(c.length, c.half, c.step), c.expected) << c.length << " " << c.half << " " << c.step;
}

TEST(BackGroundPaint, BandColours) {
    // Per channel (d x C1 + o x C2) div L; mirrored, towards colour 2 in the middle and back.
    EXPECT_EQ(GradientBandColor(0x000000, 0xC8C8C8, 0, 200, false), 0x000000u);
    EXPECT_EQ(GradientBandColor(0x000000, 0xC8C8C8, 100, 200, false), 0x646464u);
    // The division truncates: the low byte is 150 x 255 div 200 = 191 (BF), the high byte 50 x 255
    // div 200 = 63 (3F).
    EXPECT_EQ(GradientBandColor(0x0000FF, 0xFF0000, 50, 200, false), 0x3F00BFu);
    EXPECT_EQ(GradientBandColor(0x000000, 0x640000, 50, 200, true), 0x320000u);
    EXPECT_EQ(GradientBandColor(0x000000, 0x640000, 100, 200, true), 0x640000u);
    // Offset 150 is 50 from the far end, so it matches offset 50: 50 x 100 div 100 = 0x32.
    EXPECT_EQ(GradientBandColor(0x000000, 0x640000, 150, 200, true), 0x320000u);
    EXPECT_EQ(GradientBandColor(0x123456, 0xFFFFFF, 0, 1, true), 0x123456u); // no middle to mirror around
}

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        FBitmap.SetSize(60, 200);
        // Green differs from the tile's colours, so a pixel that is still green was not painted.
        FBitmap.Canvas().Brush().SetColor(0x00FF00);
        FBitmap.Canvas().FillRect(RECT{0, 0, 60, 200});
    }
    TColor Pixel(int x, int y) { return FBitmap.Canvas().Pixel(x, y) & 0xFFFFFF; }
    TBitmap FBitmap;
};

TEST_F(PaintTest, VerticalGradientPaintsBandsOfTheStep) {
    const RECT r{0, 0, 60, 200};
    EXPECT_EQ(FillGradient(FBitmap.Canvas(), r, 0x000000, 0xC8C8C8, false, false, 0, true), 40);
    EXPECT_EQ(Pixel(30, 0), 0x000000u);
    EXPECT_EQ(Pixel(59, 4), 0x000000u);  // one band of 5 pixels
    EXPECT_EQ(Pixel(0, 5), 0x050505u);   // (195 x 0 + 5 x 200) div 200
    EXPECT_EQ(Pixel(0, 199), 0xC3C3C3u); // the last band starts at 195
    // Mirrored, the automatic step is 2, hence 200 / 2 = 100 bands.
    EXPECT_EQ(FillGradient(FBitmap.Canvas(), r, 0x000000, 0xC8C8C8, false, true, 0, true), 100);
    EXPECT_EQ(Pixel(5, 0), 0x000000u);
    EXPECT_EQ(Pixel(5, 100), 0xC8C8C8u);
    // Two pixels from the end: 2 x 200 div 100 = 4 in each channel.
    EXPECT_EQ(Pixel(5, 198), 0x040404u);
}

TEST_F(PaintTest, InvisibleBandsAreSkipped) {
    TCanvasState state(FBitmap.Canvas());
    FBitmap.Canvas().IntersectClip(RECT{0, 0, 60, 20});
    // With the last argument true only bands inside the 60-pixel clip are counted; with false all
    // 200 / 5 = 40 are.
    EXPECT_EQ(FillGradient(FBitmap.Canvas(), RECT{0, 0, 200, 200}, 0, 0xFFFFFF, true, false, 0, true), 60 / 5);
    EXPECT_EQ(FillGradient(FBitmap.Canvas(), RECT{0, 0, 200, 200}, 0, 0xFFFFFF, true, false, 0, false), 40);
}

TEST_F(PaintTest, PictureIsTiledAndClipped) {
    TBitmap tile;
    tile.SetSize(16, 16);
    tile.Canvas().Brush().SetColor(0x0000FF);
    tile.Canvas().FillRect(RECT{0, 0, 16, 16});
    // One black corner pixel marks where each tile starts.
    tile.Canvas().SetPixel(0, 0, 0x000000);
    // Tiles start at 10, 26 and 42 both ways, 3 x 3 = 9; the last would reach 58 and is cut at 50.
    EXPECT_EQ(TileBackGround(FBitmap.Canvas(), RECT{10, 10, 50, 50}, tile), 9);
    for (int y : {10, 26, 42})
        for (int x : {10, 26, 42}) EXPECT_EQ(Pixel(x, y), 0x000000u) << x << "," << y;
    EXPECT_EQ(Pixel(49, 49), 0x0000FFu);
    EXPECT_EQ(Pixel(50, 49), 0x00FF00u); // the last column is cut at the area's edge
    EXPECT_EQ(Pixel(49, 50), 0x00FF00u);
    if (const char* dir = std::getenv("VT_SCREENSHOT")) {
        FillGradient(FBitmap.Canvas(), RECT{0, 60, 60, 200}, 0xFF8000, 0x0080FF, false, true, 0, true);
        FBitmap.SaveToFile(FromUtf8(dir) + L"\\lookbase.bmp");
    }
}

} // namespace
