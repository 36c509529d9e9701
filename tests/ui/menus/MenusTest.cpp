#include <gtest/gtest.h>

#include "support/Expect.h"
#include "ui/Keys.h"
#include "ui/controls/Timer.h"
#include "ui/forms/Form.h"
#include "ui/menus/PopupMenu.h"

// The right button opens the control's menu; keys choose an item and its OnClick runs once the menu
// is closed. A freed menu lets go of its control.
TEST(Menus, ContextMenuChoosesAnItem) {
    TForm f(nullptr);
    f.SetBorderStyle(TFormBorderStyle::None);
    f.SetBounds(200, 200, 200, 150);
    auto* pad = new TCustomControl(&f);
    pad->SetParent(&f);
    pad->SetBounds(10, 10, 150, 100);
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
    Pump(100);

    // The menu runs a loop of its own; the timer's keys reach it there.
    int step = 0;
    TTimer keys;
    keys.SetInterval(150);
    keys.SetOnTimer([&](TTimer& t) {
        if (step++ == 0) {
            SendKey(VK_DOWN); // 复制
            SendKey(VK_DOWN); // 粘贴, shown but disabled
            SendKey(VK_DOWN); // past the line: 删除
            SendKey(VK_RETURN);
        } else {
            t.SetEnabled(false);
            if (::FindWindowW(L"#32768", nullptr)) SendKey(VK_ESCAPE); // no menu stays open after a failure
        }
    });
    const POINT at = pad->ClientToScreen({40, 30});
    SendMouse(at, MOUSEEVENTF_RIGHTDOWN);
    SendMouse(at, MOUSEEVENTF_RIGHTUP);
    for (int i = 0; i < 40 && chosen.empty(); ++i) Pump(25);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(menu->PopupComponent(), pad);
    ASSERT_EQ(chosen, std::vector<String>{L"删除(&D)"});
    EXPECT_FALSE(menuWasOpen);

    delete menu;
    EXPECT_EQ(pad->PopupMenu(), nullptr);
    SendMouse(at, MOUSEEVENTF_RIGHTDOWN);
    SendMouse(at, MOUSEEVENTF_RIGHTUP);
    Pump(100); // nothing opens, nothing breaks
    EXPECT_EQ(opened, 1);
}
