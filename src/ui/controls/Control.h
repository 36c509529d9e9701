// The properties that every control of the window layer has: place in its parent, alignment and
// anchors, visibility, caption, inherited font and colour, cursor, hint, and the mouse events. All our
// controls have windows; TWinControl adds the window, the children, focus and keys.
#pragma once

#include <functional>

#include "ui/controls/Component.h"
#include "ui/controls/Platform.h"
#include "ui/graphics/GraphicsObjects.h"

class TWinControl;
class TControl;

enum class TAlign { None, Top, Bottom, Left, Right, Client };

enum class TAnchorKind : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8 };
class TAnchors {
public:
    constexpr TAnchors() = default;
    constexpr TAnchors(TAnchorKind k) : FBits(unsigned(k)) {}
    constexpr bool Contains(TAnchorKind k) const { return FBits & unsigned(k); }
    constexpr TAnchors operator|(TAnchors o) const { return FromBits(FBits | o.FBits); }
    constexpr bool operator==(const TAnchors&) const = default;
    static constexpr TAnchors FromBits(unsigned bits) {
        TAnchors a;
        a.FBits = bits & 15;
        return a;
    }

private:
    unsigned FBits = 0;
};
inline constexpr TAnchors operator|(TAnchorKind a, TAnchorKind b) { return TAnchors(a) | TAnchors(b); }
inline constexpr TAnchors DefaultAnchors = TAnchorKind::Left | TAnchorKind::Top;

// Keys and buttons held during an input event.
enum class TShift : unsigned { Shift = 1, Alt = 2, Ctrl = 4, Left = 8, Right = 16, Middle = 32, Double = 64 };
class TShiftState {
public:
    constexpr TShiftState() = default;
    constexpr TShiftState(TShift s) : FBits(unsigned(s)) {}
    constexpr bool Contains(TShift s) const { return FBits & unsigned(s); }
    constexpr TShiftState operator|(TShiftState o) const { return FromBits(FBits | o.FBits); }
    constexpr bool operator==(const TShiftState&) const = default;
    constexpr bool Empty() const { return FBits == 0; }
    static constexpr TShiftState FromBits(unsigned bits) {
        TShiftState s;
        s.FBits = bits;
        return s;
    }
    constexpr unsigned Bits() const { return FBits; }

private:
    unsigned FBits = 0;
};
// The shift keys held now, from the keyboard state.
TShiftState KeyboardShiftState();
// The keys and buttons of a mouse message's WParam.
TShiftState MouseShiftState(WPARAM keys);

enum class TMouseButton { Left, Right, Middle };

// Cursor identities: 0 the control's class default, negative the system's, positive registered ones.
using TCursor = int;
inline constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
                         crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11, crNo = -18,
                         crAppStart = -19, crHandPoint = -21, crSizeAll = -22, crHSplit = -14, crVSplit = -15;
// The handle of a cursor identity; registered identities first, then the system's.
HCURSOR CursorHandle(TCursor cursor);
// Registers a cursor (the library's resources, loaded by name) under a positive identity; the table
// owns it from then on.
void RegisterCursor(TCursor cursor, HCURSOR handle);
// A cursor for every window of the library at once (the hourglass of a long step); crDefault lets
// each control show its own.
TCursor ScreenCursor();
void SetScreenCursor(TCursor cursor);

// True when `caption` marks `key` as its accelerator ("确定(&O)" with O or o).
bool IsAccel(wchar_t key, StringView caption);

using TNotifyEvent = std::function<void(TControl& sender)>;
using TMouseEvent = std::function<void(TControl& sender, TMouseButton, TShiftState, int x, int y)>;
using TMouseMoveEvent = std::function<void(TControl& sender, TShiftState, int x, int y)>;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent) = 0;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    RECT BoundsRect() const { return RECT{FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    // Bounds in the parent's client coordinates. Alignment and anchors call it too.
    virtual void SetBounds(int left, int top, int width, int height);
    virtual RECT ClientRect();
    int ClientWidth() { return ClientRect().right; }
    int ClientHeight() { return ClientRect().bottom; }
    POINT ClientToScreen(POINT p);
    POINT ScreenToClient(POINT p);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors anchors);

    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    // Visible, and so is every parent up to a window that shows.
    virtual bool Showing() const;

    const String& Caption() const { return FText; }
    void SetCaption(StringView text) { SetText(text); }
    // A copy: the window's text can change under a caller that still reads an earlier one.
    String Text() const { return WindowText(); }
    void SetText(StringView text);

    TFont& Font() { return FFont; }
    void SetParentFont(bool value);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor) { FCursor = cursor; }
    const String& Hint() const { return FHint; }
    void SetHint(StringView hint) { FHint = String(hint); }
    bool ShowHint() const;
    void SetShowHint(bool value) { FShowHint = value, FParentShowHint = false; }
    void SetParentShowHint(bool value) { FParentShowHint = value; }

    // Handles a message as if the window had received it.
    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual void WndProc(TMessage& message);
    virtual void Invalidate() = 0;
    virtual void Update() = 0;
    void Repaint() {
        Invalidate();
        Update();
    }

    virtual void Click();
    virtual void DblClick();

    TNotifyEvent OnClick, OnDblClick, OnResize, OnMouseEnter, OnMouseLeave;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;

protected:
    // The control's own handling of each change; the window follows in TWinControl.
    virtual void BoundsChanged() {}
    virtual void TextChanged() {}
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() {}
    virtual void Ctl3DChanged() {}
    // A change of Align or Anchors, or of the bounds of an aligned child: the parent lays out again.
    void RequestAlign();
    // Takes the parent's font and colour where inherited.
    void InheritFromParent();
    // Sets the text without the change handling (the window changed it itself).
    void StoreText(StringView text) { FText = String(text); }
    // The text of a control whose text lives in its window (an edit) comes from there.
    virtual String WindowText() const { return FText; }

    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseEnter();
    virtual void MouseLeave();

    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;

private:
    friend class TWinControl;
    TAlign FAlign = TAlign::None;
    TAnchors FAnchors = DefaultAnchors;
    // Bounds and parent client size at the last placement that anchors did not make.
    RECT FAnchorBounds{};
    SIZE FAnchorParentSize{};
    bool FAnchorValid = false;
    bool FVisible = true;
    bool FEnabled = true;
    String FText;
    TFont FFont;
    bool FParentFont = true;
    bool FFontFromParent = false; // true while a parent's font is being copied in
    TColor FColor = clBtnFace;
    bool FParentColor = false;
    bool FCtl3D = true;
    TCursor FCursor = crDefault;
    String FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
};

// Puts `control` into `parent` at the given bounds and hands it back; forms are built in code.
template <class T> T* Place(T* control, TWinControl* parent, int x, int y, int w, int h) {
    control->SetParent(parent);
    control->SetBounds(x, y, w, h);
    return control;
}
