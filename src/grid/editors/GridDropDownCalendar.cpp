/*
 * Links a month calendar to the text of a cell editor in both directions. SetEditData parses the
 * editor's text into a date, Change writes the calendar's date back, and FDataSetting keeps the
 * first from triggering the second. Open needs the host from Init; it shows the window and
 * captures the mouse, so presses outside arrive here as well. Closing ends timers, selection and
 * capture before the window is hidden.
 */
#include "grid/editors/GridDropDownCalendar.h"

#include <algorithm>

#include "grid/calendar/LenientDate.h"
#include "runtime/ScopeGuard.h"

TGridDropDownCalendar::TGridDropDownCalendar(TComponent* owner) : TVyxCalendar(owner) {
    SetVisible(false);
    SetTabStop(false);
    UseHintFont(*this);
    SetBorderColor(clNavy);
    HDC dc = ::GetDC(nullptr);
    const int bits = ::GetDeviceCaps(dc, BITSPIXEL) * ::GetDeviceCaps(dc, PLANES);
    ::ReleaseDC(nullptr, dc);
    if (bits > 15) SetFixedColor(TColor(0xFFCCCC));
}

TGridDropDownCalendar::~TGridDropDownCalendar() {
    BeginDestroy();
    if (MouseCapture()) SetMouseCapture(false);
}

void TGridDropDownCalendar::CreateParams(TCreateParams& p) {
    TVyxCalendar::CreateParams(p);
    // Runs after the base class, so the pop-up styles have the last word.
    PopupCreateParams(p);
}

void TGridDropDownCalendar::SetBounds(int left, int top, int width, int height) {
    TVyxCalendar::SetBounds(left, top, std::clamp(width, 149, 282), std::clamp(height, 100, 300));
}

void TGridDropDownCalendar::WndProc(TMessage& m) {
    if (m.Msg == WM_MOUSEACTIVATE) {
        m.Result = MA_NOACTIVATE;
        return;
    }
    TVyxCalendar::WndProc(m);
}

void TGridDropDownCalendar::Init(ICellEditorHost* editor, int, int, ICellProperty* cellProp) {
    AttachHost(editor);
    SetReadOnly(cellProp && cellProp->GetReadOnly());
}

void TGridDropDownCalendar::Open() {
    if (!FHostEditor) return;
    RECT r{};
    FHostEditor->CalcDropDownRect(200, 150, r);
    UpdateCalendar(); // the chosen day again, where the pointer left another one chosen last time
    ShowPopup(*this, r);
    // A press anywhere, also outside the calendar, comes here first.
    SetMouseCapture(true);
    FeedMouseMove(*this);
}

void TGridDropDownCalendar::Closing() {
    StopButtonTimers();
    EndSelecting();
    KillWindowTimer(SelectTimerId);
    if (MouseCapture()) SetMouseCapture(false);
}

void TGridDropDownCalendar::Close(bool accept) {
    Closing();
    // Without the flag the date is written even if the user changed nothing, which also puts typed
    // text into the short date format. With it, text that failed to parse survives an accepted
    // close.
    if (accept && !FKeepTypedText) Change();
    HidePopup(*this);
}

void TGridDropDownCalendar::DoKeyMessage(TWMKey& msg) {
    if (!IsNavigationKey(msg)) return;
    WORD key = msg.CharCode;
    if (msg.Msg == WM_KEYDOWN)
        KeyDown(key, KeyboardShiftState());
    else
        KeyUp(key, KeyboardShiftState());
    // Clears the key in the caller's own message, marking it as used; keys that are not for
    // navigation stay untouched.
    msg.CharCode = 0;
}

void TGridDropDownCalendar::SetEditData(const String& text) {
    FDataSetting = true;
    auto done = ScopeExit([this] { FDataSetting = false; });
    // Reset before the empty test: an empty text leaves the previous date in place, and accepting
    // then writes that date.
    FKeepTypedText = false;
    if (text.empty()) return;
    TDateTime date;
    if (ParseDateLenient(text, date))
        SetCalendarDate(date);
    else
        FKeepTypedText = true;
}

void TGridDropDownCalendar::CorrectEditData(String& text) {
    TDateTime date;
    if (!text.empty() && ParseDateLenient(text, date)) text = DateToStr(date);
}

void TGridDropDownCalendar::Change() {
    // While SetEditData runs, the date comes from the editor, and writing it back would replace
    // what was typed.
    if (!FDataSetting && FHostEditor) {
        FKeepTypedText = false;
        FHostEditor->SetEditText(DateToStr(CalendarDate()));
    }
    TVyxCalendar::Change();
}

// The day under the pointer shows as chosen; the date itself changes only with a click.
void TGridDropDownCalendar::MouseMove(TShiftState shift, int x, int y) {
    TVyxCalendar::MouseMove(shift, x, y);
    const TGridCoord at = MouseCoord(x, y);
    const RECT client = ClientRect();
    // The capture also delivers moves from outside, with coordinates that may be negative or past
    // the client area.
    const bool inside = x >= 0 && y >= 0 && x < client.right && y < client.bottom;
    if (inside && IsDayCell(at.X, at.Y)) {
        if (!ReadOnly() && (at.X != Col() || at.Y != Row())) MoveCurrent(at.X, at.Y, false);
        ::SetCursor(CursorHandle(crHandPoint));
    } else {
        ::SetCursor(CursorHandle(crArrow));
    }
}

void TGridDropDownCalendar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TVyxCalendar::MouseDown(button, shift, x, y);
    if (!FHostEditor) return;
    RECT window;
    ::GetWindowRect(Handle(), &window);
    // The window rectangle is in screen coordinates and includes the border, so a press on the
    // border does not count as outside.
    const POINT screen = ClientToScreen(POINT{x, y});
    if (!::PtInRect(&window, screen)) {
        FHostEditor->ClosePlugin(false);
        return;
    }
    const TGridCoord at = MouseCoord(x, y);
    if (button == TMouseButton::Left && IsDayCell(at.X, at.Y)) {
        // A read-only calendar still closes on a day, but passes false so that nothing is
        // accepted.
        if (ReadOnly()) {
            FHostEditor->ClosePlugin(false);
            return;
        }
        Click(); // the day of the current cell, which the press made the clicked one
        FHostEditor->ClosePlugin(true);
    }
}

void TGridDropDownCalendar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TVyxCalendar::MouseUp(button, shift, x, y);
    // The toolbar's buttons let the capture go; an open drop-down still wants presses outside.
    if (PopupShowing(*this) && !MouseCapture()) SetMouseCapture(true);
}
