/*
 * Converts between cells, document pixels and screen pixels, keeps zoom, offsets and zones in step
 * with the client size, and turns changed cells into repaint requests. Methods that take Cols
 * serve both axes with the same code; true chooses the columns. The order of calls matters: the
 * client size and the zoom factor must be stored before ReLayout runs, because LayoutAxis reads
 * them through ClientRoom. Requests for single lines and cells end in InvalidateCellArea, which
 * drops them inside a batch, and EndUpdate makes up for that with one redraw of the whole window.
 */
#include "grid/view/GridGeometry.h"

#include <cmath>

#include "common/text/ChineseNumber.h"
#include "grid/view/GridScroller.h"
#include "grid/view/GridView.h"
#include "runtime/Format.h"
#include "ui/graphics/Bitmap.h"

namespace {
// Halves go to the even neighbour, as the default floating-point rounding does.
int RoundEven(double v) { return int(std::nearbyint(v)); }
} // namespace

IGridAxisView& TGridGeometry::Axis(bool Cols) const { return Cols ? *FView.FColAxis : *FView.FRowAxis; }

int TGridGeometry::Count(bool Cols) const { return Cols ? FView.FColCount : FView.FRowCount; }

// Index 0 passes as well as 1 to count - 1. With a count of 0 the upper bound is -1, so each
// number is refused.
void TGridGeometry::CheckCol(int ColNum) const {
    const int last = FView.FColCount - 1;
    if (ColNum >= 0 && ColNum <= last) return;
    throw EGridViewError(Format(L"列号〖%s(%d)〗无效，有效列号为A(1) ~ %s(%d)", ColIndexToName(ColNum), ColNum,
                                ColIndexToName(last), last));
}

void TGridGeometry::CheckRow(int RowNum) const {
    const int last = FView.FRowCount - 1;
    if (RowNum >= 0 && RowNum <= last) return;
    throw EGridViewError(Format(L"行号〖%d〗无效，有效行号为1 ~ %d", RowNum, last));
}

// ---- Rectangles and hit tests ------------------------------------------------------------------------

RECT TGridGeometry::CellRect(int ColNum, int RowNum, bool Expand, bool Show) {
    CheckCol(ColNum);
    CheckRow(RowNum);
    // The cell stands for itself unless Expand is set and there is a document. With both, cell (3,
    // 4) inside a merged field of columns 2 to 3 and rows 4 to 6 yields the rectangle of that
    // whole field.
    TGridField f{ColNum, RowNum, ColNum, RowNum};
    if (Expand && FView.FGridData) f = FView.FGridData->GetCellField(ColNum, RowNum);
    return FieldRect(f.Left, f.Top, f.Right, f.Bottom, Show);
}

RECT TGridGeometry::FieldRect(int Left, int Top, int Right, int Bottom, bool Show) {
    // The corners may come in either order, but each must lie inside the counts: this raises
    // instead of clipping, which is why UpdateCells clips before it calls here.
    CheckCol(Left);
    CheckCol(Right);
    CheckRow(Top);
    CheckRow(Bottom);
    if (Left > Right) std::swap(Left, Right);
    if (Top > Bottom) std::swap(Top, Bottom);
    int l, r, t, b;
    if (Show) {
        FView.FColAxis->CalcShowRange(Left, Right, l, r);
        FView.FRowAxis->CalcShowRange(Top, Bottom, t, b);
    } else {
        FView.FColAxis->CalcCanShowRange(Left, Right, l, r);
        FView.FRowAxis->CalcCanShowRange(Top, Bottom, t, b);
    }
    return ToShow(RECT{l, t, r, b});
}

bool TGridGeometry::HitInfo(int X, int Y, int& ColNum, int& RowNum) {
    // The axis views know document pixels only, so a screen point is converted first. Both axes
    // are asked even when the first one misses, so each gets the chance to fill its index.
    if (!FView.FActualView) {
        X = ToGrid(X);
        Y = ToGrid(Y);
    }
    int start = 0;
    const bool cols = FView.FColAxis->CalcHitInfo(X, ColNum, start);
    const bool rows = FView.FRowAxis->CalcHitInfo(Y, RowNum, start);
    return cols && rows;
}

int TGridGeometry::ToGrid(int Offset) const {
    return FView.FActualView ? Offset : RoundEven(double(Offset) / double(FView.FShowProportion));
}

int TGridGeometry::ToShow(int Offset) const {
    return FView.FActualView ? Offset : RoundEven(double(Offset) * double(FView.FShowProportion));
}

// Each edge is converted by itself rather than the width, so areas that share an edge in the
// document still share it on screen. At zoom 1.5 the spans 0 to 1 and 1 to 2 become 0 to 2 and 2
// to 3, without a gap.
RECT TGridGeometry::ToShow(const RECT& Rect) const {
    return RECT{ToShow(int(Rect.left)), ToShow(int(Rect.top)), ToShow(int(Rect.right)), ToShow(int(Rect.bottom))};
}

// ---- Zoom --------------------------------------------------------------------------------------------

void TGridGeometry::SetShowProportion(float Value) {
    FView.FViewModified = true;
    // Callers may pass a computed factor of any size, as the ZoomTo methods do; the limits are
    // applied here.
    Value = std::clamp(Value, 0.2f, 4.0f);
    if (std::fabs(FView.FShowProportion - Value) <= 0.001f) return;
    // FActualView and FShowProportion must change together, since the conversions skip the factor
    // when the flag is set. A value within 0.001 of 1 snaps to exactly 1.
    FView.FActualView = std::fabs(Value - 1.0f) < 0.001f;
    FView.FShowProportion = FView.FActualView ? 1.0f : Value;
    // Before the window exists the factor is only stored; the layout that uses it comes with
    // SizeChanged.
    if (!FView.HandleAllocated()) return;
    // The edit session learns the new factor before ReLayout, which may reposition the editor.
    if (FView.FEditSession) FView.FEditSession->ZoomChanged(FView.FShowProportion);
    ReLayout(true);
    FView.Invalidate();
}

void TGridGeometry::SetActualView(bool Value) {
    if (Value == FView.FActualView) return;
    // Leaving the actual view needs some other factor, and 2 is the one taken.
    SetShowProportion(Value ? 1.0f : 2.0f);
}

void TGridGeometry::ZoomToWidth() {
    const int full = FView.FColAxis->GetExpandHeight();
    // An empty axis is left alone, which also avoids a division by zero. A client 802 wide and
    // columns 1000 long give 800 / 1000 = 0.8.
    if (full > 0) SetShowProportion(float(FView.FClientWidth - 2) / float(full));
}

void TGridGeometry::ZoomToHeight() {
    const int full = FView.FRowAxis->GetExpandHeight();
    if (full > 0) SetShowProportion(float(FView.FClientHeight - 2) / float(full));
}

void TGridGeometry::ZoomToClient() {
    const int w = FView.FColAxis->GetExpandHeight(), h = FView.FRowAxis->GetExpandHeight();
    if (w <= 0 || h <= 0) return;
    // The smaller factor wins, so that both directions fit: 0.8 across and 0.5 down give 0.5.
    SetShowProportion(std::min(float(FView.FClientWidth - 2) / float(w), float(FView.FClientHeight - 2) / float(h)));
}

// ---- Offsets, centring and layout --------------------------------------------------------------------

int TGridGeometry::ClientRoom(bool Cols) const { return ToGrid(Cols ? FView.FClientWidth : FView.FClientHeight); }

int TGridGeometry::Offset(bool Cols) { return ToShow(Axis(Cols).GetShowStart()); }

// Value is in screen pixels, and a negative one is ignored. Centring of this axis ends here,
// because LayoutAxis would otherwise replace the offset at the next layout. At zoom 2, with a
// client 800 wide, an offset of 100 gives a start of 50 and a show height of 350.
void TGridGeometry::SetOffset(bool Cols, int Value) {
    if (Value < 0) return;
    FView.FViewModified = true;
    (Cols ? FView.FHorzCenter : FView.FVertCenter) = false;
    IGridAxisView& axis = Axis(Cols);
    axis.SetShowStart(ToGrid(Value));
    axis.SetShowHeight(ToGrid((Cols ? FView.FClientWidth : FView.FClientHeight) - Value));
    FView.Invalidate();
}

void TGridGeometry::SetCenter(bool Cols, bool Value) {
    bool& center = Cols ? FView.FHorzCenter : FView.FVertCenter;
    if (Value == center) return;
    FView.FViewModified = true;
    center = Value;
    // Switching centring off leaves the grid where it stands; only switching it on needs a new
    // layout.
    if (Value) {
        ReLayout(false);
        FView.Invalidate();
    }
}

void TGridGeometry::LayoutAxis(bool Cols, bool KeepOffset, bool& Changed) {
    IGridAxisView& axis = Axis(Cols);
    const int room = ClientRoom(Cols);
    const int oldStart = axis.GetShowStart(), oldHeight = axis.GetShowHeight();
    // Read before anything is changed: the repaint below starts at the line that ended the old
    // view. It is raised to at least 1 there, because UpdateFrom repaints the whole view for 0.
    const int oldBottom = axis.GetViewBottom();
    if (Cols ? FView.FHorzCenter : FView.FVertCenter) {
        // From start 0, a room of 500 and an extent of 300 the start becomes 100 and the show
        // height 400. An extent of 700 would give -100, which is raised to 0, so a grid too large
        // for the room begins at the edge.
        const int c = std::max((axis.GetShowStart() + room - axis.GetExpandHeight()) / 2, 0);
        if (c != axis.GetShowStart()) {
            axis.SetShowStart(c);
            axis.SetShowHeight(room - c);
        } else if (axis.GetShowHeight() != room - c) {
            axis.SetShowHeight(room - c);
        }
    } else if (KeepOffset && axis.GetShowHeight() != room - axis.GetShowStart()) {
        axis.SetShowHeight(room - axis.GetShowStart());
    }
    if (axis.GetShowStart() == oldStart && axis.GetShowHeight() == oldHeight) return;
    // The flag is only ever set here, not cleared, so ReLayout can pass the same one for both axes
    // and move the editor once if either changed.
    Changed = true;
    // The tail and the partly shown last line move with the end of the room: what lay from the old
    // last line on is painted anew.
    if (axis.GetShowStart() == oldStart) UpdateFrom(Cols, std::max(oldBottom, 1));
}

void TGridGeometry::ReLayout(bool KeepOffset) {
    bool changed = false;
    LayoutAxis(true, KeepOffset, changed);
    LayoutAxis(false, KeepOffset, changed);
    if (changed) FView.UpdateEditorPos();
}

void TGridGeometry::SizeChanged() {
    // Without a window there is no client rectangle to read, and the sizes stored earlier stay in
    // force.
    if (FView.HandleAllocated()) {
        const RECT r = FView.ClientRect();
        FView.FClientWidth = r.right - r.left;
        FView.FClientHeight = r.bottom - r.top;
    }
    if (FView.FUseBackCache) {
        try {
            // A minimised or collapsed client can measure 0, so the bitmap is kept at least one
            // pixel in each direction.
            const int w = std::max(FView.FClientWidth, 1), h = std::max(FView.FClientHeight, 1);
            // The bitmap is made on demand, so after a failure has dropped it the next size change
            // tries again.
            if (!FView.FBackCache) FView.FBackCache = std::make_unique<TBitmap>();
            FView.FBackCache->SetSize(w, h);
            FView.UpdateBackGroundCache();
        } catch (const Exception&) {
            // A view goes on without its background cache when the bitmap cannot be made.
            FView.FBackCache.reset();
        }
    }
    ReLayout(true);
}

// ---- Zones -------------------------------------------------------------------------------------------

void TGridGeometry::SetHeadCount(bool Cols, int Value) {
    Value = std::max(Value, 0);
    TCommonArray& heads = Cols ? FView.FHeadCols : FView.FHeadRows;
    heads.Clear();
    for (int i = 1; i <= Value; ++i) heads.Add(int32_t(i));
    if (FView.FPrintInfo) {
        Ref<IGridAxisPrintInfo> info = Cols ? FView.FPrintInfo->GetColInfo() : FView.FPrintInfo->GetRowInfo();
        info->SetHeadRows(heads);
    }
    IGridAxisView& axis = Axis(Cols);
    axis.SetHeadTop(1);
    axis.SetScrollTop(Value + 1);
}

// Takes a ready list of head lines and passes it on to the print info. Unlike SetHeadCount it
// leaves the axis view's head and scroll tops as they are.
void TGridGeometry::SetHeads(bool Cols, const TCommonArray& Value) {
    TCommonArray& heads = Cols ? FView.FHeadCols : FView.FHeadRows;
    heads.Assign(&Value);
    if (FView.FPrintInfo) {
        Ref<IGridAxisPrintInfo> info = Cols ? FView.FPrintInfo->GetColInfo() : FView.FPrintInfo->GetRowInfo();
        info->SetHeadRows(heads);
    }
}

int TGridGeometry::TailCount(bool Cols) { return Count(Cols) - Axis(Cols).GetTailTop(); }

void TGridGeometry::SetTailCount(bool Cols, int Value) {
    IGridAxisView& axis = Axis(Cols);
    const int count = Count(Cols);
    // The top is moved only while the tail reaches the last line; otherwise the call does nothing.
    // With 10 lines a value of 2 puts the top at 8, and a negative value counts as 0.
    if (axis.GetTailBottom() >= count - 1) axis.SetTailTop(count - std::max(Value, 0));
}

// ---- Update batches ----------------------------------------------------------------------------------

void TGridGeometry::BeginUpdate() {
    // Batches nest, and only the outermost one switches off redrawing. The document is told at
    // each level, so EndUpdate has to close it at each level too.
    if (++FView.FUpdateCount == 1 && FView.HandleAllocated()) ::SendMessageW(FView.Handle(), WM_SETREDRAW, FALSE, 0);
    if (FView.FGridData) FView.FGridData->BeginIgnoreUpdate();
}

void TGridGeometry::EndUpdate() {
    // An end without its beginning has nothing to close, in the view or in its document.
    if (FView.FUpdateCount <= 0) return;
    if (FView.FGridData) FView.FGridData->EndIgnoreUpdate();
    // Only the end of the outermost batch goes on; the count must be 0 before the calls below,
    // since CanUpdate refuses while it is higher.
    if (--FView.FUpdateCount > 0 || !FView.HandleAllocated()) return;
    HWND h = FView.Handle();
    ::SendMessageW(h, WM_SETREDRAW, TRUE, 0);
    // The bars were left alone inside the batch.
    FView.Scroller().UpdateScrollBars();
    ::RedrawWindow(h, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
    // The editor is placed last, when the scroll bars are up to date again.
    if (FView.FEditing) FView.UpdateEditorPos();
}

// ---- Repaint requests --------------------------------------------------------------------------------

bool TGridGeometry::CanUpdate() { return FView.FUpdateCount == 0 && FView.HandleAllocated(); }

// Takes screen pixels and widens them for the lines: 10 to 50 becomes 8 to 51. The background is
// not erased.
void TGridGeometry::InvalidateCellArea(const RECT& Rect) {
    if (!CanUpdate()) return;
    // The edge lines lie on the borders between cells.
    const RECT r{Rect.left - 2, Rect.top - 2, Rect.right + 1, Rect.bottom + 1};
    ::InvalidateRect(FView.Handle(), &r, FALSE);
}

void TGridGeometry::InvalidateStrip(bool Cols, int StartPos, int StopPos) {
    // An empty strip has to stop here, because InvalidateCellArea would widen it to three pixels
    // and repaint those for nothing.
    if (StopPos <= StartPos) return;
    const int a = ToShow(StartPos), b = ToShow(StopPos);
    InvalidateCellArea(Cols ? RECT{a, 0, b, FView.FClientHeight} : RECT{0, a, FView.FClientWidth, b});
}

void TGridGeometry::UpdateLine(bool Cols, int Index) {
    if (!CanUpdate() || Index < 0 || Index >= Count(Cols)) return;
    IGridAxisView& axis = Axis(Cols);
    // A line out of sight has no strip of its own, but a merged field that crosses it can still
    // reach lines on screen, so the joined cells are looked at in either case.
    if (axis.GetShowing(Index)) {
        int s, e;
        axis.CalcShowRange(Index, Index, s, e);
        InvalidateStrip(Cols, s, e);
    }
    if (Cols)
        UpdateConjCells(Index, 1, Index, FView.FRowCount - 1);
    else
        UpdateConjCells(1, Index, FView.FColCount - 1, Index);
}

void TGridGeometry::UpdateLines(bool Cols, int From, int To) {
    if (!CanUpdate()) return;
    // Reversed and overlong ranges are accepted: with 10 lines, 12 to 7 becomes 7 to 9. A range
    // wholly outside has already returned.
    if (From > To) std::swap(From, To);
    const int count = Count(Cols);
    if (To < 0 || From >= count) return;
    From = std::max(From, 0);
    To = std::min(To, count - 1);
    int s, e;
    Axis(Cols).CalcShowRange(From, To, s, e);
    InvalidateStrip(Cols, s, e);
    if (Cols)
        UpdateConjCells(From, 1, To, FView.FRowCount - 1);
    else
        UpdateConjCells(1, From, FView.FColCount - 1, To);
}

// Repaints from a line to the end of the client, for changes that shift what follows. From may lie
// past the last line; then only the room behind the tail is repainted.
void TGridGeometry::UpdateFrom(bool Cols, int From) {
    if (!CanUpdate()) return;
    if (From <= 0) {
        FView.Invalidate();
        return;
    }
    IGridAxisView& axis = Axis(Cols);
    // A change in the part of the scrolling zone that is out of sight moves nothing on screen; should
    // the tail move, the axis view names the tail itself.
    const int lastShown = std::max(axis.GetViewBottom(), axis.GetViewBottomBottom());
    const bool unseen =
        From >= axis.GetScrollTop() && From < axis.GetTailTop() && (From < axis.GetViewTop() || From > lastShown);
    if (unseen) return;
    int s, e;
    // Past the tail there is no line whose position could be asked for, so the repaint starts
    // where the tail stops.
    if (From > axis.GetTailBottom())
        s = axis.GetTailStop();
    else
        axis.CalcShowRange(From, From, s, e);
    const int a = ToShow(s);
    InvalidateCellArea(Cols ? RECT{a, 0, FView.FClientWidth, FView.FClientHeight}
                            : RECT{0, a, FView.FClientWidth, FView.FClientHeight});
    if (Cols)
        UpdateConjCells(From, 1, FView.FColCount - 1, FView.FRowCount - 1);
    else
        UpdateConjCells(1, From, FView.FColCount - 1, FView.FRowCount - 1);
}

void TGridGeometry::UpdateCells(int Left, int Top, int Right, int Bottom) {
    if (!CanUpdate()) return;
    if (Left > Right) std::swap(Left, Right);
    if (Top > Bottom) std::swap(Top, Bottom);
    Left = std::max(Left, 0);
    Top = std::max(Top, 0);
    Right = std::min(Right, FView.FColCount - 1);
    Bottom = std::min(Bottom, FView.FRowCount - 1);
    if (Left > Right || Top > Bottom) return;
    const RECT r = FieldRect(Left, Top, Right, Bottom, true);
    // Cells that are out of sight yield an empty rectangle, which must not be widened into a
    // repaint.
    if (r.right > r.left && r.bottom > r.top) InvalidateCellArea(r);
}

// Repaints the parts of merged fields that stick out of the given block, one side after the other;
// the block itself is the caller's task. With Left = 3 and a field of columns 2 to 4 and rows 5 to
// 6, the left side repaints column 2, rows 5 to 6, and the walk goes on after row 6. UpdateCells
// does not call back here, so nothing recurses.
void TGridGeometry::UpdateConjCells(int Left, int Top, int Right, int Bottom) {
    IGridData* data = FView.FGridData.Get();
    if (!CanUpdate() || !data) return;
    const int cols = FView.FColCount, rows = FView.FRowCount;
    Left = std::max(Left, 1);
    Top = std::max(Top, 1);
    Right = std::min(Right, cols - 1);
    Bottom = std::min(Bottom, rows - 1);
    if (Left > Right || Top > Bottom) return;
    IGridAxisView& colAxis = *FView.FColAxis;
    IGridAxisView& rowAxis = *FView.FRowAxis;
    // Only the lines on screen are walked; a field that was repainted is stepped over.
    auto walk = [](IGridAxisView& axis, int from, int to, auto&& visit) {
        // The walk ends when SuccShowing passes the last line asked for. Returning the far edge of
        // a field from visit keeps a tall or wide field from being repainted once per line.
        for (int i = axis.GetShowing(from) ? from : axis.SuccShowing(from); i <= to; i = axis.SuccShowing(i)) {
            const int next = visit(i);
            if (next > i) i = next;
        }
    };
    if (Left > 1)
        walk(rowAxis, Top, Bottom, [&](int r) {
            if (!data->LeftConj(Left, r)) return r;
            const TGridField f = data->GetCellField(Left, r);
            UpdateCells(f.Left, f.Top, Left - 1, f.Bottom);
            return int(f.Bottom);
        });
    // A block that touches the last line has nothing beyond it to join with; the other sides are
    // guarded in the same way.
    if (Right < cols - 1)
        walk(rowAxis, Top, Bottom, [&](int r) {
            if (!data->RightConj(Right, r)) return r;
            const TGridField f = data->GetCellField(Right, r);
            UpdateCells(Right + 1, f.Top, f.Right, f.Bottom);
            return int(f.Bottom);
        });
    if (Top > 1)
        walk(colAxis, Left, Right, [&](int c) {
            if (!data->TopConj(c, Top)) return c;
            const TGridField f = data->GetCellField(c, Top);
            UpdateCells(f.Left, f.Top, f.Right, Top - 1);
            return int(f.Right);
        });
    if (Bottom < rows - 1)
        walk(colAxis, Left, Right, [&](int c) {
            if (!data->BottomConj(c, Bottom)) return c;
            const TGridField f = data->GetCellField(c, Bottom);
            UpdateCells(f.Left, Bottom + 1, f.Right, f.Bottom);
            return int(f.Right);
        });
}

void TGridGeometry::UpdateCurrent() {
    const int c = FView.FCurCol, r = FView.FCurRow;
    // The current cell can be unset or lie outside the counts, and then there is nothing to
    // repaint.
    if (c > 0 && r > 0 && c < FView.FColCount && r < FView.FRowCount) FView.UpdateCell(c, r);
}

void TGridGeometry::UpdateSelection() {
    if (!CanUpdate()) return;
    IGridRange* range = FView.FSelection->Range();
    TGridField f;
    for (int i = 0; i < range->GetCount(); ++i) {
        if (!range->GetField(i, f)) continue;
        UpdateCells(f.Left, f.Top, f.Right, f.Bottom);
        // The cells of column 0 and row 0 beside and above each selected field are repainted along
        // with it.
        UpdateCells(0, f.Top, 0, f.Bottom);
        UpdateCells(f.Left, 0, f.Right, 0);
    }
}
