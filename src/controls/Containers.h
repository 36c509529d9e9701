// The kit's plain containers: a panel with bevels and a list view framed by its style. Both pass
// the style broadcast on to the controls inside them.
#pragma once

#include "controls/Style.h"
#include "ui/standard/ListView.h"
#include "ui/standard/Panel.h"

class TRuvPanel : public TPanel {
public:
    explicit TRuvPanel(TComponent* owner);

    // The gap between the bevels and the border, 0 to BorderWidth.
    int BevelIndent() const { return FBevelIndent; }
    void SetBevelIndent(int value);

    void WndProc(TMessage& message) override;

private:
    int FBevelIndent = 0;
};

// The frame of an edit or a list view for a style: border, bevel kind and cuts on all four edges.
void ApplyStyleFrame(TWinControl& control, TCtrlStyle style);

class TRuvCustomListView : public TListView, public IStyled {
public:
    explicit TRuvCustomListView(TComponent* owner);

    TCtrlStyle BevelStyle() const { return FStyle.Style; }
    void SetBevelStyle(TCtrlStyle style);
    bool OwnerStyle() const { return FStyle.OwnerStyle; }
    void SetOwnerStyle(bool value) { FStyle.OwnerStyle = value; }
    bool StoresBevelStyle() const { return !FStyle.OwnerStyle && FStyle.Style != TCtrlStyle::btsFlat; }
    TStyleClass StyleClass() const override { return &IsOfStyleClass<TRuvCustomListView>; }
    // Frame properties set by hand make the style custom.
    void SetFrame(TBevelKind kind, TBevelCut inner, TBevelCut outer);

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;

private:
    TStyleSlot FStyle{TCtrlStyle::btsFlat};
    bool FBorder = false;
};
