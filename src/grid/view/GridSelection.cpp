/*
 * Answers questions about the selected cells by passing them to one grid range, which is created
 * with the selection and holds the rectangles. Column and row sets are collected afresh from the
 * rectangles on each call, and the counts are taken from those sets, so no cached result has to
 * follow a change of the range.
 */
#include "grid/view/GridSelection.h"

#include "common/collections/RangeManager.h"

TGridSelection::TGridSelection() : FRange(MakeRef<TGridRange>()) {}

TGridSelection::~TGridSelection() = default;

bool TGridSelection::IsEmpty() const { return FRange->IsEmpty(); }

bool TGridSelection::GetSelected(int ColNum, int RowNum) const { return FRange->IsCellSelected(ColNum, RowNum); }

bool TGridSelection::GetSelected(int Left, int Top, int Right, int Bottom) const {
    return FRange->IsFieldSelected(Left, Top, Right, Bottom);
}

bool TGridSelection::ColSelected(int ColNum) const { return FRange->IsColSelected(ColNum); }

bool TGridSelection::RowSelected(int RowNum) const { return FRange->IsRowSelected(RowNum); }

bool TGridSelection::ColInSelection(int ColNum) const { return FRange->ColIntersects(ColNum); }

bool TGridSelection::RowInSelection(int RowNum) const { return FRange->RowIntersects(RowNum); }

bool TGridSelection::IsMosaicRect() const {
    // One rectangle covers its own cross trivially; the range answers for several.
    return FRange->GetCount() == 1 || FRange->IsFullCross();
}

void TGridSelection::GetSelectionCols(TRangeManager& SelectedCols) const {
    SelectedCols.Clear();
    TGridField f;
    for (int i = 0; i < FRange->GetCount(); ++i)
        if (FRange->GetField(i, f)) SelectedCols.IncludeRange(f.Left, f.Right);
}

void TGridSelection::GetSelectionRows(TRangeManager& SelectedRows) const {
    SelectedRows.Clear();
    TGridField f;
    for (int i = 0; i < FRange->GetCount(); ++i)
        if (FRange->GetField(i, f)) SelectedRows.IncludeRange(f.Top, f.Bottom);
}

namespace {
// Range ends are inclusive, hence the + 1: the ranges 2 .. 4 and 7 .. 7 give 3 + 1 = 4.
int Points(const TRangeManager& set) {
    int n = 0;
    for (int i = 0; i < set.Count(); ++i) n += set.GetRangeEnd(i) - set.GetRangeStart(i) + 1;
    return n;
}
} // namespace

int TGridSelection::InSelColCount() const {
    TRangeManager cols;
    GetSelectionCols(cols);
    return Points(cols);
}

int TGridSelection::InSelRowCount() const {
    TRangeManager rows;
    GetSelectionRows(rows);
    return Points(rows);
}

// The last rectangle is the one that ChangeSelection replaces while a selection is stretched. The
// empty result ends before it starts. It is set again after a failed GetField, so that no
// half-filled field gets out.
TGridField TGridSelection::SelField() const {
    TGridField f{0, 0, -1, -1};
    const int n = FRange->GetCount();
    if (n > 0 && !FRange->GetField(n - 1, f)) f = TGridField{0, 0, -1, -1};
    return f;
}
