#include "common/collections/RectList.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "runtime/Format.h"

TRectList::TRectList() {
    FLeftIdx.SetDataSize(4);
    FRightIdx.SetDataSize(4);
}

TRectList::~TRectList() {
    // Every rectangle still tells OnDelete it goes; a handler that throws cannot stop the list from
    // going, and the rectangles it did not reach are freed with it.
    try {
        Clear();
    } catch (...) {
    }
}

int32_t TRectList::Lower(const TIntKeyArray& index, int32_t key) {
    int32_t i;
    index.FindFirst(key, i);
    return i;
}

int32_t TRectList::Upper(const TIntKeyArray& index, int32_t key) {
    int32_t i;
    return index.FindLast(key, i) ? i + 1 : i;
}

TGridRectangle* TRectList::RectAt(const TIntKeyArray& index, int32_t i) {
    TGridRectangle* rc;
    std::memcpy(&rc, index.DataPtr(i), sizeof(void*)); // the index's data is the pointer itself
    return rc;
}

void TRectList::AddToIndex(TIntKeyArray& index, int32_t key, TGridRectangle* rc) { index.AddData(key, &rc); }

void TRectList::RemoveFromIndex(TIntKeyArray& index, int32_t key, TGridRectangle* rc) {
    for (int32_t i = Lower(index, key); i < index.Count() && index.Keys(i) == key; ++i)
        if (RectAt(index, i) == rc) {
            index.Delete(i);
            return;
        }
    VT_ASSERT(!"rectangle missing from its edge index");
}

void TRectList::Rekey(TGridRectangle& rc) {
    if (rc.FLeft != rc.FKeyLeft) {
        RemoveFromIndex(FLeftIdx, rc.FKeyLeft, &rc);
        AddToIndex(FLeftIdx, rc.FKeyLeft = rc.FLeft, &rc);
    }
    if (rc.FRight != rc.FKeyRight) {
        RemoveFromIndex(FRightIdx, rc.FKeyRight, &rc);
        AddToIndex(FRightIdx, rc.FKeyRight = rc.FRight, &rc);
    }
}

TGridRectangle* TRectList::AddRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return InsertRect(Count(), left, top, right, bottom);
}

TGridRectangle* TRectList::InsertRect(int32_t index, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (uint32_t(index) > uint32_t(Count())) RaiseSlotIndexError(index);
    auto owned = std::make_unique<TGridRectangle>(left, top, right, bottom);
    TGridRectangle* rc = owned.get();
    FRectList.insert(FRectList.begin() + index, std::move(owned));
    AddToIndex(FLeftIdx, rc->FKeyLeft = left, rc);
    AddToIndex(FRightIdx, rc->FKeyRight = right, rc);
    rc->FRcList = this;
    if (FOnInsert) FOnInsert(*this, *rc);
    return rc;
}

void* TRectList::DeleteRect(int32_t index) {
    GetRects(index); // the index is tested
    std::unique_ptr<TGridRectangle> rc = std::move(FRectList[size_t(index)]);
    FRectList.erase(FRectList.begin() + index);
    RemoveFromIndex(FLeftIdx, rc->FKeyLeft, rc.get());
    RemoveFromIndex(FRightIdx, rc->FKeyRight, rc.get());
    FFoundList.Remove(rc.get());
    rc->FRcList = nullptr;
    if (FOnDelete) FOnDelete(*this, *rc);
    return rc->Data();
}

void* TRectList::RemoveRect(TGridRectangle* rc) {
    const auto it = std::find_if(FRectList.begin(), FRectList.end(), [rc](const auto& own) { return own.get() == rc; });
    return it == FRectList.end() ? nullptr : DeleteRect(int32_t(it - FRectList.begin()));
}

void TRectList::Clear() {
    FFoundList.Clear();
    for (int32_t i = Count() - 1; i >= 0; --i) DeleteRect(i);
}

int32_t TRectList::RemoveEmpty() {
    int32_t removed = 0;
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (GetRects(i)->IsEmpty()) DeleteRect(i), ++removed;
    return removed;
}

TGridRectangle* TRectList::Find(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
    for (int32_t i = Lower(FLeftIdx, left); i < FLeftIdx.Count() && FLeftIdx.Keys(i) == left; ++i)
        if (RectAt(FLeftIdx, i)->EqualRect(left, top, right, bottom)) return RectAt(FLeftIdx, i);
    return nullptr;
}

TGridRectangle* TRectList::FindByTopLeft(int32_t left, int32_t top) const {
    for (int32_t i = Lower(FLeftIdx, left); i < FLeftIdx.Count() && FLeftIdx.Keys(i) == left; ++i)
        if (RectAt(FLeftIdx, i)->Top() == top) return RectAt(FLeftIdx, i);
    return nullptr;
}

template <class RowTest>
int32_t TRectList::Query(int32_t leftFrom, int32_t leftTo, int32_t rightFrom, int32_t rightTo, RowTest rowTest) {
    FFoundList.Clear();
    for (int32_t i = 0; i < Count(); ++i) GetRects(i)->FSearchFlag = 0;
    int32_t marked = 0;
    for (int32_t i = leftFrom; i < leftTo; ++i) RectAt(FLeftIdx, i)->FSearchFlag = 1, ++marked;
    for (int32_t i = rightFrom; i < rightTo && marked > 0; ++i) {
        int32_t& flag = RectAt(FRightIdx, i)->FSearchFlag;
        if (flag) flag = 0, --marked;
    }
    if (marked == 0) return 0;
    for (int32_t i = 0; i < Count(); ++i) {
        TGridRectangle* rc = GetRects(i);
        if (rc->FSearchFlag && rowTest(*rc)) FFoundList.Add(rc);
    }
    return FFoundList.Count();
}

int32_t TRectList::FindAllByPoint(int32_t xPos, int32_t yPos) {
    // Left <= x, Right > x, Top <= y < Bottom.
    return Query(0, Upper(FLeftIdx, xPos), 0, Upper(FRightIdx, xPos),
                 [=](const TGridRectangle& rc) { return rc.Top() <= yPos && yPos < rc.Bottom(); });
}

TGridRectangle* TRectList::FindFirstByPoint(int32_t xPos, int32_t yPos) {
    return FindAllByPoint(xPos, yPos) ? Found(0) : nullptr;
}

TGridRectangle* TRectList::FindLastByPoint(int32_t xPos, int32_t yPos) {
    const int32_t n = FindAllByPoint(xPos, yPos);
    return n ? Found(n - 1) : nullptr;
}

int32_t TRectList::FindIncluded(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Left >= left, Right <= right, Top >= top, Bottom <= bottom.
    return Query(Lower(FLeftIdx, left), FLeftIdx.Count(), Upper(FRightIdx, right), FRightIdx.Count(),
                 [=](const TGridRectangle& rc) { return rc.Top() >= top && rc.Bottom() <= bottom; });
}

int32_t TRectList::FindSurrounding(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Left <= left, Right >= right, Top <= top, Bottom >= bottom.
    return Query(0, Upper(FLeftIdx, left), 0, Lower(FRightIdx, right),
                 [=](const TGridRectangle& rc) { return rc.Top() <= top && rc.Bottom() >= bottom; });
}

int32_t TRectList::FindIntersecting(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Left < right, Right > left, Top < bottom, Bottom > top.
    return Query(0, Lower(FLeftIdx, right), 0, Upper(FRightIdx, left),
                 [=](const TGridRectangle& rc) { return rc.Top() < bottom && top < rc.Bottom(); });
}

bool TRectList::GetSurrounding(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const {
    left = top = INT32_MAX;
    right = bottom = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        const TGridRectangle* rc = GetRects(i);
        left = std::min(left, rc->Left()), top = std::min(top, rc->Top());
        right = std::max(right, rc->Right()), bottom = std::max(bottom, rc->Bottom());
    }
    return left < right && top < bottom;
}

bool TRectList::IntersectsOverflow(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const int32_t n = FindIntersecting(left, top, right, bottom);
    for (int32_t i = 0; i < n; ++i) {
        const TGridRectangle* rc = Found(i);
        if (rc->Left() < left || rc->Top() < top || rc->Right() > right || rc->Bottom() > bottom) return true;
    }
    return false;
}

int32_t TRectList::UnionIntersects(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
    const int32_t n = FindIntersecting(left, top, right, bottom);
    for (int32_t i = 0; i < n; ++i) {
        const TGridRectangle* rc = Found(i);
        left = std::min(left, rc->Left()), top = std::min(top, rc->Top());
        right = std::max(right, rc->Right()), bottom = std::max(bottom, rc->Bottom());
    }
    return n;
}

int32_t TRectList::RemoveIntersecting(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const int32_t n = FindIntersecting(left, top, right, bottom);
    std::vector<TGridRectangle*> doomed;
    doomed.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) doomed.push_back(Found(i));
    for (TGridRectangle* rc : doomed) RemoveRect(rc);
    return n;
}

void TRectList::SaveFoundList() {
    auto copy = std::make_unique<TRectList>();
    for (int32_t i = 0; i < FFoundList.Count(); ++i) {
        const TGridRectangle* rc = Found(i);
        copy->AddRect(rc->Left(), rc->Top(), rc->Right(), rc->Bottom())->SetData(rc->Data());
    }
    FSaveFound = std::move(copy);
}

template <class Edit> void TRectList::ForEach(Edit edit) {
    for (int32_t i = 0; i < Count(); ++i) edit(*GetRects(i));
}

void TRectList::AfterColCountChange(int32_t o, int32_t n) {
    ForEach([=](TGridRectangle& rc) { rc.AfterColCountChange(o, n); });
}
void TRectList::AfterRowCountChange(int32_t o, int32_t n) {
    ForEach([=](TGridRectangle& rc) { rc.AfterRowCountChange(o, n); });
}
void TRectList::AfterColInsert(int32_t i, int32_t n) {
    ForEach([=](TGridRectangle& rc) { rc.AfterColInsert(i, n); });
}
void TRectList::AfterRowInsert(int32_t i, int32_t n) {
    ForEach([=](TGridRectangle& rc) { rc.AfterRowInsert(i, n); });
}
void TRectList::AfterColDelete(int32_t i, int32_t n) {
    ForEach([=](TGridRectangle& rc) { rc.AfterColDelete(i, n); });
}
void TRectList::AfterRowDelete(int32_t i, int32_t n) {
    ForEach([=](TGridRectangle& rc) { rc.AfterRowDelete(i, n); });
}
void TRectList::AfterColMove(int32_t f, int32_t t, int32_t n) {
    ForEach([=](TGridRectangle& rc) { rc.AfterColMove(f, t, n); });
}
void TRectList::AfterRowMove(int32_t f, int32_t t, int32_t n) {
    ForEach([=](TGridRectangle& rc) { rc.AfterRowMove(f, t, n); });
}
void TRectList::AfterColExchange(int32_t a, int32_t b, int32_t n) {
    ForEach([=](TGridRectangle& rc) { rc.AfterColExchange(a, b, n); });
}
void TRectList::AfterRowExchange(int32_t a, int32_t b, int32_t n) {
    ForEach([=](TGridRectangle& rc) { rc.AfterRowExchange(a, b, n); });
}

bool TRectList::CanColMove(int32_t f, int32_t t, int32_t n) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (!GetRects(i)->CanColMove(f, t, n)) return false;
    return true;
}
bool TRectList::CanRowMove(int32_t f, int32_t t, int32_t n) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (!GetRects(i)->CanRowMove(f, t, n)) return false;
    return true;
}
bool TRectList::CanColExchange(int32_t a, int32_t b, int32_t n) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (!GetRects(i)->CanColExchange(a, b, n)) return false;
    return true;
}
bool TRectList::CanRowExchange(int32_t a, int32_t b, int32_t n) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (!GetRects(i)->CanRowExchange(a, b, n)) return false;
    return true;
}

void TRectList::LoadFromStream(TStream& stream) {
    const int32_t count = stream.ReadValue<int32_t>();
    const int64_t left = stream.GetSize() - stream.GetPosition();
    if (count < 0 || count > left / 16) throw ERectError(Format(L"数据流读取错误，矩形个数〖%d〗无效", count));
    std::vector<int32_t> edges(size_t(count) * 4);
    stream.ReadBuffer(edges.data(), count * 16);
    Clear();
    for (int32_t i = 0; i < count; ++i) AddRect(edges[4 * i], edges[4 * i + 1], edges[4 * i + 2], edges[4 * i + 3]);
}

void TRectList::SaveToStream(TStream& stream) const {
    stream.WriteValue<int32_t>(Count());
    for (int32_t i = 0; i < Count(); ++i) GetRects(i)->SaveToStream(stream);
}
