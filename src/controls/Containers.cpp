#include "controls/Containers.h"

#include <algorithm>

TRuvPanel::TRuvPanel(TComponent* owner) : TPanel(owner) { SetBevelKind(TBevelKind::Flat); }

void TRuvPanel::SetBevelIndent(int value) {
    value = std::clamp(value, 0, BorderWidth());
    if (value == FBevelIndent) return;
    FBevelIndent = value;
    Invalidate();
}

void TRuvPanel::WndProc(TMessage& m) {
    if (m.Msg == CM_STYLECHANGE) {
        PassStyleChange(*this, m);
        return;
    }
    TPanel::WndProc(m);
}

void ApplyStyleFrame(TWinControl& c, TCtrlStyle style) {
    c.SetBevelEdges(AllBevelEdges);
    switch (style) {
    case TCtrlStyle::bts3D: c.SetBevelKind(TBevelKind::None); break;
    case TCtrlStyle::btsFlat:
        c.SetBevelKind(TBevelKind::Flat), c.SetBevelInner(TBevelCut::None), c.SetBevelOuter(TBevelCut::Raised);
        break;
    case TCtrlStyle::btsSimple:
        c.SetBevelKind(TBevelKind::Tile), c.SetBevelInner(TBevelCut::Lowered), c.SetBevelOuter(TBevelCut::Raised);
        break;
    case TCtrlStyle::btsHotFlat:
        c.SetBevelKind(TBevelKind::Flat), c.SetBevelInner(TBevelCut::Space), c.SetBevelOuter(TBevelCut::Raised);
        break;
    case TCtrlStyle::btsNone: c.SetBevelKind(TBevelKind::None); break;
    case TCtrlStyle::btsCustom: break;
    }
}

TRuvCustomListView::TRuvCustomListView(TComponent* owner) : TListView(owner) { ApplyStyleFrame(*this, FStyle.Style); }

void TRuvCustomListView::CreateParams(TCreateParams& p) {
    TListView::CreateParams(p);
    p.Style &= ~WS_BORDER;
    p.ExStyle &= ~WS_EX_CLIENTEDGE;
    if (FBorder) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TRuvCustomListView::SetBevelStyle(TCtrlStyle style) {
    FStyle.OwnerStyle = false;
    NotifyStyleChange(*this, style);
}

void TRuvCustomListView::SetFrame(TBevelKind kind, TBevelCut inner, TBevelCut outer) {
    FStyle.Style = TCtrlStyle::btsCustom;
    FStyle.OwnerStyle = false;
    if (FBorder) {
        FBorder = false;
        if (HandleAllocated()) RecreateWnd();
    }
    SetBevelKind(kind), SetBevelInner(inner), SetBevelOuter(outer);
}

void TRuvCustomListView::WndProc(TMessage& m) {
    if (m.Msg == CM_STYLECHANGE) {
        PassStyleChange(*this, m);
        if (FStyle.Take(*this, m)) {
            const bool border = FStyle.Style == TCtrlStyle::bts3D;
            ApplyStyleFrame(*this, FStyle.Style);
            if (border != FBorder) {
                FBorder = border;
                if (HandleAllocated()) RecreateWnd();
            }
        }
        return;
    }
    TListView::WndProc(m);
}
