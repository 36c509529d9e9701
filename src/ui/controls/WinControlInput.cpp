// TWinControl: messages, focus, tab order, keys and the mouse.
#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "ui/controls/WinControl.h"

namespace {
// The controls that the mouse is over, by our count, and the timer that checks where the cursor is.
std::vector<TWinControl*> MouseOver;
UINT_PTR MouseOverTimer = 0;
constexpr UINT MouseOverInterval = 100;

bool IsDialogKey(WORD key) {
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return true;
    default: return false;
    }
}
} // namespace

void TWinControl::DefaultHandler(TMessage& m) {
    if (!FHandle) return;
    m.Result = FDefWndProc ? ::CallWindowProcW(FDefWndProc, FHandle, m.Msg, m.WParam, m.LParam)
                           : ::DefWindowProcW(FHandle, m.Msg, m.WParam, m.LParam);
}

void TWinControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_NCDESTROY: {
        WatchMouseLeave(false);
        FMouseInside = false;
        DefaultHandler(m);
        HWND wnd = FHandle;
        if (FDefWndProc) ::SetWindowLongPtrW(wnd, GWLP_WNDPROC, LONG_PTR(FDefWndProc));
        FDefWndProc = nullptr;
        UnlinkControl(wnd);
        FHandle = nullptr;
        return;
    }
    case WM_DESTROY:
        // A system control keeps its text in its window: keep it for the next window.
        if (FDefWndProc) StoreText(WindowText());
        DefaultHandler(m);
        return;
    case WM_WINDOWPOSCHANGED: {
        DefaultHandler(m);
        if (!m.LParam) return;
        const auto& wp = *reinterpret_cast<const WINDOWPOS*>(m.LParam);
        if ((wp.flags & SWP_NOMOVE) && (wp.flags & SWP_NOSIZE)) return;
        RECT r;
        ::GetWindowRect(FHandle, &r);
        if (HWND parent = ::GetParent(FHandle); parent && (::GetWindowLongW(FHandle, GWL_STYLE) & WS_CHILD))
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        FLeft = r.left, FTop = r.top, FWidth = r.right - r.left, FHeight = r.bottom - r.top;
        if (!(wp.flags & SWP_NOSIZE)) {
            AlignControls();
            if (OnResize) OnResize(*this);
        }
        return;
    }
    case WM_ERASEBKGND:
        if (FDefWndProc) break;
        if (FOpaque) { // the control paints every pixel itself
            m.Result = 1;
            return;
        }
        {
            RECT r;
            ::GetClientRect(FHandle, &r);
            ::FillRect(HDC(m.WParam), &r, FBrush.Handle());
            m.Result = 1;
        }
        return;
    case WM_NCCALCSIZE: {
        if (!m.LParam) break;
        // Our insets come off first, so that the system's border and scroll bars lie inside them.
        RECT in = BevelInsets();
        auto* r = reinterpret_cast<RECT*>(m.LParam); // the first rectangle of either form
        r->left += in.left, r->top += in.top, r->right -= in.right, r->bottom -= in.bottom;
        if (r->right < r->left) r->right = r->left;
        if (r->bottom < r->top) r->bottom = r->top;
        DefaultHandler(m);
        return;
    }
    case WM_NCPAINT: {
        DefaultHandler(m);
        HDC dc = ::GetWindowDC(FHandle);
        PaintBevels(dc);
        ::ReleaseDC(FHandle, dc);
        return;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
        if (TWinControl* child = FindControl(HWND(m.LParam))) {
            m.Result = LRESULT(child->CtlColor(HDC(m.WParam)));
            return;
        }
        break;
    case WM_COMMAND:
        if (TWinControl* child = m.LParam ? FindControl(HWND(m.LParam)) : nullptr) {
            if (child->Command(HIWORD(m.WParam))) return;
        }
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(m.LParam);
        // Some system controls send notifications packed on odd addresses; none of ours needs them.
        if (!header || reinterpret_cast<uintptr_t>(header) % alignof(NMHDR)) break;
        if (TWinControl* child = FindControl(header->hwndFrom))
            if (child->Notify(*header, m.Result)) return;
        break;
    }
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
        if (!item) break;
        if (TWinControl* child = FindControl(item->hwndItem)) {
            child->DrawItem(*item);
            m.Result = TRUE;
            return;
        }
        break;
    }
    case WM_SETFOCUS:
        DefaultHandler(m);
        if (TWinControl* top = TopParent(this)) top->Perform(CM_FOCUSCHANGED, 0, LPARAM(this));
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (std::exchange(FSkipKeyDown, false)) break;
        if (DoKeyDownMessage(m)) return;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        WORD key = WORD(m.WParam);
        const TShiftState shift = KeyboardShiftState();
        if (TWinControl* top = TopParent(this); top != this) top->Perform(CM_KEYUPPREVIEW, WPARAM(&key), shift.Bits());
        if (!key) return;
        KeyUp(key, shift);
        if (!key) return;
        break;
    }
    case WM_CHAR: {
        if (FSwallowChar) {
            FSwallowChar = false;
            return;
        }
        wchar_t c = wchar_t(m.WParam);
        if (TWinControl* top = TopParent(this); top != this) top->Perform(CM_CHARPREVIEW, WPARAM(&c));
        if (!c) return;
        KeyPress(c);
        if (!c) return;
        m.WParam = c;
        break;
    }
    case WM_SYSCHAR:
        if (TWinControl* top = TopParent(this); top && top->Perform(CM_DIALOGCHAR, m.WParam)) return;
        break;
    case WM_MOUSEWHEEL: {
        POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
        if (MouseWheel(MouseShiftState(GET_KEYSTATE_WPARAM(m.WParam)), GET_WHEEL_DELTA_WPARAM(m.WParam), p)) return;
        // Not taken: the window's own procedure scrolls a system control, and the default procedure
        // hands the wheel on to the parent.
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MOUSEMOVE: DispatchMouse(m); break;
    case WM_MOUSELEAVE: MouseLeft(); break;
    case WM_CONTEXTMENU:
        if (FPopupMenu && HWND(m.WParam) == FHandle) {
            POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
            if (p.x == -1 && p.y == -1) { // from the keyboard: the middle of the control
                RECT r;
                ::GetClientRect(FHandle, &r);
                p = ClientToScreen(POINT{r.right / 2, r.bottom / 2});
            }
            FPopupMenu->Popup(p.x, p.y, *this);
            return;
        }
        break;
    case WM_SETCURSOR:
        if (HWND(m.WParam) == FHandle && LOWORD(m.LParam) == HTCLIENT) {
            TCursor c = ScreenCursor() != crDefault ? ScreenCursor() : Cursor();
            if (c != crDefault) {
                ::SetCursor(CursorHandle(c));
                m.Result = TRUE;
                return;
            }
        }
        break;
    case CM_DIALOGKEY:
    case CM_FOCUSCHANGED:
        if (FParent) m.Result = FParent->Perform(m.Msg, m.WParam, m.LParam);
        return;
    case CM_DIALOGCHAR:
        if (DialogChar(wchar_t(m.WParam))) {
            m.Result = 1;
            return;
        }
        for (size_t i = 0; i < FControls.size(); ++i) {
            TWinControl* c = FControls[i];
            if (c->Visible() && c->Enabled() && c->Perform(CM_DIALOGCHAR, m.WParam)) {
                m.Result = 1;
                return;
            }
        }
        return;
    default:
        if (m.Msg > CM_BASE && m.Msg < CM_BASE + 0x100) {
            TControl::WndProc(m);
            return;
        }
        break;
    }
    DefaultHandler(m);
}

// ---- keys

bool TWinControl::DoKeyDownMessage(TMessage& m) {
    WORD key = WORD(m.WParam);
    const TShiftState shift = KeyboardShiftState();
    TWinControl* top = TopParent(this);
    if (top != this) top->Perform(CM_KEYPREVIEW, WPARAM(&key), LPARAM(shift.Bits()));
    if (!key) return true;
    KeyDown(key, shift);
    if (!key) return true;
    if (IsDialogKey(key) && !shift.Contains(TShift::Alt) && !WantsKey(key) && !Perform(CM_WANTSPECIALKEY, key)) {
        if (top && top->Perform(CM_DIALOGKEY, key, LPARAM(shift.Bits()))) {
            // The key did its work as a dialog key; its character must not reach the control.
            FSwallowChar = key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
            return true;
        }
    }
    m.WParam = key;
    return false;
}

bool TWinControl::PreTranslateKey(MSG& msg) {
    if (msg.hwnd != FHandle || (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)) return false;
    TMessage m{msg.message, msg.wParam, msg.lParam, 0};
    if (DoKeyDownMessage(m)) {
        FSwallowChar = false; // the key is never translated here, so no character follows it
        return true;
    }
    FSkipKeyDown = true; // dispatched now, past the key handling that has run already
    msg.wParam = m.WParam;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    return true;
}

bool TWinControl::WantsKey(WORD key) {
    // Without a message record: a system edit given one switches to a dialog mode of its own, in
    // which it posts WM_CLOSE for Esc and drops Enter.
    LRESULT code = Perform(WM_GETDLGCODE, key, 0);
    if (code & DLGC_WANTALLKEYS) return true;
    switch (key) {
    case VK_TAB: return (code & DLGC_WANTTAB) != 0;
    case VK_RETURN:
    case VK_ESCAPE: return (code & DLGC_WANTMESSAGE) != 0;
    default: return (code & DLGC_WANTARROWS) != 0;
    }
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(*this, key, shift);
}
void TWinControl::KeyUp(WORD& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(*this, key, shift);
}
void TWinControl::KeyPress(wchar_t& key) {
    if (OnKeyPress) OnKeyPress(*this, key);
}
bool TWinControl::DialogChar(wchar_t) { return false; }

bool TWinControl::MouseWheel(TShiftState shift, int delta, POINT screenPoint) {
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(*this, shift, delta, screenPoint, handled);
    return handled;
}
void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(*this);
}
void TWinControl::DoExit() {
    if (OnExit) OnExit(*this);
}

HBRUSH TWinControl::CtlColor(HDC dc) {
    ::SetTextColor(dc, ColorToRGB(Font().Color()));
    ::SetBkColor(dc, ColorToRGB(Color()));
    return FBrush.Handle();
}

// ---- focus and tab order

bool TWinControl::CanFocus() const {
    for (const TWinControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

bool TWinControl::Focused() const { return FHandle && ::GetFocus() == FHandle; }

void TWinControl::SetFocus() {
    if (!CanFocus()) return;
    ::SetFocus(Handle());
}

int TWinControl::TabOrder() const {
    if (!FParent) return -1;
    const auto& list = FParent->FControls;
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (!FParent) return;
    auto& list = FParent->FControls;
    std::erase(list, this);
    order = std::clamp(order, 0, int(list.size()));
    list.insert(list.begin() + order, this);
}

void TWinControl::CollectTabOrder(std::vector<TWinControl*>& list) const {
    for (TWinControl* c : FControls) {
        list.push_back(c);
        c->CollectTabOrder(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool checkTabStop) const {
    std::vector<TWinControl*> list;
    CollectTabOrder(list);
    const int n = int(list.size());
    if (n == 0) return nullptr;
    // A control that is no tab stop inside one that is (a grid's in-place editor) walks as that one:
    // a step back from it must not land on the control that it belongs to, which hands it the focus
    // again.
    if (checkTabStop && current && !current->TabStop())
        for (TWinControl* p = current->Parent(); p && p != this; p = p->Parent())
            if (p->TabStop()) {
                current = p;
                break;
            }
    int start = int(std::find(list.begin(), list.end(), current) - list.begin());
    if (start == n)
        start = forward ? n - 1 : 0; // not inside: begin at the first (or last)
    else if (!forward && start == 0)
        start = 0;
    for (int step = 1; step <= n; ++step) {
        int i = ((forward ? start + step : start - step) % n + n) % n;
        TWinControl* c = list[size_t(i)];
        if (c != current && c->CanFocus() && (!checkTabStop || c->TabStop())) return c;
    }
    return nullptr;
}

bool TWinControl::SelectNext(TWinControl* current, bool forward, bool checkTabStop) {
    TWinControl* next = FindNextControl(current, forward, checkTabStop);
    if (!next) return false;
    next->SetFocus();
    return true;
}

LRESULT TWinControl::Broadcast(UINT msg, WPARAM wParam, LPARAM lParam) {
    std::vector<TWinControl*> list;
    CollectTabOrder(list);
    for (TWinControl* c : list)
        if (LRESULT r = c->Perform(msg, wParam, lParam)) return r;
    return 0;
}

void TWinControl::MouseLeft() {
    WatchMouseLeave(false);
    if (!std::exchange(FMouseInside, false)) return; // the watch has told of it already
    Perform(CM_MOUSELEAVE);
}

void TWinControl::WatchMouseLeave(bool watch) {
    std::erase(MouseOver, this);
    if (watch) MouseOver.push_back(this);
    if (!MouseOver.empty() && !MouseOverTimer)
        MouseOverTimer = StartTimer(MouseOverInterval, &TWinControl::CheckMouseLeave);
    else if (MouseOver.empty() && MouseOverTimer)
        StopTimer(std::exchange(MouseOverTimer, 0));
}

void TWinControl::CheckMouseLeave() {
    POINT cursor;
    if (!::GetCursorPos(&cursor)) return;
    const HWND under = ::WindowFromPoint(cursor), capture = ::GetCapture();
    // A copy: a leave handler may free controls or move the mouse into another one.
    for (TWinControl* c : std::vector(MouseOver)) {
        if (std::find(MouseOver.begin(), MouseOver.end(), c) == MouseOver.end()) continue;
        // With the capture the window hears every move, outside too; the system's leave follows the release.
        if (c->FHandle && (c->FHandle == under || c->FHandle == capture)) continue;
        Guarded([&] { c->MouseLeft(); });
    }
}

bool TWinControl::MouseCapture() const { return FHandle && ::GetCapture() == FHandle; }

void TWinControl::SetMouseCapture(bool value) {
    if (value)
        ::SetCapture(Handle());
    else if (MouseCapture())
        ::ReleaseCapture();
}

// ---- mouse

void TWinControl::DispatchMouse(TMessage& m) {
    const int x = GET_X_LPARAM(m.LParam), y = GET_Y_LPARAM(m.LParam);
    TShiftState shift = MouseShiftState(m.WParam);
    switch (m.Msg) {
    case WM_MOUSEMOVE:
        if (!FMouseInside) {
            FMouseInside = true;
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, FHandle, 0};
            ::TrackMouseEvent(&track);
            WatchMouseLeave(true);
            Perform(CM_MOUSEENTER);
        }
        MouseMove(shift, x, y);
        RunMouseMoveHook(*this);
        break;
    case WM_LBUTTONDOWN: MouseDown(TMouseButton::Left, shift, x, y); break;
    case WM_RBUTTONDOWN: MouseDown(TMouseButton::Right, shift, x, y); break;
    case WM_MBUTTONDOWN: MouseDown(TMouseButton::Middle, shift, x, y); break;
    case WM_LBUTTONDBLCLK:
        shift = shift | TShift::Double;
        MouseDown(TMouseButton::Left, shift, x, y);
        if (!FDefWndProc) DblClick();
        break;
    case WM_RBUTTONDBLCLK: MouseDown(TMouseButton::Right, shift | TShift::Double, x, y); break;
    case WM_LBUTTONUP: {
        MouseUp(TMouseButton::Left, shift, x, y);
        // Our own controls click when the button goes up over them; system controls report it.
        RECT r;
        if (!FDefWndProc && FHandle && ::GetClientRect(FHandle, &r) && ::PtInRect(&r, POINT{x, y})) Click();
        break;
    }
    case WM_RBUTTONUP: MouseUp(TMouseButton::Right, shift, x, y); break;
    case WM_MBUTTONUP: MouseUp(TMouseButton::Middle, shift, x, y); break;
    }
}
