// The view of one axis of a grid (columns across or rows down; "height" and "top" mean width and
// left on the column axis). It divides the axis into zones: the title (index 0), the cut-off lines
// before HeadTop, the frozen head, the scrolling zone shown from ViewTop on, the frozen tail and the
// hidden tail from HideTop on; it keeps the individually hidden indices, the scroll position and the
// pixel position of every zone boundary. Zone setters keep
//     1 <= HeadTop <= ScrollTop <= TailTop <= HideTop <= Count,  ScrollTop <= ViewTop
// and raise EGridAxis for a value that would break it. Sums of sizes that only fill the screen stop
// once they pass the room, and counts of visible indices come from the hidden set's running counts,
// so no operation that a repaint or a scroll needs walks the whole axis.
#pragma once

#include "common/streams/NativeObject.h"
#include "grid/api/AxisViewIntf.h"
#include "grid/api/GridError.h"
#include "grid/api/GridListenerIntf.h"
#include "grid/axisview/HideRowsRange.h"

VT_EXCEPTION(EGridAxis, EGridError);

class TGridAxisView : public TNativeIntfObject<IGridAxisView, IGridAxisListener> {
public:
    TGridAxisView() = default;

    // IGridAxisView: getters.
    Ref<IGridAxisInfo> GetAxisInfo() override { return FAxisInfo; }
    bool GetCanShow(int Index) override;
    int GetExpandHeight() override;
    int GetFullHeight() override;
    int GetHeadBottom() override { return FScrollTop - 1; }
    int GetHeadStart() override { return FHeadStart; }
    int GetHeadStop() override { return FScrollStart; }
    int GetHeadTop() override { return FHeadTop; }
    int GetScrollBottom() override { return FTailTop - 1; }
    int GetScrollCount() override { return FScrollCount; }
    int GetScrollPos() override { return FScrollPos; }
    int GetScrollStart() override { return FScrollStart; }
    int GetScrollStop() override { return FTailStart; }
    int GetScrollTop() override { return FScrollTop; }
    bool GetShowing(int Index) override;
    int GetShowStart() override { return FShowStart; }
    int GetShowStop() override { return FShowStart + FShowHeight; }
    int GetStartPos(int Index) override;
    int GetStopPos(int Index) override;
    int GetTailBottom() override { return FHideTop - 1; }
    int GetTailStart() override { return FTailStart; }
    int GetTailStop() override { return FTailStart + FTailHeight; }
    int GetTailTop() override { return FTailTop; }
    int GetTitleStart() override { return FShowStart; }
    int GetTitleStop() override { return FHeadStart; }
    int GetViewBottom() override { return FViewBottom; }
    int GetViewBottomBottom() override { return FViewBottomBottom; }
    int GetViewBottomStop() override { return FViewBottomStop; }
    int GetViewTop() override { return FViewTop; }
    bool GetVisible(int Index) override { return !FHideRows.Hidden(Index); }
    int GetShowHeight() override { return FShowHeight; }

    // Setters.
    void SetAxisInfo(IGridAxisInfo* Value) override;
    void SetHeadBottom(int Value) override { SetScrollTop(Value + 1); }
    void SetHeadTop(int Value) override;
    void SetScrollBottom(int Value) override { SetTailTop(Value + 1); }
    void SetScrollPos(int Value) override;
    void SetScrollTop(int Value) override;
    void SetShowStart(int Value) override;
    void SetShowStop(int Value) override { SetShowHeight(Value - FShowStart); }
    void SetTailBottom(int Value) override { SetHideTop(Value + 1); }
    void SetTailTop(int Value) override;
    void SetViewBottom(int Value) override;
    void SetViewTop(int Value) override;
    void SetVisible(int Index, bool Visible) override;
    void SetShowHeight(int Value) override;
    void SetHideTop(int Value);

    // Events.
    TAfterScrollEvent GetAfterScroll() override { return FAfterScroll; }
    TBeforeScrollEvent GetBeforeScroll() override { return FBeforeScroll; }
    THeadChangeEvent GetOnHeadChange() override { return FOnHeadChange; }
    TScrollChangeEvent GetOnScrollChange() override { return FOnScrollChange; }
    TScrollUpdateEvent GetOnScrollUpdate() override { return FOnScrollUpdate; }
    TTailChangeEvent GetOnTailChange() override { return FOnTailChange; }
    TAfterHideEvent GetAfterHide() override { return FAfterHide; }
    TBeforeHideEvent GetBeforeHide() override { return FBeforeHide; }
    void SetAfterScroll(TAfterScrollEvent Value) override { FAfterScroll = std::move(Value); }
    void SetBeforeScroll(TBeforeScrollEvent Value) override { FBeforeScroll = std::move(Value); }
    void SetOnHeadChange(THeadChangeEvent Value) override { FOnHeadChange = std::move(Value); }
    void SetOnScrollChange(TScrollChangeEvent Value) override { FOnScrollChange = std::move(Value); }
    void SetOnScrollUpdate(TScrollUpdateEvent Value) override { FOnScrollUpdate = std::move(Value); }
    void SetOnTailChange(TTailChangeEvent Value) override { FOnTailChange = std::move(Value); }
    void SetAfterHide(TAfterHideEvent Value) override { FAfterHide = std::move(Value); }
    void SetBeforeHide(TBeforeHideEvent Value) override { FBeforeHide = std::move(Value); }

    // Walks, ranges, hit tests and pages.
    void ResetVisible() override;
    int PrevShowing(int Index) override;
    int SuccShowing(int Index) override;
    int PrevCanShow(int Index) override;
    int SuccCanShow(int Index) override;
    int GetPrevCanShow(int Index, int Count) override;
    int GetSuccCanShow(int Index, int Count) override;
    int CalcStart(int Index) override;
    int CalcStop(int Index) override;
    int CalcHeight(int FromIndex, int ToIndex) override;
    int CalcHeight(int FromIndex, int ToIndex, int MaxHeight) override;
    bool CalcHitInfo(int HitPoint, int& HitIndex, int& HitStart) override;
    void CalcShowRange(int FromIndex, int ToIndex, int& Start, int& Stop) override;
    int CalcShowHeight(int FromIndex, int ToIndex) override;
    void CalcCanShowRange(int FromIndex, int ToIndex, int& Start, int& Stop) override;
    void CalcCanShowRange(int FromIndex, int ToIndex, int MaxStop, int& Start, int& Stop) override;
    int PrevPageGridIndex() override;
    int PrevPageScrollPos() override;
    int SuccPageGridIndex() override;
    int SuccPageScrollPos() override;
    int ScrollInViewIndex(int Top, int Bottom) override;
    int GridIndex2ScrollPos(int Index) override;
    int ScrollPos2GridIndex(int ScrollPos) override;
    // The hidden set, then a 64-byte record of HeadTop, ScrollTop, ViewTop, TailTop and HideTop.
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) override;

    // Shows or hides the indices FromIndex .. FromIndex + Visible.size() - 1 at once, Visible[i]
    // telling index FromIndex + i (indices beyond the axis are left out). Each index that changes is
    // offered to BeforeHide first and told to AfterHide once all have changed, as SetVisible does for
    // one; the hidden set is rebuilt in one pass, and the zones are recomputed and the view told
    // (DoScrollUpdate from the first changed index) once.
    void SetVisibles(int FromIndex, const std::vector<bool>& Visible);
    // The indices FromIndex + i marked in Removed have left the axis's document (its count change
    // follows): their hidden marks go and the later marks move down over them, so that each line
    // keeps its visibility. The zone boundaries stay; the zones are recomputed once.
    void DeleteMarked(int FromIndex, const std::vector<bool>& Removed);
    // GetVisible of FromIndex .. FromIndex + Count - 1, read off the hidden set at once.
    std::vector<bool> GetVisibles(int FromIndex, int Count);
    // The number of visible indices in FromIndex .. ToIndex.
    int CalcVisibeRows(int FromIndex, int ToIndex);
    int GetHideTop() const { return FHideTop; }
    int GetMaxViewTop() const { return FMaxViewTop; }
    int GetScrollHeight() const { return FScrollHeight; }
    int GetTailHeight() const { return FTailHeight; }

    // IGridAxisListener. Only the After notifications do anything.
    void AfterReset(TSender* Sender, int OldCount) override;
    void BeforeReset(TSender*, int, bool&) override {}
    void AfterCountChange(TSender* Sender, int OldCount) override;
    void BeforeCountChange(TSender*, int, bool&) override {}
    void AfterSizeChange(TSender* Sender, int ChgIndex, int OldSize) override;
    void BeforeSizeChange(TSender*, int, int, bool&) override {}
    void AfterInsert(TSender* Sender, int InsIndex, int InsCount) override;
    void BeforeInsert(TSender*, int, int, bool&) override {}
    void AfterDelete(TSender* Sender, int DelIndex, int DelCount) override;
    void BeforeDelete(TSender*, int, int, bool&) override {}
    void AfterMove(TSender* Sender, int FromIndex, int ToIndex, int MoveCount) override;
    void BeforeMove(TSender*, int, int, int, bool&) override {}
    void AfterExchange(TSender* Sender, int Index1, int Index2, int XchgCount) override;
    void BeforeExchange(TSender*, int, int, int, bool&) override {}

protected:
    virtual void DoHeadChange();
    virtual void DoTailChange();
    virtual void DoAfterScroll(int OldTop);
    virtual void DoBeforeScroll(int& NewTop, bool& CanScroll);
    virtual void DoScrollChange();
    virtual void DoScrollUpdate(int FromIndex);

private:
    int Count() const { return FAxisInfo ? FAxisInfo->GetCount() : 0; }
    int Size(int Index) const { return FAxisInfo ? FAxisInfo->GetSize(Index) : 0; }
    // Sum of the sizes of the visible indices in From .. To; with Limit >= 0 it stops once the sum
    // passes Limit, the index that crossed it included.
    int64_t SumHeight(int From, int To, int64_t Limit);
    // Base + the visible height of From .. To, clipped to the room between Base and Stop.
    int Clipped(int Base, int From, int To, int Stop);
    // The walks over the zones (head, scroll, view, tail, hidden) that the pixel ranges share:
    // `hidden()` is the position past the tail, `add(base, from, to)` a base plus the heights of
    // from .. to, `tail` the same in the tail zone (for a stop, `tail()` is the whole answer there).
    // Where `viewBottom`, the view's last index stops where the view's bottom does.
    template <class Hidden, class Tail, class Add>
    int ZoneStart(int FromIndex, const Hidden& hidden, const Tail& tail, const Add& add) const;
    template <class Hidden, class Tail, class Add> int ZoneStop(int FromIndex, int ToIndex, int Start, bool viewBottom,
                                                                const Hidden& hidden, const Tail& tail,
                                                                const Add& add) const;
    struct TFit {
        int Index;
        int64_t Height;
    };
    // The last (first) index from From on (back) whose cumulated visible size stays within Height.
    TFit FitForward(int64_t Height, int From);
    TFit FitBackward(int64_t Height, int From);
    // The visible index of From .. Last whose extent covers Offset, and where it starts.
    TFit FindIndexAt(int Offset, int From, int Last);
    int64_t VisibleBefore(int Index); // visible indices below Index

    void UpdateHeadStart();
    void UpdateScrollStart();
    void UpdateTailHeight();
    void UpdateScroll();
    void UpdateView();
    void UpdateFrom(int Index); // DoScrollChange, then DoScrollUpdate(Index)
    // Keeps the zones in order after the axis changed under them, then recomputes every position.
    void Normalize();
    void Recalc();
    void DropCaches() { FFullHeight = FExpandSum = -1; }
    void CheckViewTop(int Value);

    THideRowsRange FHideRows;
    Ref<IGridAxisInfo> FAxisInfo;
    int FShowStart = 0, FShowHeight = 0;
    int FHeadTop = 0, FHeadStart = 0;
    int FScrollTop = 0, FScrollStart = 0;
    int FViewTop = 0, FViewBottom = 0, FViewBottomStop = 0, FViewBottomBottom = -1;
    int FMaxViewTop = 0, FScrollHeight = 0, FScrollPos = 0, FScrollCount = 0;
    int FTailTop = 0, FTailStart = 0, FTailHeight = 0;
    int FHideTop = 0;
    // Sum of all sizes and of the visible sizes of HeadTop .. HideTop-1; -1 until asked for.
    int64_t FFullHeight = -1, FExpandSum = -1;
    bool FCorrecting = false; // UpdateView is putting ViewTop back into range

    TAfterScrollEvent FAfterScroll;
    TBeforeScrollEvent FBeforeScroll;
    THeadChangeEvent FOnHeadChange;
    TScrollChangeEvent FOnScrollChange;
    TScrollUpdateEvent FOnScrollUpdate;
    TTailChangeEvent FOnTailChange;
    TAfterHideEvent FAfterHide;
    TBeforeHideEvent FBeforeHide;
};

// A creator for the interface factory: gives a new axis view for IGridAxisView.
void CreateGridAxisViewIntf(const GUID& IID, Ref<IUnknown>& Obj);
