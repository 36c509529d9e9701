#include "controls/DatePick.h"

// ---- TRuvTMonthCalendar

TRuvTMonthCalendar::TRuvTMonthCalendar(TComponent* owner, TRuvDatePick& popup) : TVyxCalendar(owner), FPopup(popup) {
    SetTabStop(false);
    HDC screen = ::GetDC(nullptr);
    const int bits = ::GetDeviceCaps(screen, BITSPIXEL) * ::GetDeviceCaps(screen, PLANES);
    ::ReleaseDC(nullptr, screen);
    if (bits > 15) SetFixedColor(RGBColor(204, 204, 255));
    SetCursor(crArrow);
}

void TRuvTMonthCalendar::Key(WORD key) { KeyDown(key, KeyboardShiftState()); }

void TRuvTMonthCalendar::MouseMove(TShiftState shift, int x, int y) {
    TVyxCalendar::MouseMove(shift, x, y);
    const TGridCoord at = MouseCoord(x, y);
    SetCursor(at.X >= 0 && at.Y >= 0 && IsDayCell(at.X, at.Y) ? crHandPoint : crArrow);
}

void TRuvTMonthCalendar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TVyxCalendar::MouseUp(button, shift, x, y);
    const TGridCoord at = MouseCoord(x, y);
    if (button == TMouseButton::Left && at.X >= 0 && at.Y >= 0 && IsDayCell(at.X, at.Y) && !ReadOnly())
        FPopup.DayPicked();
}

// ---- TRuvDatePick

TRuvDatePick::TRuvDatePick(TComponent* owner, TRuvCustomEdit& edit) : TRuvDropdownPopup(owner, edit), FEdit(edit) {
    FCalendar = new TRuvTMonthCalendar(this, *this);
    FCalendar->SetParent(this);
    FCalendar->SetBorderStyle(TCellGridBorder::None);
    FCalendar->SetLeft(0);
    FCalendar->SetTop(0);
}

void TRuvDatePick::CreateParams(TCreateParams& p) {
    TRuvDropdownPopup::CreateParams(p);
    p.Style |= WS_BORDER;
}

bool TRuvDatePick::Prepare() {
    TDateTime date;
    if (ParseDatePickText(FEdit.Text(), date)) FCalendar->SetCalendarDate(date);
    // The pop-up takes the calendar's size, one pixel of border all round.
    SetBounds(0, 0, FCalendar->Width() + 2, FCalendar->Height() + 2);
    return true;
}

bool TRuvDatePick::CurrentText(String& text) {
    text = DateToStr(FCalendar->CalendarDate());
    return true;
}

bool TRuvDatePick::PopupKey(WORD key) {
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END: FCalendar->Key(key); return true;
    default: return false;
    }
}

void TRuvDatePick::DayPicked() {
    FEdit.SetText(DateToStr(FCalendar->CalendarDate()));
    Dismiss();
    FEdit.SelectAll();
}

// ---- TRuvCustomDateEdit

TRuvCustomDateEdit::TRuvCustomDateEdit(TComponent* owner) : TRuvCustomDropdownEdit(owner) {
    FPick = new TRuvDatePick(this, *this);
    SetPopup(FPick);
    SetAutoComplete(false);
}

bool TRuvCustomDateEdit::GetDate(TDateTime& date) const { return ParseDatePickText(Text(), date); }

void TRuvCustomDateEdit::SetDate(TDateTime date) { SetText(DateToStr(date)); }
