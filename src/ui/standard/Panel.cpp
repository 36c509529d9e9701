#include "ui/standard/Panel.h"

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 185, 41);
    SetBevelInner(TBevelCut::None);
    SetBevelOuter(TBevelCut::Raised);
}

void TPanel::SetAlignment(TAlignment alignment) {
    if (alignment == FAlignment) return;
    FAlignment = alignment;
    Invalidate();
}

// The bevels of a panel are drawn in its client area (its non-client bevels stay off: BevelKind none).
RECT TPanel::BevelInsetsOfPanel() const {
    int n = 0;
    if (BevelKind() == TBevelKind::None) {
        if (BevelOuter() != TBevelCut::None) n += BevelWidth();
        if (BevelInner() != TBevelCut::None) n += BevelWidth();
    }
    return RECT{n, n, n, n};
}

void TPanel::AdjustClientRect(RECT& r) {
    RECT in = BevelInsetsOfPanel();
    r.left += in.left, r.top += in.top, r.right -= in.right, r.bottom -= in.bottom;
}

void TPanel::Paint() {
    TCanvas& c = Canvas();
    RECT r = ClientRect();
    c.FillRect(r);
    if (BevelKind() == TBevelKind::None) {
        auto edge = [&](TBevelCut cut, UINT raised, UINT sunken) {
            if (cut == TBevelCut::None) return;
            if (cut != TBevelCut::Space)
                for (int i = 0; i < BevelWidth(); ++i) {
                    ::DrawEdge(c.Handle(), &r, cut == TBevelCut::Raised ? raised : sunken, BF_RECT);
                    ::InflateRect(&r, -1, -1);
                }
            else
                ::InflateRect(&r, -BevelWidth(), -BevelWidth());
        };
        edge(BevelOuter(), BDR_RAISEDOUTER, BDR_SUNKENOUTER);
        edge(BevelInner(), BDR_RAISEDINNER, BDR_SUNKENINNER);
    }
    if (Caption().empty()) return;
    c.Brush().SetStyle(TBrushStyle::Clear);
    UINT align = FAlignment == TAlignment::Center         ? DT_CENTER
                 : FAlignment == TAlignment::RightJustify ? DT_RIGHT
                                                          : DT_LEFT;
    // Centred by the height of one line, as a caption of one line is.
    SIZE line = c.TextExtent(L"W");
    RECT text{r.left + 2, (r.top + r.bottom - line.cy) / 2, r.right - 2, (r.top + r.bottom + line.cy) / 2};
    c.DrawText(Caption(), text, align | DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS);
}
