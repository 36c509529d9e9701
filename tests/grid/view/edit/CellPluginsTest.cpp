// The drop-downs of the editor library opened from a cell of the view with real keys, and what they
// choose going back into the document through the edit session, undone by the view's commands.
// The list's keys run through the program's own message loop, the calendar's straight to the window
// as a host's loop gives them.
#include "ViewWindow.h"
#include "common/undo/UndoManager.h"
#include "grid/api/CellDataIntf.h"
#include "grid/editors/GridDropDownCalendar.h"
#include "grid/editors/GridDropDownListbox.h"
#include "runtime/DateTime.h"
#include "runtime/ScopeGuard.h"
#include "ui/forms/Application.h"

namespace {

// Keeps the real pointer away from the drop-downs, which follow it.
void PointerAway(TViewWindow& W) { SendMouse(W.Form.ClientToScreen(POINT{W.Form.ClientWidth() - 4, 4})); }

// Makes the cell current and waits until the view holds the focus, which a window that has just
// come up may take a while to get.
void SelectFocused(TViewWindow& W, int Col, int Row) {
    W.Select(Col, Row);
    for (int i = 0; i < 100 && ::GetFocus() != W.View->Handle(); ++i) Pump(10);
    ASSERT_EQ(::GetFocus(), W.View->Handle());
}

// The program's own message loop, which hands key-downs to the controls' key handling first, run
// until the condition holds or 10 s have passed; its last answer.
template <class Done> bool AppPumpUntil(Done&& done) {
    const DWORD end = ::GetTickCount() + 10000;
    for (;;) {
        Application().ProcessMessages();
        if (done()) return true;
        if (int(::GetTickCount() - end) >= 0) return done();
        ::Sleep(5);
    }
}

TEST(CellPlugins, TheListOfACellChoosesWithKeysAndEnterWritesItBack) {
    TViewWindow w;
    TGridDropDownListbox list(nullptr);
    // The view lets go of the list before it goes.
    auto drop = ScopeExit([&] { w.View->ClearPlugins(); });
    for (const wchar_t* s : {L"在用", L"闲置", L"报废"}) list.Items().Add(s);
    list.CalcSize();
    w.Doc().SetColWidths(3, 120);
    w.Doc().SetCellData(3, 2, L"在用");
    w.Doc().GetCellProp(3, 2)->SetEditMode(cemDropDown);
    w.View->SetEditorPlugin(3, 2, &list);
    PointerAway(w);
    SelectFocused(w, 3, 2);
    SendKey(VK_F2);
    ASSERT_TRUE(AppPumpUntil([&] { return w.EditorOpen() && PopupShowing(list); })); // it drops down by itself
    EXPECT_EQ(::GetFocus(), w.Editor().Handle());
    RECT editor, popup;
    ::GetWindowRect(w.Editor().Handle(), &editor);
    ::GetWindowRect(list.Handle(), &popup);
    EXPECT_EQ(popup.top, editor.bottom);
    EXPECT_EQ(popup.left, editor.left);

    SendKey(VK_DOWN);
    EXPECT_TRUE(AppPumpUntil([&] { return w.Editor().EditorText() == L"闲置"; }));
    EXPECT_EQ(w.View->GetCurRow(), 2); // the list took the key, the cell stays
    Capture("view-drop-down-list");
    EXPECT_EQ(w.Doc().GetCellData(3, 2), L"在用");

    // Enter takes the item, writes it back and moves on; Ctrl+Z brings the old text back.
    SendKey(VK_RETURN);
    EXPECT_TRUE(AppPumpUntil([&] { return !w.EditorOpen() && w.View->GetCurRow() == 3; }));
    EXPECT_FALSE(PopupShowing(list));
    EXPECT_EQ(w.Doc().GetCellData(3, 2), L"闲置");
    EXPECT_EQ(w.View->GetCurRow(), 3);
    SendKeyWithCtrl('Z');
    EXPECT_TRUE(AppPumpUntil([&] { return w.Doc().GetCellData(3, 2) == L"在用"; }));
    SendKeyWithCtrl('Y');
    EXPECT_TRUE(AppPumpUntil([&] { return w.Doc().GetCellData(3, 2) == L"闲置"; }));

    // In the editor F2 closes the list taking its item and opens it again; Esc drops it, and a
    // second Esc abandons the edit.
    SelectFocused(w, 3, 2);
    SendKey(VK_F2);
    ASSERT_TRUE(AppPumpUntil([&] { return PopupShowing(list); }));
    SendKey(VK_UP);
    EXPECT_TRUE(AppPumpUntil([&] { return w.Editor().EditorText() == L"在用"; }));
    SendKey(VK_F2);
    EXPECT_TRUE(AppPumpUntil([&] { return !PopupShowing(list); }));
    EXPECT_TRUE(w.EditorOpen());
    SendKey(VK_F2);
    EXPECT_TRUE(AppPumpUntil([&] { return PopupShowing(list); }));
    SendKey(VK_ESCAPE);
    EXPECT_TRUE(AppPumpUntil([&] { return !PopupShowing(list); }));
    EXPECT_TRUE(w.EditorOpen());
    SendKey(VK_ESCAPE);
    EXPECT_TRUE(AppPumpUntil([&] { return !w.EditorOpen(); }));
    EXPECT_EQ(w.Doc().GetCellData(3, 2), L"闲置");
}

// A date cell gets the view's own calendar: Page Down turns the month, Enter writes that day back.
TEST(CellPlugins, TheCalendarOfADateCellTurnsTheMonthAndWritesTheDay) {
    TViewWindow w;
    w.Doc().SetColWidths(2, 120);
    w.Doc().GetCellProp(2, 2)->SetDataType(cdtDateTime);
    w.Doc().SetCellData(2, 2, DateToStr(EncodeDate(2024, 3, 5)));
    PointerAway(w);
    SelectFocused(w, 2, 2);
    SendKey(VK_F2);
    ASSERT_TRUE(PumpUntil([&] { return w.EditorOpen() && w.Editor().PluginOpened(); }));
    auto* calendar = dynamic_cast<TGridDropDownCalendar*>(w.Editor().ActivePlugin()->GetNativeObject());
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(PopupShowing(*calendar));
    EXPECT_EQ(calendar->CalendarDate(), EncodeDate(2024, 3, 5));
    SendKey(VK_NEXT);
    EXPECT_TRUE(PumpUntil([&] { return w.Editor().EditorText() == DateToStr(EncodeDate(2024, 4, 5)); }));
    EXPECT_EQ(w.View->GetCurRow(), 2);
    Capture("view-drop-down-calendar");
    SendKey(VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return !w.EditorOpen() && !PopupShowing(*calendar); }));
    EXPECT_EQ(w.Doc().GetCellData(2, 2), DateToStr(EncodeDate(2024, 4, 5)));
    SendKeyWithCtrl('Z');
    EXPECT_TRUE(PumpUntil([&] { return w.Doc().GetCellData(2, 2) == DateToStr(EncodeDate(2024, 3, 5)); }));
}

// A click on a check cell flips it in the document and keeps its caption.
TEST(CellPlugins, AClickOnACheckCellFlipsIt) {
    TViewWindow w;
    w.Doc().GetCellProp(4, 3)->SetDataType(cdtControl);
    w.Doc().SetCellData(4, 3, L"已盘点");
    auto checked = [&] { return w.Doc().GetCells(4, 3).As<IControlCellData>()->GetCheckState(); };
    ASSERT_EQ(checked(), 0);
    SelectFocused(w, 2, 2);
    w.Click(w.CellPoint(4, 3, 5, 5));
    EXPECT_TRUE(PumpUntil([&] { return checked() == 1; }));
    EXPECT_EQ(w.Doc().GetCellData(4, 3), L"已盘点");
    w.Click(w.CellPoint(4, 3, 5, 5));
    EXPECT_TRUE(PumpUntil([&] { return checked() == 0; }));
}

// One Ctrl+Z takes the whole click back, check and caption together, and redo brings it again.
TEST(CellPlugins, OneUndoTakesBackTheClickOnACheckCell) {
    TViewWindow w;
    w.Doc().GetCellProp(4, 3)->SetDataType(cdtControl);
    w.Doc().SetCellData(4, 3, L"已盘点");
    w.Doc().GetUndoManager()->ClearActions();
    auto checked = [&] { return w.Doc().GetCells(4, 3).As<IControlCellData>()->GetCheckState(); };
    SelectFocused(w, 2, 2);
    w.Click(w.CellPoint(4, 3, 5, 5));
    ASSERT_TRUE(PumpUntil([&] { return checked() == 1; }));
    EXPECT_EQ(w.Doc().GetCellData(4, 3), L"已盘点");
    SendKeyWithCtrl('Z');
    EXPECT_TRUE(PumpUntil([&] { return checked() == 0; }));
    EXPECT_EQ(w.Doc().GetCellData(4, 3), L"已盘点");
    EXPECT_EQ(w.Doc().GetCells(4, 3).As<IControlCellData>()->GetCaption(), L"已盘点");
    EXPECT_FALSE(w.Doc().CanUndo()) << "nothing of the click is left to undo";
    SendKeyWithCtrl('Y');
    EXPECT_TRUE(PumpUntil([&] { return checked() == 1; }));
    EXPECT_EQ(w.Doc().GetCellData(4, 3), L"已盘点");
}

} // namespace
