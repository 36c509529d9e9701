#include "ui/standard/GroupBox.h"

#include "runtime/Handle.h"
#include "ui/graphics/Canvas.h"

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 105); }

void TGroupBox::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.SystemClass = L"BUTTON";
    p.Style |= BS_GROUPBOX;
    p.Style &= ~WS_TABSTOP;
    p.ExStyle |= WS_EX_CONTROLPARENT;
}

void TGroupBox::AdjustClientRect(RECT& r) {
    WindowDC screen(nullptr);
    TCanvas measure;
    measure.SetHandle(screen.Get());
    measure.Font().Assign(Font());
    const int textHeight = measure.TextHeight(L"0");
    measure.SetHandle(nullptr);
    r.left += 2, r.right -= 2, r.bottom -= 2;
    r.top += textHeight + 2;
}

// The caption's accelerator focuses the first control inside.
bool TGroupBox::DialogChar(wchar_t key) {
    if (!IsAccel(key, Caption()) || !CanFocus()) return false;
    if (TWinControl* first = FindNextControl(nullptr, true, true)) first->SetFocus();
    return true;
}

void TGroupBox::WndProc(TMessage& m) {
    if (m.Msg == WM_ERASEBKGND && m.WParam) {
        RECT r;
        ::GetClientRect(Handle(), &r);
        ::FillRect(HDC(m.WParam), &r, Brush().Handle());
        m.Result = 1;
        return;
    }
    TWinControl::WndProc(m);
}
