// A control with a window: made when first needed (and again after RecreateWnd), children laid out
// by alignment and anchors, focus and tab order, keys with dialog keys and accelerators, bevels,
// mouse capture. Our own class is used unless CreateParams names a system class, whose window
// procedure is then chained behind ours.
#pragma once

#include <utility>
#include <vector>

#include "ui/controls/Control.h"

enum class TBevelCut { None, Lowered, Raised, Space };
enum class TBevelKind { None, Tile, Soft, Flat };
enum class TBevelEdge : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8 };
inline constexpr unsigned AllBevelEdges = 15;

struct TCreateParams {
    String Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    // A system class ("BUTTON", "EDIT" ...) or empty for ours.
    String SystemClass;
    // Further styles of our class (CS_SAVEBITS for pop-ups, CS_DROPSHADOW); double clicks are always on.
    UINT ClassStyle = 0;
};

// A menu that pops up for a control (the context-menu request, the right button). The menus folder
// implements it; a control and its menu let go of each other when either is freed.
class TContextMenu : public TComponent {
public:
    using TComponent::TComponent;
    ~TContextMenu() override;
    // Shows the menu at a point of the screen, for `control`.
    virtual void Popup(int x, int y, TWinControl& control) = 0;

private:
    friend class TWinControl;
    std::vector<TWinControl*> FUsers;
};

using TKeyEvent = std::function<void(TWinControl& sender, WORD& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TWinControl& sender, wchar_t& key)>;
using TMouseWheelEvent =
    std::function<void(TWinControl& sender, TShiftState shift, int delta, POINT screenPoint, bool& handled)>;

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    void SetParent(TWinControl* parent) override;
    // A window of another library or of the host to live in, for a control without a parent.
    HWND ParentWindow() const { return FParentWindow; }
    void SetParentWindow(HWND wnd);

    HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    void HandleNeeded() { (void)Handle(); }
    // Destroys the window; the next use makes it again from the current properties.
    void RecreateWnd();
    void DestroyHandle();

    int ControlCount() const { return int(FControls.size()); }
    TWinControl* Control(int index) const { return FControls.at(size_t(index)); }
    bool ContainsControl(const TWinControl* control) const;

    void SetBounds(int left, int top, int width, int height) override;
    RECT ClientRect() override;
    bool Showing() const override;
    void Invalidate() override;
    void Update() override;
    // Lays the children out by Align, then by Anchors.
    void AlignControls();

    // Focus and tab order.
    bool CanFocus() const;
    bool Focused() const;
    virtual void SetFocus();
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool value);
    int TabOrder() const;
    void SetTabOrder(int order);
    // The next (or previous) control inside this one after `current` that can take the focus, in tab
    // order and wrapping around; nullptr when there is none.
    TWinControl* FindNextControl(TWinControl* current, bool forward, bool checkTabStop) const;
    // Moves the focus to that control; false when there was none.
    bool SelectNext(TWinControl* current, bool forward, bool checkTabStop = true);
    bool MouseCapture() const;
    void SetMouseCapture(bool value);

    // Bevels and border, drawn in the non-client area.
    unsigned BevelEdges() const { return FBevelEdges; }
    void SetBevelEdges(unsigned edges);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut cut);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut cut);
    TBevelKind BevelKind() const { return FBevelKind; }
    void SetBevelKind(TBevelKind kind);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int width);

    // The brush of the control's colour, for erasing and for the colours of system controls.
    TBrush& Brush() { return FBrush; }

    void WndProc(TMessage& message) override;
    // Gives the message to the window's default handling (the system class's procedure for system controls).
    void DefaultHandler(TMessage& message);
    // Attaches a window being created with our class (from the window procedure).
    void AttachHandle(HWND wnd);

    // A key message of a host's loop for this control's window (or a system window inside it), before
    // the host translates it: the whole key handling runs now, and a key that is not used up is
    // dispatched past it. True: the host must not handle the message any further.
    virtual bool PreTranslateKey(MSG& msg);

    // Sends a message to every control inside this one, in tab order, until one answers non-zero.
    LRESULT Broadcast(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // The form calls these as the focus moves between its controls.
    virtual void DoEnter();
    virtual void DoExit();

    TContextMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TContextMenu* menu);

    // An opaque control paints all of its client area, so its background is never erased first.
    bool Opaque() const { return FOpaque; }
    void SetOpaque(bool value) { FOpaque = value; }

    TKeyEvent OnKeyDown, OnKeyUp;
    TMouseWheelEvent OnMouseWheel;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter, OnExit;

protected:
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    // After the window exists: fonts, children, the creation hook.
    virtual void HandleCreated();
    virtual void DestroyWnd();

    void BoundsChanged() override;
    void TextChanged() override;
    void FontChanged() override;
    void ColorChanged() override;
    void VisibleChanged() override;
    void EnabledChanged() override;
    void Ctl3DChanged() override;

    // Key handling. KeyDown may clear `key` to consume it.
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& key, TShiftState shift);
    virtual void KeyPress(wchar_t& key);
    // Whether the control takes this key itself rather than letting the form use it as a dialog key.
    virtual bool WantsKey(WORD key);
    // An accelerator character of the form: true when this control took it.
    virtual bool DialogChar(wchar_t key);
    // A turn of the wheel (delta in WHEEL_DELTA steps); true when taken, else the parent gets it.
    virtual bool MouseWheel(TShiftState shift, int delta, POINT screenPoint);
    // The colours of a system control: called for its WM_CTLCOLOR* message.
    virtual HBRUSH CtlColor(HDC dc);
    // Reflected notifications of system controls (WM_COMMAND, WM_NOTIFY): the control's own handling.
    virtual bool Command(WORD code) {
        (void)code;
        return false;
    }
    virtual bool Notify(NMHDR& header, LRESULT& result) {
        (void)header, (void)result;
        return false;
    }
    virtual void DrawItem(DRAWITEMSTRUCT&) {}

    // The part of the client area that aligned children fill (a panel keeps its bevels free).
    virtual void AdjustClientRect(RECT& rect) { (void)rect; }
    // The key handling of WM_KEYDOWN for this control: preview, KeyDown, dialog keys. True when the
    // key was used up. A control whose keys arrive in a child window of its own (a combo box's edit)
    // calls it from that window's procedure, and asks TakeSwallowedChar for the WM_CHAR that follows.
    bool DoKeyDownMessage(TMessage& m);
    bool TakeSwallowedChar() { return std::exchange(FSwallowChar, false); }

    // The bevel's size on each side (border width included), in pixels.
    RECT BevelInsets() const;
    void PaintBevels(HDC windowDC);

    HWND FHandle = nullptr;

private:
    friend class TControl;
    friend class TContextMenu;
    void InsertControl(TWinControl* child);
    void RemoveControl(TWinControl* child);
    void CollectTabOrder(std::vector<TWinControl*>& list) const;
    void DispatchMouse(TMessage& m);
    // The mouse is no longer over the window: once per entry, from WM_MOUSELEAVE or from the watch
    // that looks for the cursor itself, since the system's message is not always sent.
    void MouseLeft();
    void WatchMouseLeave(bool watch);
    static void CheckMouseLeave();
    void AnchorChild(TWinControl& child, SIZE clientSize);
    void FrameChanged();

    HWND FParentWindow = nullptr;
    WNDPROC FDefWndProc = nullptr;       // the system class's procedure, for system controls
    std::vector<TWinControl*> FControls; // in tab order; not owned (owners own), but freed with the parent
    TBrush FBrush;
    bool FTabStop = false;
    bool FAligning = false;
    bool FMouseInside = false;
    bool FSwallowChar = false;
    bool FSkipKeyDown = false;
    unsigned FBevelEdges = AllBevelEdges;
    TBevelCut FBevelInner = TBevelCut::Raised, FBevelOuter = TBevelCut::Lowered;
    TBevelKind FBevelKind = TBevelKind::None;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    bool FCreating = false;
    bool FOpaque = false;
    TContextMenu* FPopupMenu = nullptr;
};

// The top of a control's chain of parents (its form, or a control docked into a foreign window).
TWinControl* TopParent(TWinControl* control);
