// The selection of a grid view: rectangles of data cells (columns and rows from 1) kept in a grid range
// that the view hooks to its document as column and row listener, so that the rectangles follow the
// document's inserts and deletes. The title column and row are never part of it.
#pragma once

#include "grid/api/GridRangeIntf.h"
#include "grid/range/GridRange.h"

class TRangeManager;

class TGridSelection {
public:
    TGridSelection();
    ~TGridSelection();
    TGridSelection(const TGridSelection&) = delete;
    TGridSelection& operator=(const TGridSelection&) = delete;

    IGridRange* Range() const { return FRange.Get(); }
    // The range object itself, for its listener forms.
    TGridRange& GridRange() const { return *FRange; }

    bool IsEmpty() const;
    // The cell, or the whole rectangle, lies in one rectangle of the selection.
    bool GetSelected(int ColNum, int RowNum) const;
    bool GetSelected(int Left, int Top, int Right, int Bottom) const;
    // One rectangle holds the whole column (rows 1 .. RowCount-1), or the whole row.
    bool ColSelected(int ColNum) const;
    bool RowSelected(int RowNum) const;
    // Some rectangle meets the column or row.
    bool ColInSelection(int ColNum) const;
    bool RowInSelection(int RowNum) const;
    // The rectangles together cover exactly every cell of (covered columns x covered rows).
    bool IsMosaicRect() const;
    // The columns, or rows, covered by any rectangle (the set is cleared first).
    void GetSelectionCols(TRangeManager& SelectedCols) const;
    void GetSelectionRows(TRangeManager& SelectedRows) const;
    int InSelColCount() const;
    int InSelRowCount() const;
    // The last rectangle, or (0, 0, -1, -1) when there is none.
    TGridField SelField() const;

private:
    Ref<TGridRange> FRange;
};
