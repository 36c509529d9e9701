// The application object of one library: its title, the handler that shows exceptions of event
// handlers, message pumping for our own loops and for a host's loop, the idle event, and hints.
#pragma once

#include <functional>
#include <memory>

#include "ui/controls/HintWindow.h"
#include "ui/controls/Timer.h"

class TApplication {
public:
    TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // The caption of message boxes: the library's file name.
    String Title() const;

    // Shows the exception (OnException decides when assigned); EAbort is silent.
    void HandleException(const std::exception& e);
    void ShowException(const std::exception& e);
    // A message box owned by the active window; the caption defaults to the title.
    int MessageBox(StringView text, StringView caption = {}, UINT flags = MB_OK);

    // Handles every message waiting, then returns.
    void ProcessMessages();
    // Waits for one message and handles it; runs the idle handlers when the queue has become empty.
    // False after WM_QUIT, which is posted again for the outer loop.
    bool HandleMessage();
    // For a host's message loop, before it translates and dispatches `msg` (or gives it to its own
    // dialog manager): OnMessage, then the keys of our controls, which are handled here whole (their
    // events, dialog keys and accelerators) so that the host's dialog keys do not take them. True
    // when the message was handled and must not be dispatched.
    bool PreTranslateMessage(MSG& msg);
    // For the library's finalization, before ShutdownWindowLayer: the hint window and its timer go
    // (never from a static destructor, which runs under the loader lock).
    void Finalize();

    std::function<void(MSG& msg, bool& handled)> OnMessage;
    std::function<void(bool& done)> OnIdle;
    std::function<void(const std::exception& e)> OnException;

    // Hints: shown after HintPause ms over a control with ShowHint and a hint, hidden after HintHidePause.
    unsigned HintPause = 500, HintHidePause = 2500;
    bool ShowHint = true;
    void CancelHint();

private:
    bool ProcessMessage(MSG& msg);
    bool TranslateOurs(MSG& msg);
    void Idle();
    void HintMouseMove(TWinControl& control);
    void ShowHintNow();
    bool FTerminated = false;
    int FIdleId = 0;
    std::unique_ptr<THintWindow> FHintWindow;
    std::unique_ptr<TTimer> FHintTimer;
    TWinControl* FHintControl = nullptr;
    bool FHintShown = false;
    unsigned FHintShownAt = 0;
};

// The library's application object, made on first use.
TApplication& Application();
