// The system's progress bar.
#pragma once

#include "ui/controls/WinControl.h"

class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* owner);

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    void SetRange(int min, int max);
    int Position() const;
    void SetPosition(int position);

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;

private:
    int FMin = 0, FMax = 100, FPosition = 0;
};
