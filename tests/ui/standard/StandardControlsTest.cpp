#include <gtest/gtest.h>

#include "support/Expect.h"
#include "ui/Script.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"
#include "ui/standard/Button.h"
#include "ui/standard/ComboBox.h"
#include "ui/standard/Edit.h"
#include "ui/standard/GroupBox.h"
#include "ui/standard/ListBox.h"
#include "ui/standard/ListView.h"
#include "ui/standard/MaskEdit.h"
#include "ui/standard/Memo.h"
#include "ui/standard/PageControl.h"
#include "ui/standard/Panel.h"
#include "ui/standard/ProgressBar.h"
#include "ui/standard/RichEdit.h"
#include "ui/standard/Splitter.h"

namespace {
struct TListsForm : TForm {
    TMemo* Notes;
    TComboBox* Kind;
    TListBox* Places;
    TButton* Ok;
    TListsForm() : TForm(nullptr) {
        SetCaption(L"盘点说明");
        SetPosition(TPosition::ScreenCenter);
        SetClientSize(400, 220);
        Notes = Place(new TMemo(this), this, 10, 10, 180, 80);
        Kind = Place(new TComboBox(this), this, 10, 100, 180, 21);
        Places = Place(new TListBox(this), this, 210, 10, 180, 170);
        Ok = Place(new TButton(this), this, 315, 188, 75, 25);
        Ok->SetCaption(L"确定");
        Ok->SetDefault(true);
        Ok->SetModalResult(mrOk);
        Kind->Items().SetCommaText(L"办公设备,运输工具,房屋");
        Kind->SetSorted(true);
        for (const wchar_t* p : {L"二楼仓库", L"一楼大厅", L"财务室"}) Places->Items().Add(p);
    }
};
} // namespace

// Keys in a modal form: a memo takes Enter as a new line but gives Tab to the form; the edit inside a
// combo box gives Tab on as well; a list box answers the arrows; Enter outside the memo is OK.
TEST(StandardControls, ListsAndMemoTakeTheirKeys) {
    TListsForm f;
    std::vector<std::string> failures;
    // The edit inside the combo box is no control of ours; the combo box is the active control.
    auto focusOn = [&](TWinControl* c) {
        return Screen().ActiveControl() == c || (c == f.Kind && f.ActiveControl() == f.Kind);
    };
    auto expectFocus = [&](TWinControl* c, const char* what) {
        if (!focusOn(c)) failures.push_back(std::string("focus not on ") + what);
    };
    const TModalResult result = ShowModalWith(f, [&](TScript& s) {
        switch (s.Step()) {
        case 0:
            if (!s.Ready(focusOn(f.Notes) && ::GetForegroundWindow() == f.Handle())) return;
            expectFocus(f.Notes, "memo");
            SendText(L"桌面有划痕");
            SendKey(VK_RETURN);
            SendText(L"待修");
            SendKey(VK_TAB);
            break;
        case 1:
            if (!s.Ready(focusOn(f.Kind))) return;
            expectFocus(f.Kind, "combo box");
            SendText(L"家具");
            SendKey(VK_TAB);
            break;
        case 2:
            if (!s.Ready(focusOn(f.Places))) return;
            expectFocus(f.Places, "list box");
            SendKey(VK_DOWN);
            SendKey(VK_DOWN);
            SendKey(VK_TAB, true);
            break;
        case 3:
            if (!s.Ready(focusOn(f.Kind))) return;
            expectFocus(f.Kind, "combo box after Shift+Tab");
            SendKey(VK_RETURN);
            break;
        default:
            if (!s.Ready(false)) return;
            failures.push_back("Enter did not close the form");
            f.SetModalResult(mrAbort);
        }
    });
    EXPECT_EQ(result, mrOk);
    for (auto& s : failures) ADD_FAILURE() << s;
    EXPECT_EQ(f.Notes->Lines().Count(), 2);
    EXPECT_EQ(f.Notes->Lines().Get(1), L"待修");
    EXPECT_EQ(f.Kind->Text(), L"家具");
    EXPECT_EQ(f.Places->ItemIndex(), 1);
    EXPECT_EQ(f.Places->Items().Get(f.Places->ItemIndex()), L"一楼大厅");
}

// Items, selections, checked states and texts live on while a window is made again.
TEST(StandardControls, StateOutlivesTheWindow) {
    TListsForm f;
    f.Show();
    EXPECT_EQ(f.Kind->Items().GetCommaText(), L"办公设备,房屋,运输工具"); // sorted in the user's locale
    f.Kind->SetItemIndex(2);
    f.Places->SetItemIndex(0);
    f.Notes->Lines().SetText(L"一\n二\r\n三");
    EXPECT_EQ(f.Notes->Text(), L"一\r\n二\r\n三");
    f.Kind->SetStyle(TComboBoxStyle::DropDownList); // a new window
    f.RecreateWnd();                                // and new windows for all
    EXPECT_EQ(f.Kind->ItemIndex(), 2);
    EXPECT_EQ(f.Kind->Text(), L"运输工具");
    EXPECT_EQ(f.Places->ItemIndex(), 0);
    EXPECT_EQ(f.Notes->Lines().Get(2), L"三");
    f.Places->Items().Delete(0);
    EXPECT_EQ(::SendMessageW(f.Places->Handle(), LB_GETCOUNT, 0, 0), 2);
    EXPECT_RAISES(f.Places->Items().Get(5), EListError, L"5");
    EXPECT_EQ(f.Kind->Height(), 21); // the closed box, whatever the open list takes
}

// The importer's layout: data above, a splitter, a message panel with a group box below; dragging the
// splitter resizes the panel under it, within the minimum sizes.
TEST(StandardControls, SplitterGroupBoxAndProgressBar) {
    TForm f(nullptr);
    f.SetBorderStyle(TFormBorderStyle::None);
    f.SetBounds(100, 100, 400, 300);
    auto* messages = new TPanel(&f);
    messages->SetParent(&f);
    messages->SetHeight(135);
    messages->SetAlign(TAlign::Bottom);
    auto* splitter = new TSplitter(&f);
    splitter->SetParent(&f);
    splitter->SetAlign(TAlign::Bottom);
    splitter->SetHeight(3);
    auto* data = new TPanel(&f);
    data->SetParent(&f);
    data->SetAlign(TAlign::Client);
    auto* group = new TGroupBox(&f);
    group->SetParent(messages);
    group->SetCaption(L"校验信息");
    group->SetAlign(TAlign::Client);
    auto* inside = new TPanel(&f);
    inside->SetParent(group);
    inside->SetAlign(TAlign::Client);
    int moved = 0;
    splitter->OnMoved = [&](TControl&) { ++moved; };
    f.Show();
    PumpUntil([&] { return ::GetForegroundWindow() == f.Handle(); });
    EXPECT_EQ(splitter->Top(), 300 - 135 - 3);
    EXPECT_EQ(data->Height(), 300 - 135 - 3);
    EXPECT_GE(inside->Top(), 12); // below the caption
    EXPECT_LT(inside->Width(), group->Width());

    const POINT grip = splitter->ClientToScreen({200, 1});
    SendMouse(grip);
    SendMouse(grip, MOUSEEVENTF_LEFTDOWN);
    WaitForInput();
    SendMouse({grip.x, grip.y - 40});
    WaitForInput();
    SendMouse({grip.x, grip.y - 40}, MOUSEEVENTF_LEFTUP);
    WaitForInput();
    EXPECT_EQ(messages->Height(), 175);
    EXPECT_EQ(splitter->Top(), 300 - 175 - 3);
    EXPECT_EQ(moved, 1);
    SendMouse({grip.x, grip.y - 40}, MOUSEEVENTF_LEFTDOWN);
    WaitForInput();
    SendMouse({grip.x, 0}); // far up: the data panel keeps its minimum
    WaitForInput();
    SendMouse({grip.x, 0}, MOUSEEVENTF_LEFTUP);
    WaitForInput();
    EXPECT_EQ(data->Height(), splitter->MinSize());

    auto* bar = new TProgressBar(&f);
    bar->SetParent(&f);
    bar->SetRange(0, 50);
    bar->SetPosition(40);
    EXPECT_EQ(bar->Position(), 40);
    bar->SetPosition(99);
    EXPECT_EQ(bar->Position(), 50);
    EXPECT_EQ(::SendMessageW(bar->Handle(), PBM_GETPOS, 0, 0), 50);
}

// Sheets fill the tab control's display area one at a time; Ctrl+Tab from a control on a sheet turns
// the page, over sheets without a tab; a refusing OnChanging keeps the page.
TEST(StandardControls, PageControlTurnsPages) {
    TForm f(nullptr);
    f.SetBounds(150, 150, 360, 260);
    auto* pages = new TPageControl(&f);
    pages->SetParent(&f);
    pages->SetAlign(TAlign::Client);
    std::vector<TTabSheet*> sheets;
    std::vector<TEdit*> edits;
    for (const wchar_t* caption : {L"数据文件(&F)", L"隐藏", L"文件格式(&M)", L"分隔符(&S)"}) {
        auto* sheet = new TTabSheet(&f);
        sheet->SetPageControl(pages);
        sheet->SetCaption(caption);
        auto* edit = Place(new TEdit(&f), sheet, 10, 10, 100, 21);
        sheets.push_back(sheet);
        edits.push_back(edit);
    }
    sheets[1]->SetTabVisible(false);
    int shown = 0, changes = 0;
    bool allow = true;
    sheets[2]->OnShow = [&](TControl&) { ++shown; };
    pages->OnChange = [&](TControl&) { ++changes; };
    pages->OnChanging = [&](TPageControl&, bool& ok) { ok = allow; };
    f.Show();
    PumpUntil([&] { return ::GetForegroundWindow() == f.Handle(); });
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_EQ(::SendMessageW(pages->Handle(), TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(sheets[2]->TabIndex(), 1);
    RECT display = pages->ClientRect();
    ::SendMessageW(pages->Handle(), TCM_ADJUSTRECT, FALSE, LPARAM(&display));
    EXPECT_EQ(sheets[0]->Top(), display.top);
    EXPECT_EQ(sheets[0]->Width(), display.right - display.left);

    edits[0]->SetFocus();
    SendKeyWithCtrl(VK_TAB);
    WaitForInput();
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    EXPECT_TRUE(sheets[2]->Showing());
    EXPECT_FALSE(sheets[0]->Showing());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(changes, 1);
    allow = false;
    edits[2]->SetFocus();
    SendKeyWithCtrl(VK_TAB);
    WaitForInput();
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    allow = true;
    SendKey(L'S', false, true); // the accelerator of 分隔符(&S)
    WaitForInput();
    EXPECT_EQ(pages->ActivePage(), sheets[3]);
    Capture("page-control");
    EXPECT_RAISES(pages->SetActivePageIndex(4), EListError,
                  L"4 is an invalid PageIndex value.  PageIndex must be between 0 and 3");
}

// A report list of schemes: one column filling the width, rows moved up and down, the selection
// moved by the arrows and kept in a new window; a rich edit as a log.
TEST(StandardControls, ListViewAndRichEdit) {
    TForm f(nullptr);
    f.SetBounds(150, 150, 360, 260);
    auto* list = Place(new TListView(&f), &f, 10, 10, 200, 150);
    list->AddColumn({L"方案名称", 50, true});
    list->SetShowColumnHeaders(false);
    list->SetRowSelect(true);
    list->SetReadOnly(true);
    list->SetHideSelection(false);
    for (const wchar_t* name : {L"默认方案", L"月末盘点", L"年度盘点"}) list->AddItem({name});
    std::vector<int> selected;
    list->OnSelectItem = [&](TListView&, int index, bool on) {
        if (on) selected.push_back(index);
    };
    auto* log = Place(new TRichEdit(&f), &f, 220, 10, 130, 150);
    log->SetReadOnly(true);
    f.Show();
    PumpUntil([&] { return ::GetForegroundWindow() == f.Handle(); });
    EXPECT_EQ(::SendMessageW(list->Handle(), LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_GE(::SendMessageW(list->Handle(), LVM_GETCOLUMNWIDTH, 0, 0), 150); // the width of the list

    list->SetItemIndex(0);
    list->SetFocus();
    SendKey(VK_DOWN);
    WaitForInput();
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(selected.back(), 1);
    list->MoveItem(1, 0); // 上移
    EXPECT_EQ(list->Item(0).Caption, L"月末盘点");
    EXPECT_EQ(list->ItemIndex(), 0);
    list->RecreateWnd();
    EXPECT_EQ(list->ItemIndex(), 0);
    wchar_t text[32] = {};
    LVITEMW item{};
    item.pszText = text;
    item.cchTextMax = 32;
    ::SendMessageW(list->Handle(), LVM_GETITEMTEXTW, 0, LPARAM(&item));
    EXPECT_EQ(String(text), L"月末盘点");
    list->DeleteItem(2);
    EXPECT_EQ(list->ItemCount(), 2);
    EXPECT_RAISES(list->Item(2), EListError, L"2");

    log->AppendLine(L"开始传输");
    log->AppendLine(L"共 3 条记录");
    WaitForInput(); // painted, for the picture
    Capture("list-view");
    EXPECT_EQ(log->Lines().Count(), 2);
    EXPECT_EQ(log->Lines().Get(1), L"共 3 条记录");
}

// Typed text follows CharCase; the focus coming by Tab selects the whole text, but not in a memo.
TEST(StandardControls, EditCaseAndAutoSelect) {
    TForm f(nullptr);
    f.SetBounds(150, 150, 300, 200);
    auto* code = Place(new TEdit(&f), &f, 10, 10, 120, 21);
    code->SetCharCase(TEditCharCase::UpperCase);
    auto* name = Place(new TEdit(&f), &f, 10, 40, 120, 21);
    name->SetText(L"办公桌");
    name->SetAlignment(TEditAlignment::Right);
    auto* notes = Place(new TMemo(&f), &f, 10, 70, 120, 60);
    notes->SetText(L"备注");
    f.Show();
    PumpUntil([&] { return ::GetForegroundWindow() == f.Handle(); });
    code->SetFocus();
    SendText(L"ab-1");
    SendKey(VK_TAB);
    WaitForInput();
    EXPECT_EQ(code->Text(), L"AB-1");
    EXPECT_TRUE(name->Focused());
    EXPECT_EQ(name->SelStart(), 0);
    EXPECT_EQ(name->SelLength(), 3);
    EXPECT_TRUE(::GetWindowLongW(name->Handle(), GWL_STYLE) & ES_RIGHT);
    SendKey(VK_TAB);
    WaitForInput();
    EXPECT_TRUE(notes->Focused());
    EXPECT_EQ(notes->SelLength(), 0);
}

// Typing into a mask skips its literals and refuses what does not fit; Backspace blanks; a text
// with or without literals comes back as the mask says; a gap fails the validation.
TEST(StandardControls, MaskEditFollowsItsMask) {
    TForm f(nullptr);
    f.SetBounds(150, 150, 300, 200);
    auto* date = Place(new TMaskEdit(&f), &f, 10, 10, 120, 21);
    date->SetEditMask(L"!9999/99/99;1;_");
    auto* code = Place(new TMaskEdit(&f), &f, 10, 40, 120, 21);
    code->SetEditMask(L">LL-000;0;*");
    Place(new TEdit(&f), &f, 10, 70, 120, 21); // somewhere for the focus to go
    f.Show();
    PumpUntil([&] { return ::GetForegroundWindow() == f.Handle(); });
    EXPECT_EQ(date->EditText(), L"____/__/__");
    date->SetFocus();
    SendText(L"2024x0229");
    WaitForInput();
    EXPECT_EQ(date->EditText(), L"2024/02/29");
    EXPECT_EQ(date->Text(), L"2024/02/29");
    SendKey(VK_BACK);
    WaitForInput();
    EXPECT_EQ(date->EditText(), L"2024/02/2_");
    date->SetText(L"20250101");
    EXPECT_EQ(date->EditText(), L"2025/01/01");

    code->SetFocus();
    SendText(L"ab123");
    WaitForInput();
    EXPECT_EQ(code->EditText(), L"AB-123");
    EXPECT_EQ(code->Text(), L"AB123"); // literals not kept
    SendKey(VK_BACK);
    SendKey(VK_BACK);
    WaitForInput();
    EXPECT_EQ(code->EditText(), L"AB-1**");
    EXPECT_RAISES(code->ValidateEdit(), EMaskError, L"输入的值不完整"); // a required digit is missing
    EXPECT_EQ(code->SelStart(), 4);                                     // the caret is at the gap
    SendText(L"45");
    WaitForInput();
    code->ValidateEdit();
    EXPECT_EQ(code->Text(), L"AB145");
    code->SetEditMask(L"");
    EXPECT_FALSE(code->IsMasked());
}
