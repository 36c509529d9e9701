// A growable array of 32-bit slots. A slot is read and written through one of four views: a signed
// integer (int32_t), an unsigned integer (uint32_t), a pointer and an object pointer. The view is the
// template argument of the typed operations, so each operation is written once: Add(5) uses the
// integer view, Add(5u) the unsigned one, Add(object) the pointer view, and Sort<uint32_t>() names it.
// The view also decides the order of sorting and of the sorted-array operations (prefix s, the Finds):
// signed for the integer view, unsigned for the others.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "common/collections/DynArrError.h"

template <class V>
concept SlotValue = sizeof(V) == 4 && (std::is_integral_v<V> || std::is_pointer_v<V>);

// The order of a view: int32_t for signed integers, uint32_t for everything else.
template <SlotValue V> using SlotOrder = std::conditional_t<std::is_signed_v<V>, int32_t, uint32_t>;

class T32bArray {
public:
    explicit T32bArray(int32_t initCapacity = 0);
    virtual ~T32bArray();
    T32bArray(const T32bArray&) = delete;
    T32bArray& operator=(const T32bArray&) = delete;

    // ---- Size and storage
    int32_t Count() const noexcept { return FCount; }
    void SetCount(int32_t newCount) { AdjustCount(newCount, true); }
    int32_t Capacity() const noexcept { return FCapacity; }
    void SetCapacity(int32_t newCapacity); // exact; a value below Count is ignored
    uint32_t* Memory() const noexcept { return FMemory; }
    int32_t DataSize() const noexcept { return FCount * 4; }
    int32_t MemSize() const noexcept { return FCapacity * 4; }
    bool IsEmpty() const noexcept { return FCount == 0; }

    void Clear(bool freeMem = false);
    // Exchanges the contents with an array of the same class (their memory comes from the same heap).
    void Swap(T32bArray& other) noexcept {
        std::swap(FCount, other.FCount), std::swap(FCapacity, other.FCapacity), std::swap(FMemory, other.FMemory);
    }
    void Reset(bool resetStorage = false) { Clear(resetStorage); }
    // A negative count is ignored; growth is zero-filled when doZero.
    void AdjustCount(int32_t newCount, bool doZero);
    void AdjustCapacity(int32_t newCapacity); // rounded; ignored below Count
    void FreeMore();

    // ---- Slots through a view
    template <SlotValue V = int32_t> V Get(int32_t index) const {
        CheckIndex(index);
        return FromSlot<V>(FMemory[index]);
    }
    template <SlotValue V> void SetItems(int32_t index, V value) {
        CheckIndex(index);
        FMemory[index] = ToSlot(value);
    }
    int32_t Items(int32_t index) const { return Get<int32_t>(index); }
    uint32_t Items1(int32_t index) const { return Get<uint32_t>(index); }
    void* Items2(int32_t index) const { return Get<void*>(index); }
    template <class T> T* Items3(int32_t index) const { return Get<T*>(index); }
    template <SlotValue V = int32_t> V First() const { return Get<V>(0); }
    template <SlotValue V = int32_t> V Last() const { return Get<V>(FCount - 1); }
    uint32_t First1() const { return First<uint32_t>(); }
    uint32_t Last1() const { return Last<uint32_t>(); }
    void* First2() const { return First<void*>(); }
    void* Last2() const { return Last<void*>(); }
    template <class T> T* First3() const { return First<T*>(); }
    template <class T> T* Last3() const { return Last<T*>(); }

    // ---- Operations in any order
    template <SlotValue V> int32_t Add(V value) { return AddSlot(ToSlot(value)); }
    template <SlotValue V> int32_t Push(V value) { return AddSlot(ToSlot(value)); }
    template <SlotValue V> void Insert(int32_t index, V value) { InsertSlots(index, 1, ToSlot(value)); }
    template <SlotValue V> void Insert(int32_t index, int32_t count, V value) {
        InsertSlots(index, count, ToSlot(value));
    }
    void Delete(int32_t index, bool freeMore = false) { Delete(index, 1, freeMore); }
    void Delete(int32_t index, int32_t count, bool freeMore); // cut to the end
    // Appends fromValue .. toValue; returns the index of the first. toValue < fromValue raises.
    int32_t AddRange(int32_t fromValue, int32_t toValue);
    template <SlotValue V> int32_t IndexOf(V value) const { return IndexOfSlot(ToSlot(value)); }
    template <SlotValue V> bool InArray(V value) const { return IndexOf(value) >= 0; }
    template <SlotValue V> int32_t Search(int32_t start, V value) const { return SearchSlot(start, ToSlot(value)); }
    int32_t SearchMismatch(int32_t startIndex, int32_t value) const;
    template <SlotValue V> int32_t Remove(V value) { return RemoveSlot(ToSlot(value)); }
    template <SlotValue V> void RemoveAll(V value) { RemoveAllSlots(ToSlot(value)); }
    template <SlotValue V> void Replace(V oldValue, V newValue) { ReplaceSlots(ToSlot(oldValue), ToSlot(newValue)); }
    // The block ends up starting at toIndex (cut to the end; nothing when toIndex lies inside it).
    void Move(int32_t fromIndex, int32_t toIndex, int32_t moveCount = 1);
    // Swaps two blocks (cut to the end; nothing when they overlap).
    void Exchange(int32_t index1, int32_t index2, int32_t xchgCount = 1);
    template <SlotValue V = int32_t> void Sort() { SortBy<SlotOrder<V>>(); }
    template <SlotValue V = int32_t> V GetTop() const { return Last<V>(); }
    template <SlotValue V = int32_t> V Pop() {
        const V top = Last<V>();
        --FCount;
        return top;
    }
    void Assign(const T32bArray* source);
    bool Compare(const T32bArray* source) const;
    // Copies source[fromIndex ...] over this[toIndex ...]; copyCount 0 or too large = to source's end.
    void CopyFrom(const T32bArray& source, int32_t fromIndex, int32_t toIndex, int32_t copyCount);
    // Inserts dupCount copies of the block at insIndex, which must not lie strictly inside the block.
    void Duplicate(int32_t srcIndex, int32_t srcCount, int32_t dupCount, int32_t insIndex);
    template <SlotValue V = int32_t> void AddArray(const T32bArray& addArr, bool sorted) {
        AddArrayBy<SlotOrder<V>>(addArr, sorted);
    }
    template <SlotValue V = int32_t> void SubArray(const T32bArray& subArr, bool sorted) {
        SubArrayBy<SlotOrder<V>>(subArr, sorted);
    }
    void MulArray(const T32bArray& mulArr, bool sorted = false); // keeps the values that occur in mulArr
    template <SlotValue V = int32_t> void ListDistinctValue(T32bArray& destArray) const {
        ListDistinctBy<SlotOrder<V>>(destArray);
    }
    int32_t CountDistinctValue() const;
    template <SlotValue V = int32_t> void RemoveDuplicateValues() { ListDistinctBy<SlotOrder<V>>(*this); }
    void IncFillArray(int32_t startValue, int32_t incStep);
    void IncFillArray(int32_t fillStart, int32_t fillCount, int32_t startValue, int32_t incStep);
    void IncElem(int32_t index) { AddElem(index, 1); }
    void DecElem(int32_t index) { AddElem(index, -1); }
    void AddElem(int32_t index, int32_t value);
    void AdjustElems(int32_t startIndex, int32_t adjustValue);
    void AdjustElemsGE(int32_t equalValue, int32_t adjustValue); // signed
    template <SlotValue V> void RemoveElemsGE(V equalValue) { RemoveGEBy<SlotOrder<V>>(ToSlot(equalValue)); }
    template <SlotValue V> void RemoveElemsInRange(V rmvMin, V rmvMax) {
        RemoveInRangeBy<SlotOrder<V>>(ToSlot(rmvMin), ToSlot(rmvMax));
    }

    // ---- Arrays kept sorted in the view's order
    // True when found (index = some index of it), else index = the insertion point.
    template <SlotValue V> bool Find(V value, int32_t& index) const { return FindBy(Key(value), index); }
    template <SlotValue V> bool FindFirst(V value, int32_t& index) const { return FindFirstBy(Key(value), index); }
    template <SlotValue V> bool FindLast(V value, int32_t& index) const { return FindLastBy(Key(value), index); }
    template <SlotValue V> int32_t sIndexOf(V value) const {
        int32_t index;
        return Find(value, index) ? index : -1;
    }
    template <SlotValue V> bool sInArray(V value) const {
        int32_t index;
        return Find(value, index);
    }
    // Inserts at FindLast's index; returns it.
    template <SlotValue V> int32_t sAdd(V value) {
        int32_t index;
        FindLast(value, index);
        InsertSlots(index, 1, ToSlot(value));
        return index;
    }
    template <SlotValue V> int32_t sAddNoDup(V value) {
        int32_t index;
        if (!Find(value, index)) InsertSlots(index, 1, ToSlot(value));
        return index;
    }
    template <SlotValue V> int32_t sRemove(V value) {
        int32_t index;
        if (!Find(value, index)) return -1;
        Delete(index);
        return index;
    }
    template <SlotValue V> void sRemoveAll(V value) { sRemoveInRangeBy(Key(value), Key(value)); }
    void sAdjustElemsGE(int32_t equalValue, int32_t adjustValue);
    template <SlotValue V> void sRemoveElemsGE(V equalValue) {
        int32_t index;
        FindFirst(equalValue, index);
        AdjustCount(index, false);
    }
    // Removes every value in rmvMin .. rmvMax.
    template <SlotValue V> void sRemoveElemsInRange(V rmvMin, V rmvMax) { sRemoveInRangeBy(Key(rmvMin), Key(rmvMax)); }

    // ---- Storage hooks
    // Allocates (current capacity 0), frees (new capacity 0) or reallocates the slots. The base uses
    // the general-purpose heap and leaves growth undefined.
    virtual uint32_t* ReallocItems(uint32_t* memory, int32_t newCapacity);
    // A new array of the same class holding a copy of the range (copyCount 0 = to the end).
    virtual std::unique_ptr<T32bArray> MakeCopy(int32_t copyFromIndex, int32_t copyCount = 0) const;

    template <SlotValue V> static uint32_t ToSlot(V value) noexcept {
        if constexpr (std::is_pointer_v<V>)
            return uint32_t(reinterpret_cast<uintptr_t>(value));
        else
            return uint32_t(value);
    }
    template <SlotValue V> static V FromSlot(uint32_t slot) noexcept {
        if constexpr (std::is_pointer_v<V>)
            return reinterpret_cast<V>(uintptr_t(slot));
        else
            return V(slot);
    }

protected:
    virtual std::unique_ptr<T32bArray> NewEmpty() const;
    void CheckIndex(int32_t index) const {
        if (uint32_t(index) >= uint32_t(FCount)) RaiseSlotIndexError(index);
    }
    void GrowTo(int32_t needed);

private:
    template <SlotValue V> static SlotOrder<V> Key(V value) noexcept { return SlotOrder<V>(ToSlot(value)); }
    template <class K> const K* Keys() const noexcept { return reinterpret_cast<const K*>(FMemory); }

    int32_t AddSlot(uint32_t value);
    void InsertSlots(int32_t index, int32_t count, uint32_t value);
    int32_t IndexOfSlot(uint32_t value) const;
    int32_t SearchSlot(int32_t start, uint32_t value) const;
    int32_t RemoveSlot(uint32_t value);
    void RemoveAllSlots(uint32_t value);
    void ReplaceSlots(uint32_t oldValue, uint32_t newValue);
    // Keeps the slots for which keep(value) holds, in order.
    template <class Pred> void KeepIf(Pred keep);

    template <class K> void SortBy();
    template <class K> bool FindBy(K value, int32_t& index) const;
    template <class K> bool FindFirstBy(K value, int32_t& index) const;
    template <class K> bool FindLastBy(K value, int32_t& index) const;
    template <class K> void sRemoveInRangeBy(K rmvMin, K rmvMax);
    template <class K> void RemoveGEBy(uint32_t equalValue);
    template <class K> void RemoveInRangeBy(uint32_t rmvMin, uint32_t rmvMax);
    template <class K> void AddArrayBy(const T32bArray& addArr, bool sorted);
    template <class K> void SubArrayBy(const T32bArray& subArr, bool sorted);
    template <class K> void ListDistinctBy(T32bArray& destArray) const;

    int32_t FCount = 0;
    int32_t FCapacity = 0;
    uint32_t* FMemory = nullptr;
};

// The count of an array that may be missing.
inline int32_t CountOf(const T32bArray* array) noexcept { return array ? array->Count() : 0; }
