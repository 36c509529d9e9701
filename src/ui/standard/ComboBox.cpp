#include "ui/standard/ComboBox.h"

#include <utility>

namespace {
// The link from the inner edit to its combo box; keyed like the controls' own link, by our module.
const wchar_t* EditLinkName() {
    static const String name = L"VtComboEdit" + std::to_wstring(uintptr_t(ModuleInstance()));
    return name.c_str();
}
} // namespace

TComboBox::TComboBox(TComponent* owner)
    : TWinControl(owner), FItems(*this, {CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT}) {
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

void TComboBox::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.SystemClass = L"COMBOBOX";
    p.Style |= WS_VSCROLL | CBS_AUTOHSCROLL | CBS_HASSTRINGS |
               (FStyle == TComboBoxStyle::DropDown ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
    // The window's height at creation is the height of the open list too.
    p.Height = Height() + ListHeight();
}

void TComboBox::BoundsChanged() {
    // The window's height includes the open list; the control's Height is the closed box.
    if (FHandle)
        ::SetWindowPos(FHandle, nullptr, Left(), Top(), Width(), Height() + ListHeight(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    else
        TWinControl::BoundsChanged();
}

void TComboBox::HandleCreated() {
    FItems.FillWindow();
    ::SendMessageW(FHandle, CB_SETCURSEL, WPARAM(FItemIndex), 0);
    if (FMaxLength) ::SendMessageW(FHandle, CB_LIMITTEXT, WPARAM(FMaxLength), 0);
    if (FStyle == TComboBoxStyle::DropDown && !Caption().empty()) ::SetWindowTextW(FHandle, Caption().c_str());
    COMBOBOXINFO info{sizeof info};
    FEdit = ::GetComboBoxInfo(FHandle, &info) && info.hwndItem != FHandle ? info.hwndItem : nullptr;
    if (FEdit) {
        ::SetPropW(FEdit, EditLinkName(), this);
        FEditProc = WNDPROC(::SetWindowLongPtrW(FEdit, GWLP_WNDPROC, LONG_PTR(EditWindowProc)));
    }
    TWinControl::HandleCreated();
}

LRESULT CALLBACK TComboBox::EditWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<TComboBox*>(::GetPropW(wnd, EditLinkName()));
    if (!self) return ::DefWindowProcW(wnd, msg, wParam, lParam);
    WNDPROC original = self->FEditProc;
    try {
        switch (msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            TMessage m{msg, wParam, lParam, 0};
            if (std::exchange(self->FSkipEditKeyDown, false)) break;
            if (self->DoKeyDownMessage(m)) return 0;
            wParam = m.WParam;
            break;
        }
        case WM_CHAR:
            if (self->TakeSwallowedChar()) return 0;
            break;
        case WM_NCDESTROY:
            ::RemovePropW(wnd, EditLinkName());
            ::SetWindowLongPtrW(wnd, GWLP_WNDPROC, LONG_PTR(original));
            self->FEdit = nullptr;
            break;
        }
    } catch (...) {
        HandleCurrentException();
        return 0;
    }
    return ::CallWindowProcW(original, wnd, msg, wParam, lParam);
}

bool TComboBox::PreTranslateKey(MSG& msg) {
    if (!FEdit || msg.hwnd != FEdit) return TWinControl::PreTranslateKey(msg);
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    TMessage m{msg.message, msg.wParam, msg.lParam, 0};
    if (DoKeyDownMessage(m)) return true;
    FSkipEditKeyDown = true;
    msg.wParam = m.WParam;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    return true;
}

bool TComboBox::WantsKey(WORD key) {
    switch (key) {
    case VK_TAB: return false;
    case VK_RETURN:
    case VK_ESCAPE: return DroppedDown(); // they close the open list
    default: return true;                 // arrows move through the items
    }
}

String TComboBox::WindowText() const {
    if (!FHandle) return TWinControl::WindowText();
    String text(size_t(::GetWindowTextLengthW(FHandle)), L'\0');
    if (!text.empty()) text.resize(size_t(::GetWindowTextW(FHandle, text.data(), int(text.size() + 1))));
    return text;
}

int TComboBox::ItemIndex() const { return FHandle ? int(::SendMessageW(FHandle, CB_GETCURSEL, 0, 0)) : FItemIndex; }

void TComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= FItems.Count()) index = -1;
    FItemIndex = index;
    if (FHandle)
        ::SendMessageW(FHandle, CB_SETCURSEL, WPARAM(index), 0);
    else
        StoreText(index >= 0 ? FItems.Get(index) : String());
}

void TComboBox::SetStyle(TComboBoxStyle style) {
    if (style == FStyle) return;
    FStyle = style;
    RecreateWnd();
}

void TComboBox::SetMaxLength(int length) {
    FMaxLength = length < 0 ? 0 : length;
    if (FHandle) ::SendMessageW(FHandle, CB_LIMITTEXT, WPARAM(FMaxLength), 0);
}

bool TComboBox::DroppedDown() const { return FHandle && ::SendMessageW(FHandle, CB_GETDROPPEDSTATE, 0, 0); }

void TComboBox::Change() {
    if (OnChange) OnChange(*this);
}

bool TComboBox::Command(WORD code) {
    switch (code) {
    case CBN_EDITCHANGE: Change(); return true;
    case CBN_SELCHANGE: {
        FItemIndex = ItemIndex();
        // The edit shows the new item only after this notification; the handlers see it now.
        if (FItemIndex >= 0) ::SetWindowTextW(FHandle, FItems.Get(FItemIndex).c_str());
        Change();
        Click();
        return true;
    }
    case CBN_DROPDOWN:
        if (OnDropDown) OnDropDown(*this);
        return true;
    case CBN_CLOSEUP:
        if (OnCloseUp) OnCloseUp(*this);
        return true;
    }
    return false;
}

void TComboBox::WndProc(TMessage& m) {
    if (m.Msg == WM_DESTROY) FItemIndex = ItemIndex();
    TWinControl::WndProc(m);
}
