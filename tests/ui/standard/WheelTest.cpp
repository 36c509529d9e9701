// The mouse wheel over Windows' own controls: the control under the pointer scrolls itself, and a
// control that cannot scroll leaves the wheel to its parent.
#include <gtest/gtest.h>

#include "ui/Keys.h"
#include "ui/forms/Form.h"
#include "ui/standard/ListBox.h"
#include "ui/standard/Memo.h"

namespace {
void Wheel(TWinControl& over, int notches) {
    RECT r;
    ::GetWindowRect(over.Handle(), &r);
    SendMouse(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    INPUT i{};
    i.type = INPUT_MOUSE;
    i.mi.dwFlags = MOUSEEVENTF_WHEEL;
    i.mi.mouseData = static_cast<DWORD>(-notches) * WHEEL_DELTA;
    ::SendInput(1, &i, sizeof i);
}

struct TWheelForm : TForm {
    TMemo* Notes;
    TListBox* Places;
    int FormWheels = 0;
    TWheelForm() : TForm(nullptr) {
        SetCaption(L"滚轮");
        SetBounds(100, 100, 420, 240);
        Notes = Place(new TMemo(this), this, 10, 10, 180, 120);
        Places = Place(new TListBox(this), this, 210, 10, 180, 120);
        String text;
        for (int i = 0; i < 60; ++i) {
            text += L"第" + std::to_wstring(i) + L"行\r\n";
            Places->Items().Add(L"存放地点" + std::to_wstring(i));
        }
        Notes->SetText(text);
    }
};
} // namespace

TEST(Wheel, TurnsTheMemoAndTheListBoxUnderThePointer) {
    TWheelForm f;
    f.Show();
    ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(f.Handle()) != 0; }));
    ::SetForegroundWindow(f.Handle());
    f.Notes->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == f.Notes->Handle(); }));

    Wheel(*f.Notes, 2);
    EXPECT_TRUE(PumpUntil([&] { return ::SendMessageW(f.Notes->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0) > 0; }))
        << "the memo did not scroll";
    f.Places->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == f.Places->Handle(); }));
    Wheel(*f.Places, 2);
    EXPECT_TRUE(PumpUntil([&] { return ::SendMessageW(f.Places->Handle(), LB_GETTOPINDEX, 0, 0) > 0; }))
        << "the list box did not scroll";
}
