#include "ui/standard/Edit.h"

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
    Font().SetColor(clWindowText);
    SetParentFont(true);
}

void TEdit::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.SystemClass = L"EDIT";
    p.Style |= ES_AUTOHSCROLL;
    p.Style |= FAlignment == TEditAlignment::Right    ? ES_RIGHT
               : FAlignment == TEditAlignment::Center ? ES_CENTER
                                                      : ES_LEFT;
    if (FCharCase == TEditCharCase::UpperCase) p.Style |= ES_UPPERCASE;
    if (FCharCase == TEditCharCase::LowerCase) p.Style |= ES_LOWERCASE;
    if (FReadOnly) p.Style |= ES_READONLY;
    if (Ctl3D())
        p.ExStyle |= WS_EX_CLIENTEDGE;
    else
        p.Style |= WS_BORDER;
}

void TEdit::HandleCreated() {
    if (FMaxLength) ::SendMessageW(FHandle, EM_LIMITTEXT, WPARAM(FMaxLength), 0);
    TWinControl::HandleCreated();
}

void TEdit::Ctl3DChanged() {
    RecreateWnd();
    TWinControl::Ctl3DChanged();
}

String TEdit::WindowText() const {
    if (!FHandle) return TWinControl::WindowText();
    String text(size_t(::GetWindowTextLengthW(FHandle)), L'\0');
    if (!text.empty()) text.resize(size_t(::GetWindowTextW(FHandle, text.data(), int(text.size() + 1))));
    return text;
}

void TEdit::SetReadOnly(bool value) {
    FReadOnly = value;
    if (FHandle) ::SendMessageW(FHandle, EM_SETREADONLY, value, 0);
}

void TEdit::SetMaxLength(int length) {
    FMaxLength = length < 0 ? 0 : length;
    if (FHandle) ::SendMessageW(FHandle, EM_LIMITTEXT, WPARAM(FMaxLength), 0);
}

void TEdit::SetCharCase(TEditCharCase value) {
    if (value == FCharCase) return;
    FCharCase = value;
    // The system changes the text already there only as it is typed; the control's own text follows now.
    String text = Text();
    for (auto& c : text) {
        if (value == TEditCharCase::UpperCase) c = wchar_t(uintptr_t(::CharUpperW(LPWSTR(uintptr_t(c)))));
        if (value == TEditCharCase::LowerCase) c = wchar_t(uintptr_t(::CharLowerW(LPWSTR(uintptr_t(c)))));
    }
    RecreateWnd();
    SetText(text);
}

void TEdit::SetAlignment(TEditAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    RecreateWnd();
}

void TEdit::DoEnter() {
    // A click places the caret where it falls; Tab and SetFocus select everything.
    if (FAutoSelect && !(::GetKeyState(VK_LBUTTON) < 0)) SelectAll();
    TWinControl::DoEnter();
}

int TEdit::SelStart() const {
    DWORD start = 0;
    if (FHandle) ::SendMessageW(FHandle, EM_GETSEL, WPARAM(&start), 0);
    return int(start);
}

int TEdit::SelLength() const {
    DWORD start = 0, end = 0;
    if (FHandle) ::SendMessageW(FHandle, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    return int(end - start);
}

void TEdit::SetSel(int start, int length) {
    ::SendMessageW(Handle(), EM_SETSEL, WPARAM(start), LPARAM(length < 0 ? -1 : start + length));
}

bool TEdit::Command(WORD code) {
    if (code != EN_CHANGE) return false;
    Change();
    return true;
}

void TEdit::Change() {
    if (OnChange) OnChange(*this);
}
