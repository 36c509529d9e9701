/*
 * Asks Windows at each call for the active window, the focus and the work area, while the hint
 * font is read once, as the first call of Screen() builds the object.
 */
#include "ui/forms/Screen.h"

#include <algorithm>

#include "ui/forms/Form.h"

TScreen& Screen() {
    static TScreen screen;
    return screen;
}

TScreen::TScreen() {
    NONCLIENTMETRICSW metrics{sizeof metrics};
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        FHintFont.SetLogFont(metrics.lfStatusFont);
}

TCustomForm* TScreen::ActiveForm() const { return dynamic_cast<TCustomForm*>(FindControl(::GetActiveWindow())); }

TWinControl* TScreen::ActiveControl() const { return FindControl(::GetFocus()); }

RECT TScreen::WorkAreaRect() const {
    // The whole screen is the answer if the query fails.
    RECT r{0, 0, Width(), Height()};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}
