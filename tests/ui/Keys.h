// Real keys and text through the system's input queue, as a user types them, and a message pump
// for the time they take.
#pragma once

#include <cstdlib>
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

inline void Pump(int ms) {
    DWORD end = ::GetTickCount() + DWORD(ms);
    do {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(5);
    } while (int(::GetTickCount() - end) < 0);
}

// Pumps until `done()` holds or `ms` have passed, and gives its last answer. Tests wait for what they
// expect to see, never for a fixed time: on a busy machine input and painting arrive late.
template <class Done> bool PumpUntil(Done&& done, int ms = 10000) {
    DWORD end = ::GetTickCount() + DWORD(ms);
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (done()) return true;
        if (int(::GetTickCount() - end) >= 0) return done();
        ::Sleep(5);
    }
}

// Moves the mouse to a point of the screen and presses the buttons given (MOUSEEVENTF_LEFTDOWN ...).
// On a busy machine the pointer reaches its place later than the call returns, and a button pressed
// before that lands elsewhere: so the move goes first, and the buttons only once the pointer is there.
inline void SendMouse(POINT screen, DWORD buttons = 0) {
    INPUT i{};
    i.type = INPUT_MOUSE;
    i.mi.dx =
        LONG((screen.x * 65535 + (::GetSystemMetrics(SM_CXSCREEN) - 1) / 2) / (::GetSystemMetrics(SM_CXSCREEN) - 1));
    i.mi.dy =
        LONG((screen.y * 65535 + (::GetSystemMetrics(SM_CYSCREEN) - 1) / 2) / (::GetSystemMetrics(SM_CYSCREEN) - 1));
    i.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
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
