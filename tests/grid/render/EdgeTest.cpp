/*
 * Draws cell edges into the fixture's bitmap and reads the pixels back to see which lines an edge
 * style inks, whether its dashes fall in the expected places, and that a slanted line is refused.
 * Lines are recognised by exact colour, so a bitmap is cleared before it is used for another case;
 * otherwise ink left from the previous style would be counted.
 */
#include "RenderFixture.h"

namespace {

constexpr TColor EdgeInk = 0x203040;

// What one vertical edge at x = 10 paints in the columns 9 (inner), 10 (main) and 11 (where the caller
// puts the outer line): 0 nothing, 1 solid, 2 broken.
struct TEdgeCase {
    TCellEdgeStyle style;
    int inner, main, outer;
};

TEST_F(RenderTest, EdgeStylesDrawTheirLines) {
    const TEdgeCase cases[] = {
        {cesAuto, 0, 1, 0},      {cesNone, 0, 0, 0},          {cesSingle, 0, 1, 0},           {cesSingleDash, 0, 2, 0},
        {cesSingleDot, 0, 2, 0}, {cesSingleDashDot, 0, 2, 0}, {cesSingleDashDotDot, 0, 2, 0}, {cesThick, 1, 1, 0},
        {cesThickDash, 2, 2, 0}, {cesThickDot, 2, 2, 0},      {cesDouble, 1, 0, 1},           {cesDoubleDash, 2, 0, 2},
        {cesDoubleDot, 2, 0, 2}, {cesStrong, 1, 1, 1},        {cesStrongDash, 2, 2, 2},       {cesStrongDot, 2, 2, 2},
    };
    // The 40 rows from 5 to 44 match the line's half-open run from 5 to 45, so even one missing
    // pixel (39) reads as broken.
    auto kind = [&](int x) {
        int inked = 0;
        for (int y = 5; y < 45; ++y) inked += Pixel(x, y) == EdgeInk;
        return inked == 0 ? 0 : inked == 40 ? 1 : 2;
    };
    for (const TEdgeCase& c : cases) {
        Clear(30, 50);
        DrawCellEdgeLine(Canvas(), 10, 5, 10, 45, c.style, EdgeInk);
        DrawCellEdgeOuterLine(Canvas(), 11, 5, 11, 45, c.style, EdgeInk);
        EXPECT_EQ(kind(9), c.inner) << int(c.style) << " inner";
        EXPECT_EQ(kind(10), c.main) << int(c.style) << " main";
        EXPECT_EQ(kind(11), c.outer) << int(c.style) << " outer";
        // Ink's right side is exclusive, so ink in column 11 gives 12; cesNone leaves no ink and
        // gives 0.
        EXPECT_LE(Ink(RECT{0, 0, 30, 50}).right, 12) << "nothing beyond the outer line";
    }
}

TEST_F(RenderTest, DashVariantsOfThickLinesUseTheDashDotDotPen) {
    // The same broken run as the single dash-dot-dot line, on both of its lines.
    std::vector<bool> want, inner, main;
    DrawCellEdgeLine(Canvas(), 50, 5, 150, 5, cesSingleDashDotDot, EdgeInk);
    for (int x = 50; x < 150; ++x) want.push_back(Pixel(x, 5) == EdgeInk);
    Clear(200, 120);
    DrawCellEdgeLine(Canvas(), 50, 10, 150, 10, cesThickDash, EdgeInk);
    // On a horizontal line the inner line is the row above the main one. Comparing pixel by pixel
    // also checks where the dashes start.
    for (int x = 50; x < 150; ++x) inner.push_back(Pixel(x, 9) == EdgeInk), main.push_back(Pixel(x, 10) == EdgeInk);
    EXPECT_EQ(inner, want);
    EXPECT_EQ(main, want);
}

TEST_F(RenderTest, ASlantedEdgeIsAnInternalError) {
    EXPECT_THROW(DrawCellEdgeLine(Canvas(), 0, 0, 10, 10, cesThick, EdgeInk), EAssertionFailed);
}

} // namespace
