// A list of cell rectangles with indexes on their left and right edges, so that point, inclusion,
// enclosure and intersection queries are binary searches plus one pass over the list. The list owns
// its rectangles; a query leaves its result, in list order, in FoundList.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "common/collections/CommonArray.h"
#include "common/collections/CustomArray.h"
#include "common/collections/Rectangle.h"

class TRectList {
public:
    using TRectangleChangeEvent = std::function<void(TRectList& sender, TGridRectangle& rect)>;

    TRectList();
    ~TRectList();
    TRectList(const TRectList&) = delete;
    TRectList& operator=(const TRectList&) = delete;

    int32_t Count() const noexcept { return int32_t(FRectList.size()); }
    TGridRectangle* GetRects(int32_t index) const {
        if (uint32_t(index) >= uint32_t(Count())) RaiseSlotIndexError(index);
        return FRectList[size_t(index)].get();
    }
    const TCommonArray& FoundList() const noexcept { return FFoundList; }
    TGridRectangle* Found(int32_t index) const { return FFoundList.Items3<TGridRectangle>(index); }
    TRectList* SaveFound() const noexcept { return FSaveFound.get(); }
    void SetOnInsert(TRectangleChangeEvent e) { FOnInsert = std::move(e); }
    void SetOnDelete(TRectangleChangeEvent e) { FOnDelete = std::move(e); }

    TGridRectangle* AddRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    TGridRectangle* InsertRect(int32_t index, int32_t left, int32_t top, int32_t right, int32_t bottom);
    void* DeleteRect(int32_t index); // returns the rectangle's Data
    void* RemoveRect(TGridRectangle* rc);
    void Clear();
    int32_t RemoveEmpty();
    int32_t PackData() const noexcept { return Count(); }

    TGridRectangle* Find(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    TGridRectangle* FindByTopLeft(int32_t left, int32_t top) const;
    int32_t FindAllByPoint(int32_t xPos, int32_t yPos);
    TGridRectangle* FindFirstByPoint(int32_t xPos, int32_t yPos);
    TGridRectangle* FindLastByPoint(int32_t xPos, int32_t yPos);
    int32_t FindIncluded(int32_t left, int32_t top, int32_t right, int32_t bottom);
    int32_t FindSurrounding(int32_t left, int32_t top, int32_t right, int32_t bottom);
    int32_t FindIntersecting(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The bounding box of all rectangles; true when it is not empty.
    bool GetSurrounding(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;
    bool IntersectsOverflow(int32_t left, int32_t top, int32_t right, int32_t bottom);
    int32_t UnionIntersects(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);
    int32_t RemoveIntersecting(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SaveFoundList();

    void AfterColCountChange(int32_t oldCount, int32_t newCount);
    void AfterRowCountChange(int32_t oldCount, int32_t newCount);
    void AfterColInsert(int32_t insIndex, int32_t insCount);
    void AfterRowInsert(int32_t insIndex, int32_t insCount);
    void AfterColDelete(int32_t delIndex, int32_t delCount);
    void AfterRowDelete(int32_t delIndex, int32_t delCount);
    void AfterColMove(int32_t fromIndex, int32_t toIndex, int32_t moveCount);
    void AfterRowMove(int32_t fromIndex, int32_t toIndex, int32_t moveCount);
    void AfterColExchange(int32_t index1, int32_t index2, int32_t xchgCount);
    void AfterRowExchange(int32_t index1, int32_t index2, int32_t xchgCount);
    bool CanColMove(int32_t fromIndex, int32_t toIndex, int32_t moveCount) const;
    bool CanRowMove(int32_t fromIndex, int32_t toIndex, int32_t moveCount) const;
    bool CanColExchange(int32_t index1, int32_t index2, int32_t xchgCount) const;
    bool CanRowExchange(int32_t index1, int32_t index2, int32_t xchgCount) const;

    // int32 count, then Left, Top, Right, Bottom per rectangle. A count that the stream cannot hold
    // raises before the list is touched.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

private:
    friend class TGridRectangle;

    // The query steps: marks from the left index range [leftFrom, leftTo), unmarks the right index
    // range [rightFrom, rightTo), then keeps the marked rectangles that pass rowTest, in list order.
    template <class RowTest>
    int32_t Query(int32_t leftFrom, int32_t leftTo, int32_t rightFrom, int32_t rightTo, RowTest rowTest);
    static int32_t Lower(const TIntKeyArray& index, int32_t key);
    static int32_t Upper(const TIntKeyArray& index, int32_t key);
    static void AddToIndex(TIntKeyArray& index, int32_t key, TGridRectangle* rc);
    static void RemoveFromIndex(TIntKeyArray& index, int32_t key, TGridRectangle* rc);
    static TGridRectangle* RectAt(const TIntKeyArray& index, int32_t i);
    // Moves the rectangle's index entries when its Left or Right changed.
    void Rekey(TGridRectangle& rc);
    template <class Edit> void ForEach(Edit edit);

    std::vector<std::unique_ptr<TGridRectangle>> FRectList; // in insertion order
    TIntKeyArray FLeftIdx;
    TIntKeyArray FRightIdx;
    TRectangleChangeEvent FOnInsert;
    TRectangleChangeEvent FOnDelete;
    TCommonArray FFoundList;
    std::unique_ptr<TRectList> FSaveFound;
};
