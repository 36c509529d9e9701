// The kit's painted check box (with an optional grayed state) and radio button.
#pragma once

#include "controls/Buttons.h"
#include "ui/standard/CheckBox.h"
#include "ui/standard/Label.h"

class TRuvCustomCheckBox : public TRuvButtonControl {
public:
    explicit TRuvCustomCheckBox(TComponent* owner);

    TCheckBoxState State() const { return FState; }
    // Repaints and raises OnClick (once, when the change comes from a click).
    void SetState(TCheckBoxState state);
    bool Checked() const { return FState == TCheckBoxState::Checked; }
    virtual void SetChecked(bool value) { SetState(value ? TCheckBoxState::Checked : TCheckBoxState::Unchecked); }
    bool GetChecked() const override { return Checked(); }
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value) { FAllowGrayed = value; }
    // Where the box stands: LeftJustify puts it left of the caption.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TStyleClass StyleClass() const override { return &IsOfStyleClass<TRuvCustomCheckBox>; }

    // Unchecked goes to grayed (with AllowGrayed) or checked, checked to unchecked, grayed to checked.
    virtual void Toggle();
    void Click() override;

protected:
    void Paint() override;
    // The box (or circle) in its 15-pixel column.
    virtual void PaintBox(const RECT& box);
    RECT BoxRect();
    TColor BoxFill() const;

private:
    TCheckBoxState FState = TCheckBoxState::Unchecked;
    bool FAllowGrayed = false;
    TAlignment FAlignment = TAlignment::LeftJustify;
    bool FClicking = false;
};

class TRuvCustomRadioButton : public TRuvCustomCheckBox {
public:
    explicit TRuvCustomRadioButton(TComponent* owner);

    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value) { FGroupIndex = value; }
    // Checking one unchecks the other kit radio buttons of the same parent and group; the tab stop
    // follows the check.
    void SetChecked(bool value) override;
    void Toggle() override;
    // Nothing happens when it is checked already.
    void Click() override;
    TStyleClass StyleClass() const override { return &IsOfStyleClass<TRuvCustomCheckBox>; }

protected:
    void PaintBox(const RECT& box) override;
    void DoEnter() override;

private:
    int FGroupIndex = 0;
};
