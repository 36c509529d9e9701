// What the window shows after scrolling, selecting and changing the document, compared pixel for
// pixel with a full repaint, on a sheet with merged fields, frozen heads and tails, hidden lines and
// zoom. The view only asks for the parts to be repainted; missing one leaves stale pixels here.
#include <gtest/gtest.h>

#include <functional>

#include "ViewWindow.h"

namespace {

struct TStep {
    const wchar_t* Name;
    std::function<void(TGridView&)> Do;
};

// The selection as the mouse would change it: repaint the old rectangles, change, repaint the new.
void Select(TGridView& v, TGridField f, int curCol, int curRow) {
    v.UpdateSelection();
    v.UpdateCurrent();
    v.Selection().Range()->SetField(f.Left, f.Top, f.Right, f.Bottom);
    v.FCurCol = curCol, v.FCurRow = curRow;
    v.UpdateSelection();
    v.UpdateCurrent();
}

void Scroll(TGridView& v, bool cols, WORD code, int pos = 0) {
    v.Perform(cols ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, pos), 0);
}

void MakeSheet(TGridView& v) {
    IGridData& d = *v.GetGridData();
    FillSheet(d, 40, 3000);
    d.Merge(2, 2, 3, 4);   // inside the head
    d.Merge(1, 5, 4, 5);   // from the head columns into the scrolling zone
    d.Merge(6, 1, 7, 3);   // from the head rows into the scrolling zone
    d.Merge(8, 9, 10, 12); // inside the scrolling zone
    d.Merge(5, 20, 6, 22); // further down
    v.BeginUpdate();
    for (int r = 30; r < 3000; r += 3) v.SetRowVisible(r, false);
    v.EndUpdate();
    v.SetColVisible(9, false);
    v.SetColVisible(12, false);
    v.SetHeadColCount(2);
    v.SetHeadRowCount(2);
    v.SetTailRowCount(1);
    v.SetTailColCount(1);
    v.SetOptions(v.GetOptions() + TGridActOptions{gaoSelectionExpand});
    v.SetHorzBorder(cesSingle);
    v.SetVertEdge(cesSingle);
    v.SetVertEdgeColor(0x808080);
    v.Selection().Range()->SetField(5, 6, 7, 8);
    v.FCurCol = 5, v.FCurRow = 6;
}

const TStep Steps[] = {
    {L"line down", [](TGridView& v) { Scroll(v, false, SB_LINEDOWN); }},
    {L"three lines down",
     [](TGridView& v) {
         for (int i = 0; i < 3; ++i) Scroll(v, false, SB_LINEDOWN);
     }},
    {L"page down", [](TGridView& v) { Scroll(v, false, SB_PAGEDOWN); }},
    {L"line up", [](TGridView& v) { Scroll(v, false, SB_LINEUP); }},
    {L"column right", [](TGridView& v) { Scroll(v, true, SB_LINEDOWN); }},
    {L"two columns right",
     [](TGridView& v) {
         Scroll(v, true, SB_LINEDOWN);
         Scroll(v, true, SB_LINEDOWN);
     }},
    {L"page right", [](TGridView& v) { Scroll(v, true, SB_PAGEDOWN); }},
    {L"column left", [](TGridView& v) { Scroll(v, true, SB_LINEUP); }},
    {L"wheel down", [](TGridView& v) { v.Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0); }},
    {L"wheel up", [](TGridView& v) { v.Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0); }},
    {L"thumb", [](TGridView& v) { Scroll(v, false, SB_THUMBTRACK, 40); }},
    {L"to the end", [](TGridView& v) { Scroll(v, false, SB_BOTTOM); }},
    {L"to the top",
     [](TGridView& v) {
         Scroll(v, false, SB_TOP);
         Scroll(v, true, SB_TOP);
     }},
    {L"select",
     [](TGridView& v) {
         Select(v, {3, 3, 6, 7}, 3, 3);
     }},
    {L"select a merged field",
     [](TGridView& v) {
         Select(v, {8, 9, 10, 12}, 8, 9);
     }},
    {L"select whole columns",
     [](TGridView& v) {
         Select(v, {4, 1, 5, v.GetRowCount() - 1}, 4, 1);
     }},
    {L"select whole rows",
     [](TGridView& v) {
         Select(v, {1, 4, v.GetColCount() - 1, 6}, 1, 4);
     }},
    // The view's own selection calls repaint what they change, the title cells of the lines included.
    {L"select through the view", [](TGridView& v) { v.SelectField(3, 3, 5, 6); }},
    // The cell lies partly under the tail: the view scrolls to show it whole.
    {L"current cell through the view", [](TGridView& v) { v.SetCurrent(6, 8); }},
    {L"whole rows through the view", [](TGridView& v) { v.SelectField(1, 3, v.GetColCount() - 1, 4); }},
    {L"everything through the view", [](TGridView& v) { v.SelectAll(); }},
    {L"nothing through the view", [](TGridView& v) { v.SelectNone(); }},
    {L"hide a row", [](TGridView& v) { v.SetRowVisible(7, false); }},
    {L"show it again", [](TGridView& v) { v.SetRowVisible(7, true); }},
    {L"hide a column", [](TGridView& v) { v.SetColVisible(5, false); }},
    {L"taller row", [](TGridView& v) { v.GetGridData()->SetRowHeights(4, 37); }},
    {L"narrower column", [](TGridView& v) { v.GetGridData()->SetColWidths(6, 31); }},
    {L"change a text", [](TGridView& v) { v.GetGridData()->SetCellData(8, 9, L"合并后的文字"); }},
    {L"merge", [](TGridView& v) { v.GetGridData()->Merge(3, 8, 4, 9); }},
    {L"border", [](TGridView& v) { v.SetHorzBorder(cesDouble); }},
    {L"vertical border", [](TGridView& v) { v.SetVertBorder(cesThick); }},
    {L"selection colour", [](TGridView& v) { v.SetSelectionColor(0x2090F0); }},
    {L"scroll with a selection",
     [](TGridView& v) {
         Scroll(v, false, SB_LINEDOWN);
         Scroll(v, true, SB_LINEDOWN);
     }},
    // A merged field that reaches from above the first shown row: its hidden part changes.
    {L"field across the top",
     [](TGridView& v) {
         v.SetTopRow(10);
         v.SetLeftCol(7);
     }},
    {L"taller row above the top", [](TGridView& v) { v.GetGridData()->SetRowHeights(9, 45); }},
    {L"text of the field", [](TGridView& v) { v.GetGridData()->SetCellData(8, 9, L"上面的文字"); }},
    {L"back to the left", [](TGridView& v) { v.SetLeftCol(3); }},
    {L"far down", [](TGridView& v) { v.SetTopRow(1500); }},
};

void RunSteps(float zoom) {
    TViewWindow w;
    TGridView& v = *w.Grid;
    MakeSheet(v);
    v.SetShowProportion(zoom);
    auto first = w.FullRepaint();
    for (const TStep& step : Steps) {
        step.Do(v);
        auto shown = w.Capture();
        auto full = w.FullRepaint();
        POINT at{};
        const int n = DifferingPixels(*shown, *full, &at);
        EXPECT_EQ(n, 0) << "zoom " << zoom << ", after " << testing::PrintToString(String(step.Name)) << ": first at ("
                        << at.x << ", " << at.y << ")";
        if (n) {
            const String name = L"repaint_" + std::to_wstring(int(zoom * 100)) + L"_" + step.Name;
            SaveBitmap(*shown, name + L"_shown.bmp");
            SaveBitmap(*full, name + L"_full.bmp");
        }
    }
}

TEST(Repaint, WindowEqualsFullRepaint) { RunSteps(1.0f); }

TEST(Repaint, WindowEqualsFullRepaintZoomed) {
    RunSteps(1.5f);
    RunSteps(0.8f);
}

// A fill picture cannot move with the cells: scrolling repaints the scrolling zone.
TEST(Repaint, FillPictureScrollsByRepainting) {
    TViewWindow w;
    TGridView& v = *w.Grid;
    MakeSheet(v);
    TBitmap tile(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) tile.Canvas().SetPixel(x, y, (x + y) % 3 ? 0xF0E0D0 : 0x3040C0);
    v.FillPicture().Assign(&tile);
    w.FullRepaint();
    for (WORD code : {SB_LINEDOWN, SB_PAGEDOWN, SB_LINEUP}) {
        Scroll(v, false, code);
        Scroll(v, true, code);
        auto shown = w.Capture();
        auto full = w.FullRepaint();
        EXPECT_EQ(DifferingPixels(*shown, *full), 0) << code;
    }
}

TEST(Repaint, ThousandRepaintsLeakNoGdiObject) {
    TViewWindow w;
    TGridView& v = *w.Grid;
    MakeSheet(v);
    v.SetZebraicRows(true);
    w.FullRepaint();
    const int before = GdiObjectCount();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 1000; ++i) {
        ::InvalidateRect(v.Handle(), nullptr, FALSE);
        ::UpdateWindow(v.Handle());
        if (i % 100 == 0) Scroll(v, false, SB_LINEDOWN);
    }
    w.Pump();
    EXPECT_EQ(GdiObjectCount(), before);
}

} // namespace
