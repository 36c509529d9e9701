// The kit's edits: a single-line edit with a number mode and the kit's frames, an edit with a glyph
// button inside on the right, an edit that drops a pop-up down, a spin edit for integers and a memo.
// Every edit filters typed and pasted characters through IsValidChar before the system sees them.
#pragma once

#include <functional>

#include "controls/Buttons.h"
#include "controls/EditRules.h"
#include "ui/standard/Memo.h"

// The frame of a kit edit for its style: a sunken border for bts3D, the kit's bevels otherwise.
class TEditFrame {
public:
    explicit TEditFrame(TCtrlStyle style) : FStyle{style} {}
    TCtrlStyle Style() const { return FStyle.Style; }
    bool OwnerStyle() const { return FStyle.OwnerStyle; }
    void SetOwnerStyle(bool value) { FStyle.OwnerStyle = value; }
    void Apply(TWinControl& edit);
    void Frame(TCreateParams& p) const;
    // The broadcast; true when the edit took the style. `bevelTop` measures the kit's frame above
    // the text, which the edit's position makes up for when the sunken border comes or goes.
    bool Take(TWinControl& edit, const TMessage& m, const std::function<int()>& bevelTop);
    void SetByHand() { FStyle.OwnerStyle = false; }
    // Worth keeping: set by hand to something other than the default flat frame.
    bool StoresStyle() const { return !FStyle.OwnerStyle && FStyle.Style != TCtrlStyle::btsFlat; }
    // Frame properties set by hand: the style becomes custom and the system border goes.
    void SetFrame(TWinControl& edit, TBevelKind kind, TBevelCut inner, TBevelCut outer);

private:
    TStyleSlot FStyle;
    bool FBorder = false;
};

class TRuvCustomEdit : public TEdit, public IStyled {
public:
    explicit TRuvCustomEdit(TComponent* owner);

    bool Number() const { return FNumber; }
    void SetNumber(bool value) { FNumber = value; }
    TCtrlStyle BevelStyle() const { return FFrame.Style(); }
    void SetBevelStyle(TCtrlStyle style);
    bool OwnerStyle() const { return FFrame.OwnerStyle(); }
    void SetOwnerStyle(bool value) { FFrame.SetOwnerStyle(value); }
    bool StoresBevelStyle() const { return FFrame.StoresStyle(); }
    void SetFrame(TBevelKind kind, TBevelCut inner, TBevelCut outer) { FFrame.SetFrame(*this, kind, inner, outer); }
    TStyleClass StyleClass() const override { return &IsOfStyleClass<TRuvCustomEdit>; }

    // Sets the text without the change event, as leaving the edit writes it back.
    virtual void SetEditText(StringView text);
    // Whether a typed character may go in at the caret; number mode by default, else anything.
    virtual bool IsValidChar(const TTypedAt& at, wchar_t key);
    // The room a button inside the edit takes on the right, in pixels.
    virtual int InnerButtonWidth() { return 0; }

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    void BoundsChanged() override;
    void FontChanged() override;
    void KeyPress(wchar_t& key) override;
    void DoEnter() override;
    void DoExit() override;
    void Change() override;
    // Whether pasted text goes through the filter (number mode; edits with their own filter say so).
    virtual bool FiltersPaste() { return FNumber; }
    // The text that a paste brings, cut by the filter; the spin edit bounds it.
    virtual void Paste();
    // Replaces the selection as if typed (with the change event).
    void ReplaceSelection(StringView text);
    virtual void StyleTaken() {}
    void RequestLayout();

    bool FQuiet = false; // set while the text is written back: no change event

private:
    TEditFrame FFrame{TCtrlStyle::btsFlat};
    bool FNumber = false;
    bool FLayoutPosted = false;
};

class TRuvCustomBtnEdit : public TRuvCustomEdit {
public:
    explicit TRuvCustomBtnEdit(TComponent* owner);

    TRuvEditorButton& Button() { return *FButton; }
    TBtnKind ButtonType() const { return FButton->Kind(); }
    void SetButtonType(TBtnKind kind) { FButton->SetKind(kind); }
    bool ButtonVisible() const { return FButton->Visible(); }
    void SetButtonVisible(bool value);
    int InnerButtonWidth() override;

    TNotifyEvent OnButtonClick;

protected:
    void BoundsChanged() override;
    void HandleCreated() override;
    void EnabledChanged() override;
    void StyleTaken() override;
    virtual void ButtonClick();
    void LayoutButton();

private:
    TRuvEditorButton* FButton;
};

// What an edit drops down: it fills itself when asked, gives the text that Enter takes, may complete
// a typed start, and sees the keys while it is open.
class TRuvDropdownPopup : public TRuvPopupControl {
public:
    using TRuvPopupControl::TRuvPopupControl;
    // Before it opens: fills and sizes itself; false when there is nothing to show.
    virtual bool Prepare() = 0;
    // The text of its current choice; false when it has none.
    virtual bool CurrentText(String& text) = 0;
    // The first choice that starts with `prefix`; false when none.
    virtual bool Complete(StringView prefix, String& text) {
        (void)prefix, (void)text;
        return false;
    }
    // A key while open; true when used.
    virtual bool PopupKey(WORD key) {
        (void)key;
        return false;
    }
    void OutsideClick() override { Dismiss(); }
    // Asks the owner to close it (it closes itself when no owner listens).
    std::function<void()> OnDismiss;
    void Dismiss();
};

class TRuvCustomDropdownEdit : public TRuvCustomBtnEdit {
public:
    explicit TRuvCustomDropdownEdit(TComponent* owner);

    TRuvDropdownPopup* Popup() const { return FPopup; }
    // The edit owns the pop-up from then on.
    void SetPopup(TRuvDropdownPopup* popup);
    bool AutoDropDown() const { return FAutoDropDown; }
    void SetAutoDropDown(bool value) { FAutoDropDown = value; }
    bool AutoComplete() const { return FAutoComplete; }
    void SetAutoComplete(bool value) { FAutoComplete = value; }
    bool DroppedDown() const { return FPopup && FPopup->IsOpen(); }
    void DropDown();
    void CloseUp();

    TNotifyEvent OnDropDown, OnCloseUp;
    void WndProc(TMessage& message) override;

protected:
    void ButtonClick() override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(wchar_t& key) override;
    bool WantsKey(WORD key) override;
    // Enter with the pop-up open: its text goes into the edit.
    virtual void AcceptPopup();

private:
    TRuvDropdownPopup* FPopup = nullptr;
    bool FAutoDropDown = false, FAutoComplete = true;
};

class TRuvCustomSpinEdit : public TRuvCustomEdit {
public:
    explicit TRuvCustomSpinEdit(TComponent* owner);

    TRuvSpinButton& SpinButton() { return *FSpin; }
    int MinValue() const { return FSpin->Min(); }
    void SetMinValue(int value) { FSpin->SetMin(value); }
    int MaxValue() const { return FSpin->Max(); }
    void SetMaxValue(int value) { FSpin->SetMax(value); }
    bool ZreoRange() const { return FSpin->ZeroRange(); }
    void SetZreoRange(bool value) { FSpin->SetZeroRange(value); }
    // The text as an integer, MinValue when it is none.
    int Value() const;
    void SetValue(int value);

    bool IsValidChar(const TTypedAt& at, wchar_t key) override;
    void SetEditText(StringView text) override;
    int InnerButtonWidth() override { return FSpin->Visible() ? FSpin->Width() : 0; }

protected:
    void BoundsChanged() override;
    void HandleCreated() override;
    void EnabledChanged() override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void KeyPress(wchar_t& key) override;
    bool WantsKey(WORD key) override;
    bool FiltersPaste() override { return true; }
    void Paste() override;

private:
    void LayoutSpin();
    void Step(int by, TSpinState reason);
    void ShowValue(int value);
    TRuvSpinButton* FSpin;
};

class TRuvCustomMemo : public TMemo, public IStyled {
public:
    explicit TRuvCustomMemo(TComponent* owner);
    TCtrlStyle BevelStyle() const { return FFrame.Style(); }
    void SetBevelStyle(TCtrlStyle style);
    bool OwnerStyle() const { return FFrame.OwnerStyle(); }
    bool StoresBevelStyle() const { return FFrame.StoresStyle(); }
    void SetFrame(TBevelKind kind, TBevelCut inner, TBevelCut outer) { FFrame.SetFrame(*this, kind, inner, outer); }
    TStyleClass StyleClass() const override { return &IsOfStyleClass<TRuvCustomMemo>; }
    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void KeyPress(wchar_t& key) override;

private:
    TEditFrame FFrame{TCtrlStyle::btsFlat};
};
