/*
 * Feeds byte strings to the text loader and compares the cells it reports through its callback.
 * The helper configures a fresh loader, runs it over a string stream and collects cells and
 * progress, so a test needs only the bytes and a setup function. The cases cover separator and
 * fixed-width splitting, quotes, double-byte characters and line ends, and the last two tests
 * drive the loader directly with long and damaged input.
 */
#include "common/text/TextLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "support/Expect.h"

namespace {

using Cells = std::map<std::pair<int, int>, String>; // (x, y) -> text

struct TLoad {
    Cells cells;
    std::vector<int> progress;
};

// Cells land in a map keyed by position, so comparing whole maps also catches a surplus cell,
// while a position reported twice keeps its last text. The callbacks refer to locals, which is
// fine because loading finishes before this returns.
TLoad Load(const AnsiString& bytes, const std::function<void(TTextLoader&)>& setup) {
    TTextLoader loader;
    TLoad result;
    setup(loader);
    loader.SetOnSetText([&](int x, int y, const String& v) { result.cells[{x, y}] = v; });
    loader.SetOnProgress([&](TTextLoader&, int p) { result.progress.push_back(p); });
    TStringStream stream(bytes);
    loader.LoadText(stream);
    return result;
}

auto Separator(char sep, bool quotes = false) {
    // Captured by value, because the parameters are gone by the time the setup runs.
    return [=](TTextLoader& l) {
        l.SetSeperateChar(sep);
        l.SetQuoteConcern(quotes);
    };
}

} // namespace

TEST(TextLoader, QuotesAndSeparators) {
    const AnsiString line = "a,\"b,c\",d";
    EXPECT_EQ(Load(line, Separator(',', true)).cells, (Cells{{{0, 0}, L"a"}, {{1, 0}, L"b,c"}, {{2, 0}, L"d"}}));
    // With quotes off, a quote mark is ordinary text and the comma inside the quotes splits.
    EXPECT_EQ(Load(line, Separator(',')).cells,
              (Cells{{{0, 0}, L"a"}, {{1, 0}, L"\"b"}, {{2, 0}, L"c\""}, {{3, 0}, L"d"}}));
    // A quoted field holding CR LF stays one line and one cell; doubled quotes become one.
    EXPECT_EQ(Load("x,\"1\r\n2 \"\"q\"\"\"\r\ny", Separator(',', true)).cells,
              (Cells{{{0, 0}, L"x"}, {{1, 0}, L"1\r\n2 \"q\""}, {{0, 1}, L"y"}}));

    EXPECT_EQ(Load("a\t\tb", Separator('\t')).cells, (Cells{{{0, 0}, L"a"}, {{1, 0}, L""}, {{2, 0}, L"b"}}));
    // Adjacent separators count as one, and the separator at the end opens no third cell.
    EXPECT_EQ(Load("a\t\tb\t",
                   [](TTextLoader& l) {
                       l.SetSeperateChar('\t');
                       l.SetIgnoreRepeated(true);
                   })
                  .cells,
              (Cells{{{0, 0}, L"a"}, {{1, 0}, L"b"}}));
}

TEST(TextLoader, DoubleByteCharactersAreNeverSplit) {
    // 東 is 96 7C in GBK: its second byte is the separator "|".
    const AnsiString text = ToGbk(L"東京|大阪\r\n|東");
    // The second line starts with a separator, so its first cell is reported as empty text.
    EXPECT_EQ(Load(text, Separator('|')).cells,
              (Cells{{{0, 0}, L"東京"}, {{1, 0}, L"大阪"}, {{0, 1}, L""}, {{1, 1}, L"東"}}));
    EXPECT_EQ(Load(ToGbk(L"a東b\\c"), Separator('\\')).cells, (Cells{{{0, 0}, L"a東b"}, {{1, 0}, L"c"}}));

    auto width = [](int w) { return [w](TTextLoader& l) { l.SetTextWidth(w); }; };
    EXPECT_EQ(Load("abcdefgh", width(3)).cells, (Cells{{{0, 0}, L"abc"}, {{1, 0}, L"def"}, {{2, 0}, L"gh"}}));
    // Widths count bytes. After a only one byte is left in the cell, so 中 moves whole to the next
    // one.
    EXPECT_EQ(Load(ToGbk(L"a中文b"), width(2)).cells,
              (Cells{{{0, 0}, L"a"}, {{1, 0}, L"中"}, {{2, 0}, L"文"}, {{3, 0}, L"b"}}));
    // A character wider than the cell is still taken whole; otherwise the loader could not
    // advance.
    EXPECT_EQ(Load(ToGbk(L"中x"), width(1)).cells, (Cells{{{0, 0}, L"中"}, {{1, 0}, L"x"}}));
}

TEST(TextLoader, LinesProgressAndModes) {
    const TLoad r = Load("a\r\nb\nc\rd", Separator(0));
    EXPECT_EQ(r.cells, (Cells{{{0, 0}, L"a"}, {{0, 1}, L"b"}, {{0, 2}, L"c"}, {{0, 3}, L"d"}}));
    // One report per line, as the whole percentage of the 8 bytes consumed: 3/8 gives 37, 5/8
    // gives 62, 7/8 gives 87.
    EXPECT_EQ(r.progress, (std::vector<int>{37, 62, 87, 100}));

    // A zero byte ends the text after its line.
    EXPECT_EQ(Load(AnsiString("a,b\0c\r\nz", 8), Separator(',')).cells, (Cells{{{0, 0}, L"a"}, {{1, 0}, L"b"}}));
    // The zero byte that ends an exported text is dropped when a quote is still open there.
    EXPECT_EQ(Load(AnsiString("a,\"b\0", 5), Separator(',')).cells, (Cells{{{0, 0}, L"a"}, {{1, 0}, L"\"b"}}));

    const TLoad reversed = Load("0\r\n1\r\nx,x,x,x,x,five", [](TTextLoader& l) {
        l.SetSeperateChar(',');
        l.SetReverseText(true);
    });
    EXPECT_EQ(reversed.cells.at({2, 5}), L"five");

    EXPECT_EQ(Load("  a \t, b ",
                   [](TTextLoader& l) {
                       l.SetSeperateChar(',');
                       l.SetTrimLeft(true);
                       l.SetTrimRight(true);
                   })
                  .cells,
              (Cells{{{0, 0}, L"a"}, {{1, 0}, L"b"}}));

    // Fixed width and separator exclude each other, so setting one resets the other to 0 and the
    // last call wins.
    TTextLoader loader;
    loader.SetTextWidth(4);
    loader.SetSeperateChar(';');
    EXPECT_EQ(loader.TextWidth(), 0);
    loader.SetTextWidth(4);
    EXPECT_EQ(loader.SeperateChar(), 0);
}

TEST(TextLoader, LongTextsAcrossChunks) {
    // Quotes, double-byte characters and line ends falling on every chunk boundary.
    AnsiString text;
    // Each row takes 12 bytes and holds a line break inside quotes, which must not end the row.
    const AnsiString row = ToGbk(L"東|\"q\r\nx\"|") + "\r\n";
    for (int i = 0; i < 20000; ++i) text += row;
    TTextLoader loader;
    loader.SetSeperateChar('|');
    loader.SetQuoteConcern(true);
    int rows = 0, cells = 0;
    loader.SetOnSetText([&](int x, int y, const String& v) {
        ++cells;
        rows = y + 1;
        EXPECT_EQ(v, x == 0 ? L"東" : L"q\r\nx");
    });
    TStringStream stream(text);
    loader.LoadText(stream);
    EXPECT_EQ(rows, 20000);
    // Two cells per row: the separator before the line end adds none.
    EXPECT_EQ(cells, 40000);
    EXPECT_EQ(stream.GetPosition(), int64_t(text.size()));
}

TEST(TextLoader, DamagedTextLoadsOrRaises) {
    const AnsiString good = ToGbk(L"名称,\"数量,单位\",東|京\r\n1,\"2\"\"\",3\n");
    // The fixed seed repeats the same damage on every run, so a failure can be reproduced.
    std::mt19937 rng(4);
    for (int round = 0; round < 300; ++round) {
        AnsiString damaged = good;
        // Odd rounds cut the text at a random length, possibly to nothing; even rounds overwrite
        // one byte.
        if (round % 2)
            damaged.resize(rng() % good.size());
        else
            damaged[rng() % damaged.size()] = char(rng());
        for (const bool quotes : {false, true}) {
            int cells = 0;
            TTextLoader loader;
            loader.SetSeperateChar(',');
            loader.SetQuoteConcern(quotes);
            loader.SetOnSetText([&](int, int, const String&) { ++cells; });
            TStringStream stream(damaged);
            loader.LoadText(stream);
            // A text of n bytes holds at most n separators or line ends, hence no more than n+1
            // cells.
            EXPECT_LE(cells, int(damaged.size()) + 1);
        }
    }
}
