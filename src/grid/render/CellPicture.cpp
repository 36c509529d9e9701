/*
 * Places, scales and cuts pictures for a cell. One path draws the whole graphic at an aligned and
 * perhaps rescaled position. The other works out for each axis which picture pixels fall into the
 * cell, copies that part to a shared scratch bitmap and combines it with the canvas by AND,
 * scaling it in that last step.
 */
#include <algorithm>
#include <memory>

#include "grid/measure/TextMeasure.h"
#include "grid/render/CellRender.h"
#include "runtime/ScopeGuard.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"

namespace {

// The bitmap that receives a picture part before it is ANDed onto the cell. It only grows, so
// painting many picture cells does not make a bitmap for each.
TBitmap& Scratch(int width, int height) {
    static std::unique_ptr<TBitmap> scratch;
    if (!scratch) scratch = std::make_unique<TBitmap>();
    // Each side grows by itself: 100 x 20 asked for after 30 x 80 gives 100 x 80. The bitmap may
    // thus be larger than asked and hold older pixels, so callers use only the top left part that
    // they have filled.
    if (scratch->Width() < width || scratch->Height() < height)
        scratch->SetSize(std::max(width, scratch->Width()), std::max(height, scratch->Height()));
    return *scratch;
}

} // namespace

void DrawGraphicInRect(TCanvas& Canvas, const RECT& Rect, TGraphic* Graphic, TCellTextAlign HorzAlign,
                       TCellTextAlign VertAlign, double Zoom, bool ShrinkToFit) {
    if (!Graphic || Graphic->Empty()) return;
    const int gw = Graphic->Width(), gh = Graphic->Height();
    const int rw = Rect.right - Rect.left, rh = Rect.bottom - Rect.top;
    int w = RoundEven(gw * Zoom), h = RoundEven(gh * Zoom);
    // Also keeps the divisions by w and h in the rezoom calls below from dividing by zero.
    if (w < 1 || h < 1) return;
    int dx = rw - w, dy = rh - h;
    if (HorzAlign == ctaExtend && VertAlign == ctaExtend) {
        Canvas.StretchDraw(Rect, *Graphic);
        return;
    }
    auto rezoom = [&](double factor) {
        Zoom *= factor;
        w = RoundEven(gw * Zoom), h = RoundEven(gh * Zoom);
        dx = rw - w, dy = rh - h;
    };
    // Extending one axis scales both by the same factor, so the proportions stay: a 50 x 30
    // picture in a cell 100 wide becomes 100 x 60 and may be taller than the cell. The offset is
    // then set to 0 so that rounding cannot shift the picture.
    if (HorzAlign == ctaExtend && dx != 0) {
        rezoom(double(rw) / w);
        dx = 0;
    } else if (VertAlign == ctaExtend && dy != 0) {
        rezoom(double(rh) / h);
        dy = 0;
    } else if (ShrinkToFit && (dx < 0 || dy < 0)) {
        // The smaller factor makes both sides fit: 200 x 80 in a 100 x 50 cell gives min(0.625,
        // 0.5), so 100 x 40.
        rezoom(std::min(double(rh) / h, double(rw) / w));
    }
    int x = Rect.left, y = Rect.top;
    if (IsBackAlign(HorzAlign))
        x += dx;
    else if (IsCenterGroup(HorzAlign))
        x += dx / 2;
    // Vertically, whatever is neither back nor ctaFore is centred; horizontally only the centre
    // group is, and the rest stays at the left.
    if (IsBackAlign(VertAlign))
        y += dy;
    else if (VertAlign != ctaFore)
        y += dy / 2;
    if (Zoom != 1.0)
        Canvas.StretchDraw(RECT{x, y, x + w, y + h}, *Graphic);
    else
        Canvas.Draw(x, y, *Graphic);
}

// Zoom must be above 0, since device lengths are divided by it. A picture of 100 at zoom 2 needs
// 200; back-aligned in [0, 50) it gives source [75, 100) and fills the span. A picture of 10 needs
// 20, fits, and goes whole to [30, 50).
TPictureSpan CalcPictureSpan(int Size, int A, int B, double Zoom, TCellTextAlign Align) {
    const int d = B - A, g = RoundEven(Size * Zoom);
    TPictureSpan s;
    if (IsBackAlign(Align)) {
        if (d < g)
            s = {Size - RoundEven(d / Zoom), Size, A, B};
        else
            s = {0, Size, B - g, B};
    } else if (IsCenterGroup(Align)) {
        if (d < g) {
            // The half is a whole number, so both sides lose the same amount. For size 100, zoom 2
            // and a span of 50 it is 25 / 2 = 12, and source [38, 62) is stretched over the 50
            // pixels.
            const int half = RoundEven(d / Zoom) / 2;
            s = {RoundEven(Size / 2.0 - half), RoundEven(Size / 2.0 + half), A, B};
        } else {
            s = {0, Size, RoundEven((A + B) / 2.0 - g / 2.0), RoundEven((A + B) / 2.0 + g / 2.0)};
        }
    } else {
        if (d < g)
            s = {0, RoundEven(d / Zoom), A, B};
        else
            s = {0, Size, A, A + g};
    }
    return s;
}

namespace {

// Puts the Source part of the graphic at the top left of the bitmap, on white, so that see-through
// pixels leave the cell as it is after the AND. Any graphic is drawn shifted and clipped, so no copy
// of it is made.
void CopyGraphicPart(TGraphic& graphic, const RECT& source, TBitmap& part) {
    const int sw = source.right - source.left, sh = source.bottom - source.top;
    TCanvas& pc = part.Canvas();
    pc.Brush().SetStyle(TBrushStyle::Solid);
    pc.Brush().SetColor(clWhite);
    pc.FillRect(RECT{0, 0, sw, sh});
    TCanvasState clip(pc);
    pc.IntersectClip(RECT{0, 0, sw, sh});
    // With source.left = 30 the graphic starts at -30, so its column 30 lands on column 0. It is
    // drawn at full size, and the clip holds it to the part's area of the scratch bitmap.
    graphic.Draw(pc, RECT{-source.left, -source.top, graphic.Width() - source.left, graphic.Height() - source.top});
}

} // namespace

void DrawPicturePart(TCanvas& Canvas, TGraphic& Graphic, const RECT& Source, const RECT& Dest) {
    const int sw = Source.right - Source.left, sh = Source.bottom - Source.top;
    if (sw <= 0 || sh <= 0 || Dest.right <= Dest.left || Dest.bottom <= Dest.top) return;
    TBitmap& part = Scratch(sw, sh);
    CopyGraphicPart(Graphic, Source, part);
    const DWORD oldMode = Canvas.CopyMode();
    auto restore = ScopeExit([&] { Canvas.SetCopyMode(oldMode); });
    Canvas.SetCopyMode(SRCAND);
    Canvas.CopyRect(Dest, part.Canvas(), RECT{0, 0, sw, sh});
}

void DrawPictureClipped(TCanvas& Canvas, const RECT& Rect, TGraphic* Picture, TCellTextAlign HorzAlign,
                        TCellTextAlign VertAlign, double ViewZoom, double PictureZoom) {
    if (!Picture || Picture->Empty()) return;
    // A picture zoom of 0.5 in a view at zoom 2 gives 1.0.
    const double z = PictureZoom > 0 ? PictureZoom * ViewZoom : ViewZoom;
    if (z <= 0) return;
    const TPictureSpan h = CalcPictureSpan(Picture->Width(), Rect.left, Rect.right, z, HorzAlign);
    const TPictureSpan v = CalcPictureSpan(Picture->Height(), Rect.top, Rect.bottom, z, VertAlign);
    DrawPicturePart(Canvas, *Picture, RECT{h.SourceFrom, v.SourceFrom, h.SourceTo, v.SourceTo},
                    RECT{h.DestFrom, v.DestFrom, h.DestTo, v.DestTo});
}
