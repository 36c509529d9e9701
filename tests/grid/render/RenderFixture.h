// A white bitmap to draw cells on, the pixels read back, and a cell property for the text routines.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "grid/abstract/TestProp.h"
#include "grid/render/CellRender.h"
#include "ui/graphics/Bitmap.h"

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

// The cell's font as the grid applies it: its face, height and colour.
class TDrawProp : public TTestProp {
public:
    TDrawProp() { V.FontName = L"宋体"; }
    void ApplyFont(TFont& font) override {
        font.SetName(V.FontName);
        font.SetHeight(V.FontHeight);
        font.SetColor(V.FontColor);
    }
};

class RenderTest : public ::testing::Test {
protected:
    static constexpr TColor Paper = 0xFFFFFF;

    void SetUp() override {
        InitCellRender();
        Clear(200, 120);
    }
    void TearDown() override { DoneCellRender(); }

    void Clear(int w, int h, TColor color = Paper) {
        FBitmap.SetSize(w, h);
        TCanvas& c = FBitmap.Canvas();
        c.Brush().SetStyle(TBrushStyle::Solid);
        c.Brush().SetColor(color);
        c.FillRect(RECT{0, 0, w, h});
    }
    TCanvas& Canvas() { return FBitmap.Canvas(); }
    TColor Pixel(int x, int y) { return Canvas().Pixel(x, y) & 0xFFFFFF; }
    // The box of the pixels in r that are not the paper colour; empty when there are none.
    RECT Ink(const RECT& r) {
        RECT box{r.right, r.bottom, r.left, r.top};
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (Pixel(x, y) != Paper) {
                    box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1), box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box;
    }

    TBitmap FBitmap;
};
