// Helpers of the formula tests: a value as a short text, and a formula run both ways (evaluated by the
// parser at once, and compiled and run by the evaluator).
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "runtime/Exception.h"
#include "runtime/Format.h"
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
// A grid where cell (r, c) holds r * 10 + c; cells by name are "A" = 1 and "名称" = "x".
class TGridCells : public ComObject<ISyntaxCellListener> {
public:
    int GetCell(TSyntaxCell& cell, bool) override {
        ++Reads;
        LastCell = cell;
        if (cell.ByName) {
            if (cell.CellName == "A")
                cell.Value = TCommonData::Integer(1);
            else if (cell.CellName == ToAnsi(L"名称"))
                cell.Value = TCommonData::Str("x");
            else
                return 161;
            return 0;
        }
        if (auto it = Written.find({cell.Row, cell.Col}); it != Written.end())
            cell.Value = it->second;
        else
            cell.Value = TCommonData::Integer(cell.Row * 10 + cell.Col);
        return 0;
    }
    int SetCell(const TSyntaxCell& cell, const TCommonData& value) override {
        Written[{cell.Row, cell.Col}] = value;
        return 0;
    }
    int GetRange(bool rows, std::vector<int>& numbers) override {
        if (!rows) return 1;
        numbers = {4, 5};
        return 0;
    }
    String GetCellText(const TSyntaxCell& cell) override {
        return cell.ByName ? String() : Format(L"第%d行%d栏", cell.Row, cell.Col);
    }
    String GetErrorText(int code) override { return code == 161 ? L"没有这个单元" : L""; }

    int Reads = 0;
    TSyntaxCell LastCell;
    std::map<std::pair<int, int>, TCommonData> Written;
};
