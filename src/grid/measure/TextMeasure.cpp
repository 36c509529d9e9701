/*
 * Measures, wraps and shrinks cell texts by counting half-width units instead of asking a device.
 * ForEachLine splits a text at its breaks, and the counting functions feed each line to
 * TextDisplayWidth; UnitsPerLine turns a pixel width into the units a line can hold. SplitCellText
 * builds the display lines through WrapTextLine, while FitFontHeight searches for a font height
 * with the same unit arithmetic. No state is kept between calls; only WrapTextLine's optional
 * pixel callback can bring in real text widths.
 */
#include "grid/measure/TextMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int UnitWidth(wchar_t c) { return c > 0xFF ? 2 : 1; }

bool IsBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }

// Calls line(begin, end) for every line; a break of CR LF ends one line. The last line is given only
// when it is not empty or when keepLast is set.
template <class Line> void ForEachLine(StringView text, bool keepLast, Line line) {
    // The callback returns false to end the scan. "a", CR LF, "b", LF gives "a" and "b", and with
    // keepLast also an empty third line.
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsBreak(text[i])) continue;
        if (!line(start, i)) return;
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
        start = i + 1;
    }
    if (keepLast || start < text.size()) line(start, text.size());
}

bool IsBreakPoint(wchar_t c) {
    return c == L' ' || c == L',' || c == L';' || c == L'.' || c == L'?' || c == L'!' || c == L':' || c == L'\t';
}

} // namespace

int RoundEven(double Value) { return int(std::nearbyint(Value)); }

int TextDisplayWidth(StringView Text) {
    int w = 0;
    for (wchar_t c : Text) w += UnitWidth(c);
    return w;
}

int MaxLineDisplayWidth(StringView Text) {
    int best = 0;
    ForEachLine(Text, true, [&](size_t b, size_t e) {
        best = std::max(best, TextDisplayWidth(Text.substr(b, e - b)));
        return true;
    });
    return best;
}

int MaxLineLength(StringView Text) {
    size_t best = 0;
    ForEachLine(Text, true, [&](size_t b, size_t e) {
        best = std::max(best, e - b);
        return true;
    });
    return int(best);
}

int GetLineWidths(StringView Text, std::vector<int>& Widths, bool* Stopped) {
    int n = 0;
    bool stopped = false;
    ForEachLine(Text, false, [&](size_t b, size_t e) {
        if (size_t(n) == Widths.size()) {
            // Full: grow in proportion to the part of the text read so far, unless the lines are many.
            if (n >= 3000) return !(stopped = true);
            const long long reached = std::max<long long>(1, (long long)e);
            // With 20 lines stored after 200 of 1000 characters the new length is 20 * 1000 / 200
            // + 100 = 200. It always exceeds n, so the store below is in range; reached is at
            // least 1 because an empty first line ends at 0.
            Widths.resize(size_t((long long)n * (long long)Text.size() / reached + 100));
        }
        Widths[size_t(n++)] = TextDisplayWidth(Text.substr(b, e - b));
        return true;
    });
    if (Stopped) *Stopped = stopped;
    return n;
}

// 35 units at 16 a line give 50 / 16 = 3 lines; 0 units still give 1, so an empty line takes up a
// row.
int CeilDivAtLeastOne(int a, int b) { return std::max(1, (a + b - 1) / b); }

int UnitsPerLine(int FontHeight, int Width) {
    const int em = std::abs(FontHeight);
    // Whole ems are counted before doubling: 100 pixels at height 12 give 8 * 2 = 16 units. The
    // sign of FontHeight does not matter.
    const int k = em ? Width / em * 2 : 0; // a height of 0 has no measure: the narrowest line
    return k > 0 ? k : 2;
}

int CountTextLines(StringView Text, int FontHeight, int Width, bool WrapLine, bool MultiLine) {
    if (!MultiLine && !WrapLine) return 1;
    const int k = UnitsPerLine(FontHeight, Width);
    // This count is plain division. WrapTextLine may need more lines, since it breaks early behind
    // blanks and punctuation.
    if (!MultiLine) return CeilDivAtLeastOne(TextDisplayWidth(Text), k);
    int lines = 0;
    ForEachLine(Text, true, [&](size_t b, size_t e) {
        lines += WrapLine ? CeilDivAtLeastOne(TextDisplayWidth(Text.substr(b, e - b)), k) : 1;
        return true;
    });
    return lines;
}

int BestTextWidth(StringView Text, int FontHeight, int LineRoom, bool VertText, bool WrapLine, bool MultiLine,
                  int Indent) {
    int units;
    if (VertText)
        units = 2 * CountTextLines(Text, FontHeight, LineRoom, WrapLine, MultiLine);
    else if (WrapLine)
        units = -2;
    else if (MultiLine)
        units = MaxLineDisplayWidth(Text);
    else
        units = TextDisplayWidth(Text); // a wide character takes two units, as on the screen
    if (Indent > 0) units += 2 * Indent;
    // A unit is half an em, rounded up: 5 units at height 13 give (65 + 1) / 2 = 33 pixels. The -2
    // units of a wrapped text at height 12 give -11.
    return (units * std::abs(FontHeight) + 1) / 2;
}

int BestTextHeight(StringView Text, int FontHeight, int LineRoom, bool VertText, bool WrapLine, bool MultiLine) {
    int lines;
    if (VertText)
        lines = WrapLine ? -1 : MultiLine ? MaxLineLength(Text) : int(Text.size());
    else
        lines = CountTextLines(Text, FontHeight, LineRoom, WrapLine, MultiLine);
    // Three lines at height 12 take 3 * 13 - 1 = 38 pixels.
    return lines * (std::abs(FontHeight) + 1) - 1;
}

void WrapTextLine(StringView Text, int Limit, std::vector<String>& Lines, bool Balanced, const TPixelLimit* Pixels) {
    int remainingWidth = TextDisplayWidth(Text);
    const int balancedLines = Balanced ? CeilDivAtLeastOne(remainingWidth, std::max(1, Limit)) : 0;
    int done = 0;
    size_t pos = 0;
    while (pos < Text.size()) {
        int target = Limit;
        // Balancing spreads the remaining width over the lines still planned. For 20 narrow
        // characters without break points and a limit of 16, two lines are planned: 22 / 2 / 2 =
        // 5.5 rounds to 6, so the target is 12 and the lines take 12 and 8 instead of 16 and 4.
        // Lines beyond the plan use Limit.
        if (done < balancedLines)
            target = RoundEven(double(remainingWidth + 2) / double(balancedLines - done) / 2.0) * 2;
        target = std::clamp(target, 1, 2047);
        int used = 0;
        size_t i = pos, breakAt = 0;
        while (i < Text.size()) {
            const wchar_t c = Text[i];
            const int cw = c > 0xFE ? 2 : 1;
            // The first character is taken even when it is wider than the target, so each pass
            // moves on and the outer loop ends.
            if (i > pos && used + cw > target) break;
            used += cw;
            ++i;
            if (IsBreakPoint(c)) breakAt = i;
        }
        // breakAt lies behind the mark, which thus stays at the line's end. A rest that fits
        // completely is not broken.
        if (i < Text.size() && breakAt > pos && breakAt < i) i = breakAt;
        if (Pixels && Pixels->Width)
            while (i - pos > 1 && Pixels->Width(Text.substr(pos, i - pos)) > Pixels->Limit) --i;
        const StringView line = Text.substr(pos, i - pos);
        Lines.emplace_back(line);
        remainingWidth -= TextDisplayWidth(line);
        ++done;
        pos = i;
    }
}

int SplitCellText(StringView Text, int FontHeight, int Width, bool WrapLine, bool MultiLine, bool Balanced,
                  std::vector<String>& Lines, const TPixelLimit* Pixels) {
    Lines.clear();
    const int k = UnitsPerLine(FontHeight, Width);
    if (Text.empty() || (!MultiLine && (!WrapLine || TextDisplayWidth(Text) <= k))) {
        Lines.emplace_back(Text);
    } else if (MultiLine) {
        ForEachLine(Text, true, [&](size_t b, size_t e) {
            const StringView piece = Text.substr(b, e - b);
            // An empty line is stored directly, because WrapTextLine adds nothing for an empty
            // text and the row would vanish.
            if (WrapLine && !piece.empty())
                WrapTextLine(piece, k, Lines, Balanced, Pixels);
            else
                Lines.emplace_back(piece);
            return true;
        });
    } else {
        WrapTextLine(Text, k, Lines, Balanced, Pixels);
    }
    return int(Lines.size());
}

int FitFontHeight(StringView Text, int FontHeight, int Width, bool WrapLine, bool MultiLine, int Height) {
    const int m = std::abs(FontHeight);
    if (Text.empty()) return m;
    int t;
    if (MultiLine) {
        std::vector<int> widths(20);
        bool stopped = false;
        const int n = GetLineWidths(Text, widths, &stopped);
        if (stopped) return m;
        const int widest = n ? *std::max_element(widths.begin(), widths.begin() + n) : 0;
        // A height fits when the lines needed, each with one pixel of leading, go into Height;
        // without wrapping the widest line must also fit in k units.
        auto fits = [&](int h) {
            int k = Width / h * 2;
            if (k < 1) k = 2;
            long long needed = 0;
            for (int i = 0; i < n; ++i) needed += WrapLine ? CeilDivAtLeastOne(widths[size_t(i)], k) : 1;
            long long overflow = needed - Height / (h + 1);
            if (!WrapLine) overflow = std::max<long long>(overflow, widest - k);
            return overflow <= 0;
        };
        int low = 6, high = m;
        t = 6;
        while (low <= high) {
            // Bisection works because a smaller height never needs more room. From 6 to 12 it
            // tries 9, then 11 if 9 fits; t keeps the largest height that fitted.
            const int mid = (low + high + 1) / 2;
            if (fits(mid))
                t = mid, low = mid + 1;
            else
                high = mid - 1;
        }
    } else {
        const int d = TextDisplayWidth(Text);
        if (WrapLine) {
            // The root is the ideal height, ignoring partly filled rows and columns; the loop then
            // lowers it. For 100 x 40 pixels and 20 units it starts at 20, where 5 * 2 = 10 cells
            // are below the 11 wanted, and stops at 16 with 6 * 2 = 12.
            t = int(std::sqrt(2.0 * Height * Width / d));
            while (t > 6 && (Width / t) * (Height / t) < d / 2 + 1) --t;
        } else {
            t = Width / d * 2;
        }
    }
    // The bound by the font's own height comes last, so a font of height 5 stays 5 despite the
    // floor of 6.
    return std::min(std::max(6, std::min(t, Height)), m);
}

int BestLineSize(int Largest, int Smallest, int Current) {
    const int best = Largest + 5, floor = 5 - Smallest;
    // Largest 40 and Smallest 0 give 45. With Largest 0 and Smallest -11 the floor 16 is above 5,
    // so Current is kept if it is at least 16.
    return floor < best ? best : std::max(Current, floor);
}
