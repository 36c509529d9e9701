/*
 * Checks how cell texts are measured, split into lines and fitted with a font height. Widths are
 * counted in units of half a font height: a narrow character takes one, a wide one two, and a line
 * in a cell holds width / font height x 2 of them. The tests build up from plain widths through
 * line counts and wrapping to the fitted font, mostly as tables of worked cases. ManyLines
 * supplies the text for the two tests that go past the limit on lines.
 */
#include "grid/measure/TextMeasure.h"

#include <gtest/gtest.h>

namespace {

TEST(TextMeasure, WidthsCountHalfWidthUnits) {
    struct Case {
        const wchar_t* text;
        int width, maxLineWidth, maxLineLength;
    };
    // In the text with mixed breaks the three break characters add to the whole width, 2 + 2 + 8 +
    // 1 + 1 = 14, but to no line, so the widest line has 8 units and only 4 characters.
    const Case cases[] = {
        {L"", 0, 0, 0},
        {L"abc", 3, 3, 3},
        {L"资产abc", 7, 7, 5},
        {L"\u00ff\u0100", 3, 3, 2},       // U+00FF is still narrow
        {L"ab\r\n资产卡片\rx", 14, 8, 4}, // breaks count as characters
        {L"abcd\n\nab", 8, 4, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextDisplayWidth(c.text), c.width) << c.text;
        EXPECT_EQ(MaxLineDisplayWidth(c.text), c.maxLineWidth) << c.text;
        EXPECT_EQ(MaxLineLength(c.text), c.maxLineLength) << c.text;
    }
}

TEST(TextMeasure, LineWidthsAndCounts) {
    // One element is too few for four lines, so the call has to enlarge the array. The return
    // value tells how many elements count; the rest is cut off before the comparison.
    std::vector<int> w(1);
    EXPECT_EQ(GetLineWidths(L"ab\r\n资\n\rxyz", w), 4); // CR LF is one break, LF CR two
    w.resize(4);
    EXPECT_EQ(w, (std::vector<int>{2, 2, 0, 3}));
    EXPECT_EQ(GetLineWidths(L"ab\n", w), 1); // a trailing break adds no empty line

    struct Case {
        const wchar_t* text;
        int fontHeight, width;
        bool wrap, multi;
        int lines;
    };
    // Ten letters at 4 units a line wrap into 4 + 4 + 2. With several lines allowed, ab and the
    // empty line after the last break make it 3 + 1 + 1 = 5.
    const Case cases[] = {
        {L"abcdefghij", -12, 24, false, false, 1},
        {L"abcdefghij", -12, 24, true, false, 3}, // 4 units a line
        {L"abcdefghij\nab\n", -12, 24, true, true, 5},
        {L"abcdefghij\nab\n", -12, 24, false, true, 3}, // the last, empty line counts here
        {L"abc", -12, 5, true, false, 2},               // a cell narrower than the font still takes 2 units
        {L"abc", 0, 50, true, false, 2},                // no font height: the narrowest measure, no division
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountTextLines(c.text, c.fontHeight, c.width, c.wrap, c.multi), c.lines) << c.text;
}

// A long first line, then 4000 short ones: the array, grown from the density of the start, fills up
// with more than 3000 lines stored.
String ManyLines() {
    String text(2000, L'x');
    for (int i = 0; i < 4000; ++i) text += L"\na";
    return text;
}

TEST(TextMeasure, ManyLinesStopTheScanAtTheArraysLength) {
    const String text = ManyLines();
    std::vector<int> w(20);
    bool stopped = false;
    const int n = GetLineWidths(text, w, &stopped);
    // A full array ends the scan, so n counts the lines stored and not the 4001 of the text; the
    // flag tells the caller that the count is incomplete.
    EXPECT_TRUE(stopped);
    EXPECT_EQ(size_t(n), w.size());
    EXPECT_GE(n, 3000);
    EXPECT_LT(n, 4001);
}

std::vector<String> Split(const wchar_t* text, int fontHeight, int width, bool wrap, bool multi, bool balanced) {
    // The split has to replace what the list holds; an entry left over would show up in the
    // comparison.
    std::vector<String> lines{L"old"};
    const int n = SplitCellText(text, fontHeight, width, wrap, multi, balanced, lines);
    EXPECT_EQ(size_t(n), lines.size());
    return lines;
}

TEST(TextMeasure, SplittingCellTexts) {
    using L = std::vector<String>;
    struct Case {
        const char* name;
        const wchar_t* text;
        int width; // at font height -12: width / 12 x 2 units a line
        bool wrap, multi, balanced;
        L lines;
    };
    // A width of 36 gives 6 units. After abcde one unit is left, so the wide character moves on
    // whole. Fourteen letters in 12 units would fill up as 12 + 2; balanced they become 8 + 6.
    const Case cases[] = {
        {"empty", L"", 36, true, true, false, {L""}},
        {"no wrap", L"abcdefghij", 36, false, false, false, {L"abcdefghij"}},
        {"fits", L"abcdef", 36, true, false, false, {L"abcdef"}},
        {"breaks after the blank", L"abcd efgh", 36, true, false, false, {L"abcd ", L"efgh"}},
        {"hard cut without a break point", L"abcdefghij", 36, true, false, false, {L"abcdef", L"ghij"}},
        {"wide characters", L"资产卡片abc", 36, true, false, false, {L"资产卡", L"片abc"}},
        {"no wide start in one unit", L"abcde资产", 36, true, false, false, {L"abcde", L"资产"}},
        {"balanced", L"abcdefghij", 48, true, false, true, {L"abcdef", L"ghij"}},
        {"balanced evens out", L"abcdefghijklmn", 72, true, false, true, {L"abcdefgh", L"ijklmn"}},
        {"multi line", L"ab\r\ncd\nef", 36, false, true, false, {L"ab", L"cd", L"ef"}},
        {"multi line wrapped", L"abcdefgh\n\nxy", 36, true, true, false, {L"abcdef", L"gh", L"", L"xy"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Split(c.text, -12, c.width, c.wrap, c.multi, c.balanced), c.lines) << c.name;
}

TEST(TextMeasure, APixelLimitTakesCharactersBack) {
    // 10 pixels a character: at most 3 fit in 35 pixels although 6 units are allowed
    TPixelLimit px{[](StringView s) { return int(s.size()) * 10; }, 35};
    std::vector<String> lines;
    WrapTextLine(L"abcdefgh", 6, lines, false, &px);
    EXPECT_EQ(lines, (std::vector<String>{L"abc", L"def", L"gh"}));
    // Not even one character of 10 pixels fits now; without the minimum of one a line the wrapping
    // would make no progress.
    px.Limit = 1; // never less than one character a line
    lines.clear();
    WrapTextLine(L"ab", 6, lines, false, &px);
    EXPECT_EQ(lines, (std::vector<String>{L"a", L"b"}));
}

TEST(TextMeasure, FitFontHeight) {
    struct Case {
        const char* name;
        String text;
        int fontHeight, width;
        bool wrap, multi;
        int height, fit;
    };
    const String many = ManyLines();
    // Heights go in negative and come back positive. Eight letters at height 10 are 8 x 5 = 40
    // pixels and just fill the cell. The 24 wrapped letters at 12 get 60 / 12 x 2 = 10 units a
    // line, so 3 lines take 36 of the 40 pixels. Shrinking ends at 6 even if the text still
    // overflows, and a smaller font is left alone.
    const Case cases[] = {
        {"empty keeps the height", L"", -12, 10, false, false, 10, 12},
        {"fits: never grows", L"ab", -12, 200, false, false, 40, 12},
        {"one line shrinks", L"abcdefgh", -12, 40, false, false, 40, 10},
        {"cannot fit", L"abcdefghijklmnopqrstuvwxyz", -12, 20, false, false, 40, 6},
        {"not below 6 in a low cell", L"abcdefghijklmnopqrstuvwxyz", -12, 20, false, false, 4, 6},
        {"a small font stays", L"abcdefghijklmnopqrstuvwxyz", -5, 20, false, false, 40, 5},
        {"wrapped one line", L"abcdefghijklmnopqrstuvwx", -20, 60, true, false, 40, 12},
        {"multi line fits", L"ab\ncd", -12, 100, false, true, 40, 12},
        {"multi line by height", L"a\nb\nc\nd", -12, 100, false, true, 40, 9},
        {"multi line by width", L"abcdefghij\nb", -12, 40, false, true, 100, 8},
        {"multi line cannot fit", L"abcdefghijklmnopqrstuvwxyz\nb", -12, 20, false, true, 40, 6},
        {"multi line wrapped", L"abcdefghijkl\nab", -12, 36, true, true, 30, 9},
        {"more than 3000 lines keep the font", many, -12, 20, false, true, 40, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitFontHeight(c.text, c.fontHeight, c.width, c.wrap, c.multi, c.height), c.fit) << c.name;
}

} // namespace
