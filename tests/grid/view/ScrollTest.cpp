// The scroll bars, the wheel and the scroll events.
#include <gtest/gtest.h>

#include "ViewWindow.h"
#include "grid/view/GridScroller.h"

namespace {

// Sends the scroll message straight to the view. The position goes into the high word, which
// matters for the thumb codes; the horizontal codes share the values of the vertical ones.
void Scroll(TGridView& v, bool cols, WORD code, int pos = 0) {
    v.Perform(cols ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, pos), 0);
}

TEST(Scroll, BarsMoveTheScrollPosition) {
    TViewWindow w;
    TGridView& v = *w.Grid;
    v.GetGridData()->SetRowCount(200);
    IGridAxisView& rows = *v.GetRowAxis();
    const int count = rows.GetScrollCount();
    ASSERT_GT(count, 100);
    Scroll(v, false, SB_LINEDOWN);
    EXPECT_EQ(rows.GetScrollPos(), 1);
    // Scroll positions count from 0 and the title row does not scroll, so position 1 puts row 2 at
    // the top.
    EXPECT_EQ(v.GetTopRow(), 2);
    EXPECT_EQ(::GetScrollPos(v.Handle(), SB_VERT), 1);
    Scroll(v, false, SB_PAGEDOWN);
    // How far a page goes depends on the window's height, so the position is checked against the
    // top row and not against a fixed number.
    EXPECT_EQ(rows.GetScrollPos(), rows.GridIndex2ScrollPos(v.GetTopRow()));
    EXPECT_GT(rows.GetScrollPos(), 10);
    Scroll(v, false, SB_BOTTOM);
    EXPECT_EQ(rows.GetScrollPos(), count - 1);
    Scroll(v, false, SB_LINEDOWN); // clamped
    EXPECT_EQ(rows.GetScrollPos(), count - 1);
    Scroll(v, false, SB_TOP);
    EXPECT_EQ(rows.GetScrollPos(), 0);
    Scroll(v, false, SB_LINEUP);
    EXPECT_EQ(rows.GetScrollPos(), 0);
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(v.Handle(), SB_VERT, &info);
    // With a page of 1 Windows lets the bar reach nMax itself, so the last position, count - 1,
    // can be scrolled to.
    EXPECT_EQ(info.nMax, count - 1);
    EXPECT_EQ(info.nPage, 1u);
    // Hiding a row shortens the range at once; the bar is drawn when the queue is done.
    v.SetRowVisible(150, false);
    ::GetScrollInfo(v.Handle(), SB_VERT, &info);
    EXPECT_EQ(info.nMax, count - 2);
    MSG pending;
    // PM_NOREMOVE only looks: the message stays queued for Pump to handle, after which the second
    // look must find none.
    EXPECT_TRUE(::PeekMessageW(&pending, v.Handle(), GM_REDRAWBARS, GM_REDRAWBARS, PM_NOREMOVE));
    w.Pump();
    EXPECT_FALSE(::PeekMessageW(&pending, v.Handle(), GM_REDRAWBARS, GM_REDRAWBARS, PM_NOREMOVE));
    v.SetRowVisible(150, true);
    // Thumb tracking takes the message's own position without the option, the bar's track position with it.
    v.SetOptions(v.GetOptions() - TGridActOptions{gaoThumbTrack});
    // No thumb is being dragged here, so 37 exists only in the message; reading the bar's track
    // position would not give it.
    Scroll(v, false, SB_THUMBTRACK, 37);
    EXPECT_EQ(rows.GetScrollPos(), 37);
    Scroll(v, true, SB_LINEDOWN);
    EXPECT_EQ(v.GetLeftCol(), 2);
    EXPECT_EQ(::GetScrollPos(v.Handle(), SB_HORZ), 1);
}

// The step is read from the scroller, because the number of lines per notch is a setting of the
// machine.
TEST(Scroll, WheelStepsAndTheEndsOfTheRange) {
    TViewWindow w;
    TGridView& v = *w.Grid;
    IGridAxisView& rows = *v.GetRowAxis();
    const int lines = TGridScroller::WheelLines();
    ASSERT_GT(lines, 0);
    v.GetGridData()->SetRowCount(200);
    // The high word is a signed distance. One notch down gives lines, two more in a single message
    // 3 * lines, and one up leaves 2 * lines.
    EXPECT_EQ(v.Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0), 0);
    EXPECT_EQ(rows.GetScrollPos(), lines);
    v.Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-2 * WHEEL_DELTA)), 0);
    EXPECT_EQ(rows.GetScrollPos(), 3 * lines);
    v.Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_EQ(rows.GetScrollPos(), 2 * lines);
    // At the end of the range the notch is the view's own only while it keeps the wheel.
    TGridScroller& s = v.Scroller();
    Scroll(v, false, SB_BOTTOM);
    EXPECT_TRUE(s.MouseWheel(-WHEEL_DELTA));
    // Without the wheel of its own the view reports a notch it cannot use as not handled, but
    // still takes one in the direction that has room.
    v.SetUseMouseWheel(false);
    EXPECT_FALSE(s.MouseWheel(-WHEEL_DELTA));
    EXPECT_TRUE(s.MouseWheel(WHEEL_DELTA));
    Scroll(v, false, SB_TOP);
    EXPECT_FALSE(s.MouseWheel(WHEEL_DELTA));
}

TEST(Scroll, EventsMayChangeOrRefuseAScroll) {
    TViewWindow w;
    TGridView& v = *w.Grid;
    v.GetGridData()->SetRowCount(200);
    std::vector<String> log;
    // Both arguments are references through which the handler answers: a scroll to row 3 is sent
    // on to row 10, and one to row 20 is refused.
    v.SetBeforeRowScroll([&](TSender* sender, int& newTop, bool& canScroll) {
        EXPECT_EQ(sender, &v);
        log.push_back(L"before " + std::to_wstring(newTop));
        if (newTop == 3) newTop = 10;
        if (newTop == 20) canScroll = false;
    });
    v.SetAfterRowScroll([&](TSender*, int oldTop) {
        log.push_back(L"after " + std::to_wstring(oldTop) + L" " + std::to_wstring(v.GetTopRow()));
    });
    v.SetTopRow(3);
    v.SetTopRow(20);
    EXPECT_EQ(v.GetTopRow(), 10);
    EXPECT_EQ(::GetScrollPos(v.Handle(), SB_VERT), 9);
    // The changed target is not announced again, as there is no "before 10". The after event comes
    // with the old top row 1 when the view already stands at 10, and a refused scroll raises none.
    EXPECT_EQ(log, (std::vector<String>{L"before 3", L"after 1 10", L"before 20"}));
}

TEST(Scroll, InViewBringsTheFieldOnScreen) {
    TViewWindow w;
    TGridView& v = *w.Grid;
    IGridData& d = *v.GetGridData();
    d.SetRowCount(300);
    d.SetColCount(40);
    d.Merge(20, 100, 22, 104);
    // The target cell lies inside the merged field 20..22 by 100..104, so the whole field has to
    // come into view, not just that cell.
    v.ScrollInView(21, 102);
    const RECT field = v.GetShowRect(20, 100, 22, 104);
    const RECT client = v.ClientRect();
    EXPECT_GE(field.top, v.GetRowAxis()->GetScrollStart());
    EXPECT_LE(field.bottom, client.bottom);
    EXPECT_LE(field.right, client.right);
    // An empty rectangle could pass the bounds above, so the field must also have a width.
    EXPECT_GT(field.right, field.left);
    // A page target outside the scrolling zone, or one that cannot be shown, leaves the view.
    v.SetHeadRowCount(3);
    const int top = v.GetTopRow();
    // Row 2 is one of the frozen head rows and cannot become the top row.
    v.ScrollToPage(v.GetLeftCol(), 2);
    EXPECT_EQ(v.GetTopRow(), top);
    v.SetRowVisible(150, false);
    v.ScrollToPage(v.GetLeftCol(), 150);
    EXPECT_EQ(v.GetTopRow(), top);
    // Row 151 follows the hidden one and is shown, so this call moves the view on both axes.
    v.ScrollToPage(5, 151);
    EXPECT_EQ(v.GetTopRow(), 151);
    EXPECT_EQ(v.GetLeftCol(), 5);
}

} // namespace
