// Every function of the library, evaluated at once by the parser and by the compiled program.
#include <gtest/gtest.h>

#include "runtime/DateTime.h"
#include "server/formula/FormulaTesting.h"
#include "server/formula/StrFunc.h"
#include "support/Expect.h"

namespace {
// Checks library functions by the value the parser gives at once and by the value of the compiled
// program. Both are compared as short texts, a letter for the type and then the value, such as
// f:2.5. The table holds one formula per row, and one test runs them all on a single parser. A row
// names a second text only where the types differ, as ABS(-2) gives i:2 at once and f:2 compiled.
// The tests after it cover what a row does not express: single bytes, the current date, raised
// exceptions and error codes.
struct FunctionCase {
    const char* formula;
    const char* direct;
    const char* compiled; // nullptr: as `direct`
};

// Some rules the rows fix: INT cuts toward zero, ROUND takes halves away from zero, and MOD keeps
// the sign of its first argument, so MOD(-7, 3) is -1; a divisor of 0 gives 0. Day 0 in DATE means
// the last day of the month, and month 0 means December of the same year. DATEADD lets a day the
// month lacks run on: 31 January 2021 less two months would be 31 November 2020, and becomes 1
// December. An argument left empty between commas, as in DATEADD(d, 0, , 1), counts as not given.
const FunctionCase FunctionCases[] = {
    {"ABS(-2)", "i:2", "f:2"},
    {"ABS(-2.5)", "f:2.5", nullptr},
    {"INT(-2.5)", "f:-2", nullptr},
    {"INT(2.7)", "f:2", nullptr},
    {"ROUND(2.5)", "f:3", nullptr},
    {"ROUND(-2.5)", "f:-3", nullptr},
    {"ROUND(2.4)", "f:2", nullptr},
    {"ROUND(1.005, 2)", "f:1.01", nullptr},
    {"ROUND(2.4999999)", "f:3", nullptr}, // the fraction is within the tolerance of 0.5
    {"ROUND(2.5,)", "f:3", nullptr},
    {"ROUND(1234.5678, -2)", "f:1200", nullptr},
    {"ROUND(1.234, 2.5)", "f:1.23", nullptr}, // decimals round to even: 2
    {"MOD(7, 3)", "f:1", nullptr},
    {"MOD(-7, 3)", "f:-1", nullptr},
    {"MOD(7, 0)", "f:0", nullptr},
    {"MOD(-6, 3)", "f:0", nullptr},
    {"MOD(6, -3)", "f:0", nullptr},
    {"MOD(-7.5, 2)", "f:-1.5", nullptr},
    {"POWER(2, 10)", "f:1024", nullptr},
    {"POWER(-8, 1 / 3)", "f:1", nullptr},
    {"POWER(-2, 3)", "f:-8", nullptr},
    {"POWER(4, 0.5)", "f:2", nullptr},
    {"POWER(0, -1)", "f:0", nullptr}, // the power fails
    {"L$(\"abc\", 2)", "s:ab", nullptr},
    {"L$(\"abc\", -1)", "s:", nullptr},
    {"L$(\"中文\", 2)", "s:中", nullptr}, // bytes: a Chinese character counts 2
    {"R$(\"abc\", 2)", "s:bc", nullptr},
    {"R$(\"abc\", 5)", "s:abc", nullptr},
    {"R$(\"中文\", 2)", "s:文", nullptr},
    {"M$(\"abcdef\", 2, 3)", "s:bcd", nullptr},
    {"M$(\"abc\", 0, 2)", "s:ab", nullptr},
    {"M$(\"abc\", 5, 1)", "s:", nullptr},
    {"M$(\"a中文\", 2, 2)", "s:中", nullptr},
    {"M$(\"abcdef\", 1 + 1, 2.5)", "s:bc", nullptr}, // 2.5 rounds to even
    {"LEN(\"中文a\")", "i:5", "f:5"},
    {"LEN(\"\")", "i:0", "f:0"},
    {"VAL(\"1,234.5abc\")", "f:1234.5", nullptr},
    {"VAL(\"abc\")", "f:0", nullptr},
    {"VAL(\"  -1.5e2x\")", "f:-150", nullptr},
    {"VAL(\"1e\")", "f:1", nullptr},
    {"POS(\"b\", \"abc\")", "i:2", "f:2"},
    {"POS(\"B\", \"abc\")", "i:0", "f:0"},
    {"POS(\"文\", \"中文\")", "i:3", "f:3"},
    {"ISDIGIT(\"123\")", "b:1", nullptr},
    {"ISDIGIT(\"12a\")", "b:0", nullptr},
    {"ISDIGIT(\"\")", "b:1", nullptr},
    {"STR(1 = 1)", "s:True", nullptr},
    {"STR(1 = 2)", "s:False", nullptr},
    {"STR(5)", "s:5", nullptr},
    {"STR(2.5)", "s:2.5", nullptr},
    {"STR(\"x\")", "s:x", nullptr},
    {"STR(DATE(2021, 2, 3))", "s:2021-02-03", nullptr},
    {"IDC(\"D2143569\")", "s:X", nullptr},
    {"IDC(\"d2143569\")", "s:X", nullptr},
    {"IDC(\"12345678\")", "s:8", nullptr},
    {"DATEVALUE(\"2020\")", "d:2020-01-01", nullptr},
    {"DATEVALUE(\"202005\")", "d:2020-05-01", nullptr},
    {"DATEVALUE(\"990101\")", "d:1999-01-01", nullptr},
    {"DATEVALUE(\"20200515\")", "d:2020-05-15", nullptr},
    {"DATEVALUE(\"2020/5/15\")", "d:2020-05-15", nullptr},
    {"DATEVALUE(\"2020.5\")", "d:2020-05-01", nullptr},
    {"DATEVALUE(\"abc\")", "d:1899-12-30", nullptr}, // the invalid date
    {"DATEVALUE(\"2021-2-30\")", "d:1899-12-30", nullptr},
    {"DATEVALUE(\"15-05-2020\", \"dd-mm-yyyy\")", "d:2020-05-15", nullptr},
    {"DATEVALUE(\"05/15/2020\", \"mm/dd/yyyy\")", "d:2020-05-15", nullptr},
    {"DATE(2021, 2, 0)", "d:2021-02-28", nullptr},
    {"DATE(2020, 2, 0)", "d:2020-02-29", nullptr},
    {"DATE(2021, 0, 1)", "d:2021-12-01", nullptr},
    {"DATE(2021, 2, 30)", "d:1899-12-30", nullptr},
    {"DATE(2021, 13, 1)", "d:1899-12-30", nullptr},
    {"DATEADD(DATE(2021, 1, 31), 1)", "d:2021-02-01", nullptr},
    {"DATEADD(DATE(2021, 1, 31), 0, 1)", "d:2021-03-03", nullptr}, // 31 February rolls over
    {"DATEADD(DATE(2021, 1, 31), -31)", "d:2020-12-31", nullptr},
    {"DATEADD(DATE(2020, 2, 29), 0, , 1)", "d:2021-03-01", nullptr},
    {"DATEADD(DATE(2021, 1, 31), 0, -2)", "d:2020-12-01", nullptr},
    {"DATEADD(DATE(2021, 3, 1), -365)", "d:2020-03-01", nullptr},
    {"YEAR(DATE(2021, 2, 3))", "i:2021", "f:2021"},
    {"MONTH(DATE(2021, 2, 3))", "i:2", "f:2"},
    {"DAY(DATE(2021, 2, 3))", "i:3", "f:3"},
    {"ISIDCARD(\"11010519491231002X\")", "b:1", nullptr},
    {"ISIDCARD(\"11010519491231002x\")", "b:0", nullptr}, // only an upper-case X
    {"ISIDCARD(\"110105194912310029\")", "b:0", nullptr}, // wrong check character
    {"ISIDCARD(\"110105194913310020\")", "b:0", nullptr}, // no month 13
    {"ISIDCARD(\"110105491231002\")", "b:1", nullptr},
    {"ISIDCARD(\"11010549123100\")", "b:0", nullptr},
    {"IDCARD18(\"110105491231002\")", "s:11010519491231002X", nullptr},
    {"IDCARD18(\"11010519800101001\")", "s:", nullptr},
    {"IDCARD18(\"11010519491231002X\")", "s:11010519491231002X", nullptr},
    {"IDCARDDATE(\"11010519491231002X\")", "d:1949-12-31", nullptr},
    {"IDCARDDATE(\"110105491231002\")", "d:1949-12-31", nullptr},
    {"IDCARDDATE(\"1\")", "d:1899-12-30", nullptr},
    {"TRIM(\"  a b \")", "s:a b", nullptr},
    {"TRIMLEFT(\"  a \")", "s:a ", nullptr},
    {"TRIMRIGHT(\"  a \")", "s:  a", nullptr},
    {"FILLLEFT(5, \"ab\")", "s:   ab", nullptr},
    {"FILLLEFT(5, \" ab \", \"0\")", "s:000ab", nullptr},
    {"FILLRIGHT(5, \"ab\", \"*\")", "s:ab***", nullptr},
    {"FILLRIGHT(3, \"abcd\")", "s:abc", nullptr},
    {"FILLLEFT(2 + 3, \"ab\")", "s:   ab", nullptr},
    {"FILLLEFT(-1, \"ab\")", "s:", nullptr},
    {"FILLLEFT(5, \"a\", \"中\")", "s:中中a", nullptr}, // a double-byte fill character stays whole
    {"FORMATDATE(DATE(2021, 2, 3))", "s:2021-02-03", nullptr},
    {"FORMATDATE(DATE(2021, 2, 3), \"yyyy年m月d日\")", "s:2021年2月3日", nullptr},
};

TEST(FormulaFunctions, EveryFunctionByCases) {
    TSyntaxParser parser;
    // Adds the text functions such as TRIM and FILLLEFT; without this listener their rows would
    // end with code 201.
    parser.AddFunctionListener(MakeRef<TStrFunc>().Get());
    for (const auto& c : FunctionCases) {
        // Names the formula in a failure message, since the rows share the same checks.
        SCOPED_TRACE(c.formula);
        const FormulaRun run = RunFormula(parser, c.formula);
        // A row that does not parse ends the whole test here, while a wrong value below is
        // reported and the loop goes on.
        ASSERT_EQ(run.code, 0) << ToUtf8(parser.GetLastErrorMessage());
        EXPECT_EQ(run.direct, c.direct);
        // A null pointer stands for the same text as the direct value, so it must be replaced
        // before the comparison.
        EXPECT_EQ(run.compiled, c.compiled ? c.compiled : c.direct);
    }
}

TEST(FormulaFunctions, TextFunctionsCountBytes) {
    TSyntaxParser parser;
    TCommonData r;
    // The character takes two bytes in the ANSI text, so a length of 1 cuts it in half. The raw
    // bytes are compared because the short text form would first convert the half character to
    // UTF-8.
    ASSERT_EQ(parser.ParseExpression(ToAnsi(L"L$(\"中\", 1)"), r), 0);
    EXPECT_EQ(r.AsString, ToAnsi(L"中").substr(0, 1)) << "the first byte only";
    // Seven characters, where the codes in the table have eight. The result is a string of length
    // 1 holding a zero byte, which is not the same as an empty string, so the expected value is
    // built with an explicit length.
    ASSERT_EQ(parser.ParseExpression(ToAnsi(L"IDC(\"1234567\")"), r), 0);
    EXPECT_EQ(r.AsString, AnsiString(1, '\0')) << "a malformed code gives the character 0";
}

TEST(FormulaFunctions, TodayIsTheDateWithoutTime) {
    TSyntaxParser parser;
    TCommonData r;
    ASSERT_EQ(parser.ParseExpression("TODAY()", r), 0);
    EXPECT_EQ(r.DataType, sdtDate);
    // A time of day left in the value would make the two differ.
    EXPECT_EQ(r.AsDate, Date());
}

TEST(FormulaFunctions, DateAddBeyondTheCalendarRaises) {
    TSyntaxParser parser;
    parser.CompileMode = true;
    TCommonData r;
    // An ordinary call with days, months and years passes first, so the exceptions below come from
    // the dates and not from the form of the call.
    ASSERT_EQ(parser.ParseExpression("DATEADD(TODAY(), 1, 2, 0)", r), 0);
    // The last day of the year 9999 has no following day. The exception leaves the parser directly
    // and is not turned into a code, even though the formula is only being parsed.
    EXPECT_RAISES(parser.ParseExpression("DATEADD(DATE(9999, 12, 31), 1)", r), Exception, L"");
    // The number of days still fits a 32-bit integer, so it is the resulting date that is out of
    // range.
    EXPECT_RAISES(parser.ParseExpression("DATEADD(TODAY(), 2000000000)", r), Exception, L"");
}

TEST(FormulaFunctions, ArgumentsAreCheckedByType) {
    TSyntaxParser parser;
    TCommonData r;
    // A number where a date is wanted gives 18; text where a number is wanted, in the next check,
    // gives 16.
    EXPECT_EQ(parser.ParseExpression("DATEADD(1, 1)", r), 18);
    EXPECT_EQ(parser.ParseExpression("L$(\"a\", \"b\")", r), 16);
    EXPECT_EQ(parser.ParseExpression("DATE(2020, 1)", r), 202) << "a required argument is missing";
    // TRIM parses in the table test, where TStrFunc was added; this parser does not have that
    // listener.
    EXPECT_EQ(parser.ParseExpression("TRIM(\"a\")", r), 201) << "text functions belong to the script host";
}
} // namespace
