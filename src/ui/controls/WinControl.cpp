#include "ui/controls/WinControl.h"

#include <algorithm>

#include "runtime/ScopeGuard.h"

TWinControl* TopParent(TWinControl* control) {
    while (control && control->Parent()) control = control->Parent();
    return control;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
    FBrush.SetColor(Color());
    FWidth = 100, FHeight = 100;
}

TWinControl::~TWinControl() {
    BeginDestroy();
    if (FParent) {
        TWinControl* top = TopParent(this);
        if (!top->Destroying()) top->Perform(CM_REMOVING, WPARAM(this));
    }
    SetPopupMenu(nullptr);
    WatchMouseLeave(false);
    // Children go with their parent; each leaves its owner's list as it goes.
    while (!FControls.empty()) delete FControls.back();
    if (FHandle) {
        HWND wnd = FHandle;
        UnlinkControl(wnd); // nothing of this half-destroyed object answers the last messages
        if (FDefWndProc) ::SetWindowLongPtrW(wnd, GWLP_WNDPROC, LONG_PTR(FDefWndProc));
        FHandle = nullptr;
        ::DestroyWindow(wnd);
    }
    if (FParent) FParent->RemoveControl(this);
}

TContextMenu::~TContextMenu() {
    for (TWinControl* c : FUsers) c->FPopupMenu = nullptr;
}

void TWinControl::SetPopupMenu(TContextMenu* menu) {
    if (menu == FPopupMenu) return;
    if (FPopupMenu) std::erase(FPopupMenu->FUsers, this);
    FPopupMenu = menu;
    if (menu) menu->FUsers.push_back(this);
}

// ---- window

HWND TWinControl::Handle() {
    if (!FHandle) {
        if (FCreating) throw EAssertionFailed("window created twice at once", __FILE__, __LINE__);
        FCreating = true;
        auto done = ScopeExit([this] { FCreating = false; });
        CreateWnd();
    }
    return FHandle;
}

void TWinControl::CreateParams(TCreateParams& p) {
    p.Caption = Caption();
    p.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    if (Visible()) p.Style |= WS_VISIBLE;
    if (!Enabled()) p.Style |= WS_DISABLED;
    if (FTabStop) p.Style |= WS_TABSTOP;
    p.Style |= FParent || FParentWindow ? WS_CHILD : WS_POPUP;
    p.X = FLeft, p.Y = FTop, p.Width = FWidth, p.Height = FHeight;
    p.WndParent = FParent ? FParent->Handle() : FParentWindow;
}

void TWinControl::CreateWnd() {
    TCreateParams p;
    CreateParams(p);
    if (p.SystemClass.empty()) {
        // The system's tab walk goes into our containers, so that the tab order of a form docked into
        // a window of another library joins the one around it. It only ever goes into such a window,
        // never stops on it: a tab stop of ours without children (a painted button) is no container.
        if ((p.Style & WS_CHILD) && (!(p.Style & WS_TABSTOP) || !FControls.empty())) p.ExStyle |= WS_EX_CONTROLPARENT;
        ::CreateWindowExW(p.ExStyle, ControlClassName(p.ClassStyle), p.Caption.c_str(), p.Style, p.X, p.Y, p.Width,
                          p.Height, p.WndParent, nullptr, ModuleInstance(), this);
    } else {
        HWND wnd = ::CreateWindowExW(p.ExStyle, p.SystemClass.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y, p.Width,
                                     p.Height, p.WndParent, nullptr, ModuleInstance(), nullptr);
        if (wnd) {
            AttachHandle(wnd);
            FDefWndProc = WNDPROC(::SetWindowLongPtrW(wnd, GWLP_WNDPROC, LONG_PTR(ControlWindowProc)));
            // The system window measured its frame before our procedure was there: bevels and a
            // border width are only taken off the client area when it measures again.
            if (const RECT in = BevelInsets(); in.left || in.top || in.right || in.bottom)
                ::SetWindowPos(wnd, nullptr, 0, 0, 0, 0,
                               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if (!FHandle) RaiseLastOSError(L"创建窗口");
    HandleCreated();
}

void TWinControl::SetTabStop(bool value) {
    if (value == FTabStop) return;
    FTabStop = value;
    if (!FHandle) return;
    const LONG style = ::GetWindowLongW(FHandle, GWL_STYLE);
    ::SetWindowLongW(FHandle, GWL_STYLE, value ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    if (FDefWndProc || !(style & WS_CHILD)) return; // a system control is never a container of ours
    const LONG ex = ::GetWindowLongW(FHandle, GWL_EXSTYLE);
    const bool container = !value || !FControls.empty();
    ::SetWindowLongW(FHandle, GWL_EXSTYLE, container ? ex | WS_EX_CONTROLPARENT : ex & ~WS_EX_CONTROLPARENT);
}

void TWinControl::AttachHandle(HWND wnd) {
    FHandle = wnd;
    LinkControl(wnd, this);
}

void TWinControl::HandleCreated() {
    ::SendMessageW(FHandle, WM_SETFONT, WPARAM(Font().Handle()), 0);
    for (TWinControl* child : FControls)
        if (!child->FCreating) child->HandleNeeded(); // one that asked for this window goes on by itself
    AlignControls();
    RunCreationHook(*this);
}

void TWinControl::DestroyWnd() { ::DestroyWindow(FHandle); }

void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    DestroyWnd(); // WM_NCDESTROY clears FHandle
    if (FHandle) {
        UnlinkControl(FHandle);
        FHandle = nullptr;
    }
}

void TWinControl::RecreateWnd() {
    if (!FHandle) return;
    DestroyHandle();
    HandleNeeded();
}

void TWinControl::SetParentWindow(HWND wnd) {
    if (wnd == FParentWindow) return;
    FParentWindow = wnd;
    if (FHandle && !FParent) RecreateWnd();
}

// ---- children

void TWinControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    VT_ASSERT(parent != this && !(parent && ContainsControl(parent)));
    if (FParent) FParent->RemoveControl(this);
    if (FHandle) DestroyHandle();
    FParent = parent;
    if (!parent) return;
    parent->InsertControl(this);
    InheritFromParent();
    FAnchorBounds = BoundsRect();
    RECT pc = parent->ClientRect();
    FAnchorParentSize = SIZE{pc.right - pc.left, pc.bottom - pc.top};
    FAnchorValid = true;
    if (parent->HandleAllocated()) HandleNeeded();
    parent->AlignControls();
}

void TWinControl::InsertControl(TWinControl* child) {
    FControls.push_back(child);
    if (FHandle) Perform(CM_CONTROLCHANGE, WPARAM(child), 1);
}

void TWinControl::RemoveControl(TWinControl* child) {
    std::erase(FControls, child);
    child->FParent = nullptr;
    if (!Destroying() && FHandle) {
        Perform(CM_CONTROLCHANGE, WPARAM(child), 0);
        AlignControls();
    }
}

bool TWinControl::ContainsControl(const TWinControl* control) const {
    for (const TWinControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

// ---- bounds and layout

void TWinControl::SetBounds(int left, int top, int width, int height) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    TControl::SetBounds(left, top, width, height);
    if (FParent && !FParent->FAligning) {
        FAnchorBounds = BoundsRect();
        RECT pc = FParent->ClientRect();
        FAnchorParentSize = SIZE{pc.right - pc.left, pc.bottom - pc.top};
        FAnchorValid = true;
        if (Align() != TAlign::None) FParent->AlignControls();
    }
}

void TWinControl::BoundsChanged() {
    if (FHandle) {
        ::SetWindowPos(FHandle, nullptr, FLeft, FTop, FWidth, FHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        AlignControls();
        if (OnResize) OnResize(*this);
    }
}

RECT TWinControl::ClientRect() {
    RECT r{};
    if (FHandle) {
        ::GetClientRect(FHandle, &r);
        return r;
    }
    RECT in = BevelInsets();
    return RECT{0, 0, std::max<LONG>(0, FWidth - in.left - in.right), std::max<LONG>(0, FHeight - in.top - in.bottom)};
}

bool TWinControl::Showing() const { return FHandle ? ::IsWindowVisible(FHandle) != FALSE : false; }

void TWinControl::Invalidate() {
    if (FHandle) ::InvalidateRect(FHandle, nullptr, TRUE);
}

void TWinControl::Update() {
    if (FHandle) ::UpdateWindow(FHandle);
}

void TWinControl::AlignControls() {
    if (FAligning) return;
    FAligning = true;
    auto done = ScopeExit([this] { FAligning = false; });
    RECT r = ClientRect();
    const SIZE client{r.right - r.left, r.bottom - r.top};
    AdjustClientRect(r);
    for (TAlign a : {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right, TAlign::Client}) {
        for (TWinControl* c : FControls) {
            if (!c->Visible() || c->Align() != a) continue;
            const int w = c->Width(), h = c->Height();
            switch (a) {
            case TAlign::Top:
                c->SetBounds(r.left, r.top, r.right - r.left, h);
                r.top += h;
                break;
            case TAlign::Bottom:
                c->SetBounds(r.left, r.bottom - h, r.right - r.left, h);
                r.bottom -= h;
                break;
            case TAlign::Left:
                c->SetBounds(r.left, r.top, w, r.bottom - r.top);
                r.left += w;
                break;
            case TAlign::Right:
                c->SetBounds(r.right - w, r.top, w, r.bottom - r.top);
                r.right -= w;
                break;
            default: c->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top); break;
            }
        }
    }
    for (TWinControl* c : FControls)
        if (c->Align() == TAlign::None) AnchorChild(*c, client);
}

// A child keeps its distance to the anchored sides of the client area it was placed in; with both
// sides of an axis anchored it stretches, with neither it keeps its place relative to the middle.
void TWinControl::AnchorChild(TWinControl& c, SIZE client) {
    if (!c.FAnchorValid) {
        c.FAnchorBounds = c.BoundsRect();
        c.FAnchorParentSize = client;
        c.FAnchorValid = true;
        return;
    }
    const RECT& b = c.FAnchorBounds;
    const TAnchors a = c.Anchors();
    auto place = [](int start, int size, int delta, bool nearSide, bool farSide, int& outStart, int& outSize) {
        outStart = start, outSize = size;
        if (farSide) {
            if (nearSide)
                outSize = std::max(0, size + delta);
            else
                outStart = start + delta;
        } else if (!nearSide) {
            outStart = start + delta / 2;
        }
    };
    int l, w, t, h;
    place(b.left, b.right - b.left, client.cx - c.FAnchorParentSize.cx, a.Contains(TAnchorKind::Left),
          a.Contains(TAnchorKind::Right), l, w);
    place(b.top, b.bottom - b.top, client.cy - c.FAnchorParentSize.cy, a.Contains(TAnchorKind::Top),
          a.Contains(TAnchorKind::Bottom), t, h);
    c.SetBounds(l, t, w, h);
}

// ---- changes of properties

void TWinControl::TextChanged() {
    if (FHandle) {
        ::SetWindowTextW(FHandle, Caption().c_str());
        if (!FDefWndProc) Invalidate(); // our own controls paint their caption
    }
    Perform(CM_TEXTCHANGED);
}

void TWinControl::FontChanged() {
    if (FHandle) {
        ::SendMessageW(FHandle, WM_SETFONT, WPARAM(Font().Handle()), TRUE);
        Invalidate();
    }
    for (TWinControl* c : FControls) c->Perform(CM_PARENTFONTCHANGED);
    Perform(CM_FONTCHANGED);
}

void TWinControl::ColorChanged() {
    FBrush.SetColor(Color());
    Invalidate();
    for (TWinControl* c : FControls) c->Perform(CM_PARENTCOLORCHANGED);
    Perform(CM_COLORCHANGED);
}

void TWinControl::VisibleChanged() {
    if (FHandle) ::ShowWindow(FHandle, Visible() ? (FParent || FParentWindow ? SW_SHOWNA : SW_SHOW) : SW_HIDE);
    Perform(CM_VISIBLECHANGED);
}

void TWinControl::EnabledChanged() {
    if (FHandle) ::EnableWindow(FHandle, Enabled());
    Perform(CM_ENABLEDCHANGED);
}

void TWinControl::Ctl3DChanged() {
    Perform(CM_CTL3DCHANGED);
    for (TWinControl* c : FControls) c->Perform(CM_CTL3DCHANGED);
}

// ---- bevels

RECT TWinControl::BevelInsets() const {
    int bevel = 0;
    if (FBevelKind != TBevelKind::None) {
        if (FBevelInner != TBevelCut::None) bevel += FBevelWidth;
        if (FBevelOuter != TBevelCut::None) bevel += FBevelWidth;
    }
    auto side = [&](TBevelEdge e) { return FBorderWidth + (FBevelEdges & unsigned(e) ? bevel : 0); };
    return RECT{side(TBevelEdge::Left), side(TBevelEdge::Top), side(TBevelEdge::Right), side(TBevelEdge::Bottom)};
}

void TWinControl::PaintBevels(HDC dc) {
    RECT in = BevelInsets();
    if (!in.left && !in.top && !in.right && !in.bottom) return;
    // The rectangle around the client area that our insets take, in window coordinates.
    RECT window, client;
    ::GetWindowRect(FHandle, &window);
    ::GetClientRect(FHandle, &client);
    POINT origin{0, 0};
    ::ClientToScreen(FHandle, &origin);
    ::OffsetRect(&client, origin.x - window.left, origin.y - window.top);
    // The scroll bars lie inside the bevels.
    const LONG style = ::GetWindowLongW(FHandle, GWL_STYLE);
    if (style & WS_VSCROLL) client.right += ::GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL) client.bottom += ::GetSystemMetrics(SM_CYHSCROLL);
    RECT outer{client.left - in.left, client.top - in.top, client.right + in.right, client.bottom + in.bottom};
    HRGN clip = ::CreateRectRgnIndirect(&outer);
    HRGN inner = ::CreateRectRgnIndirect(&client);
    ::CombineRgn(clip, clip, inner, RGN_DIFF);
    ::FillRgn(dc, clip, FBrush.Handle());
    ::DeleteObject(inner);
    ::DeleteObject(clip);
    if (FBevelKind == TBevelKind::None) return;
    UINT flags = (FBevelEdges & unsigned(TBevelEdge::Left) ? BF_LEFT : 0) |
                 (FBevelEdges & unsigned(TBevelEdge::Top) ? BF_TOP : 0) |
                 (FBevelEdges & unsigned(TBevelEdge::Right) ? BF_RIGHT : 0) |
                 (FBevelEdges & unsigned(TBevelEdge::Bottom) ? BF_BOTTOM : 0);
    if (FBevelKind == TBevelKind::Flat) flags |= BF_FLAT;
    if (FBevelKind == TBevelKind::Soft) flags |= BF_SOFT;
    RECT r = outer;
    // A flat bevel is a plain line, the shadow colour outside and the face colour inside, whether
    // raised or lowered; it is drawn here because some systems draw it in the face colour alone.
    auto flatLine = [&](int colour) {
        HBRUSH brush = ::GetSysColorBrush(colour);
        const int b = FBevelWidth;
        auto fill = [&](RECT part) { ::FillRect(dc, &part, brush); };
        if (flags & BF_LEFT) fill({r.left, r.top, r.left + b, r.bottom});
        if (flags & BF_TOP) fill({r.left, r.top, r.right, r.top + b});
        if (flags & BF_RIGHT) fill({r.right - b, r.top, r.right, r.bottom});
        if (flags & BF_BOTTOM) fill({r.left, r.bottom - b, r.right, r.bottom});
    };
    auto edge = [&](TBevelCut cut, UINT raised, UINT sunken) {
        if (cut == TBevelCut::None) return;
        if (cut != TBevelCut::Space && FBevelKind == TBevelKind::Flat)
            flatLine(raised == BDR_RAISEDOUTER ? COLOR_BTNSHADOW : COLOR_BTNFACE);
        else if (cut != TBevelCut::Space)
            ::DrawEdge(dc, &r, cut == TBevelCut::Raised ? raised : sunken, flags);
        if (flags & BF_LEFT) r.left += FBevelWidth;
        if (flags & BF_TOP) r.top += FBevelWidth;
        if (flags & BF_RIGHT) r.right -= FBevelWidth;
        if (flags & BF_BOTTOM) r.bottom -= FBevelWidth;
    };
    edge(FBevelOuter, BDR_RAISEDOUTER, BDR_SUNKENOUTER);
    edge(FBevelInner, BDR_RAISEDINNER, BDR_SUNKENINNER);
}

void TWinControl::FrameChanged() {
    if (FHandle)
        ::SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    AlignControls(); // the client area changed with the frame
}

void TWinControl::SetBevelEdges(unsigned edges) {
    if (edges == FBevelEdges) return;
    FBevelEdges = edges & AllBevelEdges;
    FrameChanged();
}
void TWinControl::SetBevelInner(TBevelCut cut) {
    if (cut == FBevelInner) return;
    FBevelInner = cut;
    FrameChanged();
}
void TWinControl::SetBevelOuter(TBevelCut cut) {
    if (cut == FBevelOuter) return;
    FBevelOuter = cut;
    FrameChanged();
}
void TWinControl::SetBevelKind(TBevelKind kind) {
    if (kind == FBevelKind) return;
    FBevelKind = kind;
    FrameChanged();
}
void TWinControl::SetBevelWidth(int width) {
    if (width < 1) width = 1;
    if (width == FBevelWidth) return;
    FBevelWidth = width;
    FrameChanged();
}
void TWinControl::SetBorderWidth(int width) {
    if (width < 0) width = 0;
    if (width == FBorderWidth) return;
    FBorderWidth = width;
    FrameChanged();
}
