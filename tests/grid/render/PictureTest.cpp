/*
 * Checks how a picture is placed, cut, zoomed and blended in a cell. The span tests work on the
 * numbers of one axis through CalcPictureSpan and CalcOverflowSpan, while the render tests draw a
 * half-black bitmap or an icon built in memory and read the result back with Pixel and Ink. Ink
 * takes white as paper, so on a white bitmap only the black half of a picture shows up in its box.
 */
#include "RenderFixture.h"
#include "ui/pictures/Icon.h"

namespace {

TEST(PictureSpan, CutsOrPlacesThePictureOnOneAxis) {
    struct Case {
        const char* name;
        int size, a, b;
        double zoom;
        TCellTextAlign align;
        TPictureSpan span;
    };
    // A span holds the source range in picture pixels, then the destination range. Zoom relates
    // the two: at zoom 2 a cell of 30 pixels shows 30 / 2 = 15 source pixels, hence {0, 15, 0,
    // 30}. A centred picture of 40 in a cell of 20 loses (40 - 20) / 2 = 10 pixels at both ends,
    // hence {10, 30, 10, 30}.
    const Case cases[] = {
        {"fore, fits", 40, 10, 100, 1.0, ctaFore, {0, 40, 10, 50}},
        {"auto, cut", 40, 10, 30, 1.0, ctaAuto, {0, 20, 10, 30}},
        {"back, fits", 40, 10, 100, 1.0, ctaBack, {0, 40, 60, 100}},
        {"back, cut", 40, 10, 30, 1.0, ctaMightBack, {20, 40, 10, 30}},
        {"centre, fits", 40, 10, 100, 1.0, ctaCenter, {0, 40, 35, 75}},
        {"centre, cut", 40, 10, 30, 1.0, ctaExtend, {10, 30, 10, 30}},
        {"zoomed fore, cut", 40, 0, 30, 2.0, ctaFore, {0, 15, 0, 30}},
        {"zoomed back, fits", 40, 0, 100, 2.0, ctaBack, {0, 40, 20, 100}},
        {"halves to even", 41, 0, 100, 0.5, ctaCenter, {0, 41, 40, 60}}, // G = Round(20.5) = 20
    };
    for (const Case& c : cases) {
        const TPictureSpan s = CalcPictureSpan(c.size, c.a, c.b, c.zoom, c.align);
        EXPECT_EQ(s.SourceFrom, c.span.SourceFrom) << c.name;
        EXPECT_EQ(s.SourceTo, c.span.SourceTo) << c.name;
        EXPECT_EQ(s.DestFrom, c.span.DestFrom) << c.name;
        EXPECT_EQ(s.DestTo, c.span.DestTo) << c.name;
    }
}

TEST(PictureSpan, OverflowReachesIntoNeighbours) {
    // The owner is column 3, 40 pixels wide, at [30, 70); the picture is 100 pixels.
    struct Case {
        const char* name;
        int size;
        double zoom;
        TCellTextAlign align;
        // The column being painted, its bounds, and the total width of the columns lying between
        // it and the owner.
        int painted, a, b, between;
        bool any;
        TPictureSpan span;
    };
    // Aligned back, the 100 pixels end at 70 and so start at -30. Column 2 at [0, 30) shows source
    // 30 to 60, column 1 at [-30, 0) shows 0 to 30, and column 0 ends at -30, just where the
    // picture begins, so it gets nothing. Centred, the picture runs from 0 to 100.
    const Case cases[] = {
        {"back, the cell before", 100, 1.0, ctaBack, 2, 0, 30, 0, true, {30, 60, 0, 30}},
        {"back, two cells before", 100, 1.0, ctaBack, 1, -30, 0, 30, true, {0, 30, -30, 0}},
        {"back, three cells before", 100, 1.0, ctaBack, 0, -60, -30, 60, false, {}},
        {"fore, the cell after", 100, 1.0, ctaFore, 4, 70, 100, 0, true, {40, 70, 70, 100}},
        {"auto, a wide cell after", 100, 1.0, ctaAuto, 4, 70, 170, 0, true, {40, 100, 70, 130}},
        {"centre, before", 100, 1.0, ctaCenter, 2, 0, 30, 0, true, {0, 30, 0, 30}},
        {"centre, after", 100, 1.0, ctaSparse, 4, 70, 100, 0, true, {70, 100, 70, 100}},
        {"fore reaches nothing before", 100, 1.0, ctaFore, 2, 0, 30, 0, false, {}},
        {"back reaches nothing after", 100, 1.0, ctaMightBack, 4, 70, 100, 0, false, {}},
        {"zoomed", 50, 2.0, ctaBack, 2, 0, 30, 0, true, {15, 30, 0, 30}},
        {"the owner itself", 100, 1.0, ctaFore, 3, 30, 70, 0, true, {0, 40, 30, 70}},
    };
    for (const Case& c : cases) {
        TPictureSpan s;
        ASSERT_EQ(CalcOverflowSpan(c.size, c.zoom, c.align, c.painted, 3, c.a, c.b, 40, c.between, s), c.any) << c.name;
        // The empty spans in the table are only fillers for rows where no part of the picture
        // reaches the column.
        if (!c.any) continue;
        EXPECT_EQ(s.SourceFrom, c.span.SourceFrom) << c.name;
        EXPECT_EQ(s.SourceTo, c.span.SourceTo) << c.name;
        EXPECT_EQ(s.DestFrom, c.span.DestFrom) << c.name;
        EXPECT_EQ(s.DestTo, c.span.DestTo) << c.name;
    }
}

// A 10 x 10 picture: black, with a white right half.
std::unique_ptr<TBitmap> HalfBlack(int w = 10, int h = 10) {
    auto b = std::make_unique<TBitmap>(w, h);
    TCanvas& c = b->Canvas();
    c.Brush().SetStyle(TBrushStyle::Solid);
    c.Brush().SetColor(0);
    c.FillRect(RECT{0, 0, w, h});
    c.Brush().SetColor(0xFFFFFF);
    c.FillRect(RECT{w / 2, 0, w, h});
    return b;
}

TEST_F(RenderTest, PicturesPlacedInTheirCell) {
    auto pic = HalfBlack();
    struct Case {
        TCellTextAlign horz, vert;
        bool shrink;
        RECT black; // the box of the black half
    };
    // The cell is 30 x 30 and the picture 10 x 10. Aligned back it starts at 40 - 10 = 30, so its
    // black half covers 30 to 35. Extended it grows threefold to fill the cell, and the black half
    // becomes 15 wide, from 10 to 25.
    const Case cases[] = {
        {ctaFore, ctaFore, false, {10, 10, 15, 20}},
        {ctaAuto, ctaAuto, false, {10, 20, 15, 30}}, // vertically centred
        {ctaBack, ctaBack, false, {30, 30, 35, 40}},
        {ctaCenter, ctaCenter, false, {20, 20, 25, 30}},
        {ctaExtend, ctaExtend, false, {10, 10, 25, 40}},
        {ctaExtend, ctaFore, false, {10, 10, 25, 40}}, // the width decides the zoom
    };
    for (const Case& c : cases) {
        Clear(60, 60);
        DrawGraphicInRect(Canvas(), RECT{10, 10, 40, 40}, pic.get(), c.horz, c.vert, 1.0, c.shrink);
        EXPECT_EQ(Ink(RECT{0, 0, 60, 60}), c.black) << int(c.horz) << "/" << int(c.vert);
    }
    auto big = HalfBlack(60, 60);
    Clear(60, 60);
    // With shrink set, 60 x 60 is halved to fit the 30 x 30 cell, which leaves a black half of 15
    // x 30.
    DrawGraphicInRect(Canvas(), RECT{10, 10, 40, 40}, big.get(), ctaFore, ctaFore, 1.0, true);
    EXPECT_EQ(Ink(RECT{0, 0, 60, 60}), (RECT{10, 10, 25, 40}));
    Clear(60, 60);
    // 10 x 0.05 is half a pixel. With no ink, Ink returns its inverted start box, whose right side
    // is the left bound, 0.
    DrawGraphicInRect(Canvas(), RECT{10, 10, 40, 40}, pic.get(), ctaFore, ctaFore, 0.05, false);
    EXPECT_EQ(Ink(RECT{0, 0, 60, 60}).right, 0) << "a picture zoomed below a pixel is not drawn";
}

TEST_F(RenderTest, ClippedPicturesLetTheBackgroundShowThroughWhite) {
    auto pic = HalfBlack(40, 40);
    // The background must not be white, or a white pixel painted over it could not be told from
    // the cell showing through.
    Clear(60, 60, 0x0000FF);
    // Sets a known mode, so the check further down proves that drawing leaves the canvas's copy
    // mode as it was.
    Canvas().SetCopyMode(SRCCOPY);
    // Centred in a 20 x 20 cell: the middle 20 x 20 of the picture, black on the left half.
    DrawPictureClipped(Canvas(), RECT{10, 10, 30, 30}, pic.get(), ctaCenter, ctaCenter, 1.0, 0);
    EXPECT_EQ(Pixel(15, 20), 0u);
    EXPECT_EQ(Pixel(25, 20), 0x0000FFu) << "white ANDed leaves the cell";
    EXPECT_EQ(Pixel(5, 20), 0x0000FFu) << "nothing outside the cell";
    EXPECT_EQ(Canvas().CopyMode(), DWORD(SRCCOPY));
    // A picture zoom of 0.5 at view zoom 1 fits: 20 x 20 placed at the back.
    Clear(60, 60, 0x0000FF);
    // 40 x 0.5 = 20 pixels, starting at 50 - 20 = 30: black covers 30 to 40 and white 40 to 50. So
    // x = 29 lies just before the picture and x = 45 in its white half, and both keep the
    // background.
    DrawPictureClipped(Canvas(), RECT{10, 10, 50, 50}, pic.get(), ctaBack, ctaBack, 1.0, 0.5);
    EXPECT_EQ(Pixel(31, 31), 0u);
    EXPECT_EQ(Pixel(29, 40), 0x0000FFu);
    EXPECT_EQ(Pixel(45, 40), 0x0000FFu);
}

} // namespace

namespace {

// A 16 x 16 icon file: red where 4 <= x, y < 12, see-through elsewhere.
std::unique_ptr<TIcon> RedSquareIcon() {
    std::vector<uint8_t> f;
    // Icon files are little-endian, so the low byte goes first.
    auto u16 = [&](unsigned v) { f.push_back(uint8_t(v)), f.push_back(uint8_t(v >> 8)); };
    auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
    // A 40-byte bitmap header, 1024 bytes of colour and 16 mask rows of 4 bytes: 1128 in all.
    const unsigned imageBytes = 40 + 16 * 16 * 4 + 16 * 4;
    u16(0), u16(1), u16(1);                                           // icon directory, one image
    f.push_back(16), f.push_back(16), f.push_back(0), f.push_back(0); // 16 x 16, no palette
    // The image starts at byte 22, after the 6-byte directory header and its single 16-byte entry.
    u16(1), u16(32), u32(imageBytes), u32(22);
    // The header's height is 32, twice the icon's, because it counts the colour rows and the mask
    // rows together.
    u32(40), u32(16), u32(32), u16(1), u16(32), u32(0), u32(16 * 16 * 4), u32(0), u32(0), u32(0), u32(0);
    for (int y = 15; y >= 0; --y) // bottom-up BGRA
        for (int x = 0; x < 16; ++x) {
            const bool in = x >= 4 && x < 12 && y >= 4 && y < 12;
            u32(in ? 0xFFFF0000u : 0u);
        }
    for (int y = 15; y >= 0; --y) { // the AND mask: set bits are see-through
        const bool row = y >= 4 && y < 12;
        // The highest bit is the leftmost pixel: F0 0F sets x 0 to 3 and 12 to 15 and clears 4 to
        // 11. The two zero bytes pad the row to a multiple of four.
        f.push_back(row ? 0xF0 : 0xFF), f.push_back(row ? 0x0F : 0xFF), f.push_back(0), f.push_back(0);
    }
    auto icon = std::make_unique<TIcon>();
    TMemoryStream s;
    s.WriteBuffer(f.data(), int64_t(f.size()));
    // Writing leaves the position at the end, so the load would find nothing to read without this.
    s.SetPosition(0);
    icon->LoadFromStream(s);
    return icon;
}

TEST_F(RenderTest, IconsKeepTheCellAroundThem) {
    auto icon = RedSquareIcon();
    ASSERT_EQ(icon->Width(), 16);
    Clear(60, 60, 0x00FF00);
    DrawGraphicInRect(Canvas(), RECT{10, 10, 50, 50}, icon.get(), ctaCenter, ctaCenter, 1.0, false);
    EXPECT_EQ(Pixel(30, 30), 0x0000FFu); // the square, centred: icon at (22, 22)
    EXPECT_EQ(Pixel(23, 23), 0x00FF00u);
    EXPECT_EQ(Ink(RECT{0, 0, 60, 60}), (RECT{0, 0, 60, 60})) << "the paper here is green";

    // ANDed onto yellow, red stays red and the see-through part leaves the yellow.
    Clear(60, 60, 0x00FFFF);
    DrawPictureClipped(Canvas(), RECT{10, 10, 50, 50}, icon.get(), ctaFore, ctaFore, 2.0, 0);
    EXPECT_EQ(Pixel(10 + 8, 10 + 8), 0x0000FFu); // doubled: the square from 8 to 24
    EXPECT_EQ(Pixel(10 + 4, 10 + 4), 0x00FFFFu);
    EXPECT_EQ(Pixel(10 + 30, 10 + 30), 0x00FFFFu);
}

} // namespace
