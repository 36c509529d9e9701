/*
 * Stores fixed-size records back to back in one heap block and builds on that an array searched by
 * a leading int32 key. Changes of size pass through SetCount and SetCapacity to ReallocItems, so
 * an item address holds only until the next growth. The record size must be set before the first
 * item is added. The keyed class finds positions by binary search and leaves moving the bytes to
 * the base, which makes its lookups depend on ascending keys.
 */
#include "common/collections/CustomArray.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/memory/HeapAllocator.h"
#include "common/text/MathUtils.h"
#include "runtime/Format.h"

namespace {
// Records may hold up to 2 GB in all.
constexpr int64_t MaxBytes = 0x7FFF0000;
} // namespace

// ---- TCustomArray

TCustomArray::~TCustomArray() { GlobalHeap().FreeMem(FMemory); }

void TCustomArray::CheckItemSize() const {
    if (FItemSize < 1) throw EDynArrError(Format(L"长度〖%d〗非法", FItemSize));
}

void TCustomArray::ReallocItems(int32_t newByteSize) {
    if (newByteSize <= 0) {
        GlobalHeap().FreeAndNil(FMemory);
        return;
    }
    FMemory = static_cast<uint8_t*>(FMemory ? GlobalHeap().ReAlloc(FMemory, newByteSize, true)
                                            : GlobalHeap().Alloc(newByteSize));
}

void TCustomArray::SetItemSize(int32_t itemSize) {
    if (itemSize < 1) throw EDynArrError(Format(L"长度〖%d〗非法", itemSize));
    if (itemSize == FItemSize) return;
    Clear();
    FItemSize = itemSize;
}

// Requests below the current count are ignored, so this call cannot drop items. The product is
// taken in 64 bits because newCapacity * FItemSize could overflow int32 before the limit is
// tested.
void TCustomArray::SetCapacity(int32_t newCapacity) {
    CheckItemSize();
    if (newCapacity < FCount || newCapacity == FCapacity) return;
    if (int64_t(newCapacity) * FItemSize > MaxBytes)
        throw EOutOfMemory(L"堆内存不足，无法请求操作。请退出其他应用程序或配置更多资源再试！");
    ReallocItems(newCapacity * FItemSize);
    FCapacity = newCapacity;
}

void TCustomArray::SetCount(int32_t newCount) {
    CheckItemSize();
    if (newCount < 0) return;
    if (newCount == 0) {
        Clear();
        return;
    }
    if (newCount > FCapacity) SetCapacity(RoundAllocSize(newCount));
    // Slots given up by DeleteItems or a smaller count still hold their old bytes inside the
    // capacity, so they are cleared here and not only when the block grows.
    if (newCount > FCount) std::memset(FMemory + FCount * FItemSize, 0, size_t(newCount - FCount) * FItemSize);
    FCount = newCount;
}

void TCustomArray::Clear() {
    FCount = 0;
    FCapacity = 0;
    ReallocItems(0);
}

void TCustomArray::Assign(const TCustomArray& source) {
    if (&source == this) return;
    Clear();
    FItemSize = source.FItemSize;
    if (source.FCount == 0) return;
    SetCount(source.FCount);
    // The call goes through a TCustomArray reference, so DataSize is the size of all records, even
    // for a TIntKeyArray, whose own DataSize hides it and means the data bytes of one record.
    std::memcpy(FMemory, source.FMemory, size_t(source.DataSize()));
}

bool TCustomArray::Compare(const TCustomArray& source) const {
    return source.FCount == FCount && source.FItemSize == FItemSize &&
           (FCount == 0 || std::memcmp(FMemory, source.FMemory, size_t(DataSize())) == 0);
}

uint8_t* TCustomArray::GetItemPtr(int32_t index) const {
    // As unsigned, a negative index becomes a huge number, so one comparison rejects both ends.
    if (uint32_t(index) >= uint32_t(FCount)) RaiseItemIndexError(index);
    return FMemory + index * FItemSize;
}

uint8_t* TCustomArray::InsertItem(int32_t index) {
    if (uint32_t(index) > uint32_t(FCount)) RaiseItemIndexError(index);
    const int32_t oldCount = FCount;
    SetCount(oldCount + 1);
    // The address is taken after SetCount, which may have moved the block.
    uint8_t* at = FMemory + index * FItemSize;
    std::memmove(at + FItemSize, at, size_t(oldCount - index) * FItemSize);
    std::memset(at, 0, size_t(FItemSize));
    return at;
}

void TCustomArray::DeleteItems(int32_t index, int32_t count) {
    if (uint32_t(index) >= uint32_t(FCount)) RaiseItemIndexError(index);
    // With 5 items, index 3 and count 10, the count is cut to 2. The capacity stays as it was,
    // even when no item is left.
    count = std::min(count, FCount - index);
    if (count <= 0) return;
    uint8_t* at = FMemory + index * FItemSize;
    std::memmove(at, at + count * FItemSize, size_t(FCount - index - count) * FItemSize);
    FCount -= count;
}

int32_t TCustomArray::IndexOfMem(int32_t offset, int32_t length, const void* data) const {
    if (offset < 0 || length <= 0 || offset + length > FItemSize) return -1;
    for (int32_t i = 0; i < FCount; ++i)
        if (std::memcmp(FMemory + i * FItemSize + offset, data, size_t(length)) == 0) return i;
    return -1;
}

void TCustomArray::QuickSortItems(TItemCompare compare, void* context) {
    if (FCount < 2) return;
    // One buffer of two records serves every level of the recursion: a level is finished with its
    // pivot before it calls the next.
    std::vector<uint8_t> swapBuffer(size_t(FItemSize) * 2); // the item being swapped and the pivot
    QuickSortRange(0, FCount - 1, compare, context, swapBuffer.data());
}

void TCustomArray::QuickSortRange(int32_t lo, int32_t hi, TItemCompare compare, void* context, uint8_t* buffers) {
    const size_t size = size_t(FItemSize);
    uint8_t* pivot = buffers + size;
    auto item = [&](int32_t i) { return FMemory + i * FItemSize; };
    while (lo < hi) {
        // The pivot is copied out because the swaps below may move the record it came from. Both
        // scans stop at records equal to it, which keeps them inside the range without index
        // checks.
        std::memcpy(pivot, item(lo + (hi - lo) / 2), size);
        int32_t i = lo, j = hi;
        while (i <= j) {
            while (compare(item(i), pivot, context) < 0) ++i;
            while (compare(pivot, item(j), context) < 0) --j;
            if (i <= j) {
                if (i != j) {
                    std::memcpy(buffers, item(i), size);
                    std::memcpy(item(i), item(j), size);
                    std::memcpy(item(j), buffers, size);
                }
                ++i, --j;
            }
        }
        // Recursing into the smaller part and looping on the larger keeps the depth near log2 of
        // the count. With lo = 0, hi = 9, j = 7 and i = 8, the call sorts 8..9 and the loop goes
        // on with 0..7.
        if (j - lo < hi - i) {
            QuickSortRange(lo, j, compare, context, buffers);
            lo = i;
        } else {
            QuickSortRange(i, hi, compare, context, buffers);
            hi = j;
        }
    }
}

// ---- TIntKeyArray

int CompareIntKey(const void* item1, const void* item2, void*) {
    int32_t a, b;
    std::memcpy(&a, item1, 4);
    std::memcpy(&b, item2, 4);
    return a < b ? -1 : a > b ? 1 : 0;
}

// A new size empties the array through SetItemSize; the same size keeps the records. Until a
// positive size is set the item size is 0, and adding a record raises.
void TIntKeyArray::SetDataSize(int32_t dataSize) {
    if (dataSize <= 0) return;
    SetItemSize(dataSize + 4);
    FDataSize = dataSize;
}

void TIntKeyArray::Assign(const TCustomArray& source) {
    TCustomArray::Assign(source);
    // The base copies the item size but knows nothing of FDataSize, so it is derived again:
    // 12-byte items give 8 data bytes.
    FDataSize = ItemSize() > 4 ? ItemSize() - 4 : 0;
}

// memcpy is used because keys may be unaligned: with 3 data bytes, items take 7 bytes and the
// second key starts at offset 7. The index is not checked here, unlike in Keys.
int32_t TIntKeyArray::KeyAt(int32_t index) const noexcept {
    int32_t key;
    std::memcpy(&key, Memory() + index * ItemSize(), 4);
    return key;
}

int32_t TIntKeyArray::Keys(int32_t index) const {
    int32_t key;
    std::memcpy(&key, GetItemPtr(index), 4);
    return key;
}

// First position whose key is not below theKey, or Count when there is none. For keys 2, 5, 5, 9,
// looking for 5 gives 1 and looking for 6 gives 3.
int32_t TIntKeyArray::LowerBound(int32_t theKey) const noexcept {
    int32_t lo = 0, hi = Count();
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (KeyAt(mid) < theKey)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// First position whose key is above theKey. For keys 2, 5, 5, 9, looking for 5 gives 3, so
// UpperBound - LowerBound is the number of equal keys.
int32_t TIntKeyArray::UpperBound(int32_t theKey) const noexcept {
    int32_t lo = 0, hi = Count();
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (KeyAt(mid) <= theKey)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

bool TIntKeyArray::Find(int32_t theKey, int32_t& index) const { return FindFirst(theKey, index); }

bool TIntKeyArray::FindFirst(int32_t theKey, int32_t& index) const {
    index = LowerBound(theKey);
    return index < Count() && KeyAt(index) == theKey;
}

bool TIntKeyArray::FindLast(int32_t theKey, int32_t& index) const {
    const int32_t upper = UpperBound(theKey);
    const bool found = upper > 0 && KeyAt(upper - 1) == theKey;
    // When the key is absent, index is the insertion point, the same one FindFirst gives.
    index = found ? upper - 1 : upper;
    return found;
}

// The record is copied after InsertItem may have moved the block, so dataPtr must not point into
// this array. A null dataPtr leaves the data zeroed.
void TIntKeyArray::InsertData(int32_t index, int32_t theKey, const void* dataPtr) {
    uint8_t* item = InsertItem(index);
    std::memcpy(item, &theKey, 4);
    if (dataPtr) std::memcpy(item + 4, dataPtr, size_t(FDataSize));
}

int32_t TIntKeyArray::AddData(int32_t theKey, const void* dataPtr) {
    const int32_t index = UpperBound(theKey); // after every item with an equal key
    InsertData(index, theKey, dataPtr);
    return index;
}

// If the key exists, its record keeps its old data and dataPtr is ignored; the index returned is
// that of the existing record.
int32_t TIntKeyArray::AddDataNoDup(int32_t theKey, const void* dataPtr) {
    int32_t index;
    if (!Find(theKey, index)) InsertData(index, theKey, dataPtr);
    return index;
}

int32_t TIntKeyArray::Remove(int32_t theKey) {
    int32_t index;
    if (!Find(theKey, index)) return -1;
    DeleteItem(index);
    return index;
}

int32_t TIntKeyArray::RemoveAll(int32_t theKey) {
    const int32_t from = LowerBound(theKey), n = UpperBound(theKey) - from;
    if (n > 0) DeleteItems(from, n);
    return n;
}

// A linear scan, so unlike Find it also works while the keys are out of order.
int32_t TIntKeyArray::IndexOf(int32_t theKey) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (KeyAt(i) == theKey) return i;
    return -1;
}

int32_t TIntKeyArray::IndexOfData(const void* dataPtr) const { return IndexOfMem(4, FDataSize, dataPtr); }

// The pointer leads into the array's block and goes stale when items are inserted, deleted or
// sorted.
void* TIntKeyArray::DataPtrByKey(int32_t theKey) const {
    int32_t index;
    return FindFirst(theKey, index) ? Memory() + index * ItemSize() + 4 : nullptr;
}

// Restores the key order that the binary searches need after InsertData has placed records at
// arbitrary positions.
void TIntKeyArray::Sort() { QuickSortItems(CompareIntKey, nullptr); }
