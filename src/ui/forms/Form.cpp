#include "ui/forms/Form.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "runtime/ScopeGuard.h"
#include "ui/forms/Application.h"
#include "ui/forms/Screen.h"

namespace {
BOOL CALLBACK CollectEnabledWindow(HWND wnd, LPARAM list) {
    try { // nothing may leave a callback of the system
        if (::IsWindowVisible(wnd) && ::IsWindowEnabled(wnd))
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(wnd);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

// The message by which docked forms of different libraries offer each other an accelerator that
// none of their own controls takes (WParam: the character; Result 1 when taken). Every library
// registers the same name, so all of them get the same number; a window that does not know it
// answers 0.
UINT DialogCharOffer() {
    static const UINT message = ::RegisterWindowMessageW(L"VanteronDockedDialogChar");
    return message;
}

struct TCharOffer {
    WPARAM Key;
    bool Taken;
};

// A docked form of another library among the descendants of a window: it is offered the character.
BOOL CALLBACK OfferToForeignControlParent(HWND wnd, LPARAM offer) {
    auto& o = *reinterpret_cast<TCharOffer*>(offer);
    if (FindControl(wnd) || !(::GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) || !::IsWindowVisible(wnd) ||
        !::IsWindowEnabled(wnd))
        return TRUE;
    o.Taken = ::SendMessageW(wnd, DialogCharOffer(), o.Key, 0) != 0;
    return !o.Taken;
}
} // namespace

TCustomForm* GetParentForm(TWinControl* control) {
    for (TWinControl* c = control; c; c = c->Parent())
        if (auto* form = dynamic_cast<TCustomForm*>(c)) return form;
    return nullptr;
}

TCustomForm::TCustomForm(TComponent* owner) : TCustomControl(owner) {
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
    Screen().FForms.push_back(this);
}

TCustomForm::~TCustomForm() {
    BeginDestroy();
    if (OnDestroy) Guarded([&] { OnDestroy(*this); });
    std::erase(Screen().FForms, this);
    // The owned components (and so the controls) go while the form's window still stands.
    DestroyComponents();
}

void TCustomForm::StyleOf(DWORD& style, DWORD& ex) const {
    switch (FBorderStyle) {
    case TFormBorderStyle::None: break;
    case TFormBorderStyle::Single: style |= WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX; break;
    case TFormBorderStyle::Sizeable:
        style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
        break;
    case TFormBorderStyle::Dialog:
        style |= WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        ex |= WS_EX_DLGMODALFRAME;
        break;
    case TFormBorderStyle::ToolWindow:
        style |= WS_CAPTION | WS_SYSMENU;
        ex |= WS_EX_TOOLWINDOW;
        break;
    case TFormBorderStyle::SizeToolWin:
        style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
        ex |= WS_EX_TOOLWINDOW;
        break;
    }
}

void TCustomForm::CreateParams(TCreateParams& p) {
    TCustomControl::CreateParams(p);
    p.Style &= ~(WS_VISIBLE | WS_POPUP | WS_CHILD);
    // A docked form is a child of the window it lives in; the host's dialog manager may tab into it.
    const bool docked = Parent() || ParentWindow();
    p.Style |= docked ? WS_CHILD : WS_POPUP;
    if (docked) p.ExStyle |= WS_EX_CONTROLPARENT;
    StyleOf(p.Style, p.ExStyle);
    if (!docked) p.WndParent = FOwnerWindow;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == FBorderStyle) return;
    FBorderStyle = style;
    RecreateWnd();
}

RECT TCustomForm::ClientRect() {
    if (HandleAllocated()) return TCustomControl::ClientRect();
    // Before the window exists: the frame that the style will give, taken off the bounds.
    TCreateParams p;
    DWORD style = WS_POPUP, ex = 0;
    StyleOf(style, ex);
    RECT frame{0, 0, 0, 0};
    ::AdjustWindowRectEx(&frame, style, FALSE, ex);
    return RECT{0, 0, std::max<LONG>(0, Width() - (frame.right - frame.left)),
                std::max<LONG>(0, Height() - (frame.bottom - frame.top))};
}

void TCustomForm::SetClientSize(int width, int height) {
    DWORD style = WS_POPUP, ex = 0;
    StyleOf(style, ex);
    if (HandleAllocated()) {
        style = DWORD(::GetWindowLongW(FHandle, GWL_STYLE));
        ex = DWORD(::GetWindowLongW(FHandle, GWL_EXSTYLE));
    }
    RECT r{0, 0, width, height};
    ::AdjustWindowRectEx(&r, style, FALSE, ex);
    SetBounds(Left(), Top(), r.right - r.left, r.bottom - r.top);
}

void TCustomForm::TextChanged() { TCustomControl::TextChanged(); }

void TCustomForm::ApplyPosition() {
    if (FPositioned || Parent() || ParentWindow()) return;
    FPositioned = true;
    RECT area = Screen().WorkAreaRect();
    if (FPosition == TPosition::OwnerFormCenter && FOwnerWindow) ::GetWindowRect(FOwnerWindow, &area);
    if (FPosition != TPosition::Designed)
        SetBounds((area.left + area.right - Width()) / 2, (area.top + area.bottom - Height()) / 2, Width(), Height());
}

void TCustomForm::AlignToParentWindow() {
    if (Parent() || !ParentWindow() || Align() != TAlign::Client) return;
    RECT r{};
    ::GetClientRect(ParentWindow(), &r);
    SetBounds(0, 0, r.right, r.bottom);
}

void TCustomForm::VisibleChanged() {
    if (Visible()) {
        ApplyPosition();
        AlignToParentWindow();
        if (OnShow) OnShow(*this);
        HandleNeeded();
        ::ShowWindow(FHandle, Parent() || ParentWindow() ? SW_SHOWNA : SW_SHOW);
        if (!Parent() && !ParentWindow()) {
            ::SetForegroundWindow(FHandle);
            if (!FActiveControl)
                SelectNext(nullptr, true, true);
            else
                FActiveControl->SetFocus();
        }
    } else {
        if (FHandle) ::ShowWindow(FHandle, SW_HIDE);
        if (OnHide) OnHide(*this);
    }
    Perform(CM_VISIBLECHANGED);
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    VT_ASSERT(!control || ContainsControl(control));
    FActiveControl = control;
    if (control && Showing() && control->CanFocus()) control->SetFocus();
}

void TCustomForm::SetFocus() {
    if (FActiveControl && FActiveControl->CanFocus())
        FActiveControl->SetFocus();
    else
        TCustomControl::SetFocus();
}

void TCustomForm::FocusChanged(TWinControl* control) {
    if (control == FFocused) return;
    TWinControl* old = FFocused;
    FFocused = control;
    if (control != this) FActiveControl = control;
    if (old) {
        old->Perform(CM_CANCELMODE, 0, LPARAM(control));
        old->DoExit();
    }
    if (control && control != this) control->DoEnter();
}

namespace {
// A window of another library (or of the host) inside ours that takes part in tab walks.
BOOL CALLBACK FindForeignControlParent(HWND wnd, LPARAM found) {
    if (FindControl(wnd) || !(::GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) || !::IsWindowVisible(wnd))
        return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}
} // namespace

HWND TCustomForm::SharedTabRoot() {
    if (!HandleAllocated()) return nullptr;
    HWND root = ::GetAncestor(FHandle, GA_ROOT);
    if (Parent() || !ParentWindow()) {
        // A form of its own: shared only when it holds a docked window of another library.
        if (Parent()) return nullptr;
        bool found = false;
        ::EnumChildWindows(FHandle, FindForeignControlParent, LPARAM(&found));
        return found ? root : nullptr;
    }
    // Docked: shared when every window up to the top is a control parent, as our containers are. A
    // container that did not ask for it (an ActiveX host's window) keeps Tab inside the form.
    for (HWND w = ParentWindow(); w && w != root; w = ::GetParent(w))
        if (!(::GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)) return nullptr;
    return root;
}

bool TCustomForm::DialogKey(WORD key, TShiftState shift) {
    switch (key) {
    case VK_TAB:
        if (shift.Contains(TShift::Ctrl)) {
            // The nearest page control around the focus turns a page.
            for (TWinControl* c = FActiveControl; c && c != this; c = c->Parent())
                if (c->Perform(CM_PAGEKEY, !shift.Contains(TShift::Shift))) return true;
            return false;
        }
        if (HWND root = SharedTabRoot()) {
            // As in our own walk, a window that is no tab stop walks as the tab stop around it.
            HWND from = ::GetFocus();
            for (HWND w = from; w && w != root && (::GetWindowLongW(w, GWL_STYLE) & WS_CHILD); w = ::GetParent(w))
                if (::GetWindowLongW(w, GWL_STYLE) & WS_TABSTOP) {
                    from = w;
                    break;
                }
            HWND next = ::GetNextDlgTabItem(root, from, shift.Contains(TShift::Shift));
            if (next) ::SetFocus(next);
            return next != nullptr;
        }
        return SelectNext(FActiveControl, !shift.Contains(TShift::Shift), true);
    case VK_RETURN:
    case VK_ESCAPE:
        // The focused button answers Enter itself; otherwise the default or cancel button does.
        if (key == VK_RETURN && FActiveControl && FActiveControl->Perform(CM_BUTTONKEY, 0)) return true;
        if (Broadcast(CM_BUTTONKEY, key) != 0) return true;
        return ForwardButtonKey(key);
    default: return false;
    }
}

// A docked form without a default or cancel button of its own hands Enter and Esc to the window it
// shares its tab order with, as a dialog's own keys: the command of its default button (IDOK when it
// names none) or IDCANCEL. Our forms take that command as the key; a plain window ignores it.
bool TCustomForm::ForwardButtonKey(WORD key) {
    if (Parent() || !ParentWindow()) return false;
    HWND root = SharedTabRoot();
    if (!root || root == FHandle) return false;
    WORD id = key == VK_ESCAPE ? IDCANCEL : IDOK;
    wchar_t cls[16] = {};
    ::GetClassNameW(root, cls, 16);
    const bool dialog = std::wstring_view(cls) == L"#32770";
    if (key == VK_RETURN && dialog) {
        const LRESULT def = ::SendMessageW(root, DM_GETDEFID, 0, 0);
        if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
    }
    ::SendMessageW(root, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), dialog ? LPARAM(::GetDlgItem(root, id)) : 0);
    return true;
}

bool TCustomForm::OfferDialogChar(wchar_t key) {
    HWND root = SharedTabRoot();
    if (!root) return false;
    // Docked: the window it is docked into answers for its own controls. Holding docked forms of
    // others: each of them answers for its own. Neither passes the offer on, so it never comes back.
    if (root != FHandle) return ::SendMessageW(root, DialogCharOffer(), key, 0) != 0;
    TCharOffer offer{key, false};
    ::EnumChildWindows(FHandle, OfferToForeignControlParent, LPARAM(&offer));
    return offer.Taken;
}

TModalResult TCustomForm::ShowModal() {
    if (Visible() || FModal) throw EInvalidOperation(L"不能把可见的窗体设为模态窗体");
    if (::GetCapture()) ::ReleaseCapture();
    FOwnerWindow = ::GetActiveWindow();
    if (FOwnerWindow && HandleAllocated() && ::GetWindow(FHandle, GW_OWNER) != FOwnerWindow) RecreateWnd();
    // Every other window of the thread is disabled while the form is open.
    std::vector<HWND> disabled;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectEnabledWindow, LPARAM(&disabled));
    for (HWND w : disabled) ::EnableWindow(w, FALSE);
    FModal = true;
    FModalResult = mrNone;
    auto restore = ScopeExit([&] {
        FModal = false;
        for (HWND w : disabled)
            if (::IsWindow(w)) ::EnableWindow(w, TRUE);
        if (FOwnerWindow && ::IsWindow(FOwnerWindow)) ::SetActiveWindow(FOwnerWindow);
    });
    Show();
    while (true) {
        if (!Application().HandleMessage()) {
            FModalResult = mrCancel; // the application quits
            break;
        }
        if (FModalResult == mrNone) continue;
        if (!CloseQuery()) {
            FModalResult = mrNone;
            continue;
        }
        TCloseAction action = TCloseAction::Hide;
        if (OnClose) OnClose(*this, action);
        if (action == TCloseAction::None) {
            FModalResult = mrNone;
            continue;
        }
        break;
    }
    Hide();
    return FModalResult;
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(*this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    if (FModal) {
        FModalResult = mrCancel; // the modal loop asks and closes
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = TCloseAction::Hide;
    if (OnClose) OnClose(*this, action);
    if (action == TCloseAction::Hide) Hide();
    if (action == TCloseAction::Free) Release();
}

void TCustomForm::Release() { ::PostMessageW(Handle(), CM_RELEASE, 0, 0); }

void TCustomForm::WndProc(TMessage& m) {
    // Enter or Esc handed on by a form of another library docked inside this one.
    if (m.Msg == WM_COMMAND && !m.LParam && HIWORD(m.WParam) == BN_CLICKED &&
        (LOWORD(m.WParam) == IDOK || LOWORD(m.WParam) == IDCANCEL)) {
        Broadcast(CM_BUTTONKEY, LOWORD(m.WParam) == IDOK ? VK_RETURN : VK_ESCAPE);
        return;
    }
    // An accelerator offered by a form of another library: only this form's own controls answer.
    if (m.Msg == DialogCharOffer()) {
        TMessage own{CM_DIALOGCHAR, m.WParam, 0, 0};
        TCustomControl::WndProc(own);
        m.Result = own.Result;
        return;
    }
    switch (m.Msg) {
    case WM_CLOSE: Close(); return;
    case CM_RELEASE: delete this; return; // nothing of the form may be touched after this
    case CM_DIALOGKEY: m.Result = DialogKey(WORD(m.WParam), TShiftState::FromBits(unsigned(m.LParam))); return;
    case CM_DIALOGCHAR:
        TCustomControl::WndProc(m);
        if (!m.Result) m.Result = OfferDialogChar(wchar_t(m.WParam));
        return;
    case CM_FOCUSCHANGED: FocusChanged(reinterpret_cast<TWinControl*>(m.LParam)); return;
    case CM_KEYPREVIEW:
        if (FKeyPreview) KeyDown(*reinterpret_cast<WORD*>(m.WParam), TShiftState::FromBits(unsigned(m.LParam)));
        return;
    case CM_KEYUPPREVIEW:
        if (FKeyPreview) KeyUp(*reinterpret_cast<WORD*>(m.WParam), TShiftState::FromBits(unsigned(m.LParam)));
        return;
    case CM_CHARPREVIEW:
        if (FKeyPreview) KeyPress(*reinterpret_cast<wchar_t*>(m.WParam));
        return;
    case CM_REMOVING: {
        auto* gone = reinterpret_cast<TWinControl*>(m.WParam);
        if (FActiveControl && gone->ContainsControl(FActiveControl)) FActiveControl = nullptr;
        if (FFocused && gone->ContainsControl(FFocused)) FFocused = nullptr;
        return;
    }
    case WM_ACTIVATE:
        TCustomControl::WndProc(m);
        if (LOWORD(m.WParam) != WA_INACTIVE) {
            if (FActiveControl && FActiveControl->CanFocus()) FActiveControl->SetFocus();
            if (OnActivate) OnActivate(*this);
        } else if (OnDeactivate) {
            OnDeactivate(*this);
        }
        return;
    }
    TCustomControl::WndProc(m);
}

TFrame::TFrame(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 320, 240);
    SetParentColor(true);
}
