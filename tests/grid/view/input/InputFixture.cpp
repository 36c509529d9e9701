#include "InputFixture.h"

std::ostream& operator<<(std::ostream& os, const TGridField& f) {
    return os << '(' << f.Left << ',' << f.Top << ',' << f.Right << ',' << f.Bottom << ')';
}

TViewForm::TViewForm(int ColCount, int RowCount) : TForm(nullptr) {
    SetCaption(L"资产清单");
    SetPosition(TPosition::ScreenCenter);
    SetClientSize(520, 320);
    View = Place(new TGridView(this), this, 10, 10, 500, 300);
    IGridData& data = *View->GetGridData();
    data.SetColCount(ColCount);
    data.SetRowCount(RowCount);
    data.SetDftColWidth(60);
    data.SetDftRowHeight(20);
    for (int c = 1; c < std::min(ColCount, 6); ++c)
        for (int r = 1; r < std::min(RowCount, 8); ++r) data.SetCellData(c, r, std::to_wstring(c * 100 + r));
}

TViewForm::~TViewForm() = default;

namespace {
// The input messages that this thread has taken from its queue. Each helper waits until the last
// message of what it sent has been taken and handled: on a busy machine input arrives late, and a
// test that went on after a fixed time would find it not yet done.
struct TSeen {
    int Downs = 0, Ups = 0, Wheels = 0;
    UINT LastKeyUp = 0, LastKeyDown = 0;
    int KeyUps = 0, KeyDowns = 0;
    POINT LastMove{-1, -1};
};
TSeen gSeen;
HHOOK gHook = nullptr;

LRESULT CALLBACK WatchInput(int Code, WPARAM Removed, LPARAM Msg) {
    if (Code == HC_ACTION && Removed == PM_REMOVE) {
        const MSG& m = *reinterpret_cast<const MSG*>(Msg);
        switch (m.message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_NCLBUTTONDOWN: ++gSeen.Downs; break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_NCLBUTTONUP: ++gSeen.Ups; break;
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE: gSeen.LastMove = m.pt; break;
        case WM_MOUSEWHEEL: ++gSeen.Wheels; break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            gSeen.LastKeyDown = UINT(m.wParam);
            ++gSeen.KeyDowns;
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            gSeen.LastKeyUp = UINT(m.wParam);
            ++gSeen.KeyUps;
            break;
        }
    }
    return ::CallNextHookEx(gHook, Code, Removed, Msg);
}

// Pumps until the condition holds; input that lands on a window of another program (the desktop
// beyond the form) never shows here, so the wait is bounded.
template <class Done> void WaitSeen(Done&& done) { PumpUntil(done, 3000); }

void HoldKey(WORD K, bool Down) {
    const int before = Down ? gSeen.KeyDowns : gSeen.KeyUps;
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = K;
    i.ki.dwFlags = Down ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &i, sizeof i);
    WaitSeen([&] {
        return Down ? gSeen.KeyDowns > before && gSeen.LastKeyDown == K : gSeen.KeyUps > before && gSeen.LastKeyUp == K;
    });
}

// Sends the key-up of K last; waits until it has been handled.
template <class Send> void KeyAndWait(WORD Last, Send&& send) {
    const int before = gSeen.KeyUps;
    send();
    WaitSeen([&] { return gSeen.KeyUps > before && gSeen.LastKeyUp == Last; });
}
} // namespace

void ViewInput::SetUp() {
    if (!gHook) gHook = ::SetWindowsHookExW(WH_GETMESSAGE, WatchInput, nullptr, ::GetCurrentThreadId());
    FillCopies().clear();
    Commands().clear();
    FForm = std::make_unique<TViewForm>();
    FForm->Show();
    ::SetForegroundWindow(FForm->Handle());
    Pump(100);
    V().SetFocus();
    Pump(30);
}

void ViewInput::TearDown() {
    SendMouse(POINT{0, 0});
    FForm.reset();
    Pump(30);
}

POINT ViewInput::At(int ColNum, int RowNum) {
    const RECT r = V().GetShowRect(ColNum, RowNum, false);
    return V().ClientToScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

POINT ViewInput::At(int ColNum, int RowNum, int Dx, int Dy) {
    const RECT r = V().GetShowRect(ColNum, RowNum, false);
    return V().ClientToScreen({r.left + Dx, r.top + Dy});
}

// A key held with the mouse goes down once the pointer is in place: moving the pointer on the display
// may bring back the display's own idea of the shift keys.
void ViewInput::RightClick(POINT P) {
    MoveTo(P);
    const int ups = gSeen.Ups;
    MouseButtonAt(P, MOUSEEVENTF_RIGHTDOWN);
    MouseButtonAt(P, MOUSEEVENTF_RIGHTUP);
    WaitSeen([&] { return gSeen.Ups > ups; });
}

void ViewInput::Click(POINT P, WORD HeldKey) {
    MoveTo(P);
    if (HeldKey) HoldKey(HeldKey, true);
    const int ups = gSeen.Ups;
    MouseButtonAt(P, MOUSEEVENTF_LEFTDOWN);
    MouseButtonAt(P, MOUSEEVENTF_LEFTUP);
    WaitSeen([&] { return gSeen.Ups > ups; });
    if (HeldKey) HoldKey(HeldKey, false);
}

void ViewInput::DoubleClick(POINT P) {
    const int ups = gSeen.Ups;
    MouseButtonAt(P, MOUSEEVENTF_LEFTDOWN);
    MouseButtonAt(P, MOUSEEVENTF_LEFTUP);
    MouseButtonAt(P, MOUSEEVENTF_LEFTDOWN);
    MouseButtonAt(P, MOUSEEVENTF_LEFTUP);
    WaitSeen([&] { return gSeen.Ups >= ups + 2; });
}

void ViewInput::Press(POINT P) {
    const int downs = gSeen.Downs;
    MouseButtonAt(P, MOUSEEVENTF_LEFTDOWN);
    WaitSeen([&] { return gSeen.Downs > downs; });
}

// Waits until a move to the point has been handled, and Ms more for the drag timer's steps.
void ViewInput::MoveTo(POINT P, int Ms) {
    SendMouse(P);
    WaitSeen([&] { return gSeen.LastMove.x == P.x && gSeen.LastMove.y == P.y; });
    if (Ms > 0) Pump(Ms);
}

void ViewInput::Release(POINT P) {
    const int ups = gSeen.Ups;
    MouseButtonAt(P, MOUSEEVENTF_LEFTUP);
    WaitSeen([&] { return gSeen.Ups > ups; });
}

void ViewInput::Drag(POINT From, POINT To, WORD HeldKey) {
    MoveTo(From);
    if (HeldKey) HoldKey(HeldKey, true);
    Press(From);
    // Through a point on the way, as a hand moves.
    MoveTo(POINT{(From.x + To.x) / 2, (From.y + To.y) / 2});
    MoveTo(To);
    Release(To);
    if (HeldKey) HoldKey(HeldKey, false);
}

void ViewInput::Key(WORD K, bool Shift, bool Alt) {
    KeyAndWait(Shift ? VK_SHIFT : Alt ? VK_MENU : K, [&] { SendKey(K, Shift, Alt); });
}

void ViewInput::CtrlKey(WORD K, bool Shift) {
    if (Shift) HoldKey(VK_SHIFT, true);
    KeyAndWait(VK_CONTROL, [&] { SendKeyWithCtrl(K); });
    if (Shift) HoldKey(VK_SHIFT, false);
}

void ViewInput::Wheel(int Notches) {
    const int wheels = gSeen.Wheels;
    INPUT wheel{};
    wheel.type = INPUT_MOUSE;
    wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
    const int delta = -WHEEL_DELTA * Notches;
    wheel.mi.mouseData = DWORD(delta);
    ::SendInput(1, &wheel, sizeof wheel);
    WaitSeen([&] { return gSeen.Wheels > wheels; });
}
