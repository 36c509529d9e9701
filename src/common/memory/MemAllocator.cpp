/*
 * Hands out small pieces by moving an offset through reserved virtual memory, committing pages as
 * the offset reaches them, and sends larger requests to a private heap. A request walks the blocks
 * from FFirstOpen and adds a new block when none has room. The block list itself lives in
 * GlobalHeap, so that heap must outlast the allocators using it. Nothing here locks, so an
 * allocator belongs to one thread at a time.
 */
#include "common/memory/MemAllocator.h"

#include "common/memory/Win32Error.h"
#include "runtime/ScopeGuard.h"

namespace {
constexpr int32_t kPieceAlign = 8;
constexpr int32_t kFullEnough = 64;

// Gives the next multiple of unit: 13 with unit 8 becomes 20 / 8 * 8 = 16, and 16 stays 16. The
// sum n + unit - 1 must fit in int32_t.
int32_t RoundUp(int32_t n, int32_t unit) { return (n + unit - 1) / unit * unit; }
} // namespace

TSmallAllocator::~TSmallAllocator() {
    try {
        // A destructor must not let an exception out, so a failed release ends here.
        TSmallAllocator::FreeAll();
    } catch (...) {
    }
}

void* TSmallAllocator::AllocMem(int32_t needSize) {
    if (needSize <= 0) return nullptr;
    // Bounds the request so that the roundings here and in AddBlock cannot overflow int32_t.
    VT_ASSERT(needSize <= 0x7FFFFFFF - AllocGranularity());
    needSize = RoundUp(needSize, kPieceAlign);
    // First fit. FFirstOpen moves past nearly full blocks at the front only; a block with 64 bytes
    // or more left holds it in place, even when later blocks are full.
    for (int32_t i = FFirstOpen; i < FBlockCount; ++i) {
        TMemBlockInfo& b = FMemBlockList[i];
        if (b.ReserveSize - b.UsedSize < needSize) {
            // A nearly full block that could not serve a request is not looked at again.
            if (i == FFirstOpen && b.ReserveSize - b.UsedSize < kFullEnough) ++FFirstOpen;
            continue;
        }
        if (b.CommitSize - b.UsedSize < needSize) {
            // Only the shortfall is committed. With 4096-byte pages, 4000 bytes used of 4096 and a
            // request for 200, it is 104 bytes, so one more page is added.
            const int32_t more = RoundUp(b.UsedSize + needSize - b.CommitSize, PageSize());
            VT_ASSERT(b.CommitSize + more <= b.ReserveSize);
            void* p = ::VirtualAlloc(b.MemoryPtr + b.CommitSize, SIZE_T(more), MEM_COMMIT, PAGE_READWRITE);
            if (!p) throw EWin32Error(L"虚拟内存分配失败！", ::GetLastError());
            VT_ASSERT(p == b.MemoryPtr + b.CommitSize);
            b.CommitSize += more;
        }
        void* piece = b.MemoryPtr + b.UsedSize;
        b.UsedSize += needSize;
        return piece;
    }
    AddBlock(needSize);
    // Taken after AddBlock, which may have moved the list. The new block is the last one and
    // already has needSize bytes committed.
    TMemBlockInfo& b = FMemBlockList[FBlockCount - 1];
    b.UsedSize = needSize;
    return b.MemoryPtr;
}

void TSmallAllocator::AddBlock(int32_t needSize) {
    if (FBlockCount == FListLength) {
        // FListLength is raised only after this succeeds, so a throw leaves the list and its
        // length in agreement.
        FMemBlockList = static_cast<TMemBlockInfo*>(
            GlobalHeap().ReAlloc(FMemBlockList, int32_t(sizeof(TMemBlockInfo)) * (FListLength + 4), true));
        FListLength += 4;
    }
    // With 64 KB granularity and 4 KB pages, a request for 5000 bytes reserves 65536 and commits
    // 8192; the rest serves later requests.
    const int32_t reserve = RoundUp(needSize, AllocGranularity());
    const int32_t commit = RoundUp(needSize, PageSize());
    char* base = static_cast<char*>(::VirtualAlloc(nullptr, SIZE_T(reserve), MEM_RESERVE, PAGE_NOACCESS));
    if (!base) throw EWin32Error(L"虚拟内存分配失败！", ::GetLastError());
    if (::VirtualAlloc(base, SIZE_T(commit), MEM_COMMIT, PAGE_READWRITE) != base) {
        // Saved before VirtualFree, which may change the last error.
        const DWORD code = ::GetLastError();
        ::VirtualFree(base, 0, MEM_RELEASE);
        throw EWin32Error(L"虚拟内存分配失败！", code);
    }
    FMemBlockList[FBlockCount++] = TMemBlockInfo{base, reserve, commit, 0};
}

void TSmallAllocator::FreeAll() {
    // Runs even when a release below throws, so the allocator ends up empty and no block is
    // released twice.
    auto reset = ScopeExit([this] {
        FBlockCount = FListLength = FFirstOpen = 0;
        GlobalHeap().FreeAndNil(FMemBlockList);
    });
    for (int32_t i = 0; i < FBlockCount; ++i) {
        TMemBlockInfo& b = FMemBlockList[i];
        CheckWin32Bool(::VirtualFree(b.MemoryPtr, SIZE_T(b.CommitSize), MEM_DECOMMIT), L"虚拟内存释放失败！");
        CheckWin32Bool(::VirtualFree(b.MemoryPtr, 0, MEM_RELEASE), L"虚拟内存释放失败！");
    }
}

// The private heap is growable and not serialised, in keeping with use by one thread.
TMemAllocator::TMemAllocator() : FHeapAllocator(false, 0, 0) {}

void* TMemAllocator::AllocMem(int32_t needSize) {
    if (needSize <= 0) return nullptr;
    // A request for 4095 bytes goes to the blocks, one for 4096 to the heap. The qualified name
    // keeps the call from coming back to this override.
    if (needSize < LargeRequest) return TSmallAllocator::AllocMem(needSize);
    return FHeapAllocator.Alloc(needSize);
}

void TMemAllocator::FreeAll() {
    // Set up first, so that the heap is emptied even when releasing the blocks throws.
    auto heap = ScopeExit([this] { FHeapAllocator.FreeAll(); });
    TSmallAllocator::FreeAll();
}
