#include <gtest/gtest.h>

#include "controls/Edits.h"
#include "controls/VyxControls.h"
#include "ui/Keys.h"
#include "ui/forms/Form.h"

namespace {
using S = TCtrlStyle;

// Where the text area of a control lies on the screen, top to bottom.
std::pair<int, int> TextRows(TWinControl& c) {
    RECT r;
    ::GetClientRect(c.Handle(), &r);
    POINT origin{0, 0};
    ::ClientToScreen(c.Handle(), &origin);
    return {origin.y, origin.y + r.bottom};
}
} // namespace

// An edit that moves to or from the sunken border is moved and resized so that its text stays on the
// rows where it was; between the kit's own frames nothing moves.
TEST(KitReview, AnEditKeepsItsTextInPlaceAcrossTheSunkenBorder) {
    TForm form(nullptr);
    form.SetBounds(100, 100, 400, 200);
    form.Show();
    auto* edit = Place(new TRuvCustomEdit(&form), &form, 10, 20, 100, 21);
    auto* memo = Place(new TRuvCustomMemo(&form), &form, 10, 60, 150, 60);
    const auto editText = TextRows(*edit), memoText = TextRows(*memo);
    for (S style : {S::bts3D, S::btsSimple, S::bts3D, S::btsHotFlat, S::bts3D, S::btsFlat}) {
        edit->SetBevelStyle(style);
        memo->SetBevelStyle(style);
        EXPECT_EQ(TextRows(*edit), editText) << int(style);
        EXPECT_EQ(TextRows(*memo), memoText) << int(style);
    }
    // From the default flat frame to the sunken border: one pixel up and two pixels taller.
    EXPECT_EQ(edit->Top(), 20);
    edit->SetBevelStyle(S::bts3D);
    EXPECT_EQ(edit->Top(), 19);
    EXPECT_EQ(edit->Height(), 23);
    // A style that reaches the edit through the broadcast moves it the same way.
    auto* panel = Place(new TVyxPanel(&form), &form, 200, 10, 150, 60);
    auto* inPanel = Place(new TRuvCustomBtnEdit(&form), panel, 5, 10, 120, 21);
    NotifyStyleChange(*panel, &IsOfStyleClass<TRuvCustomEdit>, S::bts3D);
    EXPECT_EQ(inPanel->BevelStyle(), S::bts3D);
    EXPECT_EQ(inPanel->Top(), 9);
    EXPECT_EQ(inPanel->Height(), 23);
}

// A bound of 0 is no bound unless ZeroRange is set, so it never lies below or above the other one.
TEST(KitReview, AZeroBoundThatDoesNotCountStaysOut) {
    struct TCase {
        const char* Name;
        bool ZeroRange;
        bool MaxFirst;
        int Min, Max, Set;
        int ExpectMin, ExpectMax, Expect;
    };
    const TCase cases[] = {
        {"a minimum with no maximum", false, true, 1, 0, 50, 1, 0, 50},
        {"a negative maximum with no minimum", false, false, 0, -5, -50, 0, -5, -50},
        {"with ZeroRange the zero maximum counts", true, true, 5, 0, 50, 5, 5, 5},
        {"with ZeroRange the zero minimum counts", true, false, 0, -5, -50, -5, -5, -5},
        {"two real bounds", false, true, 3, 8, 50, 3, 8, 8},
    };
    for (const TCase& c : cases) {
        TRuvSpinButton spin(nullptr);
        spin.SetZeroRange(c.ZeroRange);
        if (c.MaxFirst)
            spin.SetMax(c.Max), spin.SetMin(c.Min);
        else
            spin.SetMin(c.Min), spin.SetMax(c.Max);
        spin.SetValue(c.Set);
        EXPECT_EQ(std::tuple(spin.Min(), spin.Max(), spin.Value()), std::tuple(c.ExpectMin, c.ExpectMax, c.Expect))
            << c.Name;
    }
    // The spin edit of a form: at least 1, and no upper bound.
    TForm form(nullptr);
    auto* edit = new TRuvCustomSpinEdit(&form);
    edit->SetParent(&form);
    edit->SetMinValue(1);
    edit->SetValue(250);
    EXPECT_EQ(edit->Value(), 250);
}

// A memo that wants no returns drops Enter; the default one takes it as a line break.
TEST(KitReview, AMemoWithoutReturnsDropsEnter) {
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    auto* memo = Place(new TRuvCustomMemo(&form), &form, 10, 10, 200, 80);
    form.Show();
    ::SetForegroundWindow(form.Handle());
    for (bool wants : {false, true}) {
        memo->SetWantReturns(wants);
        memo->SetText(L"");
        memo->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return memo->Focused(); }));
        SendText(L"东");
        SendKey(VK_RETURN);
        SendText(L"西");
        ASSERT_TRUE(PumpUntil([&] { return memo->Text().find(L'西') != String::npos; })) << wants;
        EXPECT_EQ(ToUtf8(memo->Text()), wants ? "东\r\n西" : "东西");
    }
}

// Style properties worth keeping: set by hand and not the default.
TEST(KitReview, StylesWorthKeeping) {
    TForm form(nullptr);
    auto* edit = new TRuvCustomEdit(&form);
    auto* memo = new TRuvCustomMemo(&form);
    auto* pages = new TVyxPageControl(&form);
    for (TWinControl* c : std::initializer_list<TWinControl*>{edit, memo, pages}) c->SetParent(&form);
    EXPECT_FALSE(edit->StoresBevelStyle());
    EXPECT_FALSE(memo->StoresBevelStyle());
    edit->SetBevelStyle(S::btsFlat); // by hand, but the default
    EXPECT_FALSE(edit->StoresBevelStyle());
    edit->SetBevelStyle(S::btsSimple);
    memo->SetBevelStyle(S::bts3D);
    EXPECT_TRUE(edit->StoresBevelStyle());
    EXPECT_TRUE(memo->StoresBevelStyle());

    EXPECT_FALSE(pages->StoresFistTab());
    pages->SetBounds(0, 0, 80, 40);
    for (const wchar_t* t : {L"常规", L"字段", L"预览", L"高级"}) {
        auto* sheet = new TVyxTabSheet(&form);
        sheet->SetCaption(t);
        sheet->SetPageControl(pages);
    }
    pages->SetFirstTab(1);
    EXPECT_TRUE(pages->StoresFistTab());
}

// Frame properties set by hand make an edit's style custom; a broadcast no longer reaches it.
TEST(KitReview, AnEditFramedByHandIsCustom) {
    TForm form(nullptr);
    auto* panel = new TVyxPanel(&form);
    panel->SetParent(&form);
    auto* edit = new TRuvCustomEdit(&form);
    edit->SetParent(panel);
    edit->SetBevelStyle(S::bts3D);
    edit->SetFrame(TBevelKind::Soft, TBevelCut::Lowered, TBevelCut::None);
    EXPECT_EQ(edit->BevelStyle(), S::btsCustom);
    EXPECT_FALSE(edit->OwnerStyle());
    EXPECT_EQ(edit->BevelKind(), TBevelKind::Soft);
    EXPECT_EQ(edit->BevelInner(), TBevelCut::Lowered);
    NotifyStyleChange(*panel, &IsOfStyleClass<TRuvCustomEdit>, S::btsSimple);
    EXPECT_EQ(edit->BevelStyle(), S::btsCustom);
    EXPECT_EQ(edit->BevelKind(), TBevelKind::Soft);
}

// The containers in every style, side by side, for a look at their frames: list views framed by
// their style and panels beside them; a style set on a panel reaches the list view inside it.
TEST(KitReview, ContainersInEveryStyle) {
    const S styles[] = {S::bts3D, S::btsFlat, S::btsSimple, S::btsHotFlat, S::btsNone};
    TForm form(nullptr);
    form.SetCaption(L"容器样式一览");
    form.SetBounds(60, 60, 720, 260);
    std::vector<TVyxListView*> lists;
    for (int i = 0; i < 5; ++i) {
        auto* panel = Place(new TVyxPanel(&form), &form, 10 + i * 140, 10, 130, 200);
        panel->SetCaption(L"");
        auto* list = Place(new TVyxListView(&form), panel, 8, 8, 114, 150);
        list->AddColumn({L"字段名", 70});
        list->AddColumn({L"类型", 40});
        list->AddItem({L"资产编号", {L"文本"}});
        list->AddItem({L"购置日期", {L"日期"}});
        NotifyStyleChange(*panel, &IsOfStyleClass<TRuvCustomListView>, styles[i]);
        lists.push_back(list);
    }
    form.Show();
    ASSERT_TRUE(PumpUntil([&] {
        for (TVyxListView* l : lists)
            if (!l->HandleAllocated() || !::IsWindowVisible(l->Handle()) ||
                ::GetUpdateRect(l->Handle(), nullptr, FALSE))
                return false;
        return true;
    }));
    Capture("kit_containers");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lists[size_t(i)]->BevelStyle(), styles[i]);
        const LONG ex = ::GetWindowLongW(lists[size_t(i)]->Handle(), GWL_EXSTYLE);
        EXPECT_EQ((ex & WS_EX_CLIENTEDGE) != 0, styles[i] == S::bts3D) << i;
    }
}
