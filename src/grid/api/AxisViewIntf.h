// The view of one axis of a grid: zones (title, head, scrolling zone, tail, hidden tail), hidden
// indices, the scroll position and the pixel positions of every index. "Height" and "top" mean width
// and left on the column axis. The method order is part of the contract.
#pragma once

#include "grid/api/GridDataIntf.h"
#include "grid/api/GridEvents.h"
#include "runtime/Interface.h"

// Every method is pure virtual, so callers reach an implementation through its table of virtual
// methods. Adding, removing or moving a method shifts the slots after it, and code built against
// the old layout would then call the wrong one. Indices, scroll positions and pixel positions all
// travel as plain int, so the compiler does not notice when one is passed for another.
struct IGridAxisView : IUnknown {
    virtual Ref<IGridAxisInfo> GetAxisInfo() = 0;
    virtual bool GetCanShow(int Index) = 0;
    virtual int GetExpandHeight() = 0;
    virtual int GetFullHeight() = 0;
    virtual int GetHeadBottom() = 0;
    virtual int GetHeadStart() = 0;
    virtual int GetHeadStop() = 0;
    virtual int GetHeadTop() = 0;
    virtual int GetScrollBottom() = 0;
    virtual int GetScrollCount() = 0;
    virtual int GetScrollPos() = 0;
    virtual int GetScrollStart() = 0;
    virtual int GetScrollStop() = 0;
    virtual int GetScrollTop() = 0;
    virtual bool GetShowing(int Index) = 0;
    virtual int GetShowStart() = 0;
    virtual int GetShowStop() = 0;
    virtual int GetStartPos(int Index) = 0;
    virtual int GetStopPos(int Index) = 0;
    virtual int GetTailBottom() = 0;
    virtual int GetTailStart() = 0;
    virtual int GetTailStop() = 0;
    virtual int GetTailTop() = 0;
    virtual int GetTitleStart() = 0;
    virtual int GetTitleStop() = 0;
    virtual int GetViewBottom() = 0;
    virtual int GetViewBottomBottom() = 0;
    virtual int GetViewBottomStop() = 0;
    virtual int GetViewTop() = 0;
    virtual bool GetVisible(int Index) = 0;
    virtual int GetShowHeight() = 0;

    // The head, the scrolling zone and the tail can be set here only through their Top and Bottom;
    // their Start and Stop, like those of the title, have getters alone. The show range differs,
    // since ShowStart and ShowStop can be set.
    virtual void SetAxisInfo(IGridAxisInfo* Value) = 0;
    virtual void SetHeadBottom(int Value) = 0;
    virtual void SetHeadTop(int Value) = 0;
    virtual void SetScrollBottom(int Value) = 0;
    virtual void SetScrollPos(int Value) = 0;
    virtual void SetScrollTop(int Value) = 0;
    virtual void SetShowStart(int Value) = 0;
    virtual void SetShowStop(int Value) = 0;
    virtual void SetTailBottom(int Value) = 0;
    virtual void SetTailTop(int Value) = 0;
    virtual void SetViewBottom(int Value) = 0;
    virtual void SetViewTop(int Value) = 0;
    // Of the three per-index states, GetCanShow, GetShowing and GetVisible, this is the only one
    // with a setter.
    virtual void SetVisible(int Index, bool Visible) = 0;
    virtual void SetShowHeight(int Value) = 0;

    // Each event has one getter and one setter instead of an add and remove pair, so code that
    // wants to keep a handler already in place must read it before setting its own.
    virtual TAfterScrollEvent GetAfterScroll() = 0;
    virtual TBeforeScrollEvent GetBeforeScroll() = 0;
    virtual THeadChangeEvent GetOnHeadChange() = 0;
    virtual TScrollChangeEvent GetOnScrollChange() = 0;
    virtual TScrollUpdateEvent GetOnScrollUpdate() = 0;
    virtual TTailChangeEvent GetOnTailChange() = 0;
    virtual TAfterHideEvent GetAfterHide() = 0;
    virtual TBeforeHideEvent GetBeforeHide() = 0;
    virtual void SetAfterScroll(TAfterScrollEvent Value) = 0;
    virtual void SetBeforeScroll(TBeforeScrollEvent Value) = 0;
    virtual void SetOnHeadChange(THeadChangeEvent Value) = 0;
    virtual void SetOnScrollChange(TScrollChangeEvent Value) = 0;
    virtual void SetOnScrollUpdate(TScrollUpdateEvent Value) = 0;
    virtual void SetOnTailChange(TTailChangeEvent Value) = 0;
    virtual void SetAfterHide(TAfterHideEvent Value) = 0;
    virtual void SetBeforeHide(TBeforeHideEvent Value) = 0;

    virtual void ResetVisible() = 0;
    virtual int PrevShowing(int Index) = 0;
    virtual int SuccShowing(int Index) = 0;
    virtual int PrevCanShow(int Index) = 0;
    virtual int SuccCanShow(int Index) = 0;
    virtual int GetPrevCanShow(int Index, int Count) = 0;
    virtual int GetSuccCanShow(int Index, int Count) = 0;
    virtual int CalcStart(int Index) = 0;
    virtual int CalcStop(int Index) = 0;
    virtual int CalcHeight(int FromIndex, int ToIndex) = 0;
    virtual int CalcHeight(int FromIndex, int ToIndex, int MaxHeight) = 0;
    // False when the point lies outside the axis.
    virtual bool CalcHitInfo(int HitPoint, int& HitIndex, int& HitStart) = 0;
    // The range comes back through Start and Stop and there is no return value, so unlike
    // CalcHitInfo the signature has no separate sign for "nothing found".
    virtual void CalcShowRange(int FromIndex, int ToIndex, int& Start, int& Stop) = 0;
    virtual int CalcShowHeight(int FromIndex, int ToIndex) = 0;
    virtual void CalcCanShowRange(int FromIndex, int ToIndex, int& Start, int& Stop) = 0;
    // MaxStop stands before the two outputs. All arguments are int, so a mix-up of inputs can
    // compile silently; only the number of arguments picks the overload.
    virtual void CalcCanShowRange(int FromIndex, int ToIndex, int MaxStop, int& Start, int& Stop) = 0;
    virtual int PrevPageGridIndex() = 0;
    virtual int PrevPageScrollPos() = 0;
    virtual int SuccPageGridIndex() = 0;
    virtual int SuccPageScrollPos() = 0;
    // The ViewTop that brings Top..Bottom into view.
    virtual int ScrollInViewIndex(int Top, int Bottom) = 0;
    // Grid indices and scroll positions are separate number ranges. Convert with this pair before
    // handing a value from one to a method that expects the other.
    virtual int GridIndex2ScrollPos(int Index) = 0;
    virtual int ScrollPos2GridIndex(int ScrollPos) = 0;
    virtual void LoadFromStream(TStream& Stream) = 0;
    virtual void SaveToStream(TStream& Stream) = 0;
};
VT_UUID(IGridAxisView, "2BACB64E-2E0A-41FE-BE41-115DC7997466")
