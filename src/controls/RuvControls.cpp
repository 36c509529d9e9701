/*
 * Paints a control's background and runs borderless pop-ups that close when the user turns
 * elsewhere. Show places the pop-up's window and has a thread mouse hook watch it; a press outside
 * it and its owner reaches OutsideClick, which by default calls Close. Close and the destructor
 * end the watch. The watch state is shared by all pop-ups, so they must live on one thread.
 */
#include "controls/RuvControls.h"

#include "ui/forms/Form.h"

TRuvCustomControl::TRuvCustomControl(TComponent* owner) : TCustomControl(owner) { SetOpaque(true); }

void TRuvCustomControl::PaintWindow(HDC dc) {
    RECT r;
    ::GetClientRect(Handle(), &r);
    ::FillRect(dc, &r, Brush().Handle());
    TCustomControl::PaintWindow(dc);
}

namespace {
// The one pop-up open at a time, and the thread's mouse hook that watches for clicks outside it. The
// pop-up never takes the focus, so a click elsewhere that moves no focus would not close it otherwise.
TRuvPopupControl* gOpenPopup = nullptr;
HHOOK gMouseHook = nullptr;

LRESULT CALLBACK PopupMouseHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && gOpenPopup) {
        switch (wParam) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN: {
            HWND at = reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam)->hwnd;
            TWinControl& owner = gOpenPopup->PopupOwner();
            // The hook runs before the owner gets the press, so closing here would leave the owner
            // to find its pop-up already shut.
            const bool inOwner =
                owner.HandleAllocated() && at && (at == owner.Handle() || ::IsChild(owner.Handle(), at));
            if (!gOpenPopup->Contains(at) && !inOwner) gOpenPopup->OutsideClick();
            break;
        }
        }
    }
    // OutsideClick may have cleared gMouseHook by now; the system ignores this argument.
    return ::CallNextHookEx(gMouseHook, code, wParam, lParam);
}

void Watch(TRuvPopupControl* popup) {
    gOpenPopup = popup;
    if (popup && !gMouseHook)
        gMouseHook = ::SetWindowsHookExW(WH_MOUSE, PopupMouseHook, nullptr, ::GetCurrentThreadId());
    if (!popup && gMouseHook) {
        ::UnhookWindowsHookEx(gMouseHook);
        gMouseHook = nullptr;
    }
}
} // namespace

TRuvPopupControl::~TRuvPopupControl() {
    // Without this the hook would call into a freed pop-up.
    if (gOpenPopup == this) Watch(nullptr);
}

TRuvPopupControl::TRuvPopupControl(TComponent* owner, TWinControl& popupOwner)
    : TCustomControl(owner), FPopupOwner(popupOwner) {
    SetVisible(false);
    SetBounds(0, 0, 150, 100);
}

void TRuvPopupControl::CreateParams(TCreateParams& p) {
    TCustomControl::CreateParams(p);
    p.Style = WS_POPUP | WS_CLIPCHILDREN;
    p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    p.WndParent = FPopupOwner.Handle();
    p.ClassStyle = CS_SAVEBITS;
}

void TRuvPopupControl::Show(POINT at) {
    RECT owner;
    ::GetWindowRect(FPopupOwner.Handle(), &owner);
    MONITORINFO mi{sizeof mi, {}, {}, 0};
    ::GetMonitorInfoW(::MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &mi);
    const RECT& work = mi.rcWork;
    int x = at.x, y = at.y;
    // With a work area ending at 1040, y 1000 and height 100 reach 1100, so the pop-up ends at the
    // owner's top instead.
    if (y + Height() > work.bottom) y = owner.top - Height();
    if (x + Width() > work.right) x = owner.right - Width();
    // Comes after the right-edge shift, which can push a wide pop-up past the left edge.
    if (x < work.left) x = work.left;
    // Must run before Watch(this) replaces the pointer, or the earlier pop-up would stay open
    // unwatched.
    if (gOpenPopup && gOpenPopup != this) gOpenPopup->OutsideClick();
    ::SetWindowPos(Handle(), HWND_TOPMOST, x, y, Width(), Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    FOpen = true;
    Watch(this);
}

void TRuvPopupControl::Close() {
    if (!FOpen) return;
    // Cleared first, because hiding and moving the focus can send WM_KILLFOCUS, which calls Close
    // again.
    FOpen = false;
    if (gOpenPopup == this) Watch(nullptr);
    if (HandleAllocated()) ::ShowWindow(FHandle, SW_HIDE);
    TCustomForm* form = GetParentForm(&FPopupOwner);
    // A disabled or hidden form, such as one behind a modal dialog, is not given the focus.
    if ((!form || (form->Enabled() && form->Showing())) && FPopupOwner.CanFocus()) FPopupOwner.SetFocus();
}

bool TRuvPopupControl::Contains(HWND wnd) const {
    return wnd && FHandle && (wnd == FHandle || ::IsChild(FHandle, wnd));
}

void TRuvPopupControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_KILLFOCUS:
        // WParam is the window gaining the focus; when it is null, Contains is false and the
        // pop-up closes.
        if (!Contains(HWND(m.WParam))) Close();
        break;
    case CM_CANCELMODE:
        if (auto* to = reinterpret_cast<TWinControl*>(m.LParam);
            !to || !to->HandleAllocated() || !Contains(to->Handle()))
            Close();
        return;
    case WM_CONTEXTMENU: m.Result = 0; return;
    case WM_MOUSEACTIVATE: m.Result = MA_NOACTIVATE; return;
    }
    // Keys go to the controls inside the pop-up first.
    if ((m.Msg >= WM_KEYDOWN && m.Msg <= WM_SYSKEYUP) ||
        (m.Msg >= CM_BASE && m.Msg < CM_BASE + 0x100 && (m.Msg == CM_DIALOGKEY || m.Msg == CM_DIALOGCHAR))) {
        // The first visible child that returns nonzero ends the search, and the base class never
        // sees the key.
        for (int i = 0; i < ControlCount(); ++i)
            if (TWinControl* c = Control(i); c->Visible() && c->Perform(m.Msg, m.WParam, m.LParam)) {
                m.Result = 1;
                return;
            }
    }
    TCustomControl::WndProc(m);
}
