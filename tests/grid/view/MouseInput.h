// Mouse buttons at a point of the screen, for the view's desktop tests.
#pragma once

#include "ui/Keys.h"

// Presses or releases buttons (MOUSEEVENTF_LEFTDOWN ...) at a screen point. The event carries the
// point itself: a busy display may still hand over an older pointer position after the pointer has
// reached its place, and a button sent on its own would then land there.
inline void MouseButtonAt(POINT Screen, DWORD Buttons) {
    SendMouse(Screen);
    INPUT i{};
    i.type = INPUT_MOUSE;
    const int w = ::GetSystemMetrics(SM_CXSCREEN) - 1, h = ::GetSystemMetrics(SM_CYSCREEN) - 1;
    i.mi.dx = LONG((Screen.x * 65535 + w / 2) / w);
    i.mi.dy = LONG((Screen.y * 65535 + h / 2) / h);
    i.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | Buttons;
    ::SendInput(1, &i, sizeof i);
}
