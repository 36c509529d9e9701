/*
 * Replaces the global operator new and delete, storing each block's requested size in front of it
 * so that delete subtracts exactly what new added.
 */
#include "Probes.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<long long> liveBytes{0};
} // namespace

void* operator new(size_t n) {
    auto* p = static_cast<size_t*>(std::malloc(n + sizeof(size_t) * 2));
    if (!p) throw std::bad_alloc();
    *p = n;
    liveBytes += (long long)n;
    // Skipping two size_t, though only the first is used, keeps malloc's alignment: 16 bytes on
    // 64-bit.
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
