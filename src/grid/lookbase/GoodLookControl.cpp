/*
 * Lays a decorated background under a window control's content. Each look setter and the picture's
 * change callback end by rebuilding the optional cache bitmap and invalidating the window. Drawing
 * starts either at the erase message or at painting, as FEraseDraw chooses; both go through
 * DrawBackGround, which copies the cache when there is one and otherwise has PaintBackGround fill
 * the area. A transparent control keeps no cache and has its parent paint into its device context
 * instead.
 */
#include "grid/lookbase/GoodLookControl.h"

#include "grid/lookbase/BackGroundPaint.h"

TCustomGoodLookControl::TCustomGoodLookControl(TComponent* owner) : TCustomControl(owner) {
    SetOpaque(true);
    FFillPicture.OnChange = [this] {
        FViewModified = true;
        UpdateBackGroundCache();
        Invalidate();
    };
}

// The callback captures this, and the cache is destroyed before the picture (reverse order of
// declaration), so a late call would reach a dead cache.
TCustomGoodLookControl::~TCustomGoodLookControl() { FFillPicture.OnChange = nullptr; }

void TCustomGoodLookControl::Changed() {
    FViewModified = true;
    UpdateBackGroundCache();
    Invalidate();
}

void TCustomGoodLookControl::SetBorderStyle(TGoodLookBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // CreateParams turns the border into window styles, which apply when the window is created; an
    // existing window must therefore be rebuilt.
    if (HandleAllocated()) RecreateWnd();
}

void TCustomGoodLookControl::SetGradientColor1(TColor value) { SetGradientColor(FGradientColor1, value); }
void TCustomGoodLookControl::SetGradientColor2(TColor value) { SetGradientColor(FGradientColor2, value); }

// Two equal colours are no gradient: the control takes the colour as its own.
void TCustomGoodLookControl::SetGradientColor(TColor& color, TColor value) {
    if (value == color) return;
    FViewModified = true;
    // color refers to one of the two fields, so the comparison below already sees the new value.
    color = value;
    if (FGradientColor1 == FGradientColor2) SetColor(value);
    Changed();
}

void TCustomGoodLookControl::SetGradientHorz(bool value) {
    if (value == FGradientHorz) return;
    FGradientHorz = value;
    Changed();
}

void TCustomGoodLookControl::SetGradientHalf(bool value) {
    if (value == FGradientHalf) return;
    FGradientHalf = value;
    Changed();
}

void TCustomGoodLookControl::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FViewModified = true;
    FTransparent = value;
    // A transparent control keeps no cache: what shows through changes under it.
    SetOpaque(!value);
    // FTransparent is set by now: UpdateBackGroundCache returns at once while it is true, and
    // DrawBackGround would go on copying a cache left behind.
    if (value)
        FBackGroundCache.reset();
    else
        UpdateBackGroundCache();
    Invalidate();
}

void TCustomGoodLookControl::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    if (FBorderStyle != glbSingle) return;
    if (Ctl3D())
        params.ExStyle |= WS_EX_CLIENTEDGE;
    else
        params.Style |= WS_BORDER;
}

void TCustomGoodLookControl::Ctl3DChanged() {
    TCustomControl::Ctl3DChanged();
    // Only the single border looks different with Ctl3D (client edge or plain line), so no other
    // style needs a new window.
    if (FBorderStyle == glbSingle && HandleAllocated()) RecreateWnd();
}

void TCustomGoodLookControl::ColorChanged() {
    TCustomControl::ColorChanged();
    // Equal gradient colours make PaintBackGround take its plain branch, so a new control colour
    // replaces the gradient.
    FGradientColor1 = FGradientColor2 = Color();
    UpdateBackGroundCache();
}

RECT TCustomGoodLookControl::GetVirtualClientRect() {
    RECT r = ClientRect();
    if (!HandleAllocated()) return r;
    for (int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
        if (!::GetScrollInfo(FHandle, bar, &info)) continue;
        LONG& nearEdge = bar == SB_HORZ ? r.left : r.top;
        LONG& farEdge = bar == SB_HORZ ? r.right : r.bottom;
        // With a client width of 200, a range of 0 to 500 and position 120, left becomes -120 and
        // right 200 + 500 - 120 = 580. The width stays 700 at every position; only the origin
        // moves.
        nearEdge -= info.nPos;
        farEdge += info.nMax - info.nMin - info.nPos;
    }
    return r;
}

void TCustomGoodLookControl::SizeChanged() {
    if (!Showing() || FTransparent) return;
    UpdateBackGroundCache();
    Invalidate();
}

void TCustomGoodLookControl::UpdateBackGroundCache() {
    if (FTransparent || !FUseDrawCache) return;
    const RECT r = GetVirtualClientRect();
    const long long area = (long long)(r.right - r.left) * (r.bottom - r.top);
    const long long screen = (long long)::GetSystemMetrics(SM_CXSCREEN) * ::GetSystemMetrics(SM_CYSCREEN);
    // The cache never exceeds one primary screen in pixels: at 1920 x 1080 (2,073,600), an area of
    // 1000 x 3000 drops it and DrawBackGround paints directly. The products are long long because
    // a long scroll range could overflow an int.
    if (area > screen || area <= 0) {
        FBackGroundCache.reset();
        return;
    }
    if (!FBackGroundCache) FBackGroundCache = std::make_unique<TBitmap>();
    FBackGroundCache->SetSize(r.right - r.left, r.bottom - r.top);
    // The cache's pixel 0 is the area's top-left corner.
    PaintBackGround(FBackGroundCache->Canvas(), RECT{0, 0, r.right - r.left, r.bottom - r.top}, 1);
}

void TCustomGoodLookControl::DrawBackGround(HDC dc) {
    const RECT r = GetVirtualClientRect();
    const RECT client = ClientRect();
    // The source offset is the scrolled distance: with r.left at -120 the copy starts at cache
    // column 120.
    if (FBackGroundCache) {
        ::BitBlt(dc, client.left, client.top, client.right - client.left, client.bottom - client.top,
                 FBackGroundCache->Canvas().Handle(), client.left - r.left, client.top - r.top, SRCCOPY);
        return;
    }
    // The control's canvas is only lent to dc; its former handle, or none, is put back afterwards.
    TCanvas& canvas = Canvas();
    const bool attached = canvas.HandleAllocated();
    HDC old = attached ? canvas.Handle() : nullptr;
    canvas.SetHandle(dc);
    PaintBackGround(canvas, r, 0);
    canvas.SetHandle(old);
}

void TCustomGoodLookControl::PaintBackGround(TCanvas& canvas, const RECT& rect, int step) {
    // A non-empty picture wins over both colours; step matters only to the gradient at the end.
    if (TGraphic* picture = FFillPicture.Graphic(); picture && !picture->Empty()) {
        TileBackGround(canvas, rect, *picture);
        return;
    }
    if (FGradientColor1 == FGradientColor2) {
        canvas.Brush().SetStyle(TBrushStyle::Solid);
        canvas.Brush().SetColor(Color());
        canvas.FillRect(rect);
        return;
    }
    FillGradient(canvas, rect, FGradientColor1, FGradientColor2, FGradientHorz, FGradientHalf, step, true);
}

bool TCustomGoodLookControl::EraseBackGround(HDC dc) {
    if (FTransparent) {
        TWinControl* parent = Parent();
        if (!parent || !parent->HandleAllocated() || FParentDrawing) return true;
        // Should the parent's painting come back to this control, the flag makes both this method
        // and PaintWindow do nothing, which prevents endless recursion.
        FParentDrawing = true;
        const int saved = ::SaveDC(dc);
        // For a control at (30, 40) in its parent, origin becomes (30, 40), so what the parent
        // draws there lands on this context's (0, 0). SaveDC and RestoreDC undo the shift.
        POINT origin{0, 0};
        ::MapWindowPoints(FHandle, parent->Handle(), &origin, 1);
        ::SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
        ::SendMessageW(parent->Handle(), WM_ERASEBKGND, WPARAM(dc), 0);
        ::SendMessageW(parent->Handle(), WM_PAINT, WPARAM(dc), 0);
        ::RestoreDC(dc, saved);
        FParentDrawing = false;
        return true;
    }
    if (FEraseDraw) DrawBackGround(dc);
    return true;
}

void TCustomGoodLookControl::PaintWindow(HDC dc) {
    if (FParentDrawing) return;
    // With FEraseDraw the background was drawn at the erase message, and a transparent control got
    // it from its parent; otherwise it must come now, before the content covers it.
    if (!FEraseDraw && !FTransparent) DrawBackGround(dc);
    TCustomControl::PaintWindow(dc);
}

void TCustomGoodLookControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_ERASEBKGND: m.Result = EraseBackGround(HDC(m.WParam)) ? 1 : 0; return;
    case WM_SIZE:
        TCustomControl::WndProc(m);
        SizeChanged();
        return;
    case WM_WINDOWPOSCHANGED:
        TCustomControl::WndProc(m);
        // Moving a transparent control puts another part of the parent behind it, so the old
        // pixels no longer match.
        if (FTransparent && Showing()) Invalidate();
        return;
    }
    TCustomControl::WndProc(m);
}
