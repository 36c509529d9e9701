// A bar between aligned controls that the mouse drags to resize the control on its far side (the
// one aligned to the same side, next to it). The cursor shows the direction.
#pragma once

#include "ui/controls/CustomControl.h"

class TSplitter : public TCustomControl {
public:
    explicit TSplitter(TComponent* owner);

    // The smallest size the resized control and the rest of the parent keep.
    static constexpr int MinSize() { return 30; }

    TNotifyEvent OnMoved;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Paint() override;
    void WndProc(TMessage& message) override;

private:
    TWinControl* FindResized() const;
    bool Vertical() const { return Align() == TAlign::Left || Align() == TAlign::Right; }
    TWinControl* FResized = nullptr;
    POINT FDown{};
    int FStartSize = 0;
};
