/*
 * Each axis turns a logical index into a physical unit, and the pair of units picks one element in
 * a single storage object. FColAxis and FRowAxis are borrowed pointers that tell which of the two
 * owned axes serves the columns and which the rows. Reads go straight through the maps, while a
 * writer first makes the touched units private. CopyData works on distinct unit pairs, so indexes
 * that share storage on both sides cost one copy.
 */
#include "common/matrix/ShareStoreMatrix.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "runtime/Format.h"

namespace {

// The casts through uint32_t keep a negative b from spreading its sign bits over the half that
// holds a; (1, 2) gives 0x0000000100000002.
uint64_t PairKey(int32_t a, int32_t b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }

// Pairs the source units of one axis with the destination units that receive them, giving a
// destination unit of its own to every destination index whose unit already receives another
// source unit. Returns the distinct (source unit, destination unit) pairs.
std::vector<std::pair<int32_t, int32_t>> PairUnits(const TMatrixShareAxis& src, TMatrixShareAxis& dst, int32_t s0,
                                                   int32_t d0, int32_t n) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    std::unordered_map<int32_t, int32_t> pairedSource; // destination unit -> its source unit
    std::unordered_map<uint64_t, int32_t> movedTo;     // (source, old destination) -> new destination
    std::unordered_set<uint64_t> seen;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t s = src.Unit(s0 + k);
        int32_t d = dst.Unit(d0 + k);
        // An earlier index with the same source and old destination was already moved, so this one
        // follows it and both go on sharing storage.
        if (auto m = movedTo.find(PairKey(s, d)); m != movedTo.end()) {
            dst.Remap(d0 + k, m->second);
            d = m->second;
        }
        if (seen.count(PairKey(s, d))) continue;
        // One destination unit cannot hold two sources. With source units 5, 6 and destination
        // units 3, 3, the first index pairs 5 with 3 and the second gets a fresh unit for 6.
        if (auto p = pairedSource.find(d); p != pairedSource.end() && p->second != s) {
            const int32_t fresh = dst.NewUnit(d);
            dst.Remap(d0 + k, fresh);
            movedTo[PairKey(s, d)] = fresh;
            d = fresh;
        }
        pairedSource[d] = s;
        seen.insert(PairKey(s, d));
        pairs.emplace_back(s, d);
    }
    return pairs;
}

} // namespace

TShareStoreMatrix::TShareStoreMatrix(int32_t elemSize, TElemType elemType) {
    if (elemSize < 1 || elemSize > 0xFFFF || ((elemType == etString || elemType == etInterface) && elemSize != 4))
        throw EMatrix(Format(L"无效的元素大小〖%d〗", elemSize));
    FMatrix = std::make_unique<TMatrixStorage>(elemSize, elemType);
    FElemAxis = std::make_unique<TMatrixShareElemAxis>(FMatrix.get());
    FSlotAxis = std::make_unique<TMatrixShareSlotAxis>(FMatrix.get());
    BindRoles();
}

TShareStoreMatrix::~TShareStoreMatrix() = default;

// Must run after every change of FRowIsSlot or of the owning axis pointers; otherwise lookups
// would use the wrong axis or a destroyed one.
void TShareStoreMatrix::BindRoles() {
    FColAxis = FRowIsSlot ? static_cast<TMatrixShareAxis*>(FElemAxis.get()) : FSlotAxis.get();
    FRowAxis = FRowIsSlot ? static_cast<TMatrixShareAxis*>(FSlotAxis.get()) : FElemAxis.get();
}

void TShareStoreMatrix::SetElemType(TElemType elemType) {
    if (elemType == ElemType()) return;
    // Tested before Clear, so a refused type leaves the contents in place.
    if ((elemType == etString || elemType == etInterface) && ElemSize() != 4)
        throw EMatrix(Format(L"无效的元素大小〖%d〗", ElemSize()));
    Clear();
    FMatrix->SetElemType(elemType);
}

void TShareStoreMatrix::Reset(int32_t colCount, int32_t rowCount) {
    FMatrix->Reset(1, 1);
    FColAxis->ResetMap(colCount);
    FRowAxis->ResetMap(rowCount);
}

void TShareStoreMatrix::Clear() {
    FMatrix->Clear();
    FElemAxis->Clear();
    FSlotAxis->Clear();
}

void TShareStoreMatrix::Assign(const TShareStoreMatrix& source) {
    if (&source == this) return;
    Clear();
    FRowIsSlot = source.FRowIsSlot;
    BindRoles();
    FMatrix->Assign(*source.FMatrix);
    FElemAxis->AssignMap(*source.FElemAxis);
    FSlotAxis->AssignMap(*source.FSlotAxis);
}

// The storage is turned, the maps change places and the roles flip, so column c still finds its
// own map, now on the other axis object. A pointer taken from ColAxis() before the call serves the
// rows afterwards.
void TShareStoreMatrix::Reverse() {
    FMatrix->Reverse();
    FElemAxis->SwapMaps(*FSlotAxis);
    FRowIsSlot = !FRowIsSlot;
    BindRoles();
}

void TShareStoreMatrix::Pack() {
    FSlotAxis->Pack(true);
    FElemAxis->Pack(true);
}

void TShareStoreMatrix::SaveToStream(TStream& stream) {
    Pack();
    FMatrix->SaveToStream(stream);
    stream.WriteValue<int32_t>(FRowIsSlot ? 1 : 0);
    FElemAxis->SaveToStream(stream);
    FSlotAxis->SaveToStream(stream);
}

void TShareStoreMatrix::LoadFromStream(TStream& stream) {
    TShareStoreMatrix loaded(ElemSize(), ElemType());
    loaded.FMatrix->LoadFromStream(stream);
    loaded.FRowIsSlot = stream.ReadValue<int32_t>() > 0;
    loaded.FElemAxis->LoadFromStream(stream);
    loaded.FSlotAxis->LoadFromStream(stream);
    // All three change hands together, because each axis was constructed with a pointer to its
    // storage. The swap moves ownership and not the objects, so those pointers stay valid.
    std::swap(FMatrix, loaded.FMatrix);
    std::swap(FElemAxis, loaded.FElemAxis);
    std::swap(FSlotAxis, loaded.FSlotAxis);
    FRowIsSlot = loaded.FRowIsSlot;
    BindRoles();
}

// The cell may serve many logical positions, so a write needs SegregateCell first and a pointer
// fetched after it.
uint8_t* TShareStoreMatrix::GetElemPtr(int32_t col, int32_t row) const {
    return UnitCell(FColAxis->Unit(col), FRowAxis->Unit(row));
}

void TShareStoreMatrix::SegregateCell(int32_t col, int32_t row) {
    FColAxis->Unit(col); // both indexes are tested before anything changes
    FRowAxis->Unit(row);
    FColAxis->Segregate(col);
    FRowAxis->Segregate(row);
}

void TShareStoreMatrix::CopyData(const TShareStoreMatrix& srcData, int32_t sl, int32_t st, int32_t sr, int32_t sb,
                                 int32_t dl, int32_t dt) {
    if (srcData.ElemSize() != ElemSize() || srcData.ElemType() != ElemType()) return;
    if (sl < 0 || st < 0 || sr < sl || sb < st || sr >= srcData.ColCount() || sb >= srcData.RowCount()) return;
    // With dl = 2, sl = 0 and sr = 3 the last target column is 5, so at least 6 columns are
    // needed; int64_t keeps a large dl from overflowing the sum.
    if (dl < 0 || dt < 0 || int64_t(dl) + sr - sl >= ColCount() || int64_t(dt) + sb - st >= RowCount()) return;
    if (&srcData == this) {
        // The source must not change while the destination is written.
        TShareStoreMatrix source(ElemSize(), ElemType());
        source.Assign(*this);
        CopyData(source, sl, st, sr, sb, dl, dt);
        return;
    }
    const int32_t cols = sr - sl + 1, rows = sb - st + 1;
    // Detaches the target rectangle from indexes outside it, which would otherwise change too.
    // PairUnits reads the resulting units, so this comes first.
    FColAxis->Separate(dl, dl + cols - 1);
    FRowAxis->Separate(dt, dt + rows - 1);
    const auto colPairs = PairUnits(*srcData.FColAxis, *FColAxis, sl, dl, cols);
    const auto rowPairs = PairUnits(*srcData.FRowAxis, *FRowAxis, st, dt, rows);
    for (const auto& [sc, dc] : colPairs)
        for (const auto& [sRow, dRow] : rowPairs)
            FMatrix->CopyElemValue(UnitCell(dc, dRow), srcData.UnitCell(sc, sRow));
}
