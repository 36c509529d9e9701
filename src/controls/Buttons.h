// The kit's painted buttons: a hot-tracking base, the push button, the glyph button that edits embed
// (with auto-repeat for spinning), and the spin button made of two of them.
#pragma once

#include <memory>

#include "controls/RuvControls.h"
#include "ui/controls/Timer.h"

class TRuvButtonControl : public TRuvCustomControl, public IStyled {
public:
    explicit TRuvButtonControl(TComponent* owner);
    ~TRuvButtonControl() override;

    TCtrlStyle ButtonStyle() const { return FStyle.Style; }
    // Sets the style by hand: the control keeps it and passes it to its family inside it.
    void SetButtonStyle(TCtrlStyle style);
    bool OwnerStyle() const { return FStyle.OwnerStyle; }
    void SetOwnerStyle(bool value) { FStyle.OwnerStyle = value; }
    // A style property is worth keeping only when set by hand to something else than the default.
    bool StoresButtonStyle() const { return !FStyle.OwnerStyle && FStyle.Style != FDefaultStyle; }
    TStyleClass StyleClass() const override { return &IsOfStyleClass<TRuvButtonControl>; }

    bool Hot() const { return FHot; }
    bool Pressed() const { return FPressed; }
    // The focused kit push button, or the default button while no push button has the focus.
    virtual bool LooksDefault() const;
    // Checked state for action links; the base is never checked.
    virtual bool GetChecked() const { return false; }
    // Whether a click takes the focus (the editor button's does not).
    bool TakesFocus() const { return FTakesFocus; }

    void WndProc(TMessage& message) override;

protected:
    TRuvButtonControl(TComponent* owner, TCtrlStyle defaultStyle);
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    // Space presses the button down and clicks it as it comes up, as a system button does.
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyUp(WORD& key, TShiftState shift) override;
    bool DialogChar(wchar_t key) override;
    void EnabledChanged() override;
    void TextChanged() override { Invalidate(); }
    void FontChanged() override;
    // The caption in `r`: one line, centred vertically, aligned by `format` (DT_LEFT ...); one pixel
    // lower right while pressed; embossed when disabled in the 3-D and flat styles.
    void PaintCaption(RECT r, UINT format, bool bold);
    // Repaints the default-looking buttons of the form as the focus moves between kit buttons.
    void FocusMoved();

    bool FTakesFocus = true;

private:
    void SetState(bool hot, bool pressed);
    static void WatchHot();
    TStyleSlot FStyle;
    TCtrlStyle FDefaultStyle;
    bool FHot = false, FPressed = false;
    TFont FBoldFont; // kept, for the bold caption of a focused hot-flat button
};

class TRuvButton : public TRuvButtonControl {
public:
    explicit TRuvButton(TComponent* owner);

    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int result) { FModalResult = result; }

    bool LooksDefault() const override;
    void Click() override;
    void WndProc(TMessage& message) override;

protected:
    void Paint() override;

private:
    bool FDefault = false, FCancel = false;
    int FModalResult = 0;
};

class TRuvEditorButton : public TRuvButtonControl {
public:
    explicit TRuvEditorButton(TComponent* owner);

    TBtnKind Kind() const { return FKind; }
    void SetKind(TBtnKind kind);
    // Holding the left button clicks again after 500 ms, then every 100 ms.
    bool AutoRepeat() const { return FAutoRepeat; }
    void SetAutoRepeat(bool value) { FAutoRepeat = value; }
    // Intervals of the repeat, in ms.
    static constexpr unsigned RepeatDelay = 500, RepeatInterval = 100;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;

private:
    void Repeat();
    TBtnKind FKind = TBtnKind::ebsEllipsis;
    bool FAutoRepeat = false;
    bool FInside = false;
    std::unique_ptr<TTimer> FTimer;
};

class TRuvSpinButton : public TRuvCustomControl {
public:
    explicit TRuvSpinButton(TComponent* owner);

    TRuvEditorButton& UpButton() { return *FUp; }
    TRuvEditorButton& DownButton() { return *FDown; }
    // True: up above down; false: "up" on the left, "down" on the right.
    bool Erect() const { return FErect; }
    void SetErect(bool value);

    int Min() const { return FMin; }
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Value() const { return FValue; }
    void SetValue(int value) { ChangeValue(value, TSpinState::sbNone); }
    // A bound of 0 counts only with ZeroRange; otherwise 0 means no bound.
    bool ZeroRange() const { return FZeroRange; }
    void SetZeroRange(bool value) { FZeroRange = value; }
    bool MinCounts() const { return FMin != 0 || FZeroRange; }
    bool MaxCounts() const { return FMax != 0 || FZeroRange; }
    // The value bounded by Min and Max as above.
    int Bounded(int value) const;
    // Sets the value for a reason; the change event may change it or refuse it. True when stored.
    bool ChangeValue(int value, TSpinState reason);

    TCtrlStyle ButtonStyle() const { return FUp->ButtonStyle(); }
    void SetButtonStyle(TCtrlStyle style);
    // The buttons take their style from the spin button's surroundings.
    bool ParentButtonStyle() const { return FParentButtonStyle; }
    void SetParentButtonStyle(bool value) { FParentButtonStyle = value; }

    std::function<void(TRuvSpinButton& sender, int& newValue, TSpinState reason, bool& allowChanged)> OnChange;

    void WndProc(TMessage& message) override;

protected:
    void BoundsChanged() override;
    void KeyDown(WORD& key, TShiftState shift) override;
    bool WantsKey(WORD key) override;

private:
    void LayoutButtons();
    TRuvEditorButton* FUp = nullptr; // both made after the first placement
    TRuvEditorButton* FDown = nullptr;
    bool FErect = true;
    int FMin = 0, FMax = 0, FValue = 0;
    bool FZeroRange = false;
    bool FParentButtonStyle = true;
};
