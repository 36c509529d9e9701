#include <gtest/gtest.h>

#include "support/Expect.h"
#include "ui/Keys.h"
#include "ui/controls/Timer.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"
#include "ui/standard/Button.h"
#include "ui/standard/ComboBox.h"
#include "ui/standard/ListBox.h"
#include "ui/standard/Memo.h"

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
        Notes = Place(new TMemo(this), 10, 10, 180, 80);
        Kind = Place(new TComboBox(this), 10, 100, 180, 21);
        Places = Place(new TListBox(this), 210, 10, 180, 170);
        Ok = Place(new TButton(this), 315, 188, 75, 25);
        Ok->SetCaption(L"确定");
        Ok->SetDefault(true);
        Ok->SetModalResult(mrOk);
        Kind->Items().SetCommaText(L"办公设备,运输工具,房屋");
        Kind->SetSorted(true);
        for (const wchar_t* p : {L"二楼仓库", L"一楼大厅", L"财务室"}) Places->Items().Add(p);
    }
    template <class T> T* Place(T* c, int x, int y, int w, int h) {
        c->SetParent(this);
        c->SetBounds(x, y, w, h);
        return c;
    }
};
} // namespace

// Keys in a modal form: a memo takes Enter as a new line but gives Tab to the form; the edit inside a
// combo box gives Tab on as well; a list box answers the arrows; Enter outside the memo is OK.
TEST(StandardControls, ListsAndMemoTakeTheirKeys) {
    TListsForm f;
    std::vector<std::string> failures;
    int step = 0;
    auto expectFocus = [&](TWinControl* c, const char* what) {
        TWinControl* now = Screen().ActiveControl();
        // The edit inside the combo box is no control of ours; the combo box is the active control.
        if (now != c && !(c == f.Kind && f.ActiveControl() == f.Kind))
            failures.push_back(std::string("focus not on ") + what);
    };
    TTimer script(&f);
    script.SetInterval(150);
    script.SetOnTimer([&](TTimer&) {
        switch (step++) {
        case 0:
            expectFocus(f.Notes, "memo");
            SendText(L"桌面有划痕");
            SendKey(VK_RETURN);
            SendText(L"待修");
            SendKey(VK_TAB);
            break;
        case 1:
            expectFocus(f.Kind, "combo box");
            SendText(L"家具");
            SendKey(VK_TAB);
            break;
        case 2:
            expectFocus(f.Places, "list box");
            SendKey(VK_DOWN);
            SendKey(VK_DOWN);
            SendKey(VK_TAB, true);
            break;
        case 3:
            expectFocus(f.Kind, "combo box after Shift+Tab");
            SendKey(VK_RETURN);
            break;
        default: failures.push_back("Enter did not close the form"); f.SetModalResult(mrAbort);
        }
    });
    EXPECT_EQ(f.ShowModal(), mrOk);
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
