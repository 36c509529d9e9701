#include "ui/forms/Application.h"

#include "runtime/MessageBox.h"
#include "ui/controls/WinControl.h"
#include "ui/forms/Screen.h"

TApplication& Application() {
    static TApplication application;
    return application;
}

TApplication::TApplication() {
    SetExceptionHandler([this](const std::exception& e) { HandleException(e); });
    SetMouseMoveHook([this](TWinControl& c) { HintMouseMove(c); });
    FIdleId = AddIdleHandler([this] {
        bool done = true;
        if (OnIdle) OnIdle(done);
    });
}

TApplication::~TApplication() {
    SetExceptionHandler(nullptr);
    SetMouseMoveHook(nullptr);
    RemoveIdleHandler(FIdleId);
}

String TApplication::Title() const { return ApplicationTitle(); }

void TApplication::HandleException(const std::exception& e) {
    if (dynamic_cast<const EAbort*>(&e)) return;
    if (OnException)
        OnException(e);
    else
        ShowException(e);
}

void TApplication::ShowException(const std::exception& e) {
    const auto* ours = dynamic_cast<const Exception*>(&e);
    String text = ours ? ours->Message() : FromUtf8(e.what());
    MessageBox(text, Title(), MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(StringView text, StringView caption, UINT flags) {
    CancelHint();
    return ShowMessageBox(text, caption.empty() ? StringView(Title()) : caption, flags);
}

bool TApplication::PreTranslateMessage(MSG& msg) {
    // Key handlers run here outside any window procedure: what they raise is shown here, once, and
    // the message counts as handled, so that the caller's loop neither ends nor runs them again.
    try {
        return TranslateOurs(msg);
    } catch (...) {
        HandleCurrentException();
        return true;
    }
}

bool TApplication::TranslateOurs(MSG& msg) {
    bool handled = false;
    if (OnMessage) OnMessage(msg, handled);
    if (handled) return true;
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        CancelHint();
        // Our control's window, or a window inside one of ours that the system made (a combo's edit).
        if (TWinControl* control = FindControl(msg.hwnd)) return control->PreTranslateKey(msg);
        if (TWinControl* owner = FindControl(::GetParent(msg.hwnd))) return owner->PreTranslateKey(msg);
        return false;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_NCLBUTTONDOWN: CancelHint(); break;
    }
    return false;
}

bool TApplication::ProcessMessage(MSG& msg) {
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        FTerminated = true;
        ::PostQuitMessage(int(msg.wParam));
        return true;
    }
    if (!PreTranslateMessage(msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return true;
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (ProcessMessage(msg))
        if (msg.message == WM_QUIT) break;
}

bool TApplication::HandleMessage() {
    MSG msg;
    if (ProcessMessage(msg)) return msg.message != WM_QUIT;
    Idle();
    ::WaitMessage();
    return true;
}

void TApplication::Idle() { RunIdleHandlers(); }

void TApplication::Finalize() {
    CancelHint();
    FHintTimer.reset();
    FHintWindow.reset();
}

// ---- hints

void TApplication::CancelHint() {
    if (FHintTimer) FHintTimer->SetEnabled(false);
    if (FHintWindow) FHintWindow->ReleaseHandle();
    FHintShown = false;
    FHintControl = nullptr;
}

void TApplication::HintMouseMove(TWinControl& control) {
    if (&control == FHintControl) return;
    CancelHint();
    if (!ShowHint || !control.ShowHint() || control.Hint().empty()) return;
    FHintControl = &control;
    if (!FHintTimer) FHintTimer = std::make_unique<TTimer>();
    FHintTimer->SetEnabled(false);
    FHintTimer->SetInterval(HintPause);
    FHintTimer->SetOnTimer([this](TTimer&) { ShowHintNow(); });
    FHintTimer->SetEnabled(true);
}

void TApplication::ShowHintNow() {
    POINT cursor;
    ::GetCursorPos(&cursor);
    TWinControl* control = FHintControl;
    // Compared, not followed: the control may be gone.
    if (!control || FindControl(::WindowFromPoint(cursor)) != control) {
        CancelHint(); // the mouse has left the control
        return;
    }
    if (!FHintShown) {
        if (!FHintWindow) FHintWindow = std::make_unique<THintWindow>();
        RECT r = FHintWindow->CalcHintRect(Screen().Width() / 3, control->Hint());
        ::OffsetRect(&r, cursor.x, cursor.y + 20);
        FHintWindow->ActivateHint(r, control->Hint());
        FHintShown = true;
        FHintShownAt = ::GetTickCount();
        FHintTimer->SetInterval(100); // from now on, watch for the mouse leaving
        FHintControl = control;
    } else if (::GetTickCount() - FHintShownAt >= HintHidePause) {
        FHintTimer->SetEnabled(false);
        FHintWindow->ReleaseHandle();
    }
}
