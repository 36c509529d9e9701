#include "ui/controls/HintWindow.h"

#include "runtime/Handle.h"

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
    SetColor(clInfoBk);
    Font().SetColor(clInfoText);
    SetVisible(false);
    NONCLIENTMETRICSW metrics{sizeof metrics};
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        Font().SetLogFont(metrics.lfStatusFont);
        Font().SetName(L"宋体");
    }
    Font().SetColor(clInfoText);
}

void THintWindow::CreateParams(TCreateParams& p) {
    TCustomControl::CreateParams(p);
    p.Style = WS_POPUP | WS_BORDER;
    p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    p.WndParent = nullptr;
}

RECT THintWindow::CalcHintRect(int maxWidth, StringView text) {
    RECT r{0, 0, maxWidth, 0};
    Canvas().Font().Assign(Font());
    WindowDC screen(nullptr);
    TCanvas measure;
    measure.SetHandle(screen.Get());
    measure.Font().Assign(Font());
    measure.DrawText(text, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    measure.SetHandle(nullptr);
    r.right += 6, r.bottom += 4;
    return r;
}

void THintWindow::ActivateHint(RECT rect, StringView text) {
    SetCaption(text);
    HandleNeeded();
    ::SetWindowPos(Handle(), HWND_TOPMOST, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate();
}

void THintWindow::Paint() {
    RECT r = ClientRect();
    Canvas().FillRect(r);
    r.left += 2, r.top += 1;
    Canvas().Brush().SetStyle(TBrushStyle::Clear);
    Canvas().DrawText(Caption(), r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

void THintWindow::WndProc(TMessage& m) {
    if (m.Msg == WM_NCHITTEST) {
        m.Result = HTTRANSPARENT;
        return;
    }
    if (m.Msg == WM_MOUSEACTIVATE) {
        m.Result = MA_NOACTIVATE;
        return;
    }
    TCustomControl::WndProc(m);
}
