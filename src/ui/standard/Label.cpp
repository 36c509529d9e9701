#include "ui/standard/Label.h"

#include "runtime/Handle.h"
#include "ui/graphics/Canvas.h"

TLabel::TLabel(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
}

void TLabel::CreateParams(TCreateParams& p) {
    TWinControl::CreateParams(p);
    p.SystemClass = L"STATIC";
    p.Style &= ~WS_TABSTOP;
    p.Style |= FAlignment == TAlignment::Center         ? SS_CENTER
               : FAlignment == TAlignment::RightJustify ? SS_RIGHT
               : FWordWrap                              ? SS_LEFT
                                                        : SS_LEFTNOWORDWRAP;
}

void TLabel::AdjustBounds() {
    WindowDC screen(nullptr);
    TCanvas measure;
    measure.SetHandle(screen.Get());
    measure.Font().Assign(Font());
    RECT r{0, 0, FWordWrap ? Width() : 0, 0};
    String text = Caption().empty() ? String(L" ") : Caption();
    measure.DrawText(text, r, DT_CALCRECT | DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0));
    measure.SetHandle(nullptr);
    SetBounds(Left(), Top(), FWordWrap ? Width() : int(r.right), int(r.bottom));
}

void TLabel::SetAutoSize(bool value) {
    FAutoSize = value;
    if (value) AdjustBounds();
}

void TLabel::SetAlignment(TAlignment alignment) {
    if (alignment == FAlignment) return;
    FAlignment = alignment;
    RecreateWnd();
}

void TLabel::SetWordWrap(bool value) {
    if (value == FWordWrap) return;
    FWordWrap = value;
    RecreateWnd();
    if (FAutoSize) AdjustBounds();
}

void TLabel::TextChanged() {
    TWinControl::TextChanged();
    if (FAutoSize) AdjustBounds();
}

void TLabel::FontChanged() {
    TWinControl::FontChanged();
    if (FAutoSize) AdjustBounds();
}

bool TLabel::DialogChar(wchar_t key) {
    if (!FFocusControl || !IsAccel(key, Caption()) || !FFocusControl->CanFocus()) return false;
    FFocusControl->SetFocus();
    return true;
}

HBRUSH TLabel::CtlColor(HDC dc) {
    HBRUSH brush = TWinControl::CtlColor(dc);
    if (!Enabled()) ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
    return brush;
}

TLabel* PlaceLabel(TWinControl* parent, StringView caption, TWinControl* target, int x, int y, int w) {
    auto* label = new TLabel(parent);
    if (w > 0) label->SetAutoSize(false);
    Place(label, parent, x, y, w, w > 0 ? 14 : 0);
    label->SetCaption(caption);
    label->SetFocusControl(target);
    return label;
}
