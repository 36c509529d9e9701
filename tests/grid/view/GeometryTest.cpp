// Where cells lie, the zoom factor and its conversions, the offsets, and the update batches.
#include <gtest/gtest.h>

#include "ViewWindow.h"
#include "support/Expect.h"

namespace {

TEST(Geometry, ZoomIsClampedAndSnapsToOne) {
    TGridView view(nullptr);
    // Values beyond the limits are cut to 4.0 and 0.2. Those within a small distance of 1 become
    // exactly 1, which also switches to the actual view.
    const struct {
        float Given, Kept;
        bool Actual;
    } cases[] = {{5.0f, 4.0f, false},   {0.1f, 0.2f, false},   {1.5f, 1.5f, false},
                 {1.0005f, 1.0f, true}, {0.9995f, 1.0f, true}, {2.0f, 2.0f, false}};
    for (const auto& c : cases) {
        // Takes the view through the same two zooms before each case, so no case depends on the
        // one before it.
        view.SetShowProportion(1.5f);
        view.SetShowProportion(1.0f);
        view.SetShowProportion(c.Given);
        EXPECT_EQ(view.GetShowProportion(), c.Kept) << c.Given;
        EXPECT_EQ(view.GetActualView(), c.Actual) << c.Given;
    }
    view.SetActualView(true);
    EXPECT_EQ(view.GetShowProportion(), 1.0f);
    view.SetActualView(false);
    // Leaving the actual view returns to the last zoom that was not 1, here the 2.0 of the last
    // case. Reordering the table changes this value.
    EXPECT_EQ(view.GetShowProportion(), 2.0f);
    EXPECT_TRUE(view.FViewModified);
}

TEST(Geometry, ConversionsRoundHalvesToEven) {
    TGridView view(nullptr);
    EXPECT_EQ(view.ToGridOffset(5), 5);
    view.SetShowProportion(2.0f);
    // 5 / 2 is 2.5 and goes down to 2, while 7 / 2 is 3.5 and goes up to 4: a half goes to the
    // even neighbour.
    EXPECT_EQ(view.ToGridOffset(5), 2);
    EXPECT_EQ(view.ToGridOffset(7), 4);
    EXPECT_EQ(view.ToShowOffset(3), 6);
    view.SetShowProportion(1.5f);
    EXPECT_EQ(view.ToShowOffset(3), 4); // 4.5
    EXPECT_EQ(view.ToShowOffset(5), 8); // 7.5
    POINT p{3, 5};
    // Points and rectangles are converted in place, with the same rounding for each coordinate.
    view.ToShowPoint(p);
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.y, 8);
    RECT r{1, 3, 5, 7};
    view.ToShowRect(r);
    EXPECT_EQ(r.left, 2);    // 1.5
    EXPECT_EQ(r.bottom, 10); // 10.5
}

TEST(Geometry, BadNumbersRaiseTheirMessages) {
    TGridView view(nullptr);
    // The count includes header column 0, so 26 lettered columns remain and 27 is the first bad
    // number.
    view.SetColCount(27); // columns A .. Z
    EXPECT_RAISES(view.GetCellRect(27, 1, false), EGridViewError, L"列号〖AA(27)〗无效，有效列号为A(1) ~ Z(26)");
    EXPECT_RAISES(view.GetShowRect(-1, 1, false), EGridViewError, L"列号〖(-1)〗无效，有效列号为A(1) ~ Z(26)");
    EXPECT_RAISES(view.GetCellRect(1, -1, false), EGridViewError, L"行号〖-1〗无效，有效行号为1 ~ 100");
    // The overload with two corners has to check the second one too; row 101 is just past the
    // last.
    EXPECT_RAISES(view.GetCellRect(1, 1, 2, 101), EGridViewError, L"行号〖101〗无效");
    EXPECT_RAISES(view.ScrollInView(30, 1), EGridViewError, L"列号〖AD(30)〗");
    // Repaint requests outside the counts are ignored.
    view.UpdateCells(-5, -5, 300, 3000);
    view.UpdateCol(99);
}

TEST(Geometry, CellRectsAndHitsInAWindow) {
    TViewWindow w;
    TGridView& v = *w.Grid;
    IGridData& d = *v.GetGridData();
    d.SetColWidths(0, 40);
    d.SetRowHeights(0, 20);
    d.SetColWidths(2, 60);
    d.Merge(2, 3, 3, 4);
    const RECT cell = v.GetCellRect(2, 3, false);
    // Header 40 plus column 1 at the default 80 puts the left edge at 120; column 2 is 60 wide and
    // ends at 180.
    EXPECT_EQ(cell.left, 40 + 80);
    EXPECT_EQ(cell.right, 40 + 80 + 60);
    EXPECT_EQ(cell.top, 20 + 20 + 20);
    const RECT field = v.GetCellRect(2, 3, true);
    // With the merged field asked for, column 3 adds its 80 on the right, and the bottom moves
    // from row 3 to row 4, at 100.
    EXPECT_EQ(field.right, 40 + 80 + 60 + 80);
    EXPECT_EQ(field.bottom, 20 + 4 * 20);
    int c = 0, r = 0;
    // x 130 lies between 120 and 180 and y 65 between 60 and 80, which is cell 2,3.
    EXPECT_TRUE(v.CalcHitInfo(130, 65, c, r));
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 3);
    EXPECT_FALSE(v.CalcHitInfo(5000, 65, c, r));
    // Scrolled out of sight: the shown rectangle is empty, the rectangle as far as it can be shown is not.
    v.SetTopRow(50);
    const RECT shown = v.GetShowRect(2, 3, false);
    EXPECT_GE(shown.top, shown.bottom);
    EXPECT_GT(v.GetCellRect(2, 60, false).bottom, v.GetCellRect(2, 60, false).top);
    v.SetTopRow(1);
    v.SetShowProportion(2.0f);
    const RECT zoomed = v.GetCellRect(1, 1, false);
    // The header's 40 doubles to 80, and column 1 ends at (40 + 80) * 2 = 240.
    EXPECT_EQ(zoomed.left, 80);
    EXPECT_EQ(zoomed.right, 240);
    // 42.5 and 22.5 both round down to the even number, and the point falls into column 1 (40 to
    // 120) and row 1 (20 to 40).
    EXPECT_TRUE(v.CalcHitInfo(85, 45, c, r)); // (42, 22) in the document
    EXPECT_EQ(c, 1);
    EXPECT_EQ(r, 1);
}

TEST(Geometry, OffsetsCentringAndZoomToFit) {
    TViewWindow w(500, 300);
    TGridView& v = *w.Grid;
    // A small grid leaves free room in the window, without which there would be nothing to centre.
    v.GetGridData()->SetColCount(4);
    v.GetGridData()->SetRowCount(6);
    v.SetHorzOffset(30);
    EXPECT_EQ(v.GetHorzOffset(), 30);
    EXPECT_EQ(v.GetCellRect(0, 0, false).left, 30);
    v.SetHorzOffset(-4); // ignored
    EXPECT_EQ(v.GetHorzOffset(), 30);
    // An offset of 30 is set at this point. Taking off the start leaves the width of the columns
    // alone.
    const int width = v.GetColAxis()->GetExpandHeight() - v.GetColAxis()->GetShowStart();
    v.SetHorzCenter(true);
    const int client = v.ClientRect().right;
    EXPECT_EQ(v.GetHorzOffset(), (client - width) / 2);
    v.SetHorzOffset(10);
    // Setting an offset by hand ends the centring.
    EXPECT_FALSE(v.GetHorzCenter());
    v.SetVertCenter(true);
    EXPECT_GT(v.GetVertOffset(), 0);
    v.SetVertCenter(false); // keeps the offset
    EXPECT_GT(v.GetVertOffset(), 0);
    v.SetVertOffset(0);
    v.SetHorzOffset(0);
    v.ZoomGridToWidth();
    // Two pixels of the client width are left free. The tolerance allows for float division.
    EXPECT_NEAR(v.GetShowProportion(), float(client - 2) / float(v.GetColAxis()->GetExpandHeight()), 0.0001);
    v.ZoomGridToClient();
    // Fitting both ways takes the smaller factor, so the height gives an upper limit and not an
    // exact value.
    EXPECT_LE(v.GetShowProportion(), float(v.ClientRect().bottom - 2) / float(v.GetRowAxis()->GetExpandHeight()));
}

TEST(Geometry, AnUpdateBatchRepaintsOnceAtItsEnd) {
    TViewWindow w;
    TGridView& v = *w.Grid;
    // Gets the first paint out of the way before the counter is attached.
    w.FullRepaint();
    int paints = 0;
    v.SetAfterPaint([&](TSender*, TCanvas&) { ++paints; });
    v.BeginUpdate();
    v.BeginUpdate();
    v.UpdateCell(1, 1);
    v.UpdateRow(3);
    v.GetGridData()->SetCellData(2, 2, L"批量");
    // Closes just the inner of two batches, so neither a paint nor an invalid area may show up
    // yet.
    v.EndUpdate();
    w.Pump();
    EXPECT_EQ(paints, 0);
    RECT pending{};
    EXPECT_FALSE(::GetUpdateRect(v.Handle(), &pending, FALSE));
    v.EndUpdate();
    w.Pump();
    // Three changes in the batch, one of them made through the document, lead to one paint.
    EXPECT_EQ(paints, 1);
    v.UpdateCell(1, 1);
    // Outside a batch the area is invalidated at once. Messages are not pumped here, since
    // painting would clear the rectangle the next checks read.
    EXPECT_TRUE(::GetUpdateRect(v.Handle(), &pending, FALSE));
    // The cell area is grown by the edge lines around it.
    const RECT cell = v.GetCellRect(1, 1, false);
    EXPECT_EQ(pending.left, cell.left - 2);
    EXPECT_EQ(pending.bottom, cell.bottom + 1);
    // An end without a beginning leaves the view and its document as they were.
    w.Pump();
    EXPECT_NO_THROW(v.EndUpdate());
    EXPECT_FALSE(v.Updating());
    v.GetGridData()->SetCellData(3, 3, L"之后");
    EXPECT_TRUE(::GetUpdateRect(v.Handle(), &pending, FALSE)) << "the document still tells the view what changed";
    // A document bound inside a batch takes the batch over; the old one is left closed.
    w.Pump();
    // Keeps the old document alive after the view lets go of it, so that its update state can be
    // tested below.
    Ref<IGridData> old = v.GetGridData();
    v.BeginUpdate();
    Ref<IGridData> other = v.NewGridData();
    v.SetGridData(other.Get());
    EXPECT_NO_THROW(v.EndUpdate());
    EXPECT_NO_THROW(old->BeginIgnoreUpdate());
    EXPECT_NO_THROW(old->EndIgnoreUpdate());
    w.Pump();
    // The new document must be open again after the batch, or its change would not reach the
    // window.
    other->SetCellData(3, 3, L"新的");
    EXPECT_TRUE(::GetUpdateRect(v.Handle(), &pending, FALSE));
}

} // namespace
