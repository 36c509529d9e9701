// A small pop-up with a text on the info colours: the hints of controls, and any control's own hint
// (the search text of an editor). It never takes the activation.
#pragma once

#include "ui/controls/CustomControl.h"

class THintWindow : public TCustomControl {
public:
    explicit THintWindow(TComponent* owner = nullptr);

    // Shows `text` over `rect` (screen coordinates), topmost, without activating.
    void ActivateHint(RECT rect, StringView text);
    void ReleaseHandle() { DestroyHandle(); }
    // The rectangle that shows `text` whole at the origin, lines broken beyond `maxWidth`.
    RECT CalcHintRect(int maxWidth, StringView text);

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;
    void WndProc(TMessage& message) override;
};
