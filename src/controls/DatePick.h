// The kit's date pick: an edit that drops a month calendar down. What is typed is read leniently
// when the calendar opens; a day clicked, or Enter, writes the calendar's date back as a short date.
#pragma once

#include "controls/Edits.h"
#include "grid/calendar/CustomCalendar.h"

class TRuvDatePick;

// The calendar inside the pop-up: it never takes the focus, shows a hand over day cells, and tells
// the pop-up when a day was clicked.
class TRuvTMonthCalendar : public TVyxCalendar {
public:
    TRuvTMonthCalendar(TComponent* owner, TRuvDatePick& popup);
    void SetFocus() override {}
    // A key of the edit while the calendar is open.
    void Key(WORD key);

protected:
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    TRuvDatePick& FPopup;
};

class TRuvDatePick : public TRuvDropdownPopup {
public:
    TRuvDatePick(TComponent* owner, TRuvCustomEdit& edit);

    TRuvTMonthCalendar& Calendar() { return *FCalendar; }
    bool Prepare() override;
    bool CurrentText(String& text) override;
    bool PopupKey(WORD key) override;
    // A day was clicked: its date goes into the edit, and the pop-up closes.
    void DayPicked();

protected:
    void CreateParams(TCreateParams& params) override;

private:
    TRuvCustomEdit& FEdit;
    TRuvTMonthCalendar* FCalendar;
};

class TRuvCustomDateEdit : public TRuvCustomDropdownEdit {
public:
    explicit TRuvCustomDateEdit(TComponent* owner);
    TRuvDatePick& DatePick() { return *FPick; }
    // The date of the text, read leniently; false when the text is no date.
    bool GetDate(TDateTime& date) const;
    void SetDate(TDateTime date);

private:
    TRuvDatePick* FPick;
};
