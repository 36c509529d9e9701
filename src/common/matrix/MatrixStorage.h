// The physical data of a shared-storage matrix: SlotCount slots of ElemCount elements each, all in
// one bump allocator that is freed in one step. Two axes map logical rows and columns onto slots and
// element positions; this class knows nothing of them.
#pragma once

#include <cstdint>
#include <memory>

#include "common/memory/MemAllocator.h"
#include "runtime/Exception.h"
#include "runtime/Stream.h"

VT_EXCEPTION(EMatrix, Exception);

enum TElemType {
    etBinary,    // plain bytes
    etString,    // a TSharedString reference (nil = empty)
    etInterface, // an IUnknown reference (nil = none)
    etCustom,    // plain bytes, no reference handling
};

// The element of an etString storage: a counted, immutable text shared by every element that holds it.
struct TSharedString {
    long RefCount;
    String Text;
};

class TMatrixStorage {
public:
    static constexpr int32_t StreamMark = 0x00220010;
    static constexpr int64_t MaxBytes = 0x20000000; // 512 MB of elements in all

    explicit TMatrixStorage(int32_t elemSize = 4, TElemType elemType = etBinary);
    TMatrixStorage(const TMatrixStorage&) = delete;
    TMatrixStorage& operator=(const TMatrixStorage&) = delete;
    virtual ~TMatrixStorage();

    int32_t ElemSize() const noexcept { return FElemSize; }
    void SetElemSize(int32_t elemSize); // frees all slots first
    TElemType ElemType() const noexcept { return FElemType; }
    void SetElemType(TElemType elemType); // frees all slots first
    int32_t SlotCount() const noexcept { return FSlotCount; }
    void SetSlotCount(int32_t slotCount);
    int32_t ElemCount() const noexcept { return FElemCount; }
    void SetElemCount(int32_t elemCount);
    int32_t SlotSize() const noexcept { return FElemCount * FElemSize; }

    // New references on n elements at p after a bytewise copy / releases them (strings, interfaces).
    virtual void AddRefElems(uint8_t* p, int32_t n);
    virtual void ReleaseElems(uint8_t* p, int32_t n);

    void Reset(int32_t elemCount, int32_t slotCount);
    void Clear();
    void ZeroSlot(int32_t slotIndex);
    void ZeroElem(int32_t elemIndex);
    void CopySlot(int32_t fromIndex, int32_t toIndex);
    void CopyElem(int32_t fromIndex, int32_t toIndex);
    bool GetSlotOffset(int32_t index, uint8_t*& buffer) const;
    bool GetElemOffset(int32_t index, int32_t& offset) const;
    // The slot's memory; the index is an internal invariant.
    uint8_t* Slot(int32_t index) const;
    uint8_t* Elem(int32_t slot, int32_t elem) const { return Slot(slot) + elem * FElemSize; }
    // Replaces one element by another's value, keeping the references right.
    void CopyElemValue(uint8_t* target, const uint8_t* source);

    void Assign(const TMatrixStorage& source);
    // Transposes: slot s, element e becomes slot e, element s.
    void Reverse();
    void Swap(TMatrixStorage& other) noexcept;

    // Mark, ElemSize, ElemCount, SlotCount, then the raw slots. Only storages of plain bytes have a
    // stream form: references mean nothing outside the process.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

private:
    static void CheckSize(int64_t slots, int64_t elems, int64_t elemSize);
    void FreeSlots();
    void GrowSlotList(int32_t capacity);

    int32_t FElemSize;
    TElemType FElemType;
    std::unique_ptr<TMemAllocator> FMemMgr;
    uint8_t** FSlots = nullptr; // from GlobalHeap; entries past FSlotCount are zeroed spares or nil
    int32_t FSlotCount = 0;
    int32_t FSlotCapacity = 0;
    int32_t FElemCount = 0;
};
