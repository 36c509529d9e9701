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
