/*
 * Builds one form that holds the kit's controls in five styles and tests it twice: once by
 * measuring captions without showing it, once by running it modally under a script of real keys
 * and mouse input. The form's constructor does the whole layout and keeps the controls in a table
 * of rows, which both tests index by style. In the scripted run a step waits for the effect of the
 * previous step's input, checks it, then sends the next input. The steps build on each other's
 * focus, checked state and active page, so they cannot be reordered freely. The last key is meant
 * to close the form with the OK result.
 */
#include <gtest/gtest.h>

#include "controls/VyxControls.h"
#include "ui/Script.h"
#include "ui/Windows.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"

namespace {
using S = TCtrlStyle;
// Styles and names are parallel: row i takes RowStyles[i] and RowNames[i]. A sixth style needs a
// sixth name, a larger Rows array and a higher loop bound in the constructor.
const S RowStyles[] = {S::bts3D, S::btsFlat, S::btsSimple, S::btsHotFlat, S::btsNone};
const wchar_t* const RowNames[] = {L"立体 3D", L"平面 Flat", L"简洁 Simple", L"热点 HotFlat", L"无框 None"};
// This must stay the index of btsHotFlat in RowStyles, because the last script steps expect this
// row's button to become hot under the mouse. One row alone has the accelerators, so that Alt+H or
// Alt+P has a single target on the form.
constexpr int HotRow = 3; // the row whose captions carry accelerators

// Plain pointers into the form. The row deletes nothing; each control is constructed with the form
// passed to it.
struct TRow {
    TVyxButton* Button;
    TVyxButton* Disabled;
    TVyxCheckBox* Check;
    TVyxRadioButton* Comma;
    TVyxRadioButton* Tab;
    TRuvEditorButton* Ellipsis;
    TRuvSpinButton* Spin;
    TVyxPageControl* Pages;
};

// Every kit control in every style, one row per style, with a list view, a panel and the dialog's
// own OK and cancel buttons below.
struct TSheet : TForm {
    TRow Rows[5];
    TVyxListView* List;
    TVyxPanel* Panel;
    std::vector<TVyxPageControl*> Side; // tabs on the left and on the right
    TVyxButton* Ok;
    TVyxButton* Cancel;
    TSheet() : TForm(nullptr) {
        SetCaption(L"控件样式一览");
        SetPosition(TPosition::ScreenCenter);
        SetClientSize(780, 470);
        for (int i = 0; i < 5; ++i) {
            const bool hot = i == HotRow;
            // Rows start at 12, 76, 140, 204 and 268. The tallest control is 56 high, so the last
            // row ends at 324, clear of the list view at 335.
            const int y = 12 + i * 64;
            auto* name = Place(new TLabel(this), this, 10, y + 4, 80, 17);
            name->SetCaption(RowNames[i]);
            TRow& r = Rows[i];
            r.Button = Place(new TVyxButton(this), this, 95, y, 80, 23);
            r.Button->SetCaption(hot ? L"保存(&S)" : L"保存");
            r.Disabled = Place(new TVyxButton(this), this, 180, y, 80, 23);
            r.Disabled->SetCaption(L"已停用");
            r.Disabled->SetEnabled(false);
            r.Check = Place(new TVyxCheckBox(this), this, 270, y + 3, 120, 17);
            r.Check->SetCaption(hot ? L"包含标题(&H)" : L"包含标题");
            r.Comma = Place(new TVyxRadioButton(this), this, 270, y + 28, 70, 17);
            r.Comma->SetCaption(hot ? L"逗号(&C)" : L"逗号");
            r.Tab = Place(new TVyxRadioButton(this), this, 345, y + 28, 90, 17);
            r.Tab->SetCaption(hot ? L"制表符(&B)" : L"制表符");
            // The radio buttons of all rows share the form as parent, so the group index is what
            // keeps the rows apart. It is set before the check below, so that each comma button is
            // checked within its own group.
            for (auto* radio : {r.Comma, r.Tab}) radio->SetGroupIndex(i);
            r.Comma->SetChecked(true);
            r.Ellipsis = Place(new TRuvEditorButton(this), this, 440, y, 21, 21);
            r.Spin = Place(new TRuvSpinButton(this), this, 466, y, 15, 22);
            r.Spin->SetMax(99);
            r.Pages = Place(new TVyxPageControl(this), this, 495, y, 275, 56);
            for (const wchar_t* t : {L"常规(&G)", L"字段(&T)", L"预览(&P)"}) {
                auto* sheet = new TVyxTabSheet(this);
                String caption = t;
                // Cuts the four characters of the accelerator: "常规(&G)" has its marker at index 2
                // and becomes "常规". Each caption in the list must contain "(&", as the result of
                // find is used unchecked.
                if (!hot) caption.erase(caption.find(L"(&"), 4);
                sheet->SetCaption(caption);
                sheet->SetPageControl(r.Pages);
            }
            // The list type is spelled out because the pointers have different classes, from which
            // a bare braced list could not deduce an element type. The spin button and the page
            // control are styled separately below.
            for (TRuvButtonControl* b :
                 std::initializer_list<TRuvButtonControl*>{r.Button, r.Disabled, r.Check, r.Comma, r.Tab, r.Ellipsis})
                b->SetButtonStyle(RowStyles[i]);
            r.Spin->SetButtonStyle(RowStyles[i]);
            r.Pages->SetStyle(RowStyles[i]);
        }
        List = Place(new TVyxListView(this), this, 10, 335, 360, 90);
        List->AddColumn({L"字段名", 120});
        List->AddColumn({L"类型", 80});
        List->AddItem({L"资产编号", {L"字符串"}});
        List->AddItem({L"购置日期", {L"日期"}});
        Panel = Place(new TVyxPanel(this), this, 380, 335, 190, 90);
        // Each of the two is 90 wide, so they cover 580 to 670 and 680 to 770 within the client
        // width of 780.
        for (auto [x, side] : {std::pair{580, TTabPosition::Left}, std::pair{680, TTabPosition::Right}}) {
            auto* pages = Place(new TVyxPageControl(this), this, x, 335, 90, 90);
            pages->SetTabPosition(side);
            pages->SetStyle(S::bts3D);
            for (const wchar_t* t : {L"常规", L"字段"}) {
                auto* sheet = new TVyxTabSheet(this);
                sheet->SetCaption(t);
                sheet->SetPageControl(pages);
            }
            Side.push_back(pages);
        }
        Panel->SetCaption(L"面板：居中的标题");
        Ok = Place(new TVyxButton(this), this, 610, 437, 75, 23);
        Ok->SetCaption(L"确定");
        // The script's final Enter relies on this: with no push button focused, the key goes to
        // the default button, whose modal result ends the run with mrOk.
        Ok->SetDefault(true);
        Ok->SetModalResult(mrOk);
        Cancel = Place(new TVyxButton(this), this, 695, 437, 75, 23);
        Cancel->SetCaption(L"取消");
        Cancel->SetCancel(true);
        Cancel->SetModalResult(mrCancel);
    }
};

} // namespace

// No caption is wider than the room its control gives it.
TEST(KitSheet, CaptionsFit) {
    TSheet f;
    HDC dc = ::GetDC(nullptr);
    // DrawTextW measures with the font selected in the DC, so without this the widths would belong
    // to another font. The old font is put back before the DC is released.
    HGDIOBJ old = ::SelectObject(dc, f.Font().Handle());
    // DT_CALCRECT computes the rectangle without drawing; as it starts at 0, its right edge is the
    // width. The "&" of an accelerator takes no room, so "保存(&S)" is measured as "保存(S)".
    auto width = [&](const String& text) {
        RECT r{0, 0, 0, 0};
        ::DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
        return int(r.right);
    };
    // A visible scroller would mean that the two tabs do not fit along the 90 pixel side.
    for (TVyxPageControl* side : f.Side) EXPECT_FALSE(side->ScrollerVisible());
    for (TRow& r : f.Rows) {
        // Ten pixels are kept free beside the text, so a caption in an 80 wide button may take up
        // to 70.
        for (TVyxButton* b : {r.Button, r.Disabled}) EXPECT_LE(width(b->Caption()) + 10, b->Width());
        // Here 22 pixels go to things other than the text: the 120 wide check box leaves 98 for
        // its caption, the 70 wide radio button 48 and the 90 wide one 68.
        for (TRuvCustomCheckBox* b : std::initializer_list<TRuvCustomCheckBox*>{r.Check, r.Comma, r.Tab})
            EXPECT_LE(15 + 5 + width(b->Caption()) + 2, b->Width()) << b->Caption();
        int tabs = 2;
        // Each pass overwrites the value, so the loop ends with the right edge of the last tab;
        // the 2 stands only if there are no tabs.
        for (int i = 0; i < r.Pages->Tabs().Count(); ++i) tabs = r.Pages->TabRect(i).right;
        EXPECT_FALSE(r.Pages->ScrollerVisible());
        EXPECT_LE(tabs, r.Pages->Width());
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
}

// Real keys and clicks over the sheet: accelerators, Tab, Space, Ctrl+Tab, clicks on boxes, radio
// buttons and tabs, the auto-repeat of a held spin arrow, and Enter for the default button.
TEST(KitSheet, KeysAndClicks) {
    TSheet f;
    TRow& hot = f.Rows[HotRow];
    // Failed checks are collected as text and reported after the modal loop has ended, so one
    // failure does not stop the script halfway.
    std::vector<std::string> failures;
    auto expect = [&](bool ok, const char* what) {
        if (!ok) failures.push_back(what);
    };
    int checkClicks = 0, spinClicks = 0, rowClicks = 0;
    f.Rows[0].Button->OnClick = [&](TControl&) { ++rowClicks; };
    // Counts clicks on the first row's box alone; Alt+H and Space act on the hot row's box and
    // leave this at 0 until step 8 sends its click.
    f.Rows[0].Check->OnClick = [&](TControl&) { ++checkClicks; };
    f.Rows[2].Spin->OnChange = [&](TRuvSpinButton&, int&, TSpinState, bool&) { ++spinClicks; };
    DWORD sent = 0, down = 0; // when the spin arrow's press was sent, and when it was seen handled
    int presses = 0, nudges = 0;

    // Ready can return true although its condition never held: the default step passes it false
    // and still has code to run afterwards. That is why the steps repeat the condition in expect,
    // which then records the failure.
    const TModalResult result = ShowModalWith(f, [&](TScript& s) {
        switch (s.Step()) {
        case 0:
            // Real key strokes go to the foreground window, so focus inside the form is not enough
            // to begin.
            if (!s.Ready(Screen().ActiveControl() == f.Rows[0].Button && ::GetForegroundWindow() == f.Handle())) return;
            expect(Screen().ActiveControl() == f.Rows[0].Button, "the first button has the focus");
            Capture("kit_focus");
            SendKey(VK_RETURN); // the focused push button takes Enter, not the default one
            // The two flags are Shift and Alt, as here and in step 6. Both keys are sent in one
            // step, so the next one waits for the effects of both.
            SendKey('H', false, true);
            break;
        case 1:
            if (!s.Ready(rowClicks == 1 && hot.Check->Checked() && Screen().ActiveControl() == hot.Check)) return;
            // With the modal result still mrNone, Enter did not also reach the OK button.
            expect(rowClicks == 1 && f.ModalResult() == mrNone, "Enter clicks the focused button");
            expect(hot.Check->Checked(), "Alt+H checks the box");
            expect(Screen().ActiveControl() == hot.Check, "Alt+H focuses the box");
            SendKey(VK_TAB); // radio buttons and glyph buttons are no tab stops; the checked radio is
            break;
        case 2:
            if (!s.Ready(Screen().ActiveControl() == hot.Comma)) return;
            expect(Screen().ActiveControl() == hot.Comma, "Tab reaches the checked radio button");
            SendKey(VK_TAB);
            break;
        case 3:
            if (!s.Ready(Screen().ActiveControl() == hot.Pages)) return;
            expect(Screen().ActiveControl() == hot.Pages, "Tab reaches the page control");
            SendKeyWithCtrl(VK_TAB);
            break;
        case 4:
            if (!s.Ready(hot.Pages->ActivePageIndex() == 1)) return;
            expect(hot.Pages->ActivePageIndex() == 1, "Ctrl+Tab turns the page");
            SendKey('P', false, true);
            break;
        case 5:
            if (!s.Ready(hot.Pages->ActivePageIndex() == 2)) return;
            expect(hot.Pages->ActivePageIndex() == 2, "Alt+P selects its tab");
            SendKey('B', false, true);
            break;
        case 6:
            if (!s.Ready(hot.Tab->Checked() && !hot.Comma->Checked())) return;
            expect(hot.Tab->Checked() && !hot.Comma->Checked(), "Alt+B moves the radio check");
            // Alt+B has to bring the focus along. From the page control, Shift+Tab would stop at
            // the newly checked radio button instead of reaching the check box.
            SendKey(VK_TAB, true);
            break;
        case 7:
            if (!s.Ready(Screen().ActiveControl() == hot.Check)) return;
            expect(Screen().ActiveControl() == hot.Check, "Shift+Tab goes back past the radio buttons");
            SendKey(VK_SPACE);
            break;
        case 8:
            if (!s.Ready(!hot.Check->Checked())) return;
            expect(!hot.Check->Checked(), "Space unchecks the box");
            SendClick(Middle(*f.Rows[0].Check));
            break;
        case 9:
            if (!s.Ready(f.Rows[0].Check->Checked() && checkClicks == 1)) return;
            expect(f.Rows[0].Check->Checked() && checkClicks == 1, "a click checks and fires once");
            SendClick(Middle(*f.Rows[1].Tab));
            break;
        case 10:
            if (!s.Ready(f.Rows[1].Tab->Checked() && !f.Rows[1].Comma->Checked())) return;
            expect(f.Rows[1].Tab->Checked() && !f.Rows[1].Comma->Checked(), "a click checks a radio button");
            expect(f.Rows[0].Comma->Checked(), "other groups keep theirs");
            // Aims at the horizontal middle of the second tab, 8 pixels below the control's top
            // edge, and converts the point to screen coordinates for the mouse.
            SendClick(f.Rows[4].Pages->ClientToScreen(
                POINT{(f.Rows[4].Pages->TabRect(1).left + f.Rows[4].Pages->TabRect(1).right) / 2, 8}));
            break;
        case 11:
            if (!s.Ready(f.Rows[4].Pages->ActivePageIndex() == 1)) return;
            expect(f.Rows[4].Pages->ActivePageIndex() == 1, "a click on a tab turns the page");
            Capture("kit_sheet");
            SendMouse(Middle(f.Rows[2].Spin->UpButton()));
            // Taken before the press is sent, so the time measured from it is never shorter than
            // the time the arrow was really held.
            sent = ::GetTickCount();
            SendMouse(Middle(f.Rows[2].Spin->UpButton()), MOUSEEVENTF_LEFTDOWN);
            break;
        case 12:
            // The press has been handled: the arrow is down, and the time of the repeats counts from here.
            if (!f.Rows[2].Spin->UpButton().Pressed() && ++presses < 5) {
                // Pressed but not down: the rig lost the event. Press again.
                SendMouse(Middle(f.Rows[2].Spin->UpButton()), MOUSEEVENTF_LEFTUP);
                sent = ::GetTickCount();
                SendMouse(Middle(f.Rows[2].Spin->UpButton()), MOUSEEVENTF_LEFTDOWN);
                spinClicks = 0;
                f.Rows[2].Spin->SetValue(0);
                s.Again();
                return;
            }
            down = ::GetTickCount();
            // The first repeat waits for 500 ms.
            expect(f.Rows[2].Spin->UpButton().Pressed(), "the arrow is held down");
            expect(spinClicks == 0, "no repeat at once");
            break;
        case 13:
        case 14: {
            // About 600 and 800 ms: repeats at 500, 600, 700 and 800 ms, never more than the time allows.
            // The time allowed counts from the press sent, the time that must bring one from its handling.
            if (!s.Ready(::GetTickCount() - down >= (s.Step() == 13 ? 600u : 800u))) return;
            const DWORD ms = ::GetTickCount() - sent;
            // One repeat at 500 ms and one more per full 100 ms after it: 499 ms allows 0, 600 ms
            // allows 2 and 820 ms allows 4.
            const int allowed = ms < 500 ? 0 : 1 + int(ms - 500) / 100;
            // Too many repeats fail at either step. Having none fails once 650 ms have passed
            // since the press was handled, which gives the first repeat 150 ms of slack.
            if (spinClicks > allowed || (::GetTickCount() - down >= 650 && spinClicks == 0))
                failures.push_back("held " + std::to_string(ms) + " ms, repeats " + std::to_string(spinClicks));
            if (s.Step() == 14) SendMouse(Middle(f.Rows[2].Spin->UpButton()), MOUSEEVENTF_LEFTUP);
            break;
        }
        case 15:
            if (!s.Ready(!f.Rows[2].Spin->UpButton().Pressed())) return;
            // The value started at 0 and the handler counted each change, so both must agree: four
            // repeats and the release give 5 on either side.
            expect(f.Rows[2].Spin->Value() == spinClicks, "each repeat and the release count");
            SendMouse(Middle(*hot.Button));
            break;
        case 16:
            if (!s.Ready(hot.Button->Hot())) {
                // The pointer is there, but the button may not have heard of it: nudge it now and then.
                if (s.Waited() > 300 * (nudges + 1))
                    ++nudges, SendMouse(POINT{Middle(*hot.Button).x + nudges % 2, Middle(*hot.Button).y});
                return;
            }
            expect(hot.Button->Hot(), "a hot-flat button is hot under the mouse");
            SendMouse(Middle(*f.Panel));
            break;
        case 17:
            if (!s.Ready(!hot.Button->Hot())) return;
            expect(!hot.Button->Hot(), "and no longer once it left");
            SendKey(VK_RETURN);
            break;
        default:
            // Normally the form closes before this wait runs out. If Enter had no effect, aborting
            // ends the modal loop, so the test fails instead of hanging.
            if (!s.Ready(false)) return;
            failures.push_back("Enter did not click the default button");
            f.SetModalResult(mrAbort);
        }
    });
    EXPECT_EQ(result, mrOk);
    for (auto& s : failures) ADD_FAILURE() << s;
}
