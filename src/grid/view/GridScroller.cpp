#include "grid/view/GridScroller.h"

#include <cwchar>

#include "grid/view/GridGeometry.h"
#include "grid/view/GridView.h"

namespace {
// Lines per wheel notch; read once when a view is made.
int FWheelLines = 3;
} // namespace

int TGridScroller::WheelLines() { return FWheelLines; }

void TGridScroller::ReadWheelLines() {
    int lines = 3;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_READ, &key) == ERROR_SUCCESS) {
        wchar_t text[32] = {};
        DWORD type = 0, size = sizeof(text) - sizeof(wchar_t);
        if (::RegQueryValueExW(key, L"WheelScrollLines", nullptr, &type, reinterpret_cast<BYTE*>(text), &size) ==
                ERROR_SUCCESS &&
            type == REG_SZ) {
            wchar_t* end = nullptr;
            const long v = std::wcstol(text, &end, 10);
            if (end != text && *end == 0 && v > 0 && v < 10000) lines = int(v);
        }
        ::RegCloseKey(key);
    }
    FWheelLines = lines;
}

IGridAxisView& TGridScroller::Axis(bool Cols) const { return Cols ? *FView.FColAxis : *FView.FRowAxis; }

bool TGridScroller::HasBar(bool Cols) const {
    const TScrollStyle s = FView.FScrollBars;
    return s == TScrollStyle::Both || s == (Cols ? TScrollStyle::Horizontal : TScrollStyle::Vertical);
}

// ---- Scroll bars and the wheel -----------------------------------------------------------------------

void TGridScroller::ScrollMessage(bool Cols, WORD Code, int Pos16) {
    int pos = Pos16;
    if (FView.HandleAllocated()) {
        const int bar = Cols ? SB_HORZ : SB_VERT;
        if (Code == SB_THUMBPOSITION) {
            pos = ::GetScrollPos(FView.Handle(), bar);
        } else if (Code == SB_THUMBTRACK && FView.FOptions.Contains(gaoThumbTrack)) {
            SCROLLINFO info{sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            if (::GetScrollInfo(FView.Handle(), bar, &info)) pos = info.nTrackPos;
        }
    }
    ScrollCommand(Cols, Code, pos);
}

void TGridScroller::ScrollCommand(bool Cols, WORD Code, int Pos) {
    if (FView.Showing() && FView.CanFocus() && FView.TabStop() && !FView.Focused()) FView.SetFocus();
    IGridAxisView& axis = Axis(Cols);
    const int count = axis.GetScrollCount();
    if (count <= 0) return;
    const int p = axis.GetScrollPos();
    int n = p;
    switch (Code) {
    case SB_LINEUP: n = p - 1; break;
    case SB_LINEDOWN: n = p + 1; break;
    case SB_PAGEUP: n = axis.PrevPageScrollPos(); break;
    case SB_PAGEDOWN: n = axis.SuccPageScrollPos(); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: n = Pos; break;
    case SB_TOP: n = 0; break;
    case SB_BOTTOM: n = count - 1; break;
    default: break;
    }
    n = std::clamp(n, 0, count - 1);
    if (n != p) axis.SetScrollPos(n);
}

bool TGridScroller::MouseWheel(int Delta) {
    if (Delta == 0) return false;
    IGridAxisView& rows = *FView.FRowAxis;
    const bool down = Delta < 0;
    const int notches = std::max(std::abs(Delta) / WHEEL_DELTA, 1);
    bool handled = false;
    for (int i = 0; i < notches; ++i) {
        const int pos = rows.GetScrollPos(), count = rows.GetScrollCount();
        const bool atEnd = down ? pos >= count - 1 : pos <= 0;
        handled = handled || FView.FUseMouseWheel || !atEnd;
        ScrollCommand(false, SB_THUMBPOSITION, down ? pos + FWheelLines : pos - FWheelLines);
    }
    return handled;
}

// ---- The axis views' scroll events -------------------------------------------------------------------

void TGridScroller::BeforeScroll(bool Cols, int& NewTop, bool& CanScroll) {
    FView.ClipCounts();
    IGridAxisView& axis = Axis(Cols);
    FView.FBeforeScrollStop = axis.GetScrollStop();
    // Merged fields that reach into the scrolling zone from outside paint their pieces anew.
    const int top = axis.GetViewTop(), tail = axis.GetTailTop();
    if (Cols)
        FView.UpdateConjCells(top, 1, tail, FView.FRowCount - 1);
    else
        FView.UpdateConjCells(1, top, FView.FColCount - 1, tail);
    if (auto& e = Cols ? FView.FBeforeColScroll : FView.FBeforeRowScroll) e(&FView, NewTop, CanScroll);
    // What is waiting to be painted is painted now, at the place it has before the pixels move.
    if (CanScroll && FView.HandleAllocated() && !FView.Updating()) ::UpdateWindow(FView.Handle());
}

void TGridScroller::AfterScroll(bool Cols, int OldTop) {
    if (FView.HandleAllocated()) {
        IGridAxisView& axis = Axis(Cols);
        const int bar = Cols ? SB_HORZ : SB_VERT;
        if (HasBar(Cols) && !FView.Updating() && ::GetScrollPos(FView.Handle(), bar) != axis.GetScrollPos())
            ::SetScrollPos(FView.Handle(), bar, axis.GetScrollPos(), TRUE);
        if (!FView.Updating()) MoveContents(Cols, OldTop);
        FView.UpdateEditorPos();
        if (!FView.Updating()) ::UpdateWindow(FView.Handle());
    }
    if (auto& e = Cols ? FView.FAfterColScroll : FView.FAfterRowScroll) e(&FView, OldTop);
}

bool TGridScroller::BackgroundMoves(bool Cols) const {
    TCustomGridView& v = FView;
    if (TGraphic* g = v.FillPicture().Graphic(); g && !g->Empty()) return false;
    if (v.GradientColor1() != v.GradientColor2() && v.GradientHorz() == Cols) return false;
    return true;
}

void TGridScroller::MoveContents(bool Cols, int OldTop) {
    TGridGeometry& g = FView.Geometry();
    IGridAxisView& axis = Axis(Cols);
    IGridAxisView& other = Axis(!Cols);
    const int scrollStart = axis.GetScrollStart(), scrollStop = axis.GetScrollStop();
    const int height = axis.GetTailStart() - scrollStart;
    const int newTop = axis.GetViewTop();
    int d = 0;
    if (OldTop < newTop)
        d = axis.CalcHeight(OldTop, newTop - 1, height);
    else if (OldTop > newTop)
        d = axis.CalcHeight(newTop, OldTop - 1, height);
    auto area = [&](int a, int b) {
        // Along the axis a .. b, across from the grid's start to the other axis's tail end.
        const int c1 = other.GetShowStart(), c2 = other.GetTailStop();
        return Cols ? RECT{a, c1, b, c2} : RECT{c1, a, c2, b};
    };
    // Pixels move only at zoom 1: at any other factor each cell edge is rounded by itself, and a
    // moved picture would be a pixel off the freshly painted one here and there.
    // The page-number marks sit in the middle of the pages' visible parts, so they do not move with the
    // cells either.
    const bool repaint =
        d <= 0 || d >= height || !BackgroundMoves(Cols) || !FView.FActualView || FView.FSplitViewMode == svmEdit;
    if (repaint) {
        const int end = axis.GetScrollStop() < axis.GetTailStop() ? axis.GetScrollStop() : axis.GetShowStop();
        g.InvalidateCellArea(g.ToShow(area(scrollStart, std::max(end, FView.FBeforeScrollStop))));
        if (FView.FBeforeScrollStop != scrollStop)
            g.InvalidateCellArea(g.ToShow(area(std::min(FView.FBeforeScrollStop, scrollStop), axis.GetShowStop())));
        return;
    }
    const int from = std::min(scrollStart, scrollStart + d);
    const int to = std::max(FView.FBeforeScrollStop, scrollStop);
    const int across = other.GetTailStop();
    RECT r = Cols ? RECT{from, 0, to, across} : RECT{0, from, across, to};
    const int dx = Cols ? (OldTop < newTop ? -d : d) : 0;
    const int dy = Cols ? 0 : (OldTop < newTop ? -d : d);
    ::ScrollWindowEx(FView.Handle(), dx, dy, &r, &r, nullptr, nullptr, SW_INVALIDATE);
    // The end of the scrolling zone moved: the tail is painted at its new place.
    if (FView.FBeforeScrollStop != scrollStop)
        g.InvalidateCellArea(area(std::min(FView.FBeforeScrollStop, scrollStop), axis.GetShowStop()));
}

// The bar of an axis: one position for each line that scrolls, a page of one line.
SCROLLINFO TGridScroller::BarInfo(bool Cols) const {
    IGridAxisView& axis = Axis(Cols);
    return SCROLLINFO{sizeof(SCROLLINFO),
                      SIF_RANGE | SIF_PAGE | SIF_POS,
                      0,
                      std::max(axis.GetScrollCount() - 1, 0),
                      1,
                      axis.GetScrollPos(),
                      0};
}

void TGridScroller::ScrollRangeChanged(bool Cols) {
    FView.ClipCounts();
    if (!FView.HandleAllocated() || FView.Updating()) return;
    if (HasBar(Cols)) {
        const SCROLLINFO info = BarInfo(Cols);
        // The bar takes the new range now and is drawn once the messages waiting are done: a loader that
        // hides rows one by one changes the range once a row, and drawing a bar costs more than the rest.
        ::SetScrollInfo(FView.Handle(), Cols ? SB_HORZ : SB_VERT, &info, FALSE);
        if (!FBarsPending) FBarsPending = ::PostMessageW(FView.Handle(), GM_REDRAWBARS, 0, 0) != 0;
    }
    FView.UpdateEditorPos();
    ::UpdateWindow(FView.Handle());
}

void TGridScroller::UpdateScrollBars() {
    FBarsPending = false;
    if (!FView.HandleAllocated()) return;
    for (bool cols : {true, false}) {
        if (!HasBar(cols)) continue;
        const SCROLLINFO info = BarInfo(cols);
        // Setting a bar repaints it at once, which costs milliseconds: a bar that shows the same
        // already is left alone.
        SCROLLINFO shown{sizeof(shown), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        if (::GetScrollInfo(FView.Handle(), cols ? SB_HORZ : SB_VERT, &shown) && shown.nMin == info.nMin &&
            shown.nMax == info.nMax && shown.nPage == info.nPage && shown.nPos == info.nPos)
            continue;
        ::SetScrollInfo(FView.Handle(), cols ? SB_HORZ : SB_VERT, &info, TRUE);
    }
}

// ---- Scrolling cells into view -----------------------------------------------------------------------

void TGridScroller::ScrollInView(int Left, int Top, int Right, int Bottom) {
    TGridGeometry& g = FView.Geometry();
    g.CheckCol(Left);
    g.CheckCol(Right);
    g.CheckRow(Top);
    g.CheckRow(Bottom);
    if (!FView.HandleAllocated()) return;
    FView.FColAxis->SetViewTop(FView.FColAxis->ScrollInViewIndex(Left, Right));
    FView.FRowAxis->SetViewTop(FView.FRowAxis->ScrollInViewIndex(Top, Bottom));
}

void TGridScroller::ScrollToPage(int ColNum, int RowNum) {
    IGridAxisView& cols = *FView.FColAxis;
    IGridAxisView& rows = *FView.FRowAxis;
    if (ColNum == cols.GetViewTop() && RowNum == rows.GetViewTop()) return;
    if (ColNum < cols.GetScrollTop() || ColNum > cols.GetScrollBottom() || RowNum < rows.GetScrollTop() ||
        RowNum > rows.GetScrollBottom())
        return;
    if (!cols.GetCanShow(ColNum) || !rows.GetCanShow(RowNum)) return;
    cols.SetViewTop(ColNum);
    rows.SetViewTop(RowNum);
}

// ---- The view's entries ------------------------------------------------------------------------------

void TCustomGridView::ScrollInView(int ColNum, int RowNum) {
    FGeometry->CheckCol(ColNum);
    FGeometry->CheckRow(RowNum);
    const TGridField f =
        FGridData ? FGridData->GetCellField(ColNum, RowNum) : TGridField{ColNum, RowNum, ColNum, RowNum};
    FScroller->ScrollInView(f.Left, f.Top, f.Right, f.Bottom);
}

void TCustomGridView::ScrollInView(int Left, int Top, int Right, int Bottom) {
    FScroller->ScrollInView(Left, Top, Right, Bottom);
}

void TCustomGridView::ScrollInViewSelect(int ColNum, int RowNum) {
    const int left = GetLeftCol(), top = GetTopRow();
    ScrollInView(ColNum, RowNum);
    if (left != GetLeftCol() || top != GetTopRow()) CancelMode();
}

void TCustomGridView::ScrollToPage(int ColNum, int RowNum) { FScroller->ScrollToPage(ColNum, RowNum); }
