// The group box and the radio group: the choice, the buttons' layout, the style, and a sheet of them
// driven with real clicks and keys.
#include <gtest/gtest.h>

#include "controls/VyxControls.h"
#include "ui/Keys.h"
#include "ui/Windows.h"
#include "ui/forms/Application.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"

namespace {
using S = TCtrlStyle;

TVyxRadioGroup* GroupOf(TForm& form, std::initializer_list<const wchar_t*> items, int width = 200, int height = 105) {
    auto* g = Place(new TVyxRadioGroup(&form), &form, 10, 10, width, height);
    for (const wchar_t* item : items) g->Items().Add(item);
    return g;
}

std::vector<bool> Checks(TRuvCustomRadioGroup& g) {
    std::vector<bool> out;
    out.reserve(size_t(g.ButtonCount()));
    for (int i = 0; i < g.ButtonCount(); ++i) out.push_back(g.Button(i).Checked());
    return out;
}

// A group that refuses every change while Locked.
class TLockedGroup : public TVyxRadioGroup {
public:
    using TVyxRadioGroup::TVyxRadioGroup;
    bool AllowsChange() override { return !Locked; }
    bool Locked = false;
};

// True when neither the window nor any window inside it has anything left to paint.
BOOL CALLBACK NotePending(HWND child, LPARAM flag) {
    if (!::GetUpdateRect(child, nullptr, FALSE)) return TRUE;
    *reinterpret_cast<bool*>(flag) = false;
    return FALSE;
}
bool AllPainted(HWND wnd) {
    if (::GetUpdateRect(wnd, nullptr, FALSE)) return false;
    bool painted = true;
    ::EnumChildWindows(wnd, NotePending, LPARAM(&painted));
    return painted;
}

// The width and height of a caption in a control's font, its accelerator's "&" left out.
SIZE CaptionExtent(TControl& c, TFont& font) {
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font.Handle());
    RECT r{0, 0, 0, 0};
    const String& text = c.Caption();
    ::DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return SIZE{r.right, r.bottom};
}

// The captions that do not fit: a box's between the frame's corners, 8 pixels in from each, and a
// group button's beside its circle (15 pixels and a gap of 5).
std::vector<String> ClippedCaptions(std::initializer_list<TRuvCustomGroupBox*> boxes) {
    std::vector<String> clipped;
    for (TRuvCustomGroupBox* box : boxes) {
        const SIZE caption = CaptionExtent(*box, box->Font());
        if (caption.cx > box->Width() - 16) clipped.push_back(box->Caption());
        if (auto* group = dynamic_cast<TRuvCustomRadioGroup*>(box))
            for (int i = 0; i < group->ButtonCount(); ++i) {
                TRuvGroupButton& b = group->Button(i);
                const SIZE text = CaptionExtent(b, b.Font());
                if (text.cx > b.Width() - 20 || text.cy > b.Height() || b.Left() + b.Width() > group->Width() - 2 ||
                    b.Top() + b.Height() > group->Height() - 2)
                    clipped.push_back(b.Caption());
            }
    }
    return clipped;
}

} // namespace

TEST(RadioGroup, ItemIndexFollowsTheItems) {
    TForm form(nullptr);
    auto* g = GroupOf(form, {L"甲", L"乙"});
    EXPECT_EQ(g->ItemIndex(), -1);
    EXPECT_EQ(g->ButtonCount(), 2);
    EXPECT_EQ(g->Button(1).Caption(), L"乙");
    g->SetItemIndex(5);
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_EQ(Checks(*g), (std::vector<bool>{false, true}));
    g->SetItemIndex(0);
    EXPECT_EQ(Checks(*g), (std::vector<bool>{true, false}));
    // Set in code, the choice is announced as a user's pick is.
    int clicks = 0;
    g->OnClick = [&](TControl&) { ++clicks; };
    g->SetItemIndex(1);
    EXPECT_EQ(clicks, 1);
    g->SetItemIndex(1);
    EXPECT_EQ(clicks, 1);
    g->OnClick = nullptr;
    g->SetItemIndex(-7);
    EXPECT_EQ(g->ItemIndex(), -1);
    EXPECT_EQ(Checks(*g), (std::vector<bool>{false, false}));

    // Deleting the selected last item moves the choice to the new last one; clearing leaves none.
    g->Items().Add(L"丙");
    g->SetItemIndex(2);
    g->Items().Delete(2);
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_EQ(g->ButtonCount(), 2);
    EXPECT_TRUE(g->Button(1).Checked());
    g->Items().Clear();
    EXPECT_EQ(g->ItemIndex(), -1);
    EXPECT_EQ(g->ButtonCount(), 0);
    EXPECT_EQ(form.ComponentCount(), 1); // the buttons went with their items

    // A caption changed in place reaches its button.
    TStringList items;
    items.Add(L"选择方案导入");
    items.Add(L"新建方案导入");
    g->SetItems(items);
    g->Items().Set(1, L"新建方案导出");
    EXPECT_EQ(g->Button(1).Caption(), L"新建方案导出");
}

// What a handler of the group's event raises goes to the application's handler and ends there; the
// choice stands, and the next click is handled again.
TEST(RadioGroup, AnErrorInTheEventEndsAtTheApplication) {
    TForm form(nullptr);
    auto* g = GroupOf(form, {L"甲", L"乙"});
    std::vector<String> shown;
    Application().OnException = [&](const std::exception& e) {
        auto* error = dynamic_cast<const Exception*>(&e);
        shown.push_back(error ? error->Message() : L"?");
    };
    g->OnClick = [](TControl&) { throw Exception(L"处理出错"); };
    g->Button(1).Click();
    EXPECT_EQ(g->ItemIndex(), 1);
    g->Button(0).Click();
    EXPECT_EQ(g->ItemIndex(), 0);
    Application().OnException = nullptr;
    EXPECT_EQ(shown, (std::vector<String>{L"处理出错", L"处理出错"}));
}

TEST(RadioGroup, StoredSettingsApplyInOneGo) {
    TForm form(nullptr);
    auto* g = Place(new TVyxRadioGroup(&form), &form, 0, 0, 200, 105);
    g->LoadProperties([](TRuvCustomRadioGroup& group) {
        group.SetItemIndex(1); // before the items: kept as it stands
        EXPECT_EQ(group.ItemIndex(), 1);
        group.Items().Add(L"甲");
        group.Items().Add(L"乙");
        EXPECT_EQ(group.ButtonCount(), 0);
    });
    EXPECT_EQ(g->ButtonCount(), 2);
    EXPECT_EQ(Checks(*g), (std::vector<bool>{false, true}));
    EXPECT_TRUE(g->Button(1).Visible());
}

TEST(RadioGroup, ButtonsLayOutInColumns) {
    TForm form(nullptr);
    auto* g = GroupOf(form, {L"一", L"二", L"三"});
    g->SetColumns(0);
    EXPECT_EQ(g->Columns(), 1);
    g->SetColumns(17);
    EXPECT_EQ(g->Columns(), 16);
    g->SetColumns(2);
    TEXTMETRICW tm{};
    {
        HDC dc = ::GetDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, g->Font().Handle());
        ::GetTextMetricsW(dc, &tm);
        ::SelectObject(dc, old);
        ::ReleaseDC(nullptr, dc);
    }
    const int h = tm.tmHeight, room = 105 - h - 5, b = room / 2, top = h + 1 + (room % 2) / 2;
    const RECT expected[] = {
        {8, top, 8 + 95, top + b}, {8, top + b, 8 + 95, top + 2 * b}, {103, top, 103 + 95, top + b}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g->Button(i).BoundsRect().left, expected[i].left) << i;
        EXPECT_EQ(g->Button(i).BoundsRect().top, expected[i].top) << i;
        EXPECT_EQ(g->Button(i).Width(), 95) << i;
        EXPECT_EQ(g->Button(i).Height(), b) << i;
    }
    // Wider, the columns widen; right to left mirrors them.
    g->SetWidth(300);
    EXPECT_EQ(g->Button(2).Left(), 8 + 145);
    g->SetBiDiMode(TBiDiMode::RightToLeft);
    EXPECT_EQ(g->Button(0).Left(), g->ClientWidth() - 8 - 145);
    EXPECT_EQ(g->Button(0).Alignment(), TAlignment::RightJustify);
}

TEST(RadioGroup, ButtonsFollowTheGroup) {
    TForm form(nullptr);
    auto* g = GroupOf(form, {L"甲", L"乙"});
    EXPECT_EQ(g->BtnStyle(), S::btsSimple);
    EXPECT_EQ(g->Button(0).ButtonStyle(), S::btsSimple);
    g->SetBtnStyle(S::bts3D);
    EXPECT_EQ(g->Button(1).ButtonStyle(), S::bts3D);
    g->SetEnabled(false);
    EXPECT_FALSE(g->Button(0).Enabled());
    g->Items().Add(L"丙");
    EXPECT_FALSE(g->Button(2).Enabled());
    EXPECT_EQ(g->Button(2).ButtonStyle(), S::bts3D);
    g->SetEnabled(true);
    EXPECT_TRUE(g->Button(2).Enabled());
    EXPECT_FALSE(g->TabStop());
}

TEST(GroupBox, StyleAndClientArea) {
    TForm form(nullptr);
    auto* outer = Place(new TRuvCustomGroupBox(&form), &form, 0, 0, 300, 200);
    auto* follows = Place(new TRuvCustomGroupBox(&form), outer, 10, 30, 100, 80);
    auto* own = Place(new TRuvCustomGroupBox(&form), outer, 120, 30, 100, 80);
    EXPECT_EQ(outer->Width(), 300);
    EXPECT_EQ(TRuvCustomGroupBox(nullptr).Width(), 185);
    EXPECT_EQ(TRuvCustomGroupBox(nullptr).Height(), 105);
    EXPECT_EQ(outer->BevelStyle(), S::btsFlat);
    EXPECT_FALSE(outer->StoresBevelStyle());
    own->SetBevelStyle(S::btsSimple);
    EXPECT_TRUE(own->StoresBevelStyle());
    outer->SetBevelStyle(S::btsNone);
    EXPECT_TRUE(outer->StoresBevelStyle());
    EXPECT_EQ(follows->BevelStyle(), S::btsNone);
    EXPECT_EQ(own->BevelStyle(), S::btsSimple);
    EXPECT_FALSE(follows->StoresBevelStyle());
    // Set by hand back to the default: nothing worth keeping.
    own->SetBevelStyle(S::btsFlat);
    EXPECT_FALSE(own->StoresBevelStyle());

    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, outer->Font().Handle());
    SIZE zero{};
    ::GetTextExtentPoint32W(dc, L"0", 1, &zero);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    RECT r = outer->ClientRect();
    EXPECT_EQ(r.top, zero.cy + 2);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.right, 298);
    outer->SetCtl3D(false);
    r = outer->ClientRect();
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, zero.cy + 1);
}

// A sheet of group boxes in every style and radio groups, driven with the mouse and the keys.
TEST(GroupBox, SheetWithClicksAndKeys) {
    TForm form(nullptr);
    form.SetCaption(L"分组框与单选组");
    form.SetPosition(TPosition::ScreenCenter);
    form.SetClientSize(640, 325);
    const S styles[] = {S::bts3D, S::btsFlat, S::btsSimple, S::btsHotFlat, S::btsNone};
    const wchar_t* names[] = {L"立体 3D", L"平面 Flat", L"简洁 Simple", L"热点 HotFlat", L"无框 None"};
    TVyxRadioGroup* groups[5];
    for (int i = 0; i < 5; ++i) {
        auto* g = Place(new TVyxRadioGroup(&form), &form, 10 + (i % 3) * 210, 10 + (i / 3) * 120, 200, 110);
        g->SetCaption(names[i]);
        g->SetBevelStyle(styles[i]);
        g->SetBtnStyle(styles[i]);
        for (const wchar_t* item : {L"选择方案导入", L"新建方案导入", L"逗号分隔", L"制表符"}) g->Items().Add(item);
        g->SetColumns(i == 2 ? 2 : 1);
        g->SetItemIndex(0);
        groups[i] = g;
    }
    groups[3]->SetEnabled(false);
    // The scheme page's task choice: no frame and no caption, two bare buttons.
    auto* task = Place(new TLockedGroup(&form), &form, 430, 130, 200, 60);
    task->SetBevelStyle(S::btsNone);
    task->Items().Add(L"选择方案导入");
    task->Items().Add(L"新建方案导入");
    task->SetItemIndex(0);
    // Right to left: the caption at the right, the circles right of their captions.
    auto* mirrored = Place(new TVyxRadioGroup(&form), &form, 430, 196, 200, 80);
    mirrored->SetCaption(L"从右到左");
    mirrored->SetBevelStyle(S::bts3D);
    mirrored->SetBiDiMode(TBiDiMode::RightToLeft);
    mirrored->Items().Add(L"导入");
    mirrored->Items().Add(L"导出");
    mirrored->SetItemIndex(1);
    // A plain box with a caption accelerator and controls inside.
    auto* box = Place(new TRuvCustomGroupBox(&form), &form, 10, 250, 410, 70);
    box->SetCaption(L"选项(&O)");
    box->SetBevelStyle(S::bts3D);
    auto* first = Place(new TVyxCheckBox(&form), box, 12, 24, 120, 17);
    first->SetCaption(L"包含标题");
    first->SetTabStop(true);
    auto* ok = Place(new TVyxButton(&form), &form, 555, 290, 75, 25);
    ok->SetCaption(L"确定");
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    ok->SetTabStop(true);

    int clicks = 0, lastIndex = -2;
    groups[0]->OnClick = [&](TControl&) { ++clicks, lastIndex = groups[0]->ItemIndex(); };
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == form.Handle(); }));
    // A caption changed while shown repaints its button.
    task->Items().Set(1, L"新建方案导出");
    EXPECT_TRUE(PumpUntil([&] { return AllPainted(form.Handle()); }));
    Capture("group_boxes");
    EXPECT_EQ(ClippedCaptions({groups[0], groups[1], groups[2], groups[3], groups[4], task, mirrored, box}),
              std::vector<String>{});

    // A click picks a button and fires the group's event once.
    SendClick(Middle(groups[0]->Button(2)));
    EXPECT_TRUE(PumpUntil([&] { return groups[0]->ItemIndex() == 2; }));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lastIndex, 2);
    EXPECT_EQ(Checks(*groups[0]), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Screen().ActiveControl(), &groups[0]->Button(2));
    // A click on the frame beside the caption is no choice.
    SendClick(groups[0]->ClientToScreen(POINT{groups[0]->Width() - 12, 4}));
    SendClick(Middle(groups[0]->Button(1)));
    EXPECT_TRUE(PumpUntil([&] { return groups[0]->ItemIndex() == 1; }));
    EXPECT_EQ(clicks, 2);
    SendClick(Middle(groups[0]->Button(2)));
    EXPECT_TRUE(PumpUntil([&] { return groups[0]->ItemIndex() == 2; }));
    EXPECT_EQ(clicks, 3);

    // Arrow keys move the choice within the group; the disabled group takes no click.
    SendKey(VK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return groups[0]->ItemIndex() == 3; }));
    SendKey(VK_UP);
    SendKey(VK_UP);
    EXPECT_TRUE(PumpUntil([&] { return groups[0]->ItemIndex() == 1; }));
    EXPECT_EQ(Screen().ActiveControl(), &groups[0]->Button(1));
    SendClick(Middle(groups[3]->Button(1)));
    SendClick(Middle(groups[0]->Button(0)));
    EXPECT_TRUE(PumpUntil([&] { return groups[0]->ItemIndex() == 0; }));
    EXPECT_EQ(groups[3]->ItemIndex(), 0);
    SendClick(Middle(groups[0]->Button(1)));
    EXPECT_TRUE(PumpUntil([&] { return groups[0]->ItemIndex() == 1; }));

    // Tab goes from the checked button of one group to the next group's checked button.
    SendKey(VK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return Screen().ActiveControl() == &groups[1]->Button(0); }));

    // A group that does not allow the change keeps its choice against clicks and keys.
    task->Locked = true;
    SendClick(Middle(task->Button(1)));
    EXPECT_TRUE(PumpUntil([&] { return Screen().ActiveControl() == &task->Button(1) || task->ItemIndex() != 0; }));
    SendKey(VK_DOWN);
    SendKey(VK_SPACE);
    // Tab goes last: once the focus has left, the keys before it have been handled.
    SendKey(VK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return Screen().ActiveControl() == &mirrored->Button(1); }));
    EXPECT_EQ(task->ItemIndex(), 0);
    task->Locked = false;
    SendClick(Middle(task->Button(1)));
    EXPECT_TRUE(PumpUntil([&] { return task->ItemIndex() == 1; }));

    // The caption's accelerator focuses the first control inside the box.
    SendKey('O', false, true);
    EXPECT_TRUE(PumpUntil([&] { return Screen().ActiveControl() == first; }));
    EXPECT_TRUE(PumpUntil([&] { return AllPainted(form.Handle()); }));
    Capture("group_boxes_used");
    form.Hide();
}
