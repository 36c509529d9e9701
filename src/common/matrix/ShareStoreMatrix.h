// A two-dimensional matrix of fixed-size elements whose rows and columns share storage: inserting
// many rows costs one physical row, and a copied row shares the first one's storage until either is
// written. Cell (Col, Row) is the element at ElemsMap[c] of slot SlotsMap[r], with (c, r) = (Col, Row)
// while rows are slots, else (Row, Col).
#pragma once

#include <cstring>
#include <memory>

#include "common/matrix/ShareMatrixAxis.h"

class TShareStoreMatrix {
public:
    // 1 <= elemSize <= 0xFFFF; rows are slots.
    explicit TShareStoreMatrix(int32_t elemSize, TElemType elemType = etBinary);
    TShareStoreMatrix(const TShareStoreMatrix&) = delete;
    TShareStoreMatrix& operator=(const TShareStoreMatrix&) = delete;
    virtual ~TShareStoreMatrix();

    TMatrixShareAxis* ColAxis() const noexcept { return FColAxis; }
    TMatrixShareAxis* RowAxis() const noexcept { return FRowAxis; }
    const TMatrixStorage& Storage() const noexcept { return *FMatrix; }
    TElemType ElemType() const noexcept { return FMatrix->ElemType(); }
    // Empties the matrix: elements of another type cannot be kept.
    void SetElemType(TElemType elemType);
    int32_t ElemSize() const noexcept { return FMatrix->ElemSize(); }
    bool RowIsSlot() const noexcept { return FRowIsSlot; }
    int32_t ColCount() const noexcept { return FColAxis->GetCount(); }
    int32_t RowCount() const noexcept { return FRowAxis->GetCount(); }
    void SetColCount(int32_t count) { FColAxis->SetCount(count); }
    void SetRowCount(int32_t count) { FRowAxis->SetCount(count); }

    // One physical cell that every column and row maps to.
    void Reset(int32_t colCount, int32_t rowCount);
    void Clear();
    void Assign(const TShareStoreMatrix& source);
    // Toggles which axis is the slots; the cells keep their values.
    void Reverse();
    void Pack();

    // Storage, int32 RowIsSlot, element axis, slot axis; saving packs first. Loading checks every
    // count and map entry, and keeps the matrix as it was when the stream is refused.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream);

    uint8_t* GetElemPtr(int32_t col, int32_t row) const;
    // Makes column col and row row private, so that a write to the cell changes nothing else.
    void SegregateCell(int32_t col, int32_t row);
    // Copies the source rectangle sl..sr x st..sb to dl, dt; nothing when it does not fit.
    void CopyData(const TShareStoreMatrix& srcData, int32_t sl, int32_t st, int32_t sr, int32_t sb, int32_t dl,
                  int32_t dt);

private:
    // The cell of a column unit and a row unit.
    uint8_t* UnitCell(int32_t colUnit, int32_t rowUnit) const {
        return FRowIsSlot ? FMatrix->Elem(rowUnit, colUnit) : FMatrix->Elem(colUnit, rowUnit);
    }
    void BindRoles();

    std::unique_ptr<TMatrixStorage> FMatrix;
    std::unique_ptr<TMatrixShareElemAxis> FElemAxis;
    std::unique_ptr<TMatrixShareSlotAxis> FSlotAxis;
    bool FRowIsSlot = true;
    TMatrixShareAxis* FColAxis = nullptr;
    TMatrixShareAxis* FRowAxis = nullptr;
};

// The int32 matrix.
class TCommonMatrix : public TShareStoreMatrix {
public:
    TCommonMatrix() : TShareStoreMatrix(4) {}

    int32_t GetItems(int32_t col, int32_t row) const {
        int32_t value;
        std::memcpy(&value, GetElemPtr(col, row), 4);
        return value;
    }
    // Copy on write: the column and the row are made private first.
    void SetItems(int32_t col, int32_t row, int32_t value) {
        SegregateCell(col, row);
        std::memcpy(GetElemPtr(col, row), &value, 4);
    }
};
