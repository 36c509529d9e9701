#include "common/matrix/MatrixStorage.h"

#include <cstring>
#include <utility>
#include <vector>

#include "common/memory/HeapAllocator.h"
#include "common/text/MathUtils.h"
#include "runtime/Format.h"
#include "runtime/Windows.h"

namespace {

void AddRefStrings(uint8_t* p, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        TSharedString* s;
        std::memcpy(&s, p + i * 4, 4);
        if (s) ++s->RefCount;
    }
}

void ReleaseStrings(uint8_t* p, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        TSharedString* s;
        std::memcpy(&s, p + i * 4, 4);
        if (s && --s->RefCount == 0) delete s;
    }
}

void AddRefInterfaces(uint8_t* p, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        IUnknown* u;
        std::memcpy(&u, p + i * 4, 4);
        if (u) u->AddRef();
    }
}

void ReleaseInterfaces(uint8_t* p, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        IUnknown* u;
        std::memcpy(&u, p + i * 4, 4);
        if (u) u->Release();
    }
}

} // namespace

TMatrixStorage::TMatrixStorage(int32_t elemSize, TElemType elemType)
    : FElemSize(elemSize), FElemType(elemType), FMemMgr(std::make_unique<TMemAllocator>()) {
    VT_ASSERT(elemSize > 0);
    VT_ASSERT((elemType != etString && elemType != etInterface) || elemSize == 4);
}

TMatrixStorage::~TMatrixStorage() {
    try {
        Clear();
    } catch (...) {
    }
}

void TMatrixStorage::CheckSize(int64_t slots, int64_t elems, int64_t elemSize) {
    if (slots * elems * elemSize > MaxBytes) throw EOutOfMemory(L"矩阵元素过多，不能分配足够的内存！");
}

void TMatrixStorage::AddRefElems(uint8_t* p, int32_t n) {
    if (n <= 0) return;
    if (FElemType == etString) AddRefStrings(p, n);
    if (FElemType == etInterface) AddRefInterfaces(p, n);
}

void TMatrixStorage::ReleaseElems(uint8_t* p, int32_t n) {
    if (n <= 0) return;
    if (FElemType == etString) ReleaseStrings(p, n);
    if (FElemType == etInterface) ReleaseInterfaces(p, n);
}

void TMatrixStorage::FreeSlots() {
    FMemMgr->FreeAll();
    GlobalHeap().FreeAndNil(FSlots);
    FSlotCount = FSlotCapacity = 0;
}

void TMatrixStorage::SetElemSize(int32_t elemSize) {
    VT_ASSERT(elemSize > 0);
    Clear();
    FElemSize = elemSize;
}

void TMatrixStorage::SetElemType(TElemType elemType) {
    VT_ASSERT((elemType != etString && elemType != etInterface) || FElemSize == 4);
    Clear();
    FElemType = elemType;
}

void TMatrixStorage::Clear() {
    for (int32_t i = 0; i < FSlotCount; ++i) ReleaseElems(FSlots[i], FElemCount);
    FreeSlots();
    FElemCount = 0;
}

void TMatrixStorage::Reset(int32_t elemCount, int32_t slotCount) {
    VT_ASSERT(elemCount >= 0 && slotCount >= 0);
    Clear();
    SetElemCount(elemCount);
    SetSlotCount(slotCount);
}

void TMatrixStorage::GrowSlotList(int32_t capacity) {
    if (capacity <= FSlotCapacity) return;
    capacity = RoundAllocSize(capacity);
    FSlots = static_cast<uint8_t**>(FSlots ? GlobalHeap().ReAlloc(FSlots, capacity * 4, true)
                                           : GlobalHeap().Alloc(capacity * 4));
    FSlotCapacity = capacity;
}

void TMatrixStorage::SetSlotCount(int32_t slotCount) {
    VT_ASSERT(slotCount >= 0);
    if (slotCount == FSlotCount) return;
    if (slotCount == 0) {
        for (int32_t i = 0; i < FSlotCount; ++i) ReleaseElems(FSlots[i], FElemCount);
        FreeSlots();
        return;
    }
    if (slotCount < FSlotCount) {
        // The removed slots stay allocated, zeroed, for the next growth.
        for (int32_t i = slotCount; i < FSlotCount; ++i) ZeroSlot(i);
        FSlotCount = slotCount;
        return;
    }
    CheckSize(slotCount, FElemCount, FElemSize);
    GrowSlotList(slotCount);
    for (int32_t i = FSlotCount; i < slotCount; ++i)
        if (!FSlots[i]) FSlots[i] = static_cast<uint8_t*>(FMemMgr->AllocMem(SlotSize()));
    FSlotCount = slotCount;
}

void TMatrixStorage::SetElemCount(int32_t elemCount) {
    VT_ASSERT(elemCount >= 0);
    if (elemCount == FElemCount) return;
    CheckSize(FSlotCount, elemCount, FElemSize);
    auto memMgr = std::make_unique<TMemAllocator>();
    const int32_t keep = std::min(elemCount, FElemCount) * FElemSize;
    for (int32_t i = 0; i < FSlotCount; ++i) {
        auto* slot = static_cast<uint8_t*>(memMgr->AllocMem(elemCount * FElemSize));
        if (keep) std::memcpy(slot, FSlots[i], size_t(keep));
        if (elemCount < FElemCount) ReleaseElems(FSlots[i] + keep, FElemCount - elemCount);
        FSlots[i] = slot;
    }
    for (int32_t i = FSlotCount; i < FSlotCapacity; ++i) FSlots[i] = nullptr; // spares were in the old allocator
    FMemMgr = std::move(memMgr);
    FElemCount = elemCount;
}

uint8_t* TMatrixStorage::Slot(int32_t index) const {
    VT_ASSERT(uint32_t(index) < uint32_t(FSlotCount));
    return FSlots[index];
}

void TMatrixStorage::ZeroSlot(int32_t slotIndex) {
    uint8_t* slot = Slot(slotIndex);
    ReleaseElems(slot, FElemCount);
    if (SlotSize()) std::memset(slot, 0, size_t(SlotSize()));
}

void TMatrixStorage::ZeroElem(int32_t elemIndex) {
    VT_ASSERT(uint32_t(elemIndex) < uint32_t(FElemCount));
    for (int32_t i = 0; i < FSlotCount; ++i) {
        uint8_t* p = FSlots[i] + elemIndex * FElemSize;
        ReleaseElems(p, 1);
        std::memset(p, 0, size_t(FElemSize));
    }
}

void TMatrixStorage::CopySlot(int32_t fromIndex, int32_t toIndex) {
    if (fromIndex == toIndex) return;
    uint8_t *from = Slot(fromIndex), *to = Slot(toIndex);
    ReleaseElems(to, FElemCount);
    if (SlotSize()) std::memcpy(to, from, size_t(SlotSize()));
    AddRefElems(to, FElemCount);
}

void TMatrixStorage::CopyElem(int32_t fromIndex, int32_t toIndex) {
    VT_ASSERT(uint32_t(fromIndex) < uint32_t(FElemCount) && uint32_t(toIndex) < uint32_t(FElemCount));
    if (fromIndex == toIndex) return;
    for (int32_t i = 0; i < FSlotCount; ++i)
        CopyElemValue(FSlots[i] + toIndex * FElemSize, FSlots[i] + fromIndex * FElemSize);
}

void TMatrixStorage::CopyElemValue(uint8_t* target, const uint8_t* source) {
    if (target == source) return;
    if (FElemType != etString && FElemType != etInterface) {
        std::memcpy(target, source, size_t(FElemSize));
        return;
    }
    // A reference: take the new one first, since the target may hold the last one to the same value.
    uint8_t value[4];
    std::memcpy(value, source, 4);
    AddRefElems(value, 1);
    ReleaseElems(target, 1);
    std::memcpy(target, value, 4);
}

bool TMatrixStorage::GetSlotOffset(int32_t index, uint8_t*& buffer) const {
    if (uint32_t(index) >= uint32_t(FSlotCount)) return false;
    buffer = FSlots[index];
    return true;
}

bool TMatrixStorage::GetElemOffset(int32_t index, int32_t& offset) const {
    if (uint32_t(index) >= uint32_t(FElemCount)) return false;
    offset = index * FElemSize;
    return true;
}

void TMatrixStorage::Swap(TMatrixStorage& other) noexcept {
    std::swap(FElemSize, other.FElemSize);
    std::swap(FElemType, other.FElemType);
    std::swap(FMemMgr, other.FMemMgr);
    std::swap(FSlots, other.FSlots);
    std::swap(FSlotCount, other.FSlotCount);
    std::swap(FSlotCapacity, other.FSlotCapacity);
    std::swap(FElemCount, other.FElemCount);
}

void TMatrixStorage::Assign(const TMatrixStorage& source) {
    if (&source == this) return;
    TMatrixStorage copy(source.FElemSize, source.FElemType);
    copy.Reset(source.FElemCount, source.FSlotCount);
    for (int32_t i = 0; i < source.FSlotCount; ++i) {
        if (!source.SlotSize()) break;
        std::memcpy(copy.FSlots[i], source.FSlots[i], size_t(source.SlotSize()));
        copy.AddRefElems(copy.FSlots[i], copy.FElemCount);
    }
    Swap(copy);
}

void TMatrixStorage::Reverse() {
    TMatrixStorage turned(FElemSize, FElemType);
    turned.Reset(FSlotCount, FElemCount);
    for (int32_t s = 0; s < FSlotCount; ++s)
        for (int32_t e = 0; e < FElemCount; ++e) std::memcpy(turned.Elem(e, s), Elem(s, e), size_t(FElemSize));
    // The references moved with the bytes: the old storage must not release them.
    FMemMgr->FreeAll();
    GlobalHeap().FreeAndNil(FSlots);
    FSlotCount = FSlotCapacity = FElemCount = 0;
    Swap(turned);
}

void TMatrixStorage::SaveToStream(TStream& stream) const {
    if (FElemType == etString || FElemType == etInterface) throw EMatrix(L"字符串或接口元素的矩阵没有数据流形式");
    const int32_t head[4] = {StreamMark, FElemSize, FElemCount, FSlotCount};
    stream.WriteBuffer(head, sizeof head);
    for (int32_t i = 0; i < FSlotCount; ++i) stream.WriteBuffer(FSlots[i], SlotSize());
}

void TMatrixStorage::LoadFromStream(TStream& stream) {
    if (FElemType == etString || FElemType == etInterface) throw EMatrix(L"字符串或接口元素的矩阵没有数据流形式");
    if (stream.ReadValue<int32_t>() != StreamMark) throw EMatrix(L"数据流读取错误，非矩阵数据");
    const int32_t elemSize = stream.ReadValue<int32_t>();
    if (elemSize != FElemSize)
        throw EMatrix(Format(L"元素大小〖%d〗不匹配〖%d〗，来自对象 %s(%x).LoadFromStream", elemSize, FElemSize,
                             L"TMatrixStorage", unsigned(uintptr_t(this))));
    const int32_t elemCount = stream.ReadValue<int32_t>();
    const int32_t slotCount = stream.ReadValue<int32_t>();
    const int64_t left = stream.GetSize() - stream.GetPosition();
    // A saved storage is packed: its axis maps, which follow, use every slot and element, so neither
    // count can pass a quarter of what is left, even when the other is 0.
    if (elemCount < 0 || slotCount < 0 || elemCount > left / 4 || slotCount > left / 4 ||
        int64_t(elemCount) * slotCount * elemSize > left)
        throw EMatrix(Format(L"数据流读取错误，矩阵大小〖%d x %d〗无效", elemCount, slotCount));
    TMatrixStorage loaded(FElemSize, FElemType);
    loaded.Reset(elemCount, slotCount);
    for (int32_t i = 0; i < slotCount; ++i) stream.ReadBuffer(loaded.FSlots[i], loaded.SlotSize());
    Swap(loaded);
}
