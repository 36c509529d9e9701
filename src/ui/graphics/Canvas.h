// A canvas draws on a device context with its own font, pen and brush. The three are selected into
// the context only when a drawing call needs them and only after they changed, so a loop that draws
// many cells with the same settings selects nothing.
#pragma once

#include <span>

#include "runtime/String.h"
#include "runtime/Windows.h"
#include "ui/graphics/Colors.h"
#include "ui/graphics/GraphicsObjects.h"

class TGraphic;

class TCanvas {
public:
    TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    virtual ~TCanvas();

    // The device context; a canvas that makes its own (bitmap, control) makes it here when it has none.
    HDC Handle();
    // Attaches a context that the caller owns (nullptr detaches); our objects are taken out of the old one.
    void SetHandle(HDC dc);
    bool HandleAllocated() const { return FHandle != nullptr; }

    TFont& Font() { return FFont; }
    TPen& Pen() { return FPen; }
    TBrush& Brush() { return FBrush; }
    // The raster operation of CopyRect and of drawing bitmaps (SRCCOPY by default).
    DWORD CopyMode() const { return FCopyMode; }
    void SetCopyMode(DWORD mode) { FCopyMode = mode; }

    void FillRect(const RECT& r);
    void FrameRect(const RECT& r);
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const RECT& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
    void Ellipse(int left, int top, int right, int bottom);
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(std::span<const POINT> points);
    void Polygon(std::span<const POINT> points);
    void DrawFocusRect(const RECT& r);

    void TextOut(int x, int y, StringView text);
    SIZE TextExtent(StringView text);
    int TextWidth(StringView text) { return TextExtent(text).cx; }
    int TextHeight(StringView text) { return TextExtent(text).cy; }
    // The system text call with DT_ flags; returns the height drawn. DT_CALCRECT updates `r`.
    int DrawText(StringView text, RECT& r, UINT flags);

    void Draw(int x, int y, TGraphic& graphic);
    void StretchDraw(const RECT& r, TGraphic& graphic);
    // Copies `source` of another canvas into `dest` of this one with CopyMode, stretching when sizes differ.
    void CopyRect(const RECT& dest, TCanvas& source, const RECT& sourceRect);

    TColor Pixel(int x, int y);
    void SetPixel(int x, int y, TColor color);

    // The bounding box of the clipping region, in logical coordinates.
    RECT ClipRect();
    bool RectVisible(const RECT& r);
    // Narrows the clipping region to `r` (a TCanvasState brackets it, to widen it again).
    void IntersectClip(const RECT& r);
    void SetBrushOrigin(POINT p);

    // Forgets what is selected into the context, so that the next call selects again (after the
    // context was changed behind the canvas's back, e.g. by RestoreDC).
    void Invalidate() { FState = 0; }

protected:
    virtual void CreateHandle() {}
    // Takes our objects out of the context before it goes away.
    void Deselect();

private:
    enum : unsigned { FontValid = 1, PenValid = 2, BrushValid = 4 };
    void Require(unsigned state);
    void HandleNeeded();

    HDC FHandle = nullptr;
    TFont FFont;
    TPen FPen;
    TBrush FBrush;
    POINT FPenPos{0, 0};
    DWORD FCopyMode = SRCCOPY;
    unsigned FState = 0;
    HGDIOBJ FOldFont = nullptr, FOldPen = nullptr, FOldBrush = nullptr;
};

// Saves the context's state (clipping, origins, selected objects) and puts it back at the scope's end.
class TCanvasState {
public:
    explicit TCanvasState(TCanvas& canvas) : FCanvas(canvas), FDC(canvas.Handle()), FSaved(::SaveDC(FDC)) {}
    TCanvasState(const TCanvasState&) = delete;
    TCanvasState& operator=(const TCanvasState&) = delete;
    ~TCanvasState() {
        ::RestoreDC(FDC, FSaved);
        FCanvas.Invalidate();
    }

private:
    TCanvas& FCanvas;
    HDC FDC;
    int FSaved;
};
