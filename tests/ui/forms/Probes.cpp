#include "Probes.h"

#include <winternl.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long long> liveBytes{0};

BOOL CALLBACK CountChild(HWND, LPARAM n) {
    ++*reinterpret_cast<int*>(n);
    return TRUE;
}
BOOL CALLBACK CountTop(HWND wnd, LPARAM n) {
    ++*reinterpret_cast<int*>(n);
    ::EnumChildWindows(wnd, CountChild, n);
    return TRUE;
}

} // namespace

void* operator new(size_t n) {
    auto* p = static_cast<size_t*>(std::malloc(n + sizeof(size_t) * 2));
    if (!p) throw std::bad_alloc();
    *p = n;
    liveBytes += (long long)n;
    return p + 2;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    auto* h = static_cast<size_t*>(p) - 2;
    liveBytes -= (long long)*h;
    std::free(h);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void* operator new[](size_t n) { return operator new(n); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }

long long LiveHeapBytes() { return liveBytes; }

int ThreadWindowCount() {
    int n = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountTop, LPARAM(&n));
    return n;
}

int GdiObjectCount() {
    if (DWORD n = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS)) return int(n);
    struct Entry {
        unsigned long long Object;
        unsigned long Owner;
        unsigned short Unique;
        unsigned char Type, Flags;
        unsigned long long User;
    };
    PEB* peb = NtCurrentTeb()->ProcessEnvironmentBlock;
    auto* table = *reinterpret_cast<Entry**>(reinterpret_cast<char*>(peb) + 0x94); // GdiSharedHandleTable
    if (!table) return -1;
    int n = 0;
    for (int i = 0; i < 0x10000; ++i) n += table[i].Type != 0;
    return n;
}

void SendKey(WORD key, bool shift, bool alt) {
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

void SendText(StringView text) {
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

void Pump(int ms) {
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
