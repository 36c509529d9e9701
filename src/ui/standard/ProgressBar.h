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
    int Step() const { return FStep; }
    void SetStep(int step) { FStep = step; }
    // Moves by Step (wrapping to Min past Max, as the system's bar does), or by `delta`.
    void StepIt() { StepBy(FStep); }
    void StepBy(int delta);

protected:
    void CreateParams(TCreateParams& params) override;
    void HandleCreated() override;

private:
    int FMin = 0, FMax = 100, FPosition = 0, FStep = 10;
};
