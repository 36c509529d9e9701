// A control that paints itself on a canvas: the canvas is attached to the paint context for the
// length of WM_PAINT, filled with the control's colour, and handed to Paint.
#pragma once

#include "ui/controls/WinControl.h"
#include "ui/graphics/Canvas.h"

// A canvas on a control's window: outside painting it takes the window's context on need and gives
// it back with FreeHandle.
class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(TWinControl& control) : FControl(control) {}
    ~TControlCanvas() override { FreeHandle(); }
    void FreeHandle();
    // For the length of a paint: the canvas draws on `dc`, which the caller owns.
    void Attach(HDC dc) {
        FreeHandle();
        SetHandle(dc);
    }
    void Detach() { SetHandle(nullptr); }

protected:
    void CreateHandle() override;

private:
    TWinControl& FControl;
    HDC FWindowDC = nullptr;
};

class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    TCanvas& Canvas() { return FCanvas; }
    void WndProc(TMessage& message) override;

    std::function<void(TCustomControl& sender)> OnPaint;

protected:
    virtual void Paint();
    // Paints the client area on `dc`; WM_PAINT and WM_PRINTCLIENT both come here.
    virtual void PaintWindow(HDC dc);

private:
    TControlCanvas FCanvas;
};
