// The system's single-line edit: its text lives in the window. OnChange follows every change of text.
#pragma once

#include "ui/controls/WinControl.h"

enum class TEditCharCase { Normal, UpperCase, LowerCase };
enum class TEditAlignment { Left, Right, Center };

class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    void SetMaxLength(int length);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value);
    TEditAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TEditAlignment value);
    // The whole text is selected when the focus comes by the keyboard.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }
    int SelStart() const;
    int SelLength() const;
    void SetSel(int start, int length);
    void SelectAll() { SetSel(0, -1); }

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;
    void Ctl3DChanged() override;
    bool Command(WORD code) override;
    String WindowText() const override;
    virtual void Change();
    void DoEnter() override;

private:
    bool FReadOnly = false;
    int FMaxLength = 0;
    TEditCharCase FCharCase = TEditCharCase::Normal;
    TEditAlignment FAlignment = TEditAlignment::Left;
    bool FAutoSelect = true;
};
