// The split view: page-break lines over the grid and the page-number marks inside the cells, and the
// fill handle at the corner of a single selection rectangle.
#include <algorithm>

#include "common/collections/32bArray.h"
#include "grid/render/CellRender.h"
#include "grid/view/GridGeometry.h"
#include "grid/view/GridPainter.h"
#include "grid/view/GridView.h"
#include "runtime/Format.h"
#include "ui/graphics/Canvas.h"

namespace {
constexpr TColor EditLineColor = 0xFF00FF;
constexpr TColor ShowLineColor = 0x008000;
constexpr TColor GroupLineColor = 0x00FF00;

// The page boundaries of one axis: the one before the print area, the breaks, the last print index.
// Page k holds the indices after boundary k up to boundary k+1.
struct TPageAxis {
    // The defaults describe an empty axis without breaks. First and Last are print indices, both
    // inclusive.
    int First = 0, Last = -1;
    // Points into the splitter's own list without copying it, so a TPageAxis serves one drawing
    // call and is not kept. The list must be in ascending order, since PageOf searches it by
    // halves.
    const T32bArray* Breaks = nullptr;
    // One more than the number of pages: two breaks give four boundaries and three pages.
    int Count() const { return (Breaks ? Breaks->Count() : 0) + 2; }
    // With First = 1, Last = 20 and breaks 8 and 15, the boundaries are 0, 8, 15 and 20, so page 0
    // holds 1..8, page 1 holds 9..15 and page 2 holds 16..20.
    int Bound(int k) const {
        if (k <= 0) return First - 1;
        const int n = Breaks ? Breaks->Count() : 0;
        return k <= n ? Breaks->Items(k - 1) : Last;
    }
    // The page of an index inside the print area.
    int PageOf(int Index) const {
        // Boundary 0 lies before the area and can't be the answer, so the search starts at 1. With
        // boundaries 0, 8, 15, 20, index 9 stops at boundary 2 and gives page 1, while index 8
        // stops at boundary 1 and gives page 0: a break belongs to the page it ends.
        int lo = 1, hi = Count() - 1; // the first boundary at or after Index
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (Bound(mid) >= Index)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo - 1;
    }
};

// Fills Axis from the print information and the splitter. On false the callers draw nothing, and
// Axis may already be partly filled.
bool MakePageAxis(TCustomGridView& View, bool Cols, TPageAxis& Axis) {
    if (!View.FPrintInfo || !View.FGridSplitter) return false;
    Ref<IGridAxisPrintInfo> info = Cols ? View.FPrintInfo->GetColInfo() : View.FPrintInfo->GetRowInfo();
    if (!info) return false;
    Axis.First = info->GetFirstPrint();
    Axis.Last = info->GetLastPrint();
    Axis.Breaks = Cols ? &View.FGridSplitter->GetColSplitterList() : &View.FGridSplitter->GetRowSplitterList();
    // First must be at least 1, so that the boundary before the area, First - 1, is a real index
    // that a line can be drawn after.
    return Axis.First <= Axis.Last && Axis.First > 0;
}
} // namespace

std::vector<int> TGridPainter::PageBounds(bool Cols) {
    std::vector<int> out;
    TPageAxis axis;
    if (!MakePageAxis(FView, Cols, axis)) return out;
    const int count = Cols ? FView.FColCount : FView.FRowCount;
    for (int k = 0; k < axis.Count(); ++k) {
        const int b = axis.Bound(k);
        // Boundaries ascend, so the rest lie beyond the count too. Only the end is cut, which
        // keeps each position in the result equal to its boundary number; DrawSplitLines relies on
        // that to find the break.
        if (b >= count) break;
        out.push_back(b);
    }
    return out;
}

bool TGridPainter::PageSpan(bool Cols, int From, int To, int& Start, int& Stop) {
    const int count = Cols ? FView.FColCount : FView.FRowCount;
    // A print area may reach past the grid, so the run is clamped to existing indices before the
    // axis view is asked about it.
    From = std::max(From, 0);
    To = std::min(To, count - 1);
    if (From > To) return false;
    Axis(Cols).CalcShowRange(From, To, Start, Stop);
    Start = FView.Geometry().ToShow(Start);
    Stop = FView.Geometry().ToShow(Stop);
    return Stop > Start;
}

// ---- Page-break lines --------------------------------------------------------------------------------

void TGridPainter::DrawSplitLines(TCanvas& Canvas) {
    if (FView.FSplitViewMode == svmNone) return;
    TPageAxis colPages, rowPages;
    // Both axes are needed even for one direction of lines, because column lines run from the top
    // to the bottom of the printed rows and row lines across the printed columns.
    if (!MakePageAxis(FView, true, colPages) || !MakePageAxis(FView, false, rowPages)) return;
    const TColor modeColor = FView.FSplitViewMode == svmEdit ? EditLineColor : ShowLineColor;
    int areaLeft, areaRight, areaTop, areaBottom;
    if (!PageSpan(true, colPages.First, colPages.Last, areaLeft, areaRight)) return;
    if (!PageSpan(false, rowPages.First, rowPages.Last, areaTop, areaBottom)) return;
    TCanvasState state(Canvas);
    // GDI draws a dotted pen as dots only at width 1.
    Canvas.Pen().SetWidth(1);
    Canvas.Pen().SetMode(TPenMode::Copy);
    Canvas.Brush().SetStyle(TBrushStyle::Clear);
    for (bool cols : {true, false}) {
        IGridAxisView& axis = Axis(cols);
        const TPageAxis& pages = cols ? colPages : rowPages;
        const std::vector<int> bounds = PageBounds(cols);
        for (size_t k = 0; k < bounds.size(); ++k) {
            const int b = bounds[k];
            // Drawn only where the index shows and does not lie in the part of the scrolling zone that is
            // out of sight.
            if (!axis.GetShowing(b) || (b > axis.GetViewBottom() && b < axis.GetTailTop())) continue;
            int s, e;
            axis.CalcShowRange(b, b, s, e);
            // The end of the range is exclusive, so the line falls on the last pixel of the index
            // itself.
            const int pos = FView.Geometry().ToShow(e) - 1;
            // Only real breaks have a fixed flag. With two breaks, k = 1 and 2 are inner and map
            // to breaks 0 and 1; k = 0 and 3 are the ends of the print area and are drawn dotted.
            const bool inner = k > 0 && int(k) <= (pages.Breaks ? pages.Breaks->Count() : 0);
            const bool fixed = inner && (cols ? FView.FGridSplitter->GetColSplitterFixed(int(k) - 1)
                                              : FView.FGridSplitter->GetRowSplitterFixed(int(k) - 1));
            const int at = fixed ? pos - 1 : pos;
            if (fixed) {
                T32bArray& group =
                    cols ? FView.FGridSplitter->GetGroupColList() : FView.FGridSplitter->GetGroupRowList();
                // The group colour replaces the mode colour for fixed breaks only; a dotted line
                // keeps the mode colour even if its index is in the group list.
                Canvas.Pen().SetColor(group.InArray(b) ? GroupLineColor : modeColor);
                Canvas.Pen().SetStyle(TPenStyle::Solid);
            } else {
                Canvas.Pen().SetColor(modeColor);
                Canvas.Pen().SetStyle(TPenStyle::Dot);
            }
            if (cols) {
                Canvas.MoveTo(at, areaTop);
                Canvas.LineTo(at, areaBottom);
            } else {
                Canvas.MoveTo(areaLeft, at);
                Canvas.LineTo(areaRight, at);
            }
        }
    }
}

// ---- Page-number marks -------------------------------------------------------------------------------

namespace {
struct TPageMark {
    RECT Rect;
    int Number;
};

// The marks of the pages s0 .. s1 x r0 .. r1, in screen pixels; pages not on screen are left out.
template <class Visit> void ForEachMark(TCustomGridView& View, const TPageAxis& Cols, const TPageAxis& Rows, int S0,
                                        int S1, int R0, int R1, const Visit& visit) {
    TGridGeometry& g = View.Geometry();
    Ref<IGridPrintInfo> info = View.FPrintInfo;
    // Each axis has one page more than it has breaks, hence the + 1 in the numbering below.
    const int colBreaks = Cols.Count() - 2, rowBreaks = Rows.Count() - 2;
    const bool verticalFirst = info->GetPageOrder() == smVertFirst;
    for (int s = S0; s <= S1; ++s) {
        // The first boundary belongs to the page before, so the page starts one after it. Clamping
        // to the grid can leave nothing, in which case the page is skipped.
        const int c0 = std::max(Cols.Bound(s) + 1, 0), c1 = std::min(Cols.Bound(s + 1), View.FColCount - 1);
        if (c0 > c1) continue;
        int left, right;
        View.FColAxis->CalcShowRange(c0, c1, left, right);
        left = g.ToShow(left), right = g.ToShow(right);
        if (right <= left) continue;
        for (int r = R0; r <= R1; ++r) {
            const int t0 = std::max(Rows.Bound(r) + 1, 0), t1 = std::min(Rows.Bound(r + 1), View.FRowCount - 1);
            if (t0 > t1) continue;
            int top, bottom;
            View.FRowAxis->CalcShowRange(t0, t1, top, bottom);
            top = g.ToShow(top), bottom = g.ToShow(bottom);
            if (bottom <= top) continue;
            // The mark takes the middle third of the part of the page on screen, so it moves as
            // the page scrolls: a span from 30 to 330 gives 130 to 230.
            const int w3 = int(std::nearbyint((right - left) / 3.0)), h3 = int(std::nearbyint((bottom - top) / 3.0));
            // Numbers come from the page's place in the whole print area, so pages left out don't
            // shift the rest. With 3 x 2 pages, s = 1 and r = 1, going down first gives 1 * 2 + 1
            // = 3, going across first 1 * 3 + 1 = 4, each plus the starting number.
            const int number =
                (verticalFirst ? s * (rowBreaks + 1) + r : r * (colBreaks + 1) + s) + info->GetPageNumStart();
            visit(TPageMark{RECT{left + w3, top + h3, right - w3, bottom - h3}, number});
        }
    }
}
} // namespace

// Each cell draws the whole mark, shifted to its own corner, and the clip set by PaintOneCell
// keeps the part inside it; neighbouring cells together show one number. A field crossing a break
// visits several pages.
void TGridPainter::DrawPageMarks(TCanvas& Canvas, const RECT& CellRect, const TGridField& Field) {
    TPageAxis cols, rows;
    if (!MakePageAxis(FView, true, cols) || !MakePageAxis(FView, false, rows)) return;
    // PageOf expects indices inside the print area, so the field is cut to it first.
    const int l = std::max(Field.Left, cols.First), r = std::min(Field.Right, cols.Last);
    const int t = std::max(Field.Top, rows.First), b = std::min(Field.Bottom, rows.Last);
    if (l > r || t > b) return;
    // PaintOneCell sets FPieceScreen just before it calls DrawCell, so this holds only while a
    // cell is being painted.
    const int dx = FPieceScreen.left, dy = FPieceScreen.top;
    ForEachMark(
        FView, cols, rows, cols.PageOf(l), cols.PageOf(r), rows.PageOf(t), rows.PageOf(b), [&](const TPageMark& mark) {
            // The canvas is the cell cache, whose origin is the piece's corner.
            const RECT m{mark.Rect.left - dx, mark.Rect.top - dy, mark.Rect.right - dx, mark.Rect.bottom - dy};
            RECT overlap;
            if (!::IntersectRect(&overlap, &m, &CellRect)) return;
            DrawCellText(Canvas, Format(L"第 %d 页", mark.Number), FView.FPageNumProp.Get(), m, FView.FShowProportion);
        });
}

// Invalidates the mark area of each page on screen, going through ForEachMark so that the places
// match those DrawPageMarks uses.
void TGridPainter::UpdatePageMarks() {
    if (!FView.Geometry().CanUpdate()) return;
    TPageAxis cols, rows;
    if (!MakePageAxis(FView, true, cols) || !MakePageAxis(FView, false, rows)) return;
    const int fontHeight = FView.Geometry().ToShow(std::abs(FView.FPageNumProp->GetFontHeight()));
    ForEachMark(FView, cols, rows, 0, cols.Count() - 2, 0, rows.Count() - 2, [&](const TPageMark& mark) {
        RECT m = mark.Rect;
        // A tall mark is narrowed to a band one font height high around its middle, so fewer cells
        // repaint: 100 to 200 with a height of 20 becomes 140 to 160.
        if (m.bottom - m.top > fontHeight) {
            const int mid = (m.top + m.bottom) / 2;
            m.top = mid - fontHeight / 2;
            m.bottom = m.top + fontHeight;
        }
        FView.InvalidateCellArea(m);
    });
}

// ---- Fill handle -------------------------------------------------------------------------------------

bool TGridPainter::FillHandleCorner(POINT& Corner) {
    if (!FView.FOptions.Contains(gaoSelectionExpand) || !FView.FGridData || FView.FSelection->Range()->GetCount() != 1)
        return false;
    const TGridField f = FView.FSelection->SelField();
    // The selection may have no valid corner or reach outside the grid, and the axes must not be
    // asked about such indices.
    if (f.Right < 0 || f.Bottom < 0 || f.Right >= FView.FColCount || f.Bottom >= FView.FRowCount) return false;
    if (!FView.FColAxis->GetShowing(f.Right) || !FView.FRowAxis->GetShowing(f.Bottom)) return false;
    // The corner must be on screen: a line cut off by the tail or the window's edge shows no end, and a
    // handle drawn where it is cut would be moved along with the cells when the view scrolls.
    int left, top, right, bottom;
    FView.FColAxis->CalcShowRange(f.Right, f.Right, left, right);
    FView.FRowAxis->CalcShowRange(f.Bottom, f.Bottom, top, bottom);
    // Compares the extent on screen with the full size, both in document pixels: a column of 80 of
    // which 50 show gets no handle.
    if (right - left < FView.FGridData->GetColAxisInfo()->GetSize(f.Right) ||
        bottom - top < FView.FGridData->GetRowAxisInfo()->GetSize(f.Bottom))
        return false;
    Corner = POINT{FView.Geometry().ToShow(right), FView.Geometry().ToShow(bottom)};
    return true;
}

// The square covers five pixels each way, since FillRect leaves out the right and bottom edges: a
// corner at (100, 60) fills 96..100 by 56..60. It spills one pixel into the next cells, so it has
// to be drawn after them.
void TGridPainter::DrawFillHandle(TCanvas& Canvas) {
    POINT c;
    if (!FillHandleCorner(c)) return;
    const RECT handle{c.x - 4, c.y - 4, c.x + 1, c.y + 1};
    ::FillRect(Canvas.Handle(), &handle, FView.FActiveBrush.Handle());
}
