#include "common/collections/Rectangle.h"

#include <algorithm>

#include "common/collections/RectList.h"

namespace {
const wchar_t* const InvalidOperation = L"该操作无效，或不被支持";
}

// ---- TRectangle

void TRectangle::DoChange() {
    if (FOnChange) FOnChange(*this);
}

void TRectangle::SetLeft(int32_t v) {
    if (v != FLeft) FLeft = v, DoChange();
}
void TRectangle::SetTop(int32_t v) {
    if (v != FTop) FTop = v, DoChange();
}
void TRectangle::SetRight(int32_t v) {
    if (v != FRight) FRight = v, DoChange();
}
void TRectangle::SetBottom(int32_t v) {
    if (v != FBottom) FBottom = v, DoChange();
}

int TRectangle::CompareWith(int32_t left, int32_t top, int32_t right, int32_t bottom) const noexcept {
    const bool intersect =
        std::max(FLeft, left) < std::min(FRight, right) && std::max(FTop, top) < std::min(FBottom, bottom);
    if (!intersect) return 0;
    const bool thisOutside = FLeft < left || FTop < top || FRight > right || FBottom > bottom;
    const bool otherOutside = left < FLeft || top < FTop || right > FRight || bottom > FBottom;
    if (thisOutside && otherOutside) return 4;
    if (thisOutside) return 1;
    if (otherOutside) return 2;
    return 3;
}

void TRectangle::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Assign4(left, top, right, bottom);
    DoChange();
}

void TRectangle::InflateRect(int32_t ix, int32_t iy) {
    FRight += ix, FBottom += iy;
    DoChange();
}

void TRectangle::InflateRect(int32_t il, int32_t ir, int32_t it, int32_t ib) {
    Assign4(FLeft - il, FTop - it, FRight + ir, FBottom + ib);
    DoChange();
}

void TRectangle::NormalizeRect() {
    if (FLeft > FRight) std::swap(FLeft, FRight);
    if (FTop > FBottom) std::swap(FTop, FBottom);
    DoChange();
}

void TRectangle::OffsetRect(int32_t ox, int32_t oy) {
    Assign4(FLeft + ox, FTop + oy, FRight + ox, FBottom + oy);
    DoChange();
}

void TRectangle::SubtractRect(const TRectangle& rc) {
    if (rc.FLeft <= FLeft && rc.FRight >= FRight) {
        if (FTop >= rc.FTop)
            FTop = std::min(FBottom, std::max(FTop, rc.FBottom));
        else if (rc.FBottom >= FBottom)
            FBottom = std::max(FTop, std::min(FBottom, rc.FTop));
    }
    if (rc.FTop <= FTop && rc.FBottom >= FBottom) {
        if (FLeft >= rc.FLeft)
            FLeft = std::min(FRight, std::max(FLeft, rc.FRight));
        else if (rc.FRight >= FRight)
            FRight = std::max(FLeft, std::min(FRight, rc.FLeft));
    }
    DoChange();
}

void TRectangle::IntersectRect(const TRectangle& rc) {
    Assign4(std::max(FLeft, rc.FLeft), std::max(FTop, rc.FTop), std::min(FRight, rc.FRight),
            std::min(FBottom, rc.FBottom));
    DoChange();
}

void TRectangle::UnionRect(const TRectangle& rc) {
    Assign4(std::min(FLeft, rc.FLeft), std::min(FTop, rc.FTop), std::max(FRight, rc.FRight),
            std::max(FBottom, rc.FBottom));
    DoChange();
}

void TRectangle::LoadFromStream(TStream& stream) {
    int32_t v[4];
    stream.ReadBuffer(v, sizeof v);
    SetRect(v[0], v[1], v[2], v[3]);
}

void TRectangle::SaveToStream(TStream& stream) const {
    const int32_t v[4] = {FLeft, FTop, FRight, FBottom};
    stream.WriteBuffer(v, sizeof v);
}

// ---- TGridRectangle

void TGridRectangle::DoChange() {
    if (FRcList) FRcList->Rekey(*this);
    TRectangle::DoChange();
}

void TGridRectangle::AfterCountChange(bool cols, int32_t oldCount, int32_t newCount) {
    int32_t& hi = Hi(cols);
    if (hi > oldCount)
        hi = newCount + 1;
    else if (hi >= newCount)
        hi = newCount;
    DoChange();
}

void TGridRectangle::AfterInsert(bool cols, int32_t insIndex, int32_t insCount) {
    int32_t &lo = Lo(cols), &hi = Hi(cols);
    if (insIndex < hi) hi += insCount;
    if (lo >= insIndex) lo += insCount;
    DoChange();
}

void TGridRectangle::AfterDelete(bool cols, int32_t delIndex, int32_t delCount) {
    int32_t &lo = Lo(cols), &hi = Hi(cols);
    if (lo >= delIndex + delCount) {
        lo -= delCount, hi -= delCount;
    } else if (lo < delIndex && delIndex < hi) {
        hi = std::max(delIndex, hi - delCount);
    } else if (lo >= delIndex) { // the left edge lies in the deleted block
        lo = delIndex;
        hi = std::max(delIndex, hi - delCount);
    }
    DoChange();
}

bool TGridRectangle::CanMove(int32_t lo, int32_t hi, int32_t fromIndex, int32_t toIndex, int32_t moveCount) {
    return !((fromIndex <= lo && fromIndex + moveCount < hi) || (lo < fromIndex && fromIndex < hi) ||
             (toIndex <= lo && toIndex < hi));
}

bool TGridRectangle::CanExchange(int32_t lo, int32_t hi, int32_t index1, int32_t index2, int32_t xchgCount) {
    for (const int32_t i : {index1, index2})
        if ((i <= lo && i + xchgCount < hi) || (lo < i && i < hi)) return false;
    return true;
}

void TGridRectangle::AfterMove(bool cols, int32_t fromIndex, int32_t toIndex, int32_t moveCount) {
    int32_t &lo = Lo(cols), &hi = Hi(cols);
    if (!CanMove(lo, hi, fromIndex, toIndex, moveCount)) throw ERectError(InvalidOperation);
    int32_t shift = 0;
    if (lo >= std::max(fromIndex + moveCount, toIndex) || std::min(fromIndex, toIndex) >= hi)
        shift = 0;
    else if (fromIndex <= lo && fromIndex + moveCount >= hi)
        shift = toIndex - fromIndex;
    else if (toIndex < fromIndex)
        shift = moveCount;
    else if (toIndex > fromIndex)
        shift = -moveCount;
    lo += shift, hi += shift;
    DoChange();
}

void TGridRectangle::AfterExchange(bool cols, int32_t index1, int32_t index2, int32_t xchgCount) {
    int32_t &lo = Lo(cols), &hi = Hi(cols);
    if (!CanExchange(lo, hi, index1, index2, xchgCount)) throw ERectError(InvalidOperation);
    int32_t shift = 0;
    if (index1 <= lo && index1 + xchgCount >= hi)
        shift = index2 - index1;
    else if (index2 <= lo && index2 + xchgCount >= hi)
        shift = index1 - index2;
    lo += shift, hi += shift;
    DoChange();
}
