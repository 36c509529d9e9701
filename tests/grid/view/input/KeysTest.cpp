// The keys of a view on the desktop: moves, extending, jumps, Enter and Tab with their direction,
// wrapping, read-only cells on the way, shortcuts and zoom.
#include "InputFixture.h"

namespace {
std::pair<int, int> Cur(TGridView& v) { return {v.GetCurCol(), v.GetCurRow()}; }
using P = std::pair<int, int>;

void MakeReadOnly(IGridData& d, int c, int r) {
    Ref<ICellProperty> p = d.GetCellProp(c, r);
    p->SetCanModify(false);
    d.SetCellProp(c, r, p.Get());
}
} // namespace

TEST_F(ViewInput, ArrowsHomeEndAndPagesMoveTheCell) {
    TGridView& v = V();
    Click(At(2, 2));
    const int lastCol = v.GetColCount() - 1;
    struct {
        WORD Key;
        bool Shift;
        P To;
    } steps[] = {{VK_DOWN, false, {2, 3}},      {VK_RIGHT, false, {3, 3}}, {VK_UP, false, {3, 2}},
                 {VK_LEFT, false, {2, 2}},      {VK_LEFT, false, {1, 2}},  {VK_LEFT, false, {1, 2}},
                 {VK_END, false, {lastCol, 2}}, {VK_HOME, false, {1, 2}}};
    for (const auto& s : steps) {
        Key(s.Key, s.Shift);
        EXPECT_EQ(Cur(v), s.To) << "key " << s.Key;
    }
    // Shift keeps the anchor and stretches the rectangle to the new current cell.
    Key(VK_RIGHT, true);
    Key(VK_DOWN, true);
    Key(VK_DOWN, true);
    EXPECT_EQ(v.GetSelField(), (TGridField{1, 2, 2, 4}));
    EXPECT_EQ(Cur(v), (P{2, 4}));

    // Hidden lines are stepped over, by the arrows and by Enter.
    v.SetRowVisible(8, false);
    v.SetColVisible(3, false);
    Click(At(2, 7));
    Key(VK_DOWN);
    EXPECT_EQ(Cur(v), (P{2, 9}));
    Key(VK_RIGHT);
    EXPECT_EQ(Cur(v), (P{4, 9}));
    Click(At(4, 7));
    Key(VK_RETURN);
    EXPECT_EQ(Cur(v), (P{4, 9}));
    v.SetRowVisible(8, true);
    v.SetColVisible(3, true);

    // A merged field is passed in one step.
    Data().Merge(3, 6, 5, 6);
    Click(At(2, 6));
    Key(VK_RIGHT);
    EXPECT_EQ(Cur(v), (P{3, 6}));
    Key(VK_RIGHT);
    EXPECT_EQ(Cur(v), (P{6, 6}));

    // Page down scrolls a page and takes the cell along; Ctrl+End and Ctrl+Home reach the corners.
    const int top = v.GetTopRow();
    Key(VK_NEXT);
    EXPECT_GT(v.GetCurRow(), 6 + 5);
    EXPECT_EQ(v.GetTopRow(), v.GetCurRow());
    EXPECT_GT(v.GetTopRow(), top);
    const int paged = v.GetCurRow();
    Key(VK_PRIOR);
    EXPECT_LT(v.GetCurRow(), paged);
    CtrlKey(VK_END);
    EXPECT_EQ(Cur(v), (P{lastCol, v.GetRowCount() - 1}));
    CtrlKey(VK_HOME);
    EXPECT_EQ(Cur(v), (P{1, 1}));
    EXPECT_EQ(v.GetTopRow(), 1);
    // Ctrl+Down goes to the last row; there again it selects the column up to the first row.
    CtrlKey(VK_DOWN);
    EXPECT_EQ(Cur(v), (P{1, v.GetRowCount() - 1}));
    CtrlKey(VK_DOWN);
    EXPECT_EQ(v.GetSelField(), (TGridField{1, 1, 1, v.GetRowCount() - 1}));
}

TEST_F(ViewInput, EnterAndTabFollowTheDirection) {
    TGridView& v = V();
    IGridData& d = Data();
    d.SetColCount(5);
    d.SetRowCount(4);
    TGridActOptions o = v.GetOptions();
    o.Include(gaoTabWander);
    v.SetOptions(o);
    // Down a column, on into the next at its first row, round from the last cell to the first.
    Click(At(2, 3));
    Key(VK_RETURN);
    EXPECT_EQ(Cur(v), (P{3, 1}));
    Click(At(4, 3));
    Key(VK_RETURN);
    EXPECT_EQ(Cur(v), (P{1, 1}));
    Key(VK_UP);
    EXPECT_EQ(Cur(v), (P{1, 1}));

    // Alt+Right turns Enter and Tab to the right; Shift+Tab goes back left.
    Key(VK_RIGHT, false, true);
    EXPECT_EQ(v.GetNextDirection(), dirRight);
    Key(VK_RETURN);
    EXPECT_EQ(Cur(v), (P{2, 1}));
    Key(VK_TAB);
    EXPECT_EQ(Cur(v), (P{3, 1}));
    Key(VK_TAB, true);
    EXPECT_EQ(Cur(v), (P{2, 1}));
    Click(At(1, 1));
    Key(VK_TAB, true);
    EXPECT_EQ(Cur(v), (P{4, 3}));

    // After an edit Enter passes over read-only cells, Tab does not.
    Key(VK_DOWN, false, true);
    for (int r : {2, 3}) MakeReadOnly(d, 2, r);
    Click(At(2, 1));
    Key(VK_RETURN);
    EXPECT_EQ(Cur(v), (P{3, 1}));
    Click(At(2, 1));
    ASSERT_TRUE(v.MoveNext(false));
    EXPECT_EQ(Cur(v), (P{2, 2}));
    // Every other cell read-only: one plain step.
    for (int c = 1; c < 5; ++c)
        for (int r = 1; r < 4; ++r)
            if (c != 2 || r != 1) MakeReadOnly(d, c, r);
    Click(At(2, 1));
    Key(VK_RETURN);
    EXPECT_EQ(Cur(v), (P{2, 2}));

    // A handler of the move may make it itself.
    v.SetOnMoveNext([](TSender*, int& c, int& r, TNextDirection&, bool&) { c = 4, r = 1; });
    ASSERT_TRUE(v.MoveNext(false));
    EXPECT_EQ(Cur(v), (P{4, 2}));
    v.SetOnMoveNext([](TSender*, int& c, int& r, TNextDirection&, bool& moved) { c = 1, r = 1, moved = true; });
    ASSERT_TRUE(v.MoveNext(false));
    EXPECT_EQ(Cur(v), (P{4, 2}));
}

TEST_F(ViewInput, ShortcutsAndZoom) {
    TGridView& v = V();
    Click(At(2, 2));
    CtrlKey('A');
    EXPECT_EQ(v.GetSelField(), (TGridField{1, 1, v.GetColCount() - 1, v.GetRowCount() - 1}));
    CtrlKey('C');
    CtrlKey('X');
    CtrlKey('V');
    CtrlKey('Z');
    CtrlKey('Y');
    CtrlKey(VK_INSERT);
    Key(VK_DELETE);
    Key(VK_DELETE, true);
    Key(VK_INSERT, true);
    EXPECT_EQ(Commands(),
              (std::vector<String>{L"copy", L"cut", L"paste", L"undo", L"redo", L"copy", L"clear", L"cut", L"paste"}));
    for (int i = 0; i < 3; ++i) CtrlKey(187);
    EXPECT_FLOAT_EQ(v.GetShowProportion(), 1.3f);
    CtrlKey(189);
    EXPECT_FLOAT_EQ(v.GetShowProportion(), 1.2f);
    Capture("view_zoomed");
    CtrlKey(189, true);
    EXPECT_EQ(v.GetShowProportion(), 1.0f);
    CtrlKey(189);
    CtrlKey(189);
    CtrlKey(187, true);
    EXPECT_EQ(v.GetShowProportion(), 1.0f);
    EXPECT_TRUE(v.GetActualView());
}

TEST_F(ViewInput, CtrlArrowsJumpAndHeadsNeedTheirOption) {
    TGridView& v = V();
    const int lastCol = v.GetColCount() - 1;
    Click(At(1, 3));
    // Right a page at a time to the last column; there the row is selected back to the first.
    CtrlKey(VK_RIGHT);
    EXPECT_GT(v.GetCurCol(), 1);
    EXPECT_EQ(v.GetCurRow(), 3);
    while (v.GetCurCol() != lastCol && v.GetCurCol() > 1) {
        const int before = v.GetCurCol();
        CtrlKey(VK_RIGHT);
        ASSERT_GT(v.GetCurCol(), before);
    }
    CtrlKey(VK_RIGHT);
    EXPECT_EQ(v.GetSelField(), (TGridField{1, 3, lastCol, 3}));
    EXPECT_EQ(v.GetCurCol(), lastCol);
    CtrlKey(VK_LEFT);
    EXPECT_LT(v.GetCurCol(), lastCol);
    // Up from a middle row to the first; again, and the column is selected down to the last row.
    Click(At(2, 6));
    CtrlKey(VK_UP);
    EXPECT_EQ(v.GetCurRow(), 1);
    CtrlKey(VK_UP);
    EXPECT_EQ(v.GetSelField(), (TGridField{2, 1, 2, v.GetRowCount() - 1}));

    // Locked head columns are not selected, and Home stops after them, until heads may be selected.
    v.SetHeadColCount(2);
    Click(At(5, 4));
    Click(At(1, 4));
    EXPECT_EQ(v.GetCurCol(), 5);
    Key(VK_HOME);
    EXPECT_EQ(v.GetCurCol(), 3);
    TGridActOptions o = v.GetOptions();
    o.Include(gaoHeadCanSelect);
    v.SetOptions(o);
    Key(VK_HOME);
    EXPECT_EQ(v.GetCurCol(), 1);
    CtrlKey(VK_HOME);
    EXPECT_EQ(v.GetCurCol(), 3);
    CtrlKey(VK_HOME);
    EXPECT_EQ(v.GetCurCol(), 1);
    EXPECT_EQ(v.GetCurRow(), 1);
}

// On the last page the page keys still reach the last line.
TEST_F(ViewInput, PageKeysReachTheEnd) {
    TGridView& v = V();
    Data().SetRowCount(30);
    Click(At(2, 3));
    for (int i = 0; i < 4; ++i) Key(VK_NEXT);
    EXPECT_EQ(v.GetCurRow(), 29);
    for (int i = 0; i < 4; ++i) Key(VK_PRIOR);
    EXPECT_EQ(v.GetCurRow(), 1);
}

TEST_F(ViewInput, KeysAndDoubleClicksOpenAndCloseTheEditor) {
    TGridView& v = V();
    Click(At(2, 2));
    Commands().clear();
    Key(VK_F2);
    Key(VK_ESCAPE);
    Key(VK_INSERT);
    CtrlKey(VK_RETURN);
    EXPECT_EQ(Cur(v), (P{2, 2}));
    Key(VK_F2);
    Key(VK_RETURN);
    EXPECT_EQ(Cur(v), (P{2, 3}));
    DoubleClick(At(4, 5));
    EXPECT_EQ(Cur(v), (P{4, 5}));
    EXPECT_EQ(Commands(), (std::vector<String>{L"open", L"cancel", L"open", L"close", L"open", L"close", L"open"}));
    // Esc without an open editor is left alone.
    Click(At(3, 3));
    Commands().clear();
    Key(VK_ESCAPE);
    EXPECT_TRUE(Commands().empty());
}

// A view without a current cell (one just filled, or whose selection was dropped) loses no move key:
// the first one makes the first cell of the scrolled area current, whatever way it points.
TEST_F(ViewInput, AMoveKeyWithoutACurrentCellStartsAtTheFirstShownCell) {
    TGridView& v = V();
    Click(At(2, 2));
    CtrlKey(VK_HOME);
    struct {
        WORD Key;
        bool Ctrl;
    } keys[] = {{VK_DOWN, false}, {VK_UP, false},   {VK_RIGHT, false}, {VK_LEFT, false}, {VK_HOME, false},
                {VK_END, false},  {VK_NEXT, false}, {VK_PRIOR, false}, {VK_END, true}};
    for (const auto& k : keys) {
        v.SelectNone();
        ASSERT_EQ(Cur(v), (P{0, 0}));
        if (k.Ctrl)
            CtrlKey(k.Key);
        else
            Key(k.Key);
        EXPECT_EQ(Cur(v), (P{1, v.GetTopRow()})) << "key " << k.Key << (k.Ctrl ? " with Ctrl" : "");
        EXPECT_EQ(v.GetTopRow(), 1) << "key " << k.Key;
    }
}
