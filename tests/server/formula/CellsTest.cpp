// The cell grammar with a small cell provider: reads, writes, brace sets, range sums and display text.
#include <gtest/gtest.h>

#include "server/formula/FormulaTesting.h"

namespace {
// Runs formulas with cell references against a grid whose unwritten cell (r, c) reads as r * 10 +
// c. Each test builds its own parser and grid, so writes, counts and switches do not pass from one
// test to the next. While it parses, the parser asks the grid for values, row numbers and texts
// and hands it assignments; a compiled program uses the same grid later. The tests compare the
// value or code with what the grid recorded.
struct CellParser {
    CellParser() { parser.AddCellListener(cells.Get()); }
    // Declared before the parser, so it is destroyed after it.
    Ref<TGridCells> cells = MakeRef<TGridCells>();
    TSyntaxParser parser;
};

TEST(FormulaCells, ReadsByPositionAndName) {
    CellParser p;
    // [2,3] holds 23, so adding 1 gives 24. [1 + 1, 2 * 2] is cell (2,4), also 24: a position may
    // be an expression.
    const std::pair<const char*, const char*> cases[] = {
        {"[2,3] + 1", "i:24"}, {"[1 + 1, 2 * 2]", "i:24"}, {"A + [1,1]", "i:12"},
        {"[A] * 3", "i:3"},    {"名称 + \"y\"", "s:xy"},   {"[1,1] & [2,2]", "f:66"}, // 11 + 12 + 21 + 22
    };
    for (const auto& [formula, expected] : cases) {
        SCOPED_TRACE(formula);
        const FormulaRun run = RunFormula(p.parser, formula);
        ASSERT_EQ(run.code, 0) << ToUtf8(p.parser.GetLastErrorMessage());
        EXPECT_EQ(run.direct, expected);
    }
    EXPECT_EQ(RunFormula(p.parser, "[2,3] * 2").compiled, "f:46") << "the evaluator reads cells too";
}

TEST(FormulaCells, OptionsAreCollected) {
    CellParser p;
    TCommonData r;
    ASSERT_EQ(p.parser.ParseExpression(ToAnsi(L"T[3,4,'x > 1',sum,y-2,部门=\"销售\",-1]@S"), r), 0)
        << ToUtf8(p.parser.GetLastErrorMessage());
    const TSyntaxCell& c = p.cells->LastCell;
    EXPECT_EQ(c.TableName, "T");
    EXPECT_EQ(c.Row, 3);
    EXPECT_EQ(c.Col, 4);
    EXPECT_TRUE(c.HasCondition);
    EXPECT_EQ(c.Condition, "X > 1")
        << "blanks stay inside a condition, which is upper-cased like all outside double quotes";
    EXPECT_EQ(c.Statistic, ssSum);
    EXPECT_EQ(c.PeriodKind, 4);
    EXPECT_EQ(c.PeriodOffset, -2);
    ASSERT_EQ(c.Dimensions.size(), 1u);
    EXPECT_EQ(c.Dimensions[0].first, ToAnsi(L"部门"));
    EXPECT_EQ(c.Dimensions[0].second, ToAnsi(L"销售"));
    EXPECT_EQ(c.DefaultPeriodOffset, -1);
    EXPECT_EQ(c.SuffixName, "S");
    EXPECT_FALSE(c.ByName);
}

TEST(FormulaCells, BraceSetsRunTheStatementPerRowAndColumn) {
    CellParser p;
    TCommonData r;
    // Rows 1, 2 and 5 with columns 1 and 3 make six reads; the last is cell (5,3), 53.
    ASSERT_EQ(p.parser.ParseExpression("[*,*] {1~2,5} {1,3}", r), 0);
    EXPECT_EQ(p.cells->Reads, 6);
    EXPECT_EQ(Describe(r), "i:53") << "the last combination's value";
    p.cells->Reads = 0;
    // No brace set follows, so the rows come from GetRange, which gives 4 and 5: two reads.
    ASSERT_EQ(p.parser.ParseExpression("[*,1]", r), 0) << "rows from the provider";
    EXPECT_EQ(p.cells->Reads, 2);
    EXPECT_EQ(p.parser.ParseExpression("[1,*]", r), 57) << "the provider gives no columns";
}

TEST(FormulaCells, AssignmentsWriteOnTheLiveBranchOnly) {
    CellParser p;
    TCommonData r;
    p.parser.CompileMode = true;
    ASSERT_EQ(p.parser.ParseAssignment("IF 1 = 1 THEN [1,1] = 5 ELSE [1,2] = 6", r), 0)
        << ToUtf8(p.parser.GetLastErrorMessage());
    // The size is checked first, since looking up a missing key with [] would add an entry to the
    // map.
    EXPECT_EQ(p.cells->Written.size(), 1u);
    EXPECT_EQ(Describe(p.cells->Written[{1, 1}]), "i:5");
    EXPECT_EQ(p.parser.ParseAssignment("[1,1] = \"text\"", r), 152) << "the cell holds a number";
    EXPECT_EQ(p.parser.ParseAssignment("[1,1] = 2.5", r), 0);
    // The compiled assignment writes through the provider when it runs.
    ASSERT_EQ(p.parser.ParseAssignment("[7,7] = [1,1] * 2", r), 0);
    auto program = p.parser.ExtractProgram();
    // This also drops the 2.5 stored in [1,1], so the run reads 11 again and writes 22. Whatever
    // is found in [7,7] then comes from the run.
    p.cells->Written.clear();
    p.parser.EvaluateProgram(*program, r);
    EXPECT_EQ(Describe(p.cells->Written[{7, 7}]), "f:22");
}

TEST(FormulaCells, ProviderTextsAndAccess) {
    CellParser p;
    TCommonData r;
    p.parser.Render = true;
    ASSERT_EQ(p.parser.ParseExpression("[2,3] + A", r), 0);
    // The grid gives an empty text for a cell by name, and the name itself is shown.
    EXPECT_EQ(p.parser.DisplayText(), L"第2行3栏+A");
    EXPECT_EQ(p.parser.ParseExpression("B", r), 161);
    EXPECT_EQ(p.parser.ErrorText(161), L"没有这个单元") << "a provider's own text wins";
    p.parser.CellAccess = false;
    EXPECT_EQ(p.parser.ParseExpression("[2,3]", r), 1);
}
} // namespace
