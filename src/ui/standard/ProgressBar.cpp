#include "ui/standard/ProgressBar.h"

#include <algorithm>

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_PROGRESS_CLASS};
        return ::InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)registered;
    SetBounds(0, 0, 150, 16);
}

void TProgressBar::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.SystemClass = PROGRESS_CLASSW;
    p.Style &= ~WS_TABSTOP;
}

void TProgressBar::HandleCreated() {
    ::SendMessageW(FHandle, PBM_SETRANGE32, WPARAM(FMin), LPARAM(FMax));
    ::SendMessageW(FHandle, PBM_SETPOS, WPARAM(FPosition), 0);
    TWinControl::HandleCreated();
}

void TProgressBar::SetRange(int min, int max) {
    if (max < min) max = min;
    FMin = min, FMax = max;
    FPosition = std::clamp(FPosition, min, max);
    if (FHandle) ::SendMessageW(FHandle, PBM_SETRANGE32, WPARAM(min), LPARAM(max));
}

int TProgressBar::Position() const { return FHandle ? int(::SendMessageW(FHandle, PBM_GETPOS, 0, 0)) : FPosition; }

void TProgressBar::SetPosition(int position) {
    FPosition = std::clamp(position, FMin, FMax);
    if (FHandle) ::SendMessageW(FHandle, PBM_SETPOS, WPARAM(FPosition), 0);
}
