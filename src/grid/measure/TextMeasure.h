// Measures of cell texts in half-width units, as the grid lays them out: a character above U+00FF is
// two units wide, any other one. The document uses them for automatic row heights and column widths,
// the drawing routines to wrap and shrink texts. Line breaks are CR, LF and CR LF (one break).
#pragma once

#include <functional>
#include <vector>

#include "runtime/String.h"

int TextDisplayWidth(StringView Text);
// The widest line in units, and the longest one in characters.
int MaxLineDisplayWidth(StringView Text);
int MaxLineLength(StringView Text);

// The widths of the lines, stored from the start of Widths; a last line without a break counts only
// when it is not empty. Widths keeps the caller's length until it is full; it then grows while fewer
// than 3000 lines are stored, else the scan stops and Stopped is set. Returns the lines stored.
int GetLineWidths(StringView Text, std::vector<int>& Widths, bool* Stopped = nullptr);

// (a + b - 1) div b, but at least 1.
int CeilDivAtLeastOne(int a, int b);

// The units that fit in Width pixels at a font of FontHeight: two per em, at least 2.
int UnitsPerLine(int FontHeight, int Width);

int CountTextLines(StringView Text, int FontHeight, int Width, bool WrapLine, bool MultiLine);

// The pixels a cell text asks of its column's best width: a vertical text two units a line, its lines
// counted in LineRoom pixels; a wrapped one -2 units; a multi-line one its widest line; else its units
// (a wide character two). Each step of indent adds two units.
int BestTextWidth(StringView Text, int FontHeight, int LineRoom, bool VertText, bool WrapLine, bool MultiLine,
                  int Indent);
// The pixels a cell text asks of its row's best height: lines of the font height and one pixel of
// leading, less the last leading. A vertical text stacks its characters, one line each (a wrapped one
// -1 line); any other counts its lines in LineRoom pixels.
int BestTextHeight(StringView Text, int FontHeight, int LineRoom, bool VertText, bool WrapLine, bool MultiLine);
// A line's best size from the largest and the smallest of its cells' measures (both start at 0, so
// the smallest is negative only for texts that wrap, which claim less than nothing): largest + 5,
// unless 5 - smallest is at least that; then Current, raised to 5 - smallest when smaller.
int BestLineSize(int Largest, int Smallest, int Current);

// A pixel limit that wrapping also respects: lines lose characters from their end while wider.
struct TPixelLimit {
    std::function<int(StringView)> Width;
    int Limit = 0;
};

// Cuts one line into pieces of at most Limit units, preferring to break behind a blank or a
// punctuation mark. Balanced wrapping first fixes the number of lines and gives them even widths.
void WrapTextLine(StringView Text, int Limit, std::vector<String>& Lines, bool Balanced,
                  const TPixelLimit* Pixels = nullptr);

// The display lines of a cell text; returns their count.
int SplitCellText(StringView Text, int FontHeight, int Width, bool WrapLine, bool MultiLine, bool Balanced,
                  std::vector<String>& Lines, const TPixelLimit* Pixels = nullptr);

// The largest font height (in pixels, positive) at which the text fits in Width x Height; never more
// than |FontHeight|, and not below 6 unless the cell itself is lower.
int FitFontHeight(StringView Text, int FontHeight, int Width, bool WrapLine, bool MultiLine, int Height);

// Rounds to nearest with halves to even.
int RoundEven(double Value);
