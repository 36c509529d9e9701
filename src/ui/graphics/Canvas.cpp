/*
 * Draws through GDI on a context that is fetched when first needed. A drawing method calls Require
 * with the objects it uses; Require gets the context by HandleNeeded and selects those whose bit
 * in FState is off. Changing a font, pen or brush clears its bit, so the next drawing call selects
 * it anew. SetHandle and Deselect keep the context's original objects and put them back before it
 * is let go.
 */
#include "ui/graphics/Canvas.h"

#include "runtime/Exception.h"
#include "ui/graphics/Graphic.h"

TCanvas::TCanvas() {
    // A changed object is selected again by the next call that needs it. Its old handle is taken out of
    // the context at once, so that the handle cache may free it.
    FFont.OnChange = [this] {
        // With the bit off the context still holds its own font, so there is nothing to take out.
        if (FHandle && (FState & FontValid)) ::SelectObject(FHandle, FOldFont);
        FState &= ~FontValid;
    };
    FPen.OnChange = [this] {
        if (FHandle && (FState & PenValid)) ::SelectObject(FHandle, FOldPen);
        FState &= ~PenValid;
    };
    FBrush.OnChange = [this] {
        if (FHandle && (FState & BrushValid)) ::SelectObject(FHandle, FOldBrush);
        FState &= ~BrushValid;
    };
}

// Returns the context's objects but does not delete the context; that is left to whoever made it,
// as TBitmapCanvas does.
TCanvas::~TCanvas() { Deselect(); }

HDC TCanvas::Handle() {
    HandleNeeded();
    return FHandle;
}

// CreateHandle is expected to call SetHandle; if no context results, drawing stops with an
// exception here instead of running on a null handle.
void TCanvas::HandleNeeded() {
    if (!FHandle) CreateHandle();
    if (!FHandle) throw Exception(L"画布不能绘图");
}

// Lets go of the previous context first, then notes the new one's own objects for Deselect. Null
// only lets go. FState ends at 0, so the objects are selected afresh in the new context.
void TCanvas::SetHandle(HDC dc) {
    if (dc == FHandle) return;
    Deselect();
    FHandle = dc;
    if (dc) {
        FOldFont = ::GetCurrentObject(dc, OBJ_FONT);
        FOldPen = ::GetCurrentObject(dc, OBJ_PEN);
        FOldBrush = ::GetCurrentObject(dc, OBJ_BRUSH);
        POINT p;
        ::GetCurrentPositionEx(dc, &p);
        FPenPos = p;
    }
    FState = 0;
}

// The objects go back while FHandle is still set; afterwards the next use has to obtain a context
// again.
void TCanvas::Deselect() {
    if (!FHandle) return;
    if (FOldFont) ::SelectObject(FHandle, FOldFont);
    if (FOldPen) ::SelectObject(FHandle, FOldPen);
    if (FOldBrush) ::SelectObject(FHandle, FOldBrush);
    FState = 0;
    FHandle = nullptr;
}

void TCanvas::Require(unsigned state) {
    HandleNeeded();
    // Only what is missing gets selected: asking for font and brush when the font bit is already
    // on leaves just the brush.
    unsigned need = state & ~FState;
    if (need & FontValid) {
        ::SelectObject(FHandle, FFont.Handle());
        ::SetTextColor(FHandle, ColorToRGB(FFont.Color()));
    }
    if (need & PenValid) {
        ::SelectObject(FHandle, FPen.Handle());
        ::SetROP2(FHandle, int(FPen.Mode()));
    }
    if (need & BrushValid) {
        ::SelectObject(FHandle, FBrush.Handle());
        // The brush also decides what lies behind text and in the gaps of dashed lines: a Clear
        // brush leaves the background showing, others fill it with their colour.
        if (FBrush.Style() == TBrushStyle::Clear) {
            ::SetBkMode(FHandle, TRANSPARENT);
        } else {
            ::SetBkColor(FHandle, ColorToRGB(FBrush.Color()));
            ::SetBkMode(FHandle, OPAQUE);
        }
    }
    FState |= need;
}

void TCanvas::FillRect(const RECT& r) {
    Require(BrushValid);
    ::FillRect(FHandle, &r, FBrush.Handle());
}

void TCanvas::FrameRect(const RECT& r) {
    Require(BrushValid);
    ::FrameRect(FHandle, &r, FBrush.Handle());
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    Require(PenValid | BrushValid);
    ::Rectangle(FHandle, left, top, right, bottom);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    Require(PenValid | BrushValid);
    ::Ellipse(FHandle, left, top, right, bottom);
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    Require(PenValid | BrushValid);
    ::RoundRect(FHandle, left, top, right, bottom, cornerWidth, cornerHeight);
}

// Moving draws nothing, so a context is enough and no object needs selecting.
void TCanvas::MoveTo(int x, int y) {
    HandleNeeded();
    ::MoveToEx(FHandle, x, y, nullptr);
    FPenPos = {x, y};
}

void TCanvas::LineTo(int x, int y) {
    Require(PenValid | BrushValid); // the brush colour fills the gaps of a dashed pen
    ::LineTo(FHandle, x, y);
    FPenPos = {x, y};
}

void TCanvas::Polyline(std::span<const POINT> points) {
    // Returns before Require, so an empty list does not even create a context.
    if (points.empty()) return;
    Require(PenValid | BrushValid);
    ::Polyline(FHandle, points.data(), int(points.size()));
}

void TCanvas::Polygon(std::span<const POINT> points) {
    if (points.empty()) return;
    Require(PenValid | BrushValid);
    ::Polygon(FHandle, points.data(), int(points.size()));
}

void TCanvas::DrawFocusRect(const RECT& r) {
    Require(BrushValid);
    ::DrawFocusRect(FHandle, &r);
}

void TCanvas::TextOut(int x, int y, StringView text) {
    // The brush is needed for the background behind the letters.
    Require(FontValid | BrushValid);
    ::ExtTextOutW(FHandle, x, y, 0, nullptr, text.data(), UINT(text.size()), nullptr);
    FPenPos.x = x + TextWidth(text);
}

SIZE TCanvas::TextExtent(StringView text) {
    Require(FontValid);
    SIZE s{0, 0};
    ::GetTextExtentPoint32W(FHandle, text.data(), int(text.size()), &s);
    return s;
}

// With DT_CALCRECT among the flags nothing is drawn and r comes back with the measured size.
int TCanvas::DrawText(StringView text, RECT& r, UINT flags) {
    Require(FontValid | BrushValid);
    return ::DrawTextW(FHandle, text.data(), int(text.size()), &r, flags);
}

void TCanvas::Draw(int x, int y, TGraphic& graphic) {
    if (graphic.Empty()) return;
    // The graphic draws itself and fetches the context from this canvas, as TBitmap::Draw does.
    graphic.Draw(*this, RECT{x, y, x + graphic.Width(), y + graphic.Height()});
}

void TCanvas::StretchDraw(const RECT& r, TGraphic& graphic) {
    if (!graphic.Empty()) graphic.Draw(*this, r);
}

void TCanvas::CopyRect(const RECT& d, TCanvas& source, const RECT& s) {
    // The copy mode may be a raster operation that mixes in the brush, so the brush must be
    // current.
    Require(BrushValid);
    HDC from = source.Handle();
    int dw = d.right - d.left, dh = d.bottom - d.top, sw = s.right - s.left, sh = s.bottom - s.top;
    if (dw == sw && dh == sh) {
        ::BitBlt(FHandle, d.left, d.top, dw, dh, from, s.left, s.top, FCopyMode);
    } else {
        ::SetStretchBltMode(FHandle, COLORONCOLOR);
        ::StretchBlt(FHandle, d.left, d.top, dw, dh, from, s.left, s.top, sw, sh, FCopyMode);
    }
}

// GetPixel gives CLR_INVALID for a point outside the clip region, and that value is passed on as
// it is.
TColor TCanvas::Pixel(int x, int y) {
    HandleNeeded();
    return ::GetPixel(FHandle, x, y);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    HandleNeeded();
    ::SetPixelV(FHandle, x, y, ColorToRGB(color));
}

RECT TCanvas::ClipRect() {
    HandleNeeded();
    RECT r{};
    ::GetClipBox(FHandle, &r);
    return r;
}

bool TCanvas::RectVisible(const RECT& r) {
    HandleNeeded();
    return ::RectVisible(FHandle, &r);
}

// Can only narrow the clip region. Nothing in this class widens it again, Deselect included, so it
// lasts as long as the context does.
void TCanvas::IntersectClip(const RECT& r) {
    HandleNeeded();
    ::IntersectClipRect(FHandle, r.left, r.top, r.right, r.bottom);
}

// Applies to the present context only; a canvas that gets a new one must have it set again.
void TCanvas::SetBrushOrigin(POINT p) {
    HandleNeeded();
    ::SetBrushOrgEx(FHandle, p.x, p.y, nullptr);
}
