// How a grid view paints itself: the background around the grid, each cell composed in one reused
// bitmap and copied to the screen, the edge lines that the view lends to cells, highlighted title
// cells, zebra rows, the current cell's frame, the selection colour, the fill handle, and in the split
// view the page-break lines and page-number marks. One cell's background, lines, pictures and text are
// drawn by the cell rendering routines.
#pragma once

#include "grid/api/CellIntf.h"
#include "grid/api/GridTypes.h"

#include <vector>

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
    // Where the fill handle sits (the screen point where the single selection rectangle ends); false
    // when none is drawn: without the option, with several rectangles, or with the corner off screen.
    bool FillHandleCorner(POINT& Corner);
    // The right or bottom edge of a cell, with the style and colour that the view lends to an automatic
    // edge: the border settings on the first and last lines, the edge settings between them.
    void EdgeOf(int ColNum, int RowNum, bool Right, TCellEdgeStyle& Style, TColor& Color);

private:
    IGridAxisView& Axis(bool Cols) const;
    // The first index after Index that is on screen; the axis view may keep a hidden index as the first
    // of its scrolling zone, which takes no room and is stepped over. The count when there is none.
    int NextShown(bool Cols, int Index) const;
    int FirstShown(bool Cols) const;
    // The lines of an axis on screen, in order, from the first shown up to the one that starts at or
    // beyond Limit (screen pixels), with their document positions and sizes.
    struct TShownLine {
        int Index, Pos, Size;
    };
    std::vector<TShownLine> ShownLines(bool Cols, int Limit) const;
    void PaintCells(TCanvas& Canvas, int LimitX, int LimitY);
    void PaintBorderStrip(TCanvas& Canvas, bool Cols, int LimitX, int LimitY);
    // One cell at (X, Y) document pixels, W x H, into the cache and onto Canvas.
    void PaintOneCell(TCanvas& Canvas, int ColNum, int RowNum, int X, int Y, int W, int H, int LimitX, int LimitY,
                      const RECT* CopyPart = nullptr);
    void DrawFillHandle(TCanvas& Canvas);
    void GrowCellCache(int W, int H);
    void HighlightTitle(IGridCell* Cell, int ColNum, int RowNum);
    void DrawEdges(TCanvas& Canvas, const TGridField& Field, const RECT& Rect);
    void DrawContents(TCanvas& Canvas, IGridCell* Cell, const RECT& Rect, TGraphic* Graphic);
    void DrawCurrentOrSelection(TCanvas& Canvas, const TGridField& Field, const RECT& Rect);
    // The page boundaries of one axis in order: the one before the print area, the breaks, the last
    // print index; cut at the first one at or beyond the count. Empty without print information.
    std::vector<int> PageBounds(bool Cols);
    // The screen span of a run of pages; false when nothing of it is on screen.
    bool PageSpan(bool Cols, int From, int To, int& Start, int& Stop);

    TCustomGridView& FView;
    // The cell being painted (one piece of a field) and its screen rectangle.
    int FPieceCol = 0, FPieceRow = 0;
    RECT FPieceScreen{};
};
