/*
 * Tests the memory allocators and the Win32 error helpers. The heap allocator wraps a heap of its
 * own, while the small allocator hands out adjacent pieces of a reserved block and commits pages
 * as they are needed. The combined allocator chooses between the two by size. Zero-filled memory
 * is part of the contract and is checked at each level.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/memory/MemAllocator.h"
#include "common/memory/Win32Error.h"
#include "support/Expect.h"

namespace {
bool AllZero(const void* p, int n) {
    const char* c = static_cast<const char*>(p);
    return std::all_of(c, c + n, [](char b) { return b == 0; });
}
} // namespace

TEST(HeapAllocator, AllocReallocAndFree) {
    THeapAllocator heap(false, 0, 0);
    char* p = static_cast<char*>(heap.Alloc(100));
    EXPECT_TRUE(AllZero(p, 100));
    std::fill(p, p + 100, 'x');
    p = static_cast<char*>(heap.ReAlloc(p, 5000, true));
    EXPECT_EQ(std::count(p, p + 100, 'x'), 100);
    // The flag asks for zeros in the grown part, 5000 - 100 = 4900 bytes, while the old bytes are
    // kept.
    EXPECT_TRUE(AllZero(p + 100, 4900));
    heap.FreeMem(nullptr);
    heap.FreeAndNil(p);
    EXPECT_EQ(p, nullptr);
    heap.Compact();
}

TEST(HeapAllocator, FreeAndNilClearsEvenWhenTheFreeFails) {
    THeapAllocator heap(false, 0, 0);
    int local = 0;
    int* p = &local; // not a block of this heap
    try {
        heap.FreeAndNil(p);
    } catch (const EWin32Error& e) {
        EXPECT_NE(e.Message().find(L"释放堆内存("), String::npos);
    }
    EXPECT_EQ(p, nullptr);
}

TEST(HeapAllocator, FreeAllGivesAFreshHeap) {
    THeapAllocator heap(false, 0, 0);
    HANDLE before = heap.Handle();
    for (int i = 0; i < 50; ++i) heap.Get(1000);
    heap.FreeAll();
    EXPECT_NE(heap.Handle(), before);
    EXPECT_TRUE(AllZero(heap.Alloc(64), 64));
}

TEST(MemAllocator, SmallPiecesFromBlocksLargeFromTheHeap) {
    TMemAllocator a;
    EXPECT_EQ(a.AllocMem(0), nullptr);
    // 4095 bytes is the largest request served from a block; one byte more goes to the heap and
    // leaves the block count alone.
    char* small = static_cast<char*>(a.AllocMem(4095));
    ASSERT_EQ(a.BlockCount(), 1);
    EXPECT_EQ(small, a.BlockInfo(0).MemoryPtr);
    EXPECT_TRUE(AllZero(small, 4095));
    char* large = static_cast<char*>(a.AllocMem(4096));
    EXPECT_EQ(a.BlockCount(), 1);
    EXPECT_TRUE(large < a.BlockInfo(0).MemoryPtr || large >= a.BlockInfo(0).MemoryPtr + a.BlockInfo(0).ReserveSize);
    EXPECT_TRUE(AllZero(large, 4096));
    a.FreeAll();
    EXPECT_EQ(a.BlockCount(), 0);
}

TEST(SmallAllocator, FillsOneReservationBeforeTheNext) {
    TSmallAllocator a;
    const int32_t granule = AllocGranularity();
    char* first = static_cast<char*>(a.AllocMem(16));
    // The first piece has already taken 16 bytes. The pieces must follow one another without a
    // gap, so the reservation is used up exactly when the loop ends.
    for (int32_t used = 16; used < granule; used += 16) {
        char* p = static_cast<char*>(a.AllocMem(16));
        ASSERT_EQ(a.BlockCount(), 1);
        ASSERT_EQ(p, first + used);
        ASSERT_TRUE(AllZero(p, 16));
        // Dirties the piece, so that an overlap with the next one would fail its zero check.
        p[0] = 1;
    }
    const TMemBlockInfo& b = a.BlockInfo(0);
    EXPECT_EQ(b.UsedSize, granule);
    EXPECT_EQ(b.CommitSize, granule);
    a.AllocMem(16);
    EXPECT_EQ(a.BlockCount(), 2);
    a.FreeAll();
    EXPECT_EQ(a.BlockCount(), 0);
    a.AllocMem(10);
    EXPECT_EQ(a.BlockCount(), 1);
    // A fresh block commits a single page for ten bytes; the rest stays reserved.
    EXPECT_EQ(a.BlockInfo(0).CommitSize, PageSize());
}

TEST(Win32Error, CheckRoutinesCarryTheSystemErrorAndItsText) {
    ::SetLastError(ERROR_FILE_NOT_FOUND);
    try {
        // The helper reads the thread's last error, so nothing that might change it may come
        // between setting it and this call.
        CheckWin32Handle(INVALID_HANDLE_VALUE, L"打开");
        FAIL() << "no error";
    } catch (const EWin32Error& e) {
        EXPECT_EQ(e.ErrorCode(), unsigned(ERROR_FILE_NOT_FOUND));
        const String expected = L"打开\r\n错误号：2\r\n错误信息：" + SysErrorMessage(ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(e.Message(), expected);
    }
    ::SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_RAISES(CheckWin32Bool(false), EWin32Error, L"系统调用失败\r\n错误号：5");
    EXPECT_TRUE(CheckWin32Bool(true, L"x"));
    ::SetLastError(0);
    // With no error pending nothing is raised, and the zero is handed back.
    EXPECT_EQ(RaiseLastWin32Error(L"x"), 0);
}
