/*
 * Reads a group of instructions from a CSV table and runs it against the current row of the data
 * set. The constructor checks the header, turns each filled line into an instruction with resolved
 * target and operands, and then has Link replace jump labels by indexes, so that a jump needs no
 * lookup by name at run time. invoke starts at the first instruction; Evaluate carries each one
 * out, and its truth picks the next. The variable named # holds the result. Variables are reset
 * after each run, while constants live in a pool that the caller passes in.
 */
#include "importer/verify/InstructionGroup.h"

#include <unordered_map>

#include "importer/model/CSVHelper.h"
#include "importer/model/TextForms.h"
#include "importer/verify/Operators.h"
#include "runtime/Format.h"
#include "runtime/ScopeGuard.h"

using textforms::SameText;
using namespace verifyops;

namespace {

const wchar_t* const HeaderLabels[] = {L"标签", L"目标", L"操作数1", L"操作符", L"操作数2", L"真值跳转", L"假值跳转"};

// Operand rules: required (not "#EFS"), absent, a field, base data (required, not "#EFS", a field only
// when it is a reference field), anything. Target rules: required, "#EFS", anything.
enum class TRule : uint8_t { Req, Abs, Fld, Bd, Any };
enum class TTargetRule : uint8_t { Req, Efs, Any };

struct TOperatorInfo {
    const wchar_t* Text;
    bool Word; // compared without regard to case
    TOpCode Op;
    TTargetRule Target;
    TRule Left;
    TRule Right;
};

// The rules let a wrong line be refused once, before a row is run, so Evaluate can rely on them:
// F+ and F- take their field from the right operand without a test. The left side of the minus is
// Any because an absent one means negation.
constexpr TOperatorInfo Operators[] = {
    {L":=", false, TOpCode::Assign, TTargetRule::Req, TRule::Abs, TRule::Req},
    {L"+", false, TOpCode::Add, TTargetRule::Any, TRule::Req, TRule::Req},
    {L"-", false, TOpCode::Sub, TTargetRule::Any, TRule::Any, TRule::Req},
    {L"*", false, TOpCode::Mul, TTargetRule::Any, TRule::Req, TRule::Req},
    {L"/", false, TOpCode::Div, TTargetRule::Any, TRule::Req, TRule::Req},
    {L"=", false, TOpCode::Eq, TTargetRule::Any, TRule::Req, TRule::Req},
    {L"<>", false, TOpCode::Ne, TTargetRule::Any, TRule::Req, TRule::Req},
    {L">", false, TOpCode::Gt, TTargetRule::Any, TRule::Req, TRule::Req},
    {L">=", false, TOpCode::Ge, TTargetRule::Any, TRule::Req, TRule::Req},
    {L"<", false, TOpCode::Lt, TTargetRule::Any, TRule::Req, TRule::Req},
    {L"<=", false, TOpCode::Le, TTargetRule::Any, TRule::Req, TRule::Req},
    {L"&", false, TOpCode::Concat, TTargetRule::Any, TRule::Req, TRule::Req},
    {L"AND", true, TOpCode::And, TTargetRule::Any, TRule::Req, TRule::Req},
    {L"OR", true, TOpCode::Or, TTargetRule::Any, TRule::Req, TRule::Req},
    {L"F+", true, TOpCode::FieldErrorOn, TTargetRule::Efs, TRule::Abs, TRule::Fld},
    {L"F-", true, TOpCode::FieldErrorOff, TTargetRule::Efs, TRule::Abs, TRule::Fld},
    {L"COS", true, TOpCode::CodeOf, TTargetRule::Any, TRule::Bd, TRule::Bd},
    {L"HAS", true, TOpCode::Has, TTargetRule::Any, TRule::Req, TRule::Req},
    {L"ROUND", true, TOpCode::Round, TTargetRule::Req, TRule::Req, TRule::Req},
    {L"CEIL", true, TOpCode::Ceil, TTargetRule::Req, TRule::Req, TRule::Req},
    {L"FLOOR", true, TOpCode::Floor, TTargetRule::Req, TRule::Req, TRule::Req},
    {L"ISLEAF", true, TOpCode::IsLeaf, TTargetRule::Any, TRule::Bd, TRule::Abs},
    {L"LEN", true, TOpCode::Len, TTargetRule::Req, TRule::Abs, TRule::Req},
    {L"NOW", true, TOpCode::Now, TTargetRule::Req, TRule::Abs, TRule::Abs},
};

// A symbol must match as a whole, so the order of the table does not matter and < never catches
// <=.
const TOperatorInfo* FindOperator(StringView text) {
    for (const auto& info : Operators)
        if (info.Word ? SameText(text, info.Text) : text == info.Text) return &info;
    return nullptr;
}

// An error of the line being read; the caller adds the line number.
[[noreturn]] void Raise(const String& message) { throw Exception(message); }

void CheckOperand(const TOperand& operand, TRule rule, const wchar_t* side) {
    const String s = side;
    switch (rule) {
    case TRule::Req:
        if (!operand.Present()) Raise(s + L"操作数必填");
        if (operand.Kind == TOperand::okFields) Raise(s + L"操作数不能使用字段列表");
        break;
    case TRule::Abs:
        if (operand.Present()) Raise(s + L"操作数必需为空");
        break;
    case TRule::Fld:
        if (operand.Kind != TOperand::okField) Raise(s + L"操作数必需是字段");
        break;
    case TRule::Bd:
        if (!operand.Present()) Raise(s + L"操作数必填");
        if (operand.Kind == TOperand::okFields) Raise(s + L"操作数不能使用字段列表");
        if (operand.Kind == TOperand::okField && !operand.FieldRef->BaseDataRef())
            Raise(s + L"操作数不能使用非基础数据字段");
        break;
    case TRule::Any: break;
    }
}

} // namespace

// ---- variables, operands, targets ----

TValue TInstructionFieldsVar::Read() const { throw Exception(L"问题字段列表不支持作为操作数"); }

// F+ and F- do not come here: they set the error flag on the field itself and use #EFS only as a
// mark in the target column.
void TInstructionFieldsVar::Write(const TValue&) { throw Exception(L"问题字段列表不支持一般类型的赋值"); }

TValue TInstructionErrMsgVar::Read() const { return TValue::Text(FDataSet->CurrentRow().BuildErrMsg()); }

void TInstructionErrMsgVar::Write(const TValue& value) { FDataSet->CurrentRow().SetErrMsg(value.ToText()); }

// A reference that leads nowhere gives the empty value and no error: TValue::Entry turns a null
// pointer into it, for an item that was not found as well as for an entry whose Ref() is null.
TValue TOperand::Read() const {
    switch (Kind) {
    case okNone: return TValue();
    case okVar:
    case okFields: return Var->Read();
    case okSysParam: return Param();
    case okItem:
        if (!ThroughRef) return TValue::Entry(Item);
        return TValue::Entry(Item ? Item->Ref() : nullptr);
    case okField:
        if (!ThroughRef) return FieldRef->GetValue();
        if (TBaseDataEntry* entry = FieldRef->FindEntry()) return TValue::Entry(entry->Ref());
        return TValue();
    }
    return TValue();
}

void TTarget::Write(const TValue& value) const {
    switch (Kind) {
    case tkNone: break;
    case tkVar:
    case tkFields: Var->Write(value); break;
    case tkField: FieldRef->trySetAsType(value, true); break;
    }
}

// ---- reading ----

TInstructionGroup::TInstructionGroup(TDataSet* dataSet, TConstValues& constValues, TCSVHelper& csv)
    : FDataSet(dataSet), FConstValues(constValues) {
    // Column 0 is filled only on the header line, which is also how the end of a group is found
    // below.
    bool header = !csv.ColView(0).empty();
    for (int i = 0; header && i < 7; ++i) header = csv.ColView(i + 1) == HeaderLabels[i];
    if (!header) csv.RaiseErrorMessage(L"指令格式不正确");
    FName = csv.GetCol(0);
    FVars.push_back(std::make_unique<TTInstructionVariantVar>(L"#"));
    // Each variable is owned through its own pointer, so these raw references stay valid while
    // ReadTarget adds more to FVars.
    FReturnRef = FVars.back().get();
    FVars.push_back(std::make_unique<TInstructionFieldsVar>(L"#EFS"));
    FErrorFieldsRef = FVars.back().get();
    FVars.push_back(std::make_unique<TInstructionErrMsgVar>(L"#MSG", dataSet));
    FErrorMsgRef = FVars.back().get();
    csv.Next();
    if (csv.Eof()) csv.RaiseErrorMessage(L"指令没有内容");
    // Stops on the next line with a name in column 0 and leaves the reader there, where another
    // group can begin.
    while (!csv.Eof() && csv.ColView(0).empty()) {
        bool blank = true;
        for (int i = 1; blank && i <= 7; ++i) blank = csv.ColView(i).empty();
        if (!blank) {
            try {
                ReadInstruction(csv);
            } catch (const Exception& e) {
                csv.RaiseErrorMessage(e.Message());
            }
        }
        csv.Next();
    }
    // A header followed at once by the next header would fail every row at run time: refuse it here.
    if (FInstructions.empty()) csv.RaiseErrorMessage(L"指令没有内容");
    Link();
}

TInstructionVar* TInstructionGroup::FindVar(StringView name) const {
    for (const auto& var : FVars)
        if (SameText(var->Name(), name)) return var.get();
    return nullptr;
}

// Shares one variable among equal constants of the groups that use the same pool. The kind is
// compared first, so the integer 1 and the floating 1 stay apart, as do texts that differ only in
// case.
TInstructionVar* TInstructionGroup::Constant(TValue value) {
    for (const auto& c : FConstValues) {
        const TValue& v = c->Value();
        if (v.Kind() != value.Kind()) continue;
        switch (v.Kind()) {
        case TValueKind::Empty:
        case TValueKind::Null: return c.get();
        case TValueKind::Text:
            if (v.AsText() == value.AsText()) return c.get();
            break;
        case TValueKind::Int:
            if (v.AsInt() == value.AsInt()) return c.get();
            break;
        case TValueKind::Bool:
            if (v.AsBool() == value.AsBool()) return c.get();
            break;
        default:
            if (v.AsFloat() == value.AsFloat()) return c.get();
            break;
        }
    }
    // Constants go to their own list, which neither FindVar nor the reset in invoke touches.
    FConstValues.push_back(std::make_unique<TTInstructionVariantVar>(L"", std::move(value)));
    return FConstValues.back().get();
}

TTarget TInstructionGroup::ReadTarget(StringView text) {
    TTarget target;
    if (text.empty()) return target;
    if (text[0] == L'#') {
        TInstructionVar* var = FindVar(text);
        if (!var) {
            // The first use as a target creates the variable. ReadInstruction reads the target
            // before the operands, so a line may introduce #n and read it too, while an operand
            // cannot name a variable that first appears further down.
            FVars.push_back(std::make_unique<TTInstructionVariantVar>(String(text)));
            var = FVars.back().get();
        }
        target.Kind = var == FErrorFieldsRef ? TTarget::tkFields : TTarget::tkVar;
        target.Var = var;
        return target;
    }
    target.FieldRef = FDataSet->FindField(text);
    if (!target.FieldRef) Raise(L"无法定位字段[" + String(text) + L"]");
    target.Kind = TTarget::tkField;
    return target;
}

// The first character decides the form, then the words TRUE, FALSE and NULL, then a colon; what is
// left is a field. A field whose name fits an earlier form therefore cannot be reached by an
// operand.
TOperand TInstructionGroup::ReadOperand(StringView text, TCSVHelper& csv) {
    TOperand operand;
    if (text.empty()) return operand;
    const wchar_t first = text[0];
    if (first == L'"') {
        operand.Kind = TOperand::okVar;
        operand.Var = Constant(TValue::Text(String(text.size() >= 2 ? text.substr(1, text.size() - 2) : StringView())));
        return operand;
    }
    if (first == L'#') {
        operand.Var = FindVar(text);
        if (!operand.Var) Raise(L"找不到名为[" + String(text) + L"]的变量");
        operand.Kind = operand.Var == FErrorFieldsRef ? TOperand::okFields : TOperand::okVar;
        return operand;
    }
    if (first == L'$') {
        operand.Param = FDataSet->GetSysParamGetter(text.substr(1));
        if (operand.Param) operand.Kind = TOperand::okSysParam;
        return operand;
    }
    if (first == L'-' || (first >= L'0' && first <= L'9')) {
        operand.Kind = TOperand::okVar;
        // Whole numbers beyond 32 bits become floating: 3000000000 is stored as Float, 300 as Int.
        if (auto i = textforms::TextToInt64(text); i && *i >= INT32_MIN && *i <= INT32_MAX)
            operand.Var = Constant(TValue::Int(*i));
        else if (auto f = textforms::TextToFloat(text))
            operand.Var = Constant(TValue::Float(*f));
        else
            Raise(L"数字格式无效: " + String(text));
        return operand;
    }
    if (SameText(text, L"TRUE") || SameText(text, L"FALSE")) {
        operand.Kind = TOperand::okVar;
        operand.Var = Constant(TValue::Bool(SameText(text, L"TRUE")));
        return operand;
    }
    if (SameText(text, L"NULL")) {
        operand.Kind = TOperand::okVar;
        operand.Var = Constant(TValue());
        return operand;
    }
    // The form is table:code or table:code.reference. For TAB:01.REF the table is TAB, the code 01
    // and the reference REF; the first point after the colon ends the code.
    if (const size_t colon = text.find(L':'); colon != StringView::npos) {
        const StringView tableName = text.substr(0, colon);
        StringView code = text.substr(colon + 1);
        StringView refName;
        if (const size_t point = code.find(L'.'); point != StringView::npos) {
            refName = code.substr(point + 1);
            code = code.substr(0, point);
        }
        TBaseData* table = FDataSet->FindBaseData(tableName);
        if (!table) Raise(L"找不到基础数据[" + String(tableName) + L"]");
        operand.Kind = TOperand::okItem;
        operand.Item = table->FindByCodeOrName(code);
        // A missing code is only warned about: the operand stays and reads as the empty value.
        if (!operand.Item)
            csv.WarningErrorMessage(L"找不到基础数据[" + String(tableName) + L"]中代码为[" + String(code) +
                                    L"]的数据项");
        operand.Table = table;
        // True whenever a point was found, even with nothing after it, so an empty reference name
        // is checked too. For TAB:01.REF the sum is 3 + 1 + 2 = 6, less than the length 10.
        if (colon + 1 + code.size() < text.size()) {
            table->CheckBaseDataRef(refName);
            operand.ThroughRef = true;
            // Table is the table of the value that Read delivers, so after a reference it moves
            // one step on; ReadInstruction compares it for both sides.
            operand.Table = table->RefBaseData();
        }
        return operand;
    }
    StringView id = text, refName;
    const size_t point = text.find(L'.');
    if (point != StringView::npos) {
        id = text.substr(0, point);
        refName = text.substr(point + 1);
    }
    operand.FieldRef = FDataSet->FindField(id);
    if (!operand.FieldRef) Raise(L"找不到名为[" + String(id) + L"]的字段");
    operand.Kind = TOperand::okField;
    operand.Table = operand.FieldRef->BaseDataRef();
    if (point != StringView::npos) {
        operand.FieldRef->CheckRef(refName);
        operand.ThroughRef = true;
        operand.Table = operand.FieldRef->BaseDataRef()->RefBaseData();
    }
    return operand;
}

void TInstructionGroup::ReadInstruction(TCSVHelper& csv) {
    TInstruction ins;
    ins.FLabel = csv.GetCol(1);
    ins.FTarget = ReadTarget(csv.ColView(2));
    ins.FLeft = ReadOperand(csv.ColView(3), csv);
    ins.FRight = ReadOperand(csv.ColView(5), csv);
    ins.FTrueGotoLable = csv.GetCol(6);
    ins.FFalseGotoLable = csv.GetCol(7);
    const StringView opText = csv.ColView(4);
    if (opText.empty()) {
        // A line may carry a label alone, as a place to jump to. It runs as TOpCode::None, which
        // is false, and having no jumps it passes on to the next line.
        const bool labelOnly = !ins.FLabel.empty() && csv.ColView(2).empty() && csv.ColView(3).empty() &&
                               csv.ColView(5).empty() && ins.FTrueGotoLable.empty() && ins.FFalseGotoLable.empty();
        if (!labelOnly) Raise(L"操作符为空");
        FInstructions.push_back(std::move(ins));
        return;
    }
    const TOperatorInfo* info = FindOperator(opText);
    if (!info) Raise(L"不支持的操作符:" + String(opText));
    ins.FOp = info->Op;
    if (info->Target == TTargetRule::Req && ins.FTarget.Kind == TTarget::tkNone) Raise(L"目标必填");
    if (info->Target == TTargetRule::Efs && ins.FTarget.Kind != TTarget::tkFields) Raise(L"目标必需是字段列表");
    CheckOperand(ins.FLeft, info->Left, L"左");
    CheckOperand(ins.FRight, info->Right, L"右");
    // CheckOperand refuses #EFS under every rule but Any; this catches the remaining case, the
    // left side of a minus.
    for (const TOperand* operand : {&ins.FLeft, &ins.FRight})
        if (operand->Kind == TOperand::okFields) Raise(L"问题字段列表不支持作为操作数");
    // The tables can be compared only when both are known: a variable, constant or parameter has
    // none, so the line is accepted and the values meet at run time.
    if ((info->Left == TRule::Bd || info->Right == TRule::Bd) && ins.FLeft.Table && ins.FRight.Table &&
        ins.FLeft.Table != ins.FRight.Table)
        Raise(L"左右基础数据类型不匹配： " + ins.FLeft.Table->Title() + L" - " + ins.FRight.Table->Title());
    FInstructions.push_back(std::move(ins));
}

void TInstructionGroup::Link() {
    // Each distinct label (folded) to its id and the first instruction that carries it.
    std::unordered_map<String, std::pair<int32_t, int32_t>> labels;
    for (size_t i = 0; i < FInstructions.size(); ++i) {
        TInstruction& ins = FInstructions[i];
        if (ins.FLabel.empty()) continue;
        // The size is taken before the insertion, so ids run 0, 1, 2 without gaps and can index
        // FVisited. A repeated label changes nothing in the map: A, B, a get the ids 0, 1, 0, and
        // a jump to A goes to the first line that carries it.
        auto [it, added] = labels.try_emplace(textforms::FoldCase(ins.FLabel), int32_t(labels.size()), int32_t(i));
        ins.FLabelId = it->second.first;
    }
    const auto find = [&](StringView label) -> int32_t {
        auto it = labels.find(textforms::FoldCase(label));
        if (it == labels.end()) throw Exception(L"找不到标签[" + String(label) + L"]对应的指令");
        return it->second.second;
    };
    for (size_t i = 0; i < FInstructions.size(); ++i) {
        TInstruction& ins = FInstructions[i];
        ins.FNext = i + 1 < FInstructions.size() ? int32_t(i + 1) : -1;
        if (!ins.FTrueGotoLable.empty()) ins.FTrueGoto = find(ins.FTrueGotoLable);
        if (!ins.FFalseGotoLable.empty()) ins.FFalseGoto = find(ins.FFalseGotoLable);
    }
    FVisited.assign(labels.size(), 0);
}

// ---- running ----

bool TInstructionGroup::Evaluate(const TInstruction& ins) {
    bool truth = false;
    // The truth comes from the computed value and not from the target, so a conversion in the
    // written field does not change the jump.
    const auto store = [&](const TValue& v) {
        ins.FTarget.Write(v);
        truth = Truth(v);
    };
    const auto compare = [&](bool (*accept)(TOrder)) {
        const bool result = accept(Compare(ins.FLeft.Read(), ins.FRight.Read()));
        ins.FTarget.Write(TValue::Bool(result));
        return result;
    };
    switch (ins.FOp) {
    case TOpCode::None: return false;
    case TOpCode::Assign: store(ins.FRight.Read()); break;
    case TOpCode::Add: store(Add(ins.FLeft.Read(), ins.FRight.Read())); break;
    case TOpCode::Sub:
        store(ins.FLeft.Present() ? Subtract(ins.FLeft.Read(), ins.FRight.Read()) : Negate(ins.FRight.Read()));
        break;
    case TOpCode::Mul: store(Multiply(ins.FLeft.Read(), ins.FRight.Read())); break;
    case TOpCode::Div: store(Divide(ins.FLeft.Read(), ins.FRight.Read())); break;
    case TOpCode::Eq: return compare([](TOrder o) { return o == TOrder::Equal; });
    case TOpCode::Ne: return compare([](TOrder o) { return o != TOrder::Equal; });
    case TOpCode::Gt: return compare([](TOrder o) { return o == TOrder::Greater; });
    case TOpCode::Ge: return compare([](TOrder o) { return o == TOrder::Greater || o == TOrder::Equal; });
    case TOpCode::Lt: return compare([](TOrder o) { return o == TOrder::Less; });
    case TOpCode::Le: return compare([](TOrder o) { return o == TOrder::Less || o == TOrder::Equal; });
    case TOpCode::Concat:
        // Appending to the row's message goes to AddErrMsg directly instead of reading the text
        // and writing it back, and counts as true whatever is appended.
        if (ins.FTarget.Var == FErrorMsgRef && ins.FLeft.Var == FErrorMsgRef && ins.FLeft.Kind == TOperand::okVar) {
            FDataSet->CurrentRow().AddErrMsg(ins.FRight.Read().ToText());
            return true;
        }
        store(Add(ins.FLeft.Read(), ins.FRight.Read()));
        break;
    case TOpCode::And: {
        // The right side is not read when the left decides, so a text there that is no boolean
        // raises its error only when the left is true.
        const bool result = ins.FLeft.Read().ToBool() && ins.FRight.Read().ToBool();
        ins.FTarget.Write(TValue::Bool(result));
        return result;
    }
    case TOpCode::Or: {
        const bool result = ins.FLeft.Read().ToBool() || ins.FRight.Read().ToBool();
        ins.FTarget.Write(TValue::Bool(result));
        return result;
    }
    case TOpCode::FieldErrorOn:
    case TOpCode::FieldErrorOff: {
        TDataField* field = ins.FRight.FieldRef;
        // The jump depends on the flag before the change: F+ on a field without an error takes the
        // false branch, and a second F+ on it the true one.
        const bool before = field->HasError();
        field->SetHasError(ins.FOp == TOpCode::FieldErrorOn);
        return before;
    }
    case TOpCode::CodeOf: store(TValue::Bool(CodeOf(ins.FLeft.Read(), ins.FRight.Read()))); break;
    case TOpCode::Has: store(TValue::Bool(Has(ins.FLeft.Read(), ins.FRight.Read()))); break;
    case TOpCode::Round: store(RoundTo(ins.FLeft.Read(), ins.FRight.Read(), TRounding::HalfEven)); break;
    case TOpCode::Ceil: store(RoundTo(ins.FLeft.Read(), ins.FRight.Read(), TRounding::Up)); break;
    case TOpCode::Floor: store(RoundTo(ins.FLeft.Read(), ins.FRight.Read(), TRounding::Down)); break;
    case TOpCode::IsLeaf: {
        TBaseDataEntry* entry = EntryOfValue(ins.FLeft.Read(), true);
        store(TValue::Bool(entry && entry->IsLeaf()));
        break;
    }
    // Counts the characters of the text form whatever the kind: the integer -12 gives 3, a date
    // without a time 10.
    case TOpCode::Len: store(TValue::Int(int64_t(ins.FRight.Read().ToText().size()))); break;
    case TOpCode::Now: store(TValue::Date(textforms::Now())); break;
    }
    return truth;
}

TValue TInstructionGroup::invoke() {
    // Runs on every way out, by result, loop or exception, so that each run starts from reset
    // variables.
    auto reset = ScopeExit([&] {
        for (const auto& var : FVars) var->Reset();
    });
    if (FInstructions.empty()) throw EListError(L"列表下标越界(0)");
    std::fill(FVisited.begin(), FVisited.end(), 0);
    // A group that runs to its end without writing # thus returns true.
    FReturnRef->Write(TValue::Bool(true));
    int32_t current = 0;
    for (;;) {
        const TInstruction& ins = FInstructions[size_t(current)];
        const bool result = Evaluate(ins);
        int32_t next = ins.FNext;
        // A jump replaces the step to the next line only for its own outcome: with just a true
        // jump, a false result goes on to the next line. The run ends when neither gives an index.
        if (result && ins.FTrueGoto >= 0) next = ins.FTrueGoto;
        if (!result && ins.FFalseGoto >= 0) next = ins.FFalseGoto;
        if (next < 0) break;
        // A jump can land only on a labelled instruction, so a cycle must cross a label, and
        // marking the labels is enough to bound the run.
        if (const int32_t label = FInstructions[size_t(next)].FLabelId; label >= 0) {
            if (FVisited[size_t(label)]) return TValue::Bool(false); // a loop: the group fails
            FVisited[size_t(label)] = 1;
        }
        current = next;
    }
    // The result is built before the locals are destroyed, so the reset cannot reach it.
    return FReturnRef->Read();
}
