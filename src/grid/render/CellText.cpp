/*
 * Lays out and paints the text of a cell. DrawCellText splits the text into lines at the unzoomed
 * font size, then sets the zoomed font and hands the lines on: vertical text goes column by
 * column, a single line straight to DrawTextLine, several lines through a loop that stacks them.
 * Sparse and extend alignments spread lines or characters over the free space and fall back to
 * centring when there is too little of it.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "grid/measure/TextMeasure.h"
#include "grid/render/CellRender.h"
#include "ui/graphics/Canvas.h"

namespace {

// DT_NOPREFIX prints ampersands as they are; DrawText honours DT_VCENTER and DT_BOTTOM only
// together with DT_SINGLELINE.
constexpr UINT BaseFlags = DT_NOPREFIX | DT_SINGLELINE;

// The gap between n items of size f spread over a length: extend puts the items at both ends, the
// others leave a gap before the first and after the last. Never negative.
int SpreadGap(int length, int f, int n, bool extend) {
    // Four items of 10 in a length of 100 leave 60: extend makes 3 gaps of 20, the others 5 gaps
    // of 12.
    int g;
    if (extend)
        g = n <= 1 ? 0 : int(std::trunc(double(length - f * n) / (n - 1)));
    else
        g = int(std::trunc(double(length - f * n) / (n + 1)));
    return std::max(0, g);
}

bool IsSpread(TCellTextAlign a) { return a == ctaSparse || a == ctaExtend; }

// Where a block of the given length starts in [lo, hi): fore and extend at lo, back at the end, the
// others in the middle.
int BlockStart(TCellTextAlign align, int lo, int hi, int block) {
    if (align == ctaFore || align == ctaExtend) return lo;
    if (IsBackAlign(align)) return hi - block;
    return (lo + hi - block) / 2;
}

// One column of vertical text: the characters stacked top to bottom in [top, bottom).
void DrawVerticalTextColumn(TCanvas& canvas, StringView text, int left, int top, int bottom, int f,
                            TCellTextAlign align) {
    const int m = int(text.size());
    if (m == 0) return;
    int b = SpreadGap(bottom - top, f, m, align == ctaExtend);
    // Text that is not spread gets at most one pixel between characters. Spread text without room
    // for more than that is centred instead, so an overlong column runs over at both ends.
    if (b > 1 && !IsSpread(align)) b = 1;
    if (b <= 1 && IsSpread(align)) align = ctaCenter;
    const int pitch = f + b;
    // The last character has no gap after it, so b comes off: 3 characters of 10 with gap 1 take 3
    // * 11 - 1 = 32.
    int y = BlockStart(align, top, bottom, m * pitch - b);
    for (int i = 0; i < m && y < bottom; ++i, y += pitch) {
        // A centred or back-aligned column longer than the cell starts above it; characters wholly
        // above the top are skipped.
        if (y + f < top) continue;
        RECT r{left, y, left + f, bottom};
        canvas.DrawText(text.substr(size_t(i), 1), r, BaseFlags | DT_CENTER | DT_TOP);
    }
}

void DrawVerticalText(TCanvas& canvas, const std::vector<String>& lines, const RECT& rect, int f, TCellTextAlign horz,
                      TCellTextAlign vert) {
    const int n = int(lines.size());
    // Columns run from left to right, each taken as f wide. Only spread alignments use the gap;
    // with the others the columns touch, and g is cleared so that the block width below is right.
    int g = SpreadGap(rect.right - rect.left, f, n, horz == ctaExtend);
    int pitch = f;
    if (g == 0) {
        if (IsSpread(horz)) horz = ctaCenter;
    } else if (IsSpread(horz)) {
        pitch = f + g;
    } else {
        g = 0;
    }
    int x = BlockStart(horz, rect.left, rect.right, pitch * n - g);
    for (int i = 0; i < n && x < rect.right; ++i, x += pitch)
        if (x + f >= rect.left) DrawVerticalTextColumn(canvas, lines[size_t(i)], x, rect.top, rect.bottom, f, vert);
}

void DrawHorizontalLines(TCanvas& canvas, const std::vector<String>& lines, const RECT& rect, int f,
                         TCellTextAlign horz, TCellTextAlign vert) {
    const int n = int(lines.size());
    int g = SpreadGap(rect.bottom - rect.top, f, n, vert == ctaExtend);
    int pitch;
    // Lines that are not spread get one pixel between them if there is room. Three lines of 12 in
    // a height of 100, aligned back, have a gap of 16, so the pitch is 13, the block 3 * 13 - 1 =
    // 38 and the first line starts at 62.
    if (g <= 1) {
        pitch = f + g;
        if (IsSpread(vert)) vert = ctaCenter;
    } else if (IsSpread(vert)) {
        pitch = f + g;
    } else {
        pitch = f + 1;
        g = 1;
    }
    int y = BlockStart(vert, rect.top, rect.bottom, pitch * n - g);
    for (int i = 0; i < n && y < rect.bottom; ++i, y += pitch)
        if (y + f >= rect.top)
            DrawTextLine(canvas, lines[size_t(i)], RECT{rect.left, y, rect.right, rect.bottom}, horz, 0);
}

} // namespace

void DrawTextLine(TCanvas& Canvas, StringView Text, const RECT& Rect, TCellTextAlign HorzAlign, UINT Flags) {
    // The size comes from the canvas, so the caller must have set the zoomed font before this
    // call.
    const int f = std::abs(Canvas.Font().Height());
    const int u = TextDisplayWidth(Text);
    const int width = Rect.right - Rect.left;
    // Spreading needs more than this width. With u = 10 and f = 16 the limit is 10 + 80 = 90
    // pixels; up to there the text is centred as one piece.
    if (IsSpread(HorzAlign) && width <= u + (u * f + 1) / 2) HorzAlign = ctaCenter;
    if (!IsSpread(HorzAlign)) {
        UINT flags = BaseFlags | Flags;
        if (IsBackAlign(HorzAlign))
            flags |= DT_RIGHT;
        else if (HorzAlign == ctaCenter)
            flags |= DT_CENTER;
        RECT r = Rect;
        Canvas.DrawText(Text, r, flags);
        return;
    }
    // Character by character, each taken as f pixels wide.
    const int l = int(Text.size());
    int gap;
    if (HorzAlign == ctaExtend)
        gap = l <= 1 ? 0 : int(std::trunc(double(width - l * f) / (l - 1)));
    else
        gap = int(std::trunc(double(width - l * f) / (l + 1)));
    // Centres the row of boxes, counting no gap after the last. Sparse, 3 characters of 10 in [0,
    // 100): the gap is 70 / 4 = 17 and x = (17 + 100 - 81) / 2 = 18, so the row covers 18 to 82.
    // With extend the gap is 35 and x is 0.
    int x = (gap + Rect.right + Rect.left - l * (gap + f)) / 2;
    for (int i = 0; i < l; ++i, x += gap + f) {
        RECT r{x, Rect.top, x + f, Rect.bottom};
        Canvas.DrawText(Text.substr(size_t(i), 1), r, BaseFlags | DT_CENTER | DT_NOCLIP | Flags);
    }
}

void DrawCellText(TCanvas& Canvas, StringView Text, ICellProperty* CellProp, const RECT& Rect, double Zoom,
                  std::vector<String>* Lines, bool KeepFont) {
    // On this return, and on the one for an empty rectangle below, Lines keeps what it held.
    if (Text.empty() || !CellProp || Zoom <= 0) return;
    const int fontHeight = CellProp->GetFontHeight();
    const TCellTextAlign horz = CellProp->GetHorzAlign(), vert = CellProp->GetVertAlign();
    const bool vertical = CellProp->GetVertText(), wrap = CellProp->GetWrapLine(), multi = CellProp->GetMultiLine();
    const bool zoomed = Zoom != 1.0;

    RECT rect = Rect;
    // The indent is counted in ems of the cell's font and grows with it under zoom.
    if (!vertical && CellProp->GetIndent() > 0)
        rect.left += RoundEven(CellProp->GetIndent() * std::abs(fontHeight) * Zoom);
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // Splitting works in unzoomed units, so that apart from rounding the lines break alike at each
    // zoom: 200 pixels at zoom 2 are split as 100.
    if (zoomed) w = RoundEven(w / Zoom), h = RoundEven(h / Zoom);

    int height = std::abs(fontHeight);
    // Vertical text runs along the height, so the two lengths change places.
    if (CellProp->GetFitFontSize())
        height = vertical ? FitFontHeight(Text, fontHeight, h, wrap, multi, w)
                          : FitFontHeight(Text, fontHeight, w, wrap, multi, h);
    const bool balanced = IsCenterGroup(vertical ? vert : horz);

    TFont& font = Canvas.Font();
    if (!KeepFont) CellProp->ApplyFont(font);
    // The split measures text with this canvas font against the unzoomed w, so the unzoomed height
    // must be set first and the zoomed one only after the split.
    font.SetHeight(-height);
    std::vector<String> lines;
    if (vertical) {
        SplitCellText(Text, height, h, wrap, multi, balanced, lines);
    } else {
        const TPixelLimit pixels{[&](StringView s) { return Canvas.TextWidth(s); }, w};
        SplitCellText(Text, height, w, wrap, multi, balanced, lines, &pixels);
    }
    // Handed over before the size test, so the caller gets the lines even when the zoomed text is
    // too small to paint.
    if (Lines) *Lines = lines;
    const int f = std::abs(RoundEven(Zoom * height));
    if (f < 1) return;
    font.SetHeight(-f);
    Canvas.Brush().SetStyle(TBrushStyle::Clear);

    if (vertical) {
        DrawVerticalText(Canvas, lines, rect, f, horz, vert);
    } else if (lines.size() == 1) {
        UINT flags = 0;
        if (IsBackAlign(vert))
            flags = DT_BOTTOM;
        else if (vert != ctaFore)
            flags = DT_VCENTER;
        DrawTextLine(Canvas, lines[0], rect, horz, flags);
    } else {
        DrawHorizontalLines(Canvas, lines, rect, f, horz, vert);
    }
}
