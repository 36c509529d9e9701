// The system's group box: a frame with a caption around the controls placed in it.
#pragma once

#include "ui/controls/WinControl.h"

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* owner);

protected:
    void CreateParams(TCreateParams& params) override;
    // Aligned children stay inside the frame, below the caption.
    void AdjustClientRect(RECT& rect) override;
    bool DialogChar(wchar_t key) override;
    // The system's group box paints only its frame and caption: its inside gets its colour here,
    // where no child covers it.
    void WndProc(TMessage& message) override;
};
