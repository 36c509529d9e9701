// The screen object: the active form and control, the cursor shown over all our windows, the cursor
// table, the installed font families, the screen's size, work area and pixels per inch, the hint
// font, and the forms that exist.
#pragma once

#include <vector>

#include "ui/controls/Control.h"

class TCustomForm;

class TScreen {
public:
    TScreen();
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    TCustomForm* ActiveForm() const;
    TWinControl* ActiveControl() const;

    TCursor Cursor() const { return ScreenCursor(); }
    void SetCursor(TCursor cursor) { SetScreenCursor(cursor); }
    HCURSOR Cursors(TCursor cursor) const { return CursorHandle(cursor); }

    int Width() const { return ::GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return ::GetSystemMetrics(SM_CYSCREEN); }
    RECT WorkAreaRect() const;
    int PixelsPerInch() const { return ScreenPixelsPerInch(); }
    TFont& HintFont() { return FHintFont; }

    int FormCount() const { return int(FForms.size()); }
    TCustomForm* Forms(int index) const { return FForms.at(size_t(index)); }

private:
    friend class TCustomForm;
    std::vector<TCustomForm*> FForms;
    TFont FHintFont;
};

TScreen& Screen();
