#include "RenderFixture.h"

namespace {

class TextTest : public RenderTest {
protected:
    // Draws the text into the cell and gives the box of its ink.
    RECT Draw(StringView text, const RECT& cell, double zoom = 1.0, std::vector<String>* lines = nullptr) {
        Clear(200, 120);
        DrawCellText(Canvas(), text, FProp.Get(), cell, zoom, lines);
        return Ink(RECT{0, 0, 200, 120});
    }
    TTestProp& Prop() { return *FProp; }

    Ref<TDrawProp> FProp = MakeRef<TDrawProp>();
};

int MidX(const RECT& r) { return (r.left + r.right) / 2; }
int MidY(const RECT& r) { return (r.top + r.bottom) / 2; }

TEST_F(TextTest, AlignmentsPlaceOneLine) {
    // Two Chinese characters are 24 pixels wide at height -12.
    const RECT cell{10, 10, 110, 50};
    struct Case {
        TCellTextAlign horz, vert;
        int left, right; // where the ink may start and end (a pixel or two of the glyphs' own margins)
        int top, bottom;
    };
    const Case cases[] = {
        {ctaAuto, ctaAuto, 10, 36, 22, 40}, // fore, vertically centred
        {ctaFore, ctaFore, 10, 36, 10, 25},         {ctaBack, ctaBack, 84, 110, 34, 50},
        {ctaMightBack, ctaCenter, 84, 110, 22, 40}, {ctaCenter, ctaCenter, 46, 74, 22, 40},
    };
    for (const Case& c : cases) {
        Prop().V.HorzAlign = c.horz;
        Prop().V.VertAlign = c.vert;
        const RECT ink = Draw(L"资产", cell);
        EXPECT_GE(ink.left, c.left) << int(c.horz);
        EXPECT_LE(ink.left, c.left + 3) << int(c.horz);
        EXPECT_LE(ink.right, c.right) << int(c.horz);
        EXPECT_GE(ink.right, c.right - 3) << int(c.horz);
        EXPECT_GE(ink.top, c.top) << int(c.vert);
        EXPECT_LE(ink.bottom, c.bottom) << int(c.vert);
    }
}

TEST_F(TextTest, SpreadAlignmentsFallBackToCentreInANarrowCell) {
    // 20 <= 3 + (3 x 12 + 1) div 2: three letters in 20 pixels are drawn as one centred piece.
    Prop().V.HorzAlign = ctaCenter;
    Draw(L"abc", RECT{10, 10, 30, 30});
    std::vector<TColor> centred;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x) centred.push_back(Pixel(x, y));
    for (TCellTextAlign a : {ctaExtend, ctaSparse}) {
        Prop().V.HorzAlign = a;
        Draw(L"abc", RECT{10, 10, 30, 30});
        std::vector<TColor> spread;
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 30; ++x) spread.push_back(Pixel(x, y));
        EXPECT_EQ(spread, centred) << int(a);
    }
    // In a wide cell extend puts the first and the last character at the edges, sparse leaves gaps.
    Prop().V.HorzAlign = ctaExtend;
    RECT ink = Draw(L"资产卡", RECT{10, 10, 190, 30});
    EXPECT_LE(ink.left, 12);
    EXPECT_GE(ink.right, 188);
    Prop().V.HorzAlign = ctaSparse;
    ink = Draw(L"资产卡", RECT{10, 10, 190, 30});
    EXPECT_NEAR(ink.left, 10 + 36, 3); // gap (180 - 36) / 4 = 36
    EXPECT_NEAR(ink.right, 190 - 36, 3);
}

TEST_F(TextTest, IndentZoomAndWrapping) {
    Prop().V.Indent = 2; // two ems of the font
    RECT ink = Draw(L"资产", RECT{10, 10, 190, 40});
    EXPECT_NEAR(ink.left, 10 + 24, 2);
    ink = Draw(L"资产", RECT{10, 10, 190, 60}, 2.0);
    EXPECT_NEAR(ink.left, 10 + 48, 2);
    EXPECT_NEAR(ink.right - ink.left, 46, 3); // the font doubles too (glyphs keep a margin)
    Prop().V.Indent = 0;

    Prop().V.WrapLine = true;
    std::vector<String> lines;
    ink = Draw(L"资产卡片资产卡片", RECT{10, 10, 60, 90}, 1.0, &lines); // 8 units a line
    EXPECT_EQ(lines, (std::vector<String>{L"资产卡片", L"资产卡片"}));
    EXPECT_GE(ink.bottom - ink.top, 24);
    EXPECT_LE(ink.right, 60);

    Prop().V.WrapLine = false;
    Prop().V.MultiLine = true;
    Prop().V.VertAlign = ctaFore;
    ink = Draw(L"资\n产\n卡", RECT{10, 10, 60, 110}, 1.0, &lines);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_NEAR(ink.top, 10, 2);
    EXPECT_NEAR(ink.bottom, 10 + 13 + 13 + 12, 3); // pitch F + 1
}

TEST_F(TextTest, VerticalTextStacksTheCharacters) {
    Prop().V.VertText = true;
    RECT ink = Draw(L"资产卡", RECT{10, 10, 40, 100});
    EXPECT_LE(ink.right - ink.left, 13);
    EXPECT_GE(ink.bottom - ink.top, 34);
    EXPECT_NEAR(MidX(ink), 25, 2); // auto centres the column
    EXPECT_NEAR(MidY(ink), 55, 3);

    Prop().V.VertAlign = ctaFore;
    Prop().V.HorzAlign = ctaBack;
    ink = Draw(L"资产卡", RECT{10, 10, 40, 100});
    EXPECT_NEAR(ink.top, 10, 2);
    EXPECT_NEAR(ink.right, 40, 2);

    Prop().V.VertAlign = ctaExtend; // first at the top, last at the bottom
    ink = Draw(L"资产卡", RECT{10, 10, 40, 100});
    EXPECT_NEAR(ink.top, 10, 2);
    EXPECT_NEAR(ink.bottom, 100, 3);

    Prop().V.MultiLine = true; // two columns, left to right
    Prop().V.HorzAlign = ctaFore;
    Prop().V.VertAlign = ctaFore;
    ink = Draw(L"资产\n卡片", RECT{10, 10, 60, 100});
    EXPECT_NEAR(ink.left, 10, 2);
    EXPECT_NEAR(ink.right, 34, 3);
    EXPECT_NEAR(ink.bottom, 10 + 25, 3);
}

TEST_F(TextTest, ShrinkToFitAndEmptyText) {
    Prop().V.FitFontSize = true;
    RECT ink = Draw(L"资产卡片资产卡片", RECT{10, 10, 58, 40}); // 16 units in 48 pixels: 6 pixel font
    EXPECT_LE(ink.right - ink.left, 48);
    EXPECT_GE(ink.right - ink.left, 40);
    EXPECT_EQ(Canvas().Font().Height(), -6);
    ink = Draw(L"", RECT{10, 10, 58, 40});
    EXPECT_EQ(ink.right, 0);
}

} // namespace
