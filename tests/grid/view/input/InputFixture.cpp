#include "InputFixture.h"

std::ostream& operator<<(std::ostream& os, const TGridField& f) {
    return os << '(' << f.Left << ',' << f.Top << ',' << f.Right << ',' << f.Bottom << ')';
}

TViewForm::TViewForm(int ColCount, int RowCount) : TForm(nullptr) {
    SetCaption(L"资产清单");
    SetPosition(TPosition::ScreenCenter);
    SetClientSize(520, 320);
    View = new TGridView(this);
    View->SetParent(this);
    View->SetBounds(10, 10, 500, 300);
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
// Pumps for at least Ms, then on while input is still waiting (a busy machine delivers it late).
void Settle(int Ms) {
    Pump(Ms);
    for (int i = 0; i < 40 && HIWORD(::GetQueueStatus(QS_INPUT)) != 0; ++i) Pump(25);
}

void HoldKey(WORD K, bool Down) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = K;
    i.ki.dwFlags = Down ? 0 : KEYEVENTF_KEYUP;
    ::SendInput(1, &i, sizeof i);
    Settle(20);
}
} // namespace

void ViewInput::SetUp() {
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
    MoveTo(P, 30);
    MouseButtonAt(P, MOUSEEVENTF_RIGHTDOWN);
    MouseButtonAt(P, MOUSEEVENTF_RIGHTUP);
    Settle(60);
}

void ViewInput::Click(POINT P, WORD HeldKey) {
    MoveTo(P, 30);
    if (HeldKey) HoldKey(HeldKey, true);
    MouseButtonAt(P, MOUSEEVENTF_LEFTDOWN);
    MouseButtonAt(P, MOUSEEVENTF_LEFTUP);
    Settle(60);
    if (HeldKey) HoldKey(HeldKey, false);
}

void ViewInput::DoubleClick(POINT P) {
    MouseButtonAt(P, MOUSEEVENTF_LEFTDOWN);
    MouseButtonAt(P, MOUSEEVENTF_LEFTUP);
    MouseButtonAt(P, MOUSEEVENTF_LEFTDOWN);
    MouseButtonAt(P, MOUSEEVENTF_LEFTUP);
    Settle(80);
}

void ViewInput::Press(POINT P) {
    MouseButtonAt(P, MOUSEEVENTF_LEFTDOWN);
    Settle(50);
}

void ViewInput::MoveTo(POINT P, int Ms) {
    SendMouse(P);
    Settle(Ms);
}

void ViewInput::Release(POINT P) {
    MouseButtonAt(P, MOUSEEVENTF_LEFTUP);
    Settle(60);
}

void ViewInput::Drag(POINT From, POINT To, WORD HeldKey) {
    MoveTo(From, 30);
    if (HeldKey) HoldKey(HeldKey, true);
    Press(From);
    // Through a point on the way, as a hand moves.
    MoveTo(POINT{(From.x + To.x) / 2, (From.y + To.y) / 2});
    MoveTo(To);
    Release(To);
    if (HeldKey) HoldKey(HeldKey, false);
}

void ViewInput::Key(WORD K, bool Shift, bool Alt) {
    SendKey(K, Shift, Alt);
    Settle(60);
}

void ViewInput::CtrlKey(WORD K, bool Shift) {
    if (Shift) HoldKey(VK_SHIFT, true);
    SendKeyWithCtrl(K);
    Settle(60);
    if (Shift) HoldKey(VK_SHIFT, false);
}

void ViewInput::Wheel(int Notches) {
    INPUT wheel{};
    wheel.type = INPUT_MOUSE;
    wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
    const int delta = -WHEEL_DELTA * Notches;
    wheel.mi.mouseData = DWORD(delta);
    ::SendInput(1, &wheel, sizeof wheel);
    Settle(80);
}
