// Every operator, evaluated at once by the parser and by the compiled program.
#include <gtest/gtest.h>

#include "server/formula/FormulaTesting.h"

namespace {
struct OperatorCase {
    const char* formula;
    const char* direct;   // the parser's value (typed: integers stay integers)
    const char* compiled; // the evaluator's value (integers run as floats)
    int mode = pmExpression;
};

const OperatorCase OperatorCases[] = {
    {"1 + 2", "i:3", "f:3"},
    {"2147483647 - 1", "f:2147483646", "f:2147483646"}, // 2147483647 is a float literal
    {"2147483646 + 1", "i:2147483647", "f:2147483647"},
    {"2147483646 + 2", "f:2147483648", "f:2147483648"}, // leaves 32 bits: a float
    {"2147483646 * 2147483646", "f:4.61168600983745E18", "f:4.61168600983745E18"},
    {"1.5 + 1", "f:2.5", "f:2.5"},
    {"\"ab\" + \"cd\"", "s:abcd", "s:abcd"},
    {"5 - 7", "i:-2", "f:-2"},
    {"0.3 - 0.1 - 0.2", "f:0", "f:0"}, // within the tolerance of zero
    {"1.000001 - 1", "f:0", "f:0"},
    {"1.0001 - 1", "f:0.0001", "f:0.0001"},
    {"2 * -3", "i:-6", "f:-6"},
    {"-3 * 2", "i:-6", "f:-6"},
    {"- (2 + 3)", "i:-5", "f:-5"},
    {"+ 4", "i:4", "f:4"},
    {"1.5 * 4", "f:6", "f:6"},
    {"7 / 2", "f:3.5", "f:3.5"},
    {"6 / 3", "i:2", "f:2"},
    {"1 / 0", "i:0", "f:0"},
    {"1.5 / 0.000001", "f:0", "f:0"}, // a divisor within the tolerance of zero
    {"-7 / 2", "f:-3.5", "f:-3.5"},
    {"2 + 3 * 4 - 6 / 2", "i:11", "f:11"},
    {"(2 + 3) * 4", "i:20", "f:20"},
    // A boolean in arithmetic counts as -1 (True) or 0 (False), in both passes.
    {"(1 = 1) + 5", "i:4", "f:4"},
    {"5 * (1 = 2)", "i:0", "f:0"},
    {"(1 = 1) + 0.5", "f:-0.5", "f:-0.5"},
    {"(1 = 1) - (1 = 1)", "i:0", "f:0"},
    {"-(1 = 1)", "i:1", "f:1"},
    // A date minus a date is the number of days between them.
    {"DATE(2021, 3, 1) - DATE(2021, 2, 1)", "i:28", "f:28"},
    {"DATE(2021, 1, 1) - DATE(2021, 2, 1)", "i:-31", "f:-31"},
    {"1 = 1", "b:1", "b:1"},
    {"1 = 1.000001", "b:1", "b:1"},
    {"1 = 1.0001", "b:0", "b:0"},
    {"1 <> 2", "b:1", "b:1"},
    {"2 > 1", "b:1", "b:1"},
    {"2 < 1", "b:0", "b:0"},
    {"2 >= 2", "b:1", "b:1"},
    {"2 <= 1.5", "b:0", "b:0"},
    {"\"a\" > \"B\"", "b:1", "b:0"}, // bytes with their case at once; the locale's order at run time
    {"\"abc\" = \"ABC\"", "b:0", "b:1"},
    {"\"abc\" < \"abd\"", "b:1", "b:1"},
    {"(1 = 1) = (2 = 2)", "b:1", "b:1"},
    {"(1 = 1) <> (2 = 3)", "b:1", "b:1"},
    {"DATE(2021, 2, 1) = DATE(2021, 2, 1)", "b:1", "b:1"},
    {"DATE(2021, 2, 1) < DATE(2021, 2, 2)", "b:1", "b:1"},
    {"1 = 1 AND 2 = 2", "b:1", "b:1"},
    {"1 = 1 AND 2 = 3", "b:0", "b:0"},
    {"1 = 2 OR 2 = 2", "b:1", "b:1"},
    {"1 = 2 OR 2 = 3", "b:0", "b:0"},
    {"1 = 1 OR 1 = 1 AND 1 = 2", "b:1", "b:1"}, // AND binds closer
    {"NOT 1 = 2", "b:1", "b:1"},
    {"NOT 1 = 1 OR 1 = 1", "b:1", "b:1"},
    {"NOT (1 = 1)", "b:0", "b:0"},
    {"not 1=1 and 2=2", "b:0", "b:0"}, // letter case does not matter
    {"", "n:", "f:0"},                 // an empty program yields 0
    {"   // only a comment", "n:", "f:0"},
    {"", "b:1", "b:1", pmCondition},
    {"1 + 1 // two", "i:2", "f:2"},
    {"\"a//b\"", "s:a//b", "s:a//b"},
    {"IF 1 = 1 THEN 2", "i:2", "f:2"},
    {"IF 1 = 2 THEN 2", "n:", "b:0"}, // the program holds the condition's value
    {"IF 1 = 2 THEN 2 ELSE 3", "i:3", "f:3"},
    {"if 1 = 1 then \"x\" else \"y\"", "s:x", "s:x"},
    {"IF 1 = 2 THEN 1 = 1", "b:1", "b:1", pmCondition}, // a false IF without ELSE passes
    {"IF 1 = 1 THEN 1 = 2", "b:0", "b:0", pmCondition},
    {"IF \"THEN\" = \"A\" THEN 1 ELSE 2", "i:2", "f:2"}, // THEN in quotes is text
    {"7 {1~3} {2,4}", "i:7", "f:7"},                     // a statement run once per set entry
};

TEST(FormulaOperators, ParserAndEvaluatorAgree) {
    TSyntaxParser parser;
    for (const auto& c : OperatorCases) {
        SCOPED_TRACE(c.formula);
        const FormulaRun run = RunFormula(parser, c.formula, c.mode);
        ASSERT_EQ(run.code, 0) << ToUtf8(parser.GetLastErrorMessage());
        EXPECT_EQ(run.direct, c.direct);
        EXPECT_EQ(run.compiled, c.compiled);
    }
}

TEST(FormulaOperators, CompiledProgramsHaveThreeParts) {
    TSyntaxParser parser;
    parser.CompileMode = true;
    TCommonData result;
    ASSERT_EQ(parser.ParseExpression("IF 1 = 2 THEN 5 ELSE 6", result), 0);
    auto program = parser.ExtractProgram();
    EXPECT_TRUE(program->HasCondition());
    EXPECT_EQ(program->Part(ppCondition).size(), 3u);
    EXPECT_EQ(program->Part(ppThen).size(), 1u);
    EXPECT_EQ(program->Part(ppElse).size(), 1u);
    EXPECT_EQ(parser.ExtractProgram(), nullptr) << "the parser forgets a program it handed over";
    // The program is never changed by a run: run it twice.
    for (int i = 0; i < 2; ++i) {
        parser.EvaluateProgram(*program, result);
        EXPECT_EQ(Describe(result), "f:6");
    }
}

TEST(FormulaOperators, DisplayTextReadsAsChinese) {
    TSyntaxParser parser;
    parser.Render = true;
    TCommonData result;
    ASSERT_EQ(
        parser.ParseExpression(ToAnsi(L"IF ABS(-2) > 1 AND NOT 1 = 2 OR 1 = 1 THEN \"是\" ELSE ROUND(2.5,)"), result),
        0);
    EXPECT_EQ(parser.DisplayText(), L"如果 绝对值(-2)>1 并且 非 1=2 或者 1=1 则 \"是\" 否则 四舍五入取整(2.5,)");
}
} // namespace
