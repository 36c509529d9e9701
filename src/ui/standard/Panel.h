// A container painted with raised or lowered bevels inside its client area and a caption in the
// middle; aligned children fill what the bevels leave.
#pragma once

#include "ui/controls/CustomControl.h"
#include "ui/standard/Label.h"

class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* owner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);

protected:
    void Paint() override;
    void AdjustClientRect(RECT& rect) override;
    RECT BevelInsetsOfPanel() const;

private:
    TAlignment FAlignment = TAlignment::Center;
};
