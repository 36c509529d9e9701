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
    RECT r{0, 0, Width(), Height()};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

namespace {
int CALLBACK AddFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) {
    try { // nothing may leave a callback of the system
        if (font->lfFaceName[0] != L'@') reinterpret_cast<std::vector<String>*>(list)->push_back(font->lfFaceName);
        return 1;
    } catch (...) {
        return 0;
    }
}
} // namespace

const std::vector<String>& TScreen::Fonts() {
    if (FFonts.empty()) {
        LOGFONTW lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        HDC dc = ::GetDC(nullptr);
        ::EnumFontFamiliesExW(dc, &lf, AddFontFamily, LPARAM(&FFonts), 0);
        ::ReleaseDC(nullptr, dc);
        std::sort(FFonts.begin(), FFonts.end());
        FFonts.erase(std::unique(FFonts.begin(), FFonts.end()), FFonts.end());
    }
    return FFonts;
}
