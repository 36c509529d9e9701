// The formula parser: it checks a formula, evaluates it at once and, in compile mode, emits the
// reverse-Polish program that TNiporlanParser runs. The text is upper-cased outside double quotes first,
// so the language is case-insensitive there. Every failure is a code (see SyntaxErrors.h).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/Interface.h"
#include "server/formula/Niporlan.h"
#include "server/formula/SyntaxCommon.h"
#include "server/formula/SyntaxListener.h"

enum TParseMode : int { pmCondition = 0, pmAssignment = 1, pmExpression = 2 };

// A source of cell values. This product registers none; the grammar still asks them.
class ISyntaxCellListener : public IUnknown {
public:
    // Reads the cell into cell.Value (with checkOnly at least its type); 0 on success, else an error code.
    virtual int GetCell(TSyntaxCell& cell, bool checkOnly) = 0;
    virtual int SetCell(const TSyntaxCell& cell, const TCommonData& value) = 0;
    // The numbers that "[*" (rows) or ",*" (columns) run through when no brace set gives them.
    virtual int GetRange(bool rows, std::vector<int>& numbers) = 0;
    // The text that the display form shows for a cell; empty for the parser's own.
    virtual String GetCellText(const TSyntaxCell& cell) = 0;
    virtual String GetErrorText(int code) = 0;
};
VT_UUID(ISyntaxCellListener, "3B6E1C52-9D47-4F0A-A1E8-64C2B7D05F91")

class TSyntaxParser;
// Told after every successful parse.
class ISyntaxParseListener : public IUnknown {
public:
    virtual void ParseCompleted(TSyntaxParser& parser, const TCommonData& result) = 0;
};
VT_UUID(ISyntaxParseListener, "A07F4D2E-61C8-4B39-9E5A-2D8F13C6B740")

class TSyntaxParser {
public:
    static constexpr int MaxRowNumbers = 9999;
    static constexpr int MaxColNumbers = 10000;
    static constexpr int MaxSetPasses = 100000; // rows times columns of the brace sets
    static constexpr int MaxIdentifier = 200;
    static constexpr int MaxParentheses = 6;
    static constexpr int MaxNesting = 40; // operands inside operands (NOT, cell brackets) beyond parentheses

    TSyntaxParser();
    ~TSyntaxParser();
    TSyntaxParser(const TSyntaxParser&) = delete;
    TSyntaxParser& operator=(const TSyntaxParser&) = delete;

    int ParseCondition(AnsiView text, TCommonData& result);
    int ParseExpression(AnsiView text, TCommonData& result);
    int ParseAssignment(AnsiView text, TCommonData& result);
    int Parse(AnsiView text, TCommonData& result);

    // Hands the compiled program over; the next compiling parse starts a new one.
    std::unique_ptr<TNiporlan> ExtractProgram();
    bool EvaluateCondition(const TNiporlan& program);
    void EvaluateProgram(const TNiporlan& program, TCommonData& result);

    int LastError() const { return FError; }
    int ErrorPosition() const { return FErrorPos; } // 1-based, in the normalised text
    const AnsiString& NormalisedText() const { return FText; }
    const TCommonData& LastResult() const { return FResult; }
    const String& DisplayText() const { return FDisplay; }
    String GetLastErrorMessage() const { return FormatErrorMessage(FError); }
    // The error text, CR LF, the formula, CR LF and a "!" under the character where parsing stopped.
    String FormatErrorMessage(int code) const;
    String ErrorText(int code) const;

    void AddFunctionListener(ISyntaxFunctionListener* listener);
    void AddCellListener(ISyntaxCellListener* listener);
    void AddParseListener(ISyntaxParseListener* listener);
    // The first provider that knows the name: own providers first, then the global ones.
    ISyntaxFunctionListener* FindFunctionListener(AnsiView name) const;
    ISyntaxCellListener* FirstCellListener() const {
        return FCellListeners.empty() ? nullptr : FCellListeners[0].Get();
    }
    const std::vector<Ref<ISyntaxFunctionListener>>& FunctionListeners() const { return FFunctionListeners; }

    bool CheckOnly = false;
    bool CompileMode = false;
    bool CellAccess = true;
    bool AllowSets = true;
    bool Render = false;
    int Mode = pmExpression;

private:
    class Temp;
    TSyntaxData* TakeTemp();
    void GiveTemp(TSyntaxData* value);

    int Fail(int code);
    int Run(AnsiView text, TCommonData& result);
    int SplitSets(size_t& end);
    int ParseSetGroup(size_t& i, std::vector<int>& numbers, int room);
    int ParseStatement(size_t end, TCommonData& result);
    int ParseBranch(size_t begin, size_t end, int part, bool live, TCommonData& result);
    int ParseOr(TSyntaxData& v);
    int ParseAnd(TSyntaxData& v);
    int ParseComparison(TSyntaxData& v);
    int ParseSum(TSyntaxData& v);
    int ParseTerm(TSyntaxData& v);
    int ParseFactor(TSyntaxData& v);
    int ParseNumber(TSyntaxData& v);
    int ParseString(TSyntaxData& v);
    int ParsePercent(TSyntaxData& v);
    int ParseCall(const AnsiString& name, TSyntaxData& v);
    int ParseArgument(const TSyntaxFunctionParam& param, TSyntaxData& v);
    int ParseCell(AnsiString tableName, AnsiString name, size_t start, TSyntaxData& v);
    int ParseBracket(TSyntaxCell& cell);
    int ParseCellOption(TSyntaxCell& cell);
    int ParseCellIndex(bool rows, int32_t& index);
    int ResolveCell(TSyntaxCell& cell);
    int ParseRangeSum(TSyntaxData& first, size_t start);
    int ParseAssign(TSyntaxData& v);
    int Operate(int op, TSyntaxData& left, const TSyntaxData& right);
    AnsiString ReadIdentifier();

    // Scanner over FText up to FEnd.
    char Ch() const { return FPos < FEnd ? FText[FPos] : '\0'; }
    char At(size_t i) const { return i < FEnd ? FText[i] : '\0'; }
    void Next();
    void SkipBlanks();
    bool StartsWith(const char* word) const;

    void Emit(std::unique_ptr<TNiporlanItem> item);
    void EmitOperation(int op) { Emit(std::make_unique<TNiporlanItem>(op)); }
    void Show(StringView text) {
        if (Render && FShow) FDisplay += text;
    }
    void ShowSource(size_t from, size_t to);

    std::vector<Ref<ISyntaxFunctionListener>> FFunctionListeners;
    std::vector<Ref<ISyntaxCellListener>> FCellListeners;
    std::vector<Ref<ISyntaxParseListener>> FParseListeners;

    AnsiString FText;
    size_t FPos = 0, FEnd = 0;
    int FError = 0;
    int FErrorPos = 0;
    int FDepth = 0;
    bool FLive = true;
    bool FCheck = false; // CheckOnly, or forced on in an untaken branch
    int FPart = ppThen;
    int FEmitSuppress = 0;
    bool FEmit = false;
    bool FShow = true;
    std::vector<int> FRows, FCols;
    bool FHasRows = false, FHasCols = false;
    int FSetRow = 0, FSetCol = 0;
    std::unique_ptr<TNiporlan> FProgram;
    TCommonData FResult;
    String FDisplay;
    std::vector<std::unique_ptr<TSyntaxData>> FPool;
    std::vector<TSyntaxData*> FFreeTemps;
    std::unique_ptr<TNiporlanParser> FEvaluator;
};

// Calls `callback` for every function that formulas of this parser can call: the global providers' first,
// then the parser's own, each in its table order.
void EnumFunctions(const TSyntaxParser& parser, const std::function<void(TSyntaxFunction&)>& callback);
