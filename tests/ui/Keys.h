// Real keys, clicks and text through the system's input queue, as a user gives them, and a message
// pump that waits for what the input is to bring about.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "runtime/String.h"
#include "runtime/Windows.h"
#include "ui/graphics/Bitmap.h"

inline void SendKey(WORD key, bool shift = false, bool alt = false) {
    std::vector<INPUT> in;
    auto add = [&](WORD k, bool up) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        in.push_back(i);
    };
    if (shift) add(VK_SHIFT, false);
    if (alt) add(VK_MENU, false);
    add(key, false), add(key, true);
    if (alt) add(VK_MENU, true);
    if (shift) add(VK_SHIFT, true);
    ::SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
}

inline void SendKeyWithCtrl(WORD key) {
    INPUT in[4]{};
    WORD keys[4] = {VK_CONTROL, key, key, VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = keys[i];
        in[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    ::SendInput(4, in, sizeof(INPUT));
}

inline void SendText(StringView text) {
    std::vector<INPUT> in;
    for (wchar_t c : text)
        for (bool up : {false, true}) {
            INPUT i{};
            i.type = INPUT_KEYBOARD;
            i.ki.wScan = c;
            i.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            in.push_back(i);
        }
    ::SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
}

namespace keys_detail {
inline thread_local const std::function<bool(MSG&)>* gTake = nullptr;

inline void PumpPending() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (gTake && (*gTake)(msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
} // namespace keys_detail

// While it lives, Pump and PumpUntil on this thread give each message to `take` first, as a host's own
// loop does (its active object's TranslateAccelerator, its dialog manager): what it takes goes no further.
class THostLoop {
public:
    explicit THostLoop(std::function<bool(MSG&)> take) : FTake(std::move(take)), FOuter(keys_detail::gTake) {
        keys_detail::gTake = &FTake;
    }
    ~THostLoop() { keys_detail::gTake = FOuter; }
    THostLoop(const THostLoop&) = delete;
    THostLoop& operator=(const THostLoop&) = delete;

private:
    std::function<bool(MSG&)> FTake;
    const std::function<bool(MSG&)>* FOuter;
};

inline void Pump(int ms) {
    DWORD end = ::GetTickCount() + DWORD(ms);
    do {
        keys_detail::PumpPending();
        ::Sleep(5);
    } while (int(::GetTickCount() - end) < 0);
}

// Pumps until `done()` holds or `ms` have passed, and gives its last answer. Tests wait for what they
// expect to see, never for a fixed time: on a busy machine input and painting arrive late.
template <class Done> bool PumpUntil(Done&& done, int ms = 10000) {
    DWORD end = ::GetTickCount() + DWORD(ms);
    for (;;) {
        keys_detail::PumpPending();
        if (done()) return true;
        if (int(::GetTickCount() - end) >= 0) return done();
        ::Sleep(5);
    }
}

// A key of no keyboard that marks a place in the input queue. A hook of the thread takes it out of
// the queue before any window sees it; since input is taken in the order it was sent, everything sent
// before a marker has been taken, and handled, once the marker is.
namespace keys_detail {
inline constexpr WORD MarkerKey = 0xE8; // unassigned
inline thread_local int gMarkersSent = 0, gMarkersTaken = 0;

inline LRESULT CALLBACK MarkerHook(int code, WPARAM key, LPARAM info) {
    if (code >= 0 && key == MarkerKey) {
        // The marker's number rides in the 8 bits of its scan code: the latest sent with those bits.
        const int low = int((info >> 16) & 0xFF);
        const int taken = gMarkersSent - ((gMarkersSent - low) & 0xFF);
        gMarkersTaken = std::max(gMarkersTaken, taken);
        return 1; // no window sees it
    }
    return ::CallNextHookEx(nullptr, code, key, info);
}
} // namespace keys_detail

// Sends a marker after the input given so far, and gives a condition that holds once this thread has
// taken the marker from its queue: all input before it has then been handled, whatever it did. For a
// test that looks for something not to happen (a key that is dropped), or that needs its input handled
// before it goes on. The marker goes to the foreground window: one of this thread's is waited for a
// moment (the system may hand the activation round after a pop-up or a dialog); when none comes, as
// when the test's windows are all gone, no marker is sent and the condition holds at once.
inline std::function<bool()> InputTaken() {
    static thread_local HHOOK hook =
        ::SetWindowsHookExW(WH_KEYBOARD, keys_detail::MarkerHook, nullptr, ::GetCurrentThreadId());
    (void)hook;
    auto ours = [] {
        HWND foreground = ::GetForegroundWindow();
        return foreground && ::GetWindowThreadProcessId(foreground, nullptr) == ::GetCurrentThreadId();
    };
    if (!ours() && !PumpUntil(ours, 1000)) return [] { return true; };
    const int ticket = ++keys_detail::gMarkersSent;
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = keys_detail::MarkerKey;
    i.ki.wScan = WORD(ticket & 0xFF);
    i.ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(1, &i, sizeof i);
    return [ticket] { return keys_detail::gMarkersTaken >= ticket; };
}

// Pumps until the input sent so far has been handled (see InputTaken).
inline bool WaitForInput(int ms = 10000) { return PumpUntil(InputTaken(), ms); }

// The input that moves the mouse to a point of the screen, in the absolute units of SendInput.
inline INPUT MouseMoveInput(POINT screen) {
    INPUT i{};
    i.type = INPUT_MOUSE;
    i.mi.dx =
        LONG((screen.x * 65535 + (::GetSystemMetrics(SM_CXSCREEN) - 1) / 2) / (::GetSystemMetrics(SM_CXSCREEN) - 1));
    i.mi.dy =
        LONG((screen.y * 65535 + (::GetSystemMetrics(SM_CYSCREEN) - 1) / 2) / (::GetSystemMetrics(SM_CYSCREEN) - 1));
    i.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return i;
}

// Moves the mouse to a point of the screen and presses the buttons given (MOUSEEVENTF_LEFTDOWN ...).
// On a busy machine the pointer reaches its place later than the call returns, and a button pressed
// before that lands elsewhere: so the move goes first, and the buttons only once the pointer is there.
inline void SendMouse(POINT screen, DWORD buttons = 0) {
    INPUT i = MouseMoveInput(screen);
    ::SendInput(1, &i, sizeof i);
    for (DWORD end = ::GetTickCount() + 2000; int(::GetTickCount() - end) < 0;) {
        POINT at;
        if (::GetCursorPos(&at) && at.x == screen.x && at.y == screen.y) break;
        Pump(5);
    }
    if (buttons) {
        // The button event carries the point as well: under load the display may hand over an older
        // pointer position late, and a bare button event would land there.
        i.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
        ::SendInput(1, &i, sizeof i);
    }
}

inline void Capture(const char* name) {
    // Set VT_SCREENSHOT to a folder to keep a picture of the screen at this point.
    const char* folder = std::getenv("VT_SCREENSHOT");
    if (!folder) return;
    int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
    TBitmap shot(w, h, TPixelFormat::pf24bit);
    HDC screen = ::GetDC(nullptr);
    ::BitBlt(shot.Canvas().Handle(), 0, 0, w, h, screen, 0, 0, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    shot.SaveToFile(FromUtf8(folder) + L"\\" + FromUtf8(name) + L".bmp");
}
