// The mouse in a view on the desktop: selecting cells, ranges, whole lines and several rectangles,
// auto-scrolling while dragging, sizing lines, the fill handle and clicks on check cells.
#include "InputFixture.h"
#include "grid/api/CellDataIntf.h"

namespace {
const TGridField Empty{0, 0, -1, -1};

TGridField Field(IGridRange& Range, int Index) {
    TGridField f = Empty;
    Range.GetField(Index, f);
    return f;
}
} // namespace

TEST_F(ViewInput, ClicksAndDragsSelect) {
    TGridView& v = V();
    IGridRange& sel = *v.GetSelection();
    EXPECT_EQ(v.GetSelField(), Empty);

    Click(At(2, 3));
    EXPECT_EQ(v.GetCurCol(), 2);
    EXPECT_EQ(v.GetCurRow(), 3);
    EXPECT_EQ(v.GetSelField(), (TGridField{2, 3, 2, 3}));

    // A drag runs the rectangle from the pressed cell to the cell under the pointer.
    Drag(At(2, 2), At(4, 5));
    EXPECT_EQ(v.GetSelField(), (TGridField{2, 2, 4, 5}));
    EXPECT_EQ(sel.GetCount(), 1);
    EXPECT_EQ(v.GetCurCol(), 2);

    // Ctrl adds a rectangle, Shift stretches the last one from the current cell.
    Click(At(6, 3), VK_CONTROL);
    EXPECT_EQ(sel.GetCount(), 2);
    EXPECT_EQ(Field(sel, 0), (TGridField{2, 2, 4, 5}));
    Click(At(7, 6), VK_SHIFT);
    EXPECT_EQ(sel.GetCount(), 2);
    EXPECT_EQ(v.GetSelField(), (TGridField{6, 3, 7, 6}));
    EXPECT_EQ(v.GetCurCol(), 6);
    Drag(At(1, 8), At(2, 9), VK_CONTROL);
    EXPECT_EQ(sel.GetCount(), 3);
    EXPECT_EQ(v.GetSelField(), (TGridField{1, 8, 2, 9}));
    Capture("view_several_rectangles");

    // Without multiple ranges Ctrl+click starts again.
    TGridActOptions o = v.GetOptions();
    o.Exclude(gaoMultiRange);
    v.SetOptions(o);
    Click(At(5, 5), VK_CONTROL);
    EXPECT_EQ(sel.GetCount(), 1);
    EXPECT_EQ(v.GetSelField(), (TGridField{5, 5, 5, 5}));

    // A press on a merged cell takes the whole field.
    Data().Merge(2, 10, 3, 11);
    Click(At(3, 11));
    EXPECT_EQ(v.GetSelField(), (TGridField{2, 10, 3, 11}));
    EXPECT_EQ(v.GetCurCol(), 2);
    EXPECT_EQ(v.GetCurRow(), 10);

    // The right button keeps a selection it falls in and moves the current cell outside it.
    RightClick(At(3, 10, 5, 5));
    EXPECT_EQ(v.GetSelField(), (TGridField{2, 10, 3, 11}));
    RightClick(At(6, 6));
    EXPECT_EQ(v.GetSelField(), (TGridField{6, 6, 6, 6}));

    // A refused cell leaves everything where it was.
    v.SetBeforeSelectCell([](TSender*, int c, int, bool& can) { can = c != 4; });
    Click(At(4, 2));
    EXPECT_EQ(v.GetSelField(), (TGridField{6, 6, 6, 6}));
}

TEST_F(ViewInput, TitleCellsSelectWholeLines) {
    TGridView& v = V();
    const int lastRow = v.GetRowCount() - 1, lastCol = v.GetColCount() - 1;
    Click(At(3, 0));
    EXPECT_EQ(v.GetSelField(), (TGridField{3, 1, 3, lastRow}));
    EXPECT_TRUE(v.Selection().ColSelected(3));
    Drag(At(2, 0), At(4, 0));
    EXPECT_EQ(v.GetSelField(), (TGridField{2, 1, 4, lastRow}));
    Click(At(6, 0), VK_SHIFT);
    EXPECT_EQ(v.GetSelField(), (TGridField{2, 1, 6, lastRow}));

    Click(At(0, 4));
    EXPECT_EQ(v.GetSelField(), (TGridField{1, 4, lastCol, 4}));
    Drag(At(0, 4, 5, 5), At(0, 6));
    EXPECT_EQ(v.GetSelField(), (TGridField{1, 4, lastCol, 6}));
    EXPECT_TRUE(v.Selection().RowSelected(5));
    // A merged field does not widen a whole-line selection.
    Data().Merge(1, 7, 1, 9);
    Click(At(0, 7));
    EXPECT_EQ(v.GetSelField(), (TGridField{1, 7, lastCol, 7}));

    Click(At(0, 0));
    EXPECT_EQ(v.GetSelField(), (TGridField{1, 1, lastCol, lastRow}));

    // With row ranges a click on a cell takes its row.
    TGridActOptions o = v.GetOptions();
    o.Include(gaoRowRange);
    v.SetOptions(o);
    Click(At(3, 5));
    EXPECT_EQ(v.GetSelField(), (TGridField{1, 5, lastCol, 5}));

    // The right button on an unselected title cell selects the line and starts no drag.
    o.Exclude(gaoRowRange);
    v.SetOptions(o);
    RightClick(At(5, 0));
    EXPECT_EQ(v.GetSelField(), (TGridField{5, 1, 5, lastRow}));
    EXPECT_EQ(v.GetGridState(), gasNormal);
}

TEST_F(ViewInput, DraggingBelowTheViewScrolls) {
    TGridView& v = V();
    auto& tracker = dynamic_cast<TGridViewMouseTracker&>(*v.MouseTracker());
    // 1,000 rows: six more rows for each ten pixels beyond the last full row.
    IGridAxisView& rows = *v.GetRowAxis();
    const int stop = rows.GetViewBottomStop();
    EXPECT_EQ(tracker.AutoScrollStep(false, stop + 25, 5), rows.GetSuccCanShow(5, 13));
    EXPECT_EQ(tracker.AutoScrollStep(false, stop - 5, 5), 5);

    const int top = v.GetTopRow();
    Press(At(2, 2));
    const RECT client = v.ClientRect();
    MoveTo(v.ClientToScreen({100, client.bottom + 25}), 400);
    EXPECT_EQ(v.GetGridState(), gasSelecting);
    Release(v.ClientToScreen({100, client.bottom + 25}));
    const TGridField f = v.GetSelField();
    EXPECT_GT(v.GetTopRow(), top + 10);
    EXPECT_GT(f.Bottom, 40);
    EXPECT_EQ(f.Top, 2);
    // Released: no more scrolling.
    const int after = v.GetTopRow();
    Pump(200);
    EXPECT_EQ(v.GetTopRow(), after);
    EXPECT_EQ(v.GetGridState(), gasNormal);

    // Above the view it scrolls back up, and past the right edge to the right.
    v.SetTopRow(200);
    Pump(50);
    const int from = v.GetTopRow() + 3;
    Press(At(2, from));
    MoveTo(v.ClientToScreen({100, -15}), 300);
    Release(v.ClientToScreen({100, -15}));
    EXPECT_LT(v.GetTopRow(), 200);
    EXPECT_EQ(v.GetSelField().Bottom, from);
    EXPECT_LT(v.GetSelField().Top, 200);
    Press(At(2, v.GetTopRow() + 2));
    MoveTo(v.ClientToScreen({client.right + 30, 60}), 300);
    Release(v.ClientToScreen({client.right + 30, 60}));
    EXPECT_GT(v.GetLeftCol(), 1);
    EXPECT_EQ(v.GetSelField().Right, v.GetColCount() - 1);
}

TEST_F(ViewInput, TitleBordersSizeLines) {
    TGridView& v = V();
    TGridActOptions o = v.GetOptions();
    o.Include(gaoColReSize);
    o.Include(gaoRowReSize);
    v.SetOptions(o);
    Drag(At(2, 2), At(4, 4));
    // Each press at another height: two presses at one point make a double click.
    int height = 0;
    auto border = [&](int Col) {
        const RECT r = v.GetShowRect(Col, 0, false);
        height = (height + 5) % 15;
        return v.ClientToScreen({r.right, r.top + 3 + height});
    };
    // Two pixels are the slack of a hand; three change the width.
    struct {
        int Col, Move, Width;
    } cases[] = {{2, 2, 60}, {2, 3, 63}, {3, 30, 90}, {3, -20, 70}};
    for (const auto& c : cases) {
        const POINT p = border(c.Col);
        Drag(p, POINT{p.x + c.Move, p.y});
        EXPECT_EQ(Data().GetColWidths(c.Col), c.Width) << c.Col << " moved " << c.Move;
    }
    // The line follows the pointer while the button is held.
    const POINT p = border(4);
    Press(p);
    EXPECT_EQ(v.GetGridState(), gasColSizing);
    MoveTo(POINT{p.x + 20, p.y + 30});
    MoveTo(POINT{p.x + 40, p.y + 60}, 200);
    Capture("view_column_sizing");
    Release(POINT{p.x + 40, p.y + 60});
    EXPECT_EQ(Data().GetColWidths(4), 100);
    EXPECT_EQ(v.GetSelField(), (TGridField{2, 2, 4, 4}));

    // A row border in the title column.
    const RECT r = v.GetShowRect(0, 3, false);
    const POINT rp = v.ClientToScreen({(r.left + r.right) / 2, r.bottom});
    Drag(rp, POINT{rp.x, rp.y + 15});
    EXPECT_EQ(Data().GetRowHeights(3), 35);

    // A double click on a border sizes the column to its contents from then on.
    EXPECT_FALSE(Data().GetColAutoSize(1));
    DoubleClick(border(1));
    EXPECT_TRUE(Data().GetColAutoSize(1));

    // Without the option the border is an ordinary title cell.
    o.Exclude(gaoColReSize);
    v.SetOptions(o);
    const POINT q = border(5);
    Drag(q, POINT{q.x + 30, q.y});
    EXPECT_EQ(Data().GetColWidths(5), 60);
}

TEST_F(ViewInput, FillHandleExpandsAndCopies) {
    TGridView& v = V();
    TGridActOptions o = v.GetOptions();
    o.Include(gaoSelectionExpand);
    v.SetOptions(o);
    Drag(At(2, 2), At(3, 3));
    ASSERT_EQ(v.GetSelField(), (TGridField{2, 2, 3, 3}));
    const RECT r = v.GetShowRect(2, 2, 3, 3);
    const POINT corner = v.ClientToScreen({r.right - 1, r.bottom - 1});
    std::vector<TGridField> asked;
    v.SetOnExpandingField([&](TSender*, const TGridField&, const TGridField& n, bool& accept) {
        asked.push_back(n);
        accept = n.Bottom <= 8;
    });
    Press(corner);
    EXPECT_EQ(v.GetGridState(), gasExpanding);
    MoveTo(At(3, 6));
    Capture("view_fill_handle");
    Release(At(3, 6));
    ASSERT_EQ(FillCopies().size(), 1u);
    EXPECT_EQ(FillCopies()[0].first, (TGridField{2, 2, 3, 3}));
    EXPECT_EQ(FillCopies()[0].second, (TGridField{2, 2, 3, 6}));
    EXPECT_EQ(v.GetSelField(), (TGridField{2, 2, 3, 6}));
    EXPECT_FALSE(asked.empty());

    // Sideways, then a refused target: the last accepted one is filled.
    const RECT r2 = v.GetShowRect(2, 2, 3, 6);
    const POINT corner2 = v.ClientToScreen({r2.right - 1, r2.bottom - 1});
    Press(corner2);
    MoveTo(At(5, 6));
    Release(At(5, 6));
    ASSERT_EQ(FillCopies().size(), 2u);
    EXPECT_EQ(FillCopies()[1].second, (TGridField{2, 2, 5, 6}));
    Press(v.ClientToScreen({v.GetShowRect(2, 2, 5, 6).right - 1, v.GetShowRect(2, 2, 5, 6).bottom - 1}));
    MoveTo(At(5, 7));
    MoveTo(At(5, 11));
    Release(At(5, 11));
    ASSERT_EQ(FillCopies().size(), 3u);
    EXPECT_EQ(FillCopies()[2].second, (TGridField{2, 2, 5, 7}));

    // A press beside the corner is an ordinary press.
    Click(v.ClientToScreen({r.left + 5, r.top + 5}));
    EXPECT_EQ(FillCopies().size(), 3u);
    EXPECT_EQ(v.GetSelField(), (TGridField{2, 2, 2, 2}));
}

TEST_F(ViewInput, ClicksOnCellsFireTheClickEvent) {
    TGridView& v = V();
    std::vector<std::pair<int, int>> clicks;
    v.SetOnCellClick([&](TSender*, int c, int r, bool&) { clicks.emplace_back(c, r); });
    Click(At(3, 4));
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{3, 4}}));
    // Released over another cell: no click.
    Drag(At(3, 4), At(4, 6));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ViewInput, TheCursorTellsWhatAPressWouldDo) {
    TGridView& v = V();
    TGridActOptions o = v.GetOptions();
    o.Include(gaoColReSize);
    o.Include(gaoSelectionExpand);
    v.SetOptions(o);
    Click(At(2, 2));
    ASSERT_TRUE(PumpUntil([&] { return v.GetCurCol() == 2 && v.GetCurRow() == 2; }));
    // The pointer goes to the point, and the cursor is read once it is the one expected or the wait is
    // over: the set-cursor request comes some time after the move on a busy machine, and the display
    // may still hand over an older pointer position, which sends the pointer back there.
    auto cursorAt = [&](POINT p, TCursor expected) {
        SendMouse(p);
        HCURSOR shown = nullptr;
        PumpUntil([&] {
            POINT at;
            if (::GetCursorPos(&at) && (at.x != p.x || at.y != p.y)) SendMouse(p);
            CURSORINFO info{sizeof info};
            ::GetCursorInfo(&info);
            shown = info.hCursor;
            return shown == CursorHandle(expected);
        });
        return shown;
    };
    const RECT title = v.GetShowRect(2, 0, false);
    const RECT cell = v.GetShowRect(2, 2, false);
    EXPECT_EQ(cursorAt(At(3, 3), crGridSelEdit), CursorHandle(crGridSelEdit));
    EXPECT_EQ(cursorAt(At(3, 0), crGridSelect), CursorHandle(crGridSelect));
    EXPECT_EQ(cursorAt(v.ClientToScreen({title.right, (title.top + title.bottom) / 2}), crHSplit),
              CursorHandle(crHSplit));
    EXPECT_EQ(cursorAt(v.ClientToScreen({cell.right - 1, cell.bottom - 1}), crGridExpand), CursorHandle(crGridExpand));
    o.Exclude(gaoDataEdit);
    v.SetOptions(o);
    EXPECT_EQ(cursorAt(At(4, 4), crGridSelect), CursorHandle(crGridSelect));
    // A check cell takes a click: the hand; a cell that cannot be selected: the arrow.
    Ref<ICellProperty> p = Data().GetCellProp(5, 5);
    p->SetDataType(cdtControl);
    Data().SetCellProp(5, 5, p.Get());
    EXPECT_EQ(cursorAt(At(5, 5), crHandPoint), CursorHandle(crHandPoint));
    v.SetBeforeSelectCell([](TSender*, int c, int, bool& can) { can = c != 6; });
    EXPECT_EQ(cursorAt(At(6, 5), crArrow), CursorHandle(crArrow));
    // The four cursors are our own pictures.
    for (TCursor c : {crGridSelect, crGridSelEdit, crGridMove, crGridExpand}) EXPECT_NE(CursorHandle(c), nullptr);
}

TEST_F(ViewInput, TheWheelScrollsRows) {
    TGridView& v = V();
    Click(At(2, 2));
    const int top = v.GetTopRow();
    MoveTo(At(3, 4));
    Wheel(1);
    EXPECT_EQ(v.GetTopRow(), top + 3);
    Wheel(-1);
    EXPECT_EQ(v.GetTopRow(), top);
    EXPECT_EQ(v.GetCurRow(), 2);
}

TEST_F(ViewInput, PageBreaksMoveByDragging) {
    TGridView& v = V();
    ASSERT_TRUE(v.GetPrintInfo() && v.GetGridSplitter());
    IGridSplitter& s = *v.GetGridSplitter();
    Ref<IGridAxisPrintInfo> rows = v.GetPrintInfo()->GetRowInfo(), cols = v.GetPrintInfo()->GetColInfo();
    rows->SetFirstPrint(1), rows->SetLastPrint(12);
    cols->SetFirstPrint(1), cols->SetLastPrint(6);
    s.InsertRowSplitter(4), s.InsertRowSplitter(8);
    v.SetSplitViewMode(svmEdit);
    Pump(50);
    auto breaks = [&] {
        std::vector<int> list;
        list.reserve(size_t(s.GetRowSplitterCount()));
        for (int i = 0; i < s.GetRowSplitterCount(); ++i) list.push_back(s.GetRowSplitter(i));
        return list;
    };
    auto rowEnd = [&](int Row) {
        return At(2, Row, 30, v.GetShowRect(2, Row, false).bottom - v.GetShowRect(2, Row, false).top);
    };

    // An inner break moves to the end of the row under the pointer's lower half.
    const POINT from = rowEnd(4);
    MoveTo(from);
    CURSORINFO info{sizeof info};
    ::GetCursorInfo(&info);
    EXPECT_EQ(info.hCursor, CursorHandle(crSizeNS));
    Press(from);
    EXPECT_EQ(v.GetGridState(), gasRowSplitterMoving);
    MoveTo(At(2, 6, 30, 15));
    Capture("view_page_break_drag");
    Release(At(2, 6, 30, 15));
    EXPECT_EQ(breaks(), (std::vector<int>{6, 8}));

    // Dragged over another break, that one goes; the upper half of a row ends the page before it.
    Drag(rowEnd(8), At(2, 3, 30, 4));
    EXPECT_EQ(breaks(), (std::vector<int>{2}));

    // The last boundary moves the end of the print range.
    const int recalcs = Recalcs();
    Drag(rowEnd(12), At(2, 13, 30, 15));
    EXPECT_EQ(rows->GetLastPrint(), 13);
    EXPECT_GT(Recalcs(), recalcs);
    const RECT c6 = v.GetShowRect(6, 3, false);
    Drag(v.ClientToScreen({c6.right, (c6.top + c6.bottom) / 2}), At(4, 3, 45, 10));
    EXPECT_EQ(cols->GetLastPrint(), 4);
    EXPECT_EQ(breaks(), (std::vector<int>{2}));

    // Outside the edit mode the same press selects.
    v.SetSplitViewMode(svmShow);
    Drag(rowEnd(2), At(3, 5));
    EXPECT_EQ(breaks(), (std::vector<int>{2}));
    EXPECT_EQ(v.GetSelField(), (TGridField{2, 3, 3, 5}));
}

TEST_F(ViewInput, AClickFlipsACheckCell) {
    TGridView& v = V();
    Ref<ICellProperty> p = Data().GetCellProp(3, 4);
    p->SetDataType(cdtControl);
    Data().SetCellProp(3, 4, p.Get());
    auto state = [&] { return Data().GetCells(3, 4).As<IControlCellData>()->GetCheckState(); };
    ASSERT_EQ(state(), 0);
    Click(At(3, 4));
    EXPECT_EQ(state(), 1);
    Click(At(3, 4, 5, 5));
    EXPECT_EQ(state(), 0);
    // A handler that takes the click leaves the box alone.
    v.SetOnCellClick([](TSender*, int, int, bool& doDefault) { doDefault = false; });
    Click(At(3, 4));
    EXPECT_EQ(state(), 0);
}

namespace {
// The pixels of the view's client area as they are on the screen.
std::vector<uint32_t> Pixels(TGridView& v) {
    const RECT r = v.ClientRect();
    const int w = r.right, h = r.bottom;
    HDC screen = ::GetDC(v.Handle());
    HDC mem = ::CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bmp = ::CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::GdiFlush();
    ::BitBlt(mem, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    ::GdiFlush();
    std::vector<uint32_t> out(static_cast<const uint32_t*>(bits), static_cast<const uint32_t*>(bits) + w * h);
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(v.Handle(), screen);
    return out;
}
} // namespace

// Whatever the selection did, the window shows what a full repaint shows.
TEST_F(ViewInput, SelectingRepaintsWhatChanged) {
    TGridView& v = V();
    auto same = [&](const char* what) {
        Pump(50);
        const std::vector<uint32_t> shown = Pixels(v);
        v.Invalidate();
        v.Update();
        EXPECT_TRUE(shown == Pixels(v)) << what;
    };
    Drag(At(2, 2), At(5, 6));
    same("a drag");
    Click(At(3, 4), VK_SHIFT);
    same("the rectangle shrunk");
    Drag(At(5, 9), At(4, 10), VK_CONTROL);
    same("a second rectangle");
    Drag(At(1, 3), At(3, 1));
    same("a rectangle upwards");
    Click(At(4, 0));
    same("a column");
    Click(At(0, 0));
    same("everything");
    Click(At(2, 3));
    same("one cell again");
}

// A window that takes the mouse in the middle of a drag ends it; the selection stays as it was.
TEST_F(ViewInput, LosingTheMouseEndsADrag) {
    TGridView& v = V();
    Press(At(2, 2));
    MoveTo(At(3, 4));
    ASSERT_EQ(v.GetGridState(), gasSelecting);
    ::ReleaseCapture();
    MoveTo(v.ClientToScreen({100, v.ClientRect().bottom + 25}), 200);
    EXPECT_EQ(v.GetGridState(), gasNormal);
    EXPECT_EQ(v.GetTopRow(), 1);
    EXPECT_EQ(v.GetSelField(), (TGridField{2, 2, 3, 4}));
    Release(v.ClientToScreen({100, v.ClientRect().bottom + 25}));
}
