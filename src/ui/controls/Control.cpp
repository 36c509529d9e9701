#include "ui/controls/Control.h"

#include <map>

#include "runtime/Handle.h"

#include "ui/controls/WinControl.h"

namespace {
std::map<TCursor, UniqueCursor>& RegisteredCursors() {
    static std::map<TCursor, UniqueCursor> cursors;
    return cursors;
}
} // namespace

TShiftState KeyboardShiftState() {
    unsigned bits = 0;
    if (::GetKeyState(VK_SHIFT) < 0) bits |= unsigned(TShift::Shift);
    if (::GetKeyState(VK_CONTROL) < 0) bits |= unsigned(TShift::Ctrl);
    if (::GetKeyState(VK_MENU) < 0) bits |= unsigned(TShift::Alt);
    return TShiftState::FromBits(bits);
}

TShiftState MouseShiftState(WPARAM keys) {
    unsigned bits = 0;
    if (keys & MK_SHIFT) bits |= unsigned(TShift::Shift);
    if (keys & MK_CONTROL) bits |= unsigned(TShift::Ctrl);
    if (keys & MK_LBUTTON) bits |= unsigned(TShift::Left);
    if (keys & MK_RBUTTON) bits |= unsigned(TShift::Right);
    if (keys & MK_MBUTTON) bits |= unsigned(TShift::Middle);
    if (::GetKeyState(VK_MENU) < 0) bits |= unsigned(TShift::Alt);
    return TShiftState::FromBits(bits);
}

HCURSOR CursorHandle(TCursor cursor) {
    if (auto it = RegisteredCursors().find(cursor); it != RegisteredCursors().end()) return it->second.Get();
    const wchar_t* id = IDC_ARROW;
    switch (cursor) {
    case crNone: return nullptr;
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crSizeNESW: id = IDC_SIZENESW; break;
    case crSizeNS:
    case crVSplit: id = IDC_SIZENS; break;
    case crSizeNWSE: id = IDC_SIZENWSE; break;
    case crSizeWE:
    case crHSplit: id = IDC_SIZEWE; break;
    case crUpArrow: id = IDC_UPARROW; break;
    case crHourGlass: id = IDC_WAIT; break;
    case crNo: id = IDC_NO; break;
    case crAppStart: id = IDC_APPSTARTING; break;
    case crHandPoint: id = IDC_HAND; break;
    case crSizeAll: id = IDC_SIZEALL; break;
    default: break;
    }
    return ::LoadCursorW(nullptr, id);
}

namespace {
TCursor screenCursor = crDefault;
}
TCursor ScreenCursor() { return screenCursor; }
void SetScreenCursor(TCursor cursor) {
    if (cursor == screenCursor) return;
    screenCursor = cursor;
    ::SetCursor(CursorHandle(cursor == crDefault ? crArrow : cursor));
}

void RegisterCursor(TCursor cursor, HCURSOR handle) {
    VT_ASSERT(cursor > 0);
    RegisteredCursors()[cursor].Reset(handle);
}

bool IsAccel(wchar_t key, StringView caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&') continue;
        if (caption[i + 1] == L'&') {
            ++i; // "&&" is a plain ampersand
            continue;
        }
        return ::CharUpperW(LPWSTR(uintptr_t(caption[i + 1]))) == ::CharUpperW(LPWSTR(uintptr_t(key)));
    }
    return false;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
    FFont.OnChange = [this] {
        if (!FFontFromParent) FParentFont = false;
        FontChanged();
    };
}

TControl::~TControl() = default;

void TControl::SetBounds(int left, int top, int width, int height) {
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    FLeft = left, FTop = top, FWidth = width, FHeight = height;
    BoundsChanged();
}

RECT TControl::ClientRect() { return RECT{0, 0, FWidth, FHeight}; }

POINT TControl::ClientToScreen(POINT p) {
    auto& self = static_cast<TWinControl&>(*this);
    ::ClientToScreen(self.Handle(), &p);
    return p;
}

POINT TControl::ScreenToClient(POINT p) {
    auto& self = static_cast<TWinControl&>(*this);
    ::ScreenToClient(self.Handle(), &p);
    return p;
}

void TControl::RequestAlign() {
    if (FParent) FParent->AlignControls();
}

void TControl::SetAlign(TAlign align) {
    if (align == FAlign) return;
    FAlign = align;
    FAnchorValid = false;
    RequestAlign();
}

void TControl::SetAnchors(TAnchors anchors) {
    if (anchors == FAnchors) return;
    FAnchors = anchors;
    FAnchorValid = false;
    RequestAlign();
}

void TControl::SetVisible(bool visible) {
    if (visible == FVisible) return;
    FVisible = visible;
    VisibleChanged();
    RequestAlign();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == FEnabled) return;
    FEnabled = enabled;
    EnabledChanged();
}

bool TControl::Showing() const { return FVisible && (!FParent || FParent->Showing()); }

void TControl::SetText(StringView text) {
    if (text == WindowText()) return;
    FText = String(text);
    TextChanged();
}

void TControl::InheritFromParent() {
    if (!FParent) return;
    if (FParentFont) {
        FFontFromParent = true;
        FFont.Assign(FParent->Font());
        FFontFromParent = false;
    }
    if (FParentColor && FColor != FParent->Color()) {
        FColor = FParent->Color();
        ColorChanged();
    }
}

void TControl::SetParentFont(bool value) {
    FParentFont = value;
    if (value) InheritFromParent();
}

void TControl::SetColor(TColor color) {
    FParentColor = false;
    if (color == FColor) return;
    FColor = color;
    ColorChanged();
}

void TControl::SetParentColor(bool value) {
    FParentColor = value;
    if (value) InheritFromParent();
}

void TControl::SetCtl3D(bool value) {
    if (value == FCtl3D) return;
    FCtl3D = value;
    Ctl3DChanged();
}

bool TControl::ShowHint() const { return FParentShowHint && FParent ? FParent->ShowHint() : FShowHint; }

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage m{msg, wParam, lParam, 0};
    WndProc(m);
    return m.Result;
}

void TControl::FontChanged() {}
void TControl::ColorChanged() {}

void TControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case CM_PARENTFONTCHANGED:
    case CM_PARENTCOLORCHANGED: InheritFromParent(); break;
    case CM_MOUSEENTER: MouseEnter(); break;
    case CM_MOUSELEAVE: MouseLeave(); break;
    }
}

void TControl::Click() {
    if (OnClick) OnClick(*this);
}
void TControl::DblClick() {
    if (OnDblClick) OnDblClick(*this);
}
void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}
void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(*this, shift, x, y);
}
void TControl::MouseEnter() {
    if (OnMouseEnter) OnMouseEnter(*this);
}
void TControl::MouseLeave() {
    if (OnMouseLeave) OnMouseLeave(*this);
}
