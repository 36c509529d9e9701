// The system's push button. A click sets the form's ModalResult first; Enter clicks the default
// button (and a focused one), Esc the cancel button, Alt with the caption's accelerator any of them.
#pragma once

#include "ui/controls/WinControl.h"

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);

    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int result) { FModalResult = result; }

    void Click() override;
    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    bool Command(WORD code) override;
    bool DialogChar(wchar_t key) override;

private:
    bool FDefault = false, FCancel = false;
    int FModalResult = 0;
};
