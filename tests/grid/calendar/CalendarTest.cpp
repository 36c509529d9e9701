#include <gtest/gtest.h>

#include "runtime/Windows.h"

#include "support/Probes.h"

#include "grid/calendar/CustomCalendar.h"
#include "grid/calendar/LenientDate.h"
#include "grid/calendar/TwoDigitYears.h"
#include "ui/Keys.h"
#include "ui/forms/Form.h"

std::ostream& operator<<(std::ostream& os, const TGridCoord& c) { return os << '(' << c.X << ',' << c.Y << ')'; }

namespace {
TDateTime Ymd(int y, int m, int d) { return EncodeDate(y, m, d); }

String Shown(TDateTime d) { return FormatDateTime(L"yyyy-mm-dd", d); }

struct TCalendarForm : TForm {
    TVyxCalendar* Calendar;
    int Changes = 0;
    // Presses and releases that reached the calendar: real input is waited for by them.
    int MouseDowns = 0, MouseUps = 0, KeyUps = 0;
    TCalendarForm() : TForm(nullptr) {
        SetCaption(L"日历");
        SetPosition(TPosition::ScreenCenter);
        SetClientSize(200, 170);
        Calendar = new TVyxCalendar(this);
        Calendar->SetParent(this);
        Calendar->SetLeft(10);
        Calendar->SetTop(10);
        Calendar->OnChange = [this](TControl&) { ++Changes; };
        Calendar->OnMouseDown = [this](TControl&, TMouseButton, TShiftState, int, int) { ++MouseDowns; };
        Calendar->OnMouseUp = [this](TControl&, TMouseButton, TShiftState, int, int) { ++MouseUps; };
        Calendar->OnKeyUp = [this](TWinControl&, WORD&, TShiftState) { ++KeyUps; };
    }
};

POINT CellCenter(TCellGrid& g, int col, int row) {
    const RECT r = g.CellRect(col, row);
    return g.ClientToScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// Shows the form and waits until the calendar is where the pointer will find it.
void ShowOnScreen(TCalendarForm& f) {
    f.Show();
    ASSERT_TRUE(PumpUntil([&] { return ::WindowFromPoint(CellCenter(*f.Calendar, 3, 3)) == f.Calendar->Handle(); }));
}

// A click of the real mouse on a cell, handled once the calendar has seen the button come up.
void ClickCell(TCalendarForm& f, int col, int row) {
    const int ups = f.MouseUps;
    const POINT at = CellCenter(*f.Calendar, col, row);
    SendMouse(at);
    SendMouse(at, MOUSEEVENTF_LEFTDOWN);
    SendMouse(at, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(PumpUntil([&] { return f.MouseUps > ups; }));
}

// Real keys, handled once the calendar has seen the last of their releases.
void PressKeys(TCalendarForm& f, std::initializer_list<WORD> keys, bool ctrl = false) {
    const int ups = f.KeyUps;
    int expected = 0;
    for (WORD key : keys) {
        ctrl ? SendKeyWithCtrl(key) : SendKey(key);
        expected += ctrl ? 2 : 1;
    }
    EXPECT_TRUE(PumpUntil([&] { return f.KeyUps >= ups + expected; }));
}
} // namespace

// A month whose first day is a Saturday starts in the last column; its 30th and 31st fill the first
// two columns of the sixth week. The day names follow the first day of the week.
TEST(Calendar, LaysTheMonthOut) {
    TVyxCalendar c(nullptr);
    c.SetCalendarDate(Ymd(2025, 3, 14)); // 1 March 2025 is a Saturday
    EXPECT_EQ(c.MonthOffset(), -5);
    EXPECT_EQ(c.GetCellText(6, 2), L"1");
    EXPECT_EQ(c.GetCellText(5, 2), L"");
    EXPECT_EQ(c.GetCellText(0, 7), L"30");
    EXPECT_EQ(c.GetCellText(1, 7), L"31");
    EXPECT_EQ(c.GetCellText(2, 7), L"");
    EXPECT_EQ((TGridCoord{c.Col(), c.Row()}), (TGridCoord{5, 4})); // 14 + 5 = 2 * 7 + 5
    EXPECT_EQ(c.GetCellText(c.Col(), c.Row()), L"14");
    EXPECT_EQ(c.GetCellText(0, 0), L"<<");
    EXPECT_EQ(c.GetCellText(4, 0), L"今");
    EXPECT_EQ(c.GetCellText(5, 0), L"");
    EXPECT_EQ(c.GetCellText(0, 1), L"日");

    c.SetStartOfWeek(TDayOfWeekName::Mon);
    EXPECT_EQ(c.GetCellText(0, 1), L"一");
    EXPECT_EQ(c.GetCellText(6, 1), L"日");
    EXPECT_EQ(c.GetCellText(5, 2), L"1"); // Saturday is now the sixth column
    TStringList three;
    three.SetCommaText(L"日,一,二");
    c.SetDayNames(three);
    EXPECT_EQ(c.GetCellText(2, 1), L"3"); // the fourth day has no name: its number

    // Without the toolbar the rows move up by one and the size shrinks by a row.
    const int height = c.Height();
    c.SetShowToolBar(false);
    EXPECT_EQ(c.RowCount(), 7);
    EXPECT_EQ(c.FixedRows(), 1);
    EXPECT_EQ(c.GetCellText(0, 0), L"一");
    EXPECT_EQ(c.GetCellText(5, 1), L"1");
    EXPECT_EQ(c.Height(), height - c.DefaultRowHeight());
}

// Year, month and day keep the date valid; limits clamp it; an unchanged date fires nothing.
TEST(Calendar, DateElementsAndLimits) {
    TCalendarForm f;
    TVyxCalendar& c = *f.Calendar;
    c.SetCalendarDate(Ymd(2024, 1, 31));
    c.SetMonth(2);
    EXPECT_EQ(Shown(c.CalendarDate()), L"2024-02-29");
    c.SetYear(2023);
    EXPECT_EQ(Shown(c.CalendarDate()), L"2023-02-28");
    const int changes = f.Changes;
    for (auto [index, value] : {std::pair{1, 0}, {1, 10000}, {2, 13}, {3, 29}, {3, 0}, {3, 28}, {4, 5}})
        c.SetDateElement(index, value);
    EXPECT_EQ(f.Changes, changes);
    EXPECT_EQ(c.DateElement(4), -1);

    c.SetCalendarDate(Ymd(2024, 2, 29));
    c.NextYear();
    EXPECT_EQ(Shown(c.CalendarDate()), L"2025-02-28");
    c.SetCalendarDate(Ymd(2024, 3, 31));
    c.PrevMonth();
    EXPECT_EQ(Shown(c.CalendarDate()), L"2024-02-29");
    c.SetCalendarDate(Ymd(2024, 12, 31));
    c.NextMonth();
    EXPECT_EQ(Shown(c.CalendarDate()), L"2025-01-31");
    c.SetCalendarDate(Ymd(9999, 12, 5));
    c.NextMonth(); // there is no year 10000
    EXPECT_EQ(Shown(c.CalendarDate()), L"9999-12-05");

    c.SetMinDate(Ymd(2024, 6, 1));
    EXPECT_EQ(Shown(c.CalendarDate()), L"9999-12-05");
    c.SetCalendarDate(Ymd(2024, 5, 2));
    EXPECT_EQ(Shown(c.CalendarDate()), L"2024-06-01");
    const int before = f.Changes;
    c.SetCalendarDate(Ymd(2024, 6, 1));
    c.SetCalendarDate(Ymd(2023, 1, 1)); // clamped to the same date
    EXPECT_EQ(f.Changes, before);
    c.SetMaxDate(Ymd(2024, 6, 10));
    c.SetCalendarDate(Ymd(2024, 7, 1));
    EXPECT_EQ(Shown(c.CalendarDate()), L"2024-06-10");
    c.SetCalendarDate(Ymd(2024, 6, 5) + 0.75); // the time of day is dropped
    EXPECT_EQ(c.CalendarDate(), Ymd(2024, 6, 5));
}

// Sizes come in whole cells, and the cells follow the size.
TEST(Calendar, SizesInWholeCells) {
    TCalendarForm f;
    TVyxCalendar& c = *f.Calendar;
    f.Show();
    EXPECT_EQ(c.Width(), 172);
    EXPECT_EQ(c.Height(), 140);
    EXPECT_EQ(c.DefaultColWidth(), (172 - 4) / 7);
    EXPECT_EQ(c.DefaultRowHeight(), (140 - 4) / 8);
    c.SetBounds(10, 10, 205, 157);
    EXPECT_EQ(c.Width(), 4 + 28 * 7);
    EXPECT_EQ(c.Height(), 4 + 19 * 8);
    EXPECT_EQ(c.DefaultColWidth(), 28);
    EXPECT_EQ(c.DefaultRowHeight(), 19);
    EXPECT_EQ(c.ClientWidth(), 28 * 7);
}

// Holding the ">>" button: a step when the delay ends, one a repeat, 20 years a repeat from the
// twentieth repeat on, and one more when the button comes up. Moving off the button drops it.
TEST(Calendar, HeldButtonsRepeat) {
    TCalendarForm f;
    TVyxCalendar& c = *f.Calendar;
    f.Show();
    c.SetCalendarDate(Ymd(2000, 5, 10));
    const RECT b = c.CellRect(3, 0);
    const LPARAM at = MAKELPARAM((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    c.Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_EQ(c.Year(), 2000);
    c.Perform(WM_TIMER, TCustomCalendar::RepeatDelayTimerId);
    EXPECT_EQ(c.Year(), 2001);
    for (int i = 0; i < 19; ++i) c.Perform(WM_TIMER, TCustomCalendar::RepeatTimerId);
    EXPECT_EQ(c.Year(), 2020);
    c.Perform(WM_TIMER, TCustomCalendar::RepeatTimerId);
    EXPECT_EQ(c.Year(), 2040);
    c.Perform(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(c.Year(), 2041);
    c.Perform(WM_TIMER, TCustomCalendar::RepeatTimerId); // a late tick does nothing
    EXPECT_EQ(c.Year(), 2041);

    c.Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
    c.Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 100)); // off the button, held
    c.Perform(WM_TIMER, TCustomCalendar::RepeatDelayTimerId);
    c.Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 100));
    EXPECT_EQ(c.Year(), 2041);

    c.SetReadOnly(true);
    c.Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
    c.Perform(WM_TIMER, TCustomCalendar::RepeatDelayTimerId);
    c.Perform(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(c.Year(), 2041);
}

// The same with a real button held for 1.5 s: the window's own timers make the steps, never faster
// than one after 500 ms and one every 150 ms after that.
TEST(Calendar, HeldButtonRepeatsInTime) {
    TCalendarForm f;
    TVyxCalendar& c = *f.Calendar;
    c.SetCalendarDate(Ymd(2000, 5, 10));
    ShowOnScreen(f);
    const POINT at = CellCenter(c, 3, 0);
    SendMouse(at);
    const DWORD pressed = ::GetTickCount();
    SendMouse(at, MOUSEEVENTF_LEFTDOWN);
    ASSERT_TRUE(PumpUntil([&] { return c.Year() >= 2001; })) << "presses seen: " << f.MouseDowns;
    const DWORD first = ::GetTickCount();
    ASSERT_TRUE(PumpUntil([&] { return c.Year() >= 2002; }));
    const DWORD second = ::GetTickCount();
    EXPECT_EQ(c.Year(), 2002);
    // Window timers come late on a busy machine, never early (a few milliseconds of clock granularity).
    EXPECT_GE(int(first - pressed), 500 - 20);
    EXPECT_GE(int(second - pressed), 500 + 150 - 20);
    const int ups = f.MouseUps;
    SendMouse(at, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return f.MouseUps > ups; }));
    // The step after the delay, at most one a repeat (20 years from the twentieth on), and the one
    // of the release.
    const int repeats = (int(::GetTickCount() - pressed) - 500) / 150 + 1;
    int most = 2000 + 1 + 1;
    for (int k = 1; k <= repeats; ++k) most += k >= 20 ? 20 : 1;
    EXPECT_GE(c.Year(), 2003);
    EXPECT_LE(c.Year(), most);
}

// Real keys and clicks: the toolbar's buttons, a day, the page keys with and without Ctrl, the
// arrows by day and by week; a read-only calendar ignores them all.
TEST(Calendar, KeysAndMouse) {
    TCalendarForm f;
    TVyxCalendar& c = *f.Calendar;
    c.SetCalendarDate(Ymd(2025, 3, 14));
    ShowOnScreen(f);
    ClickCell(f, 6, 2); // "1"
    EXPECT_EQ(Shown(c.CalendarDate()), L"2025-03-01");
    EXPECT_TRUE(c.Focused());
    ClickCell(f, 2, 2); // empty: nothing
    EXPECT_EQ(Shown(c.CalendarDate()), L"2025-03-01");
    ClickCell(f, 2, 0); // ">"
    EXPECT_EQ(Shown(c.CalendarDate()), L"2025-04-01");
    ClickCell(f, 0, 0); // "<<"
    EXPECT_EQ(Shown(c.CalendarDate()), L"2024-04-01");
    PressKeys(f, {VK_NEXT});
    EXPECT_EQ(Shown(c.CalendarDate()), L"2024-05-01");
    PressKeys(f, {VK_NEXT}, true);
    EXPECT_EQ(Shown(c.CalendarDate()), L"2025-05-01");
    PressKeys(f, {VK_PRIOR});
    EXPECT_EQ(Shown(c.CalendarDate()), L"2025-04-01");
    PressKeys(f, {VK_LEFT});
    EXPECT_EQ(Shown(c.CalendarDate()), L"2025-03-31");
    PressKeys(f, {VK_ADD, VK_RIGHT});
    EXPECT_EQ(Shown(c.CalendarDate()), L"2025-04-02");
    PressKeys(f, {VK_DOWN});
    EXPECT_EQ(Shown(c.CalendarDate()), L"2025-04-09");
    PressKeys(f, {VK_UP, VK_UP}); // the week before the 2nd lies outside the month: the cell is empty
    EXPECT_EQ(Shown(c.CalendarDate()), L"2025-04-02");
    c.Update();
    Capture("calendar");

    c.SetReadOnly(true);
    PressKeys(f, {VK_NEXT, VK_LEFT, VK_DOWN});
    ClickCell(f, 3, 4);
    ClickCell(f, 2, 0);
    EXPECT_EQ(Shown(c.CalendarDate()), L"2025-04-02");
}

// Text as clerks type it, when the locale's reading rejects it; today is 10 June 2026 and the window 50.
TEST(LenientDate, ReadsDigitGroups) {
    const TDateTime today = Ymd(2026, 6, 10);
    struct {
        const wchar_t* Text;
        const wchar_t* Date; // nullptr: no date
    } cases[] = {
        {L"990315", L"1999-03-15"},
        {L"250315", L"2025-03-15"},
        {L"20240229", L"2024-02-29"},
        {L"5", L"2026-06-05"},
        {L"3-7", L"2026-03-07"},
        {L"2023-02-29", nullptr},
        {L"24.3.5", L"2024-03-05"},
        {L"76/1/2", L"1976-01-02"},
        {L"75/1/2", L"2075-01-02"},
        {L"2024年3月5日", L"2024-03-05"},
        {L"0-5", nullptr},
        {L"990300", nullptr},
        {L"资产", nullptr},
        {L"12345678901", nullptr},
        {L"2024-13-01", nullptr},
        {L"1-2-3-4", L"2001-02-03"},
    };
    for (const auto& c : cases) {
        TDateTime d = -1;
        const bool ok = ParseDateDigits(c.Text, today, 50, d);
        EXPECT_EQ(ok, c.Date != nullptr) << c.Text;
        if (ok && c.Date) {
            EXPECT_EQ(Shown(d), c.Date) << c.Text;
        }
    }
    TDateTime d;
    EXPECT_TRUE(ParseDateDigits(L"30-1-2", today, 0, d)); // window 0: this century
    EXPECT_EQ(Shown(d), L"2030-01-02");

    EXPECT_TRUE(ParseDateLenient(L"", d));
    EXPECT_EQ(d, 0);
    EXPECT_EQ(ParseDateDef(L"2024-3-5"), Ymd(2024, 3, 5));
    EXPECT_EQ(ParseDateDef(L"不是日期"), 0);
}

// The desktop's latest two-digit year sets the window so that the 100 years end there.
TEST(TwoDigitYears, WindowFromTheDesktopSetting) {
    int w = 0;
    EXPECT_TRUE(TwoDigitYearWindowFromMax(L"2049", 2026, w));
    EXPECT_EQ(w, 76); // 1950 .. 2049
    EXPECT_TRUE(TwoDigitYearWindowFromMax(L"2029", 2026, w));
    EXPECT_EQ(w, 96);
    for (const wchar_t* bad : {L"49", L"20491", L"20x9", L"2200", L""}) {
        w = 7;
        EXPECT_FALSE(TwoDigitYearWindowFromMax(bad, 2026, w)) << bad;
        EXPECT_EQ(w, 7);
    }

    HKEY key;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\International\\Calendars\\TwoDigitYearMax", 0,
                                nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const int saved = FormatSettings().TwoDigitYearCenturyWindow;
    const wchar_t value[] = L"2039";
    ::RegSetValueExW(key, L"1", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value);
    ReadTwoDigitYearWindow();
    int year, month, day;
    DecodeDate(Date(), year, month, day);
    EXPECT_EQ(FormatSettings().TwoDigitYearCenturyWindow, year - 1940);
    TDateTime d;
    EXPECT_TRUE(ParseDateDigits(L"40-1-1", Date(), FormatSettings().TwoDigitYearCenturyWindow, d));
    EXPECT_EQ(Shown(d), L"1940-01-01");
    const wchar_t shortValue[] = L"39";
    ::RegSetValueExW(key, L"1", 0, REG_SZ, reinterpret_cast<const BYTE*>(shortValue), sizeof shortValue);
    SetTwoDigitYearCenturyWindow(saved);
    ReadTwoDigitYearWindow();
    EXPECT_EQ(FormatSettings().TwoDigitYearCenturyWindow, saved);
    ::RegDeleteValueW(key, L"1");
    ::RegCloseKey(key);
}

// Painting and making calendars again and again leaves no GDI object behind.
TEST(Calendar, LeavesNoGdiObjects) {
    TCalendarForm f;
    f.Show();
    f.Calendar->Repaint();
    const int before = GdiObjectCount();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 300; ++i) {
        f.Calendar->SetCalendarDate(Ymd(2020, 1, 1) + i * 3);
        f.Calendar->Repaint();
    }
    for (int i = 0; i < 50; ++i) {
        auto* c = new TVyxCalendar(&f);
        c->SetParent(&f);
        c->SetBorderColor(clNavy);
        c->Repaint();
        delete c;
    }
    EXPECT_TRUE(PumpUntil([&] { return GdiObjectCount() <= before + 8; }, 2000));
}
