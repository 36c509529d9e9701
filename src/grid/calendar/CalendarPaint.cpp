// TCustomCalendar: cells, the date under the month, the toolbar's hint and the coloured border.
#include "grid/calendar/CustomCalendar.h"

namespace {
// Indexed by FActiveButton: previous year, previous month, next month, next year, today. The bound
// of 5 in Paint has to match the length of this list.
const wchar_t* const ButtonHints[] = {L"上年", L"上月", L"下月", L"下年", L"今天"};

// n is the day number shown in a cell, while `date` supplies only the month and year; its own day
// plays no part.
bool IsToday(int n, TDateTime date) {
    int y, m, d, ty, tm, td;
    DecodeDate(date, y, m, d);
    DecodeDate(Date(), ty, tm, td);
    return n == td && m == tm && y == ty;
}

// A rectangle across the cells of one row from column `from` to column `to`.
RECT Across(TCellGrid& grid, int from, int to, int row) {
    const RECT a = grid.CellRect(from, row), b = grid.CellRect(to, row);
    return RECT{a.left, a.top, b.right, b.bottom};
}
} // namespace

// Later steps override earlier ones: weekend colour, then today's bold blue, then the selection's
// colours. The text is drawn last, over whatever background resulted.
void TCustomCalendar::DrawCell(int col, int row, const RECT& rect, TGridDrawState state) {
    TCanvas& canvas = Canvas();
    const String text = GetCellText(col, row);
    // Doubles as the number of toolbar rows, 0 or 1, and so as the index of the first row below
    // the toolbar.
    const int tb = int(FShowToolBar);
    const bool selected = state.Contains(TGridDrawFlag::Selected);
    canvas.Brush().SetColor(row < FixedRows() ? FixedColor() : Color());
    canvas.FillRect(rect);
    canvas.Font().Assign(Font());
    if (row >= tb) {
        // Turns a column into a weekday: with FStartOfWeek 1, column 0 is day 1 and column 6 wraps
        // round to day 0.
        const bool weekend = FWeekends.Contains(TDayOfWeekName((col + int(FStartOfWeek)) % 7));
        canvas.Font().SetColor(weekend && !selected ? FWeekendColor : FWeekDayColor);
    }
    if (tb && row == 0 && !text.empty()) {
        RECT r{rect.left + 2, rect.top + 1, rect.right - 2, rect.bottom - 3};
        if (col != FActiveButton || FButtonState == 0) {
            canvas.Brush().SetColor(FLineColor);
            canvas.FrameRect(r);
        } else if (FButtonState == 1) {
            ::DrawEdge(canvas.Handle(), &r, BDR_RAISEDINNER, BF_RECT);
            canvas.Font().SetColor(clBlue);
        } else {
            ::DrawEdge(canvas.Handle(), &r, BDR_SUNKENOUTER, BF_RECT);
        }
    }
    // The order of the tests matters: std::stoi throws on empty text, and row tb and those above
    // it are not parsed as day numbers.
    if (row > tb && !text.empty() && IsToday(std::stoi(text), FDate)) {
        canvas.Font().SetStyle(canvas.Font().Style() | TFontStyle::Bold);
        canvas.Font().SetColor(clBlue);
    }
    if (selected) {
        const bool focused = Focused();
        canvas.Brush().SetColor(focused ? clHighlight : clBtnFace);
        canvas.Pen().SetStyle(TPenStyle::Clear);
        // With a clear pen GDI fills one pixel less to the right and bottom, which the + 1 makes
        // up for.
        canvas.RoundRect(rect.left, rect.top, rect.right + 1, rect.bottom + 1, 5, 5);
        // Paint sets only the pen's colour before drawing its line on this canvas, so the style
        // has to be solid again.
        canvas.Pen().SetStyle(TPenStyle::Solid);
        canvas.Font().SetColor(focused ? clHighlightText : clBtnText);
    }
    RECT r = rect;
    ::SetBkMode(canvas.Handle(), TRANSPARENT);
    canvas.DrawText(text, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void TCustomCalendar::Paint() {
    // The inherited painting goes first, so that the line, date and hint end up on top of it.
    TCellGrid::Paint();
    TCanvas& canvas = Canvas();
    const RECT client = ClientRect();
    const int lineY = CellRect(0, FixedRows()).top - 1;
    canvas.Pen().SetColor(FLineColor);
    canvas.MoveTo(0, lineY);
    canvas.LineTo(client.right, lineY);
    ::SetBkMode(canvas.Handle(), TRANSPARENT);
    canvas.Font().Assign(Font());
    canvas.Font().SetStyle(TFontStyle::Bold);
    RECT date = Across(*this, 2, 6, RowCount() - 1);
    canvas.DrawText(FormatDateTime(L"yyyy-mm-dd", CalendarDate()), date, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (FShowToolBar && FActiveButton >= 0 && FActiveButton < 5) {
        canvas.Font().Assign(Font());
        canvas.Font().SetColor(FLineColor);
        // The buttons take columns 0 to 4 of the toolbar row, which leaves 5 and 6 for the hint.
        RECT hint = Across(*this, 5, 6, 0);
        canvas.DrawText(ButtonHints[FActiveButton], hint, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// With a border colour and no 3-D look the frame around the client area is filled with that colour.
void TCustomCalendar::PaintBorder() {
    HWND wnd = Handle();
    HDC dc = ::GetWindowDC(wnd);
    RECT window, client;
    ::GetWindowRect(wnd, &window);
    ::GetClientRect(wnd, &client);
    // A window DC has its origin at the window's corner, so both rectangles are moved there. The
    // client one goes first, while window.left and top are still screen positions: window at (100,
    // 50) and client at (102, 52) give an offset of (2, 2). Excluding the client area then
    // confines the fill to the frame.
    POINT origin{0, 0};
    ::ClientToScreen(wnd, &origin);
    ::OffsetRect(&client, origin.x - window.left, origin.y - window.top);
    ::OffsetRect(&window, -window.left, -window.top);
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    TBrush brush;
    brush.SetColor(FBorderColor);
    ::FillRect(dc, &window, brush.Handle());
    ::ReleaseDC(wnd, dc);
}

void TCustomCalendar::WndProc(TMessage& m) {
    // Returns without the inherited handler, which could otherwise draw its own frame over the
    // coloured one.
    if (m.Msg == WM_NCPAINT && FBorderColor != clNone && !Ctl3D()) {
        PaintBorder();
        m.Result = 0;
        return;
    }
    TCellGrid::WndProc(m);
}
