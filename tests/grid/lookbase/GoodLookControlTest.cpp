// The look of the decorated control: its setters, its colour and the background it paints, drawn
// into a bitmap without a window.
#include <gtest/gtest.h>

#include "grid/lookbase/GoodLookControl.h"

namespace {

// Opens the control's cache and painting members to the tests, which call them directly on a 40 x
// 200 control. Setters are judged by the change mark they leave in FViewModified, by the colours
// they carry over to each other, and by pixels read from the cache or from a target bitmap.
class TLook : public TCustomGoodLookControl {
public:
    TLook() : TCustomGoodLookControl(nullptr) { SetBounds(0, 0, 40, 200); }
    using TCustomGoodLookControl::FUseDrawCache;
    using TCustomGoodLookControl::PaintBackGround;
    using TCustomGoodLookControl::UpdateBackGroundCache;
};

TEST(GoodLookControl, DefaultsAndChangeMarks) {
    TLook look;
    EXPECT_EQ(look.GradientColor1(), clBtnFace);
    EXPECT_EQ(look.GradientColor2(), clBtnShadow);
    EXPECT_FALSE(look.FViewModified);
    look.SetGradientHorz(false); // unchanged: nothing happens
    EXPECT_FALSE(look.FViewModified);
    look.SetGradientHalf(true);
    EXPECT_TRUE(look.FViewModified);
    // The mark stays set until cleared, so it is reset here to let the next setter prove itself.
    look.FViewModified = false;
    look.SetTransparent(true);
    EXPECT_TRUE(look.FViewModified);
    EXPECT_FALSE(look.Opaque());
    look.SetTransparent(false);
    EXPECT_TRUE(look.Opaque());
}

TEST(GoodLookControl, EqualGradientColoursBecomeTheColour) {
    TLook look;
    look.SetGradientColor1(0x336699);
    // The second colour now equals the first, and that is what carries it into Color; the link
    // also works the other way, as SetColor sets both ends.
    look.SetGradientColor2(0x336699);
    EXPECT_EQ(look.Color(), 0x336699u);
    look.SetColor(0x102030);
    EXPECT_EQ(look.GradientColor1(), 0x102030u);
    EXPECT_EQ(look.GradientColor2(), 0x102030u);
}

TEST(GoodLookControl, CacheShowsTheBackGround) {
    TLook look;
    look.FUseDrawCache = true;
    look.SetGradientColor1(0x000000);
    look.SetGradientColor2(0xC8C8C8);
    look.UpdateBackGroundCache();
    ASSERT_TRUE(look.BackGroundCache());
    // This reference is read again after SetColor, so the test relies on the colour change
    // repainting the same bitmap, with no second call of UpdateBackGroundCache.
    TCanvas& cache = look.BackGroundCache()->Canvas();
    EXPECT_EQ(cache.Pixel(10, 0) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(cache.Pixel(10, 100) & 0xFFFFFF, 0x646464u); // step 1 in the cache
    look.SetColor(0x0000FF);
    EXPECT_EQ(cache.Pixel(10, 100) & 0xFFFFFF, 0x0000FFu);
    // An area larger than the screen keeps no cache.
    look.SetBounds(0, 0, ::GetSystemMetrics(SM_CXSCREEN) + 1, ::GetSystemMetrics(SM_CYSCREEN));
    look.UpdateBackGroundCache();
    EXPECT_FALSE(look.BackGroundCache());
    // Nor does a transparent control.
    look.SetBounds(0, 0, 40, 200);
    look.SetTransparent(true);
    look.UpdateBackGroundCache();
    EXPECT_FALSE(look.BackGroundCache());
}

TEST(GoodLookControl, PictureIsTiledOverTheGradient) {
    TLook look;
    look.SetGradientColor1(0x000000);
    TBitmap tile(16, 16);
    tile.Canvas().Brush().SetColor(0x00FF00);
    tile.Canvas().FillRect(RECT{0, 0, 16, 16});
    look.FViewModified = false;
    // Changing the picture in place has to reach the control too, though none of its own setters
    // is called.
    look.FillPicture().Assign(&tile);
    EXPECT_TRUE(look.FViewModified);
    TBitmap target(40, 40);
    look.PaintBackGround(target.Canvas(), RECT{0, 0, 40, 40}, 0);
    // Tiles of 16 start at 0, 16 and 32, so this corner lies in the third one, cut at 40; green
    // here and at the origin means the gradient is covered at both ends.
    EXPECT_EQ(target.Canvas().Pixel(39, 39) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(target.Canvas().Pixel(0, 0) & 0xFFFFFF, 0x00FF00u);
}

} // namespace
