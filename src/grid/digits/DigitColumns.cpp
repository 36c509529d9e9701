/*
 * Draws a number as one character per column, between separator lines. DrawDigitColumnValue takes
 * the display text from the cell under a temporary number format, SpreadDigitText assigns its
 * characters to column indices, and DrawDigitColumns paints them column by column; the titles go
 * straight to that last step with a fixed set of texts. Spreading and drawing both clamp the
 * column count in the same way, so they agree on which indices are in use. The two drawers reach
 * the currency cells through InitDigitColumns, and DoneDigitColumns puts an empty set in their
 * place.
 */
#include "grid/digits/DigitColumns.h"

#include <algorithm>

#include "grid/api/CellDataIntf.h"
#include "grid/celldata/CellDataTypes.h"
#include "grid/celldata/CurrencyUnits.h"
#include "grid/render/CellRender.h"
#include "runtime/ScopeGuard.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Colors.h"

namespace {

// The colour of the line right of column i + 1, for i from -2 to 11: dark before every third
// integer position and at the decimal point.
TColor SeparatorColor(int i) {
    // The argument names the column to the right of the line: 2 is the line between columns 3 and
    // 2. The dark lines therefore stand right of columns 12, 9, 6, 3 and 0.
    switch (i) {
    case -1:
    case 2:
    case 5:
    case 8:
    case 11: return 0x000000;
    default: return clBtnFace;
    }
}

int LowestColumn(bool Decimals) { return Decimals ? DigitColumnLowest : 0; }
int ColumnCount(int Columns, bool Decimals) { return Decimals ? Columns + 2 : Columns; }

void DrawDigitColumnEdges(TCanvas& Canvas, IGridCell* Cell, const RECT& r, int Index, bool Decimals) {
    const int top = r.top, bottom = r.bottom - 1;
    // The outer half of the double line at the decimal point; the units column draws the inner one.
    if (Index == -1) DrawCellEdgeOuterLine(Canvas, r.left, top, r.left, bottom, cesDouble, SeparatorColor(-1));
    const int x = r.right - 1;
    // The last column has no neighbour on its right, so it takes the cell's edge colour and not a
    // separator colour.
    if (Index == LowestColumn(Decimals))
        // The cell's own right edge is drawn by the painter.
        DrawCellEdgeLine(Canvas, x, top, x, bottom, cesNone, Cell ? Cell->GetREdgeColor() : 0);
    else
        DrawCellEdgeLine(Canvas, x, top, x, bottom, Index == 0 && Decimals ? cesDouble : cesSingle,
                         SeparatorColor(Index - 1));
}

} // namespace

int LimitDigitColumns(int Columns) { return Columns <= 1 ? 10 : std::min(Columns, 13); }

// Columns is not clamped here, so callers pass a count that went through LimitDigitColumns.
// Example: a width of 125 with 10 columns and decimals gives n = 12, w = 10 and a remainder of 5,
// so the first column starts 2 pixels in and 3 pixels stay free on the right.
RECT DigitColumnRect(const RECT& Rect, int Columns, bool Decimals, int Index) {
    const int n = ColumnCount(Columns, Decimals);
    const int width = Rect.right - Rect.left;
    const int w = width > 0 ? width / n : 0;
    const int start = int(Rect.left) + (width - n * w) / 2;
    const int place = Columns - 1 - Index; // 0 for the leftmost column
    const int left = start + place * w;
    return RECT{left, Rect.top, left + w, Rect.bottom};
}

TDigitTexts SpreadDigitText(StringView ShowText, int Columns, bool Decimals, int UnitIndex) {
    Columns = LimitDigitColumns(Columns);
    // Each character left in the text takes a column of its own, so brackets must go before the
    // digits are counted off.
    String text;
    text.reserve(ShowText.size());
    for (wchar_t c : ShowText)
        if (c != L'(' && c != L')') text += c;

    TDigitTexts texts;
    // Zeros stand in for missing decimals: 12.5 shows 5 and 0, and 12 shows two zeros.
    DigitText(texts, -2) = L"0";
    DigitText(texts, -1) = L"0";

    size_t point = text.find(L'点');
    if (point == String::npos) point = text.find(L'.');
    // Without a decimal point the position is npos, and the substring is the whole text.
    const StringView integer = StringView(text).substr(0, point);
    if (Decimals && point != String::npos) {
        const StringView decimals = StringView(text).substr(point + 1);
        if (!decimals.empty()) DigitText(texts, -1) = String(1, decimals[0]);
        if (decimals.size() > 1) DigitText(texts, -2) = String(1, decimals[1]);
    }

    // Runs from the last character leftwards: 1234 puts 4 in column 0 and 1 in column 3, and
    // placed ends at 4, the column for the unit sign. Characters beyond Columns are dropped from
    // the high end.
    int placed = 0;
    for (size_t i = integer.size(); i > 0 && placed < Columns; --i, ++placed)
        DigitText(texts, placed) = String(1, integer[i - 1]);

    // Column 12 is the last one the array holds, so a number that fills 13 columns gets no sign.
    if (UnitIndex > 0 && placed < 13) DigitText(texts, placed) = CurrencyUnitSign(UnitIndex);
    return texts;
}

const TDigitTexts& DigitColumnTitles() {
    static const TDigitTexts titles{L"分", L"角", L"元", L"十", L"百", L"千", L"万", L"十",
                                    L"百", L"千", L"亿", L"十", L"百", L"千", L"万"};
    return titles;
}

void DrawDigitColumns(TCanvas& Canvas, IGridCell* Cell, const RECT& Rect, float Zoom, TGridCellContents Contents,
                      int Columns, bool Decimals, const TDigitTexts& Texts) {
    Columns = LimitDigitColumns(Columns);
    const bool edges = Contents.Contains(gccVertEdge);
    const bool data = Contents.Contains(gccData) && Cell;
    for (int i = Columns - 1; i >= LowestColumn(Decimals); --i) {
        const RECT r = DigitColumnRect(Rect, Columns, Decimals, i);
        if (edges) DrawDigitColumnEdges(Canvas, Cell, r, i, Decimals);
        // The text keeps clear of the separators: a column 10 pixels wide leaves 5 for it, and one
        // of 5 or fewer draws no text.
        const RECT box{r.left + 2, r.top + 2, r.right - 3, r.bottom - 3};
        const String& text = DigitText(Texts, i);
        if (data && box.right > box.left && box.bottom > box.top && !text.empty())
            DrawCellText(Canvas, text, Cell, box, Zoom, nullptr, true);
    }
}

void DrawDigitColumnTitles(TCanvas& Canvas, IGridCell* Cell, const RECT& Rect, float Zoom, TGridCellContents Contents,
                           int Columns, bool Decimals) {
    DrawDigitColumns(Canvas, Cell, Rect, Zoom, Contents, Columns, Decimals, DigitColumnTitles());
}

void DrawDigitColumnValue(TCanvas& Canvas, IGridCell* Cell, const RECT& Rect, float Zoom, TGridCellContents Contents,
                          int Columns, bool Decimals) {
    if (!Cell) return;
    Ref<IGridCell> cell(Cell);
    String shown;
    int unit = 0;
    {
        // The number format is changed only for taking the text; the changes are never written.
        Cell->BeginUpdate();
        // Runs when the block ends, also on an exception, so the cell has its own format back
        // before anything is drawn.
        auto cancel = ScopeExit([&] { Cell->CancelUpdate(); });
        if (Ref<INumberCellProperty> number = cell.As<INumberCellProperty>()) {
            number->SetDecimal(Decimals ? 2 : 0);
            number->SetThoundsMark(false);
            number->SetBracketNegative(false);
            number->SetIsPercent(false);
            if (Ref<ICurrencyCellProperty> currency = cell.As<ICurrencyCellProperty>()) {
                // The unit is read before it is reset, because its sign gets a column of its own
                // and must not be part of the text.
                unit = currency->GetUnitIndex();
                currency->SetUnitIndex(0);
            }
        }
        shown = Cell->GetShowText();
    }
    DrawDigitColumns(Canvas, Cell, Rect, Zoom, Contents, Columns, Decimals,
                     SpreadDigitText(shown, Columns, Decimals, unit));
}

// The title drawer comes first, then the value drawer. Both have the same signature, so the
// compiler would accept them swapped.
void InitDigitColumns() { SetDigitColumnDrawers({DrawDigitColumnTitles, DrawDigitColumnValue}); }

void DoneDigitColumns() { SetDigitColumnDrawers({}); }
