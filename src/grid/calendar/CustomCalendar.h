// A month calendar on the cell grid: 7 columns; an optional toolbar row with buttons for the year and
// month before and after and for today; a row of day names; six week rows. The selected date is
// written out in the free cells of the last row. Day n of the month lies in week row w, column c
// where n = w * 7 + c + MonthOffset; MonthOffset runs from -5 to 1.
#pragma once

#include "runtime/DateTime.h"
#include "runtime/StringList.h"
#include "ui/grids/CellGrid.h"

enum class TDayOfWeekName { Sun, Mon, Tue, Wed, Thu, Fri, Sat };
using TDaysOfWeek = TSet<TDayOfWeekName, 7>;

class TCustomCalendar : public TCellGrid {
public:
    // Window timers: the first step of a held toolbar button, then its repeats.
    static constexpr UINT_PTR RepeatDelayTimerId = 123, RepeatTimerId = 124;

    explicit TCustomCalendar(TComponent* owner);
    ~TCustomCalendar() override;

    // The text of a cell: a button, a day name or a day number; empty for cells outside the month.
    virtual String GetCellText(int col, int row);

    TDateTime CalendarDate() const { return FDate; }
    // Kept inside MinDate .. MaxDate (0 is no limit); a new date updates the cells and fires Change.
    virtual void SetCalendarDate(TDateTime value);
    // 1 year, 2 month, 3 day: -1 for another index.
    int DateElement(int index) const;
    // Values below 1, above the element's range or equal to the current one are ignored; a day
    // beyond the new month's length becomes its last day.
    virtual void SetDateElement(int index, int value);
    int Year() const { return DateElement(1); }
    int Month() const { return DateElement(2); }
    int Day() const { return DateElement(3); }
    void SetYear(int value) { SetDateElement(1, value); }
    void SetMonth(int value) { SetDateElement(2, value); }
    void SetDay(int value) { SetDateElement(3, value); }
    TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(TDateTime value);
    TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(TDateTime value);

    // Sunday first; a missing line shows the day's number.
    const TStringList& DayNames() const { return FDayNames; }
    void SetDayNames(const TStrings& names);
    TDayOfWeekName StartOfWeek() const { return FStartOfWeek; }
    void SetStartOfWeek(TDayOfWeekName day);
    TDaysOfWeek Weekends() const { return FWeekends; }
    void SetWeekends(TDaysOfWeek days);
    TColor BorderColor() const { return FBorderColor; }
    // Any colour but clNone switches the 3-D look off and fills the border with it.
    void SetBorderColor(TColor color);
    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor color);
    TColor WeekDayColor() const { return FWeekDayColor; }
    void SetWeekDayColor(TColor color);
    TColor WeekendColor() const { return FWeekendColor; }
    void SetWeekendColor(TColor color);
    bool ShowToolBar() const { return FShowToolBar; }
    void SetShowToolBar(bool value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    int MonthOffset() const { return FMonthOffset; }

    void NextMonth() { MoveMonth(1); }
    void PrevMonth() { MoveMonth(-1); }
    void NextYear() { SetYear(Year() + 1); }
    void PrevYear() { SetYear(Year() - 1); }
    // Lays the month out again and repaints.
    void UpdateCalendar();

    void SetBounds(int left, int top, int width, int height) override;
    void WndProc(TMessage& message) override;

    TNotifyEvent OnChange;

protected:
    // The date changed.
    virtual void Change();
    void Click() override;
    void DrawCell(int col, int row, const RECT& rect, TGridDrawState state) override;
    void Paint() override;
    bool SelectCell(int col, int row) override;
    void SizeChanged() override;
    void TimerFired(UINT_PTR id) override;
    void KeyDown(WORD& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseLeave() override;

    // The state of the toolbar button under the pointer or pressed: 0 normal, 1 hot, 2 pressed.
    int ButtonState() const { return FButtonState; }
    void StopButtonTimers();
    // The toolbar button whose column a point lies in, -1 elsewhere.
    int ButtonAt(int x, int y);
    // A day cell: a non-empty cell below the fixed rows.
    bool IsDayCell(int col, int row);

private:
    void MoveMonth(int delta);
    void Relayout(bool wholeMonth);
    void ButtonAction(int button);
    void SetActiveButton(int button, int state);
    // Pixels that grid lines take across and down, beyond the cells.
    SIZE Allowance() const;
    void PaintBorder();

    TDateTime FDate = 0;
    int FMonthOffset = 0;
    TDayOfWeekName FStartOfWeek = TDayOfWeekName::Sun;
    TDaysOfWeek FWeekends{TDayOfWeekName::Sun, TDayOfWeekName::Sat};
    TColor FBorderColor = clNone;
    TColor FLineColor = clGray;
    TColor FWeekDayColor = clNavy;
    TColor FWeekendColor = clGreen;
    TStringList FDayNames;
    bool FShowToolBar = true;
    int FActiveButton = -1;
    int FButtonState = 0;
    int FTimerCount = 0;
    bool FUpdating = false;
    bool FReadOnly = false;
    TDateTime FMinDate = 0, FMaxDate = 0;
};

// The calendar as forms and the drop-down editors use it.
class TVyxCalendar : public TCustomCalendar {
public:
    using TCustomCalendar::TCustomCalendar;
};
