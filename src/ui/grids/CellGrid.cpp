/*
 * Lays out, paints and scrolls a grid whose first FFixedCols columns and FFixedRows rows stay in
 * place while the rest starts at FTopLeft. Setters that affect the layout end in ClampCurrent,
 * which pulls the current cell and FTopLeft back into range and then refreshes scroll bars, window
 * and editor. Scroll messages, the wheel and ScrollIntoView go through MoveTopLeft, which limits
 * the position. Rows share one height, while columns have their own widths. ColLeft, RowTop,
 * MouseCoord, MaxTopLeft and Paint each add up cells and lines themselves, so a layout change
 * concerns all of them.
 */
#include "ui/grids/CellGrid.h"

#include <windowsx.h>

#include <algorithm>

#include "runtime/Format.h"
#include "runtime/ScopeGuard.h"
#include "ui/grids/GridEditor.h"

void RaiseGridIndexError(int index) { throw EListError(Format(L"列表索引越界 (%d)", index)); }

TCellGrid::TCellGrid(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 320, 120);
    SetTabStop(true);
    SetColor(clWindow);
    SetOpaque(true);
    // The vector must stay FColCount long, since ColWidth indexes it after checking only against
    // that count. An entry of -1 means the default width.
    FColWidths.assign(size_t(FColCount), -1);
    FOptions = {TGridOption::FixedVertLine, TGridOption::FixedHorzLine, TGridOption::VertLine, TGridOption::HorzLine};
}

TCellGrid::~TCellGrid() { BeginDestroy(); }

// ---- properties

void TCellGrid::SetColCount(int count) {
    count = std::max(count, 0);
    if (count == FColCount) return;
    FColCount = count;
    // Added columns start at the default width. Removed ones lose theirs, so shrinking and growing
    // again does not bring a set width back.
    FColWidths.resize(size_t(count), -1);
    FFixedCols = std::min(FFixedCols, count);
    ClampCurrent();
}

void TCellGrid::SetRowCount(int count) {
    count = std::max(count, 0);
    if (count == FRowCount) return;
    FRowCount = count;
    FFixedRows = std::min(FFixedRows, count);
    ClampCurrent();
}

void TCellGrid::SetFixedCols(int count) {
    count = std::clamp(count, 0, FColCount);
    if (count == FFixedCols) return;
    FFixedCols = count;
    ClampCurrent();
}

void TCellGrid::SetFixedRows(int count) {
    count = std::clamp(count, 0, FRowCount);
    if (count == FFixedRows) return;
    FFixedRows = count;
    ClampCurrent();
}

// After a change of counts: the current cell and the first shown ones stay inside the scrolling part.
void TCellGrid::ClampCurrent() {
    // std::clamp needs lo <= hi, which fails when nothing is left to scroll. With 3 columns, all
    // fixed, lo is 3 and hi is 2, and the result is 3, one past the last column.
    auto clamp = [](int v, int lo, int hi) { return hi < lo ? lo : std::clamp(v, lo, hi); };
    FCurrent = {clamp(FCurrent.X, FFixedCols, FColCount - 1), clamp(FCurrent.Y, FFixedRows, FRowCount - 1)};
    FTopLeft = {clamp(FTopLeft.X, FFixedCols, FColCount - 1), clamp(FTopLeft.Y, FFixedRows, FRowCount - 1)};
    // The clamp above only keeps FTopLeft on an existing cell; this one also stops it where the
    // last cells fill the view. It comes before the scroll bars, which show the result.
    ClampTopLeft();
    UpdateScrollBars();
    Invalidate();
    if (!HasCurrent()) HideEditor();
    PlaceEditor();
}

void TCellGrid::SetDefaultColWidth(int width) {
    width = std::max(width, 0);
    if (width == FDefaultColWidth) return;
    FDefaultColWidth = width;
    ClampCurrent();
}

void TCellGrid::SetDefaultRowHeight(int height) {
    height = std::max(height, 0);
    if (height == FDefaultRowHeight) return;
    FDefaultRowHeight = height;
    ClampCurrent();
}

int TCellGrid::ColWidth(int col) const {
    if (col < 0 || col >= FColCount) return 0;
    const int w = FColWidths[size_t(col)];
    // Only a negative entry stands for the default; a stored 0 is a real width of nothing.
    return w < 0 ? FDefaultColWidth : w;
}

void TCellGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= FColCount) RaiseGridIndexError(col);
    width = std::max(width, 0);
    // Compares with the stored entry, not with ColWidth. Setting a column to the current default
    // therefore still stores it, and later changes of the default pass that column by.
    if (FColWidths[size_t(col)] == width) return;
    FColWidths[size_t(col)] = width;
    ClampCurrent();
}

void TCellGrid::SetGridLineWidth(int width) {
    width = std::max(width, 0);
    if (width == FGridLineWidth) return;
    FGridLineWidth = width;
    ClampCurrent();
}

void TCellGrid::SetOptions(TGridOptions options) {
    if (options == FOptions) return;
    FOptions = options;
    if (!options.Contains(TGridOption::Editing)) HideEditor();
    // The line options change how much room cells take, so the scroll limits must be worked out
    // again.
    ClampCurrent();
}

void TCellGrid::SetScrollBars(TGridScrollBars bars) {
    if (bars == FScrollBars) return;
    FScrollBars = bars;
    // The scroll bars are window styles that CreateParams sets, so the window has to be made
    // again.
    RecreateWnd();
}

void TCellGrid::SetBorderStyle(TCellGridBorder style) {
    if (style == FBorderStyle) return;
    FBorderStyle = style;
    RecreateWnd();
}

void TCellGrid::SetFixedColor(TColor color) {
    if (color == FFixedColor) return;
    FFixedColor = color;
    Invalidate();
}

// ---- window

void TCellGrid::CreateParams(TCreateParams& p) {
    TCustomControl::CreateParams(p);
    if (FScrollBars == TGridScrollBars::Vertical || FScrollBars == TGridScrollBars::Both) p.Style |= WS_VSCROLL;
    if (FScrollBars == TGridScrollBars::Horizontal || FScrollBars == TGridScrollBars::Both) p.Style |= WS_HSCROLL;
    if (FBorderStyle == TCellGridBorder::Single) {
        if (Ctl3D())
            p.ExStyle |= WS_EX_CLIENTEDGE;
        else
            p.Style |= WS_BORDER;
    }
}

void TCellGrid::HandleCreated() {
    TCustomControl::HandleCreated();
    SizeChanged();
    ClampTopLeft();
    // UpdateScrollBars does nothing while there is no window, so the bars get their range here for
    // the first time.
    UpdateScrollBars();
}

void TCellGrid::Ctl3DChanged() {
    RecreateWnd();
    TCustomControl::Ctl3DChanged();
}

void TCellGrid::BoundsChanged() {
    TCustomControl::BoundsChanged();
    if (!HandleAllocated()) SizeChanged(); // with a window, WM_SIZE tells
}

SIZE TCellGrid::FrameSize() {
    if (FBorderStyle == TCellGridBorder::None) return SIZE{0, 0};
    const int b = Ctl3D() ? ::GetSystemMetrics(SM_CXEDGE) : ::GetSystemMetrics(SM_CXBORDER);
    // Counts both sides of the frame: an edge of 2 pixels gives 4.
    return SIZE{2 * b, 2 * b};
}

void TCellGrid::SetWindowTimer(UINT_PTR id, UINT ms) { ::SetTimer(Handle(), id, ms, nullptr); }
void TCellGrid::KillWindowTimer(UINT_PTR id) {
    // A destroyed window takes its timers with it, so without a window there is nothing to stop.
    if (HandleAllocated()) ::KillTimer(Handle(), id);
}

void TCellGrid::WndProc(TMessage& m) {
    switch (m.Msg) {
    // Without this answer a dialog would use the arrow keys to move between its controls.
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return;
    case WM_SIZE:
        TCustomControl::WndProc(m);
        // The order matters: the limit for FTopLeft depends on the new client size, and the bars
        // and the editor depend on FTopLeft. A taller window may show more rows and so pull
        // FTopLeft back.
        SizeChanged();
        ClampTopLeft();
        UpdateScrollBars();
        PlaceEditor();
        Invalidate();
        return;
    case WM_VSCROLL: Scroll(SB_VERT, LOWORD(m.WParam)); return;
    case WM_HSCROLL: Scroll(SB_HORZ, LOWORD(m.WParam)); return;
    case WM_TIMER: TimerFired(UINT_PTR(m.WParam)); return;
    case WM_CANCELMODE: EndSelecting(); break;
    case WM_CAPTURECHANGED:
        // LParam is the window that gains the capture. If it is the grid itself, the selection
        // goes on.
        if (FSelecting && HWND(m.LParam) != FHandle) {
            FSelecting = false;
            KillWindowTimer(SelectTimerId);
        }
        break;
    case WM_SETFOCUS:
        TCustomControl::WndProc(m);
        // The current cell looks different with and without focus (see DrawCell), so it is
        // repainted on both changes.
        InvalidateCell(FCurrent.X, FCurrent.Y);
        if (FOptions.Contains(TGridOption::AlwaysShowEditor)) ShowEditor();
        return;
    case WM_KILLFOCUS:
        TCustomControl::WndProc(m);
        InvalidateCell(FCurrent.X, FCurrent.Y);
        return;
    case WM_LBUTTONUP:
        // Our grids click when the current cell moves, not on every release of the button.
        MouseUp(TMouseButton::Left, MouseShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
        return;
    }
    TCustomControl::WndProc(m);
}

// ---- geometry

int TCellGrid::LineWidth(bool fixed, bool vertical) const {
    const TGridOption o = vertical ? (fixed ? TGridOption::FixedVertLine : TGridOption::VertLine)
                                   : (fixed ? TGridOption::FixedHorzLine : TGridOption::HorzLine);
    // A line that is switched off takes no room, so the cells move together.
    return FOptions.Contains(o) ? FGridLineWidth : 0;
}

// Returns the client width for a column that is not in view, scrolled off on the left as well as
// beyond the right edge. With one fixed column, widths of 64, lines of 1 and FTopLeft.X at 5,
// column 5 starts at 65, column 6 at 130, and column 3 gives the client width.
int TCellGrid::ColLeft(int col) {
    const int limit = ClientWidth();
    int x = 0;
    for (int c = 0; c < FFixedCols && x < limit; ++c) {
        if (c == col) return x;
        x += ColWidth(c) + LineWidth(true, true);
    }
    if (col < FTopLeft.X) return limit;
    for (int c = FTopLeft.X; c < FColCount && x < limit; ++c) {
        if (c == col) return x;
        x += ColWidth(c) + LineWidth(false, true);
    }
    return limit;
}

int TCellGrid::RowTop(int row) {
    const int limit = ClientHeight();
    if (row < FFixedRows) return row * (FDefaultRowHeight + LineWidth(true, false));
    if (row < FTopLeft.Y) return limit;
    // Equal row heights allow a product instead of a loop. It is 64 bits wide because 100 million
    // rows of 25 pixels already exceed an int.
    const long long y = (long long)FFixedRows * (FDefaultRowHeight + LineWidth(true, false)) +
                        (long long)(row - FTopLeft.Y) * (FDefaultRowHeight + LineWidth(false, false));
    return int(std::min<long long>(y, limit));
}

RECT TCellGrid::CellRect(int col, int row) {
    if (col < 0 || col >= FColCount || row < 0 || row >= FRowCount) return RECT{};
    const int x = ColLeft(col), y = RowTop(row);
    // A cell out of view gives an empty rectangle. One that is partly in view keeps its full size,
    // and the lines beside and below it are not included.
    if (x >= ClientWidth() || y >= ClientHeight()) return RECT{};
    return RECT{x, y, x + ColWidth(col), y + RowHeight(row)};
}

TGridCoord TCellGrid::MouseCoord(int x, int y) {
    TGridCoord at;
    if (x < 0 || y < 0) return at;
    int left = 0;
    auto hit = [&](int c) {
        // The line to the right of a column belongs to that column, so a click on it hits the
        // cell.
        const int right = left + ColWidth(c) + LineWidth(c < FFixedCols, true);
        if (x < right) return at.X = c, true;
        left = right;
        return false;
    };
    bool found = false;
    for (int c = 0; c < FFixedCols && !found; ++c) found = hit(c);
    // Goes on from the `left` that the fixed columns reached, so the first shown column follows
    // them directly, whatever was scrolled away.
    for (int c = FTopLeft.X; c < FColCount && !found; ++c) found = hit(c);
    const int fixedH = FDefaultRowHeight + LineWidth(true, false);
    const int rowH = FDefaultRowHeight + LineWidth(false, false);
    if (y < FFixedRows * fixedH) {
        at.Y = fixedH ? y / fixedH : -1;
    } else if (rowH > 0) {
        // With one fixed row, rows of 25 pixels and FTopLeft.Y at 10, y = 80 gives 10 + (80 - 25)
        // / 25 = 12.
        const long long r = FTopLeft.Y + (y - FFixedRows * fixedH) / rowH;
        at.Y = r < FRowCount ? int(r) : -1;
    }
    // A point beside the last column or below the last row hits no cell, so a match on one axis
    // alone is discarded.
    if (at.X < 0 || at.Y < 0) return TGridCoord{};
    return at;
}

TGridCoord TCellGrid::MaxTopLeft() {
    TGridCoord max{FFixedCols, FFixedRows};
    const RECT client = ClientRect();
    int room = client.right;
    for (int c = 0; c < FFixedCols; ++c) room -= ColWidth(c) + LineWidth(true, true);
    for (int c = FColCount - 1; c >= FFixedCols; --c) {
        room -= ColWidth(c) + (c < FColCount - 1 ? LineWidth(false, true) : 0); // the last line may be cut
        // Walking back from the last column, the first one that no longer fits ends the search.
        // With 10 columns of 64, lines of 1 and room for 200, the rest is 136, 71, 6 and then -59
        // at column 6, so max.X is 7. The last column is exempt, so it can be scrolled to even
        // when it is wider than the room.
        if (room < 0 && c < FColCount - 1) {
            max.X = c + 1;
            break;
        }
    }
    const int fixedH = FFixedRows * (FDefaultRowHeight + LineWidth(true, false));
    const int rowH = FDefaultRowHeight + LineWidth(false, false);
    if (rowH > 0) {
        // Whole rows that fit below the fixed ones, at least one.
        const int fit = std::max(1, (int(client.bottom) - fixedH + LineWidth(false, false)) / rowH);
        // With 100 rows and 7 that fit, the last first row is 93. When everything fits, the outer
        // max keeps it at the first scrolling row.
        max.Y = std::max(FFixedRows, FRowCount - fit);
    }
    return max;
}

void TCellGrid::ClampTopLeft() {
    const TGridCoord max = MaxTopLeft();
    FTopLeft.X = std::clamp(FTopLeft.X, FFixedCols, std::max(FFixedCols, max.X));
    FTopLeft.Y = std::clamp(FTopLeft.Y, FFixedRows, std::max(FFixedRows, max.Y));
}

int TCellGrid::VisibleRowCount() {
    const int rowH = FDefaultRowHeight + LineWidth(false, false);
    if (rowH <= 0) return 0;
    const int room = ClientHeight() - FFixedRows * (FDefaultRowHeight + LineWidth(true, false));
    return std::clamp((room + LineWidth(false, false)) / rowH, 0, std::max(0, FRowCount - FTopLeft.Y));
}

int TCellGrid::VisibleColCount() {
    int room = ClientWidth(), n = 0;
    for (int c = 0; c < FFixedCols; ++c) room -= ColWidth(c) + LineWidth(true, true);
    for (int c = FTopLeft.X; c < FColCount; ++c) {
        room -= ColWidth(c);
        // Tested before the line is subtracted, so a column counts as visible when only its line
        // is cut. The result is 0 when the first column is wider than the room.
        if (room < 0) break;
        room -= LineWidth(false, true);
        ++n;
    }
    return n;
}

void TCellGrid::MoveTopLeft(int col, int row) {
    const TGridCoord max = MaxTopLeft();
    // Callers may pass any position, even a negative one, and rely on this limit.
    col = std::clamp(col, FFixedCols, std::max(FFixedCols, max.X));
    row = std::clamp(row, FFixedRows, std::max(FFixedRows, max.Y));
    if (col == FTopLeft.X && row == FTopLeft.Y) return;
    FTopLeft = {col, row};
    Invalidate();
    UpdateScrollBars();
    PlaceEditor();
    // Raised last, when position, bars and editor agree, so a handler can read them or scroll
    // again.
    if (OnTopLeftChanged) OnTopLeftChanged(*this);
}

void TCellGrid::ScrollIntoView(int col, int row) {
    TGridCoord top = FTopLeft;
    // Fixed rows are in view without scrolling, so for them the vertical position stays. The same
    // holds for fixed columns below.
    if (row >= FFixedRows) {
        if (row < top.Y) top.Y = row;
        const int visible = std::max(1, VisibleRowCount());
        // Moves just far enough to make `row` the last whole one: from row 10 with 7 visible, row
        // 20 gives 14, which shows 14 to 20.
        if (row >= top.Y + visible) top.Y = row - visible + 1;
    }
    if (col >= FFixedCols) {
        if (col < top.X) top.X = col;
        int room = ClientWidth();
        for (int c = 0; c < FFixedCols; ++c) room -= ColWidth(c) + LineWidth(true, true);
        // The columns from the first shown one to `col` must fit; a column wider than the room
        // is shown from its left edge.
        auto span = [&](int from) {
            int width = 0;
            for (int c = from; c <= col; ++c) width += ColWidth(c) + (c < col ? LineWidth(false, true) : 0);
            return width;
        };
        while (top.X < col && span(top.X) > room) ++top.X;
    }
    MoveTopLeft(top.X, top.Y);
}

void TCellGrid::UpdateScrollBars() {
    if (!HandleAllocated()) return;
    if (FScrollUpdating) return; // a bar that appears or goes resizes the client area
    // SetScrollInfo can send WM_SIZE before it returns, and that handler calls this method again;
    // the flag ends the nested call.
    FScrollUpdating = true;
    auto done = ScopeExit([this] { FScrollUpdating = false; });
    const TGridCoord max = MaxTopLeft();
    auto set = [&](int bar, int fixed, int pos, int maxPos, int page) {
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        page = std::max(1, page);
        // Windows stops the thumb at nMax - nPage + 1. With 1 fixed row, a limit of 93 and a page
        // of 7, nMax is 98 and the thumb stops at 92, which is row 93. When nothing can scroll,
        // the page covers the range and the bar goes away.
        si.nMax = maxPos - fixed + page - 1;
        si.nPage = UINT(page);
        // Bar positions count from the first scrolling row or column; Scroll adds the fixed count
        // back.
        si.nPos = pos - fixed;
        ::SetScrollInfo(FHandle, bar, &si, TRUE);
    };
    if (FScrollBars == TGridScrollBars::Vertical || FScrollBars == TGridScrollBars::Both)
        set(SB_VERT, FFixedRows, FTopLeft.Y, max.Y, VisibleRowCount());
    if (FScrollBars == TGridScrollBars::Horizontal || FScrollBars == TGridScrollBars::Both)
        set(SB_HORZ, FFixedCols, FTopLeft.X, max.X, VisibleColCount());
}

void TCellGrid::Scroll(int bar, WORD code) {
    const bool vert = bar == SB_VERT;
    int pos = vert ? FTopLeft.Y : FTopLeft.X;
    // At least 1, so that paging still moves when a single cell is larger than the view.
    const int page = std::max(1, vert ? VisibleRowCount() : VisibleColCount());
    const TGridCoord max = MaxTopLeft();
    switch (code) {
    case SB_LINEUP: --pos; break;
    case SB_LINEDOWN: ++pos; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    // May lie inside the fixed part; MoveTopLeft raises it to the first scrolling cell.
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = vert ? max.Y : max.X; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The message itself carries only 16 bits of the thumb position, too few for grids of more
        // than 65536 rows, so the full value is asked for.
        SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        ::GetScrollInfo(FHandle, bar, &si);
        pos = si.nTrackPos + (vert ? FFixedRows : FFixedCols);
        break;
    }
    default: return;
    }
    if (vert)
        MoveTopLeft(FTopLeft.X, pos);
    else
        MoveTopLeft(pos, FTopLeft.Y);
}

bool TCellGrid::MouseWheel(TShiftState shift, int delta, POINT screenPoint) {
    if (TCustomControl::MouseWheel(shift, delta, screenPoint)) return true;
    // When all rows fit there is nothing to scroll, and the wheel is reported as not used.
    if (MaxTopLeft().Y <= FFixedRows) return false;
    // One notch (120) moves three rows, and turning forward moves up. Multiplying first lets finer
    // wheels count: a delta of 40 still gives one row.
    MoveTopLeft(FTopLeft.X, FTopLeft.Y - delta * 3 / WHEEL_DELTA);
    return true;
}

void TCellGrid::InvalidateCell(int col, int row) {
    if (!HandleAllocated()) return;
    RECT r = CellRect(col, row);
    if (::IsRectEmpty(&r)) return;
    // CellRect leaves out the lines, so they are added here for a repaint together with the cell.
    r.right += FGridLineWidth, r.bottom += FGridLineWidth;
    ::InvalidateRect(FHandle, &r, FALSE);
}

void TCellGrid::InvalidateRow(int row) {
    if (!HandleAllocated() || row < 0 || row >= FRowCount) return;
    const int y = RowTop(row);
    // For a row out of view RowTop gives the client height, so the rectangle lies below the window
    // and nothing is repainted.
    RECT r{0, y, ClientWidth(), y + RowHeight(row) + FGridLineWidth};
    ::InvalidateRect(FHandle, &r, FALSE);
}

// ---- painting

void TCellGrid::Paint() {
    TCanvas& canvas = Canvas();
    const RECT client = ClientRect();
    const RECT clip = canvas.ClipRect();
    const bool focused = Focused();
    int y = 0, right = 0, bottom = 0;
    // Jumps from the last fixed row to the first shown one: with one fixed row and FTopLeft.Y at
    // 10 the rows painted are 0, 10, 11 and so on.
    auto nextRow = [&](int r) { return r + 1 == FFixedRows ? std::max(r + 1, FTopLeft.Y) : r + 1; };
    auto nextCol = [&](int c) { return c + 1 == FFixedCols ? std::max(c + 1, FTopLeft.X) : c + 1; };
    for (int r = FFixedRows ? 0 : FTopLeft.Y; r < FRowCount && y < client.bottom; r = nextRow(r)) {
        const bool fixedRow = r < FFixedRows;
        const int h = RowHeight(r), lh = LineWidth(fixedRow, false);
        int x = 0;
        for (int c = FFixedCols ? 0 : FTopLeft.X; c < FColCount && x < client.right; c = nextCol(c)) {
            const bool fixed = fixedRow || c < FFixedCols;
            const int w = ColWidth(c), lw = LineWidth(fixed, true);
            const RECT cell{x, y, x + w, y + h};
            RECT outer{x, y, x + w + lw, y + h + lh}, hit;
            // Cells outside the region to repaint are skipped, but x and y still advance past
            // them.
            if (::IntersectRect(&hit, &outer, &clip)) {
                TGridDrawState state;
                if (fixed) state.Include(TGridDrawFlag::Fixed);
                if (!fixed && c == FCurrent.X && r == FCurrent.Y) {
                    state.Include(TGridDrawFlag::Selected);
                    if (focused) state.Include(TGridDrawFlag::Focused);
                }
                {
                    // The inner scope ends before the lines are drawn. They lie outside `cell`, so
                    // the narrowed clipping would cut them off.
                    TCanvasState saved(canvas);
                    canvas.IntersectClip(cell);
                    DrawCell(c, r, cell, state);
                }
                canvas.Brush().SetColor(fixed ? clBtnShadow : clSilver);
                // The vertical line includes the corner below the cell, and the horizontal one
                // stops at the cell's right edge, so the two do not overlap.
                if (lw) canvas.FillRect(RECT{cell.right, y, cell.right + lw, cell.bottom + lh});
                if (lh) canvas.FillRect(RECT{x, cell.bottom, cell.right, cell.bottom + lh});
            }
            x += w + lw;
        }
        right = std::max(right, x);
        y += h + lh;
    }
    bottom = y;
    // Set again here because the cells and lines changed the brush. The strip at the right takes
    // the full height and the one below ends at `right`; without any columns the first covers the
    // whole window.
    canvas.Brush().SetColor(Color());
    if (right < client.right) canvas.FillRect(RECT{right, 0, client.right, client.bottom});
    if (bottom < client.bottom) canvas.FillRect(RECT{0, bottom, std::min<LONG>(right, client.right), client.bottom});
}

void TCellGrid::DrawCell(int col, int row, const RECT& rect, TGridDrawState state) {
    if (FDefaultDrawing) {
        const bool fixed = state.Contains(TGridDrawFlag::Fixed);
        const bool focused = state.Contains(TGridDrawFlag::Focused);
        // Without focus the current cell is highlighted. With focus it gets a focus rectangle
        // instead, unless DrawFocusSelected asks for the highlight there too.
        const bool highlight =
            state.Contains(TGridDrawFlag::Selected) && (!focused || FOptions.Contains(TGridOption::DrawFocusSelected));
        Canvas().Brush().SetColor(fixed ? FFixedColor : highlight ? clHighlight : Color());
        // Set for each cell, since the canvas would otherwise keep the highlight colour of the
        // cell before.
        Canvas().Font().SetColor(highlight ? clHighlightText : Font().Color());
        Canvas().FillRect(rect);
        if (focused && !highlight) Canvas().DrawFocusRect(rect);
    }
    // Runs after the default drawing, so a handler paints over the filled background. With
    // FDefaultDrawing off it has to fill the cell itself.
    if (OnDrawCell) OnDrawCell(*this, col, row, rect, state);
}
