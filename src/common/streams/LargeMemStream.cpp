/*
 * Backs a memory stream with reserved address space. Growth within the reservation commits more
 * pages in place, shrinking decommits the tail, and only outgrowing the reservation moves the
 * contents to a new region. Realloc handles these cases and keeps the address, reserved size and
 * committed size in step.
 */
#include "common/streams/LargeMemStream.h"

#include <cstring>

#include "common/memory/HeapAllocator.h"
#include "common/memory/Win32Error.h"
#include "common/text/MathUtils.h"

TLargeMemStream::TLargeMemStream() = default;

TLargeMemStream::~TLargeMemStream() {
    if (FReserveAddress) {
        if (FCommitSize) ::VirtualFree(FReserveAddress, SIZE_T(FCommitSize), MEM_DECOMMIT);
        ::VirtualFree(FReserveAddress, 0, MEM_RELEASE);
    }
    DetachMemory(); // the base class must not give this memory to the process heap
}

// With 64 KB granularity the floor is 1 MB: 100000 is stored as 1048576 and 1500000 as 2097152.
void TLargeMemStream::SetGrowSize(int32_t size) { FGrowSize = CeilPowerOfTwo(IntMax(size, 16 * AllocGranularity())); }

void* TLargeMemStream::Realloc(int32_t& newCapacity) {
    const int32_t page = PageSize();
    if (newCapacity < HoldSize()) newCapacity = HoldSize();
    // The upper limit leaves room for the page rounding below, whose result goes back to the
    // caller through the reference.
    if (newCapacity < 0 || newCapacity > INT32_MAX - page) throw EOutOfMemory(L"缓存区分配失败！");
    newCapacity = (newCapacity + page - 1) / page * page;
    if (newCapacity <= FCommitSize) {
        // An unchanged size skips the call, because VirtualFree does not take a size of 0 to mean
        // nothing to do.
        if (newCapacity < FCommitSize)
            CheckWin32Bool(
                ::VirtualFree(FReserveAddress + newCapacity, SIZE_T(FCommitSize - newCapacity), MEM_DECOMMIT));
        FCommitSize = newCapacity;
    } else if (newCapacity <= FReserveSize) {
        if (!::VirtualAlloc(FReserveAddress + FCommitSize, SIZE_T(newCapacity - FCommitSize), MEM_COMMIT,
                            PAGE_READWRITE))
            throw EOutOfMemory(L"缓存区分配失败！");
        FCommitSize = newCapacity;
    } else {
        // Takes the larger of one more step and the steps needed. Growing from nothing to 3 MB
        // with a 2 MB step reserves 4 MB and commits 3 MB. If that passes INT32_MAX, only the
        // requested capacity is reserved.
        int64_t reserve = int64_t(FReserveSize) + FGrowSize;
        const int64_t needed = (int64_t(newCapacity) + FGrowSize - 1) / FGrowSize * FGrowSize;
        if (needed > reserve) reserve = needed;
        if (reserve > INT32_MAX) reserve = newCapacity;
        char* fresh = static_cast<char*>(::VirtualAlloc(nullptr, SIZE_T(reserve), MEM_RESERVE, PAGE_NOACCESS));
        if (!fresh) throw EOutOfMemory(L"保留缓存空间失败！");
        // The old region is untouched until the new one is committed, so a throw up to here leaves
        // the stream as it was.
        if (!::VirtualAlloc(fresh, SIZE_T(newCapacity), MEM_COMMIT, PAGE_READWRITE)) {
            ::VirtualFree(fresh, 0, MEM_RELEASE);
            throw EOutOfMemory(L"缓存区分配失败！");
        }
        if (FReserveAddress) {
            std::memcpy(fresh, FReserveAddress, size_t(GetSize()));
            if (FCommitSize) CheckWin32Bool(::VirtualFree(FReserveAddress, SIZE_T(FCommitSize), MEM_DECOMMIT));
            CheckWin32Bool(::VirtualFree(FReserveAddress, 0, MEM_RELEASE));
        }
        FReserveAddress = fresh;
        FReserveSize = int32_t(reserve);
        FCommitSize = newCapacity;
    }
    // Null is a valid result only for capacity 0 with nothing reserved yet.
    VT_ASSERT(FReserveAddress != nullptr || newCapacity == 0);
    return FReserveAddress;
}
