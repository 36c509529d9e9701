// Helpers of the formula tests: a value as a short text, and a formula run both ways (evaluated by the
// parser at once, and compiled and run by the evaluator).
#pragma once

#include <gtest/gtest.h>

#include "runtime/Exception.h"
#include "server/formula/FormulaRuntime.h"
#include "server/formula/SyntaxParser.h"

// "i:5", "f:3.5", "s:abc", "b:1", "d:2021-02-28", "n:" for no value; "null" is marked with a "~".
inline std::string Describe(const TCommonData& v) {
    static const char* const kinds[] = {"n", "i", "f", "s", "b", "d", "c"};
    std::string text =
        std::string(v.IsNull ? "~" : "") + kinds[v.DataType >= 0 && v.DataType <= 6 ? v.DataType : 0] + ":";
    switch (v.DataType) {
    case sdtInteger: return text + std::to_string(v.AsInteger);
    case sdtFloat: return text + formula::FloatToText(v.AsFloat);
    case sdtString: return text + ToUtf8(FromAnsi(v.AsString));
    case sdtBoolean: return text + (v.AsBoolean ? "1" : "0");
    case sdtDate: return text + ToUtf8(FromAnsi(formula::FormatDateText("yyyy-mm-dd", v.AsDate)));
    default: return text;
    }
}

struct FormulaRun {
    int code = -1;
    std::string direct;   // the parser's value
    std::string compiled; // the evaluator's value of the compiled program
};

// Parses `text` (UTF-8 in the source, made ANSI bytes here) in `mode` with compiling on, then runs the
// program. An exception of the run shows as "!" followed by its message.
inline FormulaRun RunFormula(TSyntaxParser& parser, const std::string& utf8, int mode = pmExpression) {
    FormulaRun run;
    const AnsiString text = ToAnsi(FromUtf8(utf8));
    parser.CompileMode = true;
    TCommonData value;
    run.code = mode == pmCondition ? parser.ParseCondition(text, value) : parser.ParseExpression(text, value);
    run.direct = Describe(value);
    if (run.code != 0) return run;
    std::unique_ptr<TNiporlan> program = parser.ExtractProgram();
    try {
        TCommonData result;
        if (mode == pmCondition)
            result.SetBoolean(parser.EvaluateCondition(*program));
        else
            parser.EvaluateProgram(*program, result);
        run.compiled = Describe(result);
    } catch (const Exception& e) {
        run.compiled = "!" + ToUtf8(e.Message());
    }
    return run;
}

// The standard library is registered for the whole test program.
class FormulaEnvironment : public testing::Environment {
public:
    void SetUp() override { StartFormulaLibrary(); }
    void TearDown() override { StopFormulaLibrary(); }
};
