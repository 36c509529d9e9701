#include "common/matrix/ShareMatrixAxis.h"

#include <algorithm>
#include <vector>

#include "runtime/Format.h"

void TMatrixShareAxis::DropUse(int32_t unit) {
    if (--Uses(unit) != 0) return;
    FHasSpace = true;
    FFreeHint = std::min(FFreeHint, unit);
    // A unit nobody uses lets its strings and interfaces go now rather than at its reuse.
    const TElemType type = FMatrix->ElemType();
    if (type == etString || type == etInterface) ZeroUnit(unit);
}

int32_t TMatrixShareAxis::NewUnit(int32_t fromUnit) {
    if (FHasSpace) {
        for (int32_t u = FFreeHint; u < FUseCount.Count(); ++u)
            if (FUseCount.Memory()[u] == 0) {
                FFreeHint = u + 1;
                if (fromUnit >= 0)
                    CopyUnit(fromUnit, u);
                else
                    ZeroUnit(u);
                return u;
            }
        FHasSpace = false;
    }
    const int32_t u = UnitCount();
    SetUnitCount(u + 1);
    FUseCount.SetCount(u + 1);
    FFreeHint = u + 1;
    if (fromUnit >= 0) CopyUnit(fromUnit, u);
    return u;
}

void TMatrixShareAxis::Remap(int32_t index, int32_t unit) {
    const int32_t old = Unit(index);
    if (old == unit) return;
    ++Uses(unit);
    FMap.Memory()[index] = uint32_t(unit);
    DropUse(old);
}

void TMatrixShareAxis::Clear() {
    FMap.Clear(true);
    FUseCount.Clear(false);
    FUseCount.SetCount(UnitCount());
    FHasSpace = true;
    FFreeHint = 0;
    DoChange();
}

void TMatrixShareAxis::ResetMap(int32_t count) {
    FMap.Clear(false);
    FMap.Insert(0, std::max(count, 0), 0);
    FUseCount.Clear(false);
    FUseCount.SetCount(UnitCount());
    if (FUseCount.Count()) FUseCount.Memory()[0] = uint32_t(FMap.Count());
    FHasSpace = FMap.Count() == 0;
    FFreeHint = 0;
    DoChange();
}

void TMatrixShareAxis::RecountUses() {
    FUseCount.Clear(false);
    FUseCount.SetCount(UnitCount());
    for (int32_t i = 0; i < FMap.Count(); ++i) ++Uses(int32_t(FMap.Memory()[i]));
    FHasSpace = false;
    FFreeHint = FUseCount.Count();
    for (int32_t u = 0; u < FUseCount.Count(); ++u)
        if (FUseCount.Memory()[u] == 0) {
            FHasSpace = true;
            FFreeHint = u;
            break;
        }
}

void TMatrixShareAxis::AssignMap(const TMatrixShareAxis& source) {
    FMap.Assign(&source.FMap);
    RecountUses();
    DoChange();
}

void TMatrixShareAxis::SwapMaps(TMatrixShareAxis& other) noexcept {
    FMap.Swap(other.FMap);
    FUseCount.Swap(other.FUseCount);
    std::swap(FHasSpace, other.FHasSpace);
    std::swap(FFreeHint, other.FFreeHint);
}

void TMatrixShareAxis::SetCount(int32_t newCount) {
    if (newCount < 0 || newCount == GetCount()) return;
    if (newCount > GetCount())
        Insert(GetCount(), newCount - GetCount());
    else
        Delete(newCount, GetCount() - newCount);
}

void TMatrixShareAxis::CheckRange(int32_t& fromIndex, int32_t& toIndex) const {
    if (fromIndex > toIndex) std::swap(fromIndex, toIndex);
    if (uint32_t(fromIndex) >= uint32_t(GetCount())) RaiseSlotIndexError(fromIndex);
    if (uint32_t(toIndex) >= uint32_t(GetCount())) RaiseSlotIndexError(toIndex);
}

void TMatrixShareAxis::GetOffsets(int32_t fromIndex, int32_t toIndex, TCommonArray& offsets) const {
    CheckRange(fromIndex, toIndex);
    std::vector<uint32_t> units(FMap.Memory() + fromIndex, FMap.Memory() + toIndex + 1);
    std::sort(units.begin(), units.end());
    units.erase(std::unique(units.begin(), units.end()), units.end());
    offsets.Clear(false);
    for (uint32_t u : units) offsets.Add(uint32_t(UnitOffset(int32_t(u))));
}

void TMatrixShareAxis::Insert(int32_t insIndex, int32_t insCount) {
    if (uint32_t(insIndex) > uint32_t(GetCount())) RaiseSlotIndexError(insIndex);
    if (insCount <= 0) return;
    if (int64_t(GetCount()) + insCount > 0x1FFFFF00) throw EOutOfMemory(L"矩阵元素过多，不能分配足够的内存！");
    const int32_t u = NewUnit(-1);
    FMap.Insert(insIndex, insCount, u);
    Uses(u) = uint32_t(insCount);
    DoChange();
}

void TMatrixShareAxis::Delete(int32_t delIndex, int32_t delCount) {
    if (uint32_t(delIndex) >= uint32_t(GetCount())) RaiseSlotIndexError(delIndex);
    delCount = std::min(delCount, GetCount() - delIndex);
    if (delCount <= 0) return;
    for (int32_t i = delIndex; i < delIndex + delCount; ++i) DropUse(int32_t(FMap.Memory()[i]));
    FMap.Delete(delIndex, delCount, false);
    FHasSpace = true;
    DoChange();
}

void TMatrixShareAxis::Move(int32_t fromIndex, int32_t toIndex, int32_t moveCount) {
    FMap.Move(fromIndex, toIndex, moveCount);
    DoChange();
}

void TMatrixShareAxis::Exchange(int32_t index1, int32_t index2, int32_t xchgCount) {
    FMap.Exchange(index1, index2, xchgCount);
    DoChange();
}

void TMatrixShareAxis::Copy(int32_t srcIndex, int32_t dstIndex) {
    Remap(srcIndex, Unit(dstIndex));
    DoChange();
}

void TMatrixShareAxis::Duplicate(int32_t srcIndex, int32_t srcCount, int32_t dupCount, int32_t insIndex) {
    if (srcCount <= 0 || dupCount <= 0) return;
    FMap.Duplicate(srcIndex, srcCount, dupCount, insIndex);
    // Every unit of the block gains dupCount uses; the block is still whole at one of its places.
    const int32_t at = srcIndex < insIndex ? srcIndex : srcIndex + srcCount * dupCount;
    for (int32_t i = at; i < at + srcCount; ++i) Uses(int32_t(FMap.Memory()[i])) += uint32_t(dupCount);
    DoChange();
}

void TMatrixShareAxis::Segregate(int32_t sggIndex) {
    const int32_t u = Unit(sggIndex);
    if (FUseCount.Memory()[u] <= 1) return;
    const int32_t v = NewUnit(u);
    Remap(sggIndex, v);
    DoChange();
}

void TMatrixShareAxis::Separate(int32_t fromIndex, int32_t toIndex) {
    CheckRange(fromIndex, toIndex);
    const int32_t units = UnitCount();
    std::vector<int32_t> inside(size_t(units), 0), copyOf(size_t(units), -1);
    for (int32_t i = fromIndex; i <= toIndex; ++i) ++inside[FMap.Memory()[i]];
    bool changed = false;
    for (int32_t i = fromIndex; i <= toIndex; ++i) {
        const int32_t u = int32_t(FMap.Memory()[i]);
        if (copyOf[u] < 0) {
            if (uint32_t(inside[u]) == FUseCount.Memory()[u]) {
                copyOf[u] = u; // used only inside the range: stays shared there
                continue;
            }
            const int32_t v = NewUnit(u);
            copyOf[u] = v;
            Uses(u) -= uint32_t(inside[u]);
            Uses(v) = uint32_t(inside[u]);
            changed = true;
        }
        FMap.Memory()[i] = uint32_t(copyOf[u]);
    }
    if (changed) DoChange();
}

void TMatrixShareAxis::SegregateAll() {
    const int32_t count = GetCount();
    if (UnitCount() < count) {
        // Size the storage once, rather than unit by unit.
        const int32_t old = UnitCount();
        SetUnitCount(count);
        FUseCount.SetCount(count);
        FHasSpace = true;
        FFreeHint = std::min(FFreeHint, old);
    }
    std::vector<bool> seen(size_t(UnitCount()), false);
    bool changed = false;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t u = int32_t(FMap.Memory()[i]);
        if (!seen[u]) {
            seen[u] = true;
            continue;
        }
        const int32_t v = NewUnit(u);
        if (size_t(v) >= seen.size()) seen.resize(size_t(v) + 1, false);
        seen[v] = true;
        Remap(i, v);
        changed = true;
    }
    if (changed) DoChange();
}

void TMatrixShareAxis::Pack(bool) {
    const int32_t units = UnitCount();
    std::vector<int32_t> newUnit(size_t(units), -1);
    int32_t lo = 0, hi = units - 1;
    auto used = [&](int32_t u) { return FUseCount.Memory()[u] != 0; };
    while (true) {
        while (lo < units && used(lo)) newUnit[lo] = lo, ++lo;
        while (hi >= 0 && !used(hi)) --hi;
        if (lo >= hi) break;
        CopyUnit(hi, lo);
        ZeroUnit(hi);
        newUnit[hi] = lo;
        Uses(lo) = FUseCount.Memory()[hi];
        Uses(hi) = 0;
    }
    int32_t last = -1;
    for (int32_t u = 0; u < units; ++u)
        if (used(u)) last = u;
    for (int32_t i = 0; i < FMap.Count(); ++i) FMap.Memory()[i] = uint32_t(newUnit[FMap.Memory()[i]]);
    SetUnitCount(last + 1);
    FUseCount.SetCount(last + 1);
    FHasSpace = false;
    FFreeHint = last + 1;
    DoChange();
}

void TMatrixShareAxis::LoadFromStream(TStream& stream) {
    TCommonArray map;
    map.LoadFromStream(stream);
    for (int32_t i = 0; i < map.Count(); ++i)
        if (map.Memory()[i] >= uint32_t(UnitCount()))
            throw EMatrix(Format(L"数据流读取错误，矩阵映射〖%d〗超出存储范围", map.Items(i)));
    FMap.Assign(&map);
    RecountUses();
    DoChange();
}
