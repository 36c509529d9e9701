#include "controls/CheckBoxes.h"

#include <utility>

namespace {
constexpr TColor HotFace = RGBColor(217, 214, 197), BoxFrame = RGBColor(160, 150, 131);
constexpr int BoxColumn = 15, BoxSize = 13, CaptionGap = 5;
} // namespace

TRuvCustomCheckBox::TRuvCustomCheckBox(TComponent* owner) : TRuvButtonControl(owner, TCtrlStyle::btsSimple) {
    SetBounds(0, 0, 97, 17);
}

void TRuvCustomCheckBox::SetState(TCheckBoxState state) {
    if (state == FState) return;
    FState = state;
    Invalidate();
    if (!FClicking) TRuvButtonControl::Click();
}

void TRuvCustomCheckBox::SetAlignment(TAlignment value) {
    FAlignment = value;
    Invalidate();
}

void TRuvCustomCheckBox::Toggle() {
    switch (FState) {
    case TCheckBoxState::Unchecked: SetState(FAllowGrayed ? TCheckBoxState::Grayed : TCheckBoxState::Checked); break;
    case TCheckBoxState::Checked: SetState(TCheckBoxState::Unchecked); break;
    case TCheckBoxState::Grayed: SetState(TCheckBoxState::Checked); break;
    }
}

void TRuvCustomCheckBox::Click() {
    const bool was = std::exchange(FClicking, true);
    struct Restore {
        bool& Flag;
        bool Value;
        ~Restore() { Flag = Value; }
    } restore{FClicking, was};
    Toggle();
    TRuvButtonControl::Click();
}

RECT TRuvCustomCheckBox::BoxRect() {
    RECT r = ClientRect();
    const int left = FAlignment == TAlignment::LeftJustify ? 0 : r.right - BoxColumn;
    const int x = left + (BoxColumn - BoxSize) / 2, y = (r.bottom - BoxSize) / 2;
    return RECT{x, y, x + BoxSize, y + BoxSize};
}

TColor TRuvCustomCheckBox::BoxFill() const {
    if (ButtonStyle() == TCtrlStyle::btsHotFlat && (Hot() || Focused())) return Pressed() ? HotFace : clWhite;
    if (!Enabled() || FState == TCheckBoxState::Grayed || Pressed()) return clBtnFace;
    return clWindow;
}

void TRuvCustomCheckBox::PaintBox(const RECT& box) {
    TCanvas& c = Canvas();
    RECT r = box;
    const TCtrlStyle s = ButtonStyle();
    if (s == TCtrlStyle::bts3D)
        ::DrawEdge(c.Handle(), &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    else if (s == TCtrlStyle::btsFlat || (s == TCtrlStyle::btsHotFlat && Hot()))
        ::DrawEdge(c.Handle(), &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    else {
        c.Brush().SetColor(BoxFrame);
        c.FrameRect(r);
        ::InflateRect(&r, -1, -1);
    }
    c.Brush().SetColor(BoxFill());
    c.FillRect(r);
    if (FState == TCheckBoxState::Unchecked) return;
    // A short stroke down to the right, then a longer one up to the right, three pixels thick.
    c.Pen().SetColor(Enabled() && FState == TCheckBoxState::Checked ? clBlack : clBtnShadow);
    const int x = box.left + 3, y = box.top + 5;
    for (int i = 0; i < 3; ++i) {
        c.MoveTo(x, y + i);
        c.LineTo(x + 2, y + 2 + i);
        c.LineTo(x + 7, y - 3 + i);
    }
}

void TRuvCustomCheckBox::Paint() {
    TCanvas& c = Canvas();
    RECT box = BoxRect();
    PaintBox(box);
    RECT r = ClientRect();
    RECT text = FAlignment == TAlignment::LeftJustify ? RECT{BoxColumn + CaptionGap, 0, r.right, r.bottom}
                                                      : RECT{0, 0, r.right - BoxColumn - CaptionGap, r.bottom};
    c.Font().Assign(Font());
    PaintCaption(text, DT_LEFT, false);
    if (Focused()) {
        RECT f = text;
        c.DrawText(Caption(), f, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        const int h = f.bottom - f.top;
        f.top = (r.bottom - h) / 2 - 1, f.bottom = f.top + h + 2;
        f.left -= 2, f.right += 2;
        ::SetTextColor(c.Handle(), ColorToRGB(clBtnText));
        ::SetBkColor(c.Handle(), ColorToRGB(Color()));
        ::DrawFocusRect(c.Handle(), &f);
    }
}

// ---- TRuvCustomRadioButton

TRuvCustomRadioButton::TRuvCustomRadioButton(TComponent* owner) : TRuvCustomCheckBox(owner) { SetTabStop(false); }

void TRuvCustomRadioButton::SetChecked(bool value) {
    if (value == Checked()) return;
    SetTabStop(value);
    if (value && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TRuvCustomRadioButton*>(Parent()->Control(i));
                other && other != this && other->FGroupIndex == FGroupIndex)
                other->SetChecked(false);
    TRuvCustomCheckBox::SetChecked(value);
}

void TRuvCustomRadioButton::Toggle() {
    if (!Checked()) SetChecked(true);
}

void TRuvCustomRadioButton::Click() {
    if (!Checked()) TRuvCustomCheckBox::Click();
}

void TRuvCustomRadioButton::DoEnter() {
    TRuvCustomCheckBox::DoEnter();
    // The focus that comes by the keyboard checks the button; a click checks it by itself.
    if (!(::GetKeyState(VK_LBUTTON) & 0x8000) && !Checked()) Click();
}

void TRuvCustomRadioButton::PaintBox(const RECT& box) {
    TCanvas& c = Canvas();
    HDC dc = c.Handle();
    if (ButtonStyle() == TCtrlStyle::bts3D) {
        RECT r = box;
        ::DrawFrameControl(dc, &r, DFC_BUTTON,
                           DFCS_BUTTONRADIO | (Checked() ? DFCS_CHECKED : 0) | (Enabled() ? 0 : DFCS_INACTIVE) |
                               (Pressed() ? DFCS_PUSHED : 0));
        return;
    }
    const int x = box.left, y = box.top + (BoxSize - 12) / 2;
    const TCtrlStyle s = ButtonStyle();
    const bool sunken = s == TCtrlStyle::btsFlat || (s == TCtrlStyle::btsHotFlat && Hot());
    c.Brush().SetColor(BoxFill());
    c.Pen().SetColor(sunken ? clBtnShadow : BoxFrame);
    c.Ellipse(x, y, x + 12, y + 12);
    if (sunken) {
        c.Pen().SetColor(clBtnHighlight);
        ::Arc(dc, x, y, x + 12, y + 12, x + 12, y, x, y + 12);
    }
    if (!Checked()) return;
    c.Brush().SetColor(Enabled() ? clBlack : clBtnShadow);
    c.Pen().SetColor(Enabled() ? clBlack : clBtnShadow);
    c.Ellipse(x + 4, y + 4, x + 8, y + 8);
}
