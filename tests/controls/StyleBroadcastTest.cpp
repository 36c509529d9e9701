#include <gtest/gtest.h>

#include "controls/Edits.h"
#include "controls/VyxControls.h"
#include "ui/forms/Form.h"

namespace {
using S = TCtrlStyle;

// An outer page control whose first sheet holds a nested page control that follows its
// surroundings, one with a style of its own, a panel with a further page control, and one control of
// each other family.
struct TNest {
    TForm Form{nullptr};
    TVyxPageControl* Outer;
    TVyxPageControl* Follows;
    TVyxPageControl* OwnStyle;
    TVyxPageControl* InPanel;
    TVyxPanel* Panel;
    TVyxCheckBox* Check;
    TVyxButton* Button;
    TVyxListView* List;
    TRuvSpinButton* Spin;
    TNest() {
        Outer = Place(new TVyxPageControl(&Form), &Form, 0, 0, 400, 300);
        auto* sheet = new TVyxTabSheet(&Form);
        sheet->SetCaption(L"常规");
        sheet->SetPageControl(Outer);
        Follows = Place(new TVyxPageControl(&Form), sheet, 10, 10, 180, 120);
        OwnStyle = Place(new TVyxPageControl(&Form), sheet, 200, 10, 180, 120);
        OwnStyle->SetStyle(S::bts3D);
        Panel = Place(new TVyxPanel(&Form), sheet, 10, 140, 180, 120);
        InPanel = Place(new TVyxPageControl(&Form), Panel, 5, 5, 160, 100);
        Check = Place(new TVyxCheckBox(&Form), sheet, 200, 140, 90, 17);
        Button = Place(new TVyxButton(&Form), sheet, 200, 165, 75, 25);
        List = Place(new TVyxListView(&Form), sheet, 200, 195, 180, 60);
        Spin = Place(new TRuvSpinButton(&Form), sheet, 300, 140, 17, 22);
    }
    std::vector<S> Styles() const {
        return {Outer->Style(),       Follows->Style(),      OwnStyle->Style(),  InPanel->Style(),
                Check->ButtonStyle(), Button->ButtonStyle(), List->BevelStyle(), Spin->UpButton().ButtonStyle()};
    }
};

struct TCase {
    const char* Name;
    std::function<void(TNest&)> Set;
    // Outer, Follows, OwnStyle, InPanel, Check, Button, List, Spin's arrows.
    std::vector<S> Expect;
};
} // namespace

TEST(StyleBroadcast, ReachesTheSameFamilyThatFollowsItsSurroundings) {
    const S hot = S::btsHotFlat, simple = S::btsSimple, flat = S::btsFlat, d3 = S::bts3D;
    // The defaults: page controls and buttons hot-flat, check boxes simple, list views flat.
    const std::vector<TCase> cases = {
        {"nothing set", [](TNest&) {}, {hot, hot, d3, hot, simple, hot, flat, hot}},
        {"page control: nested ones that follow, through sheets and panels",
         [](TNest& n) { n.Outer->SetStyle(simple); },
         {simple, simple, d3, simple, simple, hot, flat, hot}},
        {"nested page control: only itself",
         [](TNest& n) { n.Follows->SetStyle(flat); },
         {hot, flat, d3, hot, simple, hot, flat, hot}},
        {"the same style again changes nothing",
         [](TNest& n) { n.Outer->SetStyle(hot); },
         {hot, hot, d3, hot, simple, hot, flat, hot}},
        {"a list view: itself", [](TNest& n) { n.List->SetBevelStyle(d3); }, {hot, hot, d3, hot, simple, hot, d3, hot}},
        {"a button: itself",
         [](TNest& n) { n.Button->SetButtonStyle(S::btsNone); },
         {hot, hot, d3, hot, simple, S::btsNone, flat, hot}},
        {"a spin button: its arrows",
         [](TNest& n) { n.Spin->SetButtonStyle(flat); },
         {hot, hot, d3, hot, simple, hot, flat, flat}},
        {"check boxes of a sheet, sent to the sheet for their family",
         [](TNest& n) { NotifyStyleChange(*n.Outer->Pages(0), &IsOfStyleClass<TRuvCustomCheckBox>, d3); },
         {hot, hot, d3, hot, d3, hot, flat, hot}},
        {"a panel's own class: no kit control is a panel's family",
         [](TNest& n) { NotifyStyleChange(*n.Panel, flat); },
         {hot, hot, d3, hot, simple, hot, flat, hot}},
    };
    for (const TCase& c : cases) {
        TNest n;
        c.Set(n);
        EXPECT_EQ(n.Styles(), c.Expect) << c.Name;
    }
}

TEST(StyleBroadcast, ASetterKeepsTheStyleAndAFrameByHandMakesItCustom) {
    TNest n;
    EXPECT_TRUE(n.Follows->OwnerStyle());
    EXPECT_FALSE(n.OwnStyle->OwnerStyle());
    EXPECT_TRUE(n.OwnStyle->StoresStyle());
    n.Outer->SetStyle(S::btsHotFlat); // set by hand to its default: kept, but not worth storing
    EXPECT_FALSE(n.Outer->OwnerStyle());
    EXPECT_FALSE(n.Outer->StoresStyle());
    EXPECT_FALSE(n.Follows->StoresStyle());

    // The frame follows the style: a lowered tile for simple, the system border for 3-D.
    n.List->SetBevelStyle(S::btsSimple);
    EXPECT_EQ(n.List->BevelKind(), TBevelKind::Tile);
    EXPECT_EQ(n.List->BevelInner(), TBevelCut::Lowered);
    EXPECT_EQ(n.List->BevelOuter(), TBevelCut::Raised);
    n.List->SetBevelStyle(S::bts3D);
    EXPECT_EQ(n.List->BevelKind(), TBevelKind::None);
    n.List->SetFrame(TBevelKind::Soft, TBevelCut::None, TBevelCut::Lowered);
    EXPECT_EQ(n.List->BevelStyle(), S::btsCustom);
    EXPECT_FALSE(n.List->OwnerStyle());
}

// An edit's frame follows its style, and the button inside a button edit follows the frame.
TEST(StyleBroadcast, EditFramesAndTheirButtons) {
    struct {
        S Edit;
        TBevelKind Kind;
        S Button;
    } cases[] = {
        {S::bts3D, TBevelKind::None, S::bts3D},         {S::btsFlat, TBevelKind::Flat, S::btsSimple},
        {S::btsSimple, TBevelKind::Tile, S::btsSimple}, {S::btsHotFlat, TBevelKind::Flat, S::btsSimple},
        {S::btsNone, TBevelKind::None, S::btsHotFlat},
    };
    TForm form(nullptr);
    auto* panel = new TVyxPanel(&form);
    panel->SetParent(&form);
    auto* edit = new TRuvCustomBtnEdit(&form);
    edit->SetParent(panel);
    for (const auto& c : cases) {
        edit->SetBevelStyle(c.Edit);
        EXPECT_EQ(edit->BevelStyle(), c.Edit);
        EXPECT_EQ(edit->BevelKind(), c.Kind) << int(c.Edit);
        EXPECT_EQ(edit->Button().ButtonStyle(), c.Button) << int(c.Edit);
    }
    // A style set on the panel is for panels: the edit keeps its own.
    NotifyStyleChange(*panel, S::bts3D);
    EXPECT_EQ(edit->BevelStyle(), S::btsNone);
}
