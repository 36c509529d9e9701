// How a grid view paints itself: the background around the grid, each cell composed in one reused
// bitmap and copied to the screen, the edge lines that the view lends to cells, highlighted title
// cells, zebra rows, the current cell's frame, the selection colour, the fill handle, and in the split
// view the page-break lines and page-number marks. One cell's background, lines, pictures and text are
// drawn by the cell rendering routines.
#pragma once

#include "grid/api/CellIntf.h"
#include "grid/api/GridTypes.h"

class TCustomGridView;
class TCanvas;
class TGraphic;
struct IGridAxisView;

class TGridPainter {
public:
    explicit TGridPainter(TCustomGridView& View) : FView(View) {}

    // The control's paint request on its canvas; a nested request while painting does nothing.
    void Paint(TCanvas& Canvas);
    // The view's default drawing of one cell into Canvas at Rect (the cell cache, cell corner at 0, 0).
    void DrawCell(TCanvas& Canvas, IGridCell* Cell, const RECT& Rect);
    void DrawSplitLines(TCanvas& Canvas);
    void DrawPageMarks(TCanvas& Canvas, const RECT& CellRect, const TGridField& Field);
    void UpdatePageMarks();
    // The edge style and colour that the view lends to an automatic edge of the cell.
    void LendEdges(int ColNum, int RowNum, ICellProperty* Prop);

private:
    IGridAxisView& Axis(bool Cols) const;
    void PaintCells(TCanvas& Canvas, int LimitX, int LimitY);
    void PaintBorderStrip(TCanvas& Canvas, bool Cols, int LimitX, int LimitY);
    // One cell at (X, Y) document pixels, W x H, into the cache and onto Canvas.
    void PaintOneCell(TCanvas& Canvas, int ColNum, int RowNum, int X, int Y, int W, int H, int LimitX, int LimitY,
                      const RECT* CopyPart = nullptr);
    void DrawFillHandle(TCanvas& Canvas);
    void GrowCellCache(int W, int H);

    TCustomGridView& FView;
};
