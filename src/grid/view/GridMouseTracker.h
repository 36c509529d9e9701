// The view's mouse tracker: the current cell and the selection, and everything the mouse does in the
// view. A press on a cell selects it (Ctrl adds a rectangle, Shift extends the last one), a press on a
// title cell selects whole columns or rows, dragging extends the selection and scrolls the view on a
// 40 ms timer while the pointer is beyond the scrolling area. Dragging a title border sizes a column
// or row (a double click there sizes it to its contents), dragging a page break in the split view
// moves it, and dragging the fill handle at the selection's corner expands it and fills the new cells.
// The cursor tells which of these a press would start.
#pragma once

#include "grid/view/GridView.h"

// The four cursors of the view, drawn by the program and registered once.
inline constexpr TCursor crGridSelect = 0x4701, crGridSelEdit = 0x4702, crGridMove = 0x4703, crGridExpand = 0x4704;
// Makes and registers the four cursors (once per process).
void RegisterGridCursors();

class TGridViewMouseTracker : public TGridMouseTracker {
public:
    explicit TGridViewMouseTracker(TCustomGridView& View);
    ~TGridViewMouseTracker() override;

    bool SelectCell(int ColNum, int RowNum, bool Add, bool Replace, bool ResetExt) override;
    bool CanSelectCell(int ColNum, int RowNum) override;
    bool ChangeSelection(bool Replace, bool Add, int Left, int Top, int Right, int Bottom) override;
    bool ExtendSelection(int ColNum, int RowNum, bool Scroll) override;
    bool SetCurrent(int ColNum, int RowNum) override;
    void SelectField(int Left, int Top, int Right, int Bottom) override;
    void SelectAll() override;
    void SelectNone() override;
    void ResetCurrent() override;
    void CancelMode() override;

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Timer(UINT_PTR TimerId) override;
    bool SetMouseCursor(POINT ClientPoint) override;
    void HitTest(POINT ClientPoint) override;

    // The index that one auto-scroll step reaches from Index with the pointer at Pos (document pixels).
    int AutoScrollStep(bool Cols, int Pos, int Index);

private:
    IGridAxisView& Axis(bool Cols) const;
    bool IsDataCell(int ColNum, int RowNum) const;
    // The tolerance of the border hit tests, two screen pixels, in document pixels.
    int Tolerance() const;

    // Hit tests at a client point: the column (Cols) or row whose end border lies under it; -1 none.
    TGridActState SizingHit(int X, int Y, int& Index);
    // In the split view's edit mode: the page boundary under the point; gasNormal when none.
    TGridActState SplitterHit(int X, int Y, int& Index, int& Offset);
    bool FillHandleHit(int X, int Y);

    void LeftDown(TShiftState Shift, int X, int Y);
    void RightDown(int X, int Y);
    void StartSelecting();
    void SelectLine(bool Cols, int Index, bool Ctrl, bool Shift, bool Drag);
    void CellClick(int ColNum, int RowNum);

    void StartTimer();
    void StopTimer();
    void SelectingStep(int X, int Y, bool FromTimer);
    void ExpandingTimer();

    // Exclusive-or lines: drawing one again erases it.
    void DrawSizingLine();
    void DrawSplitterLine();
    void DrawExpandFrame();
    // The fill target for the pointer at (X, Y) over (ColNum, RowNum).
    void UpdateExpand(int X, int Y, int ColNum, int RowNum);
    void FinishExpand(TShiftState Shift);
    void FinishSizing(int X, int Y);
    void FinishSplitter(int X, int Y);
    void MovePageBreak(bool Cols, int Target, int Break);
    // The page boundaries of an axis in order: the one before the print area, the breaks, the last
    // print index.
    std::vector<int> PageBoundaries(bool Cols);

    TCustomGridView& FView;
    bool FTimerOn = false;
    // The expansion frame shown (FView.FSizingOffset holds its direction, FSizingIndex its index).
    TGridField FExpandField{0, 0, -1, -1};
};
