// Compiled formulas: reverse-Polish item lists, one per program part, and the stack machine that runs them
// record after record. A run takes its stack entries from a pool that it recycles, so once the pool has
// grown a numeric formula runs without touching the heap; the program itself is never changed by a run.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "server/formula/SyntaxCommon.h"
#include "server/formula/SyntaxListener.h"

enum TNiporlanItemKind : int { nikOperation = 0, nikFunction = 1, nikConstant = 2, nikCell = 3 };
enum TProgramPart : int { ppCondition = 0, ppThen = 1, ppElse = 2 };

// Operation codes of the language.
enum TSyntaxOperation : int {
    opAdd = 1,
    opSubtract = 2,
    opNegate = 3,
    opMultiply = 4,
    opDivide = 5,
    opRangeSum = 6,
    opEqual = 7,
    opNothing = 8,
    opNotEqual = 9,
    opGreater = 10,
    opLess = 11,
    opGreaterEqual = 12,
    opLessEqual = 13,
    opAnd = 14,
    opOr = 15,
    opNot = 16,
    opAssign = 17,
};

class TSyntaxParser;

// Where a run found the function of a call: valid for that parser while FunctionsVersion() is Version.
// A cache only; it changes nothing a run computes.
struct TFunctionBinding {
    const TSyntaxParser* Parser = nullptr;
    uint32_t Version = 0;
    ISyntaxFunctionListener* Provider = nullptr;
    TSyntaxFunction* Function = nullptr;
};

class TNiporlanItem {
public:
    explicit TNiporlanItem(AnsiView functionName) : Kind(nikFunction), FunctionName(functionName) {}
    explicit TNiporlanItem(int operation) : Kind(nikOperation), Operation(operation) {}
    explicit TNiporlanItem(const TCommonData& value) : Kind(nikConstant) { Value.Assign(value); }
    explicit TNiporlanItem(const TSyntaxCell& cell) : Kind(nikCell) { Cell.Assign(cell); }

    int Kind;
    int Operation = 0;
    AnsiString FunctionName;
    TCommonData Value;
    TSyntaxCell Cell;
    mutable TFunctionBinding Binding; // for a function item
};

class TNiporlan {
public:
    using Items = std::vector<std::unique_ptr<TNiporlanItem>>;
    void Clear() {
        for (auto& p : FParts) p.clear();
    }
    bool IsEmpty() const { return FParts[0].empty() && FParts[1].empty() && FParts[2].empty(); }
    bool HasCondition() const { return !FParts[ppCondition].empty(); }
    Items& Part(int part) { return FParts[size_t(part)]; }
    const Items& Part(int part) const { return FParts[size_t(part)]; }

private:
    std::array<Items, 3> FParts;
};

// The evaluator of one parser: it finds functions and cells through that parser's providers.
class TNiporlanParser {
public:
    static constexpr int StackSize = 100;
    explicit TNiporlanParser(TSyntaxParser& parser) : FParser(parser) {}
    TNiporlanParser(const TNiporlanParser&) = delete;
    TNiporlanParser& operator=(const TNiporlanParser&) = delete;

    // The value of the program; the float 0 for an empty one.
    void RunProgram(const TNiporlan& program, TCommonData& result);
    // True for an empty program, otherwise the boolean the program yields.
    bool RunCondition(const TNiporlan& program);

    void Push(TSyntaxData* item);
    TSyntaxData* Pop();
    TSyntaxData* Peek();
    int Count() const { return FCount; }

private:
    TSyntaxData* NewItem();
    void ReleaseItem(TSyntaxData* item);
    void ResetStack();
    void Run(const TNiporlan& program);
    void RunPart(const TNiporlan::Items& items);
    void RunFunction(const TNiporlanItem& item);
    void RunCell(const TNiporlanItem& item);
    TSyntaxData& Bottom();

    TSyntaxParser& FParser;
    std::array<TSyntaxData*, StackSize> FStack{};
    int FCount = 0;
    std::array<TSyntaxData*, StackSize> FArgs{};
    std::vector<std::unique_ptr<TSyntaxData>> FItems; // every pool item, used or free
    std::vector<TSyntaxData*> FFree;
};
