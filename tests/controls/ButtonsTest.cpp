#include <gtest/gtest.h>

#include "controls/VyxControls.h"
#include "support/Expect.h"
#include "ui/Windows.h"
#include "ui/forms/Form.h"

namespace {
using St = TCheckBoxState;
}

// Clicks walk the states; a change of State from code raises OnClick as well, a click only once.
TEST(KitCheckBox, ClicksCycleTheStatesAndRaiseOneEvent) {
    TForm form(nullptr);
    auto* box = new TVyxCheckBox(&form);
    box->SetParent(&form);
    int clicks = 0;
    box->OnClick = [&](TControl&) { ++clicks; };
    std::vector<St> seen;
    for (int i = 0; i < 3; ++i) box->Click(), seen.push_back(box->State());
    EXPECT_EQ(seen, (std::vector<St>{St::Checked, St::Unchecked, St::Checked}));
    box->SetAllowGrayed(true);
    seen.clear();
    for (int i = 0; i < 4; ++i) box->Click(), seen.push_back(box->State());
    EXPECT_EQ(seen, (std::vector<St>{St::Unchecked, St::Grayed, St::Checked, St::Unchecked}));
    EXPECT_EQ(clicks, 7);
    box->SetChecked(true);
    box->SetChecked(true); // no change, no event
    EXPECT_EQ(clicks, 8);
}

// Checking a radio button unchecks the others of its parent and group only; a click on a checked
// one does nothing; the tab stop follows the check.
TEST(KitRadioButton, GroupsArePerParentAndIndex) {
    TForm form(nullptr);
    auto make = [&](int group) {
        auto* r = new TVyxRadioButton(&form);
        r->SetParent(&form);
        r->SetGroupIndex(group);
        return r;
    };
    TVyxRadioButton *a = make(0), *b = make(0), *other = make(1);
    int clicksOfA = 0;
    a->OnClick = [&](TControl&) { ++clicksOfA; };
    a->Click();
    other->Click();
    EXPECT_TRUE(a->Checked());
    EXPECT_TRUE(other->Checked()); // another group
    b->Click();
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked() && b->TabStop() && !a->TabStop());
    EXPECT_TRUE(other->Checked());
    b->Click();
    EXPECT_TRUE(b->Checked());
    EXPECT_EQ(clicksOfA, 2); // checked by its click, unchecked by b's
}

TEST(KitSpinButton, ValuesAreBoundedAndTheEventDecides) {
    struct TCase {
        const char* Name;
        int Min, Max;
        bool ZeroRange;
        int Set, Expect;
    };
    const TCase cases[] = {
        {"inside", 1, 10, false, 5, 5},
        {"below the minimum", 1, 10, false, -3, 1},
        {"above the maximum", 1, 10, false, 99, 10},
        {"a zero maximum is no bound", 1, 0, false, 99, 99},
        {"a zero minimum is no bound", 0, 10, false, -7, -7},
        {"with ZeroRange zero bounds", 0, 0, true, -7, 0},
    };
    for (const TCase& c : cases) {
        TRuvSpinButton spin(nullptr);
        spin.SetZeroRange(c.ZeroRange);
        spin.SetMin(c.Min);
        spin.SetMax(c.Max);
        spin.SetValue(c.Set);
        EXPECT_EQ(spin.Value(), c.Expect) << c.Name;
    }

    TRuvSpinButton spin(nullptr);
    std::vector<TSpinState> reasons;
    spin.OnChange = [&](TRuvSpinButton&, int& value, TSpinState reason, bool& allow) {
        reasons.push_back(reason);
        if (value == 3) value = 30; // changed by the event
        if (value == -1) allow = false;
    };
    spin.UpButton().Click();
    spin.UpButton().Click();
    spin.UpButton().Click();
    EXPECT_EQ(spin.Value(), 30);
    spin.SetValue(0);
    spin.DownButton().Click(); // refused
    EXPECT_EQ(spin.Value(), 0);
    EXPECT_EQ(reasons, (std::vector<TSpinState>{TSpinState::sbUP, TSpinState::sbUP, TSpinState::sbUP,
                                                TSpinState::sbNone, TSpinState::sbDown}));
    // A maximum below the minimum lowers it, and the value follows.
    spin.OnChange = nullptr;
    spin.SetMin(5), spin.SetMax(20), spin.SetValue(15);
    spin.SetMax(2);
    EXPECT_EQ(spin.Min(), 2);
    EXPECT_EQ(spin.Value(), 2);
    spin.SetMin(8);
    EXPECT_EQ(spin.Max(), 8);
    EXPECT_EQ(spin.Value(), 8);
    // Lying down, the left button counts up and the right one down.
    spin.SetErect(false);
    EXPECT_EQ(spin.UpButton().Kind(), TBtnKind::ebsLeftArrow);
    EXPECT_LT(spin.UpButton().Left(), spin.DownButton().Left());
}

TEST(KitTabControl, IndexRulesAndTheScroller) {
    TForm form(nullptr);
    TRuvCustomTabControl tabs(&form);
    tabs.SetParent(&form);
    std::vector<int> changes;
    bool allow = true;
    tabs.OnChanging = [&](TRuvCustomTabControl&, int, bool& ok) { ok = allow; };
    tabs.OnChange = [&](TControl&) { changes.push_back(tabs.TabIndex()); };
    tabs.SetTabIndex(0); // no tabs: ignored
    EXPECT_EQ(tabs.StripHeight(), 0);
    for (const wchar_t* t : {L"常规", L"字段(&F)", L"预览", L"分隔符", L"固定宽度", L"标题行"}) tabs.Tabs().Add(t);
    tabs.TabsChanged();
    tabs.SetBounds(0, 0, 400, 100);
    EXPECT_FALSE(tabs.ScrollerVisible());
    for (int i : {2, 2, -2, 6, -1, 5}) tabs.SetTabIndex(i);
    allow = false;
    tabs.SetTabIndex(1);
    EXPECT_EQ(changes, (std::vector<int>{2, -1, 5}));
    EXPECT_EQ(tabs.TabIndex(), 5);
    // The strip: the text "李jf", two margins and the frame.
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, tabs.Font().Handle());
    SIZE text;
    ::GetTextExtentPoint32W(dc, L"李jf", 3, &text);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    EXPECT_EQ(tabs.StripHeight(), text.cy + 2 * TRuvCustomTabControl::Margin + 1);

    // Pictures of a system image list stand before the captions and may be chosen by the event.
    const int plain = tabs.TabRect(5).right - tabs.TabRect(5).left;
    HIMAGELIST images = ImageList_Create(16, 24, ILC_COLOR24, 2, 0);
    tabs.SetImages(images);
    EXPECT_EQ(tabs.TabRect(5).right - tabs.TabRect(5).left, plain + 16);
    EXPECT_EQ(tabs.StripHeight(), std::max<int>(text.cy, 24) + 2 * TRuvCustomTabControl::Margin + 1);
    tabs.OnGetImageIndex = [](TRuvCustomTabControl&, int tab, int& image) { image = tab == 0 ? 1 : -1; };
    EXPECT_EQ(tabs.ImageIndexOf(0), 1);
    EXPECT_EQ(tabs.ImageIndexOf(3), -1);
    tabs.SetImages(nullptr);
    ImageList_Destroy(images);

    // Narrow: the scroller shows, stops at the first tab and once the last tab fits.
    tabs.SetWidth(160);
    ASSERT_TRUE(tabs.ScrollerVisible());
    tabs.SetFirstTab(0);
    EXPECT_EQ(tabs.Scroller().Left(), 160 - 6 - 24);
    tabs.Scroller().UpButton().Click();
    EXPECT_EQ(tabs.FirstTab(), 0);
    int last = -1;
    for (int i = 0; i < 10; ++i) tabs.Scroller().DownButton().Click(), last = std::max(last, tabs.FirstTab());
    EXPECT_EQ(tabs.FirstTab(), last);
    EXPECT_LT(last, 5);
    EXPECT_GT(tabs.TabRect(5).right, 0);                      // the last tab shows
    EXPECT_LE(tabs.TabRect(5).right, tabs.Scroller().Left()); // before the scroller
    EXPECT_EQ(tabs.TabRect(0).right, 0);                      // scrolled away
}

TEST(KitPageControl, SheetsPagesAndTheirErrors) {
    TForm form(nullptr);
    auto* pages = new TVyxPageControl(&form);
    pages->SetParent(&form);
    EXPECT_RAISES(pages->InsertPage(nullptr), Exception, L"Tabsheet 类型非法！");
    std::vector<String> log;
    auto sheet = [&](const wchar_t* caption) {
        auto* s = new TVyxTabSheet(&form);
        s->SetCaption(caption);
        s->SetPageControl(pages);
        s->OnShow = [&log, s](TControl&) { log.push_back(L"show " + s->Caption()); };
        s->OnHide = [&log, s](TControl&) { log.push_back(L"hide " + s->Caption()); };
        return s;
    };
    TVyxTabSheet *a = sheet(L"甲"), *b = sheet(L"乙"), *c = sheet(L"丙");
    EXPECT_EQ(pages->ActivePage(), a); // the first sheet shows
    b->SetTabVisible(false);
    EXPECT_EQ(pages->Tabs().Count(), 2);
    EXPECT_EQ(c->TabIndex(), 1);
    EXPECT_EQ(b->TabIndex(), -1);
    pages->SetActivePage(b); // a sheet without a tab still shows from code
    EXPECT_TRUE(b->Visible() && !a->Visible());
    EXPECT_EQ(pages->TabIndex(), -1);
    pages->SetTabIndex(1);
    EXPECT_EQ(pages->ActivePage(), c);
    pages->SetActivePageIndex(7);
    EXPECT_EQ(pages->ActivePageIndex(), -1);
    EXPECT_FALSE(c->Visible());
    EXPECT_RAISES(c->SetPageIndex(3), EListError,
                  L"3 is an invalid PageIndex value.  PageIndex must be between 0 and 2");
    c->SetPageIndex(0);
    EXPECT_EQ(pages->Tabs().Get(0), L"丙");
    EXPECT_EQ(log, (std::vector<String>{L"show 乙", L"hide 甲", L"show 丙", L"hide 乙", L"hide 丙"}));
    // Ctrl+Tab turns pages over their tabs, wrapping around.
    pages->SetActivePage(a);
    EXPECT_EQ(pages->Perform(CM_PAGEKEY, 1), 1);
    EXPECT_EQ(pages->ActivePage(), c);
    pages->Perform(CM_PAGEKEY, 1);
    EXPECT_EQ(pages->ActivePage(), a);
    delete b;
    EXPECT_EQ(pages->PageCount(), 2);
}

// A pop-up that would leave the screen at the bottom opens above its owner; at the right it ends at
// the owner's right edge.
TEST(KitPopup, StaysOnTheScreen) {
    TForm form(nullptr);
    form.SetBorderStyle(TFormBorderStyle::None);
    RECT work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    form.SetBounds(work.right - 100, work.bottom - 40, 100, 30);
    auto* owner = Place(new TVyxButton(&form), &form, 0, 0, 100, 30);
    form.Show();
    TRuvPopupControl popup(nullptr, *owner);
    RECT o;
    ::GetWindowRect(owner->Handle(), &o);
    popup.Show(POINT{o.left, o.bottom + 1});
    RECT p;
    ::GetWindowRect(popup.Handle(), &p);
    EXPECT_EQ(p.bottom, o.top);
    EXPECT_EQ(p.right, o.right);
    EXPECT_EQ(p.right - p.left, 150);
    EXPECT_TRUE(::IsWindowVisible(popup.Handle()));
    popup.Close();
    EXPECT_FALSE(::IsWindowVisible(popup.Handle()));
    EXPECT_FALSE(popup.IsOpen());
}

// Quick clicks at one place, as a clerk adds three columns: the second comes as a double click, and
// each press clicks all the same, on a push button, a check box and a spin arrow.
TEST(KitButtons, QuickClicksAtOnePlaceEachClick) {
    TForm form(nullptr);
    form.SetBounds(100, 100, 300, 200);
    auto* button = Place(new TVyxButton(&form), &form, 10, 10, 76, 23);
    button->SetButtonStyle(TCtrlStyle::btsFlat);
    auto* box = Place(new TVyxCheckBox(&form), &form, 10, 50, 100, 17);
    auto* spin = Place(new TRuvSpinButton(&form), &form, 10, 80, 20, 30);
    int clicks = 0, doubles = 0, boxClicks = 0, steps = 0;
    button->OnClick = [&](TControl&) { ++clicks; };
    button->OnMouseDown = [&](TControl&, TMouseButton, TShiftState shift, int, int) {
        doubles += shift.Contains(TShift::Double);
    };
    box->OnClick = [&](TControl&) { ++boxClicks; };
    spin->OnChange = [&](TRuvSpinButton&, int&, TSpinState, bool&) { ++steps; };
    form.Show();
    PumpUntil([&] { return ::GetForegroundWindow() == form.Handle(); });
    // Sent at once, so that they fall within the double-click time whatever the load of the machine.
    for (int i = 0; i < 3; ++i) SendClick(Middle(*button));
    WaitForInput();
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(clicks, 3);
    for (int i = 0; i < 3; ++i) SendClick(Middle(*box));
    WaitForInput();
    EXPECT_EQ(boxClicks, 3);
    EXPECT_TRUE(box->Checked());
    for (int i = 0; i < 3; ++i) SendClick(Middle(spin->UpButton()));
    WaitForInput();
    EXPECT_EQ(steps, 3);
}
