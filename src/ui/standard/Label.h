// A static text. AutoSize fits the label to its caption; the caption's accelerator focuses FocusControl.
#pragma once

#include "ui/controls/WinControl.h"

enum class TAlignment { LeftJustify, RightJustify, Center };

class TLabel : public TWinControl {
public:
    explicit TLabel(TComponent* owner);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    void SetWordWrap(bool value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* control) { FFocusControl = control; }
    // Sizes the label to its caption in its font (also done by each change while AutoSize is on).
    void AdjustBounds();

protected:
    void CreateParams(TCreateParams& params) override;
    void TextChanged() override;
    void FontChanged() override;
    bool DialogChar(wchar_t key) override;
    HBRUSH CtlColor(HDC dc) override;

private:
    bool FAutoSize = true;
    TAlignment FAlignment = TAlignment::LeftJustify;
    bool FWordWrap = false;
    TWinControl* FFocusControl = nullptr;
};

// A label of `parent` whose accelerator focuses `target`: `w` wide and one line high, or fitted to its
// caption when `w` is 0.
TLabel* PlaceLabel(TWinControl* parent, StringView caption, TWinControl* target, int x, int y, int w = 0);
