#include <gtest/gtest.h>

#include "support/Expect.h"
#include "ui/Script.h"
#include "ui/forms/Form.h"
#include "ui/menus/PopupMenu.h"

// The right button opens the control's menu; keys choose an item and its OnClick runs once the menu
// is closed. A freed menu lets go of its control.
TEST(Menus, ContextMenuChoosesAnItem) {
    TForm f(nullptr);
    f.SetBorderStyle(TFormBorderStyle::None);
    f.SetBounds(200, 200, 200, 150);
    auto* pad = Place(new TCustomControl(&f), &f, 10, 10, 150, 100);
    auto* menu = new TPopupMenu(&f);
    std::vector<String> chosen;
    bool menuWasOpen = false;
    auto record = [&](TMenuItem& item) {
        chosen.push_back(item.Caption);
        menuWasOpen = ::FindWindowW(L"#32768", nullptr) && ::IsWindowVisible(::FindWindowW(L"#32768", nullptr));
    };
    menu->Items().Add(L"复制(&C)", record);
    menu->Items().Add(L"粘贴(&P)", record).Enabled = false;
    menu->Items().Add(L"-");
    menu->Items().Add(L"删除(&D)", record);
    int opened = 0;
    menu->OnPopup = [&](TPopupMenu&) { ++opened; };
    pad->SetPopupMenu(menu);
    f.Show();
    PumpUntil([&] { return ::GetForegroundWindow() == f.Handle(); });

    // The menu runs a loop of its own; the script's keys reach it there, once it shows.
    const auto menuShown = [] {
        return ::FindWindowW(L"#32768", nullptr) && ::IsWindowVisible(::FindWindowW(L"#32768", nullptr));
    };
    TScript keys([&](TScript& s) {
        if (s.Step() == 0) {
            if (!s.Ready(menuShown())) return;
            SendKey(VK_DOWN); // 复制
            SendKey(VK_DOWN); // 粘贴, shown but disabled
            SendKey(VK_DOWN); // past the line: 删除
            SendKey(VK_RETURN);
        } else {
            s.Finish();
            if (menuShown()) SendKey(VK_ESCAPE); // no menu stays open after a failure
        }
    });
    const POINT at = pad->ClientToScreen({40, 30});
    SendMouse(at, MOUSEEVENTF_RIGHTDOWN);
    SendMouse(at, MOUSEEVENTF_RIGHTUP);
    PumpUntil([&] { return !chosen.empty(); });
    WaitForInput();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(menu->PopupComponent(), pad);
    ASSERT_EQ(chosen, std::vector<String>{L"删除(&D)"});
    EXPECT_FALSE(menuWasOpen);

    delete menu;
    EXPECT_EQ(pad->PopupMenu(), nullptr);
    SendMouse(at, MOUSEEVENTF_RIGHTDOWN);
    SendMouse(at, MOUSEEVENTF_RIGHTUP);
    WaitForInput(); // nothing opens, nothing breaks
    EXPECT_EQ(opened, 1);
}
