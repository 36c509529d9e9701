// What a test sees of the windows on the screen, as any program could, and clicks as a user gives them.
#pragma once

#include <algorithm>
#include <vector>

#include "ui/Keys.h"

inline String WindowText(HWND wnd) {
    wchar_t text[4096];
    const int n = ::GetWindowTextW(wnd, text, 4096);
    return String(text, size_t(std::max(n, 0)));
}

inline String ClassOf(HWND wnd) {
    wchar_t name[128];
    const int n = ::GetClassNameW(wnd, name, 128);
    return String(name, size_t(std::max(n, 0)));
}

// The window with the keyboard focus of this thread.
inline HWND Focus() {
    GUITHREADINFO info{sizeof info};
    ::GetGUIThreadInfo(::GetCurrentThreadId(), &info);
    return info.hwndFocus;
}

struct TSeenWindow {
    HWND Wnd;
    String Class, Text;
    RECT Rect; // on the screen
};

namespace windows_detail {
inline BOOL CALLBACK CollectVisible(HWND wnd, LPARAM found) {
    if (!::IsWindowVisible(wnd)) return TRUE;
    RECT r;
    ::GetWindowRect(wnd, &r);
    reinterpret_cast<std::vector<TSeenWindow>*>(found)->push_back({wnd, ClassOf(wnd), WindowText(wnd), r});
    return TRUE;
}

inline BOOL CALLBACK FindVisibleText(HWND wnd, LPARAM p) {
    auto* wanted = reinterpret_cast<std::pair<String, HWND>*>(p);
    if (::IsWindowVisible(wnd) && WindowText(wnd) == wanted->first) wanted->second = wnd;
    return !wanted->second;
}
} // namespace windows_detail

// The visible windows inside `parent`, at every depth, in reading order.
inline std::vector<TSeenWindow> VisibleChildren(HWND parent) {
    std::vector<TSeenWindow> out;
    ::EnumChildWindows(parent, windows_detail::CollectVisible, LPARAM(&out));
    std::stable_sort(out.begin(), out.end(), [](const TSeenWindow& a, const TSeenWindow& b) {
        return a.Rect.top != b.Rect.top ? a.Rect.top < b.Rect.top : a.Rect.left < b.Rect.left;
    });
    return out;
}

// The first visible window inside `parent` with this text, or null.
inline HWND ChildByText(HWND parent, StringView text) {
    for (const TSeenWindow& s : VisibleChildren(parent))
        if (s.Text == text) return s.Wnd;
    return nullptr;
}

// A visible top-level window of this thread whose text is `text`, or null.
inline HWND ThreadWindowByText(StringView text) {
    std::pair<String, HWND> wanted{String(text), nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), windows_detail::FindVisibleText, LPARAM(&wanted));
    return wanted.second;
}

// Presses and releases the left button at a point of the screen, without waiting: for a script that
// runs inside another loop (see TScript), which waits for the input itself.
inline void SendClick(POINT screen) {
    SendMouse(screen);
    SendMouse(screen, MOUSEEVENTF_LEFTDOWN);
    SendMouse(screen, MOUSEEVENTF_LEFTUP);
}

// Clicks a point of the screen and pumps until the click has been handled.
inline void Click(POINT screen) {
    SendClick(screen);
    WaitForInput();
}

// Clicks a window in its middle, or `dx` pixels from its left edge.
inline void Click(HWND wnd, int dx = -1) {
    RECT r;
    ::GetWindowRect(wnd, &r);
    Click(POINT{dx < 0 ? (r.left + r.right) / 2 : r.left + dx, (r.top + r.bottom) / 2});
}

// The middle of a control of ours, on the screen.
template <class TControl> POINT Middle(TControl& c) { return c.ClientToScreen(POINT{c.Width() / 2, c.Height() / 2}); }

// Clicks a control of ours at a point of its client area.
template <class TControl> void ClickAt(TControl& c, int x, int y) { Click(c.ClientToScreen(POINT{x, y})); }
