#include <gtest/gtest.h>

#include <cstdlib>

#include "Probes.h"
#include "support/DialogWatcher.h"
#include "support/Expect.h"
#include "ui/Script.h"
#include "ui/Windows.h"
#include "ui/controls/Timer.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"
#include "ui/graphics/Bitmap.h"
#include "ui/standard/Button.h"
#include "ui/standard/CheckBox.h"
#include "ui/standard/Edit.h"
#include "ui/standard/Label.h"
#include "ui/standard/Panel.h"

namespace {

// A small entry form: two labelled edits, a check box, and OK and Cancel on a panel at the bottom.
struct TEntryForm : TForm {
    TLabel* NameLabel;
    TEdit* Name;
    TLabel* CodeLabel;
    TEdit* Code;
    TCheckBox* Counted;
    TPanel* Buttons;
    TButton* Ok;
    TButton* Cancel;
    TTimer* Blink;

    TEntryForm() : TForm(nullptr) {
        SetCaption(L"资产登记");
        SetBorderStyle(TFormBorderStyle::Dialog);
        SetPosition(TPosition::ScreenCenter);
        SetClientSize(360, 150);
        NameLabel = Make<TLabel>(this, 12, 16, 0, 0, L"资产名称(&N)：");
        Name = Make<TEdit>(this, 110, 12, 230, 21, L"");
        NameLabel->SetFocusControl(Name);
        CodeLabel = Make<TLabel>(this, 12, 46, 0, 0, L"资产编号(&C)：");
        Code = Make<TEdit>(this, 110, 42, 230, 21, L"");
        CodeLabel->SetFocusControl(Code);
        Counted = Make<TCheckBox>(this, 110, 74, 200, 17, L"已盘点(&D)");
        Buttons = Make<TPanel>(this, 0, 0, 0, 41, L"");
        Buttons->SetAlign(TAlign::Bottom);
        Ok = Make<TButton>(Buttons, 190, 8, 75, 25, L"确定");
        Ok->SetDefault(true);
        Ok->SetModalResult(mrOk);
        Ok->SetAnchors(TAnchorKind::Right | TAnchorKind::Top);
        Cancel = Make<TButton>(Buttons, 272, 8, 75, 25, L"取消");
        Cancel->SetCancel(true);
        Cancel->SetModalResult(mrCancel);
        Cancel->SetAnchors(TAnchorKind::Right | TAnchorKind::Top);
        Blink = new TTimer(this);
        Blink->SetInterval(50);
        Blink->SetOnTimer([this](TTimer&) { ++Ticks; });
        OnPaint = [](TCustomControl& self) { self.Canvas().TextOut(12, 94, L"请核对后确定"); };
    }
    template <class T> T* Make(TWinControl* parent, int x, int y, int w, int h, StringView caption) {
        auto* c = new T(this);
        c->SetParent(parent);
        c->SetCaption(caption);
        if (w)
            c->SetBounds(x, y, w, h);
        else
            c->SetBounds(x, y, c->Width(), c->Height());
        return c;
    }
    int Ticks = 0;
};

} // namespace

// Creating, showing and freeing a form with its controls, timer and painting leaves no window, GDI
// object or memory behind.
TEST(Forms, CreatingAndFreeingLeavesNothingBehind) {
    auto cycle = [] {
        auto* f = new TEntryForm;
        f->Show();
        f->Name->SetText(L"办公桌");
        f->Update();
        Application().ProcessMessages();
        delete f;
        Application().ProcessMessages();
    };
    for (int i = 0; i < 5; ++i) cycle();
    const int windows = ThreadWindowCount(), gdi = GdiObjectCount();
    const long long bytes = LiveHeapBytes();
    {
        TEntryForm alive; // the probes do see a form
        alive.Show();
        EXPECT_GT(ThreadWindowCount(), windows + 8);
        EXPECT_GT(LiveHeapBytes(), bytes);
    }
    Application().ProcessMessages();
    for (int i = 0; i < 500; ++i) cycle();
    EXPECT_EQ(ThreadWindowCount(), windows);
    EXPECT_EQ(GdiObjectCount(), gdi);
    EXPECT_EQ(LiveHeapBytes(), bytes);
    EXPECT_EQ(Screen().FormCount(), 0);
}

// An exception in an event handler is shown in a message box and goes no further: not through the
// system's dispatch of a click, a key or a timer.
TEST(Forms, ExceptionInHandlerIsShownAndStopsThere) {
    TDialogWatcher watcher;
    Application().SetTitle(L"盘点");
    TEntryForm f;
    f.Ok->OnClick = [](TControl&) { throw Exception(L"处理程序出错：资产编号重复"); };
    f.Name->OnKeyDown = [](TWinControl&, WORD& key, TShiftState) {
        if (key == VK_F2) throw EConvertError(L"“abc”不是有效的数字");
    };
    f.Show();
    ::SendMessageW(f.Ok->Handle(), BM_CLICK, 0, 0);
    ASSERT_EQ(watcher.Seen().size(), 1u); // the click returned after the box
    f.Name->SetFocus();
    SendKey(VK_F2);
    PumpUntil([&] { return watcher.Seen().size() >= 2; });
    bool fired = false;
    TTimer timer;
    timer.SetInterval(10);
    timer.SetOnTimer([&](TTimer& t) {
        t.SetEnabled(false);
        fired = true;
        throw std::runtime_error("timer failed");
    });
    PumpUntil([&] { return watcher.Seen().size() >= 3; });
    EXPECT_TRUE(fired);
    auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 3u);
    const wchar_t* texts[] = {L"处理程序出错：资产编号重复", L"“abc”不是有效的数字", L"timer failed"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].Caption, L"盘点");
        EXPECT_EQ(seen[i].Text, texts[i]);
        EXPECT_EQ(seen[i].Button, IDOK);
    }
    EXPECT_GT(f.Ticks, 0); // the form's own timer kept running
}

// Real keys through the system's input queue, in a modal loop: Tab and Shift+Tab move the focus in
// tab order, Chinese text arrives, Space checks, an accelerator focuses, Enter closes with OK.
TEST(Forms, ModalFormIsDrivenByKeys) {
    TEntryForm f;
    std::vector<std::string> failures;
    auto expectFocus = [&](TWinControl* c, const char* what) {
        if (Screen().ActiveControl() != c) failures.push_back(std::string("focus not on ") + what);
    };
    const TModalResult result = ShowModalWith(f, [&](TScript& s) {
        switch (s.Step()) {
        case 0:
            if (!s.Ready(Screen().ActiveControl() == f.Name && ::GetForegroundWindow() == f.Handle())) return;
            expectFocus(f.Name, "name");
            SendText(L"办公桌");
            SendKey(VK_TAB);
            break;
        case 1:
            if (!s.Ready(Screen().ActiveControl() == f.Code)) return;
            expectFocus(f.Code, "code");
            SendText(L"A001");
            SendKey(VK_TAB);
            break;
        case 2:
            if (!s.Ready(Screen().ActiveControl() == f.Counted)) return;
            expectFocus(f.Counted, "check box");
            SendKey(VK_SPACE);
            SendKey(VK_TAB, true);
            break;
        case 3:
            if (!s.Ready(Screen().ActiveControl() == f.Code)) return;
            expectFocus(f.Code, "code after Shift+Tab");
            SendKey(L'N', false, true);
            break;
        case 4:
            if (!s.Ready(Screen().ActiveControl() == f.Name)) return;
            expectFocus(f.Name, "name after Alt+N");
            Capture("entry-form");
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
    EXPECT_EQ(f.Name->Text(), L"办公桌");
    EXPECT_EQ(f.Code->Text(), L"A001");
    EXPECT_TRUE(f.Counted->Checked());
    EXPECT_FALSE(f.Visible());
}

// Layout: the bottom panel spans the client area, right-anchored buttons follow its width, and a
// label is as wide as its Chinese caption (12 pixels a character at 宋体 9 pt).
TEST(Forms, AlignmentAnchorsAndCaptionsFit) {
    TEntryForm f;
    f.Show();
    EXPECT_EQ(f.Buttons->Width(), 360);
    EXPECT_EQ(f.Buttons->Top(), 150 - 41);
    f.SetClientSize(460, 150);
    EXPECT_EQ(f.Buttons->Width(), 460);
    EXPECT_EQ(f.Cancel->Left(), 372);
    EXPECT_EQ(f.Ok->Left(), 290);
    // 资产名称 and ： at 12 pixels, (N) at 6; the & is not drawn. DrawText may add a pixel of overhang.
    EXPECT_GE(f.NameLabel->Width(), 4 * 12 + 3 * 6 + 12);
    EXPECT_LE(f.NameLabel->Width(), 4 * 12 + 3 * 6 + 12 + 2);
    EXPECT_GE(f.NameLabel->Height(), 12);
    f.Font().SetHeight(-16);
    EXPECT_EQ(f.Name->Font().Height(), -16); // inherited
    f.Code->Font().SetHeight(-12);
    f.Font().SetHeight(-14);
    EXPECT_EQ(f.Code->Font().Height(), -12); // its own font now
    EXPECT_EQ(f.Name->Font().Height(), -14);
}

// The real mouse: the control's cursor over it, its hint after the pause, presses and releases with
// client coordinates, a click only when released over it, a double click, and the capture of a drag.
TEST(Forms, MouseCursorsHintsAndCapture) {
    TForm f(nullptr);
    f.SetBorderStyle(TFormBorderStyle::None);
    f.SetBounds(100, 100, 300, 200);
    auto* pad = new TCustomControl(&f);
    pad->SetParent(&f);
    pad->SetBounds(20, 20, 120, 80);
    pad->SetCursor(crHandPoint);
    pad->SetHint(L"双击打开资产卡片");
    pad->SetShowHint(true);
    std::vector<POINT> downs, ups;
    int clicks = 0, doubles = 0;
    bool captured = false;
    pad->OnMouseDown = [&](TControl&, TMouseButton, TShiftState, int x, int y) {
        downs.push_back({x, y});
        pad->SetMouseCapture(true);
    };
    pad->OnMouseUp = [&](TControl&, TMouseButton, TShiftState, int x, int y) {
        ups.push_back({x, y});
        captured = pad->MouseCapture();
        pad->SetMouseCapture(false);
    };
    pad->OnClick = [&](TControl&) { ++clicks; };
    pad->OnDblClick = [&](TControl&) { ++doubles; };
    f.Show();
    Application().HintPause = 100;
    PumpUntil([&] { return ::GetForegroundWindow() == f.Handle(); });

    const POINT inside = pad->ClientToScreen({30, 40});
    SendMouse({inside.x - 5, inside.y});
    SendMouse(inside);
    EXPECT_TRUE(PumpUntil([&] { return ThreadWindowByText(pad->Hint()) != nullptr; })) << "no hint shown";
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));

    SendMouse(inside, MOUSEEVENTF_LEFTDOWN);
    SendMouse(inside, MOUSEEVENTF_LEFTUP);
    WaitForInput();
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].x, 30);
    EXPECT_EQ(downs[0].y, 40);
    EXPECT_EQ(clicks, 1);
    // Two clicks sent at once fall within the double-click time however slowly they are handled.
    for (int i = 0; i < 2; ++i) {
        SendMouse(inside, MOUSEEVENTF_LEFTDOWN);
        SendMouse(inside, MOUSEEVENTF_LEFTUP);
    }
    WaitForInput();
    EXPECT_EQ(doubles, 1);

    // Pressed inside, released far outside: the control still hears the release, and no click comes.
    clicks = 0;
    SendMouse(inside, MOUSEEVENTF_LEFTDOWN);
    PumpUntil([&] { return pad->MouseCapture(); });
    SendMouse({inside.x + 400, inside.y + 300});
    SendMouse({inside.x + 400, inside.y + 300}, MOUSEEVENTF_LEFTUP);
    WaitForInput();
    EXPECT_TRUE(captured);
    EXPECT_EQ(ups.back().x, 430);
    EXPECT_EQ(ups.back().y, 340);
    EXPECT_EQ(clicks, 0);
    Application().CancelHint();
}

// The mouse leaving a control is told once for every time it came: also when the system's
// WM_MOUSELEAVE never arrives (its tracking dropped) or arrives late; a control freed under the mouse
// is forgotten.
TEST(Forms, MouseLeaveIsToldOnceForEveryEntry) {
    TForm f(nullptr);
    f.SetBorderStyle(TFormBorderStyle::None);
    f.SetBounds(100, 100, 300, 200);
    auto* pad = new TCustomControl(&f);
    pad->SetParent(&f);
    pad->SetBounds(20, 20, 120, 80);
    int enters = 0, leaves = 0;
    pad->OnMouseEnter = [&](TControl&) { ++enters; };
    pad->OnMouseLeave = [&](TControl&) { ++leaves; };
    f.Show();
    const POINT inside = pad->ClientToScreen({30, 40}), outside{inside.x + 500, inside.y + 400};
    SendMouse(outside);
    WaitForInput();

    // A move reaches the control while the pointer is elsewhere, and the system's tracking is lost.
    ::SendMessageW(pad->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(30, 40));
    ASSERT_EQ(enters, 1);
    TRACKMOUSEEVENT cancel{sizeof cancel, TME_CANCEL | TME_LEAVE, pad->Handle(), 0};
    ::TrackMouseEvent(&cancel);
    MSG dropped;
    while (::PeekMessageW(&dropped, pad->Handle(), WM_MOUSELEAVE, WM_MOUSELEAVE, PM_REMOVE)) {
    }
    PumpUntil([&] { return leaves == 1; });
    EXPECT_EQ(leaves, 1) << "no leave without the system's message";
    ::PostMessageW(pad->Handle(), WM_MOUSELEAVE, 0, 0); // the system's, late
    WaitForInput();                                     // the posted message comes before the input
    EXPECT_EQ(leaves, 1);

    // The real pointer in and out: as many leaves as entries, none twice.
    SendMouse(inside);
    PumpUntil([&] { return enters >= 2; });
    WaitForInput();
    EXPECT_GE(enters, 2);
    EXPECT_EQ(leaves, enters - 1);
    SendMouse(outside);
    PumpUntil([&] { return leaves == enters; });
    EXPECT_EQ(leaves, enters);

    ::SendMessageW(pad->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(30, 40));
    const int left = leaves;
    delete pad;
    Pump(300); // a few rounds of the timer that watches the pointer: nothing may come of it
    EXPECT_EQ(leaves, left);
}

// With KeyPreview the form sees every key of its controls first, typed characters and released keys
// too: it may change or consume them before the control does.
TEST(Forms, KeyPreviewSeesCharactersAndReleasesFirst) {
    TEntryForm f;
    std::vector<WORD> released;
    f.OnKeyPress = [](TWinControl&, wchar_t& c) {
        if (c == L'资') c = L'盘';
        if (c == L'x') c = 0;
    };
    f.OnKeyUp = [&](TWinControl&, WORD& key, TShiftState) {
        released.push_back(key);
        if (key == VK_F3) key = 0;
    };
    int controlReleases = 0;
    f.Name->OnKeyUp = [&](TWinControl&, WORD&, TShiftState) { ++controlReleases; };
    f.Show();
    ::SetForegroundWindow(f.Handle());
    f.Name->SetFocus();
    SendText(L"资x产");
    WaitForInput();
    EXPECT_EQ(f.Name->Text(), L"资x产"); // no preview yet
    EXPECT_TRUE(released.empty());
    f.Name->SetText(L"");
    controlReleases = 0;
    f.SetKeyPreview(true);
    SendText(L"资x产");
    SendKey(VK_F3);
    WaitForInput();
    EXPECT_EQ(f.Name->Text(), L"盘产");
    ASSERT_FALSE(released.empty());
    EXPECT_EQ(released.back(), VK_F3);
    EXPECT_EQ(controlReleases, int(released.size()) - 1); // all but the one the form consumed
}

// A key handler that fails in the key handling of a message loop (ours or a host's, which hands
// keys to PreTranslateMessage) is shown once; the key is used up and the loop goes on.
TEST(Forms, ExceptionInKeyHandlerOfTheLoopIsShownOnce) {
    TDialogWatcher watcher;
    TEntryForm f;
    int calls = 0;
    f.Name->OnKeyDown = [&](TWinControl&, WORD& key, TShiftState) {
        if (key == VK_F2) ++calls, throw Exception(L"按键处理出错");
    };
    f.Show();
    f.Name->SetFocus();
    MSG msg{f.Name->Handle(), WM_KEYDOWN, VK_F2, 1};
    bool handled = false;
    EXPECT_NO_THROW(handled = Application().PreTranslateMessage(msg));
    EXPECT_TRUE(handled);
    WaitForInput();
    EXPECT_EQ(calls, 1);
    auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Text, L"按键处理出错");
}

// A form docked into a window that is none of ours fills its client area and keeps Tab inside.
TEST(Forms, DockedFormFillsAForeignWindow) {
    HWND host = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 50, 50, 420, 260, nullptr, nullptr, nullptr,
                                  nullptr);
    ASSERT_TRUE(host);
    {
        TEntryForm page;
        page.SetBorderStyle(TFormBorderStyle::None);
        page.SetParentWindow(host);
        page.SetAlign(TAlign::Client);
        page.Show();
        EXPECT_EQ(::GetParent(page.Handle()), host);
        EXPECT_EQ(page.Width(), 420);
        EXPECT_EQ(page.Buttons->Width(), 420);
        ::SetForegroundWindow(host);
        page.Code->SetFocus();
        SendKey(VK_TAB);
        PumpUntil([&] { return Screen().ActiveControl() == page.Counted; });
        EXPECT_EQ(Screen().ActiveControl(), page.Counted);
        EXPECT_EQ(page.ActiveControl(), page.Counted);
        EXPECT_EQ(GetParentForm(page.Counted), &page);

        // The host's own loop with its dialog manager: our keys go first, so Tab moves in our order
        // and Enter reaches our default button.
        bool okClicked = false;
        page.Ok->OnClick = [&](TControl&) { okClicked = true; };
        THostLoop hostLoop(
            [&](MSG& msg) { return Application().PreTranslateMessage(msg) || ::IsDialogMessageW(host, &msg); });
        SendKey(VK_TAB, true);
        PumpUntil([&] { return Screen().ActiveControl() == page.Code; });
        EXPECT_EQ(Screen().ActiveControl(), page.Code);
        SendText(L"B7");
        SendKey(VK_RETURN);
        WaitForInput();
        EXPECT_EQ(page.Code->Text(), L"B7");
        EXPECT_TRUE(okClicked);
    }
    EXPECT_EQ(::GetWindow(host, GW_CHILD), nullptr);
    ::DestroyWindow(host);
}
