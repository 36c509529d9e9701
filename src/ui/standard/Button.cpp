#include "ui/standard/Button.h"

#include "ui/forms/Form.h"

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.SystemClass = L"BUTTON";
    p.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool value) {
    if (value == FDefault) return;
    FDefault = value;
    if (HandleAllocated()) ::SendMessageW(Handle(), BM_SETSTYLE, value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click() {
    if (FModalResult)
        if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    TWinControl::Click();
}

bool TButton::Command(WORD code) {
    if (code != BN_CLICKED) return false;
    Click();
    return true;
}

bool TButton::DialogChar(wchar_t key) {
    if (!IsAccel(key, Caption()) || !CanFocus()) return false;
    SetFocus();
    Click();
    return true;
}

void TButton::WndProc(TMessage& m) {
    if (m.Msg == CM_BUTTONKEY) {
        // 0: Enter while this button has the focus.
        bool mine = m.WParam == 0 || (m.WParam == VK_RETURN && FDefault) || (m.WParam == VK_ESCAPE && FCancel);
        if (mine && CanFocus()) {
            Click();
            m.Result = 1;
        }
        return;
    }
    TWinControl::WndProc(m);
}
