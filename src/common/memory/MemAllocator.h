// Bump allocators: many small zeroed pieces, never freed one by one, released together by FreeAll.
#pragma once

#include <cstdint>

#include "common/memory/HeapAllocator.h"

class TCustomMemAllocator {
public:
    TCustomMemAllocator() = default;
    TCustomMemAllocator(const TCustomMemAllocator&) = delete;
    TCustomMemAllocator& operator=(const TCustomMemAllocator&) = delete;
    virtual ~TCustomMemAllocator() = default;

    virtual void* AllocMem(int32_t needSize) = 0;
    virtual void FreeAll() = 0;
};

// One reservation of virtual memory, committed page by page from its start as it fills.
// Invariant: UsedSize <= CommitSize <= ReserveSize.
struct TMemBlockInfo {
    char* MemoryPtr;
    int32_t ReserveSize; // a multiple of the allocation granularity
    int32_t CommitSize;  // a multiple of the page size
    int32_t UsedSize;
};

// Pieces come from blocks of reserved virtual memory; fresh pages are zero and pieces are never
// reused before FreeAll, so every piece starts zeroed.
class TSmallAllocator : public TCustomMemAllocator {
public:
    TSmallAllocator() = default;
    ~TSmallAllocator() override;

    // At least needSize zeroed bytes, 8-byte aligned; nil for 0.
    void* AllocMem(int32_t needSize) override;
    void FreeAll() override;

    int32_t BlockCount() const noexcept { return FBlockCount; }
    const TMemBlockInfo& BlockInfo(int32_t index) const noexcept { return FMemBlockList[index]; }

private:
    void AddBlock(int32_t needSize);

    int32_t FBlockCount = 0;
    int32_t FListLength = 0;
    TMemBlockInfo* FMemBlockList = nullptr; // from GlobalHeap, grown by 4 entries
    int32_t FFirstOpen = 0;                 // blocks before it are (nearly) full: the walk starts here
};

// Requests under 4096 bytes come from the blocks, larger ones from a private heap.
class TMemAllocator : public TSmallAllocator {
public:
    TMemAllocator();

    void* AllocMem(int32_t needSize) override;
    void FreeAll() override;

    static constexpr int32_t LargeRequest = 4096;

private:
    THeapAllocator FHeapAllocator;
};
