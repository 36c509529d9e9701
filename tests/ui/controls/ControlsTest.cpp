#include <gtest/gtest.h>

#include "support/Expect.h"
#include "ui/Keys.h"
#include "ui/controls/CustomControl.h"
#include "ui/controls/Timer.h"
#include "ui/standard/CheckBox.h"
#include "ui/standard/Edit.h"

namespace {
int alive = 0;
struct TCounted : TCustomControl {
    explicit TCounted(TComponent* owner) : TCustomControl(owner) { ++alive; }
    ~TCounted() override { --alive; }
    std::function<void(TMessage&)> OnMessage;
    void WndProc(TMessage& m) override {
        if (OnMessage && m.Msg == WM_APP + 1) return OnMessage(m);
        TCustomControl::WndProc(m);
    }
};
TCounted* Child(TComponent* owner, TWinControl* parent, int l = 0, int t = 0, int w = 10, int h = 10) {
    auto* c = Place(new TCounted(owner), parent, l, t, w, h);
    return c;
}
} // namespace

// An owner frees what it owns; a parent frees its children; a control freed by anyone leaves both
// lists, so nothing is freed twice.
TEST(Controls, OwnersAndParentsFreeOnce) {
    {
        TCounted owner(nullptr);
        TCounted* panel = Child(&owner, &owner);
        TCounted* a = Child(&owner, panel);
        Child(nullptr, panel); // owned by nobody: its parent frees it
        Child(&owner, a);
        EXPECT_EQ(alive, 5);
        EXPECT_EQ(owner.ComponentCount(), 3);
        delete a; // with its own child
        EXPECT_EQ(alive, 3);
        EXPECT_EQ(owner.ComponentCount(), 1);
        EXPECT_EQ(panel->ControlCount(), 1);
        owner.Handle();
    }
    EXPECT_EQ(alive, 0);
}

// Windows are made when first needed, parents first; a new window keeps what the old one held, and
// the creation hook sees every window made.
TEST(Controls, WindowsAreMadeOnNeedAndAgain) {
    std::vector<TWinControl*> created;
    SetCreationHook([&](TWinControl& c) { created.push_back(&c); });
    TCounted form(nullptr);
    TEdit* edit = new TEdit(&form);
    edit->SetParent(&form);
    TCheckBox* check = new TCheckBox(&form);
    check->SetParent(&form);
    edit->SetText(L"资产");
    check->SetChecked(true);
    EXPECT_FALSE(form.HandleAllocated());
    HWND wnd = edit->Handle();
    EXPECT_TRUE(form.HandleAllocated());
    EXPECT_EQ(::GetParent(wnd), form.Handle());
    EXPECT_EQ(created.size(), 3u);
    ::SetWindowTextW(wnd, L"资产卡片"); // typed into the window
    form.RecreateWnd();
    EXPECT_NE(form.Handle(), nullptr);
    EXPECT_EQ(edit->Text(), L"资产卡片");
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(created.size(), 6u);
    EXPECT_EQ(FindControl(edit->Handle()), edit);
    SetCreationHook(nullptr);
}

// Overlapping siblings stack in the order they were added, also when their windows are made again;
// a child added later goes below them.
TEST(Controls, SiblingsKeepTheirStackingWhenMadeAgain) {
    TCounted parent(nullptr);
    TWinControl* under = Child(&parent, &parent, 0, 0, 50, 50);
    TWinControl* bar = Child(&parent, &parent, 0, 0, 50, 10);
    TWinControl* label = Child(&parent, &parent, 0, 5, 50, 10);
    auto stack = [&] {
        std::vector<TWinControl*> order;
        for (HWND w = ::GetWindow(parent.Handle(), GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
            order.push_back(FindControl(w));
        return order;
    };
    const std::vector<TWinControl*> made{under, bar, label};
    EXPECT_EQ(stack(), made);
    parent.RecreateWnd();
    EXPECT_EQ(stack(), made);
    TWinControl* late = Child(&parent, &parent, 0, 0, 50, 50);
    late->HandleNeeded();
    EXPECT_EQ(stack(), (std::vector<TWinControl*>{under, bar, label, late}));
}

// A window that is not one of ours is never taken for a control: not a system window, not one of our
// class made without a control, not one that another library's copy of this code marked.
TEST(Controls, ForeignWindowsAreNotOurs) {
    HWND button = ::CreateWindowExW(0, L"BUTTON", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND bare = ::CreateWindowExW(0, ControlClassName(), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  ModuleInstance(), nullptr);
    ASSERT_TRUE(button && bare);
    TCounted other(nullptr);
    ::SetPropW(button, L"VtControl", &other);
    ::SetPropW(button, L"VtControl10000000", &other);
    EXPECT_EQ(FindControl(button), nullptr);
    EXPECT_EQ(FindControl(bare), nullptr);
    EXPECT_EQ(::SendMessageW(bare, WM_APP + 1, 0, 0), 0); // answered by the default procedure
    ::RemovePropW(button, L"VtControl");
    ::RemovePropW(button, L"VtControl10000000");
    ::DestroyWindow(button);
    ::DestroyWindow(bare);
}

// No exception leaves a window procedure: the installed handler sees it and the sender gets 0; a
// silent stop is seen by nobody.
TEST(Controls, ExceptionsStopAtTheWindowProcedure) {
    std::vector<String> shown;
    SetExceptionHandler([&](const std::exception& e) {
        auto* ours = dynamic_cast<const Exception*>(&e);
        shown.push_back(ours ? ours->Message() : FromUtf8(e.what()));
    });
    TCounted c(nullptr);
    int kind = 0;
    c.OnMessage = [&](TMessage& m) {
        m.Result = 7;
        if (kind == 0) throw Exception(L"读入失败");
        if (kind == 1) throw EAbort(L"");
        throw std::logic_error("bad state");
    };
    for (kind = 0; kind < 3; ++kind) EXPECT_EQ(::SendMessageW(c.Handle(), WM_APP + 1, 0, 0), 0);
    EXPECT_EQ(shown, (std::vector<String>{L"读入失败", L"bad state"}));
    SetExceptionHandler(nullptr);
}

// Children laid out by Align in the order top, bottom, left, right, client; anchored children keep
// their distances when the parent grows, and the bevels take their part of the client area.
TEST(Controls, AlignmentAnchorsAndBevels) {
    TCounted parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    TCounted* client = Child(&parent, &parent, 0, 0, 5, 5);
    client->SetAlign(TAlign::Client);
    TCounted* top = Child(&parent, &parent, 0, 0, 5, 20);
    top->SetAlign(TAlign::Top);
    TCounted* left = Child(&parent, &parent, 0, 0, 30, 5);
    left->SetAlign(TAlign::Left);
    TCounted* bottom = Child(&parent, &parent, 0, 0, 5, 10);
    bottom->SetAlign(TAlign::Bottom);
    TCounted* stretch = Child(&parent, &parent, 40, 30, 100, 20);
    stretch->SetAnchors(TAnchorKind::Left | TAnchorKind::Right | TAnchorKind::Top);
    TCounted* corner = Child(&parent, &parent, 150, 60, 40, 20);
    corner->SetAnchors(TAnchorKind::Right | TAnchorKind::Bottom);
    auto rect = [](TControl* c) { return std::vector<int>{c->Left(), c->Top(), c->Width(), c->Height()}; };
    EXPECT_EQ(rect(top), (std::vector<int>{0, 0, 200, 20}));
    EXPECT_EQ(rect(bottom), (std::vector<int>{0, 90, 200, 10}));
    EXPECT_EQ(rect(left), (std::vector<int>{0, 20, 30, 70}));
    EXPECT_EQ(rect(client), (std::vector<int>{30, 20, 170, 70}));
    parent.SetBounds(0, 0, 260, 130);
    EXPECT_EQ(rect(client), (std::vector<int>{30, 20, 230, 100}));
    EXPECT_EQ(rect(stretch), (std::vector<int>{40, 30, 160, 20}));
    EXPECT_EQ(rect(corner), (std::vector<int>{210, 90, 40, 20}));
    parent.Handle(); // the same with a window
    parent.SetBounds(0, 0, 200, 100);
    EXPECT_EQ(rect(corner), (std::vector<int>{150, 60, 40, 20}));

    parent.SetBevelKind(TBevelKind::Flat);
    parent.SetBevelWidth(2);
    parent.SetBorderWidth(1);
    RECT r = parent.ClientRect();
    EXPECT_EQ(r.right, 200 - 2 * (1 + 2 + 2));
    EXPECT_EQ(top->Width(), r.right);
}

TEST(Controls, FontAndColourComeFromTheParent) {
    TCounted parent(nullptr);
    TCounted* child = Child(&parent, &parent);
    child->SetParentColor(true);
    parent.Font().SetName(L"黑体");
    parent.SetColor(clInfoBk);
    EXPECT_EQ(child->Font().Name(), L"黑体");
    EXPECT_EQ(child->Color(), clInfoBk);
    child->SetColor(clWindow); // its own now
    parent.SetColor(clBtnFace);
    EXPECT_EQ(child->Color(), clWindow);
    EXPECT_FALSE(child->ParentColor());
}

// Idle handlers run once the queue is empty after a request; timers call until stopped.
TEST(Controls, IdleHandlersAndTimers) {
    int idle = 0, ticks = 0;
    int id = AddIdleHandler([&] { ++idle; });
    RequestIdle();
    RequestIdle(); // one request pending is enough
    Pump(50);
    EXPECT_EQ(idle, 1);
    Pump(50);
    EXPECT_EQ(idle, 1);
    RemoveIdleHandler(id);
    RequestIdle();
    Pump(50);
    EXPECT_EQ(idle, 1);

    TTimer timer;
    timer.SetInterval(10);
    timer.SetOnTimer([&](TTimer& t) {
        if (++ticks == 3) t.SetEnabled(false);
    });
    Pump(300);
    EXPECT_EQ(ticks, 3);
}
