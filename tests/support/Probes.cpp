#include "support/Probes.h"

#include "runtime/Windows.h"

#include <psapi.h>
#include <winternl.h>

namespace {
BOOL CALLBACK CountChild(HWND, LPARAM n) {
    ++*reinterpret_cast<int*>(n);
    return TRUE;
}
BOOL CALLBACK CountTop(HWND wnd, LPARAM n) {
    ++*reinterpret_cast<int*>(n);
    ::EnumChildWindows(wnd, CountChild, n);
    return TRUE;
}
BOOL CALLBACK CountOwnTop(HWND wnd, LPARAM n) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(wnd, &process);
    if (process == ::GetCurrentProcessId()) ++*reinterpret_cast<int*>(n);
    return TRUE;
}
} // namespace

int ThreadWindowCount() {
    int n = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountTop, LPARAM(&n));
    return n;
}

int ProcessWindowCount() {
    int n = 0;
    ::EnumWindows(CountOwnTop, LPARAM(&n));
    return n;
}

int GdiObjectCount() {
    if (DWORD n = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS)) return int(n);
    // The process's GDI handle table, which the system maps into every process.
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

int KernelHandleCount() {
    DWORD count = 0;
    if (::GetProcessHandleCount(::GetCurrentProcess(), &count) && count) return int(count);
    // Kernel handles are multiples of 4; a live one has handle information.
    int n = 0;
    for (uintptr_t h = 4; h < 0x10000; h += 4) {
        DWORD flags = 0;
        n += ::GetHandleInformation(reinterpret_cast<HANDLE>(h), &flags) != 0;
    }
    return n;
}

size_t CommittedPrivateBytes() {
    size_t total = 0;
    MEMORY_BASIC_INFORMATION info{};
    for (const char* at = nullptr; ::VirtualQuery(at, &info, sizeof info) == sizeof info;) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
        const char* next = static_cast<const char*>(info.BaseAddress) + info.RegionSize;
        if (next <= at) break;
        at = next;
    }
    return total;
}
