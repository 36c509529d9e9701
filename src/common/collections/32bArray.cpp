#include "common/collections/32bArray.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/collections/ArrayPrimitives.h"
#include "common/text/MathUtils.h"

namespace {

// The most slots an array may hold: its bytes must stay below 2 GB with room for rounding.
constexpr int32_t MaxSlots = 0x1FFFFF00;

[[noreturn]] void RaiseTooLarge() {
    throw EOutOfMemory(L"堆内存不足，无法请求操作。请退出其他应用程序或配置更多资源再试！");
}

} // namespace

T32bArray::T32bArray(int32_t initCapacity) {
    if (initCapacity > 0) AdjustCapacity(initCapacity);
}

T32bArray::~T32bArray() {
    if (FMemory) std::free(FMemory);
}

uint32_t* T32bArray::ReallocItems(uint32_t* memory, int32_t newCapacity) {
    if (newCapacity <= 0) {
        std::free(memory);
        return nullptr;
    }
    void* p = memory ? std::realloc(memory, size_t(newCapacity) * 4) : std::malloc(size_t(newCapacity) * 4);
    if (!p) RaiseTooLarge();
    return static_cast<uint32_t*>(p);
}

std::unique_ptr<T32bArray> T32bArray::NewEmpty() const { return std::make_unique<T32bArray>(); }

std::unique_ptr<T32bArray> T32bArray::MakeCopy(int32_t copyFromIndex, int32_t copyCount) const {
    if (copyFromIndex != FCount) CheckIndex(copyFromIndex);
    if (copyCount <= 0 || copyCount > FCount - copyFromIndex) copyCount = FCount - copyFromIndex;
    auto copy = NewEmpty();
    if (copyCount <= 0) return copy;
    copy->SetCapacity(copyCount);
    copy->AdjustCount(copyCount, false);
    copy->CopyFrom(*this, copyFromIndex, 0, copyCount);
    return copy;
}

void T32bArray::SetCapacity(int32_t newCapacity) {
    if (newCapacity < FCount || newCapacity == FCapacity) return;
    if (newCapacity > MaxSlots) RaiseTooLarge();
    FMemory = ReallocItems(FMemory, newCapacity);
    FCapacity = newCapacity;
}

void T32bArray::AdjustCapacity(int32_t newCapacity) {
    if (newCapacity >= FCount) SetCapacity(newCapacity > MaxSlots ? newCapacity : RoundAllocSize(newCapacity));
}

void T32bArray::GrowTo(int32_t needed) {
    if (needed > FCapacity) AdjustCapacity(needed);
}

void T32bArray::FreeMore() { SetCapacity(FCount); }

void T32bArray::Clear(bool freeMem) {
    FCount = 0;
    if (freeMem) SetCapacity(0);
}

void T32bArray::AdjustCount(int32_t newCount, bool doZero) {
    if (newCount < 0) return;
    GrowTo(newCount);
    if (doZero && newCount > FCount) std::memset(FMemory + FCount, 0, size_t(newCount - FCount) * 4);
    FCount = newCount;
}

int32_t T32bArray::AddSlot(uint32_t value) {
    if (FCount == FCapacity) GrowTo(FCount + 1);
    FMemory[FCount] = value;
    return FCount++;
}

void T32bArray::InsertSlots(int32_t index, int32_t count, uint32_t value) {
    if (uint32_t(index) > uint32_t(FCount)) RaiseSlotIndexError(index);
    if (count <= 0) return;
    if (int64_t(FCount) + count > MaxSlots) RaiseTooLarge();
    GrowTo(FCount + count);
    InsertDWords(FMemory, FCount, index, value, count);
    FCount += count;
}

void T32bArray::Delete(int32_t index, int32_t count, bool freeMore) {
    CheckIndex(index);
    count = std::min(count, FCount - index);
    if (count > 0) {
        DeleteDWords(FMemory, FCount, index, count);
        FCount -= count;
    }
    if (freeMore) FreeMore();
}

int32_t T32bArray::AddRange(int32_t fromValue, int32_t toValue) {
    const int32_t first = FCount;
    const int64_t n = int64_t(toValue) - fromValue + 1;
    if (n > 0) {
        if (first + n > MaxSlots) RaiseTooLarge();
        AdjustCount(first + int32_t(n), false);
    }
    IncFillArray(first, int32_t(std::max<int64_t>(n, 0)), fromValue, 1);
    return first;
}

int32_t T32bArray::IndexOfSlot(uint32_t value) const { return ScanDWord(FMemory, FCount, value); }

int32_t T32bArray::SearchSlot(int32_t start, uint32_t value) const {
    if (uint32_t(start) >= uint32_t(FCount)) return -1;
    const int32_t i = ScanDWord(FMemory + start, FCount - start, value);
    return i < 0 ? -1 : start + i;
}

int32_t T32bArray::SearchMismatch(int32_t startIndex, int32_t value) const {
    if (uint32_t(startIndex) >= uint32_t(FCount)) return -1;
    for (int32_t i = startIndex; i < FCount; ++i)
        if (FMemory[i] != uint32_t(value)) return i;
    return -1;
}

int32_t T32bArray::RemoveSlot(uint32_t value) {
    const int32_t index = IndexOfSlot(value);
    if (index >= 0) Delete(index);
    return index;
}

template <class Pred> void T32bArray::KeepIf(Pred keep) {
    int32_t out = 0;
    for (int32_t i = 0; i < FCount; ++i)
        if (keep(FMemory[i])) FMemory[out++] = FMemory[i];
    FCount = out;
}

void T32bArray::RemoveAllSlots(uint32_t value) {
    KeepIf([value](uint32_t v) { return v != value; });
}

void T32bArray::ReplaceSlots(uint32_t oldValue, uint32_t newValue) {
    std::replace(FMemory, FMemory + FCount, oldValue, newValue);
}

void T32bArray::Move(int32_t fromIndex, int32_t toIndex, int32_t moveCount) {
    CheckIndex(fromIndex);
    CheckIndex(toIndex);
    moveCount = std::min({moveCount, FCount - fromIndex, FCount - toIndex});
    if (moveCount <= 0 || (fromIndex < toIndex && toIndex < fromIndex + moveCount)) return;
    MoveDWordBlock(FMemory, fromIndex, toIndex, moveCount);
}

void T32bArray::Exchange(int32_t index1, int32_t index2, int32_t xchgCount) {
    CheckIndex(index1);
    CheckIndex(index2);
    xchgCount = std::min(xchgCount, FCount - std::max(index1, index2));
    if (xchgCount <= 0 || std::abs(index1 - index2) < xchgCount) return;
    ExchangeDWordBlocks(FMemory, index1, index2, xchgCount);
}

void T32bArray::Assign(const T32bArray* source) {
    if (!source || source == this) return;
    if (FCount < source->FCount) Clear(true); // growth is then a fresh allocation
    AdjustCount(source->FCount, false);
    if (FCount) std::memcpy(FMemory, source->FMemory, size_t(FCount) * 4);
}

bool T32bArray::Compare(const T32bArray* source) const {
    return source && source->FCount == FCount &&
           (FCount == 0 || std::memcmp(FMemory, source->FMemory, size_t(FCount) * 4) == 0);
}

void T32bArray::CopyFrom(const T32bArray& source, int32_t fromIndex, int32_t toIndex, int32_t copyCount) {
    if (uint32_t(fromIndex) >= uint32_t(source.FCount) || uint32_t(toIndex) >= uint32_t(FCount)) return;
    if (copyCount <= 0 || copyCount > source.FCount - fromIndex) copyCount = source.FCount - fromIndex;
    if (int64_t(toIndex) + copyCount > FCount) throw EDynArrError(L"目标区域超出范围");
    std::memmove(FMemory + toIndex, source.FMemory + fromIndex, size_t(copyCount) * 4);
}

void T32bArray::Duplicate(int32_t srcIndex, int32_t srcCount, int32_t dupCount, int32_t insIndex) {
    if (srcCount <= 0 || dupCount <= 0) return;
    CheckIndex(srcIndex);
    if (srcCount > FCount - srcIndex) RaiseSlotIndexError(srcIndex + srcCount - 1);
    if (uint32_t(insIndex) > uint32_t(FCount)) RaiseSlotIndexError(insIndex);
    if (srcIndex < insIndex && insIndex < srcIndex + srcCount) throw EDynArrError(L"插入区域不能在复制范围之内");
    const int64_t total = int64_t(srcCount) * dupCount;
    if (FCount + total > MaxSlots) RaiseTooLarge();
    const int32_t oldCount = FCount;
    AdjustCount(oldCount + int32_t(total), false);
    std::memmove(FMemory + insIndex + total, FMemory + insIndex, size_t(oldCount - insIndex) * 4);
    const uint32_t* block = FMemory + (srcIndex < insIndex ? srcIndex : srcIndex + total);
    for (int32_t k = 0; k < dupCount; ++k)
        std::memcpy(FMemory + insIndex + int64_t(k) * srcCount, block, size_t(srcCount) * 4);
}

void T32bArray::MulArray(const T32bArray& mulArr, bool) {
    std::vector<uint32_t> other(mulArr.FMemory, mulArr.FMemory + mulArr.FCount);
    std::sort(other.begin(), other.end());
    KeepIf([&](uint32_t v) { return std::binary_search(other.begin(), other.end(), v); });
}

int32_t T32bArray::CountDistinctValue() const {
    std::vector<uint32_t> values(FMemory, FMemory + FCount);
    std::sort(values.begin(), values.end());
    return int32_t(std::unique(values.begin(), values.end()) - values.begin());
}

void T32bArray::IncFillArray(int32_t startValue, int32_t incStep) {
    uint32_t v = uint32_t(startValue);
    for (int32_t i = 0; i < FCount; ++i, v += uint32_t(incStep)) FMemory[i] = v;
}

void T32bArray::IncFillArray(int32_t fillStart, int32_t fillCount, int32_t startValue, int32_t incStep) {
    CheckIndex(fillStart);
    fillCount = std::min(fillCount, FCount - fillStart);
    uint32_t v = uint32_t(startValue);
    for (int32_t i = 0; i < fillCount; ++i, v += uint32_t(incStep)) FMemory[fillStart + i] = v;
}

void T32bArray::AddElem(int32_t index, int32_t value) {
    CheckIndex(index);
    FMemory[index] += uint32_t(value);
}

void T32bArray::AdjustElems(int32_t startIndex, int32_t adjustValue) {
    CheckIndex(startIndex);
    for (int32_t i = startIndex; i < FCount; ++i) FMemory[i] += uint32_t(adjustValue);
}

void T32bArray::AdjustElemsGE(int32_t equalValue, int32_t adjustValue) {
    for (int32_t i = 0; i < FCount; ++i)
        if (int32_t(FMemory[i]) >= equalValue) FMemory[i] += uint32_t(adjustValue);
}

void T32bArray::sAdjustElemsGE(int32_t equalValue, int32_t adjustValue) {
    int32_t index;
    FindFirstBy<int32_t>(equalValue, index);
    for (int32_t i = index; i < FCount; ++i) FMemory[i] += uint32_t(adjustValue);
}

// ---- Ordered operations, once per order

template <class K> void T32bArray::SortBy() {
    if constexpr (std::is_signed_v<K>)
        QuickSortInts(reinterpret_cast<int32_t*>(FMemory), FCount);
    else
        QuickSortDWords(FMemory, FCount);
}

template <class K> bool T32bArray::FindBy(K value, int32_t& index) const {
    if constexpr (std::is_signed_v<K>)
        return BinSearchInt(Keys<K>(), FCount, value, index);
    else
        return BinSearchDWord(Keys<K>(), FCount, value, index);
}

template <class K> bool T32bArray::FindFirstBy(K value, int32_t& index) const {
    const K* keys = Keys<K>();
    index = int32_t(std::lower_bound(keys, keys + FCount, value) - keys);
    return index < FCount && keys[index] == value;
}

template <class K> bool T32bArray::FindLastBy(K value, int32_t& index) const {
    const K* keys = Keys<K>();
    const int32_t upper = int32_t(std::upper_bound(keys, keys + FCount, value) - keys);
    const bool found = upper > 0 && keys[upper - 1] == value;
    index = found ? upper - 1 : upper;
    return found;
}

template <class K> void T32bArray::sRemoveInRangeBy(K rmvMin, K rmvMax) {
    if (rmvMax < rmvMin) return;
    const K* keys = Keys<K>();
    const int32_t from = int32_t(std::lower_bound(keys, keys + FCount, rmvMin) - keys);
    const int32_t to = int32_t(std::upper_bound(keys, keys + FCount, rmvMax) - keys);
    if (to > from) Delete(from, to - from, false);
}

template <class K> void T32bArray::RemoveGEBy(uint32_t equalValue) {
    KeepIf([equalValue](uint32_t v) { return K(v) < K(equalValue); });
}

template <class K> void T32bArray::RemoveInRangeBy(uint32_t rmvMin, uint32_t rmvMax) {
    KeepIf([=](uint32_t v) { return K(v) < K(rmvMin) || K(rmvMax) < K(v); });
}

template <class K> void T32bArray::AddArrayBy(const T32bArray& addArr, bool sorted) {
    if (sorted) {
        for (int32_t i = 0; i < addArr.FCount; ++i) {
            int32_t index;
            const K v = K(addArr.FMemory[i]);
            if (!FindLastBy(v, index)) InsertSlots(index, 1, uint32_t(v));
        }
        return;
    }
    // Unsorted: a sorted copy answers "present?" without a scan per value.
    std::vector<K> present(Keys<K>(), Keys<K>() + FCount);
    std::sort(present.begin(), present.end());
    for (int32_t i = 0; i < addArr.FCount; ++i) {
        const K v = K(addArr.FMemory[i]);
        const auto at = std::lower_bound(present.begin(), present.end(), v);
        if (at != present.end() && *at == v) continue;
        present.insert(at, v);
        AddSlot(uint32_t(v));
    }
}

template <class K> void T32bArray::SubArrayBy(const T32bArray& subArr, bool sorted) {
    for (int32_t i = 0; i < subArr.FCount; ++i) {
        if (sorted) {
            int32_t index;
            if (FindBy(K(subArr.FMemory[i]), index)) Delete(index);
        } else {
            RemoveSlot(subArr.FMemory[i]);
        }
    }
}

template <class K> void T32bArray::ListDistinctBy(T32bArray& destArray) const {
    destArray.Assign(this);
    destArray.SortBy<K>();
    destArray.FCount =
        int32_t(std::unique(destArray.FMemory, destArray.FMemory + destArray.FCount) - destArray.FMemory);
}

#define VT_ORDERED(K)                                                                                                  \
    template void T32bArray::SortBy<K>();                                                                              \
    template bool T32bArray::FindBy<K>(K, int32_t&) const;                                                             \
    template bool T32bArray::FindFirstBy<K>(K, int32_t&) const;                                                        \
    template bool T32bArray::FindLastBy<K>(K, int32_t&) const;                                                         \
    template void T32bArray::sRemoveInRangeBy<K>(K, K);                                                                \
    template void T32bArray::RemoveGEBy<K>(uint32_t);                                                                  \
    template void T32bArray::RemoveInRangeBy<K>(uint32_t, uint32_t);                                                   \
    template void T32bArray::AddArrayBy<K>(const T32bArray&, bool);                                                    \
    template void T32bArray::SubArrayBy<K>(const T32bArray&, bool);                                                    \
    template void T32bArray::ListDistinctBy<K>(T32bArray&) const
VT_ORDERED(int32_t);
VT_ORDERED(uint32_t);
