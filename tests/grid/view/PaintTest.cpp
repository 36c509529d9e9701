// What the painter lends and adds to cells: border and edge styles, zebra rows, the outer line of a
// grid whose title row is hidden, and the paint events.
#include <gtest/gtest.h>

#include <map>

#include "ViewWindow.h"
#include "ui/Keys.h"
#include "ui/graphics/Colors.h"

namespace {

// The mask drops the top byte, so a pixel can be compared with plain 0xBBGGRR literals; 0x0000FF
// is red in these tests.
TColor At(TBitmap& b, int x, int y) { return b.Canvas().Pixel(x, y) & 0xFFFFFF; }

// One shot is checked with borders alone, one with edges added, and one with a cell that has an
// edge of its own. Each step keeps the settings before it, so the last checks also show which
// style wins.
TEST(Paint, BordersGoToTheOuterRowsAndEdgesBetween) {
    TViewWindow w;
    TGridView& v = *w.Grid;
    v.GetGridData()->SetRowCount(6);
    v.SetHorzBorder(cesSingle);
    v.SetHorzBorderColor(0x0000FF);
    auto shot = w.FullRepaint();
    const int x = v.GetCellRect(2, 1, false).left + 10;
    // RECT.bottom is exclusive, so the last pixel line of a row, where its bottom edge is drawn,
    // is bottom - 1.
    auto bottomOf = [&](int row) { return int(v.GetCellRect(2, row, false).bottom) - 1; };
    // With six rows the border belongs under the title row 0 and under the last row 5; row 2 lies
    // between them and must not show it yet.
    EXPECT_EQ(At(*shot, x, bottomOf(0)), 0x0000FFu);
    EXPECT_EQ(At(*shot, x, bottomOf(5)), 0x0000FFu);
    EXPECT_NE(At(*shot, x, bottomOf(2)), 0x0000FFu);
    v.SetHorzEdge(cesSingle);
    v.SetHorzEdgeColor(0x00FF00);
    // Capture takes what the window shows without forcing a full repaint, so the two setters must
    // have asked for the repaint themselves.
    shot = w.Capture();
    EXPECT_EQ(At(*shot, x, bottomOf(2)), 0x00FF00u);
    EXPECT_EQ(At(*shot, x, bottomOf(5)), 0x0000FFu);
    // A cell with its own edge keeps it.
    Ref<ICellProperty> own = v.GetGridData()->GetCellProp(2, 3);
    own->SetBEdgeStyle(cesSingle);
    own->SetBEdgeColor(0xFF0000);
    shot = w.Capture();
    EXPECT_EQ(At(*shot, x, bottomOf(3)), 0xFF0000u);
}

// The cell (3, 2) gets a yellow ground in a row that the zebra tints, so the two colours compete
// in one cell while its neighbours show the plain tint.
TEST(Paint, ZebraRowsLeaveOwnBackgroundsAlone) {
    TViewWindow w;
    TGridView& v = *w.Grid;
    Ref<ICellProperty> own = v.GetGridData()->GetCellProp(3, 2);
    own->SetBackStyle(cbsSolid);
    own->SetBackColor(0x00FFFF);
    v.SetZebraicRows(true);
    auto shot = w.FullRepaint();
    // Counts the pixels of one colour inside a cell. Both loops stop one pixel short of the right
    // and bottom sides, which keeps the edge lines out of the count. The lambda reads the shot by
    // reference.
    auto count = [&](int col, int row, TColor colour) {
        const RECT r = v.GetCellRect(col, row, false);
        int n = 0;
        for (int y = r.top; y < r.bottom - 1; ++y)
            for (int x = r.left; x < r.right - 1; ++x) n += At(*shot, x, y) == colour;
        return n;
    };
    // Rows 2 and 4 carry the tint and row 3 does not. The limits are far below a cell's area, so
    // text or a change of cell size does not upset them.
    EXPECT_GT(count(1, 2, 0xE0E0E0), 20);
    EXPECT_GT(count(1, 4, 0xE0E0E0), 20);
    EXPECT_EQ(count(1, 3, 0xE0E0E0), 0);
    EXPECT_EQ(count(3, 2, 0xE0E0E0), 0);
    EXPECT_GT(count(3, 2, 0x00FFFF), 100);
}

TEST(Paint, HiddenTitleRowKeepsTheTopLine) {
    TViewWindow w;
    TGridView& v = *w.Grid;
    v.SetHorzBorder(cesSingle);
    v.SetHorzBorderColor(0x0000FF);
    v.SetRowVisible(0, false);
    // The offset leaves 20 pixels free above the rows. Without it row 1 would start at y = 0 and
    // the line above it, at y = -1, could not be seen.
    v.SetVertOffset(20);
    auto shot = w.FullRepaint();
    const int x = v.GetCellRect(2, 1, false).left + 10;
    EXPECT_EQ(v.GetCellRect(2, 1, false).top, 20);
    EXPECT_EQ(At(*shot, x, 19), 0x0000FFu); // the bottom edge of the hidden title row
    EXPECT_NE(At(*shot, x, 16), 0x0000FFu);
    // Once shown again, the title row takes the space from y = 20 down, and its bottom edge moves
    // below it, so y = 19 is empty.
    v.SetRowVisible(0, true);
    shot = w.FullRepaint();
    EXPECT_NE(At(*shot, x, 19), 0x0000FFu);
}

TEST(Paint, EventsAroundThePaintAndEachCell) {
    TViewWindow w;
    TGridView& v = *w.Grid;
    v.GetGridData()->SetColCount(3);
    v.GetGridData()->SetRowCount(3);
    std::vector<String> log;
    v.SetBeforePaint([&](TSender*, TCanvas&) { log.push_back(L"before paint"); });
    v.SetAfterPaint([&](TSender*, TCanvas&) { log.push_back(L"after paint"); });
    // Refusing the default drawing of cell (1, 1) is there for the count below: the cell must
    // still raise OnDrawCell.
    v.SetBeforeDrawCell([&](TSender*, TCanvas&, IGridCell* cell, const RECT&, bool& drawDefault, TGraphic*&) {
        drawDefault = !(cell->GetColNum() == 1 && cell->GetRowNum() == 1);
    });
    int cells = 0;
    v.SetOnDrawCell([&](TSender*, TCanvas&, IGridCell*, const RECT&) { ++cells; });
    v.SetAfterDrawCell([&](TSender*, TCanvas& canvas, IGridCell* cell, const RECT& rect) {
        if (cell->GetColNum() == 2 && cell->GetRowNum() == 2) {
            // The square covers offsets 2 to 7, as FillRect leaves out the right and bottom sides;
            // the pixel tested later at offset 4 is well inside it. Drawn after the cell, it must
            // not be painted over.
            canvas.Brush().SetColor(0x00FF00);
            canvas.FillRect(RECT{rect.left + 2, rect.top + 2, rect.left + 8, rect.top + 8});
        }
    });
    auto shot = w.FullRepaint();
    // The whole log is compared, so a second paint pass or a swapped order fails as well as a
    // missing event.
    EXPECT_EQ(log, (std::vector<String>{L"before paint", L"after paint"}));
    // Three columns by three rows, titles and the refused cell (1, 1) included.
    EXPECT_EQ(cells, 9);
    const RECT drawn = v.GetCellRect(2, 2, false);
    EXPECT_EQ(At(*shot, drawn.left + 4, drawn.top + 4), 0x00FF00u);
}

// Title cells of selected lines stand out: a line held whole gets the sunken look, one that the
// selection only meets the raised one, both in bold; with whole-row ranges only the title column does.
TEST(Paint, TitlesOfSelectedLinesStandOut) {
    TViewWindow w;
    TGridView& v = *w.Grid;
    IGridData& d = *v.GetGridData();
    d.SetColCount(6);
    d.SetRowCount(6);
    struct TSeen {
        TCellBGStyle Style = cbsAuto;
        bool Bold = false;
    };
    std::map<std::pair<int, int>, TSeen> seen;
    // Records the style and weight that each cell reports while it is being painted. The drawing
    // flag is left alone, so the cells are still painted as usual.
    v.SetBeforeDrawCell([&](TSender*, TCanvas&, IGridCell* cell, const RECT&, bool&, TGraphic*&) {
        seen[{cell->GetColNum(), cell->GetRowNum()}] = TSeen{cell->GetBackStyle(), cell->GetFontBold()};
    });
    w.FullRepaint();
    // The look of an unselected title is taken from the grid itself, so the test does not depend
    // on the default style.
    const TSeen plain = seen[{0, 2}];
    ASSERT_FALSE(plain.Bold);
    const TSeen raised{cbsTLRaised, true}, sunken{cbsSunken, true};
    struct TCase {
        const char* Name;
        TGridField Sel;
        bool RowRange;
        // The title column's cells of rows 1 .. 5, then the title row's of columns 1 .. 5; 0 plain,
        // 1 raised, 2 sunken.
        int Rows[5], Cols[5];
    };
    // Fields are left, top, right, bottom. The block {2, 2, 3, 3} only meets rows and columns 2
    // and 3, hence raised titles there. {1, 4, 5, 4} holds all five cells of row 4, so that title
    // is sunken, while each column is met in one cell and is raised.
    const TCase cases[] = {
        {"a block", {2, 2, 3, 3}, false, {0, 1, 1, 0, 0}, {0, 1, 1, 0, 0}},
        {"a whole row", {1, 4, 5, 4}, false, {0, 0, 0, 2, 0}, {1, 1, 1, 1, 1}},
        {"a whole column", {2, 1, 2, 5}, false, {1, 1, 1, 1, 1}, {0, 2, 0, 0, 0}},
        {"whole-row ranges", {1, 4, 5, 4}, true, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        // Options start from the defaults for each case, so whole-row ranges do not carry over to
        // a later one.
        TGridActOptions o = DefaultGridActOptions;
        if (c.RowRange) o.Include(gaoRowRange);
        v.SetOptions(o);
        v.SelectField(c.Sel.Left, c.Sel.Top, c.Sel.Right, c.Sel.Bottom);
        // Cleared after the selection call, so that the checks below read what the next repaint
        // records. A cell that was not painted reads back as cbsAuto and not bold.
        seen.clear();
        auto shot = w.FullRepaint();
        if (c.Sel.Left == 1 && !c.RowRange) Capture("view_whole_row_selected");
        for (int i = 1; i <= 5; ++i) {
            for (bool title : {true, false}) {
                const int want = title ? c.Rows[i - 1] : c.Cols[i - 1];
                const int col = title ? 0 : i, row = title ? i : 0;
                const TSeen is = seen[{col, row}];
                const TSeen expect = want == 0 ? plain : want == 1 ? raised : sunken;
                EXPECT_EQ(is.Style, expect.Style) << c.Name << " at " << col << "," << row;
                EXPECT_EQ(is.Bold, expect.Bold) << c.Name << " at " << col << "," << row;
            }
        }
        // The look reaches the screen: the raised and sunken bevels start with other colours.
        const RECT r0 = v.GetCellRect(0, c.Sel.Top, false);
        const RECT r1 = v.GetCellRect(0, 1, false);
        // Row 1 serves as the plain sample, so the pixels are compared only where its title is
        // plain and that of the selection's top row is not. The whole-column case starts at row 1
        // itself and is left out.
        if (c.Rows[c.Sel.Top - 1] != 0 && c.Rows[0] == 0) {
            EXPECT_NE(At(*shot, r0.left + 1, r0.top), At(*shot, r1.left + 1, r1.top)) << c.Name;
        }
    }
}

} // namespace

namespace {

// The area is half open like any RECT: its right and bottom lines are not counted.
int CountColour(TBitmap& b, TColor colour, RECT area) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) n += At(b, x, y) == colour;
    return n;
}

TEST(Paint, SplitViewShowsPageBreaksAndNumbers) {
    TViewWindow w(700, 500);
    TGridView& v = *w.Grid;
    v.GetGridData()->SetColCount(30);
    v.GetGridData()->SetRowCount(400);
    ASSERT_TRUE(v.GetGridSplitter());
    v.GetGridSplitter()->Reset();
    const RECT all = v.ClientRect();
    auto shot = w.FullRepaint();
    // No green before the mode is switched on, so the green found next must come from the page
    // breaks.
    EXPECT_EQ(CountColour(*shot, 0x008000, all), 0);
    v.SetSplitViewMode(svmShow);
    shot = w.Capture();
    EXPECT_GT(CountColour(*shot, 0x008000, all), 50);
    EXPECT_EQ(CountColour(*shot, 0xFF00FF, all), 0);
    v.SetSplitViewMode(svmEdit);
    shot = w.Capture();
    // Each mode has a mark colour of its own, and the other mode's colour has to be gone after the
    // switch.
    EXPECT_EQ(CountColour(*shot, 0x008000, all), 0);
    EXPECT_GT(CountColour(*shot, 0xFF00FF, all), 50);
    // The number of the first page sits in its middle third, in the mark's colour.
    const TColor mark = ColorToRGB(clBtnFace);
    EXPECT_GT(CountColour(*shot, mark, RECT{all.right / 4, all.bottom / 4, all.right * 3 / 4, all.bottom * 3 / 4}), 0);
    // Scrolling in the split view still ends as a full repaint does.
    for (WORD code : {SB_LINEDOWN, SB_PAGEDOWN, SB_LINEUP}) {
        // The vertical codes serve for the horizontal bar too, as SB_LINERIGHT and SB_PAGERIGHT
        // have the same values.
        v.Perform(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
        v.Perform(WM_HSCROLL, MAKEWPARAM(code, 0), 0);
        // The window must be captured before the full repaint, which would wipe out the stale
        // pixels the comparison looks for.
        auto shown = w.Capture();
        auto full = w.FullRepaint();
        EXPECT_EQ(DifferingPixels(*shown, *full), 0) << code;
    }
    SaveBitmap(*w.Capture(), L"split.bmp");
}

} // namespace
