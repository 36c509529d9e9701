#include "ui/standard/ListBox.h"

TListBox::TListBox(TComponent* owner)
    : TWinControl(owner), FItems(*this, {LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT}) {
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
}

void TListBox::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.SystemClass = L"LISTBOX";
    p.Style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | LBS_HASSTRINGS;
    if (Ctl3D())
        p.ExStyle |= WS_EX_CLIENTEDGE;
    else
        p.Style |= WS_BORDER;
}

void TListBox::HandleCreated() {
    FItems.FillWindow();
    ::SendMessageW(FHandle, LB_SETCURSEL, WPARAM(FItemIndex), 0);
    TWinControl::HandleCreated();
}

int TListBox::ItemIndex() const { return FHandle ? int(::SendMessageW(FHandle, LB_GETCURSEL, 0, 0)) : FItemIndex; }

void TListBox::SetItemIndex(int index) {
    if (index < -1 || index >= FItems.Count()) index = -1;
    FItemIndex = index;
    if (FHandle) ::SendMessageW(FHandle, LB_SETCURSEL, WPARAM(index), 0);
}

int TListBox::TopIndex() const { return FHandle ? int(::SendMessageW(FHandle, LB_GETTOPINDEX, 0, 0)) : 0; }
int TListBox::ItemHeight() { return int(::SendMessageW(Handle(), LB_GETITEMHEIGHT, 0, 0)); }

RECT TListBox::ItemRect(int index) {
    RECT r{};
    ::SendMessageW(Handle(), LB_GETITEMRECT, WPARAM(index), LPARAM(&r));
    return r;
}

bool TListBox::Command(WORD code) {
    if (code == LBN_SELCHANGE) {
        FItemIndex = ItemIndex();
        Click();
        return true;
    }
    if (code == LBN_DBLCLK) {
        DblClick();
        return true;
    }
    return false;
}

void TListBox::WndProc(TMessage& m) {
    if (m.Msg == WM_DESTROY) FItemIndex = ItemIndex();
    TWinControl::WndProc(m);
}
