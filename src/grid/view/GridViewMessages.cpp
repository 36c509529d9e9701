// The window of the view: its parameters, painting, size, focus, font and colour changes, and the
// messages that go on to the scroller and the other collaborators.
#include <windowsx.h>

#include "grid/view/GridGeometry.h"
#include "grid/view/GridPainter.h"
#include "grid/view/GridScroller.h"
#include "grid/view/GridView.h"
#include "ui/graphics/Bitmap.h"

void TCustomGridView::CreateParams(TCreateParams& Params) {
    TCustomGoodLookControl::CreateParams(Params);
    // The base class fills Params first, so the styles are added to its own. They take effect when
    // the window is created; a later change of FScrollBars does not reach an existing window
    // through here.
    Params.Style |= WS_TABSTOP;
    if (FScrollBars == TScrollStyle::Vertical || FScrollBars == TScrollStyle::Both) Params.Style |= WS_VSCROLL;
    if (FScrollBars == TScrollStyle::Horizontal || FScrollBars == TScrollStyle::Both) Params.Style |= WS_HSCROLL;
}

void TCustomGridView::SetParent(TWinControl* Parent) {
    TCustomGoodLookControl::SetParent(Parent);
    UpdateEditorPos();
}

void TCustomGridView::Paint() { FPainter->Paint(Canvas()); }

void TCustomGridView::SizeChanged() {
    // The geometry is brought up to date before the base class reacts, so code run from there
    // meets the new layout. The editor comes last because its place depends on that layout.
    FGeometry->SizeChanged();
    TCustomGoodLookControl::SizeChanged();
    UpdateEditorPos();
}

void TCustomGridView::UpdateBackGroundCache() {
    // The cache is optional; when there is one, its whole bitmap is repainted.
    if (!FBackCache) return;
    PaintBackGround(FBackCache->Canvas(), RECT{0, 0, FBackCache->Width(), FBackCache->Height()}, 1);
}

void TCustomGridView::DrawBackGround(HDC) {}

void TCustomGridView::FontChanged() {
    TCustomGoodLookControl::FontChanged();
    if (FGridData) FGridData->FontChanged(Font());
    // Only the font name is passed on; the page number keeps its other font settings.
    if (FPageNumProp) FPageNumProp->SetFontName(Font().Name());
}

void TCustomGridView::ColorChanged() {
    TCustomGoodLookControl::ColorChanged();
    if (FGridData) FGridData->BackColorChanged(Color());
}

void TCustomGridView::Ctl3DChanged() {
    TCustomGoodLookControl::Ctl3DChanged();
    // Without a window there is nothing to rebuild, as CreateParams runs anyway when one is made.
    if (HandleAllocated() && GetBorderStyle() != bsSingle) RecreateWnd();
}

void TCustomGridView::VisibleChanged() {
    TCustomGoodLookControl::VisibleChanged();
    if (Visible() && HandleAllocated()) SizeChanged();
}

void TCustomGridView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FMouseTracker) FMouseTracker->MouseDown(Button, Shift, X, Y);
    TCustomGoodLookControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGridView::MouseMove(TShiftState Shift, int X, int Y) {
    if (FMouseTracker) FMouseTracker->MouseMove(Shift, X, Y);
    TCustomGoodLookControl::MouseMove(Shift, X, Y);
}

void TCustomGridView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FMouseTracker) FMouseTracker->MouseUp(Button, Shift, X, Y);
    TCustomGoodLookControl::MouseUp(Button, Shift, X, Y);
}

void TCustomGridView::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomGoodLookControl::KeyDown(Key, Shift);
    // The base class may have set Key to 0 through the reference; such a key is dropped before
    // CanGridAcceptKey is asked.
    if (!Key || !CanGridAcceptKey(Key, Shift)) return;
    if (FKeyHandler) FKeyHandler->KeyDown(Key, Shift);
}

void TCustomGridView::KeyUp(WORD& Key, TShiftState Shift) {
    TCustomGoodLookControl::KeyUp(Key, Shift);
    if (!Key || !CanGridAcceptKey(Key, Shift)) return;
    if (FKeyHandler) FKeyHandler->KeyUp(Key, Shift);
}

void TCustomGridView::KeyPress(wchar_t& Key) {
    TCustomGoodLookControl::KeyPress(Key);
    if (!Key) return;
    if (FKeyHandler) FKeyHandler->KeyPress(Key);
}

bool TCustomGridView::MouseWheel(TShiftState Shift, int Delta, POINT ScreenPoint) {
    // True means the wheel turn has been used up, so the grid does not scroll as well.
    if (TCustomGoodLookControl::MouseWheel(Shift, Delta, ScreenPoint)) return true;
    return FScroller->MouseWheel(Delta);
}

void TCustomGridView::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // In a dialog, arrows and Tab would otherwise move the focus between controls. Arrows are
        // always claimed, characters and Tab only with their options.
        Message.Result = DLGC_WANTARROWS;
        if (FOptions.Contains(gaoDataEdit)) Message.Result |= DLGC_WANTCHARS;
        if (FOptions.Contains(gaoTabWander)) Message.Result |= DLGC_WANTTAB;
        return;
    case CM_WANTSPECIALKEY:
        // A nonzero result claims Enter for the grid, so the form's default button does not take
        // it.
        if (Message.WParam == VK_RETURN) {
            Message.Result = 1;
            return;
        }
        break;
    case WM_CHAR:
        // With data editing on, "A" (65) goes to the editor and never reaches KeyPress, while
        // Backspace (8) falls through to the base class.
        if (FOptions.Contains(gaoDataEdit) && Message.WParam >= 32) {
            if (FEditSession) FEditSession->TypeChar(wchar_t(Message.WParam));
            return;
        }
        break;
    case WM_IME_STARTCOMPOSITION:
        if (FEditSession && FEditSession->StartComposition()) return;
        break;
    case WM_SETFOCUS:
        TCustomGoodLookControl::WndProc(Message);
        UpdateCurrent();
        // Comes last because the editor may take the focus here, which sends WM_KILLFOCUS to this
        // window before the call returns.
        if (FEditSession) FEditSession->ViewFocused();
        return;
    case WM_KILLFOCUS:
        TCustomGoodLookControl::WndProc(Message);
        UpdateCurrent();
        return;
    case WM_CANCELMODE:
    case CM_CANCELMODE:
        if (FEditSession) FEditSession->CancelMode();
        CancelMode();
        // Breaks instead of returning so that the base class still does its default handling.
        break;
    case GM_REDRAWBARS: FScroller->UpdateScrollBars(); return;
    case WM_HSCROLL:
    case WM_VSCROLL:
        FScroller->ScrollMessage(Message.Msg == WM_HSCROLL, LOWORD(Message.WParam), short(HIWORD(Message.WParam)));
        Message.Result = 0;
        return;
    case WM_SETCURSOR:
        // WParam names the window under the cursor. A child such as the editor passes this message
        // up to its parent, and the test leaves the child's cursor alone.
        if (LOWORD(Message.LParam) == HTCLIENT && HWND(Message.WParam) == FHandle && FMouseTracker) {
            POINT p;
            ::GetCursorPos(&p);
            ::ScreenToClient(FHandle, &p);
            if (FMouseTracker->SetMouseCursor(p)) {
                Message.Result = TRUE;
                return;
            }
        }
        break;
    case WM_NCHITTEST:
        // The base class sets the hit code in Result; the tracker is only told the point and does
        // not alter the answer.
        TCustomGoodLookControl::WndProc(Message);
        if (FMouseTracker) {
            // The coordinates are signed screen values: on a monitor left of the primary one,
            // 0xFFF6 must read as -10, where LOWORD would give 65526.
            POINT p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
            ::ScreenToClient(FHandle, &p);
            FMouseTracker->HitTest(p);
        }
        return;
    case WM_TIMER:
        if (FMouseTracker) FMouseTracker->Timer(UINT_PTR(Message.WParam));
        return;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
        if (FCommands) FCommands->EditMessage(Message);
        return;
    case WM_SIZE: TCustomGoodLookControl::WndProc(Message); return;
    case WM_SHOWWINDOW:
        TCustomGoodLookControl::WndProc(Message);
        // WParam is nonzero when the window is being shown; hiding needs no new layout.
        if (Message.WParam) {
            SizeChanged();
            UpdateEditorPos();
        }
        return;
    }
    TCustomGoodLookControl::WndProc(Message);
}

void TCustomGridView::HandleCreated() {
    TCustomGoodLookControl::HandleCreated();
    // Scroll bars belong to the window, so they can be set only once the base class has finished
    // with the new handle.
    FScroller->UpdateScrollBars();
    SizeChanged();
}
