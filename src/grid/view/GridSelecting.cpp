// The current cell and the selection of the view: which cells can be selected, how a rectangle joins
// the selection, and how the current cell and the anchor move with it.
#include "grid/view/CollaboratorFactories.h"
#include "grid/view/GridGeometry.h"
#include "grid/view/GridMouseTracker.h"

std::unique_ptr<TGridMouseTracker> CreateMouseTracker(TCustomGridView& View) {
    return std::make_unique<TGridViewMouseTracker>(View);
}

TGridViewMouseTracker::TGridViewMouseTracker(TCustomGridView& View) : FView(View) { RegisterGridCursors(); }

// The timer belongs to the window, so there is something to kill only while the handle exists.
TGridViewMouseTracker::~TGridViewMouseTracker() {
    if (FTimerOn && FView.HandleAllocated()) ::KillTimer(FView.Handle(), 1);
}

IGridAxisView& TGridViewMouseTracker::Axis(bool Cols) const { return Cols ? *FView.FColAxis : *FView.FRowAxis; }

// Row 0 and column 0 hold the titles and are part of the counts: with FColCount 5 the data columns
// are 1 .. 4.
bool TGridViewMouseTracker::IsDataCell(int ColNum, int RowNum) const {
    return ColNum >= 1 && RowNum >= 1 && ColNum < FView.FColCount && RowNum < FView.FRowCount;
}

namespace {
// Repaints a rectangle of data cells with its parts in the title row and the title column.
void UpdateWithTitles(TCustomGridView& View, const TGridField& F) {
    View.UpdateCells(F.Left, F.Top, F.Right, F.Bottom);
    View.UpdateCells(F.Left, 0, F.Right, 0);
    View.UpdateCells(0, F.Top, 0, F.Bottom);
}

// Repaints the cells of A that B does not cover (at most four bands).
void UpdateDifference(TCustomGridView& View, const TGridField& A, const TGridField& B) {
    // The side bands are kept to the rows that both rectangles share, so no corner is painted
    // twice. With A over columns and rows 1 .. 5 and B over columns and rows 2 .. 5, what remains
    // is row 1 across columns 1 .. 5 and column 1 down rows 2 .. 5.
    const int top = std::max(A.Top, B.Top), bottom = std::min(A.Bottom, B.Bottom);
    if (B.Left > A.Right || B.Right < A.Left || top > bottom) {
        View.UpdateCells(A.Left, A.Top, A.Right, A.Bottom);
        return;
    }
    if (A.Top < B.Top) View.UpdateCells(A.Left, A.Top, A.Right, B.Top - 1);
    if (A.Bottom > B.Bottom) View.UpdateCells(A.Left, B.Bottom + 1, A.Right, A.Bottom);
    if (A.Left < B.Left) View.UpdateCells(A.Left, top, B.Left - 1, bottom);
    if (A.Right > B.Right) View.UpdateCells(B.Right + 1, top, A.Right, bottom);
}

// Repaints the title cells of the lines that one range covers and the other does not.
void UpdateTitleDifference(TCustomGridView& View, bool Cols, int A1, int A2, int B1, int B2) {
    auto update = [&](int From, int To) {
        if (From > To) return;
        if (Cols)
            View.UpdateCells(From, 0, To, 0);
        else
            View.UpdateCells(0, From, 0, To);
    };
    if (B2 < A1 || B1 > A2) {
        update(A1, A2), update(B1, B2);
        return;
    }
    // For A 2 .. 5 and B 4 .. 8 this repaints 2 .. 3 and 6 .. 8. Where two ends agree, From comes
    // out above To and the call is dropped.
    update(std::min(A1, B1), std::max(A1, B1) - 1);
    update(std::min(A2, B2) + 1, std::max(A2, B2));
}
} // namespace

// The document is asked only when the heading test has passed, and a cell without a property keeps
// that answer. The handler comes last and gets the result so far, so it can overturn either test.
bool TGridViewMouseTracker::CanSelectCell(int ColNum, int RowNum) {
    TCustomGridView& v = FView;
    bool can = v.FOptions.Contains(gaoHeadCanSelect) ||
               (!v.FHeadCols.InArray(int32_t(ColNum)) && !v.FHeadRows.InArray(int32_t(RowNum)));
    if (can && v.FGridData)
        if (Ref<ICellProperty> prop = v.FGridData->GetPropShortly(ColNum, RowNum)) can = prop->GetCanSelect();
    if (v.FBeforeSelectCell) v.FBeforeSelectCell(&v, ColNum, RowNum, can);
    return can;
}

bool TGridViewMouseTracker::ChangeSelection(bool Replace, bool Add, int Left, int Top, int Right, int Bottom) {
    TCustomGridView& v = FView;
    if (Left > Right) std::swap(Left, Right);
    if (Top > Bottom) std::swap(Top, Bottom);
    // The document may widen the rectangle here, unless FColRowSelecting wants it taken as given.
    // That flag holds for one call: it is cleared even when the handler then refuses.
    if (!v.FColRowSelecting && v.FGridData) v.FGridData->ExpandGridField(Left, Top, Right, Bottom);
    v.FColRowSelecting = false;
    bool can = true;
    if (v.FBeforeSelectField) v.FBeforeSelectField(&v, Left, Top, Right, Bottom, can);
    if (!can) return false;
    IGridRange* range = v.FSelection->Range();
    const TGridField field{Left, Top, Right, Bottom};
    if (Replace) {
        // The old rectangles are repainted while the range still holds them, the new one once it
        // is set.
        v.UpdateSelection();
        range->SetField(Left, Top, Right, Bottom);
        v.UpdateSelection();
    } else if (Add || range->IsEmpty()) {
        range->AddField(Left, Top, Right, Bottom);
        UpdateWithTitles(v, field);
    } else {
        // The last rectangle is the one being stretched. The new one takes its place and is then
        // the last in its turn, while the other rectangles stay. Stretching columns 2 .. 4 to 2 ..
        // 5 over the same rows repaints column 5 and its title only.
        const TGridField old = v.FSelection->SelField();
        range->DeleteField(range->GetCount() - 1);
        range->AddField(Left, Top, Right, Bottom);
        UpdateDifference(v, old, field);
        UpdateDifference(v, field, old);
        UpdateTitleDifference(v, true, old.Left, old.Right, Left, Right);
        UpdateTitleDifference(v, false, old.Top, old.Bottom, Top, Bottom);
    }
    if (v.FAfterSelectField) v.FAfterSelectField(&v, Left, Top, Right, Bottom);
    return true;
}

bool TGridViewMouseTracker::SelectCell(int ColNum, int RowNum, bool Add, bool Replace, bool ResetExt) {
    TCustomGridView& v = FView;
    if (!IsDataCell(ColNum, RowNum)) return false;
    // An open edit ends here even when the cell then turns out not to be selectable.
    v.EndEdit();
    if (!v.CanSelectCell(ColNum, RowNum)) return false;
    // Without multiple ranges an addition becomes a replacement. Without range selection the
    // anchor goes wherever the cell goes.
    if (Add && !v.FOptions.Contains(gaoMultiRange)) Add = false, Replace = true;
    if (!v.FOptions.Contains(gaoRangeSelect)) ResetExt = true, Add = false;
    // Without an anchor the selection starts at the cell itself.
    const int extCol = IsDataCell(v.FExtCol, v.FExtRow) ? v.FExtCol : ColNum;
    // The anchor is tested as a pair for both coordinates, so a half-valid anchor is never mixed
    // with the cell.
    const int extRow = IsDataCell(v.FExtCol, v.FExtRow) ? v.FExtRow : RowNum;
    bool ok;
    if (v.FOptions.Contains(gaoRowRange)) {
        if (ResetExt)
            ok = v.ChangeSelection(Replace, Add, 1, RowNum, v.FColCount - 1, RowNum);
        else {
            // Whole rows run from the anchor to the cell: anchor row 2 and cell row 6 give rows 2
            // .. 6.
            ok = v.ChangeSelection(Replace, Add, 1, extRow, v.FColCount - 1, RowNum);
            // When the stretched rows are refused, the cell's own row is tried alone. The anchor
            // then moves to it, so that the next stretch starts from what is really selected.
            if (!ok) {
                ok = v.ChangeSelection(Replace, Add, Axis(true).GetScrollTop(), RowNum, Axis(true).GetScrollBottom(),
                                       RowNum);
                ResetExt = true;
            }
        }
    } else if (ResetExt)
        ok = v.ChangeSelection(Replace, Add, ColNum, RowNum, ColNum, RowNum);
    else {
        ok = v.ChangeSelection(Replace, Add, extCol, extRow, ColNum, RowNum);
        if (!ok) {
            ok = v.ChangeSelection(Replace, Add, ColNum, RowNum, ColNum, RowNum);
            ResetExt = true;
        }
    }
    // A refusal ends here, before the current cell and the anchor have changed.
    if (!ok) return false;
    if (ColNum != v.FCurCol || RowNum != v.FCurRow) {
        // Called on both sides of the move: once for the cell that loses the mark and once for the
        // one that gets it.
        v.UpdateCurrent();
        v.FCurCol = ColNum, v.FCurRow = RowNum;
        v.UpdateCurrent();
    }
    if (ResetExt) v.FExtCol = ColNum, v.FExtRow = RowNum;
    if (TGridEditSession* edit = v.EditSession()) edit->ChangeEditView();
    v.ScrollInViewSelect(ColNum, RowNum);
    // The notice comes last, when the current cell, the anchor and the scroll position are
    // settled.
    v.DoAfterSelectCell(ColNum, RowNum);
    return true;
}

// The current cell stays fixed here and FExtCol, FExtRow is the corner that moves. SelectCell
// without ResetExt works the other way round: the anchor stays and the current cell moves. False
// can also mean that the corner was there already, or that range selection is off and just the
// current cell was set.
bool TGridViewMouseTracker::ExtendSelection(int ColNum, int RowNum, bool Scroll) {
    TCustomGridView& v = FView;
    if (!IsDataCell(ColNum, RowNum) || (ColNum == v.FExtCol && RowNum == v.FExtRow)) return false;
    // Without a current cell there is nothing to stretch from: the rectangle would start in the titles.
    if (!IsDataCell(v.FCurCol, v.FCurRow)) return v.SetCurrent(ColNum, RowNum);
    if (!v.FOptions.Contains(gaoRangeSelect)) {
        v.SetCurrent(ColNum, RowNum);
        return false;
    }
    if (Scroll) v.ScrollInView(ColNum, RowNum);
    bool ok;
    if (v.FOptions.Contains(gaoRowRange))
        ok =
            v.ChangeSelection(false, false, Axis(true).GetScrollTop(), v.FCurRow, Axis(true).GetScrollBottom(), RowNum);
    else
        ok = v.ChangeSelection(false, false, v.FCurCol, v.FCurRow, ColNum, RowNum);
    if (ok) v.FExtCol = ColNum, v.FExtRow = RowNum;
    return ok;
}

bool TGridViewMouseTracker::SetCurrent(int ColNum, int RowNum) {
    return FView.SelectCell(ColNum, RowNum, false, true, true);
}

void TGridViewMouseTracker::SelectField(int Left, int Top, int Right, int Bottom) {
    // The first corner becomes current cell and anchor, then the rectangle is stretched to the
    // second. For a single cell the second step finds its corner in place and does nothing.
    if (FView.SetCurrent(Left, Top)) ExtendSelection(Right, Bottom, true);
}

void TGridViewMouseTracker::SelectAll() {
    TCustomGridView& v = FView;
    if (v.FColCount < 2 || v.FRowCount < 2) return;
    // What was selected before is repainted here: the range is emptied before the new one is set.
    v.UpdateSelection();
    v.FSelection->Range()->Clear();
    // The anchor goes to the last cell and (1, 1) is then selected without resetting it. With 5
    // columns and 10 rows this asks for the rectangle (1, 1) to (4, 9), and (1, 1) becomes the
    // current cell.
    v.FExtCol = v.FColCount - 1, v.FExtRow = v.FRowCount - 1;
    v.SelectCell(1, 1, false, true, false);
}

void TGridViewMouseTracker::SelectNone() {
    TCustomGridView& v = FView;
    // Both repaints run before the state is cleared, while the range and the current cell still
    // tell what was marked.
    v.UpdateSelection();
    v.UpdateCurrent();
    v.FSelection->Range()->Clear();
    v.FCurCol = v.FCurRow = v.FExtCol = v.FExtRow = 0;
    v.DoAfterSelectCell(0, 0);
}

void TGridViewMouseTracker::ResetCurrent() {
    FView.EndEdit();
    // The first cell of the scrolling zone is preferred. If it is refused, cell (1, 1) is tried,
    // and after that nothing stays selected.
    if (FView.SetCurrent(Axis(true).GetScrollTop(), Axis(false).GetScrollTop())) return;
    if (FView.SetCurrent(1, 1)) return;
    FView.SelectNone();
}
