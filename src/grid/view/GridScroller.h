// How a grid view scrolls: the two scroll bars, the wheel, scrolling a cell into view, and what the
// view does before and after an axis view changes its scroll position: the scroll events, keeping the
// bars in step, and moving the painted pixels instead of repainting where it can. The axis views do
// the scrolling itself (ViewTop); the view never scrolls pixel-wise.
#pragma once

#include "runtime/Windows.h"

class TCustomGridView;
struct IGridAxisView;

// Posted to the view's window: the scroll bars are drawn with their present range and position.
inline constexpr UINT GM_REDRAWBARS = WM_APP + 0x147;

class TGridScroller {
public:
    explicit TGridScroller(TCustomGridView& View) : FView(View) {}

    // The lines per wheel notch, read from the user's settings once (3 when unreadable or not positive).
    static int WheelLines();
    static void ReadWheelLines();

    // WM_HSCROLL (Cols) or WM_VSCROLL.
    void ScrollMessage(bool Cols, WORD Code, int Pos16);
    // The scroll command of one axis with a scroll-bar code and position.
    void ScrollCommand(bool Cols, WORD Code, int Pos);
    // One turn of the wheel (Delta in WHEEL_DELTA steps); true when the view takes it.
    bool MouseWheel(int Delta);

    // The axis views' scroll events.
    void BeforeScroll(bool Cols, int& NewTop, bool& CanScroll);
    void AfterScroll(bool Cols, int OldTop);
    void ScrollRangeChanged(bool Cols);
    // Puts both scroll bars in step with the axis views and draws them.
    void UpdateScrollBars();

    void ScrollInView(int Left, int Top, int Right, int Bottom);
    void ScrollToPage(int ColNum, int RowNum);

    // Whether the axis has a scroll bar by the view's ScrollBars.
    bool HasBar(bool Cols) const;

private:
    IGridAxisView& Axis(bool Cols) const;
    SCROLLINFO BarInfo(bool Cols) const;
    // Moves the window contents after an axis scrolled from OldTop, or repaints the scrolling zone.
    void MoveContents(bool Cols, int OldTop);
    bool BackgroundMoves(bool Cols) const;

    TCustomGridView& FView;
    // A redraw of the bars is waiting in the window's queue.
    bool FBarsPending = false;
};
