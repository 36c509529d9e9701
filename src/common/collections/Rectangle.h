// Half-open cell rectangles: columns Left .. Right - 1 and rows Top .. Bottom - 1, so the single
// cell (c, r) is (c, r, c + 1, r + 1). TGridRectangle follows column and row edits of a grid.
#pragma once

#include <cstdint>
#include <functional>

#include "runtime/Exception.h"
#include "runtime/Stream.h"
#include "runtime/Windows.h"

VT_EXCEPTION(ERectError, Exception);

class TRectList;

class TRectangle {
public:
    using TNotifyEvent = std::function<void(TRectangle& sender)>;

    TRectangle() = default;
    TRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom)
        : FLeft(left), FTop(top), FRight(right), FBottom(bottom) {}
    TRectangle(const TRectangle&) = delete;
    TRectangle& operator=(const TRectangle&) = delete;
    virtual ~TRectangle() = default;

    int32_t Left() const noexcept { return FLeft; }
    int32_t Top() const noexcept { return FTop; }
    int32_t Right() const noexcept { return FRight; }
    int32_t Bottom() const noexcept { return FBottom; }
    void SetLeft(int32_t v);
    void SetTop(int32_t v);
    void SetRight(int32_t v);
    void SetBottom(int32_t v);
    void* Data() const noexcept { return FData; }
    void SetData(void* data) noexcept { FData = data; }
    int32_t Width() const noexcept { return FRight - FLeft; }
    int32_t Height() const noexcept { return FBottom - FTop; }
    int64_t Area() const noexcept { return int64_t(Width()) * Height(); }
    void SetOnChange(TNotifyEvent onChange) { FOnChange = std::move(onChange); }

    POINT TopLeft() const noexcept { return {LONG(FLeft), LONG(FTop)}; }
    POINT BottomRight() const noexcept { return {LONG(FRight), LONG(FBottom)}; }
    POINT CenterPoint() const noexcept { return {LONG((FLeft + FRight) / 2), LONG((FTop + FBottom) / 2)}; }
    RECT GetRect() const noexcept { return {LONG(FLeft), LONG(FTop), LONG(FRight), LONG(FBottom)}; }

    bool IsEmpty() const noexcept { return FLeft >= FRight || FTop >= FBottom; }
    bool IsNull() const noexcept { return !FLeft && !FTop && !FRight && !FBottom; }
    bool IsAPoint() const noexcept { return FRight == FLeft + 1 && FBottom == FTop + 1; }
    bool IsEmptyOrAPoint() const noexcept { return FRight <= FLeft + 1 && FBottom <= FTop + 1; }
    bool EqualRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const noexcept {
        return FLeft == left && FTop == top && FRight == right && FBottom == bottom;
    }
    bool EqualRect(const RECT& rc) const noexcept { return EqualRect(rc.left, rc.top, rc.right, rc.bottom); }
    bool EqualRect(const TRectangle& rc) const noexcept { return EqualRect(rc.FLeft, rc.FTop, rc.FRight, rc.FBottom); }
    bool PtInRect(int32_t x, int32_t y) const noexcept { return FLeft <= x && x < FRight && FTop <= y && y < FBottom; }
    bool PtInRect(POINT pt) const noexcept { return PtInRect(pt.x, pt.y); }
    // 0 no common cell; 1 this contains the other and is larger; 2 this lies inside the other and is
    // smaller; 3 equal; 4 they overlap and each has cells outside the other.
    int CompareWith(int32_t left, int32_t top, int32_t right, int32_t bottom) const noexcept;
    int CompareWith(const RECT& rc) const noexcept { return CompareWith(rc.left, rc.top, rc.right, rc.bottom); }
    int CompareWith(const TRectangle& rc) const noexcept {
        return CompareWith(rc.FLeft, rc.FTop, rc.FRight, rc.FBottom);
    }

    void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SetRect(const RECT& rc) { SetRect(rc.left, rc.top, rc.right, rc.bottom); }
    void SetEmptyRect() { SetRect(0, 0, 0, 0); }
    void CopyRect(RECT& rc) const noexcept { rc = GetRect(); }
    void CopyRect(TRectangle& target) const { target.SetRect(FLeft, FTop, FRight, FBottom); }
    // Right += ix, Bottom += iy.
    void InflateRect(int32_t ix, int32_t iy);
    void InflateRect(int32_t il, int32_t ir, int32_t it, int32_t ib);
    void InflateRect(const RECT& rc) { InflateRect(rc.left, rc.right, rc.top, rc.bottom); }
    void InflateRect(const TRectangle& rc) { InflateRect(rc.FLeft, rc.FRight, rc.FTop, rc.FBottom); }
    void DeflateRect(int32_t ix, int32_t iy) { InflateRect(-ix, -iy); }
    void DeflateRect(int32_t il, int32_t ir, int32_t it, int32_t ib) { InflateRect(-il, -ir, -it, -ib); }
    void DeflateRect(const RECT& rc) { DeflateRect(rc.left, rc.right, rc.top, rc.bottom); }
    void DeflateRect(const TRectangle& rc) { DeflateRect(rc.FLeft, rc.FRight, rc.FTop, rc.FBottom); }
    void NormalizeRect();
    void OffsetRect(int32_t ox, int32_t oy);
    void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
    // Removes the part that rc covers from the top or bottom over the full width, then from the left
    // or right over the full height.
    void SubtractRect(const TRectangle& rc);
    void IntersectRect(const TRectangle& rc);
    void UnionRect(const TRectangle& rc);

    // Four int32: Left, Top, Right, Bottom.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

protected:
    virtual void DoChange();
    // Sets all four without notifying; the caller calls DoChange once.
    void Assign4(int32_t left, int32_t top, int32_t right, int32_t bottom) noexcept {
        FLeft = left, FTop = top, FRight = right, FBottom = bottom;
    }

    int32_t FLeft = 0;
    int32_t FTop = 0;
    int32_t FRight = 0;
    int32_t FBottom = 0;

private:
    void* FData = nullptr;
    TNotifyEvent FOnChange;
};

// A rectangle of grid cells that follows column and row edits. The Row forms do to Top and Bottom
// what the Col forms do to Left and Right.
class TGridRectangle : public TRectangle {
public:
    using TRectangle::TRectangle;

    void AfterColCountChange(int32_t oldCount, int32_t newCount) { AfterCountChange(true, oldCount, newCount); }
    void AfterRowCountChange(int32_t oldCount, int32_t newCount) { AfterCountChange(false, oldCount, newCount); }
    void AfterColInsert(int32_t insIndex, int32_t insCount) { AfterInsert(true, insIndex, insCount); }
    void AfterRowInsert(int32_t insIndex, int32_t insCount) { AfterInsert(false, insIndex, insCount); }
    void AfterColDelete(int32_t delIndex, int32_t delCount) { AfterDelete(true, delIndex, delCount); }
    void AfterRowDelete(int32_t delIndex, int32_t delCount) { AfterDelete(false, delIndex, delCount); }
    bool CanColMove(int32_t fromIndex, int32_t toIndex, int32_t moveCount) const {
        return CanMove(FLeft, FRight, fromIndex, toIndex, moveCount);
    }
    bool CanRowMove(int32_t fromIndex, int32_t toIndex, int32_t moveCount) const {
        return CanMove(FTop, FBottom, fromIndex, toIndex, moveCount);
    }
    void AfterColMove(int32_t fromIndex, int32_t toIndex, int32_t moveCount) {
        AfterMove(true, fromIndex, toIndex, moveCount);
    }
    void AfterRowMove(int32_t fromIndex, int32_t toIndex, int32_t moveCount) {
        AfterMove(false, fromIndex, toIndex, moveCount);
    }
    bool CanColExchange(int32_t index1, int32_t index2, int32_t xchgCount) const {
        return CanExchange(FLeft, FRight, index1, index2, xchgCount);
    }
    bool CanRowExchange(int32_t index1, int32_t index2, int32_t xchgCount) const {
        return CanExchange(FTop, FBottom, index1, index2, xchgCount);
    }
    void AfterColExchange(int32_t index1, int32_t index2, int32_t xchgCount) {
        AfterExchange(true, index1, index2, xchgCount);
    }
    void AfterRowExchange(int32_t index1, int32_t index2, int32_t xchgCount) {
        AfterExchange(false, index1, index2, xchgCount);
    }

    TRectList* RcList() const noexcept { return FRcList; }

protected:
    void DoChange() override;

private:
    friend class TRectList;

    static bool CanMove(int32_t lo, int32_t hi, int32_t fromIndex, int32_t toIndex, int32_t moveCount);
    static bool CanExchange(int32_t lo, int32_t hi, int32_t index1, int32_t index2, int32_t xchgCount);
    // The edges of one axis: Left/Right for columns, Top/Bottom for rows.
    int32_t& Lo(bool cols) noexcept { return cols ? FLeft : FTop; }
    int32_t& Hi(bool cols) noexcept { return cols ? FRight : FBottom; }
    void AfterCountChange(bool cols, int32_t oldCount, int32_t newCount);
    void AfterInsert(bool cols, int32_t insIndex, int32_t insCount);
    void AfterDelete(bool cols, int32_t delIndex, int32_t delCount);
    void AfterMove(bool cols, int32_t fromIndex, int32_t toIndex, int32_t moveCount);
    void AfterExchange(bool cols, int32_t index1, int32_t index2, int32_t xchgCount);

    TRectList* FRcList = nullptr;
    int32_t FSearchFlag = 0;
    int32_t FKeyLeft = 0;  // the key under which the list's left index holds this rectangle
    int32_t FKeyRight = 0; // and the right index
};
