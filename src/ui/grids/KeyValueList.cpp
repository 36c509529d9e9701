/*
 * Serves the grid base from a vector of items: drawing, edit text and edit style are looked up in
 * FItems by grid row. Adding, deleting and clearing all end in CountChanged, which makes the row
 * count follow the vector, while a new value for an existing item repaints just its own row. Text
 * typed in the editor arrives through SetEditText and goes into the same vector. DrawCell relies
 * on the row count and the vector agreeing, so code that changes the number of items has to call
 * CountChanged.
 */
#include "ui/grids/KeyValueList.h"

#include "runtime/StrUtils.h"

TKeyValueList::TKeyValueList(TComponent* owner) : TCellGrid(owner) {
    SetBounds(0, 0, 306, 300);
    SetColCount(2);
    SetFixedCols(0);
    SetRowCount(1);
    SetFixedRows(1);
    SetDefaultColWidth(150);
    SetScrollBars(TGridScrollBars::Vertical);
    SetOptions({TGridOption::FixedVertLine, TGridOption::FixedHorzLine, TGridOption::VertLine, TGridOption::HorzLine,
                TGridOption::Editing, TGridOption::AlwaysShowEditor});
    FitRows();
    // Comes last because the value column's width is worked out from the key column's width, which
    // the lines above settle.
    SizeChanged();
}

void TKeyValueList::SetTitleCaptions(StringView key, StringView value) {
    FTitles[0] = String(key), FTitles[1] = String(value);
    InvalidateRow(0);
}

// Rows tall enough for the font's Chinese characters and descenders, with a little air.
void TKeyValueList::FitRows() {
    HDC dc = ::GetDC(nullptr);
    // The old font goes back into the screen DC before the DC is released, so the control's font
    // is not left selected there.
    HGDIOBJ old = ::SelectObject(dc, Font().Handle());
    SIZE s{};
    ::GetTextExtentPoint32W(dc, L"李jf", 3, &s);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    SetDefaultRowHeight(int(s.cy) + 6);
}

void TKeyValueList::HandleCreated() {
    FitRows();
    TCellGrid::HandleCreated();
}

void TKeyValueList::FontChanged() {
    TCellGrid::FontChanged();
    FitRows();
}

// The value column takes the room that the key column leaves.
void TKeyValueList::SizeChanged() {
    // With a client width of 306, a key column of 150 and a 1-pixel line, 155 pixels are left. The
    // floor of 24 keeps the column usable when the key column takes nearly everything and room
    // turns small or negative.
    const int room = ClientWidth() - ColWidth(0) - GridLineWidth();
    SetColWidth(1, std::max(room, 24));
}

void TKeyValueList::CountChanged() {
    SetRowCount(1 + ItemCount());
    Invalidate();
    // The current row may now hold a different item, so the editor has to fetch its text again.
    RefreshEditor();
    if (!EditorMode() && Focused() && Options().Contains(TGridOption::AlwaysShowEditor)) ShowEditor();
}

int TKeyValueList::AddItem(StringView key, StringView value, bool ellipsis) {
    return InsertItem(ItemCount(), key, value, ellipsis);
}

int TKeyValueList::InsertItem(int index, StringView key, StringView value, bool ellipsis) {
    // An index equal to ItemCount() is valid and appends, which is what AddItem relies on.
    if (index < 0 || index > ItemCount()) RaiseGridIndexError(index);
    FItems.insert(FItems.begin() + index, TItem{String(key), String(value), ellipsis});
    CountChanged();
    return index;
}

void TKeyValueList::DeleteItem(int index) {
    // Called only for its range check: erase has undefined behaviour for an index outside the
    // vector.
    Item(index);
    FItems.erase(FItems.begin() + index);
    CountChanged();
}

void TKeyValueList::Clear() {
    FItems.clear();
    CountChanged();
}

void TKeyValueList::SetValueAt(int index, StringView value) {
    Item(index);
    FItems[size_t(index)].Value = String(value);
    InvalidateRow(index + 1);
    // When another row is current, the editor is showing some other item's text and is left alone.
    if (index == ItemIndex()) RefreshEditor();
}

int TKeyValueList::IndexOfKey(StringView key) const {
    // With duplicate keys the first item wins, so Values and SetValues never reach the later ones.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (SameText(FItems[i].Key, key)) return int(i);
    return -1;
}

String TKeyValueList::Values(StringView key) const {
    const int i = IndexOfKey(key);
    return i < 0 ? String() : FItems[size_t(i)].Value;
}

void TKeyValueList::SetValues(StringView key, StringView value) {
    const int i = IndexOfKey(key);
    if (i < 0)
        AddItem(key, value);
    else
        SetValueAt(i, value);
}

void TKeyValueList::SetItemIndex(int index) {
    Item(index);
    // Column 1, because SelectCell refuses the key column.
    FocusCell(1, index + 1);
}

bool TKeyValueList::SelectCell(int col, int row) { return col == 1 && TCellGrid::SelectCell(col, row); }

// The key of the current row is highlighted too.
void TKeyValueList::CurrentChanged() {
    // The row being left loses its highlight and the row being entered gains it, so both key cells
    // need painting; FPaintedRow remembers the former.
    InvalidateCell(0, FPaintedRow);
    FPaintedRow = Row();
    InvalidateCell(0, FPaintedRow);
}

// A click on a key chooses its value.
void TKeyValueList::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    const TGridCoord at = MouseCoord(x, y);
    // Only x moves, to the left edge of the value cell, so the base sees a click in the same row.
    // Clicks on the title row pass through unchanged.
    if (at.X == 0 && at.Y >= 1) x = CellRect(1, at.Y).left;
    TCellGrid::MouseDown(button, shift, x, y);
}

void TKeyValueList::DrawCell(int col, int row, const RECT& rect, TGridDrawState state) {
    TCanvas& canvas = Canvas();
    const bool title = row == 0;
    // An empty list has no current item whatever Row() returns, so the title never gets the
    // highlighted text colour.
    const bool current = ItemCount() && row == Row();
    const bool highlight = current && col == 0;
    canvas.Brush().SetColor(title ? FixedColor() : highlight ? clHighlight : Color());
    canvas.Font().Assign(Font());
    canvas.Font().SetColor(highlight ? clHighlightText : Font().Color());
    canvas.FillRect(rect);
    const String& text = title ? FTitles[col] : col == 0 ? FItems[size_t(row - 1)].Key : FItems[size_t(row - 1)].Value;
    RECT r{rect.left + 3, rect.top, rect.right - 2, rect.bottom};
    ::SetBkMode(canvas.Handle(), TRANSPARENT);
    canvas.DrawText(text, r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | (title ? DT_CENTER : 0));
    (void)state;
}

String TKeyValueList::GetEditText(int col, int row) {
    if (col != 1 || row < 1 || row > ItemCount()) return String();
    return FItems[size_t(row - 1)].Value;
}

void TKeyValueList::SetEditText(int col, int row, const String& value) {
    if (col != 1 || row < 1 || row > ItemCount()) return;
    // Written straight into the item: SetValueAt would also refresh the editor when this is the
    // current row.
    FItems[size_t(row - 1)].Value = value;
}

TGridEditStyle TKeyValueList::GetEditStyle(int col, int row) {
    if (col != 1 || row < 1 || row > ItemCount()) return TGridEditStyle::Simple;
    return FItems[size_t(row - 1)].Ellipsis ? TGridEditStyle::Ellipsis : TGridEditStyle::Simple;
}
