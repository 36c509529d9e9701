/*
 * Paints and drives custom push buttons, small arrow or ellipsis buttons, and a spin control built
 * from two of the latter. Mouse and key input ends in SetState, which keeps the hot and pressed
 * flags, repaints on a change and runs one timer for the hot button. Two file-wide pointers, to
 * the focused push button and to the hot button, are shared by the instances, so a destroyed
 * button must clear them. In the spin control, arrow clicks, arrow keys and new limits go through
 * ChangeValue, which bounds the value and asks OnChange before storing it.
 */
#include "controls/Buttons.h"

#include <algorithm>

#include "ui/forms/Form.h"

namespace {
// The kit push button that has the focus, if any; default buttons look default only without one.
TRuvButtonControl* GFocusedButton = nullptr;

// The button under the mouse. The system's leave notice comes late or not at all under some window
// managers, so a watch looks at the pointer while a button is hot; one watch serves every button.
TRuvButtonControl* GHotButton = nullptr;
UINT_PTR GHotWatch = 0;
constexpr UINT HotWatchInterval = 100;

void StopHotWatch() {
    if (GHotWatch) StopTimer(GHotWatch);
    GHotWatch = 0;
    GHotButton = nullptr;
}

// Walks the whole tree below root, since a default button may sit at any depth and its look
// depends on GFocusedButton, not on its own state.
void InvalidateDefaults(TWinControl& root) {
    for (int i = 0; i < root.ControlCount(); ++i) {
        TWinControl* c = root.Control(i);
        if (auto* b = dynamic_cast<TRuvButton*>(c); b && b->Default()) b->Invalidate();
        InvalidateDefaults(*c);
    }
}
} // namespace

// ---- TRuvButtonControl

TRuvButtonControl::TRuvButtonControl(TComponent* owner) : TRuvButtonControl(owner, TCtrlStyle::btsHotFlat) {}

TRuvButtonControl::TRuvButtonControl(TComponent* owner, TCtrlStyle defaultStyle)
    : TRuvCustomControl(owner), FStyle{defaultStyle}, FDefaultStyle(defaultStyle) {
    SetTabStop(true);
}

TRuvButtonControl::~TRuvButtonControl() {
    // Both globals would otherwise dangle: the watch timer and LooksDefault read them after this
    // button is gone.
    if (GFocusedButton == this) GFocusedButton = nullptr;
    if (GHotButton == this) StopHotWatch();
}

void TRuvButtonControl::SetButtonStyle(TCtrlStyle style) {
    FStyle.OwnerStyle = false;
    NotifyStyleChange(*this, style);
}

bool TRuvButtonControl::LooksDefault() const { return GFocusedButton == this; }

void TRuvButtonControl::SetState(bool hot, bool pressed) {
    if (hot && GHotButton != this) {
        // The old hot button cools first. Its own call stops the watch and clears GHotButton, so
        // the timer is started anew below. It stays pressed only while it holds the mouse capture.
        if (GHotButton) GHotButton->SetState(false, GHotButton->FPressed && GHotButton->MouseCapture());
        GHotButton = this;
        if (!GHotWatch) GHotWatch = StartTimer(HotWatchInterval, [] { WatchHot(); });
    } else if (!hot && GHotButton == this)
        StopHotWatch();
    // The hot bookkeeping above runs even when the flags are unchanged; only the repaint is saved
    // here.
    if (hot == FHot && pressed == FPressed) return;
    FHot = hot, FPressed = pressed;
    Invalidate();
}

void TRuvButtonControl::WatchHot() {
    TRuvButtonControl* b = GHotButton;
    // During a capture MouseMove still hears of the pointer outside the button and keeps the state
    // itself, so the watch leaves it alone.
    if (!b || b->MouseCapture()) return;
    POINT p;
    ::GetCursorPos(&p);
    if (!b->HandleAllocated() || ::WindowFromPoint(p) != b->Handle()) b->SetState(false, false);
}

// Called after GFocusedButton has been updated, so that the default buttons repaint with the look
// that now applies.
void TRuvButtonControl::FocusMoved() {
    Invalidate();
    if (TWinControl* top = TopParent(this)) InvalidateDefaults(*top);
}

void TRuvButtonControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case CM_STYLECHANGE:
        if (FStyle.Take(*this, m)) Invalidate();
        return;
    case BM_CLICK:
        if (Enabled()) Click();
        return;
    case WM_SETFOCUS:
        // Push buttons take Enter from the default button; a focused check box leaves it there.
        if (dynamic_cast<TRuvButton*>(this)) GFocusedButton = this;
        TRuvCustomControl::WndProc(m);
        FocusMoved();
        return;
    case WM_KILLFOCUS:
        if (GFocusedButton == this) GFocusedButton = nullptr;
        // Set directly because FocusMoved repaints below. KeyUp then finds FPressed false and does
        // not click when Space comes up elsewhere or later.
        if (!MouseCapture()) FPressed = false; // a Space held down is let go
        TRuvCustomControl::WndProc(m);
        FocusMoved();
        return;
    }
    TRuvCustomControl::WndProc(m);
}

void TRuvButtonControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::Left && Enabled()) {
        if (FTakesFocus && CanFocus() && !Focused()) SetFocus();
        // The capture brings moves and the release here even when the pointer has left the button;
        // MouseMove, MouseLeave and the hot watch all test for it.
        SetMouseCapture(true);
        SetState(true, true);
    }
    TRuvCustomControl::MouseDown(button, shift, x, y);
}

void TRuvButtonControl::MouseMove(TShiftState shift, int x, int y) {
    RECT r = ClientRect();
    const bool inside = ::PtInRect(&r, POINT{x, y}) != 0;
    // A held button springs up when the pointer slides off and goes down again when it returns.
    // Without the capture the press began elsewhere, so entering with the left button down makes
    // the button hot but not pressed.
    const bool held = shift.Contains(TShift::Left) && MouseCapture();
    SetState(inside, inside && held);
    TRuvCustomControl::MouseMove(shift, x, y);
}

void TRuvButtonControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::Left) {
        SetMouseCapture(false);
        SetState(FHot, false);
    }
    TRuvCustomControl::MouseUp(button, shift, x, y);
}

void TRuvButtonControl::MouseLeave() {
    SetState(false, FPressed && MouseCapture());
    TRuvCustomControl::MouseLeave();
}

void TRuvButtonControl::KeyDown(WORD& key, TShiftState shift) {
    // The inherited handling goes first and takes key by reference, so it can change the key
    // before the test below. Setting key to 0 marks Space as used.
    TRuvCustomControl::KeyDown(key, shift);
    if (key == VK_SPACE && Enabled() && shift.Empty()) {
        key = 0;
        SetState(FHot, true);
    }
}

void TRuvButtonControl::KeyUp(WORD& key, TShiftState shift) {
    TRuvCustomControl::KeyUp(key, shift);
    // Space clicks on release, and only if its press is still in force; a press held by the mouse
    // capture is not ended by the key. Click stays last, so nothing here touches the button after
    // it.
    if (key == VK_SPACE && FPressed && !MouseCapture()) {
        key = 0;
        SetState(FHot, false);
        Click();
    }
}

bool TRuvButtonControl::DialogChar(wchar_t key) {
    // CanFocus is required even of buttons that do not take the focus, so a button that cannot
    // have it ignores its accelerator.
    if (!IsAccel(key, Caption()) || !CanFocus()) return false;
    if (FTakesFocus) SetFocus();
    Click();
    return true;
}

void TRuvButtonControl::EnabledChanged() {
    // Dropping FPressed also cancels a Space press under way: KeyUp will not click once the button
    // has been disabled.
    if (!Enabled()) FHot = FPressed = false;
    TRuvCustomControl::EnabledChanged();
    Invalidate();
}

void TRuvButtonControl::FontChanged() {
    TRuvCustomControl::FontChanged();
    Invalidate();
}

void TRuvButtonControl::PaintCaption(RECT r, UINT format, bool bold) {
    TCanvas& c = Canvas();
    if (bold) {
        // Rebuilt from Font() at each bold painting, so it follows later font changes.
        FBoldFont.Assign(Font());
        FBoldFont.SetStyle(Font().Style() | TFontStyle::Bold);
        c.Font().Assign(FBoldFont);
    }
    c.Brush().SetStyle(TBrushStyle::Clear);
    if (FPressed) ::OffsetRect(&r, 1, 1);
    const UINT flags = format | DT_SINGLELINE | DT_VCENTER;
    const String text = Caption();
    if (Enabled()) {
        c.DrawText(text, r, flags);
    } else {
        const TCtrlStyle s = ButtonStyle();
        // The 3D and flat styles look engraved when disabled: a highlight copy one pixel down and
        // right, then the shadow-coloured text over it. The other styles draw only the
        // shadow-coloured text.
        if (s == TCtrlStyle::bts3D || s == TCtrlStyle::btsFlat) {
            RECT e = r;
            ::OffsetRect(&e, 1, 1);
            c.Font().SetColor(clBtnHighlight);
            c.DrawText(text, e, flags);
        }
        c.Font().SetColor(clBtnShadow);
        c.DrawText(text, r, flags);
    }
}

// ---- TRuvButton

TRuvButton::TRuvButton(TComponent* owner) : TRuvButtonControl(owner) { SetBounds(0, 0, 75, 23); }

void TRuvButton::SetDefault(bool value) {
    if (value == FDefault) return;
    FDefault = value;
    if (TWinControl* top = TopParent(this)) InvalidateDefaults(*top);
    // The walk above repaints only buttons whose Default() is set, so after a change to false it
    // would pass this one by.
    Invalidate();
}

// A default button gives up its look while another push button has the focus. It keeps it when a
// check box is focused, because WM_SETFOCUS records only TRuvButton objects.
bool TRuvButton::LooksDefault() const { return TRuvButtonControl::LooksDefault() || (FDefault && !GFocusedButton); }

void TRuvButton::Click() {
    // The modal result is set before the inherited Click, so code run from there already finds it
    // on the form.
    if (TCustomForm* form = GetParentForm(this); form && FModalResult) form->SetModalResult(FModalResult);
    TRuvButtonControl::Click();
}

void TRuvButton::WndProc(TMessage& m) {
    if (m.Msg == CM_BUTTONKEY) {
        // 0: Enter while this button has the focus.
        const bool mine = (m.WParam == 0 && Focused()) || (m.WParam == VK_RETURN && LooksDefault()) ||
                          (m.WParam == VK_ESCAPE && FCancel);
        // Result is set to 1 only when the button really clicked; otherwise it is left as it came.
        // For example, VK_RETURN does nothing on a default button while another push button has
        // the focus, since LooksDefault is then false.
        if (mine && CanFocus() && !KeyboardShiftState().Contains(TShift::Shift) &&
            !KeyboardShiftState().Contains(TShift::Ctrl)) {
            Click();
            m.Result = 1;
        }
        return;
    }
    TRuvButtonControl::WndProc(m);
}

void TRuvButton::Paint() {
    TCanvas& c = Canvas();
    HDC dc = c.Handle();
    RECT r = ClientRect();
    const bool focused = Focused();
    const TCtrlStyle s = ButtonStyle();
    switch (s) {
    case TCtrlStyle::bts3D:
    case TCtrlStyle::btsFlat: {
        // The black frame takes the outermost pixel and the edge is drawn inside it, so r shrinks
        // by one on each side.
        if (focused || LooksDefault()) {
            c.Brush().SetColor(clBlack);
            c.FrameRect(r);
            ::InflateRect(&r, -1, -1);
        }
        if (s == TCtrlStyle::bts3D)
            ::DrawEdge(dc, &r, Pressed() ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | (Pressed() ? BF_FLAT : 0));
        else {
            c.Brush().SetColor(Pressed() ? clBtnText : clBtnShadow);
            c.FrameRect(r);
        }
        break;
    }
    case TCtrlStyle::btsSimple: {
        c.Brush().SetColor(RGBColor(128, 128, 128));
        c.FrameRect(r);
        RECT inner = r;
        ::InflateRect(&inner, -1, -1);
        c.Brush().SetColor(Pressed() ? clBtnShadow : Color());
        c.FillRect(inner);
        break;
    }
    case TCtrlStyle::btsHotFlat:
        if (Pressed())
            ::DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
        else if (Hot() || LooksDefault())
            ::DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
        break;
    default: break;
    }
    // Measured from the full client area, not from the shrunken r, so the caption does not move
    // when the black frame appears.
    RECT text = ClientRect();
    ::InflateRect(&text, -4, 0);
    // The hot flat style has no focus rectangle, so a bold caption shows the focus instead.
    PaintCaption(text, DT_CENTER, s == TCtrlStyle::btsHotFlat && focused);
    if (focused && (s == TCtrlStyle::bts3D || s == TCtrlStyle::btsFlat)) {
        RECT f = ClientRect();
        ::InflateRect(&f, -4, -4);
        // PaintCaption leaves a clear brush and, for a disabled button, shadow-coloured text
        // behind, so the colours are set again before the focus rectangle. It lies 4 pixels in: 67
        // by 15 on a 75 by 23 button.
        c.Font().SetColor(clBtnText);
        c.Brush().SetColor(Color());
        c.Brush().SetStyle(TBrushStyle::Solid);
        ::SetTextColor(dc, ColorToRGB(clBtnText));
        ::SetBkColor(dc, ColorToRGB(Color()));
        ::DrawFocusRect(dc, &f);
    }
}

// ---- TRuvEditorButton

TRuvEditorButton::TRuvEditorButton(TComponent* owner) : TRuvButtonControl(owner) {
    // MouseDown and DialogChar test this flag, so using the button leaves the focus where it is.
    FTakesFocus = false;
    SetTabStop(false);
    SetBounds(0, 0, 17, 17);
}

void TRuvEditorButton::SetKind(TBtnKind kind) {
    if (kind == FKind) return;
    FKind = kind;
    Invalidate();
}

void TRuvEditorButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The inherited call comes first because it takes the capture, without which Repeat neither
    // clicks nor goes on.
    TRuvButtonControl::MouseDown(button, shift, x, y);
    if (button != TMouseButton::Left || !FAutoRepeat || !Enabled()) return;
    FInside = true;
    if (!FTimer) {
        FTimer = std::make_unique<TTimer>();
        FTimer->SetOnTimer([this](TTimer&) { Repeat(); });
    }
    // Switched off and on again so that each press starts with the full RepeatDelay, even if the
    // last one left the timer at RepeatInterval.
    FTimer->SetEnabled(false);
    FTimer->SetInterval(RepeatDelay);
    FTimer->SetEnabled(true);
}

void TRuvEditorButton::Repeat() {
    // The first tick came after RepeatDelay; from here on the shorter or longer RepeatInterval
    // sets the pace.
    FTimer->SetInterval(RepeatInterval);
    // Paused while the pointer is outside; the capture goes when the button is released.
    if (MouseCapture() && FInside && Enabled()) Click();
    // Tested after the click, so a capture lost during it, or without a MouseUp here, also ends
    // the repeating.
    if (!MouseCapture()) FTimer->SetEnabled(false);
}

void TRuvEditorButton::MouseMove(TShiftState shift, int x, int y) {
    RECT r = ClientRect();
    FInside = ::PtInRect(&r, POINT{x, y}) != 0;
    TRuvButtonControl::MouseMove(shift, x, y);
}

void TRuvEditorButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (FTimer && button == TMouseButton::Left) FTimer->SetEnabled(false);
    TRuvButtonControl::MouseUp(button, shift, x, y);
}

void TRuvEditorButton::Paint() {
    TCanvas& c = Canvas();
    HDC dc = c.Handle();
    RECT r = ClientRect();
    switch (ButtonStyle()) {
    case TCtrlStyle::bts3D: ::DrawEdge(dc, &r, Pressed() ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT); break;
    case TCtrlStyle::btsFlat:
        c.Brush().SetColor(Pressed() ? clBtnText : clBtnShadow);
        c.FrameRect(r);
        break;
    case TCtrlStyle::btsSimple:
        c.Brush().SetColor(RGBColor(128, 128, 128));
        c.FrameRect(r);
        break;
    case TCtrlStyle::btsHotFlat:
        if (Pressed())
            ::DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
        else if (Hot())
            ::DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
        break;
    default: break;
    }
    const TColor ink = Enabled() ? clBlack : clGray;
    c.Brush().SetColor(ink);
    c.Brush().SetStyle(TBrushStyle::Solid);
    c.Pen().SetColor(ink);
    const int w = r.right, h = r.bottom;
    const int shift = Pressed() ? 1 : 0;
    if (FKind == TBtnKind::ebsEllipsis) {
        // Three squares with gaps of two sides. At width 17 the side is 2 and the total 14, so
        // they start at x = 1, 7 and 13.
        const int side = std::max(2, w / 8);
        const int y = (h - side) / 2 + shift;
        const int total = 3 * side + 2 * 2 * side;
        int x = (w - total) / 2 + shift;
        for (int i = 0; i < 3; ++i, x += 3 * side) c.FillRect(RECT{x, y, x + side, y + side});
        return;
    }
    // A filled triangle of odd size, centred in the square part of the button.
    const int square = std::min(w, h);
    // Setting the lowest bit makes the size odd, so the tip falls on a middle pixel. A 17 by 17
    // button gives size 9, half 4 and reach 2; its down arrow has a base from x = 4 to 12 at y = 6
    // and its tip at (8, 10).
    int size = std::max(3, (square / 2) | 1);
    const int cx = w / 2 + shift, cy = h / 2 + shift;
    const int half = size / 2;
    POINT p[3];
    const int reach = (half + 1) / 2; // the triangle's depth along its axis is half its base
    switch (FKind) {
    case TBtnKind::ebsDownarrow:
        p[0] = {cx - half, cy - reach}, p[1] = {cx + half, cy - reach}, p[2] = {cx, cy - reach + half};
        break;
    case TBtnKind::ebsUparrow:
        p[0] = {cx - half, cy + reach}, p[1] = {cx + half, cy + reach}, p[2] = {cx, cy + reach - half};
        break;
    case TBtnKind::ebsLeftArrow:
        p[0] = {cx + reach, cy - half}, p[1] = {cx + reach, cy + half}, p[2] = {cx + reach - half, cy};
        break;
    // The right arrow, and any kind without a case of its own; the ellipsis has already returned.
    default: p[0] = {cx - reach, cy - half}, p[1] = {cx - reach, cy + half}, p[2] = {cx - reach + half, cy}; break;
    }
    c.Polygon(p);
}

// ---- TRuvSpinButton

TRuvSpinButton::TRuvSpinButton(TComponent* owner) : TRuvCustomControl(owner) {
    SetBounds(0, 0, 15, 22);
    FUp = new TRuvEditorButton(this);
    FDown = new TRuvEditorButton(this);
    for (TRuvEditorButton* b : {FUp, FDown}) {
        b->SetParent(this);
        b->SetAutoRepeat(true);
    }
    FUp->OnClick = [this](TControl&) { ChangeValue(FValue + 1, TSpinState::sbUP); };
    FDown->OnClick = [this](TControl&) { ChangeValue(FValue - 1, TSpinState::sbDown); };
    SetErect(true);
}

void TRuvSpinButton::SetErect(bool value) {
    FErect = value;
    FUp->SetKind(value ? TBtnKind::ebsUparrow : TBtnKind::ebsLeftArrow);
    FDown->SetKind(value ? TBtnKind::ebsDownarrow : TBtnKind::ebsRightArrow);
    LayoutButtons();
}

void TRuvSpinButton::BoundsChanged() {
    TRuvCustomControl::BoundsChanged();
    LayoutButtons();
}

void TRuvSpinButton::LayoutButtons() {
    // SetBounds in the constructor can lead here before the arrows exist. FDown is made after FUp,
    // so testing it covers both.
    if (!FDown) return;
    const int w = Width(), h = Height();
    if (FErect) {
        FUp->SetBounds(0, 0, w, h / 2);
        // The second button takes the odd pixel: a height of 23 is split into 11 and 12.
        FDown->SetBounds(0, h / 2, w, h - h / 2);
    } else {
        FUp->SetBounds(0, 0, w / 2, h);
        FDown->SetBounds(w / 2, 0, w - w / 2, h);
    }
}

int TRuvSpinButton::Bounded(int value) const {
    // The upper bound is applied last and would win if the two ever crossed; SetMin and SetMax
    // keep them from crossing.
    if (MinCounts() && value < FMin) value = FMin;
    if (MaxCounts() && value > FMax) value = FMax;
    return value;
}

bool TRuvSpinButton::ChangeValue(int value, TSpinState reason) {
    if (value == FValue) return false;
    // Bounding comes before the second comparison, so a step past a limit is silent: at 5 with a
    // maximum of 5, up asks for 6, gets 5 and returns without calling OnChange.
    value = Bounded(value);
    if (value == FValue) return false;
    bool allow = true;
    if (OnChange) OnChange(*this, value, reason, allow);
    if (!allow) return false;
    // Stored only after OnChange agreed, so during the call the control still has the old value
    // and the handler gets the new one as an argument.
    FValue = value;
    return true;
}

// Bounds meet only where both count: a zero bound without ZeroRange is none, never below or above.
void TRuvSpinButton::SetMin(int value) {
    FMin = value;
    // The newer bound wins and pushes the other along: with a range of 1 to 4, a new minimum of 5
    // makes the maximum 5 too.
    if (MinCounts() && MaxCounts() && FMax < FMin) FMax = FMin;
    // The correction can be refused by OnChange like any other change, and then the value stays
    // outside the new range.
    if (int b = Bounded(FValue); b != FValue) ChangeValue(b, TSpinState::sbNone);
}

void TRuvSpinButton::SetMax(int value) {
    FMax = value;
    if (MinCounts() && MaxCounts() && FMin > FMax) FMin = FMax;
    if (int b = Bounded(FValue); b != FValue) ChangeValue(b, TSpinState::sbNone);
}

void TRuvSpinButton::SetButtonStyle(TCtrlStyle style) {
    // From now on WndProc ignores style changes not aimed at this very control.
    FParentButtonStyle = false;
    NotifyStyleChange(*this, &IsOfStyleClass<TRuvEditorButton>, style);
}

void TRuvSpinButton::WndProc(TMessage& m) {
    if (m.Msg == CM_STYLECHANGE) {
        // The arrow buttons are of their own family: the record names it before it is passed on.
        const auto& change = *reinterpret_cast<const TStyleChange*>(m.LParam);
        // Only a style for spin or editor buttons, or one set on this spin button, reaches the arrows.
        const bool target = m.WParam == WPARAM(this);
        if (!target && (!FParentButtonStyle || !(change.IsFor(*this) || change.IsFor(*FUp)))) return;
        TStyleChange mine{&IsOfStyleClass<TRuvEditorButton>, change.Style};
        for (TRuvEditorButton* b : {FUp, FDown}) b->Perform(CM_STYLECHANGE, m.WParam, LPARAM(&mine));
        return;
    }
    TRuvCustomControl::WndProc(m);
}

// Only the keys that KeyDown handles; left and right are not claimed even when the arrows lie side
// by side.
bool TRuvSpinButton::WantsKey(WORD key) { return key == VK_UP || key == VK_DOWN; }

void TRuvSpinButton::KeyDown(WORD& key, TShiftState shift) {
    TRuvCustomControl::KeyDown(key, shift);
    if (key == VK_UP) {
        ChangeValue(FValue + 1, TSpinState::sbUP);
        // The key counts as used even if the value did not change, at a limit or after a refusal.
        key = 0;
    } else if (key == VK_DOWN) {
        ChangeValue(FValue - 1, TSpinState::sbDown);
        key = 0;
    }
}
