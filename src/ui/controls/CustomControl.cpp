#include "ui/controls/CustomControl.h"

void TControlCanvas::CreateHandle() {
    FWindowDC = ::GetDC(FControl.Handle());
    SetHandle(FWindowDC);
}

void TControlCanvas::FreeHandle() {
    if (!FWindowDC) return;
    SetHandle(nullptr);
    ::ReleaseDC(FControl.HandleAllocated() ? FControl.Handle() : nullptr, FWindowDC);
    FWindowDC = nullptr;
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), FCanvas(*this) {}
TCustomControl::~TCustomControl() { FCanvas.FreeHandle(); }

void TCustomControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = m.WParam ? HDC(m.WParam) : ::BeginPaint(FHandle, &ps);
        PaintWindow(dc);
        if (!m.WParam) ::EndPaint(FHandle, &ps);
        return;
    }
    case WM_PRINTCLIENT: PaintWindow(HDC(m.WParam)); return;
    case WM_DESTROY: FCanvas.FreeHandle(); break;
    }
    TWinControl::WndProc(m);
}

void TCustomControl::PaintWindow(HDC dc) {
    FCanvas.Attach(dc);
    struct Detach {
        TControlCanvas& Canvas;
        ~Detach() { Canvas.Detach(); }
    } detach{FCanvas};
    FCanvas.Font().Assign(Font());
    FCanvas.Brush().SetColor(Color());
    Paint();
}

void TCustomControl::Paint() {
    if (OnPaint) OnPaint(*this);
}
