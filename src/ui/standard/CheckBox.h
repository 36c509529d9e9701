// The system's check box; AllowGrayed gives it a third, grayed state. A change of state raises OnClick.
#pragma once

#include "ui/controls/WinControl.h"

enum class TCheckBoxState { Unchecked, Checked, Grayed };

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner);

    TCheckBoxState State() const;
    void SetState(TCheckBoxState state);
    bool Checked() const { return State() == TCheckBoxState::Checked; }
    void SetChecked(bool value) { SetState(value ? TCheckBoxState::Checked : TCheckBoxState::Unchecked); }
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool value);

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    bool Command(WORD code) override;
    bool DialogChar(wchar_t key) override;

private:
    TCheckBoxState FState = TCheckBoxState::Unchecked; // while there is no window
    bool FAllowGrayed = false;
};
