/*
 * Runs compiled formulas on a stack of pooled values. RunProgram and RunCondition choose the
 * program parts; RunPart empties the stack and walks the items of one part, pushing constants,
 * cells and function results and letting operators overwrite the entry on top. A popped item
 * belongs to the code that popped it until it is released or pushed again; an item lost to an
 * exception comes back with the next ResetStack. The result is read from the bottom entry, and it
 * must be taken before another part runs, because that recycles the whole pool.
 */
#include "server/formula/Niporlan.h"

#include "runtime/Exception.h"
#include "server/formula/Operations.h"
#include "server/formula/SyntaxParser.h"

namespace {
// RunOperation has no case for integers and would leave the left operand unchanged, so constants,
// cells and function results pass through here before they are pushed.
void IntegerToFloat(TCommonData& v) {
    if (v.DataType == sdtInteger) v.DataType = sdtFloat, v.AsFloat = v.AsInteger;
}
} // namespace

// A recycled item still holds its previous contents, so the caller has to set the type, null flag
// and value itself. Reserving FFree to the pool's size here means that ReleaseItem never has to
// allocate.
TSyntaxData* TNiporlanParser::NewItem() {
    if (FFree.empty()) {
        FItems.push_back(std::make_unique<TSyntaxData>());
        FFree.reserve(FItems.size());
        return FItems.back().get();
    }
    TSyntaxData* item = FFree.back();
    FFree.pop_back();
    return item;
}

void TNiporlanParser::ReleaseItem(TSyntaxData* item) { FFree.push_back(item); }

void TNiporlanParser::ResetStack() {
    FCount = 0;
    FFree.clear(); // every item is free again; the capacity is already there
    for (auto& item : FItems) FFree.push_back(item.get());
}

// Takes over the item. When the stack is full the item goes back to the pool before the exception
// leaves.
void TNiporlanParser::Push(TSyntaxData* item) {
    if (FCount >= StackSize) {
        ReleaseItem(item);
        throw Exception(L"公式过于复杂，请简化公式（Stack已满）！");
    }
    FStack[size_t(FCount++)] = item;
}

TSyntaxData* TNiporlanParser::Pop() {
    if (FCount == 0) throw Exception(L"Niporlan Stack 已经为空！");
    return FStack[size_t(--FCount)];
}

TSyntaxData* TNiporlanParser::Peek() {
    if (FCount == 0) throw Exception(L"Niporlan Stack 已经为空！");
    return FStack[size_t(FCount - 1)];
}

TSyntaxData& TNiporlanParser::Bottom() {
    if (FCount == 0) throw Exception(L"Niporlan Stack 已经为空！");
    return *FStack[0];
}

void TNiporlanParser::RunFunction(const TNiporlanItem& item) {
    TFunctionBinding& binding = item.Binding;
    // The lookup by name is repeated when another parser runs the item, when the function set has
    // changed, or when nothing is bound yet.
    if (binding.Parser != &FParser || binding.Version != FunctionsVersion() || !binding.Function) {
        ISyntaxFunctionListener* provider = FParser.FindFunctionListener(item.FunctionName);
        TSyntaxFunction* found = provider ? provider->GetFunction(item.FunctionName) : nullptr;
        if (!found) throw Exception(L"没有找到函数“" + FromAnsi(item.FunctionName) + L"”的侦听器！");
        binding = {&FParser, FunctionsVersion(), provider, found};
    }
    ISyntaxFunctionListener* provider = binding.Provider;
    const TSyntaxFunction* f = binding.Function;
    int count = f->ParamCount();
    // A variadic call has its argument count on top of the stack, as a float. The range is tested
    // before the cast, so 3 gives three arguments, while -1 or 101 becomes -1 and is refused
    // below.
    if (f->Variadic) {
        TSyntaxData* n = Pop();
        const long double written = n->AsFloat;
        count = written >= 0 && written <= StackSize ? int(written) : -1;
        ReleaseItem(n);
    }
    if (count < 0 || count > FCount) throw Exception(L"Niporlan Stack 已经为空！");
    // The last argument was pushed last, so filling from the end restores the written order. The
    // check above keeps the count within FArgs.
    for (int i = count - 1; i >= 0; --i) FArgs[size_t(i)] = Pop();
    TSyntaxData* result = NewItem();
    result->DataType = sdtNone, result->IsNull = false;
    result->Clear();
    provider->ExecuteFunction(*f, std::span<TSyntaxData* const>(FArgs.data(), size_t(count)), false, *result);
    IntegerToFloat(*result);
    result->ClearIfNull();
    // The arguments are released after the call, so the result item can't be one of them.
    for (int i = 0; i < count; ++i) ReleaseItem(FArgs[size_t(i)]);
    Push(result);
}

void TNiporlanParser::RunCell(const TNiporlanItem& item) {
    TSyntaxData* v = NewItem();
    // The provider works on a copy, which leaves the compiled item unchanged. The copy stays in
    // the pushed entry, where an assignment later finds its target.
    v->Cell.Assign(item.Cell);
    ISyntaxCellListener* cells = FParser.CellAccess ? FParser.FirstCellListener() : nullptr;
    if (cells) cells->GetCell(v->Cell, false);
    v->TCommonData::Assign(v->Cell.Value);
    IntegerToFloat(*v);
    if (v->DataType == sdtNone) {
        ReleaseItem(v);
        throw Exception(L"Niporlan公式有错误(空数据类型)！");
    }
    v->ClearIfNull();
    Push(v);
}

void TNiporlanParser::RunPart(const TNiporlan::Items& items) {
    ResetStack();
    for (const auto& p : items) {
        const TNiporlanItem& item = *p;
        switch (item.Kind) {
        case nikConstant: {
            TSyntaxData* v = NewItem();
            v->TCommonData::Assign(item.Value);
            IntegerToFloat(*v);
            Push(v);
            break;
        }
        case nikCell: RunCell(item); break;
        case nikFunction: RunFunction(item); break;
        case nikOperation:
            if (item.Operation == opNegate) {
                RunNegate(*Peek());
            } else if (item.Operation == opNot) {
                RunNot(*Peek());
            } else if (item.Operation == opAssign) {
                // The value assigned stays on the stack as the statement's value.
                TSyntaxData* value = Pop();
                // The target was pushed before the value, so it comes off second.
                TSyntaxData* cell = Pop();
                cell->Cell.Value.Assign(*value);
                if (ISyntaxCellListener* cells = FParser.CellAccess ? FParser.FirstCellListener() : nullptr)
                    cells->SetCell(cell->Cell, *value);
                ReleaseItem(cell);
                Push(value);
            } else {
                TSyntaxData* right = Pop();
                // The left operand stays in place and receives the result: 7, 3 and opSubtract
                // leave a single entry, 4.
                TSyntaxData* left = Peek();
                RunOperation(item.Operation, *left, *right);
                ReleaseItem(right);
            }
            break;
        default: throw Exception(L"不正确的NiporlanItem.Type！");
        }
    }
}

void TNiporlanParser::Run(const TNiporlan& program) {
    if (program.HasCondition()) {
        RunPart(program.Part(ppCondition));
        // The condition has to be read here, since RunPart for the branch starts by clearing the
        // stack.
        const bool taken = Bottom().AsBoolean != 0;
        const auto& branch = program.Part(taken ? ppThen : ppElse);
        // An untaken IF without ELSE leaves the condition's value as the program's value.
        if (!branch.empty()) RunPart(branch);
    } else {
        RunPart(program.Part(ppThen));
    }
}

void TNiporlanParser::RunProgram(const TNiporlan& program, TCommonData& result) {
    if (program.IsEmpty()) {
        result.DataType = sdtFloat, result.IsNull = false;
        result.Clear();
        return;
    }
    Run(program);
    // Copied out, because the entry belongs to the pool and the next run overwrites it.
    result.Assign(Bottom());
}

bool TNiporlanParser::RunCondition(const TNiporlan& program) {
    if (program.IsEmpty()) return true;
    // A false IF without ELSE lets the record pass, as the parser's own evaluation of the condition says.
    if (program.HasCondition() && program.Part(ppElse).empty()) {
        RunPart(program.Part(ppCondition));
        if (Bottom().AsBoolean == 0) return true;
        RunPart(program.Part(ppThen));
        return Bottom().AsBoolean != 0;
    }
    Run(program);
    return Bottom().AsBoolean != 0;
}
