#include "ui/standard/CheckBox.h"

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

void TCheckBox::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.SystemClass = L"BUTTON";
    p.Style |= FAllowGrayed ? BS_AUTO3STATE : BS_AUTOCHECKBOX;
}

void TCheckBox::HandleCreated() {
    ::SendMessageW(FHandle, BM_SETCHECK, WPARAM(FState), 0);
    TWinControl::HandleCreated();
}

TCheckBoxState TCheckBox::State() const {
    return FHandle ? TCheckBoxState(::SendMessageW(FHandle, BM_GETCHECK, 0, 0)) : FState;
}

void TCheckBox::SetState(TCheckBoxState state) {
    if (state == State()) return;
    FState = state;
    if (FHandle) ::SendMessageW(FHandle, BM_SETCHECK, WPARAM(state), 0);
    Click();
}

void TCheckBox::SetAllowGrayed(bool value) {
    if (value == FAllowGrayed) return;
    FAllowGrayed = value;
    RecreateWnd();
}

bool TCheckBox::Command(WORD code) {
    if (code != BN_CLICKED) return false;
    FState = State();
    Click();
    return true;
}

bool TCheckBox::DialogChar(wchar_t key) {
    if (!IsAccel(key, Caption()) || !CanFocus()) return false;
    SetFocus();
    ::SendMessageW(Handle(), BM_CLICK, 0, 0);
    return true;
}

void TCheckBox::WndProc(TMessage& m) {
    if (m.Msg == WM_DESTROY) FState = State();
    TWinControl::WndProc(m);
}
