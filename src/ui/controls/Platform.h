// What every window of the library shares: the module that owns its window classes, the link from a
// window to its control, the one translator that keeps exceptions out of window procedures, the
// private messages, and the creation and idle hooks.
#pragma once

#include <functional>

#include "runtime/Exception.h"
#include "runtime/Windows.h"

class TWinControl;

// The message record handed through a control's WndProc.
struct TMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};

// Private messages between our controls (a range that the system and the control kit leave free).
enum : UINT {
    CM_BASE = 0xB100,
    CM_DIALOGKEY,          // WParam: virtual key; Result 1 when handled
    CM_DIALOGCHAR,         // WParam: character of an accelerator; Result 1 when handled
    CM_FONTCHANGED,        // the control's own font changed
    CM_COLORCHANGED,       // the control's colour changed
    CM_PARENTFONTCHANGED,  // the parent's font changed
    CM_PARENTCOLORCHANGED, // the parent's colour changed
    CM_CTL3DCHANGED,       // the 3-D look changed
    CM_ENABLEDCHANGED,     // Enabled changed
    CM_VISIBLECHANGED,     // Visible changed
    CM_TEXTCHANGED,        // Caption or Text changed
    CM_MOUSEENTER,         // the mouse came over the control
    CM_MOUSELEAVE,         // the mouse left it
    CM_CANCELMODE,         // LParam: the control that takes the focus; popups and drags end
    CM_CONTROLCHANGE,      // WParam: the child; LParam: 1 added, 0 removed
    CM_RELEASE,            // a form frees itself (posted)
    CM_WANTSPECIALKEY,     // WParam: virtual key; Result 1 when the control handles it itself
    CM_FOCUSCHANGED,       // LParam: the control that got the focus (sent to the form)
    CM_IDLE,               // posted to the utility window: run the idle handlers
    CM_BUTTONKEY,          // WParam: VK_RETURN or VK_ESCAPE; a default or cancel button clicks (Result 1)
    CM_KEYPREVIEW,         // WParam: WORD* key, LParam: shift bits; the form sees a key first
    CM_REMOVING,           // WParam: a control about to be freed (sent to its top parent)
    CM_PAGEKEY,            // WParam: 1 forward, 0 back (Ctrl+Tab): a page control around the focus turns a page
    CM_CHARPREVIEW,        // WParam: wchar_t* character; the form sees a typed character first
    CM_KEYUPPREVIEW,       // WParam: WORD* key, LParam: shift bits; the form sees a released key first
};

// The handle of the module that holds this code (a DLL's own, not the host's).
HINSTANCE ModuleInstance();
// The window class that our own windows are made of, with double clicks and the further class
// styles given; registered on ModuleInstance on first use.
const wchar_t* ControlClassName(UINT classStyle = 0);

// The control of one of our windows, or nullptr for any other window (also one of another library
// built from the same sources: the link is keyed by this module).
TWinControl* FindControl(HWND wnd);
void LinkControl(HWND wnd, TWinControl* control);
void UnlinkControl(HWND wnd);

// The window procedure of every control; it dispatches to TWinControl::WndProc and catches everything.
LRESULT CALLBACK ControlWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Call inside a catch block: shows the exception being handled (through the application's handler
// when one is installed) and swallows it. Never throws.
void HandleCurrentException() noexcept;
// The application installs its handler; the default shows a message box.
void SetExceptionHandler(std::function<void(const std::exception&)> handler);
// Runs `f` and handles any exception as above; for callbacks from the system (timers, hooks).
template <class F> void Guarded(F&& f) noexcept {
    try {
        f();
    } catch (...) {
        HandleCurrentException();
    }
}

// Run for every window control each time its window has been created.
void SetCreationHook(std::function<void(TWinControl&)> hook);
void RunCreationHook(TWinControl& control);

// Idle handlers run when the message queue has no input waiting: in our own message loops, and after
// RequestIdle from the host's loop. The handle identifies a handler for removal.
int AddIdleHandler(std::function<void()> handler);
void RemoveIdleHandler(int id);
void RequestIdle();
void RunIdleHandlers();

// Told of every mouse move over one of our controls (the application's hint logic listens).
void SetMouseMoveHook(std::function<void(TWinControl&)> hook);
void RunMouseMoveHook(TWinControl& control);

// A hidden window of our class for timers and posted work; made on first use.
HWND UtilityWindow();
// Calls `f` every `interval` ms on the utility window until stopped; returns the timer's id.
UINT_PTR StartTimer(UINT interval, std::function<void()> f);
void StopTimer(UINT_PTR id);
// For the library's finalization, after its windows are gone: the utility window goes with its
// timers, and the window classes are unregistered.
void ShutdownWindowLayer();
