#include "ui/standard/Splitter.h"

#include <algorithm>

TSplitter::TSplitter(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 3, 100);
    SetAlign(TAlign::Left);
    SetParentColor(true);
}

TWinControl* TSplitter::FindResized() const {
    TWinControl* parent = Parent();
    if (!parent) return nullptr;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TWinControl* c = parent->Control(i);
        if (c == this || !c->Visible() || c->Align() != Align()) continue;
        const bool next = (Align() == TAlign::Left && c->Left() + c->Width() == Left()) ||
                          (Align() == TAlign::Right && c->Left() == Left() + Width()) ||
                          (Align() == TAlign::Top && c->Top() + c->Height() == Top()) ||
                          (Align() == TAlign::Bottom && c->Top() == Top() + Height());
        if (next) return c;
    }
    return nullptr;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != TMouseButton::Left) return;
    FResized = FindResized();
    if (!FResized) return;
    ::GetCursorPos(&FDown);
    FStartSize = Vertical() ? FResized->Width() : FResized->Height();
    SetMouseCapture(true);
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    if (!FResized || !MouseCapture()) return;
    POINT now;
    ::GetCursorPos(&now);
    int delta = Vertical() ? now.x - FDown.x : now.y - FDown.y;
    if (Align() == TAlign::Right || Align() == TAlign::Bottom) delta = -delta;
    // The resized control keeps MinSize, and so does what the parent has left for the others.
    RECT client = Parent()->ClientRect();
    const int room =
        (Vertical() ? client.right - client.left : client.bottom - client.top) - (Vertical() ? Width() : Height());
    const int size = std::clamp(FStartSize + delta, MinSize(), std::max(MinSize(), room - MinSize()));
    if (Vertical())
        FResized->SetWidth(size);
    else
        FResized->SetHeight(size);
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseUp(button, shift, x, y);
    if (!FResized) return;
    FResized = nullptr;
    SetMouseCapture(false);
    if (OnMoved) OnMoved(*this);
}

void TSplitter::Paint() { Canvas().FillRect(ClientRect()); }

void TSplitter::WndProc(TMessage& m) {
    if (m.Msg == WM_SETCURSOR && LOWORD(m.LParam) == HTCLIENT) {
        ::SetCursor(CursorHandle(Vertical() ? crHSplit : crVSplit));
        m.Result = TRUE;
        return;
    }
    if (m.Msg == WM_CAPTURECHANGED) FResized = nullptr;
    TCustomControl::WndProc(m);
}
