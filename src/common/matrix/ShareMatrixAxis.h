// The axes of a shared-storage matrix. An axis maps logical indexes (rows or columns) onto physical
// units of the storage (slots or element positions) and counts how many logical indexes use each
// unit. Logical indexes that share a unit share their data; a write first makes its unit private.
#pragma once

#include <functional>

#include "common/collections/CommonArray.h"
#include "common/matrix/MatrixStorage.h"

class TShareMatrixAxis {
public:
    using TNotifyEvent = std::function<void(TShareMatrixAxis& sender)>;

    TShareMatrixAxis() = default;
    TShareMatrixAxis(const TShareMatrixAxis&) = delete;
    TShareMatrixAxis& operator=(const TShareMatrixAxis&) = delete;
    virtual ~TShareMatrixAxis() = default;

    void SetOnChange(TNotifyEvent onChange) { FOnChange = std::move(onChange); }

    virtual void Clear() = 0;
    virtual int32_t GetCount() const = 0;
    virtual void SetCount(int32_t newCount) = 0;
    // The slot's address (slot axis) or the element's byte offset in every slot (element axis).
    virtual uintptr_t GetOffset(int32_t index) const = 0;
    // The distinct units that the logical range uses, in ascending physical order, as offsets.
    virtual void GetOffsets(int32_t fromIndex, int32_t toIndex, TCommonArray& offsets) const = 0;
    virtual void Insert(int32_t insIndex, int32_t insCount) = 0;
    virtual void Delete(int32_t delIndex, int32_t delCount) = 0;
    virtual void Move(int32_t fromIndex, int32_t toIndex, int32_t moveCount) = 0;
    virtual void Exchange(int32_t index1, int32_t index2, int32_t xchgCount) = 0;
    // srcIndex comes to share dstIndex's unit (the data flows from dstIndex to srcIndex).
    virtual void Copy(int32_t srcIndex, int32_t dstIndex) = 0;
    virtual void Duplicate(int32_t srcIndex, int32_t srcCount, int32_t dupCount, int32_t insIndex) = 0;
    // Afterwards no unit used in the range is used outside it.
    virtual void Separate(int32_t fromIndex, int32_t toIndex) = 0;
    // The index gets a unit of its own.
    virtual void Segregate(int32_t sggIndex) = 0;
    virtual void SegregateAll() = 0;
    // Moves the used units to the lowest physical indexes and cuts the storage after them.
    virtual void Pack(bool freeMore) = 0;
    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) const = 0;

protected:
    void DoChange() {
        if (FOnChange) FOnChange(*this);
    }

private:
    TNotifyEvent FOnChange;
};

// The sharing algorithm, written once; the two subclasses give it a physical dimension.
class TMatrixShareAxis : public TShareMatrixAxis {
public:
    explicit TMatrixShareAxis(TMatrixStorage* matrix) : FMatrix(matrix) {}

    TMatrixStorage* Matrix() const noexcept { return FMatrix; }
    // The physical unit of a logical index (index errors as the slot arrays give them).
    int32_t Unit(int32_t index) const { return FMap.Items(index); }
    int32_t UseCount(int32_t unit) const { return FUseCount.Items(unit); }
    bool HasSpace() const noexcept { return FHasSpace; }

    void Clear() override;
    int32_t GetCount() const override { return FMap.Count(); }
    void SetCount(int32_t newCount) override;
    uintptr_t GetOffset(int32_t index) const override { return UnitOffset(Unit(index)); }
    void GetOffsets(int32_t fromIndex, int32_t toIndex, TCommonArray& offsets) const override;
    void Insert(int32_t insIndex, int32_t insCount) override;
    void Delete(int32_t delIndex, int32_t delCount) override;
    void Move(int32_t fromIndex, int32_t toIndex, int32_t moveCount) override;
    void Exchange(int32_t index1, int32_t index2, int32_t xchgCount) override;
    void Copy(int32_t srcIndex, int32_t dstIndex) override;
    void Duplicate(int32_t srcIndex, int32_t srcCount, int32_t dupCount, int32_t insIndex) override;
    void Separate(int32_t fromIndex, int32_t toIndex) override;
    void Segregate(int32_t sggIndex) override;
    void SegregateAll() override;
    void Pack(bool freeMore) override;
    // The map as a slot-array stream; loading checks every entry against the storage.
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) const override { FMap.SaveToStream(stream); }

    // For the matrix: every logical index on unit 0 of a one-unit storage.
    void ResetMap(int32_t count);
    void RecountUses();
    void AssignMap(const TMatrixShareAxis& source);
    void SwapMaps(TMatrixShareAxis& other) noexcept;
    // Points the logical index at another unit, keeping the counts.
    void Remap(int32_t index, int32_t unit);
    // A fresh unit, a copy of fromUnit (or zero for -1), with no use yet.
    int32_t NewUnit(int32_t fromUnit);

protected:
    virtual int32_t UnitCount() const = 0;
    virtual void SetUnitCount(int32_t count) = 0;
    virtual void ZeroUnit(int32_t unit) = 0;
    virtual void CopyUnit(int32_t fromUnit, int32_t toUnit) = 0;
    virtual uintptr_t UnitOffset(int32_t unit) const = 0;

private:
    uint32_t& Uses(int32_t unit) { return FUseCount.Memory()[unit]; }
    void DropUse(int32_t unit);
    void CheckRange(int32_t& fromIndex, int32_t& toIndex) const;

    TMatrixStorage* FMatrix; // not owned
    TCommonArray FMap;       // logical index -> physical unit
    TCommonArray FUseCount;  // physical unit -> number of logical indexes on it
    bool FHasSpace = false;  // a unit with use count 0 may exist
    int32_t FFreeHint = 0;   // no unit below it has use count 0
};

// Rows (or columns) as slots.
class TMatrixShareSlotAxis final : public TMatrixShareAxis {
public:
    using TMatrixShareAxis::TMatrixShareAxis;

protected:
    int32_t UnitCount() const override { return Matrix()->SlotCount(); }
    void SetUnitCount(int32_t count) override { Matrix()->SetSlotCount(count); }
    void ZeroUnit(int32_t unit) override { Matrix()->ZeroSlot(unit); }
    void CopyUnit(int32_t fromUnit, int32_t toUnit) override { Matrix()->CopySlot(fromUnit, toUnit); }
    uintptr_t UnitOffset(int32_t unit) const override { return uintptr_t(Matrix()->Slot(unit)); }
};

// Columns (or rows) as element positions in every slot.
class TMatrixShareElemAxis final : public TMatrixShareAxis {
public:
    using TMatrixShareAxis::TMatrixShareAxis;

protected:
    int32_t UnitCount() const override { return Matrix()->ElemCount(); }
    void SetUnitCount(int32_t count) override { Matrix()->SetElemCount(count); }
    void ZeroUnit(int32_t unit) override { Matrix()->ZeroElem(unit); }
    void CopyUnit(int32_t fromUnit, int32_t toUnit) override { Matrix()->CopyElem(fromUnit, toUnit); }
    uintptr_t UnitOffset(int32_t unit) const override { return uintptr_t(unit) * uintptr_t(Matrix()->ElemSize()); }
};
