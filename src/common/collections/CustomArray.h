// Arrays of fixed-size records on the library's private heap, and the record array kept sorted by
// an int32 key that precedes each record's data.
#pragma once

#include <cstdint>

#include "common/collections/DynArrError.h"

class TCustomArray {
public:
    TCustomArray() = default;
    virtual ~TCustomArray();
    TCustomArray(const TCustomArray&) = delete;
    TCustomArray& operator=(const TCustomArray&) = delete;

    uint8_t* Memory() const noexcept { return FMemory; }
    int32_t ItemSize() const noexcept { return FItemSize; }
    int32_t DataSize() const noexcept { return FItemSize * FCount; }
    int32_t Count() const noexcept { return FCount; }
    void SetCount(int32_t newCount); // growth zero-filled; 0 frees the memory
    int32_t Capacity() const noexcept { return FCapacity; }
    void SetCapacity(int32_t newCapacity);

    void Clear(); // count 0, memory freed

    virtual void ReallocItems(int32_t newByteSize);
    virtual void Assign(const TCustomArray& source);
    virtual bool Compare(const TCustomArray& source) const;

protected:
    // Sizes below 1 raise; a new size empties the array.
    void SetItemSize(int32_t itemSize);
    uint8_t* GetItemPtr(int32_t index) const;
    // Opens a zeroed item at index (0 <= index <= Count) and returns its address.
    uint8_t* InsertItem(int32_t index);
    void DeleteItem(int32_t index) { DeleteItems(index, 1); }
    void DeleteItems(int32_t index, int32_t count); // cut to the end
    // The first item whose `length` bytes at `offset` equal `data`, or -1.
    int32_t IndexOfMem(int32_t offset, int32_t length, const void* data) const;
    using TItemCompare = int (*)(const void* item1, const void* item2, void* context);
    void QuickSortItems(TItemCompare compare, void* context);

private:
    void CheckItemSize() const;
    void QuickSortRange(int32_t lo, int32_t hi, TItemCompare compare, void* context, uint8_t* swapBuffer);

    uint8_t* FMemory = nullptr;
    int32_t FCapacity = 0;
    int32_t FCount = 0;
    int32_t FItemSize = 0;
};

// Items are an int32 key followed by DataSize bytes, in ascending key order; equal keys keep the
// order in which they were added.
class TIntKeyArray : public TCustomArray {
public:
    int32_t DataSize() const noexcept { return FDataSize; }
    void SetDataSize(int32_t dataSize); // > 0: items become dataSize + 4 bytes
    void Assign(const TCustomArray& source) override;

    int32_t Add(int32_t theKey) { return AddData(theKey, nullptr); }
    int32_t AddData(int32_t theKey, const void* dataPtr);
    int32_t AddNoDup(int32_t theKey) { return AddDataNoDup(theKey, nullptr); }
    int32_t AddDataNoDup(int32_t theKey, const void* dataPtr);
    void Insert(int32_t index, int32_t theKey) { InsertData(index, theKey, nullptr); }
    void InsertData(int32_t index, int32_t theKey, const void* dataPtr); // ignores the order
    void Delete(int32_t index) { DeleteItem(index); }
    int32_t Remove(int32_t theKey);
    int32_t RemoveAll(int32_t theKey); // returns how many
    int32_t IndexOf(int32_t theKey) const;
    int32_t IndexOfData(const void* dataPtr) const;
    bool Find(int32_t theKey, int32_t& index) const;
    bool FindFirst(int32_t theKey, int32_t& index) const;
    bool FindLast(int32_t theKey, int32_t& index) const;
    void* DataPtrByKey(int32_t theKey) const;
    void Sort();

    int32_t Keys(int32_t index) const;
    void* DataPtr(int32_t index) const { return GetItemPtr(index) + 4; }

private:
    int32_t KeyAt(int32_t index) const noexcept;
    int32_t LowerBound(int32_t theKey) const noexcept;
    int32_t UpperBound(int32_t theKey) const noexcept;

    int32_t FDataSize = 0;
};

// Negative, zero or positive as the first key is below, equal to or above the second.
int CompareIntKey(const void* item1, const void* item2, void* context);
