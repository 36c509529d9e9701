// The kit's bases: a window control that frames itself from its bevel properties (the window layer
// draws them in the non-client area, beside the scroll bars), a control that paints its client area,
// and a borderless pop-up that belongs to an owning control.
#pragma once

#include "controls/Style.h"
#include "ui/controls/CustomControl.h"

class TRuvWinControl : public TWinControl {
public:
    using TWinControl::TWinControl;
};

class TRuvCustomControl : public TCustomControl {
public:
    explicit TRuvCustomControl(TComponent* owner);

protected:
    // Fills the client area with the control's colour, then Paint.
    void PaintWindow(HDC dc) override;
};

class TRuvPopupControl : public TCustomControl {
public:
    TRuvPopupControl(TComponent* owner, TWinControl& popupOwner);
    ~TRuvPopupControl() override;

    TWinControl& PopupOwner() const { return FPopupOwner; }
    // Shows the pop-up at a point of the screen below the owner, topmost and without activation; it
    // opens above the owner when it would leave the screen at the bottom, and ends at the owner's right
    // edge when it would leave it at the right.
    void Show(POINT at);
    // Hides it, and gives the focus back to the owner when the owner's form can take it.
    void Close();
    bool IsOpen() const { return FOpen; }
    // True for a window that is the pop-up or inside it.
    bool Contains(HWND wnd) const;

    void WndProc(TMessage& message) override;
    // A mouse button went down outside the pop-up and its owner while it was open; it closes.
    virtual void OutsideClick() { Close(); }

protected:
    void CreateParams(TCreateParams& params) override;

private:
    TWinControl& FPopupOwner;
    bool FOpen = false;
};
