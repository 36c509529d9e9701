/*
 * Draws cell backgrounds and back lines on the fixture's canvas and reads pixels back to pin down
 * colours and edges. The canvas is cleared before each drawing, so no pixel of an earlier case can
 * satisfy a later check. Two of the tests also look at the pen, since drawing changes it on the
 * canvas that the caller goes on using.
 */
#include <array>

#include "RenderFixture.h"

namespace {

constexpr TColor Back = 0x3050C0;

TEST_F(RenderTest, PatternsPaintTheirBitsInTheBackColour) {
    // Two rows of the table for each style, enough to tell every pattern from its neighbours.
    struct Case {
        TCellBGStyle style;
        uint8_t row0, row1, row6;
    };
    const Case cases[] = {
        {cbsDiagCrossLine, 0xAA, 0x55, 0xAA},  {cbsDiagCrossBlock, 0xAA, 0x44, 0xAA},
        {cbsCruxBlock, 0x22, 0x20, 0x8D},      {cbsCrossDot, 0xAA, 0x00, 0xAA},
        {cbsDiagCrossDot, 0x00, 0x44, 0x00},   {cbsHorzLine, 0x00, 0xFF, 0x00},
        {cbsVertLine, 0x55, 0x55, 0x55},       {cbsBDiagLine, 0x11, 0x22, 0x44},
        {cbsFDiagLine, 0x88, 0x44, 0x22},      {cbsHorzLineSparse, 0x00, 0x00, 0xFF},
        {cbsVertLineSparse, 0x22, 0x22, 0x22}, {cbsHorzDashDot, 0x00, 0x00, 0xF0},
        {cbsVertDashDot, 0x22, 0x02, 0x20},    {cbsWall, 0x20, 0x20, 0x02},
        {cbsTrees, 0x00, 0x49, 0x7F},          {cbsGrass, 0x00, 0x00, 0x08},
        {cbsFlowers, 0x00, 0x28, 0x00},        {cbsRounds, 0x00, 0x38, 0x00},
        {cbsLozenges, 0x10, 0x28, 0x10},       {cbsDiagCrux, 0x00, 0x42, 0x42},
        {cbsHills, 0x81, 0x42, 0x42},          {cbsGridLine, 0xFF, 0xAA, 0xFF},
        {cbsDiagBlock, 0x99, 0x66, 0x66},      {cbsHorzDiagBlock, 0xCC, 0x33, 0xCC},
        {cbsVertDiagBlock, 0xAA, 0xAA, 0x55},
    };
    for (const Case& c : cases) {
        // Green paper is neither Back nor white, so a pixel that the pattern left unpainted cannot
        // pass for a clear bit.
        Clear(40, 40, 0x00FF00);
        DrawCellBackground(Canvas(), RECT{9, 9, 33, 33}, c.style, Back, 0);
        // The pattern is laid from the bitmap's origin; row y of it at y = 16 + y.
        for (int row : {0, 1, 6})
            for (int bit = 0; bit < 8; ++bit) {
                const uint8_t bits = row == 0 ? c.row0 : row == 1 ? c.row1 : c.row6;
                // The highest bit is the leftmost pixel, and a clear bit is painted white. Row 6
                // of cbsHorzDashDot is 0xF0: at y = 22 the pixels 16 to 19 are Back and 20 to 23
                // white.
                const TColor want = (bits & (0x80 >> bit)) ? Back : 0xFFFFFF;
                ASSERT_EQ(Pixel(16 + bit, 16 + row), want) << "style " << int(c.style) << " row " << row;
            }
    }
}

TEST_F(RenderTest, BackgroundCoversTheCellAndItsLeftAndTopLine) {
    struct Case {
        TCellBGStyle style;
        TColor inside; // at the cell's centre; the paper when nothing is drawn
    };
    const Case cases[] = {{cbsAuto, 0x00FF00}, {cbsSolid, Back}, {cbsClear, 0x123456}, {cbsRaised, Back}};
    for (const Case& c : cases) {
        Clear(40, 40, 0x00FF00);
        DrawCellBackground(Canvas(), RECT{10, 10, 30, 30}, c.style, Back, 0x123456);
        EXPECT_EQ(Pixel(20, 20), c.inside) << int(c.style);
        if (c.style == cbsAuto) continue;
        // The fill starts one pixel left of and above the rectangle, at 9, and stops before its
        // right and bottom edges at 30.
        EXPECT_EQ(Pixel(9, 9), c.inside) << int(c.style);
        EXPECT_EQ(Pixel(30, 20), 0x00FF00u) << "the right neighbour stays";
        EXPECT_EQ(Pixel(20, 30), 0x00FF00u) << "the lower neighbour stays";
    }
}

TEST_F(RenderTest, BevelsDrawInsideTheFilledCell) {
    struct Case {
        TCellBGStyle style;
        TColor topLeft, bottomRight;
    };
    const Case cases[] = {
        {cbsTLRaised, 0xFFFFFF, Back},
        {cbsRaised, 0xFFFFFF, 0x808080},
        {cbsTLSunken, 0x808080, Back},
        {cbsSunken, 0x808080, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        Clear(40, 40);
        // A width of 2 differs from what the call leaves, so the checks below can tell that the
        // colour survives and the width does not.
        Canvas().Pen().SetColor(0x0000FF);
        Canvas().Pen().SetWidth(2);
        DrawCellBackground(Canvas(), RECT{10, 10, 30, 30}, c.style, Back, 0);
        EXPECT_EQ(Pixel(10, 20), c.topLeft) << int(c.style) << " left";
        EXPECT_EQ(Pixel(20, 10), c.topLeft) << int(c.style) << " top";
        // The far bevel lies at 30 - 2 = 28; the two TL styles draw none there, so the fill shows.
        EXPECT_EQ(Pixel(28, 20), c.bottomRight) << int(c.style) << " right";
        EXPECT_EQ(Pixel(20, 28), c.bottomRight) << int(c.style) << " bottom";
        EXPECT_EQ(Pixel(29, 20), Back) << int(c.style) << " the last column is only filled";
        // The bevel puts back the pen as the fill left it: clear, one pixel wide.
        EXPECT_EQ(Canvas().Pen().Style(), TPenStyle::Clear);
        EXPECT_EQ(Canvas().Pen().Width(), 1);
        EXPECT_EQ(Canvas().Pen().Color(), 0x0000FFu);
    }
}

TEST_F(RenderTest, BackLinesHalfLengthFollowsTheCellSize) {
    // An 8 pixel high cell: shrunk to (11, 11, 38, 16), half length Round(0.4 x 5) = 2, centre (24, 13).
    Clear(60, 30);
    DrawCellBackLines(Canvas(), RECT{10, 10, 40, 18}, TCellBGLines{cblHorizontal});
    // Two pixels to each side of centre 24 give columns 22 to 25, as right and bottom of the ink
    // are exclusive.
    EXPECT_EQ(Ink(RECT{0, 0, 60, 30}), (RECT{22, 13, 26, 14}));

    Clear(60, 30);
    DrawCellBackLines(Canvas(), RECT{10, 10, 40, 18}, TCellBGLines{cblVertical, cblBDiagonal});
    EXPECT_EQ(Pixel(24, 11), 0x808080u);
    EXPECT_EQ(Pixel(24, 15), 0x808080u);
    // The diagonal runs from (24 - 2, 13 - 2) to (24 + 2, 13 + 2), and its end pixel is inked,
    // unlike that of the horizontal line above.
    EXPECT_EQ(Pixel(22, 11), 0x808080u);
    EXPECT_EQ(Pixel(26, 15), 0x808080u);

    Clear(60, 30);
    DrawCellBackLines(Canvas(), RECT{10, 10, 40, 13}, TCellBGLines{cblHorizontal, cblVertical}); // shrunk height 0
    EXPECT_EQ(Ink(RECT{0, 0, 60, 30}).right, 0);

    Clear(200, 120);
    // The cell shrinks to (1, 1, 101, 101), so a = 0.4 x 100 = 40.
    DrawCellBackLines(Canvas(), RECT{0, 0, 103, 103}, TCellBGLines{cblHorizontal}); // a = 40: a 3 pixel pen
    const RECT ink = Ink(RECT{0, 0, 200, 120});
    EXPECT_EQ(ink.bottom - ink.top, 3);
    EXPECT_EQ(Canvas().Pen().Width(), 1);
}

} // namespace
