// One named group of a verification program: three-address instructions (target, operand, operator,
// operand) with jumps by label, run once per row.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "importer/model/DataSet.h"
#include "importer/verify/InstructionVars.h"
#include "runtime/String.h"

class TCSVHelper;

enum class TOpCode : uint8_t {
    None,
    Assign,
    Add,
    Sub,
    Mul,
    Div,
    Eq,
    Ne,
    Gt,
    Ge,
    Lt,
    Le,
    Concat,
    And,
    Or,
    FieldErrorOn,
    FieldErrorOff,
    CodeOf,
    Has,
    Round,
    Ceil,
    Floor,
    IsLeaf,
    Len,
    Now
};

// Where an operand reads from, bound to its object when the program is read.
struct TOperand {
    enum TKind : uint8_t { okNone, okVar, okFields, okSysParam, okItem, okField };
    TKind Kind = okNone;
    TInstructionVar* Var = nullptr; // a variable, "#MSG" or a constant
    TSysParamGetter Param;
    TBaseDataEntry* Item = nullptr;
    TDataField* FieldRef = nullptr;
    bool ThroughRef = false;    // "x.ref": the entry's Ref
    TBaseData* Table = nullptr; // the table the operand's entries belong to, when known

    bool Present() const noexcept { return Kind != okNone; }
    TValue Read() const;
};

// Where a target writes.
struct TTarget {
    enum TKind : uint8_t { tkNone, tkVar, tkFields, tkField };
    TKind Kind = tkNone;
    TInstructionVar* Var = nullptr;
    TDataField* FieldRef = nullptr;

    void Write(const TValue& value) const;
};

struct TInstruction {
    TTarget FTarget;
    TOperand FLeft;
    TOperand FRight;
    TOpCode FOp = TOpCode::None;
    int32_t FTrueGoto = -1; // instruction indexes in the group, -1 for none
    int32_t FFalseGoto = -1;
    int32_t FNext = -1;
    int32_t FLabelId = -1; // the label's place among the group's distinct labels
    String FLabel;
    String FTrueGotoLable;
    String FFalseGotoLable;
};

class TInstructionGroup {
public:
    using TConstValues = std::vector<std::unique_ptr<TTInstructionVariantVar>>;

    // Reads one group; the cursor is on its header line and ends on the next header or at the end.
    TInstructionGroup(TDataSet* dataSet, TConstValues& constValues, TCSVHelper& csv);
    TInstructionGroup(const TInstructionGroup&) = delete;
    TInstructionGroup& operator=(const TInstructionGroup&) = delete;

    const String& Name() const noexcept { return FName; }
    int32_t InstructionCount() const noexcept { return int32_t(FInstructions.size()); }
    // Runs the group on the current row and gives the value of "#" (False after an endless loop).
    TValue invoke();

private:
    void ReadInstruction(TCSVHelper& csv);
    TTarget ReadTarget(StringView text);
    TOperand ReadOperand(StringView text, TCSVHelper& csv);
    TInstructionVar* FindVar(StringView name) const;
    TInstructionVar* Constant(TValue value);
    void Link();
    bool Evaluate(const TInstruction& instruction);

    TDataSet* FDataSet;
    TConstValues& FConstValues;
    String FName;
    std::vector<TInstruction> FInstructions;
    std::vector<std::unique_ptr<TInstructionVar>> FVars;
    TInstructionVar* FReturnRef;
    TInstructionVar* FErrorFieldsRef;
    TInstructionVar* FErrorMsgRef;
    std::vector<char> FVisited; // by label id, during a run
};
