/*
 * Drives the kit's edit controls with real keys and clicks while their form runs modally. Each
 * test passes ShowModalWith a script that switches on Step(): one step sends input, and a later
 * one checks what came of it and sends more. A step that waits returns early while Ready is false,
 * so its checks and its next input come after the wait. Steps depend on the focus, text and list
 * state left by those before them, so inserting or reordering one changes what the rest start
 * from. The last step sets the modal result, which ends the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "controls/ComboBox.h"
#include "controls/DatePick.h"
#include "ui/Script.h"
#include "ui/Windows.h"
#include "ui/forms/Form.h"
#include "ui/forms/Screen.h"
#include "ui/services/Clipboard.h"
#include "ui/standard/Label.h"

namespace {
using S = TCtrlStyle;
// Styles and StyleNames run in parallel: entry i of both belongs to Rows[i] of the sheet, so a new
// style needs a name, a row and a higher loop bound.
const S Styles[] = {S::bts3D, S::btsFlat, S::btsSimple, S::btsHotFlat, S::btsNone};
const wchar_t* const StyleNames[] = {L"立体 3D", L"平面 Flat", L"简洁 Simple", L"热点 HotFlat", L"无框 None"};

// One row of the sheet. The pointers are for access only; the controls are created with the form
// as their owner, and nothing here deletes them.
struct TEditRow {
    TRuvCustomEdit* Number;
    TRuvCustomBtnEdit* File;
    TRuvCustomComboBox* Combo;
    TRuvCustomSpinEdit* Spin;
    TRuvCustomDateEdit* Date;
    TRuvCustomMemo* Memo;
};

// Every kit edit in every style, one row per style; the first row's edits have labels with accelerators.
struct TEditSheet : TForm {
    TEditRow Rows[5];
    // Has a minimum of 0 but no zero range, so that 0 is no bound and a typed -5 survives leaving
    // the edit.
    TRuvCustomSpinEdit* Unbounded;
    TEditSheet() : TForm(nullptr) {
        SetCaption(L"编辑控件一览");
        SetPosition(TPosition::ScreenCenter);
        SetClientSize(860, 430);
        const wchar_t* heads[] = {L"数字(&N)", L"文件(&F)", L"分隔符(&D)", L"行数(&S)", L"日期(&T)", L"备注(&M)"};
        const int xs[] = {100, 215, 395, 515, 595, 705};
        // The six heads must be the first controls placed on the form: the end of the constructor
        // fetches them as Control(0) to Control(5) and casts them to TLabel unchecked. Anything
        // placed before them would break that cast.
        for (int i = 0; i < 6; ++i) {
            auto* head = Place(new TLabel(this), this, xs[i], 8, 120, 14);
            head->SetCaption(heads[i]);
        }
        for (int i = 0; i < 5; ++i) {
            // Rows stand 76 apart, which leaves room for the memo's 60. The last one starts at 30
            // + 4 * 76 = 334 and its memo ends at 394, just above the extra spin edit at 400.
            const int y = 30 + i * 76;
            auto* name = Place(new TLabel(this), this, 10, y + 3, 85, 14);
            name->SetCaption(StyleNames[i]);
            TEditRow& r = Rows[i];
            r.Number = Place(new TRuvCustomEdit(this), this, xs[0], y, 105, 21);
            r.Number->SetNumber(true);
            r.File = Place(new TRuvCustomBtnEdit(this), this, xs[1], y, 170, 21);
            r.File->SetText(L"D:\\盘点\\资产清单.txt");
            r.Combo = Place(new TRuvCustomComboBox(this), this, xs[2], y, 110, 21);
            // The order matters to the key test: 回 must complete to the first item, the click
            // picks item 1, and Down then reaches item 2.
            for (const wchar_t* t :
                 {L"回车换行", L"回车", L"换行", L"制表符", L"逗号", L"分号", L"竖线", L"空格", L"<无>"})
                r.Combo->Items().Add(t);
            r.Combo->SetItemIndex(0);
            r.Spin = Place(new TRuvCustomSpinEdit(this), this, xs[3], y, 70, 21);
            r.Spin->SetMinValue(0);
            r.Spin->SetMaxValue(100);
            // Makes the minimum of 0 a real bound; Home in the key test relies on it to land on 0.
            r.Spin->SetZreoRange(true);
            r.Date = Place(new TRuvCustomDateEdit(this), this, xs[4], y, 100, 21);
            r.Date->SetText(L"2025/3/15");
            r.Memo = Place(new TRuvCustomMemo(this), this, xs[5], y, 140, 60);
            r.Memo->SetText(L"第一行：资产编号\r\n第二行：购置日期");
            for (TRuvCustomEdit* e : std::initializer_list<TRuvCustomEdit*>{r.Number, r.File, r.Combo, r.Spin, r.Date})
                e->SetBevelStyle(Styles[i]);
            r.Memo->SetBevelStyle(Styles[i]);
        }
        // Takes back the choice made in the loop, so that the completion test starts without a
        // chosen item and 回车换行 can come only from typing.
        Rows[0].Combo->SetItemIndex(-1);
        Unbounded = Place(new TRuvCustomSpinEdit(this), this, 100, 400, 80, 21);
        Unbounded->SetMinValue(0);
        // The column heads are the first row's labels.
        TWinControl* targets[] = {Rows[0].Number, Rows[0].File, Rows[0].Combo,
                                  Rows[0].Spin,   Rows[0].Date, Rows[0].Memo};
        for (int i = 0; i < 6; ++i) static_cast<TLabel*>(Control(i))->SetFocusControl(targets[i]);
    }
};

// Writes month and day without leading zeros, so expected strings must look like "2024-2-29", not
// "2024-02-29".
std::string Shown(TDateTime date) {
    int y, m, d;
    DecodeDate(date, y, m, d);
    return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);
}

// Works on whatever edit has the focus, so the focus change must be sent first. An empty text just
// clears the edit.
void Retype(StringView text) {
    SendKeyWithCtrl('A');
    SendKey(VK_BACK);
    SendText(text);
}

} // namespace

// Typing, pasting, spinning, completing and dropping down with real keys and clicks.
TEST(KitEdits, KeysAndClicks) {
    TEditSheet f;
    TEditRow& r = f.Rows[0];
    std::vector<std::string> failures;
    // Checks add to the list instead of failing on the spot; the loop after the modal run turns
    // each entry into a test failure.
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) failures.push_back(what);
    };
    auto text = [](TControl& c) { return ToUtf8(c.Text()); };
    // Counts selections by the user. The totals checked below show that completing by typing
    // raises none: 1 after the click in the list, then 3 after one Down and one Up.
    int selects = 0;
    r.Combo->OnSelect = [&](TControl&) { ++selects; };
    ShowModalWith(f, [&](TScript& s) {
        switch (s.Step()) {
        case 0:
            // Sent keys go to the foreground window, so nothing may be sent before the form is in
            // front.
            if (!s.Ready(::GetForegroundWindow() == f.Handle())) return;
            Capture("kit_edits");
            SendKey('N', false, true);
            // The filter drops the second sign, the letter a, the second point and the second
            // exponent letter, which leaves -12.3e4.
            SendText(L"-12-a.3.e4E");
            break;
        case 1:
            if (!s.Ready(Screen().ActiveControl() == r.Number && r.Number->Text() == L"-12.3e4")) return;
            expect(Screen().ActiveControl() == r.Number, "Alt+N focuses the number edit");
            expect(r.Number->Text() == L"-12.3e4", "number mode keeps " + text(*r.Number));
            SendKeyWithCtrl('A');
            Clipboard().SetAsText(L"12a34");
            SendKeyWithCtrl('V');
            break;
        case 2:
            if (!s.Ready(r.Number->Text() == L"12")) return;
            expect(r.Number->Text() == L"12", "the paste stops at the letter: " + text(*r.Number));
            SendKey('S', false, true);
            // 150 is above the maximum of 100 but stays while typing goes on; the bound is applied
            // when Tab leaves the edit.
            SendText(L"150");
            break;
        case 3:
            if (!s.Ready(r.Spin->Text() == L"150")) return;
            expect(r.Spin->Text() == L"150", "typing keeps the text: " + text(*r.Spin));
            SendKey(VK_TAB);
            break;
        case 4:
            if (!s.Ready(r.Spin->Text() == L"100")) return;
            expect(r.Spin->Text() == L"100", "leaving bounds it: " + text(*r.Spin));
            // Shift+Tab goes back from the date edit to the spin edit.
            SendKey(VK_TAB, true);
            break;
        case 5:
            // Down takes 100 to 99 and Page Down takes off ten more, hence 89.
            SendKey(VK_DOWN);
            SendKey(VK_NEXT);
            break;
        case 6:
            if (!s.Ready(r.Spin->Value() == 89 && r.Spin->Text() == L"89")) return;
            expect(r.Spin->Value() == 89 && r.Spin->Text() == L"89", "Down and Page Down: " + text(*r.Spin));
            SendKey(VK_HOME);
            break;
        case 7:
            if (!s.Ready(r.Spin->Text() == L"0")) return;
            expect(r.Spin->Text() == L"0", "Home goes to the minimum: " + text(*r.Spin));
            SendText(L"x");
            break;
        case 8:
            // The text was already 0 before the x, so there is no change to wait for.
            expect(r.Spin->Text() == L"0", "a letter is dropped");
            f.Unbounded->SetFocus();
            // Selecting everything first lets the minus sign replace the old text; a sign is
            // accepted only at the start.
            SendKeyWithCtrl('A');
            SendText(L"-5");
            SendKey(VK_TAB);
            break;
        case 9:
            if (!s.Ready(f.Unbounded->Text() == L"-5")) return;
            expect(f.Unbounded->Text() == L"-5", "no zero range: a negative value stays: " + text(*f.Unbounded));
            SendKey('D', false, true);
            SendText(L"回");
            break;
        case 10:
            // The caret stands after the one typed character and the three completed ones are
            // selected, so further typing would replace them.
            if (!s.Ready(r.Combo->Text() == L"回车换行" && r.Combo->SelStart() == 1 && r.Combo->SelLength() == 3))
                return;
            expect(r.Combo->Text() == L"回车换行" && r.Combo->SelStart() == 1 && r.Combo->SelLength() == 3,
                   "the first character completes to the first item: " + text(*r.Combo));
            SendKey(VK_RETURN);
            break;
        case 11:
            if (!s.Ready(r.Combo->SelStart() == 4 && r.Combo->SelLength() == 0)) return;
            expect(r.Combo->SelStart() == 4 && r.Combo->SelLength() == 0, "Enter takes the completion");
            SendClick(Middle(r.Combo->Button()));
            break;
        case 12:
            if (!s.Ready(r.Combo->DroppedDown())) return;
            expect(r.Combo->DroppedDown(), "the arrow drops the list down");
            expect(Screen().ActiveControl() == r.Combo, "the edit keeps the focus");
            Capture("kit_combo_open");
            // SendClick takes screen coordinates, so the middle of item 1 is converted from the
            // list's own.
            SendClick(r.Combo->List().ClientToScreen(
                POINT{20, (r.Combo->List().ItemRect(1).top + r.Combo->List().ItemRect(1).bottom) / 2}));
            break;
        case 13:
            if (!s.Ready(!r.Combo->DroppedDown() && r.Combo->ItemIndex() == 1)) return;
            expect(!r.Combo->DroppedDown(), "a click picks and closes");
            expect(r.Combo->Text() == L"回车" && r.Combo->ItemIndex() == 1 && selects == 1,
                   "the picked item: " + text(*r.Combo));
            SendKey(VK_DOWN, false, true);
            break;
        case 14:
            if (!s.Ready(r.Combo->DroppedDown())) return;
            expect(r.Combo->DroppedDown(), "Alt+Down opens the list");
            // Down in the open list selects at once: the text changes to item 2 while the list
            // stays open, and Esc then closes it without undoing that.
            SendKey(VK_DOWN);
            break;
        case 15:
            if (!s.Ready(r.Combo->Text() == L"换行")) return;
            expect(r.Combo->Text() == L"换行" && r.Combo->DroppedDown(), "Down moves through the open list");
            SendKey(VK_ESCAPE);
            break;
        case 16:
            if (!s.Ready(!r.Combo->DroppedDown())) return;
            expect(!r.Combo->DroppedDown(), "Esc closes it");
            SendKey(VK_UP);
            break;
        case 17:
            if (!s.Ready(r.Combo->ItemIndex() == 1 && selects == 3)) return;
            expect(r.Combo->ItemIndex() == 1 && r.Combo->Text() == L"回车" && selects == 3,
                   "Up selects the item above");
            SendClick(Middle(r.Combo->Button()));
            break;
        case 18:
            if (!s.Ready(r.Combo->DroppedDown())) return;
            expect(r.Combo->DroppedDown(), "open again");
            // One click has to do both: close the list and give the memo the focus.
            SendClick(Middle(*r.Memo));
            break;
        case 19:
            if (!s.Ready(!r.Combo->DroppedDown() && Screen().ActiveControl() == r.Memo)) return;
            expect(!r.Combo->DroppedDown(), "a click elsewhere closes the list");
            expect(Screen().ActiveControl() == r.Memo, "and focuses what it hit");
            SendKey('T', false, true);
            // Eight digits read as year, month and day. 2024 is a leap year, so the day exists,
            // and Right followed by Enter must cross into 1 March.
            Retype(L"20240229");
            SendClick(Middle(r.Date->Button()));
            break;
        case 20:
            if (!s.Ready(r.Date->DroppedDown())) return;
            expect(r.Date->DroppedDown(), "the arrow drops the calendar down");
            expect(Shown(r.Date->DatePick().Calendar().CalendarDate()) == "2024-2-29",
                   "the calendar shows the typed date");
            Capture("kit_date_open");
            SendKey(VK_RIGHT);
            SendKey(VK_RETURN);
            break;
        case 21:
            if (!s.Ready(!r.Date->DroppedDown())) return;
            expect(!r.Date->DroppedDown(), "Enter closes the calendar");
            // Compares through DateToStr, so the check holds whatever the short date format of the
            // machine is.
            expect(r.Date->Text() == DateToStr(EncodeDate(2024, 3, 1)), "and writes the day after: " + text(*r.Date));
            Retype(L"3 15");
            SendKey(VK_DOWN, false, true);
            break;
        case 22: {
            if (!s.Ready(r.Date->DroppedDown())) return;
            int y, m, d;
            DecodeDate(Date(), y, m, d);
            expect(Shown(r.Date->DatePick().Calendar().CalendarDate()) == std::to_string(y) + "-3-15",
                   "two numbers are month and day of this year");
            // A click on the first day of the month's first row writes it.
            TRuvTMonthCalendar& cal = r.Date->DatePick().Calendar();
            // Cells before the first of the month are empty. If the 1st stands in the fourth
            // column, columns 0 to 2 are skipped and the loop stops at 3.
            int col = 0;
            while (col < 7 && cal.GetCellText(col, 2).empty()) ++col;
            const RECT cell = cal.CellRect(col, 2);
            SendClick(cal.ClientToScreen(POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2}));
            break;
        }
        case 23: {
            if (!s.Ready(!r.Date->DroppedDown())) return;
            int y, m, d;
            DecodeDate(Date(), y, m, d);
            expect(!r.Date->DroppedDown() && r.Date->Text() == DateToStr(EncodeDate(y, 3, 1)),
                   "a clicked day is written: " + text(*r.Date));
            // A text that begins with neither digit nor blank is no date, so the calendar must
            // still show 1 March from the click before.
            Retype(L"字2025");
            SendKey(VK_DOWN, false, true);
            break;
        }
        case 24: {
            if (!s.Ready(r.Date->DroppedDown())) return;
            int y, m, d;
            DecodeDate(Date(), y, m, d);
            expect(Shown(r.Date->DatePick().Calendar().CalendarDate()) == std::to_string(y) + "-3-1",
                   "a text that is no date leaves the calendar as it was");
            // Esc closes the calendar first, so that the keys after it reach the edit.
            SendKey(VK_ESCAPE);
            Retype(L"");
            SendKey(VK_DOWN, false, true);
            break;
        }
        case 25:
            if (!s.Ready(r.Date->DroppedDown())) return;
            expect(r.Date->DatePick().Calendar().CalendarDate() == 0, "an empty text shows the date 0");
            SendKey(VK_ESCAPE);
            f.SetModalResult(mrOk);
            break;
        }
    });
    for (auto& s : failures) ADD_FAILURE() << s;
}

// The owner-drawn variable style: the list measures and draws through the combo box's events, and a
// click lands on the item under it whatever the heights above it.
TEST(KitEdits, OwnerDrawnListOfVariableHeight) {
    TForm f(nullptr);
    f.SetPosition(TPosition::ScreenCenter);
    f.SetClientSize(300, 200);
    auto* combo = Place(new TRuvCustomComboBox(&f), &f, 20, 20, 160, 21);
    for (const wchar_t* t : {L"矮", L"中", L"高"}) combo->Items().Add(t);
    combo->SetStyle(TRuvComboStyle::OwnerDrawVariable);
    const int heights[] = {16, 24, 32};
    std::vector<int> drawn;
    // The event answers through its height reference. The array is captured by reference and must
    // outlive the modal run, as it does here.
    combo->OnMeasureItem = [&](TRuvCustomComboBox&, int index, int& height) { height = heights[index]; };
    // Records which items were painted and checks that each rectangle has the height measured for
    // that item.
    combo->OnDrawItem = [&](TRuvCustomComboBox&, int index, TCanvas&, RECT r, bool) {
        drawn.push_back(index);
        EXPECT_EQ(r.bottom - r.top, heights[index]);
    };
    ShowModalWith(f, [&](TScript& s) {
        switch (s.Step()) {
        case 0: SendClick(Middle(*combo)); break; // a read-only style drops down on a click into the edit
        case 1: {
            if (!s.Ready(combo->DroppedDown())) return;
            ASSERT_TRUE(combo->DroppedDown());
            EXPECT_EQ(combo->List().ItemRect(2).top, 16 + 24);
            const RECT r = combo->List().ItemRect(2);
            // Item 2 covers 40 to 72 and the click lands at 66. Counting in rows of 16 would give
            // row 4, which does not exist, so a hit needs the measured heights.
            SendClick(combo->List().ClientToScreen(POINT{30, r.top + 26})); // low in the tallest item
            break;
        }
        case 2:
            if (!s.Ready(!combo->DroppedDown() && combo->ItemIndex() == 2)) return;
            EXPECT_FALSE(combo->DroppedDown());
            EXPECT_EQ(combo->ItemIndex(), 2);
            EXPECT_EQ(combo->Text(), L"高");
            f.SetModalResult(mrOk);
            break;
        }
    });
    // Items may be painted more than once, so 0, 1, 2, 1 is first reduced to 0, 1, 2. The check
    // asks that all were drawn, not how often or in what order.
    std::sort(drawn.begin(), drawn.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
}

// Leaving a kit edit writes its text back; that must be the text it holds, whatever else the process
// does meanwhile. Here another thread keeps taking and filling strings of the same length, as a host's
// threads may, and the focus leaves the edits many times in one burst of Tab keys.
TEST(KitEdits, LeavingAnEditKeepsItsTextWhileOtherThreadsAllocate) {
    const String typed = L"C:\\users\\clerk\\Temp\\vt20-1-15E0015\\assets.txt";
    TForm f(nullptr);
    f.SetPosition(TPosition::ScreenCenter);
    f.SetClientSize(520, 120);
    // Tab goes through these three in turn and then round to the first, so three presses make one
    // round.
    TRuvCustomEdit* edits[] = {Place(new TRuvCustomEdit(&f), &f, 10, 10, 480, 21),
                               Place(new TRuvCustomBtnEdit(&f), &f, 10, 40, 480, 21),
                               Place(new TRuvCustomDropdownEdit(&f), &f, 10, 70, 480, 21)};
    int exits = 0;
    for (TRuvCustomEdit* e : edits) e->OnExit = [&](TControl&) { ++exits; };
    // Atomic because the churning thread reads it while this one writes it.
    std::atomic<bool> stop{false};
    std::thread churn([&] {
        while (!stop) {
            // Eight strings as long as the typed text are built and freed on each pass, so memory
            // of that size keeps changing hands.
            const std::vector<String> held(8, String(typed.size(), L'×'));
        }
    });
    constexpr int Rounds = 60;
    ShowModalWith(f, [&](TScript& s) {
        switch (s.Step()) {
        case 0:
            if (!s.Ready(::GetForegroundWindow() == f.Handle() && Screen().ActiveControl() == edits[0])) return;
            // The third Tab brings the focus back to the first edit, where the burst starts.
            for (size_t i = 0; i < std::size(edits); ++i) {
                SendText(typed);
                SendKey(VK_TAB);
            }
            break;
        case 1: {
            // Two events for each press, down at even and up at odd indices: 60 rounds of three
            // edits make 180 presses and 360 events, passed to SendInput in one call.
            std::vector<INPUT> tabs(size_t(2 * 3 * Rounds));
            for (size_t i = 0; i < tabs.size(); ++i) {
                tabs[i].type = INPUT_KEYBOARD;
                tabs[i].ki.wVk = VK_TAB;
                tabs[i].ki.dwFlags = i % 2 ? KEYEVENTF_KEYUP : 0;
            }
            ::SendInput(UINT(tabs.size()), tabs.data(), sizeof(INPUT));
            break;
        }
        case 2:
            // The burst alone leaves an edit 180 times; the three Tabs sent while typing come on
            // top, hence at least and not exactly.
            EXPECT_GE(exits, 3 * Rounds) << "the focus went round";
            for (TRuvCustomEdit* e : edits) EXPECT_EQ(ToUtf8(e->Text()), ToUtf8(typed));
            f.SetModalResult(mrOk);
            break;
        }
    });
    // Must come before the join, which would otherwise wait forever for the thread's loop to end.
    stop = true;
    churn.join();
}
