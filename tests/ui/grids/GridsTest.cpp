#include <gtest/gtest.h>

#include <map>

#include "support/Expect.h"
#include "support/Probes.h"
#include "ui/Windows.h"
#include "ui/forms/Form.h"
#include "ui/grids/GridEditor.h"
#include "ui/grids/KeyValueList.h"
#include "ui/standard/Button.h"
#include "ui/standard/Edit.h"

std::ostream& operator<<(std::ostream& os, const TGridCoord& c) { return os << '(' << c.X << ',' << c.Y << ')'; }

namespace {
void Keys(std::initializer_list<WORD> keys) {
    for (WORD k : keys) SendKey(k);
    WaitForInput();
}

// A grid of 10 columns and 40 rows, one fixed row and column, in a window too small for all.
struct TGridForm : TForm {
    TCellGrid* Grid;
    std::vector<std::pair<int, int>> Drawn;
    int Clicks = 0;
    TGridForm() : TForm(nullptr) {
        SetCaption(L"表格");
        SetPosition(TPosition::ScreenCenter);
        SetClientSize(300, 200);
        Grid = Place(new TCellGrid(this), this, 10, 10, 280, 180);
        Grid->SetColCount(10);
        Grid->SetRowCount(40);
        Grid->SetDefaultColWidth(50);
        Grid->SetDefaultRowHeight(20);
        Grid->OnClick = [this](TControl&) { ++Clicks; };
        Grid->OnDrawCell = [this](TControl&, int c, int r, const RECT&, TGridDrawState) { Drawn.emplace_back(c, r); };
    }
};
} // namespace

// Cells are laid out from the fixed ones, then from the first shown column and row; a point maps
// back to its cell, and the first shown cells never leave what the rows and columns can fill.
TEST(CellGrid, GeometryFollowsTheScrollPosition) {
    TGridForm f;
    f.Show();
    TCellGrid& g = *f.Grid;
    const RECT client = g.ClientRect();
    EXPECT_EQ(g.CellRect(0, 0).right, 50);
    EXPECT_EQ(g.CellRect(1, 1).left, 51); // after the fixed column and its line
    EXPECT_EQ(g.CellRect(1, 1).top, 21);
    g.SetColWidth(2, 80);
    EXPECT_EQ(g.CellRect(3, 1).left, 51 + 51 + 81);
    EXPECT_EQ(g.MouseCoord(51 + 51 + 5, 21 + 21 + 3), (TGridCoord{2, 2}));
    EXPECT_EQ(g.MouseCoord(-1, 5), TGridCoord{});
    const int visible = g.VisibleRowCount();
    EXPECT_EQ(visible, (client.bottom - 21) / 21);

    g.SetTopRow(5);
    EXPECT_EQ(g.TopRow(), 5);
    EXPECT_EQ(g.CellRect(1, 5).top, 21);
    const RECT hidden = g.CellRect(1, 4);
    EXPECT_TRUE(::IsRectEmpty(&hidden));
    EXPECT_EQ(g.MouseCoord(60, 25).Y, 5);
    g.SetTopRow(1000); // clamped so that the last row is the last one shown
    EXPECT_EQ(g.TopRow(), 40 - visible);
    g.SetTopRow(-3);
    EXPECT_EQ(g.TopRow(), 1);

    // The current cell comes into view.
    g.FocusCell(9, 39);
    EXPECT_EQ(g.TopRow(), 40 - visible);
    EXPECT_LE(g.CellRect(9, 39).right, client.right);
    EXPECT_FALSE(g.FocusCell(0, 3)); // fixed cells are never current
    g.OnSelectCell = [](TControl&, int c, int, bool& can) { can = c != 4; };
    EXPECT_FALSE(g.FocusCell(4, 3));
    EXPECT_EQ(g.Col(), 9);

    // Fewer rows pull the current cell and the scroll position back.
    g.SetRowCount(10);
    EXPECT_EQ(g.Row(), 9);
    EXPECT_EQ(g.TopRow(), std::max(1, 10 - visible));
}

// Painting asks for each shown cell once, and only for those inside the area to repaint.
TEST(CellGrid, PaintsOnlyTheCellsAsked) {
    TGridForm f;
    f.Show();
    WaitForInput(); // shown and painted
    f.Drawn.clear();
    f.Grid->InvalidateCell(2, 3);
    f.Grid->Update();
    EXPECT_EQ(f.Drawn, (std::vector<std::pair<int, int>>{{2, 3}}));
    f.Drawn.clear();
    f.Grid->Repaint();
    const int shown = (f.Grid->VisibleRowCount() + 2) * (f.Grid->VisibleColCount() + 2);
    EXPECT_LE(int(f.Drawn.size()), shown);
    EXPECT_GE(int(f.Drawn.size()), (f.Grid->VisibleRowCount() + 1) * (f.Grid->VisibleColCount() + 1));
}

// Keys, clicks, the wheel and a drag past the bottom edge, as a user gives them.
TEST(CellGrid, KeysAndMouseMoveTheCurrentCell) {
    TGridForm f;
    f.Show();
    PumpUntil([&] { return ::GetForegroundWindow() == f.Handle(); });
    TCellGrid& g = *f.Grid;
    g.SetFocus();
    ClickAt(g, 51 + 51 + 10, 21 + 21 + 5);
    EXPECT_EQ((TGridCoord{g.Col(), g.Row()}), (TGridCoord{2, 2}));
    EXPECT_TRUE(g.Focused());
    const int clicks = f.Clicks;
    Keys({VK_DOWN, VK_DOWN, VK_RIGHT});
    EXPECT_EQ((TGridCoord{g.Col(), g.Row()}), (TGridCoord{3, 4}));
    EXPECT_EQ(f.Clicks, clicks + 3);
    Keys({VK_NEXT});
    EXPECT_EQ(g.Row(), 4 + g.VisibleRowCount());
    Keys({VK_HOME});
    EXPECT_EQ(g.Col(), 1);
    SendKeyWithCtrl(VK_END);
    WaitForInput();
    EXPECT_EQ(g.Row(), 39);
    EXPECT_EQ(g.TopRow(), 40 - g.VisibleRowCount());
    SendKeyWithCtrl(VK_HOME);
    WaitForInput();
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.TopRow(), 1);

    // The wheel scrolls three rows a notch without moving the current cell.
    INPUT wheel{};
    wheel.type = INPUT_MOUSE;
    wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
    wheel.mi.mouseData = DWORD(-WHEEL_DELTA);
    SendMouse(g.ClientToScreen({100, 60}));
    ::SendInput(1, &wheel, sizeof wheel);
    WaitForInput();
    EXPECT_EQ(g.TopRow(), 4);
    EXPECT_EQ(g.Row(), 1);

    // Held below the last row, the selection scrolls down row by row.
    g.SetTopRow(1);
    const POINT start = g.ClientToScreen({60, 30});
    SendMouse(start);
    SendMouse(start, MOUSEEVENTF_LEFTDOWN);
    WaitForInput();
    SendMouse(g.ClientToScreen({60, g.ClientHeight() + 30}));
    PumpUntil([&] { return g.TopRow() > 3; }); // held there, it scrolls on by itself
    SendMouse(g.ClientToScreen({60, g.ClientHeight() + 30}), MOUSEEVENTF_LEFTUP);
    WaitForInput();
    EXPECT_GT(g.TopRow(), 3);
    EXPECT_EQ(g.Row(), g.TopRow() + g.VisibleRowCount() - 1);
    const int top = g.TopRow();
    Pump(200); // released: a few rounds of the scrolling timer, and no more scrolling
    EXPECT_EQ(g.TopRow(), top);

    // The vertical scroll bar drags the rows too.
    ::SendMessageW(g.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(g.TopRow(), 40 - g.VisibleRowCount());
    ::SendMessageW(g.Handle(), WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(g.TopRow(), 40 - 2 * g.VisibleRowCount());
}

namespace {
struct TListForm : TForm {
    TKeyValueList* List;
    TButton* Ok;
    std::vector<int> ButtonClicks;
    TListForm() : TForm(nullptr) {
        SetCaption(L"字段对照");
        SetPosition(TPosition::ScreenCenter);
        SetClientSize(360, 240);
        List = Place(new TKeyValueList(this), this, 10, 10, 340, 180);
        List->SetTitleCaptions(L"列名", L"表达式");
        List->AddItem(L"资产编号", L"Import(1)", true);
        List->AddItem(L"资产名称", L"", true);
        List->AddItem(L"购置日期", L"Trim(Import(3))", false);
        List->OnEditButtonClick = [this](TControl&) { ButtonClicks.push_back(List->ItemIndex()); };
        Ok = Place(new TButton(this), this, 275, 205, 75, 25);
        Ok->SetCaption(L"确定");
        Ok->SetDefault(true);
    }
};
} // namespace

// Keys and values by index and by key; changes outside reach an open editor.
TEST(KeyValueList, ItemsByIndexAndKey) {
    TListForm f;
    TKeyValueList& l = *f.List;
    EXPECT_EQ(l.ItemCount(), 3);
    EXPECT_EQ(l.RowCount(), 4);
    EXPECT_EQ(l.IndexOfKey(L"资产名称"), 1);
    EXPECT_EQ(l.Values(L"购置日期"), L"Trim(Import(3))");
    EXPECT_EQ(l.Values(L"没有"), L"");
    l.SetValues(L"使用部门", L"Import(5)");
    EXPECT_EQ(l.ItemCount(), 4);
    EXPECT_EQ(l.Key(3), L"使用部门");
    l.SetValues(L"资产编号", L"Import(2)");
    EXPECT_EQ(l.ValueAt(0), L"Import(2)");
    l.DeleteItem(3);
    EXPECT_RAISES(l.ValueAt(3), EListError, L"3");
    EXPECT_RAISES(l.InsertItem(9, L"x", L"y"), EListError, L"9");
    l.Clear();
    EXPECT_EQ(l.ItemIndex(), -1);
    EXPECT_EQ(l.RowCount(), 1);
}

// The value column is edited in place with real keys: typing replaces, Esc brings the old text back,
// Enter keeps the text and never presses the form's default button, the arrows move to the next item
// with the editor, and the "..." button and Ctrl+Enter report the item.
TEST(KeyValueList, EditsValuesInPlace) {
    TListForm f;
    TKeyValueList& l = *f.List;
    f.Show();
    PumpUntil([&] { return ::GetForegroundWindow() == f.Handle(); });
    const RECT name = l.CellRect(1, 2);
    ClickAt(l, name.left + 10, name.top + 4);
    EXPECT_EQ(l.ItemIndex(), 1);
    ASSERT_TRUE(l.EditorMode());
    ASSERT_TRUE(l.InplaceEditor()->Focused());
    SendText(L"Import(2)");
    WaitForInput();
    EXPECT_EQ(l.ValueAt(1), L"Import(2)");
    Keys({VK_ESCAPE});
    EXPECT_EQ(l.ValueAt(1), L"");
    SendText(L"大写(Import(2))");
    Keys({VK_RETURN});
    EXPECT_EQ(l.ValueAt(1), L"大写(Import(2))");
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.ModalResult(), mrNone);
    Keys({VK_DOWN});
    EXPECT_EQ(l.ItemIndex(), 2);
    EXPECT_EQ(l.InplaceEditor()->Text(), L"Trim(Import(3))");
    Keys({VK_UP, VK_UP});
    EXPECT_EQ(l.ItemIndex(), 0);

    // A click on a key chooses its value; the row's button reports it.
    const RECT key = l.CellRect(0, 2);
    EXPECT_EQ(key.left, 0);
    ClickAt(l, key.left + 5, key.top + 4);
    EXPECT_EQ(l.ItemIndex(), 1);
    const RECT value = l.CellRect(1, 2);
    ClickAt(l, value.right - 4, value.top + 5);
    SendKeyWithCtrl(VK_RETURN);
    WaitForInput();
    EXPECT_EQ(f.ButtonClicks, (std::vector<int>{1, 1}));
    l.SetValueAt(1, L"Import(7)"); // as a larger editor would
    EXPECT_EQ(l.InplaceEditor()->Text(), L"Import(7)");
    WaitForInput(); // painted, for the picture
    Capture("key_value_list");
}

// Many items scroll under the title row, and the editor moves with its item.
TEST(KeyValueList, ScrollsItsItems) {
    TListForm f;
    TKeyValueList& l = *f.List;
    for (int i = 0; i < 30; ++i) l.AddItem(L"字段" + std::to_wstring(i), L"");
    f.Show();
    PumpUntil([&] { return ::GetForegroundWindow() == f.Handle(); });
    l.SetFocus();
    SendKeyWithCtrl(VK_END);
    WaitForInput();
    EXPECT_EQ(l.ItemIndex(), 32);
    EXPECT_GT(l.TopRow(), 1);
    const RECT cell = l.CellRect(1, l.Row());
    RECT edit;
    ::GetWindowRect(l.InplaceEditor()->Handle(), &edit);
    ::MapWindowPoints(nullptr, l.Handle(), reinterpret_cast<POINT*>(&edit), 2);
    EXPECT_GE(edit.top, cell.top);
    EXPECT_LE(edit.bottom, cell.bottom);
    EXPECT_LE(cell.bottom, l.ClientHeight());
}

// Tab and Shift+Tab leave the list from its editor, either way, to the controls around it; Tab
// into the list puts the focus in its editor again.
TEST(KeyValueList, TabWalksPastTheEditorBothWays) {
    TListForm f;
    TKeyValueList& l = *f.List;
    auto* before = new TEdit(&f);
    before->SetParent(&f);
    before->SetBounds(10, 205, 100, 21);
    before->SetTabOrder(0);
    f.Show();
    PumpUntil([&] { return ::GetForegroundWindow() == f.Handle(); });
    const RECT value = l.CellRect(1, 1);
    ClickAt(l, value.left + 10, value.top + 4);
    ASSERT_TRUE(l.InplaceEditor()->Focused());
    const TWinControl* editor = l.InplaceEditor();
    const struct {
        bool Shift;
        const TWinControl* Focus;
    } steps[] = {{true, before}, {false, editor}, {false, f.Ok}, {true, editor}, {true, before}, {true, f.Ok}};
    for (const auto& step : steps) {
        SendKey(VK_TAB, step.Shift);
        EXPECT_TRUE(PumpUntil([&] { return step.Focus->Focused(); }, 3000))
            << (step.Shift ? "Shift+Tab" : "Tab") << " did not reach "
            << (step.Focus == editor ? "the editor" : "a control");
    }
    EXPECT_EQ(l.ValueAt(0), L"Import(1)"); // walking through left the value as it was
}

namespace {
// A grid whose cells hold texts and are edited on demand.
struct TTextGrid : TCellGrid {
    std::map<std::pair<int, int>, String> Cells;
    explicit TTextGrid(TComponent* owner) : TCellGrid(owner) {
        SetOptions(Options() + TGridOptions{TGridOption::Editing});
    }
    String GetEditText(int c, int r) override { return Cells[{c, r}]; }
    void SetEditText(int c, int r, const String& v) override { Cells[{c, r}] = v; }
};
} // namespace

// Typing on a grid opens the editor with the typed character (a Chinese one too) in place of the
// text; Enter closes it and keeps the text; Esc in an open editor brings the old text back; moving
// away with the editor open takes it to the next cell; leaving the grid closes it.
TEST(CellGrid, TypingOpensTheEditor) {
    TForm f(nullptr);
    f.SetPosition(TPosition::ScreenCenter);
    f.SetClientSize(300, 200);
    auto* g = Place(new TTextGrid(&f), &f, 10, 10, 280, 150);
    auto* other = Place(new TButton(&f), &f, 10, 165, 75, 25);
    other->SetTabStop(true);
    g->Cells[{1, 1}] = L"旧值";
    g->Cells[{1, 2}] = L"第二行";
    f.Show();
    PumpUntil([&] { return ::GetForegroundWindow() == f.Handle(); });
    g->SetFocus();
    WaitForInput();
    EXPECT_FALSE(g->EditorMode());
    SendText(L"资产");
    WaitForInput();
    ASSERT_TRUE(g->EditorMode());
    EXPECT_EQ(g->InplaceEditor()->Text(), L"资产");
    Keys({VK_RETURN});
    EXPECT_FALSE(g->EditorMode());
    EXPECT_TRUE(g->Focused());
    EXPECT_EQ((g->Cells[{1, 1}]), L"资产");

    Keys({VK_F2});
    ASSERT_TRUE(g->EditorMode());
    SendText(L"x");
    Keys({VK_ESCAPE});
    EXPECT_EQ((g->Cells[{1, 1}]), L"资产");
    Keys({VK_DOWN});
    EXPECT_EQ(g->Row(), 2);
    EXPECT_TRUE(g->EditorMode());
    EXPECT_EQ(g->InplaceEditor()->Text(), L"第二行");
    other->SetFocus();
    WaitForInput();
    EXPECT_FALSE(g->EditorMode());
}

// Lists with their editors and buttons, shown, edited and freed again and again, leave no window
// and no GDI object behind.
TEST(KeyValueList, LeavesNothingBehind) {
    auto once = [] {
        TListForm f;
        f.Show();
        f.List->SetFocus();
        f.List->SetItemIndex(1);
        f.List->Repaint();
    };
    once();
    WaitForInput(); // what the windows left in the queue is handled
    const int windows = ThreadWindowCount(), gdi = GdiObjectCount();
    ASSERT_GT(gdi, 0);
    for (int i = 0; i < 100; ++i) once();
    WaitForInput(); // what the windows left in the queue is handled
    EXPECT_EQ(ThreadWindowCount(), windows);
    EXPECT_LE(GdiObjectCount(), gdi + 8);
}
