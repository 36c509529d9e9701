// What the view shows under the pointer: its four cursors, which it draws itself, the choice of cursor
// at a point, and the exclusive-or lines and frames of the sizing, page-break and fill-handle drags.
#include <array>
#include <mutex>

#include "grid/view/GridGeometry.h"
#include "grid/view/GridMouseTracker.h"
#include "ui/controls/Platform.h"

namespace {
// Make packs the dots without padding: 32 dots are 4 bytes a row, already the word-aligned scan
// line CreateCursor expects.
constexpr int CursorSize = 32;

// A cursor picture: ' ' clear, 'B' black, 'W' white.
struct TCursorPicture {
    std::array<char, CursorSize * CursorSize> Dots;
    TCursorPicture() { Dots.fill(' '); }
    // Both corners are included and parts outside the picture are cut off, so a rim may run over
    // the edge.
    void Fill(int X1, int Y1, int X2, int Y2, char C) {
        for (int y = std::max(0, Y1); y <= std::min(CursorSize - 1, Y2); ++y)
            for (int x = std::max(0, X1); x <= std::min(CursorSize - 1, X2); ++x) Dots[size_t(y * CursorSize + x)] = C;
    }
    // A white bar with a black rim one dot wide.
    void Bar(int X1, int Y1, int X2, int Y2) {
        // Black goes first and one dot larger; the white fill then leaves just its rim, so the
        // order matters.
        Fill(X1 - 1, Y1 - 1, X2 + 1, Y2 + 1, 'B');
        Fill(X1, Y1, X2, Y2, 'W');
    }
    // Turns the dots into the two masks: clear sets the AND bit and keeps the screen, black sets
    // neither bit, white sets just the XOR bit. The leftmost dot is a byte's highest bit: dot (3,
    // 1) is i = 35, so byte 4, bit 0x10.
    HCURSOR Make(int HotX, int HotY) const {
        std::array<BYTE, CursorSize * CursorSize / 8> andMask{}, xorMask{};
        for (int i = 0; i < CursorSize * CursorSize; ++i) {
            const BYTE bit = BYTE(0x80 >> (i % 8));
            const char c = Dots[size_t(i)];
            if (c == ' ') andMask[size_t(i / 8)] |= bit;
            if (c == 'W') xorMask[size_t(i / 8)] |= bit;
        }
        return ::CreateCursor(ModuleInstance(), HotX, HotY, CursorSize, CursorSize, andMask.data(), xorMask.data());
    }
};

// The broad white cross of cell selection.
TCursorPicture SelectPicture() {
    TCursorPicture p;
    p.Bar(13, 5, 18, 26);
    p.Bar(5, 13, 26, 18);
    p.Fill(13, 13, 18, 18, 'W');
    return p;
}

// The selection cross with a small writing bar below it: the cell can be edited.
TCursorPicture SelEditPicture() {
    TCursorPicture p = SelectPicture();
    p.Fill(22, 22, 29, 23, 'B');
    p.Fill(25, 22, 26, 30, 'B');
    p.Fill(22, 29, 29, 30, 'B');
    return p;
}

// Four arrows from the middle.
TCursorPicture MovePicture() {
    TCursorPicture p;
    p.Fill(15, 3, 16, 28, 'B');
    p.Fill(3, 15, 28, 16, 'B');
    // Arrowheads: a step away from the tip adds one dot on either side, from 2 dots at i = 0 (15
    // to 16) to 8 at i = 3 (12 to 19).
    for (int i = 0; i < 4; ++i) {
        p.Fill(15 - i, 3 + i, 16 + i, 3 + i, 'B');
        p.Fill(15 - i, 28 - i, 16 + i, 28 - i, 'B');
        p.Fill(3 + i, 15 - i, 3 + i, 16 + i, 'B');
        p.Fill(28 - i, 15 - i, 28 - i, 16 + i, 'B');
    }
    return p;
}

// The thin black cross of the fill handle.
TCursorPicture ExpandPicture() {
    TCursorPicture p;
    // Both white bars come before both black ones; drawn in turn, the second white bar would cut
    // through the first black one. White is a dot larger all round, which leaves a thin rim that
    // shows on dark cells.
    p.Fill(14, 7, 17, 24, 'W');
    p.Fill(7, 14, 24, 17, 'W');
    p.Fill(15, 8, 16, 23, 'B');
    p.Fill(8, 15, 23, 16, 'B');
    return p;
}
} // namespace

void RegisterGridCursors() {
    // The four cursors and their names.
    static const struct {
        const wchar_t* Name;
        TCursor Id;
        TCursorPicture (*Picture)();
        int HotX, HotY;
    } cursors[] = {{L"GRID_CUR_SELECT", crGridSelect, SelectPicture, 16, 16},
                   {L"GRID_CUR_SELEDIT", crGridSelEdit, SelEditPicture, 16, 16},
                   {L"GRID_CUR_MOVE", crGridMove, MovePicture, 16, 16},
                   {L"GRID_CUR_EXPAND", crGridExpand, ExpandPicture, 16, 16}};
    static std::once_flag once;
    // Later calls do nothing, and a call made meanwhile on another thread waits until the cursors
    // are registered.
    std::call_once(once, [] {
        for (const auto& c : cursors) RegisterCursor(c.Id, c.Picture().Make(c.HotX, c.HotY));
    });
}

// A running drag fixes the cursor wherever the pointer is. Otherwise sizing borders, page breaks
// and the fill handle are tried before the cells, in the same order as in LeftDown. False means
// that no area matched and the cursor was left as it was.
bool TGridViewMouseTracker::SetMouseCursor(POINT ClientPoint) {
    TCustomGridView& v = FView;
    const int x = ClientPoint.x, y = ClientPoint.y;
    TCursor cursor = crDefault;
    switch (v.FGridState) {
    case gasSelecting: cursor = crGridSelect; break;
    case gasColSizing: cursor = crHSplit; break;
    case gasRowSizing: cursor = crVSplit; break;
    case gasColSplitterMoving: cursor = crSizeWE; break;
    case gasRowSplitterMoving: cursor = crSizeNS; break;
    case gasExpanding: cursor = crGridExpand; break;
    case gasNormal: {
        int index = 0, offset = 0, col = 0, row = 0;
        const bool inGrid = v.CalcHitInfo(x, y, col, row);
        if (const TGridActState s = SizingHit(x, y, index); s != gasNormal)
            cursor = s == gasColSizing ? crHSplit : crVSplit;
        else if (const TGridActState p = SplitterHit(x, y, index, offset); p != gasNormal)
            cursor = p == gasColSplitterMoving ? crSizeWE : crSizeNS;
        else if (FillHandleHit(x, y))
            cursor = crGridExpand;
        else if (inGrid && IsDataCell(col, row)) {
            if (!v.CanSelectCell(col, row))
                cursor = crArrow;
            else {
                Ref<ICellProperty> prop = v.FGridData ? v.FGridData->GetPropShortly(col, row) : nullptr;
                const bool readOnly = prop && prop->GetReadOnly();
                cursor = v.FOptions.Contains(gaoDataEdit) && !readOnly ? crGridSelEdit : crGridSelect;
                if (v.FGridData) {
                    // The read-only test above asks the cell itself, while the data type comes
                    // from the top left cell of its field. Links and controls show the hand even
                    // when read-only.
                    const TGridField f = v.FGridData->GetCellField(col, row);
                    Ref<ICellProperty> top = v.FGridData->GetPropShortly(f.Left, f.Top);
                    const TCellDataType type = top ? top->GetDataType() : cdtAuto;
                    if (type == cdtHotLink || type == cdtControl)
                        cursor = crHandPoint;
                    else if (type == cdtGraphic)
                        cursor = crArrow;
                }
            }
        } else if (inGrid && ((row == 0 && col > 0 && v.FOptions.Contains(gaoColSelect)) ||
                              (col == 0 && row > 0 && v.FOptions.Contains(gaoRowSelect)) ||
                              (col == 0 && row == 0 && v.FOptions.Contains(gaoRangeSelect))))
            cursor = crGridSelect;
        else
            return false;
        break;
    }
    }
    ::SetCursor(CursorHandle(cursor));
    return true;
}

// While the fill handle is dragged FMousePoint holds a column and row for ExpandingTimer, not
// pixels, so the pointer must not overwrite it.
void TGridViewMouseTracker::HitTest(POINT ClientPoint) {
    if (FView.FGridState != gasExpanding) FView.FMousePoint = ClientPoint;
}

// ---- Exclusive-or drawing ----------------------------------------------------------------------------

namespace {
// A 1-pixel dotted line in exclusive-or drawing on the view's window.
void XorLine(HWND Wnd, int X1, int Y1, int X2, int Y2, COLORREF Color, int Rop) {
    HDC dc = ::GetDC(Wnd);
    if (!dc) return;
    HPEN pen = ::CreatePen(PS_DOT, 1, Color);
    HGDIOBJ old = ::SelectObject(dc, pen);
    const int oldRop = ::SetROP2(dc, Rop);
    // With an opaque background the gaps between the dots would be painted as well.
    const int oldBk = ::SetBkMode(dc, TRANSPARENT);
    ::MoveToEx(dc, X1, Y1, nullptr);
    ::LineTo(dc, X2, Y2);
    ::SetBkMode(dc, oldBk);
    ::SetROP2(dc, oldRop);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
    ::ReleaseDC(Wnd, dc);
}
} // namespace

// FSizingOffset is in client pixels here. A second call erases the line, so neither the offset nor
// the state may change between the two.
void TGridViewMouseTracker::DrawSizingLine() {
    TCustomGridView& v = FView;
    if (!v.HandleAllocated()) return;
    RECT r;
    ::GetClientRect(v.Handle(), &r);
    // A black pen that inverts what lies under it.
    if (v.FGridState == gasColSizing)
        XorLine(v.Handle(), v.FSizingOffset, 0, v.FSizingOffset, r.bottom, RGB(0, 0, 0), R2_NOTXORPEN);
    else if (v.FGridState == gasRowSizing)
        XorLine(v.Handle(), 0, v.FSizingOffset, r.right, v.FSizingOffset, RGB(0, 0, 0), R2_NOTXORPEN);
}

void TGridViewMouseTracker::DrawSplitterLine() {
    TCustomGridView& v = FView;
    if (!v.HandleAllocated() || !v.FPrintInfo) return;
    TGridGeometry& g = v.Geometry();
    // The ends of the printed lines along one axis, in window pixels. Index 0 is the title, so the
    // range starts at 1 or later, and it is cut to the existing lines: with FColCount 10 and a
    // last print of 20 it stops at 9.
    auto span = [&](bool Cols, int& From, int& To) {
        Ref<IGridAxisPrintInfo> info = Cols ? v.FPrintInfo->GetColInfo() : v.FPrintInfo->GetRowInfo();
        const int first = std::max(1, info->GetFirstPrint());
        const int last = std::max(first, std::min(info->GetLastPrint(), (Cols ? v.FColCount : v.FRowCount) - 1));
        From = g.ToShow(Axis(Cols).GetStartPos(first)), To = g.ToShow(Axis(Cols).GetStopPos(last));
    };
    int x1, x2, y1, y2;
    span(true, x1, x2);
    span(false, y1, y2);
    // The edit mode's page-break colour, fuchsia.
    const COLORREF color = RGB(0xFF, 0x00, 0xFF);
    // Two lines make the mark two pixels wide, since a dotted pen must be one wide: offset 200
    // gives 199 and 198.
    for (int d : {1, 2}) {
        const int at = v.FSizingOffset - d;
        if (v.FGridState == gasColSplitterMoving)
            XorLine(v.Handle(), at, y1, at, y2, color, R2_XORPEN);
        else if (v.FGridState == gasRowSplitterMoving)
            XorLine(v.Handle(), x1, at, x2, at, color, R2_XORPEN);
    }
}

// FSizingOffset is the fill direction here, 0 while no frame is shown. DrawFocusRect is an
// exclusive-or drawing, so calling this again with the same FExpandField takes the frame away.
void TGridViewMouseTracker::DrawExpandFrame() {
    TCustomGridView& v = FView;
    if (!v.HandleAllocated() || v.FSizingOffset == 0 || FExpandField.Right < FExpandField.Left) return;
    const TGridField& f = FExpandField;
    RECT r = v.GetShowRect(f.Left, f.Top, f.Right, f.Bottom);
    HDC dc = ::GetDC(v.Handle());
    if (!dc) return;
    ::DrawFocusRect(dc, &r);
    // Three nested frames give a line three pixels thick; the inner one is left out when the area
    // is too small to hold it.
    RECT outer = r, inner = r;
    ::InflateRect(&outer, 1, 1);
    ::InflateRect(&inner, -1, -1);
    ::DrawFocusRect(dc, &outer);
    if (inner.right > inner.left && inner.bottom > inner.top) ::DrawFocusRect(dc, &inner);
    ::ReleaseDC(v.Handle(), dc);
}
