/*
 * Turns one stored date into a month of grid cells, and turns keys, clicks and toolbar presses
 * back into a new date. Changes of the date end in SetCalendarDate, which limits and stores it,
 * has Relayout place the month and the current cell, and then calls Change. GetCellText computes
 * each text from FDate, FMonthOffset and the toolbar flag, so these must agree before cells are
 * painted or selected. The mouse handlers and TimerFired share the state of a held toolbar button
 * in FActiveButton and FButtonState.
 */
#include "grid/calendar/CustomCalendar.h"

#include <algorithm>
#include <cmath>

#include "runtime/ScopeGuard.h"

namespace {
int DaysOf(TDateTime date) {
    int y, m, d;
    DecodeDate(date, y, m, d);
    return DaysInMonth(y, m);
}
} // namespace

TCustomCalendar::TCustomCalendar(TComponent* owner) : TCellGrid(owner) {
    SetColCount(7);
    SetFixedCols(0);
    SetRowCount(8);
    SetFixedRows(2);
    SetOptions({TGridOption::DrawFocusSelected});
    SetScrollBars(TGridScrollBars::None);
    SetDefaultDrawing(false);
    FDayNames.SetCommaText(L"日,一,二,三,四,五,六");
    SetBounds(0, 0, 172, 140);
    SetCalendarDate(Date());
    UpdateCalendar();
}

TCustomCalendar::~TCustomCalendar() { BeginDestroy(); }

// ---- the date

void TCustomCalendar::SetCalendarDate(TDateTime value) {
    // Comparisons with NaN are false, so it would slip through the clamp and both limits and be
    // stored.
    if (std::isnan(value)) return;
    value = std::trunc(std::clamp(value, MinDateTime, MaxDateTime));
    // The upper limit is applied last, so it wins when MinDate lies after MaxDate.
    if (FMinDate != 0 && value < FMinDate) value = FMinDate;
    if (FMaxDate != 0 && value > FMaxDate) value = FMaxDate;
    if (value == FDate) return;
    int oldYear, oldMonth, d, y, m;
    DecodeDate(FDate, oldYear, oldMonth, d);
    DecodeDate(value, y, m, d);
    // Stored before the layout, which reads it; Change comes last so that OnChange finds the cells
    // in step with the date.
    FDate = value;
    Relayout(y != oldYear || m != oldMonth);
    Change();
}

int TCustomCalendar::DateElement(int index) const {
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    switch (index) {
    case 1: return y;
    case 2: return m;
    case 3: return d;
    default: return -1;
    }
}

void TCustomCalendar::SetDateElement(int index, int value) {
    if (value < 1) return;
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    switch (index) {
    case 1:
        if (value > 9999 || value == y) return;
        y = value;
        break;
    case 2:
        if (value > 12 || value == m) return;
        m = value;
        break;
    case 3:
        if (value > DaysInMonth(y, m) || value == d) return;
        d = value;
        break;
    default: return;
    }
    // Year and month are final here: 29 February 2024 with the year set to 2023 becomes day 28,
    // which can be encoded.
    d = std::min(d, DaysInMonth(y, m));
    TDateTime date;
    if (TryEncodeDate(y, m, d, date)) SetCalendarDate(date);
}

void TCustomCalendar::SetMinDate(TDateTime value) {
    FMinDate = value;
    SetCalendarDate(FDate);
}

void TCustomCalendar::SetMaxDate(TDateTime value) {
    FMaxDate = value;
    SetCalendarDate(FDate);
}

// The day is kept where the new month has it, else the month's last day is taken.
void TCustomCalendar::MoveMonth(int delta) {
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    TDateTime edge;
    // Steps from the edge of the month that faces the target, so one day is enough to reach the
    // next month. From 31 January with delta 1, the edge is 31 January, the step gives 1 February,
    // and the day becomes 28, or 29 in a leap year.
    if (!TryEncodeDate(y, m, delta <= 0 ? 1 : DaysInMonth(y, m), edge)) return;
    int ny, nm, nd;
    DecodeDate(edge + delta, ny, nm, nd);
    if (ny < 1 || ny > 9999) return;
    TDateTime date;
    if (TryEncodeDate(ny, nm, std::min(d, DaysInMonth(ny, nm)), date)) SetCalendarDate(date);
}

void TCustomCalendar::Change() {
    if (OnChange) OnChange(*this);
}

// ---- layout

void TCustomCalendar::UpdateCalendar() {
    Relayout(true);
    Invalidate();
}

void TCustomCalendar::Relayout(bool wholeMonth) {
    FUpdating = true;
    // Cleared on the early return too. While it is set, SelectCell accepts the move below even in
    // a read-only calendar.
    auto done = ScopeExit([this] { FUpdating = false; });
    int y, m, d;
    DecodeDate(FDate, y, m, d);
    TDateTime first;
    if (!TryEncodeDate(y, m, 1, first)) return;
    // The column of the 1st counted from 1, with 0 for the seventh. If the month begins on a
    // Wednesday and weeks on Sunday, a is 4 and the offset 2 - 4 = -2, so day 1 gets cell 1 + 2 =
    // 3, the fourth column of the first week.
    const int a = (DayOfWeek(first) - int(FStartOfWeek) + 7) % 7;
    const int offset = a == 0 ? -5 : 2 - a;
    wholeMonth = wholeMonth || offset != FMonthOffset;
    FMonthOffset = offset;
    const int cell = d - FMonthOffset;
    // With the toolbar shown and offset -2, day 31 is cell 33: column 5, row 4 + 2 = 6. The
    // largest cell, 31 + 5 = 36, still falls in the last row.
    MoveCurrent(cell % 7, cell / 7 + int(FShowToolBar) + 1, false);
    if (wholeMonth) {
        Invalidate();
    } else {
        InvalidateRow(RowCount() - 1); // the date written out there
        Update();
    }
}

// An empty text also makes a cell unselectable. Click passes the text of day cells to std::stoi,
// which throws on anything but a number, so an override must keep plain numbers there.
String TCustomCalendar::GetCellText(int col, int row) {
    static const wchar_t* const buttons[] = {L"<<", L"<", L">", L">>", L"今"};
    const int tb = int(FShowToolBar);
    if (tb && row == 0) return col >= 0 && col < 5 ? buttons[col] : L"";
    if (row == tb) {
        const int i = (col + int(FStartOfWeek)) % 7;
        return i < FDayNames.Count() ? FDayNames.Get(i) : std::to_wstring(i);
    }
    const int n = (row - tb - 1) * 7 + col + FMonthOffset;
    return n >= 1 && n <= DaysOf(FDate) ? std::to_wstring(n) : String();
}

// The column test is needed because GetCellText does not check it in the week rows: column 7 would
// read as the next week's first day.
bool TCustomCalendar::IsDayCell(int col, int row) {
    return row >= FixedRows() && row < RowCount() && col >= 0 && col < 7 && !GetCellText(col, row).empty();
}

bool TCustomCalendar::SelectCell(int col, int row) {
    if (GetCellText(col, row).empty()) return false;
    return FUpdating || !FReadOnly;
}

void TCustomCalendar::Click() {
    const String text = GetCellText(Col(), Row());
    if (!text.empty() && Row() >= FixedRows()) SetDay(std::stoi(text));
    TCellGrid::Click();
}

void TCustomCalendar::SetDayNames(const TStrings& names) {
    FDayNames.Assign(names);
    InvalidateRow(int(FShowToolBar));
}

void TCustomCalendar::SetStartOfWeek(TDayOfWeekName day) {
    if (day == FStartOfWeek) return;
    FStartOfWeek = day;
    UpdateCalendar();
}

void TCustomCalendar::SetWeekends(TDaysOfWeek days) {
    if (days == FWeekends) return;
    FWeekends = days;
    UpdateCalendar();
}

void TCustomCalendar::SetBorderColor(TColor color) {
    FBorderColor = color;
    if (color != clNone) SetCtl3D(false);
    // SWP_FRAMECHANGED makes Windows recalculate the frame of an existing window; the other flags
    // leave its place, size and order alone.
    if (HandleAllocated())
        ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCustomCalendar::SetLineColor(TColor color) {
    if (color == FLineColor) return;
    FLineColor = color;
    Invalidate();
}

void TCustomCalendar::SetWeekDayColor(TColor color) {
    if (color == FWeekDayColor) return;
    FWeekDayColor = color;
    Invalidate();
}

void TCustomCalendar::SetWeekendColor(TColor color) {
    if (color == FWeekendColor) return;
    FWeekendColor = color;
    Invalidate();
}

void TCustomCalendar::SetShowToolBar(bool value) {
    if (value == FShowToolBar) return;
    FShowToolBar = value;
    SetRowCount(int(value) + 7);
    SetFixedRows(int(value) + 1);
    UpdateCalendar();
    const SIZE frame = FrameSize(), allow = Allowance();
    // The height follows the row that came or went at the current cell size, so the inherited
    // SetBounds is called with a size built up from cells.
    TCellGrid::SetBounds(Left(), Top(), ColCount() * DefaultColWidth() + allow.cx + frame.cx,
                         RowCount() * DefaultRowHeight() + allow.cy + frame.cy);
    SizeChanged();
}

// ---- sizing

SIZE TCustomCalendar::Allowance() const {
    const TGridOptions o = Options();
    const int vert = o.Contains(TGridOption::VertLine) || o.Contains(TGridOption::FixedVertLine) ? 6 : 0;
    const int horz = o.Contains(TGridOption::HorzLine) || o.Contains(TGridOption::FixedHorzLine) ? 7 : 0;
    return SIZE{vert * GridLineWidth(), horz * GridLineWidth()};
}

void TCustomCalendar::SizeChanged() {
    const SIZE allow = Allowance();
    RECT client = ClientRect();
    // Without a window the client area is the outer size less the frame. With a frame of 4 by 4
    // pixels and no grid lines, 172 by 140 leaves 168 by 136: columns of 24 and, for eight rows,
    // rows of 17.
    if (!HandleAllocated()) {
        const SIZE frame = FrameSize();
        client = RECT{0, 0, std::max<int>(0, Width() - frame.cx), std::max<int>(0, Height() - frame.cy)};
    }
    SetDefaultColWidth(std::max<int>(0, int(client.right) - allow.cx) / 7);
    if (RowCount() > 0) SetDefaultRowHeight(std::max<int>(0, int(client.bottom) - allow.cy) / RowCount());
}

// Sizes come in whole cells.
void TCustomCalendar::SetBounds(int left, int top, int width, int height) {
    const SIZE frame = FrameSize(), allow = Allowance();
    const int rows = std::max(1, RowCount());
    // The division drops the remainder: width 180 with a frame of 4 and no lines leaves 176, so
    // 175 for the cells and 179 in all.
    const int cellsW = std::max<int>(0, width - frame.cx - allow.cx) / 7 * 7;
    const int cellsH = std::max<int>(0, height - frame.cy - allow.cy) / rows * rows;
    TCellGrid::SetBounds(left, top, cellsW + allow.cx + frame.cx, cellsH + allow.cy + frame.cy);
}

// ---- keys

void TCustomCalendar::KeyDown(WORD& key, TShiftState shift) {
    if (!FReadOnly) {
        // A modifier or mouse button held down makes the page keys step by years; GetKeyState is
        // negative while a key is down.
        const bool held = !shift.Empty() || ::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 ||
                          ::GetKeyState(VK_MBUTTON) < 0;
        switch (key) {
        case VK_PRIOR:
            held ? PrevYear() : PrevMonth();
            key = 0;
            break;
        case VK_NEXT:
            held ? NextYear() : NextMonth();
            key = 0;
            break;
        case VK_LEFT:
        case VK_SUBTRACT:
            if (shift.Empty()) {
                SetCalendarDate(FDate - 1);
                key = 0;
            }
            break;
        case VK_RIGHT:
        case VK_ADD:
            if (shift.Empty()) {
                SetCalendarDate(FDate + 1);
                key = 0;
            }
            break;
        }
    }
    if (key) TCellGrid::KeyDown(key, shift);
}

// ---- mouse and the toolbar

int TCustomCalendar::ButtonAt(int x, int y) {
    if (!FShowToolBar) return -1;
    const RECT client = ClientRect();
    // While the mouse is captured, points outside the client area arrive too and must not be
    // looked up as cells.
    if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) return -1;
    const TGridCoord at = MouseCoord(x, y);
    return at.Y == 0 && at.X >= 0 && at.X < 5 ? at.X : -1;
}

void TCustomCalendar::SetActiveButton(int button, int state) {
    if (button == FActiveButton && state == FButtonState) return;
    FActiveButton = button;
    FButtonState = button < 0 ? 0 : state;
    InvalidateRow(0);
}

void TCustomCalendar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    const int pressed = button == TMouseButton::Left ? ButtonAt(x, y) : -1;
    if (pressed < 0) {
        TCellGrid::MouseDown(button, shift, x, y);
        return;
    }
    SetActiveButton(-1, 0);
    SetActiveButton(pressed, 2);
    // Held, the button repeats; the capture lets it see the pointer leave.
    SetMouseCapture(true);
    SetWindowTimer(RepeatDelayTimerId, 500);
    TCellGrid::MouseDown(button, shift, x, y); // the focus and the notice; a toolbar cell is never selected
}

void TCustomCalendar::MouseMove(TShiftState shift, int x, int y) {
    TCellGrid::MouseMove(shift, x, y);
    const int over = ButtonAt(x, y);
    if (over >= 0) {
        if (over == FActiveButton) return;
        // Reaching another button while something is held cancels the press. FActiveButton stays
        // -1, so the next timer tick stops the repeat and the release does nothing, even after
        // moving back.
        if (FActiveButton >= 0) SetActiveButton(-1, 0);
        if (shift.Empty())
            SetActiveButton(over, 1);
        else
            FActiveButton = -1;
    } else if (FActiveButton >= 0) {
        SetActiveButton(-1, 0);
    }
}

void TCustomCalendar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCellGrid::MouseUp(button, shift, x, y);
    if (button != TMouseButton::Left) return;
    // Taken before the state is cleared below. The action runs last, so OnChange is called with
    // the button already released and the timers stopped.
    const int active = FActiveButton;
    const bool act = !FReadOnly && active >= 0 && FButtonState == 2;
    StopButtonTimers();
    SetMouseCapture(false);
    if (active >= 0 && FButtonState == 2) SetActiveButton(-1, 0);
    if (act) ButtonAction(active);
}

void TCustomCalendar::MouseLeave() {
    // A pressed button is left alone here; the capture keeps the moves coming, and MouseMove ends
    // the press.
    if (FActiveButton >= 0 && FButtonState == 1) SetActiveButton(-1, 0);
    TCellGrid::MouseLeave();
}

void TCustomCalendar::ButtonAction(int button) {
    switch (button) {
    case 0: PrevYear(); break;
    case 1: PrevMonth(); break;
    case 2: NextMonth(); break;
    case 3: NextYear(); break;
    case 4: SetCalendarDate(Date()); break;
    }
}

void TCustomCalendar::StopButtonTimers() {
    KillWindowTimer(RepeatDelayTimerId);
    KillWindowTimer(RepeatTimerId);
}

// A held button: one step after the delay, then one per repeat; the year buttons jump 20 years a
// repeat from the twentieth repeat on.
void TCustomCalendar::TimerFired(UINT_PTR id) {
    if (id != RepeatDelayTimerId && id != RepeatTimerId) {
        TCellGrid::TimerFired(id);
        return;
    }
    if (FActiveButton < 0 || FButtonState != 2 || FReadOnly) {
        FActiveButton = -1;
        KillWindowTimer(id);
        return;
    }
    if (id == RepeatDelayTimerId) {
        // The step after the delay counts as 0, so the count reaches 20 after about 500 + 20 * 150
        // = 3500 ms.
        FTimerCount = 0;
        KillWindowTimer(id);
        SetWindowTimer(RepeatTimerId, 150);
    } else {
        ++FTimerCount;
    }
    switch (FActiveButton) {
    // Close to the first year a jump changes nothing: from year 15, SetYear(-5) is ignored.
    case 0: FTimerCount >= 20 ? SetYear(Year() - 20) : PrevYear(); break;
    case 1: PrevMonth(); break;
    case 2: NextMonth(); break;
    case 3: FTimerCount >= 20 ? SetYear(Year() + 20) : NextYear(); break;
    default: KillWindowTimer(id); break;
    }
}
