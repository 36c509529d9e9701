/*
 * Turns presses, moves, releases and timer ticks into selecting, line sizing, page-break moves and
 * filling. A left press picks the mode and stores it in the view's FGridState; moves and ticks
 * then advance that mode, and MouseUp applies it or CancelMode drops it. FSizingOffset,
 * FSizingIndex and FMousePoint are shared by the modes and change meaning with them. Drag marks
 * are exclusive-or drawings, so they must be erased with the values they were drawn with before
 * those values change.
 */
#include "grid/view/GridMouseTracker.h"

#include <shellapi.h>

#include "grid/api/CellDataIntf.h"
#include "grid/view/GridGeometry.h"
#include "grid/view/GridPainter.h"
#include "runtime/ScopeGuard.h"

namespace {
constexpr UINT_PTR ScrollTimerId = 1;
// At most 25 steps a second while a drag scrolls.
constexpr UINT ScrollTimerMs = 40;
} // namespace

// Two window pixels in grid units, to be compared with positions that went through ToGrid.
int TGridViewMouseTracker::Tolerance() const { return FView.Geometry().ToGrid(2); }

// ---- Hit tests ---------------------------------------------------------------------------------------

TGridActState TGridViewMouseTracker::SizingHit(int X, int Y, int& Index) {
    // Index is meaningful only when the result is not gasNormal.
    TCustomGridView& v = FView;
    TGridGeometry& g = v.Geometry();
    const int gx = g.ToGrid(X), gy = g.ToGrid(Y), t = Tolerance();
    TGridActState state = gasNormal;
    int hit, start;
    // A border of the title column sizes a row, a border of the title row a column; the column test
    // comes second and wins.
    if (v.FOptions.Contains(gaoRowReSize)) {
        int col = -1, colStart = 0;
        const bool inTitle =
            gx <= Axis(true).GetShowStart() + t || (Axis(true).CalcHitInfo(gx, col, colStart) && col == 0);
        // Probing t further on makes both sides of a border find the line that starts there. With
        // t = 2 and a row starting at 100, gy = 98 probes 100 and gy = 102 probes 104: both find
        // that row, 2 away from its start.
        if (inTitle && Axis(false).CalcHitInfo(gy + t, hit, start) && hit > 0 && std::abs(start - gy) <= t) {
            // The border belongs to the line before it, and hidden lines are skipped, so the drag
            // sizes the nearest visible one. A negative result means there is none to size.
            Index = Axis(false).PrevCanShow(hit);
            if (Index >= 0) state = gasRowSizing;
        }
    }
    if (v.FOptions.Contains(gaoColReSize)) {
        int row = -1, rowStart = 0;
        const bool inTitle =
            gy <= Axis(false).GetShowStart() + t || (Axis(false).CalcHitInfo(gy, row, rowStart) && row == 0);
        if (inTitle && Axis(true).CalcHitInfo(gx + t, hit, start) && hit > 0 && std::abs(start - gx) <= t) {
            const int col = Axis(true).PrevCanShow(hit);
            if (col >= 0) Index = col, state = gasColSizing;
        }
    }
    return state;
}

// Lists the lines after which a page ends, in rising order: the line before the first printed one,
// the breaks, the last printed line. First 1, last 20 and breaks 8 and 15 give 0, 8, 15, 20. The
// list is empty without print information or a splitter.
std::vector<int> TGridViewMouseTracker::PageBoundaries(bool Cols) {
    std::vector<int> list;
    IGridPrintInfo* print = FView.FPrintInfo.Get();
    IGridSplitter* splitter = FView.FGridSplitter.Get();
    if (!print || !splitter) return list;
    Ref<IGridAxisPrintInfo> info = Cols ? print->GetColInfo() : print->GetRowInfo();
    const int count = Cols ? FView.FColCount : FView.FRowCount;
    list.push_back(info->GetFirstPrint() - 1);
    T32bArray& breaks = Cols ? splitter->GetColSplitterList() : splitter->GetRowSplitterList();
    for (int i = 0; i < breaks.Count(); ++i) list.push_back(breaks.Items(i));
    list.push_back(info->GetLastPrint());
    std::vector<int> out;
    // The walk ends at the first boundary beyond the grid, and one that does not rise above its
    // predecessor is dropped. In the example above a count of 18 leaves 0, 8, 15.
    for (int b : list) {
        if (b >= count) break;
        if (out.empty() || b > out.back()) out.push_back(b);
    }
    return out;
}

TGridActState TGridViewMouseTracker::SplitterHit(int X, int Y, int& Index, int& Offset) {
    TCustomGridView& v = FView;
    if (v.FSplitViewMode != svmEdit || !v.FPrintInfo || !v.FGridSplitter) return gasNormal;
    TGridGeometry& g = v.Geometry();
    const int gx = g.ToGrid(X), gy = g.ToGrid(Y), t = Tolerance();
    // False when no existing line is printed along this axis; then there is no boundary to take
    // hold of.
    auto area = [&](bool Cols, int& From, int& To) {
        Ref<IGridAxisPrintInfo> info = Cols ? v.FPrintInfo->GetColInfo() : v.FPrintInfo->GetRowInfo();
        const int first = std::max(1, info->GetFirstPrint());
        const int last = std::min(info->GetLastPrint(), (Cols ? v.FColCount : v.FRowCount) - 1);
        if (first > last) return false;
        From = Axis(Cols).GetStartPos(first), To = Axis(Cols).GetStopPos(last);
        return true;
    };
    int x1, x2, y1, y2;
    if (!area(true, x1, x2) || !area(false, y1, y2)) return gasNormal;
    if (gx < x1 - t || gx > x2 + t || gy < y1 - t || gy > y2 + t) return gasNormal;
    TGridActState state = gasNormal;
    // Columns are tried after rows, so a column boundary wins where two cross.
    for (bool cols : {false, true})
        for (int b : PageBoundaries(cols)) {
            const int end = b < 1 ? Axis(cols).GetStartPos(b + 1) : Axis(cols).GetStopPos(b);
            if (std::abs((cols ? gx : gy) - end) <= t) {
                // The offset is that of the boundary, not of the pointer, so the drawn line starts
                // exactly on it.
                Index = b, Offset = g.ToShow(end);
                state = cols ? gasColSplitterMoving : gasRowSplitterMoving;
                break;
            }
        }
    return state;
}

bool TGridViewMouseTracker::FillHandleHit(int X, int Y) {
    // The handle belongs to a selection of a single range; with several there would be no one
    // field to grow.
    TCustomGridView& v = FView;
    if (!v.FOptions.Contains(gaoSelectionExpand) || !v.HasCurrent() || v.FSelection->Range()->GetCount() != 1)
        return false;
    // Only where the handle is drawn.
    POINT corner;
    if (!v.Painter().FillHandleCorner(corner)) return false;
    // The target is a square of 5 by 5 pixels: a corner of (101, 51) accepts X from 98 to 102 and
    // Y from 48 to 52.
    const int xe = corner.x - 1, ye = corner.y - 1;
    return std::abs(X - xe) <= 2 && std::abs(Y - ye) <= 2;
}

// ---- Presses -----------------------------------------------------------------------------------------

void TGridViewMouseTracker::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == TMouseButton::Left)
        LeftDown(Shift, X, Y);
    else if (Button == TMouseButton::Right)
        RightDown(X, Y);
}

void TGridViewMouseTracker::LeftDown(TShiftState Shift, int X, int Y) {
    TCustomGridView& v = FView;
    if (v.CanFocus()) v.SetFocus();
    // Focus can be refused, for example when another control keeps it; the press then does nothing
    // more.
    if (!v.ViewFocused()) {
        v.SetMouseCapture(false);
        return;
    }
    // Tells SelectingStep what the drag started on: 1 a column title, 2 a row title, 3 a data
    // cell, 0 none of these.
    v.FLastHitIndex = 0;
    if (!v.CalcHitInfo(X, Y, v.FLastHitCol, v.FLastHitRow)) v.FLastHitCol = v.FLastHitRow = -1;

    int index = 0;
    // Borders and the fill handle lie over cells, so they are tested before the press is taken as
    // one on a cell.
    if (const TGridActState sizing = SizingHit(X, Y, index); sizing != gasNormal) {
        // A double click on a border fits the line to its content and starts no drag.
        if (Shift.Contains(TShift::Double)) {
            if (v.FGridData) {
                if (sizing == gasColSizing)
                    v.FGridData->SetColAutoSize(index, true);
                else
                    v.FGridData->SetRowAutoSize(index, true);
            }
            return;
        }
        v.FGridState = sizing;
        v.FSizingIndex = index;
        v.FSizingOffset = sizing == gasColSizing ? X : Y;
        v.SetMouseCapture(true);
        DrawSizingLine();
        return;
    }
    int offset = 0;
    if (const TGridActState split = SplitterHit(X, Y, index, offset); split != gasNormal) {
        v.FGridState = split;
        v.FSizingIndex = index;
        v.FSizingOffset = offset;
        v.SetMouseCapture(true);
        DrawSplitterLine();
        return;
    }
    if (FillHandleHit(X, Y)) {
        v.FGridState = gasExpanding;
        // From here until the drag ends this is a cell, the one from which ExpandingTimer scrolls
        // on.
        v.FMousePoint = POINT{v.FLastHitCol, v.FLastHitRow};
        // Zero and the empty field, whose right is less than its left, both mean that no frame is
        // on the screen.
        v.FSizingOffset = 0;
        FExpandField = TGridField{0, 0, -1, -1};
        v.SetMouseCapture(true);
        StartTimer();
        return;
    }
    if (v.FLastHitCol < 0) return;
    v.EndEdit();
    const int col = v.FLastHitCol, row = v.FLastHitRow;
    const bool ctrl = Shift.Contains(TShift::Ctrl), shift = Shift.Contains(TShift::Shift);
    if (Shift.Contains(TShift::Double)) {
        if (IsDataCell(col, row)) {
            v.SetCurrent(col, row);
            if (v.FOptions.Contains(gaoDataEdit)) v.SetEditing(true);
        }
        return;
    }
    if (IsDataCell(col, row)) {
        v.FLastHitIndex = 3;
        bool ok;
        if (shift)
            ok = v.ExtendSelection(col, row, true);
        else
            ok = v.SelectCell(col, row, ctrl, !ctrl, true);
        // A refused selection starts no drag.
        if (ok) StartSelecting();
    } else if (row == 0 && col > 0 && v.FOptions.Contains(gaoColSelect)) {
        v.FLastHitIndex = 1;
        SelectLine(true, col, ctrl, shift, true);
    } else if (col == 0 && row > 0 && v.FOptions.Contains(gaoRowSelect)) {
        v.FLastHitIndex = 2;
        SelectLine(false, row, ctrl, shift, true);
    } else if (col == 0 && row == 0)
        v.SelectAll();
}

void TGridViewMouseTracker::StartSelecting() {
    FView.SetMouseCapture(true);
    // Without the capture, moves and the release outside the window would be lost, and Timer would
    // cancel the mode at its first tick.
    if (!FView.MouseCapture()) return;
    FView.FGridState = gasSelecting;
    StartTimer();
}

// A whole column (Cols) or row from a press on its title cell; with Drag a drag may follow.
void TGridViewMouseTracker::SelectLine(bool Cols, int Index, bool Ctrl, bool Shift, bool Drag) {
    TCustomGridView& v = FView;
    // Stays raised just for the selection calls below, as in the whole-line branches of
    // SelectingStep.
    v.FColRowSelecting = true;
    bool ok;
    // Shift stretches from the current cell; without one the press selects the line as a plain one.
    Shift = Shift && IsDataCell(v.FCurCol, v.FCurRow);
    if (Shift) {
        if (Cols)
            ok = v.FCurRow == 1 ? v.ExtendSelection(Index, v.FRowCount - 1, false) : v.ExtendSelection(Index, 1, true);
        else
            ok = v.FCurCol == 1 ? v.ExtendSelection(v.FColCount - 1, Index, false) : v.ExtendSelection(1, Index, true);
    } else {
        // The far end must be set before the selection is made, because SelectingStep goes on from
        // it. A press on column title 3 in a grid with FRowCount 11 selects from cell (3, 1) with
        // the far end at (3, 10).
        if (Cols)
            v.FExtCol = Index, v.FExtRow = v.FRowCount - 1;
        else
            v.FExtCol = v.FColCount - 1, v.FExtRow = Index;
        ok = Cols ? v.SelectCell(Index, 1, Ctrl, !Ctrl, false) : v.SelectCell(1, Index, Ctrl, !Ctrl, false);
    }
    v.FColRowSelecting = false;
    // Neither a Shift press nor a right click turns into a drag.
    if (ok && !Shift && Drag) StartSelecting();
}

void TGridViewMouseTracker::RightDown(int X, int Y) {
    TCustomGridView& v = FView;
    if (!v.FOptions.Contains(gaoRightClick)) return;
    int col, row;
    if (!v.CalcHitInfo(X, Y, col, row)) return;
    if (IsDataCell(col, row)) {
        // A right click inside the selection keeps it, so that a command chosen next can apply to
        // the whole of it; elsewhere it moves the current cell.
        if (!v.FSelection->GetSelected(col, row)) v.SetCurrent(col, row);
    } else if (row == 0 && col > 0 && v.FOptions.Contains(gaoColSelect)) {
        if (!v.FSelection->ColSelected(col)) SelectLine(true, col, false, false, false);
    } else if (col == 0 && row > 0 && v.FOptions.Contains(gaoRowSelect)) {
        if (!v.FSelection->RowSelected(row)) SelectLine(false, row, false, false, false);
    } else if (col == 0 && row == 0)
        v.SelectAll();
}

// ---- Moves and the timer -----------------------------------------------------------------------------

int TGridViewMouseTracker::AutoScrollStep(bool Cols, int Pos, int Index) {
    // Gives the line the drag should reach next along one axis, or Index itself when no scrolling
    // is due. Callers rely on that equality to tell the two apart. Pos is in grid units.
    IGridAxisView& a = Axis(Cols);
    const int count = Cols ? FView.FColCount : FView.FRowCount;
    const int cur = Cols ? FView.FCurCol : FView.FCurRow;
    // Large grids scroll faster, and so does a pointer further out. With 1000 lines k is 6, and a
    // pointer 25 units past the edge gives 6 * (25 / 10) + 1 = 13 lines, the division being whole.
    const int k = count / 200 + 1;
    const int viewStop = a.GetViewBottomStop();
    if (Pos >= viewStop && Index < a.GetScrollBottom() && (Pos >= a.GetTailStart() || cur < Index))
        return a.GetSuccCanShow(Index, k * ((Pos - viewStop) / 10) + 1);
    // A drag that began in the fixed head enters the scrolling zone while that is scrolled away:
    // the selection walks on through the lines hidden before the view's top.
    if (Pos > a.GetScrollStart() && cur < a.GetScrollTop() && Index < a.GetViewTop())
        return a.GetSuccCanShow(Index, k * ((Pos - a.GetScrollStart()) / 10) + 1);
    // Backwards only if both the current cell and the far end are in the scrolling zone and there
    // is something left to scroll back.
    if (Pos <= a.GetHeadStop() && cur >= a.GetScrollTop() && cur <= a.GetScrollBottom() && Index >= a.GetScrollTop() &&
        Index <= a.GetScrollBottom() && a.GetScrollPos() > 0)
        return a.GetPrevCanShow(Index, k * ((a.GetHeadStop() - Pos) / 10) + 1);
    return Index;
}

void TGridViewMouseTracker::SelectingStep(int X, int Y, bool FromTimer) {
    TCustomGridView& v = FView;
    TGridGeometry& g = v.Geometry();
    const int gx = g.ToGrid(X), gy = g.ToGrid(Y);
    const int fromCol = v.FExtCol, fromRow = v.FExtRow;
    int col = AutoScrollStep(true, gx, fromCol), row = AutoScrollStep(false, gy, fromRow);
    const bool inside = col == fromCol && row == fromRow;
    if (!FromTimer) {
        // A pointer in the scrolling margin is left to the timer. If moves scrolled as well, the
        // speed would depend on how much the mouse is shaken.
        if (!inside) return;
        int hc, hr;
        if (!v.CalcHitInfo(X, Y, hc, hr)) return;
        // The drag keeps the kind it began with: one from a column title follows column titles and
        // ignores the cells below them.
        if (v.FLastHitIndex == 3 && IsDataCell(hc, hr))
            v.ExtendSelection(hc, hr, true);
        else if (v.FLastHitIndex == 1 && hr == 0 && hc > 0 && hc < v.FColCount) {
            v.FColRowSelecting = true;
            v.ExtendSelection(hc, v.FRowCount - 1, false);
            v.FColRowSelecting = false;
        } else if (v.FLastHitIndex == 2 && hc == 0 && hr > 0 && hr < v.FRowCount) {
            v.FColRowSelecting = true;
            v.ExtendSelection(v.FColCount - 1, hr, false);
            v.FColRowSelecting = false;
        }
        return;
    }
    // No scrolling is due, so the cell under the pointer counts; off the grid the far end stays
    // where it was.
    if (inside) {
        int hc, hr;
        if (v.CalcHitInfo(X, Y, hc, hr)) col = hc, row = hr;
    }
    // Keeps to data cells, so title index 0 becomes 1. The inner max matters for a grid with
    // titles alone: std::clamp needs an upper bound that is not below the lower one.
    col = std::clamp(col, 1, std::max(1, v.FColCount - 1));
    row = std::clamp(row, 1, std::max(1, v.FRowCount - 1));
    if (v.FLastHitIndex == 1) {
        v.FColRowSelecting = true;
        v.ExtendSelection(col, v.FRowCount - 1, false);
        v.FColRowSelecting = false;
        // The selection reaches the last row, so the place to show is named separately, by row 1.
        v.ScrollInView(col, 1);
    } else if (v.FLastHitIndex == 2) {
        v.FColRowSelecting = true;
        v.ExtendSelection(v.FColCount - 1, row, false);
        v.FColRowSelecting = false;
        v.ScrollInView(1, row);
    } else if (col != fromCol || row != fromRow)
        v.ExtendSelection(col, row, true);
}

void TGridViewMouseTracker::ExpandingTimer() {
    TCustomGridView& v = FView;
    // A tick carries no position, so the pointer is asked for and turned into client pixels.
    POINT p;
    ::GetCursorPos(&p);
    ::ScreenToClient(v.Handle(), &p);
    TGridGeometry& g = v.Geometry();
    const int fromCol = v.FMousePoint.x, fromRow = v.FMousePoint.y;
    int col = AutoScrollStep(true, g.ToGrid(p.x), fromCol), row = AutoScrollStep(false, g.ToGrid(p.y), fromRow);
    if (col == fromCol && row == fromRow) {
        int hc, hr;
        if (v.CalcHitInfo(p.x, p.y, hc, hr)) col = hc, row = hr;
    }
    col = std::clamp(col, 1, std::max(1, v.FColCount - 1));
    row = std::clamp(row, 1, std::max(1, v.FRowCount - 1));
    // The frame must be off the screen while the view scrolls and repaints, or pieces of it would
    // stay behind. Update paints at once, so the frame is drawn again over finished cells.
    DrawExpandFrame();
    v.ScrollInView(col, row);
    v.Update();
    DrawExpandFrame();
    UpdateExpand(p.x, p.y, col, row);
    v.FMousePoint = POINT{col, row};
}

void TGridViewMouseTracker::Timer(UINT_PTR TimerId) {
    TCustomGridView& v = FView;
    if (TimerId != ScrollTimerId || !v.HandleAllocated()) return;
    // Another window took the mouse (a message box from an event): the drag is over.
    if (!v.MouseCapture()) {
        v.CancelMode();
        return;
    }
    // In any other mode a leftover tick stops the timer itself.
    if (v.FGridState == gasSelecting) {
        POINT p;
        ::GetCursorPos(&p);
        ::ScreenToClient(v.Handle(), &p);
        SelectingStep(p.x, p.y, true);
    } else if (v.FGridState == gasExpanding)
        ExpandingTimer();
    else
        StopTimer();
}

void TGridViewMouseTracker::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomGridView& v = FView;
    if (v.FGridState == gasSelecting) {
        SelectingStep(X, Y, false);
        return;
    }
    // Selecting relies on the mode alone; the other drags also need the left button to be down.
    if (!Shift.Contains(TShift::Left)) return;
    switch (v.FGridState) {
    case gasColSizing:
    case gasRowSizing:
        // Erase at the old offset, move, draw at the new one.
        DrawSizingLine();
        v.FSizingOffset = v.FGridState == gasColSizing ? X : Y;
        DrawSizingLine();
        break;
    case gasColSplitterMoving:
    case gasRowSplitterMoving: {
        int col, row;
        // Over a title or off the grid the line waits at its last place.
        if (!v.CalcHitInfo(X, Y, col, row) || !IsDataCell(col, row)) break;
        const bool cols = v.FGridState == gasColSplitterMoving;
        const int index = cols ? col : row;
        IGridAxisView& a = Axis(cols);
        const int start = a.GetStartPos(index), stop = a.GetStopPos(index);
        const int at = v.Geometry().ToGrid(cols ? X : Y);
        // Snaps to the nearer edge of the line under the pointer: with start 100 and stop 140, 119
        // gives 100 and 120 gives 140.
        const int target = v.Geometry().ToShow(at < (start + stop) / 2 ? start : stop);
        if (target != v.FSizingOffset) {
            DrawSplitterLine();
            v.FSizingOffset = target;
            DrawSplitterLine();
        }
        break;
    }
    case gasExpanding: {
        int col, row;
        if (v.CalcHitInfo(X, Y, col, row) && IsDataCell(col, row)) UpdateExpand(X, Y, col, row);
        break;
    }
    default: break;
    }
}

// ---- Releases ----------------------------------------------------------------------------------------

void TGridViewMouseTracker::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomGridView& v = FView;
    // Cleared at once for all modes, but lent back below, because the last SelectingStep needs to
    // know the kind of drag.
    const int hitIndex = v.FLastHitIndex;
    v.FLastHitIndex = 0;
    switch (v.FGridState) {
    case gasSelecting: {
        v.FLastHitIndex = hitIndex;
        SelectingStep(X, Y, false);
        v.FLastHitIndex = 0;
        // Stopped before CellClick, whose event may show a message box and let ticks through.
        StopTimer();
        int col, row;
        // A click counts only if the button is released on the cell where it was pressed.
        if (Button == TMouseButton::Left && v.FLastHitCol >= 0 && v.CalcHitInfo(X, Y, col, row) &&
            col == v.FLastHitCol && row == v.FLastHitRow)
            CellClick(col, row);
        break;
    }
    case gasColSizing:
    case gasRowSizing: FinishSizing(X, Y); break;
    case gasColSplitterMoving:
    case gasRowSplitterMoving: FinishSplitter(X, Y); break;
    case gasExpanding: {
        int col, row;
        if (v.CalcHitInfo(X, Y, col, row) && IsDataCell(col, row)) UpdateExpand(X, Y, col, row);
        StopTimer();
        FinishExpand(Shift);
        break;
    }
    default: break;
    }
    // Only now, since the finishing methods and the line drawing read the mode.
    v.FGridState = gasNormal;
    v.SetMouseCapture(false);
}

void TGridViewMouseTracker::FinishSizing(int X, int Y) {
    TCustomGridView& v = FView;
    DrawSizingLine();
    if (!v.FGridData) return;
    const bool cols = v.FGridState == gasColSizing;
    const int index = v.FSizingIndex;
    // The new size runs from the line's start to the pointer: a start of 100 and a release at 160
    // give 60. A release before the start is dropped.
    const int size = v.Geometry().ToGrid(cols ? X : Y) - Axis(cols).GetStartPos(index);
    if (size < 0) return;
    const int present = cols ? v.FGridData->GetColWidths(index) : v.FGridData->GetRowHeights(index);
    // Keeps a mere click on a border from changing the size by a unit or two.
    if (std::abs(size - present) <= Tolerance()) return;
    if (cols)
        v.FGridData->SetColWidths(index, size);
    else
        v.FGridData->SetRowHeights(index, size);
}

void TGridViewMouseTracker::FinishSplitter(int X, int Y) {
    TCustomGridView& v = FView;
    DrawSplitterLine();
    const bool cols = v.FGridState == gasColSplitterMoving;
    int col, row;
    if (!v.CalcHitInfo(X, Y, col, row) || !IsDataCell(col, row)) return;
    const int index = cols ? col : row;
    IGridAxisView& a = Axis(cols);
    const int at = v.Geometry().ToGrid(cols ? X : Y);
    // The target is the line after which the page will end. With column 7 from 100 to 140, a
    // release at 125 gives 7 and one at 110 gives the visible column before it.
    const int target = at >= (a.GetStartPos(index) + a.GetStopPos(index)) / 2 ? index : a.PrevCanShow(index);
    MovePageBreak(cols, target, v.FSizingIndex);
}

void TGridViewMouseTracker::MovePageBreak(bool Cols, int Target, int Break) {
    TCustomGridView& v = FView;
    // Three cases follow: the end of the print range, its start, or a break between pages.
    // Dropping a boundary where it was changes nothing.
    if (Target == Break || !v.FPrintInfo || !v.FGridSplitter) return;
    IGridSplitter& splitter = *v.FGridSplitter;
    Ref<IGridAxisPrintInfo> info = Cols ? v.FPrintInfo->GetColInfo() : v.FPrintInfo->GetRowInfo();
    v.UpdatePageMarks();
    auto recalc = [&] {
        splitter.CalcSplitterPos(doHorizontal);
        splitter.CalcSplitterPos(doVertical);
    };
    if (Break == info->GetLastPrint()) {
        info->GetPrintRows().Clear();
        // The end cannot pass the first printed line, nor can the start below pass the last one,
        // so at least one line stays in the range.
        info->SetLastPrint(std::max(Target, info->GetFirstPrint()));
        recalc();
    } else if (Break < info->GetFirstPrint()) {
        info->GetPrintRows().Clear();
        // The boundary names the line before the range, so the range begins at the next visible
        // line: 0 dragged to 3 makes 4 the first, if it is shown.
        info->SetFirstPrint(std::min(Axis(Cols).SuccCanShow(Target), info->GetLastPrint()));
        recalc();
    } else {
        T32bArray& breaks = Cols ? splitter.GetColSplitterList() : splitter.GetRowSplitterList();
        // Breaks the drag passed over disappear. Moving 10 to 4 past breaks at 6 and 8 deletes 6,
        // 8 and 10 and inserts 4.
        const int lo = std::min(Target, Break), hi = std::max(Target, Break);
        // Collected first, because deleting changes the list being walked.
        std::vector<int> gone;
        for (int i = 0; i < breaks.Count(); ++i)
            if (const int b = breaks.Items(i); b != Break && b > lo && b < hi) gone.push_back(b);
        for (int b : gone) Cols ? splitter.DeleteColSplitter(b) : splitter.DeleteRowSplitter(b);
        Cols ? splitter.DeleteColSplitter(Break) : splitter.DeleteRowSplitter(Break);
        int found;
        const bool exists = Cols ? splitter.FindColSplitter(Target, found) : splitter.FindRowSplitter(Target, found);
        // A break at or beyond an end of the range would end no page inside it, so dropping it
        // there just removes it. One that already exists is not inserted twice.
        if (Target >= info->GetFirstPrint() && Target < info->GetLastPrint() && !exists)
            Cols ? splitter.InsertColSplitter(Target) : splitter.InsertRowSplitter(Target);
    }
    // The painter draws the page-break lines with the cells.
    v.Invalidate();
    v.UpdatePageMarks();
}

// ---- The fill handle ---------------------------------------------------------------------------------

void TGridViewMouseTracker::UpdateExpand(int X, int Y, int ColNum, int RowNum) {
    TCustomGridView& v = FView;
    const TGridField f = v.FSelection->SelField();
    if (f.Right < f.Left) return;
    TGridGeometry& g = v.Geometry();
    const int xe = g.ToShow(Axis(true).GetStopPos(f.Right));
    const int ye = g.ToShow(Axis(false).GetStopPos(f.Bottom));
    // The fill runs along one axis only, the one on which the pointer is further from the
    // selection's bottom right corner. Corner (200, 100) and pointer (230, 180) give 30 against
    // 80, so it is vertical; so is any pointer in the right column.
    const bool vertical = std::abs(X - xe) <= std::abs(Y - ye) || ColNum == f.Right;
    const int direction = vertical ? 2 : 1;
    const int index = vertical ? RowNum : ColNum;
    // In this mode FSizingOffset is the direction, 1 across and 2 down, and FSizingIndex the line
    // reached. The same pair means the frame is already right.
    if (direction == v.FSizingOffset && index == v.FSizingIndex) return;
    TGridField n = f;
    // A line inside the selection shrinks it from the far side. For columns 2 to 4, index 6 gives
    // 2 to 6, index 3 gives 2 to 3 and index 1 gives 1 to 4.
    if (!vertical) {
        if (index >= f.Left)
            n.Right = index;
        else
            n.Left = index;
    } else if (index < f.Top)
        n.Top = index;
    else
        n.Bottom = index;
    // On a refusal the last accepted frame stays and remains the one to be filled.
    if (!v.DoExpandingField(f, n)) return;
    // Erases the old frame, so it has to come before the three assignments.
    DrawExpandFrame();
    v.FSizingOffset = direction;
    v.FSizingIndex = index;
    FExpandField = n;
    DrawExpandFrame();
}

void TGridViewMouseTracker::FinishExpand(TShiftState) {
    TCustomGridView& v = FView;
    // The handle was pressed but no field was accepted: there is nothing to fill.
    if (v.FSizingOffset == 0) return;
    DrawExpandFrame();
    // Both fields are copied before the reset and before the selection changes. With the offset at
    // zero, a CancelMode during the calls below finds no frame to erase.
    const TGridField oldField = v.FSelection->SelField();
    const TGridField newField = FExpandField;
    v.FSizingOffset = 0;
    v.FSizingIndex = 0;
    FExpandField = TGridField{0, 0, -1, -1};
    v.DoFinishFieldExpand(oldField, newField);
    v.ChangeSelection(false, false, newField.Left, newField.Top, newField.Right, newField.Bottom);
}

// ---- Cell clicks -------------------------------------------------------------------------------------

void TGridViewMouseTracker::CellClick(int ColNum, int RowNum) {
    TCustomGridView& v = FView;
    bool doDefault = true;
    // The handler can switch off the default action, and the data is tested after it has run.
    if (v.FOnCellClick) v.FOnCellClick(&v, ColNum, RowNum, doDefault);
    if (!doDefault || !v.FGridData || !IsDataCell(ColNum, RowNum)) return;
    // The content is that of the field's top left cell, whichever of its cells was clicked.
    const TGridField field = v.FGridData->GetCellField(ColNum, RowNum);
    Ref<IGridCell> cell = v.FGridData->GetCells(field.Left, field.Top);
    if (!cell) return;
    const TCellDataType type = cell->GetDataType();
    if (type == cdtHotLink) {
        Ref<ILinkCellData> link = cell.As<ILinkCellData>();
        if (!link) return;
        const String reference = link->GetReference();
        if (reference.empty()) return;
        HWND owner = v.Parent() && v.Parent()->HandleAllocated() ? v.Parent()->Handle() : nullptr;
        // Shown as usual: a program started hidden would open the link where nobody sees it.
        ::ShellExecuteW(owner, nullptr, reference.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    } else if (type == cdtControl) {
        Ref<IControlCellData> control = cell.As<IControlCellData>();
        // A read-only box is shown, not changed: the editor, clear and fill keep such cells too.
        if (!control || control->GetControlFormat() != 0 || cell->GetReadOnly()) return;
        // The flip and the write-back are one step for undo: one Ctrl+Z takes the click back whole.
        // A document without undo (an outside store) has no groups to open.
        Ref<IGridData> doc = v.FGridData;
        const bool group = doc->GetUndoManager() != nullptr;
        if (group) doc->BeginGroupUndo(L"单元格数据编辑");
        // Closes the group on every way out, exceptions included, and on the document that opened
        // it even if the view's FGridData has changed meanwhile.
        auto close = ScopeExit([&] {
            if (group) doc->EndGroupUndo();
        });
        // A state of 1 becomes 0; any other becomes 1.
        control->SetCheckState(control->GetCheckState() == 1 ? 0 : 1);
        v.SetEditData(field.Left, field.Top, cell->GetCellData(), true);
    }
}

// ---- Leaving a mode ----------------------------------------------------------------------------------

void TGridViewMouseTracker::StartTimer() {
    // Setting a timer whose id is already running restarts it and adds no second one.
    if (!FView.HandleAllocated()) return;
    ::SetTimer(FView.Handle(), ScrollTimerId, ScrollTimerMs, nullptr);
    FTimerOn = true;
}

void TGridViewMouseTracker::StopTimer() {
    // A destroyed window has taken its timers with it, so then just the flag is cleared.
    if (FTimerOn && FView.HandleAllocated()) ::KillTimer(FView.Handle(), ScrollTimerId);
    FTimerOn = false;
}

void TGridViewMouseTracker::CancelMode() {
    // Ends the mode without applying it: sizes, page breaks and cell contents stay as they were.
    TCustomGridView& v = FView;
    switch (v.FGridState) {
    case gasSelecting:
    case gasExpanding:
        StopTimer();
        // DrawExpandFrame draws nothing at offset zero, so the erasing comes before the reset.
        if (v.FGridState == gasExpanding && v.FSizingOffset != 0) DrawExpandFrame();
        v.FSizingOffset = 0;
        FExpandField = TGridField{0, 0, -1, -1};
        v.UpdateSelection();
        if (v.HandleAllocated()) v.Update();
        break;
    case gasColSizing:
    case gasRowSizing:
        // Erased while FGridState still names the mode, since the drawing takes the line's
        // direction from it.
        DrawSizingLine();
        if (v.HandleAllocated()) v.Update();
        break;
    case gasColSplitterMoving:
    case gasRowSplitterMoving:
        DrawSplitterLine();
        if (v.HandleAllocated()) v.Update();
        break;
    default: break;
    }
    // The mode ends before the capture is given up, so a further cancel set off by that would find
    // nothing left to undo.
    v.FGridState = gasNormal;
    v.SetMouseCapture(false);
}
