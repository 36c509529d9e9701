// The library's private heap and the system's memory figures.
#pragma once

#include <cstdint>

#include "runtime/Windows.h"

// One system heap. Every block still allocated goes with the heap when it is destroyed or FreeAll runs.
class THeapAllocator {
public:
    // A thread-safe heap is serialised by the system; otherwise one owner thread uses it.
    THeapAllocator(bool threadSafe, int32_t initialSize, int32_t maxSize);
    THeapAllocator(const THeapAllocator&) = delete;
    THeapAllocator& operator=(const THeapAllocator&) = delete;
    ~THeapAllocator();

    void* Get(int32_t memSize);   // contents undefined
    void* Alloc(int32_t memSize); // zeroed
    // Resizes (the block may move); the growth is zeroed when zeroMemory. A nil block is allocated.
    void* ReAlloc(void* memory, int32_t newSize, bool zeroMemory);
    void FreeMem(void* memory); // nil is ignored
    // Clears the variable first, so that it is nil even when the free raises.
    template <class T> void FreeAndNil(T*& memory) {
        void* old = memory;
        memory = nullptr;
        FreeMem(old);
    }
    // Replaces the heap by a new empty one: every block is freed at once.
    void FreeAll();
    void Compact();

    HANDLE Handle() const noexcept { return FHandle; }

private:
    HANDLE FHandle = nullptr;
    int32_t FMaxSize;   // 0 = growable
    int32_t FSerialize; // HEAP_NO_SERIALIZE for a heap that is not thread-safe, else 0
};

// The library's own heap: thread-safe, initial size 4096, growable. Made on first use (or by
// StartGlobalHeap at load) and destroyed by FinishGlobalHeap at unload.
THeapAllocator& GlobalHeap();
void StartGlobalHeap();
void FinishGlobalHeap();

// The system's page size and allocation granularity (read once).
int32_t PageSize();
int32_t AllocGranularity();
