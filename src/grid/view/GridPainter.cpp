/*
 * Paints the grid in layers: the background outside it, border strips where the title line is
 * hidden, the cells, the fill handle and then the page-break lines. ShownLines turns each axis
 * into a list of indices with document positions, and PaintCells crosses the two lists and sends
 * each visible pair to PaintOneCell. That composes the cell in the shared cache bitmap through
 * DrawCell and copies the result to the screen. FDrawingContents in the view says which parts of a
 * cell are wanted, and the piece fields tell the drawing routines which cell is under way, so both
 * must be set before DrawCell runs.
 */
#include "grid/view/GridPainter.h"

#include "grid/api/CellDataIntf.h"
#include "grid/render/CellRender.h"
#include "grid/view/GridGeometry.h"
#include "grid/view/GridView.h"
#include "runtime/ScopeGuard.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Canvas.h"
#include "ui/pictures/Picture.h"

namespace {
// What an ordinary cell paints; PaintBorderStrip swaps in a smaller set for its own cells.
const TGridCellContents AllContents{gccBackGround, gccBackStyle, gccPageNum, gccHorzEdge, gccVertEdge,
                                    gccIcon,       gccData,      gccCurrent, gccSelection};
constexpr TColor ZebraColor = 0xE0E0E0;
} // namespace

IGridAxisView& TGridPainter::Axis(bool Cols) const { return Cols ? *FView.FColAxis : *FView.FRowAxis; }

int TGridPainter::NextShown(bool Cols, int Index) const {
    IGridAxisView& axis = Axis(Cols);
    const int count = Cols ? FView.FColCount : FView.FRowCount;
    int next = axis.SuccShowing(Index);
    // A successor that isn't greater than Index means there is none, which also ends the loop. If
    // index 5 follows 2 but is hidden, the search goes on from 5 and may return 6.
    while (next > Index && next < count && !axis.GetVisible(next)) {
        Index = next;
        next = axis.SuccShowing(Index);
    }
    return next > Index ? next : count;
}

// Index 0 needs its own test because NextShown looks only after the index it is given. The result
// can be the count when nothing shows.
int TGridPainter::FirstShown(bool Cols) const { return Axis(Cols).GetShowing(0) ? 0 : NextShown(Cols, 0); }

std::vector<TGridPainter::TShownLine> TGridPainter::ShownLines(bool Cols, int Limit) const {
    IGridAxisView& axis = Axis(Cols);
    IGridAxisInfo* sizes = (Cols ? FView.FGridData->GetColAxisInfo() : FView.FGridData->GetRowAxisInfo()).Get();
    const int count = Cols ? FView.FColCount : FView.FRowCount;
    TGridGeometry& g = FView.Geometry();
    std::vector<TShownLine> lines;
    int pos = axis.GetShowStart();
    // Positions are in document pixels and Limit in screen pixels, so each start is scaled before
    // the comparison.
    for (int i = FirstShown(Cols); i < count && g.ToShow(pos) < Limit;) {
        const int size = sizes->GetSize(i);
        lines.push_back({i, pos, size});
        const int next = NextShown(Cols, i);
        pos += size;
        // The zones lie where the axis view puts them, whatever the sizes before them.
        if (i < axis.GetScrollTop() && next >= axis.GetScrollTop()) pos = axis.GetScrollStart();
        // Tested after the scrolling zone on purpose: when one step passes both zone starts, the
        // tail's position must win.
        if (i < axis.GetTailTop() && next >= axis.GetTailTop()) pos = axis.GetTailStart();
        i = next;
    }
    return lines;
}

// ---- The whole control -------------------------------------------------------------------------------

void TGridPainter::Paint(TCanvas& Canvas) {
    // The flag is set before the handlers and drawing below run, so a paint request they cause
    // returns here instead of reusing the cell cache halfway through a cell. The scope guard
    // clears it on every way out.
    if (FView.FPainting) return;
    FView.FPainting = true;
    auto done = ScopeExit([this] { FView.FPainting = false; });
    FView.ClipCounts();
    if (FView.FBeforePaint) FView.FBeforePaint(&FView, Canvas);

    TGridGeometry& g = FView.Geometry();
    HDC dc = Canvas.Handle();
    const RECT client{0, 0, FView.FClientWidth, FView.FClientHeight};
    {
        // The background around the grid; the cells paint their own.
        const RECT grid = g.ToShow(RECT{FView.FColAxis->GetTitleStart(), FView.FRowAxis->GetTitleStart(),
                                        FView.FColAxis->GetTailStop(), FView.FRowAxis->GetTailStop()});
        // The exclusion must end with this block, or the cells painted later would be clipped
        // away.
        TCanvasState state(Canvas);
        ::ExcludeClipRect(dc, grid.left, grid.top, grid.right, grid.bottom);
        if (FView.FBackCache) {
            ::BitBlt(dc, 0, 0, FView.FBackCache->Width(), FView.FBackCache->Height(),
                     FView.FBackCache->Canvas().Handle(), 0, 0, SRCCOPY);
        } else {
            Canvas.Brush().SetStyle(TBrushStyle::Solid);
            Canvas.Brush().SetColor(FView.Color());
            Canvas.FillRect(client);
        }
    }
    RECT box{};
    // The right and bottom of the clip box limit how many lines are gathered and how large the
    // cache grows. Cells left of or above the box are dropped one by one by RectVisible. Without a
    // usable box the whole client area counts.
    int limitX = client.right, limitY = client.bottom;
    const int kind = ::GetClipBox(dc, &box);
    if (kind != NULLREGION && kind != ERROR) limitX = box.right, limitY = box.bottom;
    PaintCells(Canvas, limitX, limitY);
    // Drawn after the cells, which would otherwise cover the lines.
    FView.DrawSplitLines();
    if (FView.FAfterPaint) FView.FAfterPaint(&FView, Canvas);
}

void TGridPainter::PaintCells(TCanvas& Canvas, int LimitX, int LimitY) {
    IGridAxisView& cols = *FView.FColAxis;
    IGridAxisView& rows = *FView.FRowAxis;
    if (FView.FColCount <= 0 || FView.FRowCount <= 0 || !FView.FGridData) return;
    if (rows.GetShowStart() > 0 && !rows.GetVisible(0)) PaintBorderStrip(Canvas, false, LimitX, LimitY);
    if (cols.GetShowStart() > 0 && !cols.GetVisible(0)) PaintBorderStrip(Canvas, true, LimitX, LimitY);

    FView.FDrawingContents = AllContents;
    TGridGeometry& g = FView.Geometry();
    // The columns on screen are the same for every row.
    const std::vector<TShownLine> shownCols = ShownLines(true, LimitX);
    for (const TShownLine& row : ShownLines(false, LimitY))
        for (const TShownLine& col : shownCols) {
            const RECT screen = g.ToShow(RECT{col.Pos, row.Pos, col.Pos + col.Size, row.Pos + row.Size});
            if (screen.right > screen.left && screen.bottom > screen.top && Canvas.RectVisible(screen))
                PaintOneCell(Canvas, col.Index, row.Index, col.Pos, row.Pos, col.Size, row.Size, LimitX, LimitY);
        }
    // Has to follow the last cell, as the handle overlaps the cells beyond the corner.
    DrawFillHandle(Canvas);
}

// The line just before the first shown one, laid out to end at the grid's start, gives its last two
// pixel lines: the grid keeps its outer edge when the title line is hidden.
void TGridPainter::PaintBorderStrip(TCanvas& Canvas, bool Cols, int LimitX, int LimitY) {
    IGridAxisView& along = Axis(Cols);
    TGridGeometry& g = FView.Geometry();
    const int first = NextShown(Cols, 0);
    // With no line shown there is no edge to keep, and with first below 1 there is no line before
    // it to borrow from.
    if (first >= (Cols ? FView.FColCount : FView.FRowCount) || first < 1) return;
    const int line = first - 1;
    const int size = (Cols ? FView.FGridData->GetColAxisInfo() : FView.FGridData->GetRowAxisInfo())->GetSize(line);
    // The start may be negative: a grid starting at 10 with a hidden line of 25 puts it at -15,
    // and only screen pixels 8 and 9 are copied at normal scale.
    const int stop = along.GetShowStart(), start = stop - size;
    // The edge belongs to the end of the hidden line, so the background and that one edge are
    // enough; text and selection must not show in the strip.
    FView.FDrawingContents = TGridCellContents{gccBackGround, Cols ? gccVertEdge : gccHorzEdge};
    const int screenStop = g.ToShow(stop);
    // Walks the other axis, so it takes that axis's limit.
    for (const TShownLine& i : ShownLines(!Cols, Cols ? LimitY : LimitX)) {
        const int c = Cols ? line : i.Index, r = Cols ? i.Index : line;
        const int x = Cols ? start : i.Pos, y = Cols ? i.Pos : start;
        const int w = Cols ? size : i.Size, h = Cols ? i.Size : size;
        RECT screen = g.ToShow(RECT{x, y, x + w, y + h});
        // Only the two pixel lines next to the grid are copied.
        (Cols ? screen.left : screen.top) = std::max(int(Cols ? screen.left : screen.top), screenStop - 2);
        if (screen.right > screen.left && screen.bottom > screen.top && Canvas.RectVisible(screen))
            PaintOneCell(Canvas, c, r, x, y, w, h, LimitX, LimitY, &screen);
    }
}

// The cache only grows, each side on its own: 100 x 40 asked for 60 x 50 becomes 100 x 50. It can
// therefore be larger than the cell, and users must keep to the cell's own width and height.
void TGridPainter::GrowCellCache(int W, int H) {
    TBitmap& cache = *FView.FCellCache;
    if (cache.Width() >= W && cache.Height() >= H) return;
    cache.SetSize(std::max(cache.Width(), W), std::max(cache.Height(), H));
}

// ---- One cell ----------------------------------------------------------------------------------------

void TGridPainter::PaintOneCell(TCanvas& Canvas, int ColNum, int RowNum, int X, int Y, int W, int H, int LimitX,
                                int LimitY, const RECT* CopyPart) {
    TGridGeometry& g = FView.Geometry();
    IGridData& data = *FView.FGridData;
    Ref<IGridCell> cell = data.GetCellForPaint(ColNum, RowNum);
    if (!cell) return;
    // Shades even row numbers, row 0 included, but leaves a cell that has its own background style
    // as it is.
    if (FView.FZebraicRows && RowNum % 2 == 0 && cell->GetBackStyle() == cbsAuto) {
        cell->SetBackStyle(cbsHorzDiagBlock);
        cell->SetBackColor(ZebraColor);
    }
    const RECT screen = g.ToShow(RECT{X, Y, X + W, Y + H});
    // Capping at the limits keeps a huge cell from growing the cache: 5000 pixels wide with a
    // limit of 800 needs only 800.
    const int cw = std::min(int(screen.right - screen.left), LimitX);
    const int ch = std::min(int(screen.bottom - screen.top), LimitY);
    if (cw <= 0 || ch <= 0) return;
    GrowCellCache(cw, ch);
    TBitmap& cache = *FView.FCellCache;
    TCanvas& cc = cache.Canvas();
    HDC cdc = cc.Handle();
    if (FView.FDrawingContents.Contains(gccBackGround)) {
        // The 8 x 8 patterns line up across cells.
        cc.SetBrushOrigin(POINT{8 - screen.left % 8, 8 - screen.top % 8});
        if (FView.FBackCache) {
            ::BitBlt(cdc, 0, 0, cw, ch, FView.FBackCache->Canvas().Handle(), screen.left, screen.top, SRCCOPY);
        } else {
            cc.Brush().SetStyle(TBrushStyle::Solid);
            cc.Brush().SetColor(cell->GetBackColor());
            cc.FillRect(RECT{0, 0, cw, ch});
        }
    }
    // The drawing rectangle: the whole field for a merged cell, placed so that this cell's corner is at
    // (0, 0); each piece of a field paints the whole field shifted, so the pieces join.
    RECT rect{0, 0, int(screen.right - screen.left), int(screen.bottom - screen.top)};
    if (cell->IsMerged()) {
        const TGridField f = cell->GetCellField();
        IGridAxisView& cols = *FView.FColAxis;
        IGridAxisView& rows = *FView.FRowAxis;
        // Each side is extended only if the field goes beyond this cell, so CalcHeight never gets
        // a reversed range. For columns 2..4 of 50 each, painting column 3 at X = 200 gives 150 to
        // 300, and at normal scale a rectangle from -50 to 100.
        const int left = X - (f.Left < ColNum ? cols.CalcHeight(f.Left, ColNum - 1) : 0);
        const int top = Y - (f.Top < RowNum ? rows.CalcHeight(f.Top, RowNum - 1) : 0);
        const int right = X + W + (f.Right > ColNum ? cols.CalcHeight(ColNum + 1, f.Right) : 0);
        const int bottom = Y + H + (f.Bottom > RowNum ? rows.CalcHeight(RowNum + 1, f.Bottom) : 0);
        // Sizes are summed in document pixels and scaled once, so rounding doesn't add up over the
        // field's cells.
        const RECT field = g.ToShow(RECT{left, top, right, bottom});
        rect = RECT{field.left - screen.left, field.top - screen.top, field.right - screen.left,
                    field.bottom - screen.top};
    }
    {
        // The cell draws inside its own piece only.
        TCanvasState state(cc);
        ::IntersectClipRect(cdc, 0, 0, cw, ch);
        // Set right before DrawCell, since DrawPageMarks turns screen positions into cache
        // positions with FPieceScreen.
        FPieceCol = ColNum;
        FPieceRow = RowNum;
        FPieceScreen = screen;
        DrawCell(cc, cell.Get(), rect);
    }
    if (CopyPart) {
        // The offset of the wanted part inside the cache: a cell at -15 with a part starting at 8
        // reads from 23, and the width is cut to what was composed.
        const int sx = CopyPart->left - screen.left, sy = CopyPart->top - screen.top;
        ::BitBlt(Canvas.Handle(), CopyPart->left, CopyPart->top,
                 std::min(int(CopyPart->right - CopyPart->left), cw - sx),
                 std::min(int(CopyPart->bottom - CopyPart->top), ch - sy), cdc, sx, sy, SRCCOPY);
    } else {
        ::BitBlt(Canvas.Handle(), screen.left, screen.top, cw, ch, cdc, 0, 0, SRCCOPY);
    }
}
