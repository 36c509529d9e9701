#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "grid/measure/TextMeasure.h"
#include "grid/render/CellRender.h"
#include "runtime/ScopeGuard.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

namespace {

// Rows of the patterns of styles 3 to 27, top row first; bit 7 is the leftmost pixel. A set bit is
// painted in the back colour, a clear one white.
constexpr std::array<std::array<uint8_t, 8>, 25> Patterns{{
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, // cbsDiagCrossLine
    {0xAA, 0x44, 0xAA, 0x00, 0xAA, 0x44, 0xAA, 0x00}, // cbsDiagCrossBlock
    {0x22, 0x20, 0xD8, 0x20, 0x22, 0x02, 0x8D, 0x02}, // cbsCruxBlock
    {0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00}, // cbsCrossDot
    {0x00, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11}, // cbsDiagCrossDot
    {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF}, // cbsHorzLine
    {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}, // cbsVertLine
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88}, // cbsBDiagLine
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}, // cbsFDiagLine
    {0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00}, // cbsHorzLineSparse
    {0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22, 0x22}, // cbsVertLineSparse
    {0x00, 0x00, 0xAA, 0x00, 0x00, 0x00, 0xF0, 0x00}, // cbsHorzDashDot
    {0x22, 0x02, 0x22, 0x02, 0x20, 0x00, 0x20, 0x00}, // cbsVertDashDot
    {0x20, 0x20, 0x20, 0xFF, 0x02, 0x02, 0x02, 0xFF}, // cbsWall
    {0x00, 0x49, 0x2A, 0x1C, 0x14, 0x14, 0x7F, 0x00}, // cbsTrees
    {0x00, 0x00, 0x14, 0x2A, 0x2A, 0x08, 0x08, 0x00}, // cbsGrass
    {0x00, 0x28, 0x44, 0x10, 0x44, 0x28, 0x00, 0x00}, // cbsFlowers
    {0x00, 0x38, 0x44, 0x44, 0x44, 0x38, 0x00, 0x00}, // cbsRounds
    {0x10, 0x28, 0x44, 0x82, 0x44, 0x28, 0x10, 0x00}, // cbsLozenges
    {0x00, 0x42, 0x24, 0x00, 0x00, 0x24, 0x42, 0x00}, // cbsDiagCrux
    {0x81, 0x42, 0x24, 0x00, 0x18, 0x24, 0x42, 0x00}, // cbsHills
    {0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA}, // cbsGridLine
    {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99}, // cbsDiagBlock
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}, // cbsHorzDiagBlock
    {0xAA, 0xAA, 0x55, 0x55, 0xAA, 0xAA, 0x55, 0x55}, // cbsVertDiagBlock
}};

// The bevels' colours for the left and top lines and for the right and bottom ones.
struct TBevel {
    TColor first, second;
};
constexpr TBevel Bevels[4] = {{clWhite, clNone}, {clWhite, clGray}, {clGray, clNone}, {clGray, clWhite}};

// The pattern bitmap and the brushes made from it. A brush is made once for each style and colour
// that the grid paints and kept, so painting many cells creates no GDI object; the oldest brush goes
// when too many are kept.
class TPatternBrushes {
public:
    TPatternBrushes() : FPatternBitmap(8, 8, TPixelFormat::pf32bit) {}
    ~TPatternBrushes() {
        for (auto& [key, entry] : FBrushes) ::DeleteObject(entry.brush);
    }
    TPatternBrushes(const TPatternBrushes&) = delete;
    TPatternBrushes& operator=(const TPatternBrushes&) = delete;

    HBRUSH Get(TCellBGStyle style, TColor color) {
        const uint64_t key = (uint64_t(style) << 32) | ColorToRGB(color);
        auto it = FBrushes.find(key);
        if (it != FBrushes.end()) {
            it->second.used = ++FClock;
            return it->second.brush;
        }
        if (FBrushes.size() >= MaxBrushes) {
            auto oldest = std::min_element(FBrushes.begin(), FBrushes.end(),
                                           [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
            ::DeleteObject(oldest->second.brush);
            FBrushes.erase(oldest);
        }
        Paint(style, color);
        HBRUSH brush = ::CreatePatternBrush(FPatternBitmap.Handle());
        FBrushes[key] = {brush, ++FClock};
        return brush;
    }

private:
    static constexpr size_t MaxBrushes = 64;
    struct TEntry {
        HBRUSH brush;
        uint64_t used;
    };

    void Paint(TCellBGStyle style, TColor color) {
        const uint32_t c = ColorToRGB(color);
        const uint32_t set = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); // BGRA in memory
        for (int y = 0; y < 8; ++y) {
            auto* row = static_cast<uint32_t*>(FPatternBitmap.ScanLine(y));
            const uint8_t bits = Patterns[size_t(style - cbsDiagCrossLine)][size_t(y)];
            for (int x = 0; x < 8; ++x) row[x] = (bits & (0x80 >> x)) ? set : 0xFFFFFF;
        }
        ::GdiFlush();
    }

    TBitmap FPatternBitmap;
    std::map<uint64_t, TEntry> FBrushes;
    uint64_t FClock = 0;
};

std::unique_ptr<TPatternBrushes> PatternBrushes;

// Gives the pen back its colour, width and style when the scope ends.
auto KeepPen(TPen& pen) {
    return ScopeExit([&pen, color = pen.Color(), width = pen.Width(), style = pen.Style()] {
        pen.SetColor(color);
        pen.SetWidth(width);
        pen.SetStyle(style);
    });
}

} // namespace

void InitCellRender() { PatternBrushes = std::make_unique<TPatternBrushes>(); }

void DoneCellRender() { PatternBrushes.reset(); }

void DrawCellBackground(TCanvas& Canvas, const RECT& Rect, TCellBGStyle Style, TColor BackColor, TColor ClearColor) {
    if (Style == cbsAuto || Style > cbsSunken) return;
    // The cell and its left and top grid line: a rectangle without pen leaves out its right and
    // bottom pixel, so (Left-1, Top-1, Right+1, Bottom+1) fills [Left-1, Right) x [Top-1, Bottom).
    const RECT fill{Rect.left - 1, Rect.top - 1, Rect.right, Rect.bottom};
    if (Style >= cbsDiagCrossLine && Style <= cbsVertDiagBlock) {
        if (!PatternBrushes) InitCellRender();
        ::FillRect(Canvas.Handle(), &fill, PatternBrushes->Get(Style, BackColor));
    } else {
        // A pattern of one colour is a solid fill; the window layer keeps that brush.
        Canvas.Brush().SetStyle(TBrushStyle::Solid);
        Canvas.Brush().SetColor(Style == cbsClear ? ClearColor : BackColor);
        Canvas.FillRect(fill);
    }
    Canvas.Brush().SetStyle(TBrushStyle::Clear);
    Canvas.Pen().SetStyle(TPenStyle::Clear);
    Canvas.Pen().SetWidth(1);
    if (Style < cbsTLRaised) return;

    TPen& pen = Canvas.Pen();
    auto restore = KeepPen(pen);
    const TBevel bevel = Bevels[Style - cbsTLRaised];
    pen.SetStyle(TPenStyle::Solid);
    pen.SetWidth(1);
    pen.SetColor(bevel.first);
    Canvas.MoveTo(Rect.left, Rect.bottom - 2);
    Canvas.LineTo(Rect.left, Rect.top);
    Canvas.LineTo(Rect.right - 2, Rect.top);
    if (bevel.second != clNone) {
        pen.SetColor(bevel.second);
        Canvas.LineTo(Rect.right - 2, Rect.bottom - 2);
        Canvas.LineTo(Rect.left, Rect.bottom - 2);
    }
}

void DrawCellBackLines(TCanvas& Canvas, const RECT& Rect, TCellBGLines Lines) {
    const RECT r{Rect.left + 1, Rect.top + 1, Rect.right - 2, Rect.bottom - 2};
    const int a = RoundEven(0.4 * std::min(r.right - r.left, r.bottom - r.top));
    if (a <= 0 || Lines.Empty()) return;
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;

    TPen& pen = Canvas.Pen();
    auto restore = KeepPen(pen);
    pen.SetStyle(TPenStyle::Solid);
    pen.SetColor(clGray);
    pen.SetWidth(a > 20 ? 3 : 1);
    if (a > 20) --cx, --cy;
    auto line = [&](int x1, int y1, int x2, int y2) {
        Canvas.MoveTo(x1, y1);
        Canvas.LineTo(x2, y2);
    };
    if (Lines.Contains(cblHorizontal)) line(cx - a, cy, cx + a, cy);
    if (Lines.Contains(cblVertical)) line(cx, cy - a, cx, cy + a + 1);
    if (Lines.Contains(cblBDiagonal)) line(cx - a, cy - a, cx + a + 1, cy + a + 1);
    if (Lines.Contains(cblFDiagonal)) line(cx + a, cy - a, cx - a - 1, cy + a + 1);
}
