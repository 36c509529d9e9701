// Currency cells drawn the way paper account books are: one narrow column per digit position, a thin
// line between columns, a dark one every third position and a double one at the decimal point. A
// heading cell shows the position names instead.
//
// Column indices run from 12 (left) down to -2: 0 is the units column, -1 and -2 the tenths and
// hundredths of the currency unit.
#pragma once

#include <array>

#include "grid/api/CellIntf.h"
#include "grid/api/GridTypes.h"
#include "runtime/String.h"
#include "runtime/Windows.h"

class TCanvas;

inline constexpr int DigitColumnLowest = -2;
inline constexpr int DigitColumnHighest = 12;

// One text per column; the text of index i is at [i - DigitColumnLowest].
using TDigitTexts = std::array<String, DigitColumnHighest - DigitColumnLowest + 1>;
inline String& DigitText(TDigitTexts& Texts, int Index) { return Texts[size_t(Index - DigitColumnLowest)]; }
inline const String& DigitText(const TDigitTexts& Texts, int Index) { return Texts[size_t(Index - DigitColumnLowest)]; }

// The number of integer columns a cell gets: 1 or fewer means 10, more than 13 means 13.
int LimitDigitColumns(int Columns);

// Where a column lies: the columns share the rectangle's width evenly, the remainder split on both sides.
RECT DigitColumnRect(const RECT& Rect, int Columns, bool Decimals, int Index);

// Spreads a display text (a number shown without thousands marks, brackets, percent or unit) over
// the columns: decimals after the first "点" (else the first "."), the integer part from the units
// column leftwards, and the sign of UnitIndex (0: none) left of the highest digit.
TDigitTexts SpreadDigitText(StringView ShowText, int Columns, bool Decimals, int UnitIndex);

// The column titles, "分" for index -2 up to "万" for index 12.
const TDigitTexts& DigitColumnTitles();

// Draws the columns with Texts in them: the separators when Contents has vertical edges, the texts
// with the cell's alignments when it has data. The canvas's font is used as the caller set it.
void DrawDigitColumns(TCanvas& Canvas, IGridCell* Cell, const RECT& Rect, float Zoom, TGridCellContents Contents,
                      int Columns, bool Decimals, const TDigitTexts& Texts);

// The two drawers that currency cells call.
void DrawDigitColumnTitles(TCanvas& Canvas, IGridCell* Cell, const RECT& Rect, float Zoom, TGridCellContents Contents,
                           int Columns, bool Decimals);
void DrawDigitColumnValue(TCanvas& Canvas, IGridCell* Cell, const RECT& Rect, float Zoom, TGridCellContents Contents,
                          int Columns, bool Decimals);

// Hands the drawers to the currency cells (start-up) and takes them back (shut-down).
void InitDigitColumns();
void DoneDigitColumns();
