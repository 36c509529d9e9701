/*
 * Paints backgrounds as a two-colour gradient or as a tiled picture. FillGradient cuts the
 * rectangle into solid bands, with GradientStep giving their thickness and GradientBandColor their
 * colour; TileBackGround repeats a graphic over white. Both return the number of pieces painted,
 * leaving out those skipped as not visible, and both leave the canvas's brush changed.
 */
#include "grid/lookbase/BackGroundPaint.h"

#include <algorithm>

#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Graphic.h"

namespace {

int Channel(TColor c, int shift) { return int((c >> shift) & 0xFF); }

// The weights must add up to divisor, which keeps each channel within 0 to 255. Division
// truncates: 0 and 255 weighted 3 and 1 over 4 give 63.
TColor Mix(TColor c1, int w1, TColor c2, int w2, int divisor) {
    TColor result = 0;
    for (int shift : {0, 8, 16})
        result |= TColor((w1 * Channel(c1, shift) + w2 * Channel(c2, shift)) / divisor) << shift;
    return result;
}

} // namespace

int GradientStep(int Length, bool Half, int Step) {
    if (Step <= 0) {
        // Length 200 gives 5, or 2 with Half. A short half gradient can drop to 0, which the final
        // line raises to 1 so that FillGradient's loop advances.
        Step = Length / 50 + 1;
        if (Half) Step /= 2;
        Step = std::min(Step, 10);
    }
    return std::max(Step, 1);
}

TColor GradientBandColor(TColor Color1, TColor Color2, int Offset, int Length, bool Half) {
    if (!Half) return Length > 0 ? Mix(Color1, Length - Offset, Color2, Offset, Length) : Color1;
    const int h = Length / 2;
    if (h == 0) return Color1;
    if (Offset < h) return Mix(Color1, h - Offset, Color2, Offset, h);
    // The way back to Color1. With Length 5, h is 2: offset 2 is pure Color2, offset 3 an even mix
    // and offset 4 pure Color1, so no weight goes negative.
    return Mix(Color1, Offset - h, Color2, 2 * h - Offset, h);
}

int FillGradient(TCanvas& Canvas, const RECT& Rect, TColor Color1, TColor Color2, bool Horz, bool Half, int Step,
                 bool CheckVisible) {
    const TColor c1 = ColorToRGB(Color1), c2 = ColorToRGB(Color2);
    const int length = Horz ? Rect.right - Rect.left : Rect.bottom - Rect.top;
    Step = GradientStep(length, Half, Step);
    Canvas.Brush().SetStyle(TBrushStyle::Solid);
    int bands = 0;
    for (int o = 0; o < length; o += Step) {
        const int bandEnd = std::min(o + Step, length);
        const RECT band = Horz ? RECT{Rect.left + o, Rect.top, Rect.left + bandEnd, Rect.bottom}
                               : RECT{Rect.left, Rect.top + o, Rect.right, Rect.top + bandEnd};
        if (CheckVisible && !Canvas.RectVisible(band)) continue;
        Canvas.Brush().SetColor(GradientBandColor(c1, c2, o, length, Half));
        Canvas.FillRect(band);
        ++bands;
    }
    return bands;
}

int TileBackGround(TCanvas& Canvas, const RECT& Rect, TGraphic& Graphic) {
    Canvas.Brush().SetStyle(TBrushStyle::Solid);
    Canvas.Brush().SetColor(0xFFFFFF);
    Canvas.FillRect(Rect);
    const int w = Graphic.Width(), h = Graphic.Height();
    // With a size of zero the loops below would not advance; the white fill is then the whole
    // result.
    if (w <= 0 || h <= 0) return 0;
    auto* bitmap = dynamic_cast<TBitmap*>(&Graphic);
    int tiles = 0;
    for (int y = Rect.top; y < Rect.bottom; y += h)
        for (int x = Rect.left; x < Rect.right; x += w) {
            const RECT tile{x, y, x + w, y + h};
            if (!Canvas.RectVisible(tile)) continue;
            // Clipped to Rect so that the last row and column do not spill past it.
            TCanvasState state(Canvas);
            Canvas.IntersectClip(Rect);
            if (bitmap)
                Canvas.CopyRect(tile, bitmap->Canvas(), RECT{0, 0, w, h});
            else
                Graphic.Draw(Canvas, tile);
            ++tiles;
        }
    return tiles;
}
