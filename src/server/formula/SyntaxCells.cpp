// The cell grammar of the parser, the brace sets that run a statement over rows and columns, and
// assignments to cells. Cells are read and written only through cell providers.
#include <algorithm>

#include "server/formula/FormulaText.h"
#include "server/formula/ParserScope.h"

namespace {
constexpr int64_t MaxRangeCells = 1000000; // a "&" rectangle larger than this is refused, not walked

// The index of `pair` outside double quotes in text[0, end), or npos.
size_t FindOutsideQuotes(AnsiView text, size_t end, AnsiView pair) {
    bool quoted = false;
    // Stepping by whole characters keeps the second byte of a double-byte character from matching
    // a quote or the searched text.
    for (size_t i = 0; i < end; i += CharSize(text, i)) {
        if (text[i] == '"') quoted = !quoted;
        if (!quoted && text.compare(i, pair.size(), pair) == 0) return i;
    }
    return AnsiView::npos;
}
} // namespace

// Takes the brace sets off the end of the text and fills FRows and FCols. For "[*,*]=1{1~3}{2,4}"
// the rows are 1, 2, 3, the columns 2 and 4, and `end` moves to the first brace. Without braces
// `end` is not touched, so the caller must have set it.
int TSyntaxParser::SplitSets(size_t& end) {
    const size_t open = FindOutsideQuotes(FText, FEnd, "{");
    if (open != AnsiView::npos) {
        FPos = open;
        if (!AllowSets) return Fail(54);
        size_t i = open;
        if (const int code = ParseSetGroup(i, FRows, MaxRowNumbers)) return code;
        FHasRows = true;
        while (i < FEnd && FText[i] == ' ') ++i;
        if (i < FEnd && FText[i] == '{') {
            if (const int code = ParseSetGroup(i, FCols, MaxColNumbers)) return code;
            FHasCols = true;
            while (i < FEnd && FText[i] == ' ') ++i;
        }
        // Nothing but blanks may follow the sets; a third group fails here too.
        if (i < FEnd) {
            FPos = i;
            return Fail(56);
        }
        // Each set is within its own limit by now, but the statement runs once for each row and
        // column pair, so the product is limited as well.
        if (FHasCols && int64_t(FRows.size()) * int64_t(FCols.size()) > MaxSetPasses) {
            FPos = open;
            return Fail(155);
        }
        end = open;
    }
    // "[*" and ",*" without a set of their own take the numbers that a cell provider gives.
    for (const bool rows : {true, false}) {
        // A set written in braces takes precedence, and the providers aren't asked for that
        // direction.
        if (rows ? FHasRows : FHasCols) continue;
        const size_t at = FindOutsideQuotes(FText, end, rows ? "[*" : ",*");
        if (at == AnsiView::npos) continue;
        std::vector<int>& numbers = rows ? FRows : FCols;
        numbers.clear();
        // The first provider that returns 0 and delivers numbers decides; without cell access the
        // list stays empty and fails below.
        if (CellAccess)
            for (const auto& l : FCellListeners)
                if (l->GetRange(rows, numbers) == 0 && !numbers.empty()) break;
        const size_t room = size_t(rows ? MaxRowNumbers : MaxColNumbers);
        if (numbers.empty() || numbers.size() > room) {
            FPos = at;
            return Fail(numbers.empty() ? 57 : 155);
        }
        (rows ? FHasRows : FHasCols) = true;
    }
    return 0;
}

// Reads one group, with `i` at its "{" on entry and just past its "}" on success. "{1,3~5}"
// appends 1, 3, 4 and 5; duplicates are kept, so "{2,2}" yields 2 twice.
int TSyntaxParser::ParseSetGroup(size_t& i, std::vector<int>& numbers, int room) {
    // The group is scanned with `i`, so FPos has to be brought up to it before a failure is
    // raised.
    auto fail = [&](int code) {
        FPos = i;
        return Fail(code);
    };
    auto blanks = [&] {
        while (i < FEnd && FText[i] == ' ') ++i;
    };
    auto readInteger = [&](int& out) -> int {
        blanks();
        if (i >= FEnd) return fail(7);
        if (!IsDigit(FText[i])) return fail(15);
        int64_t v = 0;
        while (i < FEnd && IsDigit(FText[i])) {
            v = v * 10 + (FText[i++] - '0');
            // Testing after each digit stops a long number before the 64-bit value can overflow.
            if (v > INT32_MAX) return fail(155);
        }
        out = int(v);
        blanks();
        return 0;
    };
    ++i; // "{"
    for (;;) {
        int first = 0, last = 0;
        if (const int code = readInteger(first)) return code;
        last = first;
        if (i < FEnd && FText[i] == '~') {
            ++i;
            const size_t at = i;
            if (const int code = readInteger(last)) return code;
            if (last < first) {
                // Goes back to the second number, so that "{5~3}" fails at the 3 and not after it.
                i = at;
                return fail(55);
            }
        }
        // The set has fixed room; a longer one is an error, never an overrun.
        if (int64_t(numbers.size()) + (int64_t(last) - first + 1) > room) return fail(155);
        // The counter is wider than int because `last` may be INT32_MAX, which an int counter
        // could not pass to end the loop.
        for (int64_t n = first; n <= last; ++n) numbers.push_back(int(n));
        if (i >= FEnd) return fail(7);
        if (FText[i] == '}') {
            ++i;
            return 0;
        }
        if (FText[i] != ',') return fail(102);
        ++i;
    }
}

int TSyntaxParser::ParseCellIndex(bool rows, int32_t& index) {
    SkipBlanks();
    if (Ch() == '*') {
        // "*" stands for the row or column of the current pass over the sets.
        ++FPos;
        index = rows ? FSetRow : FSetCol;
        return 0;
    }
    Temp t(*this);
    if (const int code = ParseSum(*t)) return code;
    // The index may be a calculation, but its type must come out as integer. A whole quotient such
    // as 6/3 qualifies, 7/2 does not.
    if (t->DataType != sdtInteger) return Fail(15);
    index = t->AsInteger;
    return 0;
}

// Reads "[NAME...]" or "[row,column...]" with FPos on the bracket, followed by options after
// commas. The first character decides the form, so a row expression can't begin with a letter.
int TSyntaxParser::ParseBracket(TSyntaxCell& cell) {
    ++FPos; // "["
    SkipBlanks();
    if (IsIdentStart(Ch())) {
        AnsiString name = ReadIdentifier();
        if (name.size() > MaxIdentifier) return Fail(157);
        cell.ByName = true;
        // A trailing "$" becomes a flag and is removed from the name. The length test above still
        // counts it.
        if (name.back() == '$') cell.Dollar = true, name.pop_back();
        cell.CellName = std::move(name);
    } else {
        cell.ByName = false;
        if (const int code = ParseCellIndex(true, cell.Row)) return code;
        SkipBlanks();
        if (Ch() != ',') return Fail(14);
        ++FPos;
        if (const int code = ParseCellIndex(false, cell.Col)) return code;
    }
    for (;;) {
        SkipBlanks();
        if (Ch() != ',') break;
        ++FPos;
        if (const int code = ParseCellOption(cell)) return code;
    }
    SkipBlanks();
    if (Ch() != ']') return Fail(5);
    ++FPos;
    return 0;
}

// Reads one option after a comma: a condition in single quotes, a signed number, NAME=value, a
// statistic word or a period word with an optional offset. Condition, statistic and period may
// each occur once, and a dimension name once.
int TSyntaxParser::ParseCellOption(TSyntaxCell& cell) {
    SkipBlanks();
    // Puts FPos back and leaves `out` alone when no digit follows the sign, so a caller can treat
    // the number as optional. Values too large are capped: -99999999999 gives -2147483647.
    auto signedNumber = [&](int& out) -> bool {
        const size_t start = FPos;
        if (Ch() == '+' || Ch() == '-') ++FPos;
        if (!IsDigit(Ch())) {
            FPos = start;
            return false;
        }
        int64_t v = 0;
        while (IsDigit(Ch())) v = std::min<int64_t>(v * 10 + (FText[FPos++] - '0'), INT32_MAX);
        out = int(FText[start] == '-' ? -v : v);
        return true;
    };
    const char c = Ch();
    if (c == '\'') {
        if (cell.HasCondition) return Fail(158);
        const size_t close = FText.find('\'', FPos + 1);
        // The search covers the whole text, so a quote found at or beyond FEnd lies outside the
        // statement and doesn't count.
        if (close == AnsiString::npos || close >= FEnd) return Fail(159);
        cell.Condition = FText.substr(FPos + 1, close - FPos - 1);
        // Kept apart from the text, because '' is a condition that is present but empty.
        cell.HasCondition = true;
        FPos = close + 1;
        return 0;
    }
    if (c == '+' || c == '-' || IsDigit(c)) return signedNumber(cell.DefaultPeriodOffset) ? 0 : Fail(156);
    if (!IsIdentStart(c)) return Fail(156);
    const size_t start = FPos;
    while (IsIdentChar(Ch())) Next();
    const AnsiString word = FText.substr(start, FPos - start);
    SkipBlanks();
    // The "=" is tested before the word lists, so a dimension may have the same name as a
    // statistic or a period.
    if (Ch() == '=') {
        ++FPos;
        SkipBlanks();
        AnsiString value;
        if (Ch() == '"') {
            const size_t close = FText.find('"', FPos + 1);
            if (close == AnsiString::npos || close >= FEnd) return Fail(156);
            value = FText.substr(FPos + 1, close - FPos - 1);
            FPos = close + 1;
        } else {
            const size_t from = FPos;
            while (IsBareChar(Ch())) Next();
            // A bare value needs at least one character; an empty one has to be written as "".
            if (FPos == from) return Fail(156);
            value = FText.substr(from, FPos - from);
        }
        if (std::any_of(cell.Dimensions.begin(), cell.Dimensions.end(), [&](auto& d) { return d.first == word; }))
            return Fail(163);
        cell.Dimensions.emplace_back(word, std::move(value));
        return 0;
    }
    if (const int s = StatisticIndex(word); s > 0) {
        if (cell.Statistic != 0) return Fail(162);
        cell.Statistic = s;
        return 0;
    }
    if (const int p = PeriodIndex(word); p > 0) {
        if (cell.PeriodKind != 0) return Fail(160);
        cell.PeriodKind = p;
        // The return value isn't needed, since a period word may stand without a number;
        // PeriodOffset then stays as it was.
        signedNumber(cell.PeriodOffset);
        return 0;
    }
    return Fail(156);
}

// Asks the providers in order until one returns 0. If none does, the code of the last one is
// returned, or 1 when there is no provider or no cell access. In the check pass FCheck tells the
// provider so.
int TSyntaxParser::ResolveCell(TSyntaxCell& cell) {
    if (!CellAccess || FCellListeners.empty()) return 1;
    int code = 1;
    for (const auto& l : FCellListeners)
        if ((code = l->GetCell(cell, FCheck)) == 0) return 0;
    return code;
}

// Parses one cell, either a bare name or a table name with a bracket, and leaves its value in `v`
// and its address in v.Cell. `start` is where its source begins, for ShowSource.
int TSyntaxParser::ParseCell(AnsiString tableName, AnsiString name, size_t start, TSyntaxData& v) {
    TSyntaxCell& cell = v.Cell;
    cell.Reset();
    {
        // Index expressions are parsed with the ordinary grammar, which would emit items and
        // output of its own. Both are held back, because the cell goes into the program as a
        // single item.
        Keep suppress(FEmitSuppress, FEmitSuppress + 1);
        Keep show(FShow, false);
        if (!name.empty()) {
            if (name.back() == '$') cell.Dollar = true, name.pop_back();
            cell.CellName = std::move(name);
        } else {
            cell.TableName = std::move(tableName);
            if (const int code = ParseBracket(cell)) return code;
        }
        SkipBlanks();
        if (Ch() == '@') {
            ++FPos;
            cell.SuffixName = ReadIdentifier();
        }
    }
    SkipBlanks();
    // Tested before ResolveCell, so the first corner of a range isn't looked up on its own as a
    // single cell.
    if (Ch() == '&') return ParseRangeSum(v, start);
    if (const int code = ResolveCell(cell)) return Fail(code);
    // `cell` refers to v.Cell, inside the very value that Assign overwrites, so the address is set
    // aside and put back afterwards.
    TSyntaxCell kept = cell;
    v.Assign(cell.Value);
    v.Cell = std::move(kept);
    Emit(std::make_unique<TNiporlanItem>(v.Cell));
    String text;
    // The first provider with a text for the cell names it in the output; otherwise the source is
    // shown as written.
    for (const auto& l : FCellListeners)
        if (!(text = l->GetCellText(v.Cell)).empty()) break;
    if (text.empty())
        ShowSource(start, FPos);
    else
        Show(text);
    return 0;
}

// Continues after the first corner, which ParseCell left in v.Cell, and adds up the rectangle.
// "A[1,1]&A[3,4]" reads 12 cells.
int TSyntaxParser::ParseRangeSum(TSyntaxData& v, size_t start) {
    TSyntaxCell first = v.Cell;
    if (first.ByName) return Fail(153);
    ++FPos; // "&"
    SkipBlanks();
    TSyntaxCell last;
    last.Reset();
    {
        Keep suppress(FEmitSuppress, FEmitSuppress + 1);
        if (IsIdentStart(Ch())) {
            last.TableName = ReadIdentifier();
            SkipBlanks();
        }
        if (Ch() != '[') return Fail(153);
        if (const int code = ParseBracket(last)) return code;
    }
    // Both corners need the same table name and period, so "A[1,1]&[3,4]" is refused: the table
    // must be written twice.
    if (last.ByName || last.TableName != first.TableName || last.PeriodKind != first.PeriodKind ||
        last.PeriodOffset != first.PeriodOffset)
        return Fail(153);
    if (last.Row < first.Row || last.Col < first.Col) return Fail(154);
    // The size is tested before the first cell is read, so an oversized range costs no provider
    // calls.
    if ((int64_t(last.Row) - first.Row + 1) * (int64_t(last.Col) - first.Col + 1) > MaxRangeCells) return Fail(155);
    long double sum = 0;
    // Starting from a copy of the first corner gives each cell that corner's table and options;
    // row and column are all that change.
    TSyntaxCell cell = first;
    for (int32_t r = first.Row; r <= last.Row; ++r)
        for (int32_t c = first.Col; c <= last.Col; ++c) {
            cell.Row = r, cell.Col = c;
            if (const int code = ResolveCell(cell)) return Fail(code);
            if (!cell.Value.IsNumeric()) return Fail(152);
            sum += cell.Value.DataType == sdtInteger ? cell.Value.AsInteger : cell.Value.AsFloat;
        }
    v.Cell = first;
    // The sum is a float even when each cell holds an integer.
    v.DataType = sdtFloat, v.IsNull = false, v.AsFloat = sum;
    Emit(std::make_unique<TNiporlanItem>(first));
    Emit(std::make_unique<TNiporlanItem>(last));
    EmitOperation(opRangeSum);
    ShowSource(start, FPos);
    return 0;
}

// Parses "target = value". The target is resolved for its type, the value is parsed and checked
// against it, and the cell is written in a live run. `v` ends up holding the assigned value.
int TSyntaxParser::ParseAssign(TSyntaxData& v) {
    SkipBlanks();
    const size_t start = FPos;
    Temp target(*this);
    TSyntaxCell& cell = target->Cell;
    cell.Reset();
    {
        Keep suppress(FEmitSuppress, FEmitSuppress + 1);
        Keep show(FShow, false);
        AnsiString table;
        if (IsIdentStart(Ch())) {
            AnsiString name = ReadIdentifier();
            if (name.size() > MaxIdentifier) return Fail(157);
            SkipBlanks();
            // A name before "[" is a table; any other name is the cell itself.
            if (Ch() == '[')
                table = std::move(name);
            else {
                if (name.back() == '$') cell.Dollar = true, name.pop_back();
                cell.CellName = std::move(name);
            }
        } else if (Ch() != '[') {
            return Fail(Ch() == 0 ? 9 : 102);
        }
        if (Ch() == '[') {
            cell.TableName = std::move(table);
            if (const int code = ParseBracket(cell)) return code;
        }
    }
    // Output was switched off while the target was parsed, so its source is shown here in one
    // piece.
    ShowSource(start, FPos);
    SkipBlanks();
    if (Ch() != '=') return Fail(13);
    {
        Keep check(FCheck, true); // the target's type only; nothing is read
        if (const int code = ResolveCell(cell)) return Fail(code);
    }
    ++FPos;
    Show(L"=");
    // The target must be emitted before the value, because the evaluator pops the value first and
    // the cell second.
    Emit(std::make_unique<TNiporlanItem>(cell));
    if (const int code = ParseOr(v)) return code;
    const int want = cell.Value.DataType, got = v.DataType;
    const bool numeric = (want == sdtInteger || want == sdtFloat) && (got == sdtInteger || got == sdtFloat);
    // A target without a type accepts any value, and integers and floats may be mixed. Other types
    // must be equal.
    if (want != sdtNone && want != got && !numeric) return Fail(152);
    if (FLive) {
        // Starts at 1 so that a live assignment fails when there is no provider to take it. The
        // first provider that returns 0 ends the search.
        int code = 1;
        for (const auto& l : FCellListeners)
            if ((code = l->SetCell(cell, v)) == 0) break;
        if (code != 0) return Fail(code);
    }
    EmitOperation(opAssign);
    return 0;
}
