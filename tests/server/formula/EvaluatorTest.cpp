// The stack machine: its errors, its variadic calls, and a numeric run that allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "server/formula/FormulaTesting.h"
#include "support/Expect.h"

// The replacements below pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every allocation of this test program is counted, so that a test can see a run that allocates.
static std::atomic<long> allocations{0};
// Size 0 asks for one byte, because malloc may return null for 0 and that would look like a
// failure. The standard array form of new calls this one, so arrays are counted too.
void* operator new(size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {
// FIELD(i) reads a number of the current record; SUMALL(...) adds any count of numbers.
class TRecordFunctions : public TCustomSyntaxFunctionListener {
public:
    // FIELD takes one integer. SUMALL declares a single parameter, and Variadic lets it repeat, so
    // SUMALL(1, 2, 3) passes three arguments.
    TRecordFunctions() {
        TSyntaxFunction* f = FFunctions.AddFunction("FIELD", L"字段");
        f->ResultType = sdtFloat;
        f->AddParam("Index", L"索引号", false, false, sdtInteger);
        TSyntaxFunction* s = FFunctions.AddFunction("SUMALL", L"求和");
        s->ResultType = sdtFloat;
        s->Variadic = true;
        s->AddParam("Value", L"数值", false, false, sdtFloat);
    }
    // Serves both functions: a name other than FIELD is summed. The result is a float even when
    // the arguments are integers, and the code is 0 in either case.
    int Execute(AnsiView name, std::span<TSyntaxData* const> args, bool, TCommonData& r) override {
        long double sum = 0;
        if (name == "FIELD") {
            // The index is taken from an integer or a float; the cast cuts off a fraction.
            const int i = int(args[0]->DataType == sdtInteger ? args[0]->AsInteger : args[0]->AsFloat);
            // An index outside 0 to 2 gives 0 instead of reading past Record.
            sum = i >= 0 && i < 3 ? Record[i] : 0;
        } else {
            for (TSyntaxData* a : args) sum += a->DataType == sdtInteger ? a->AsInteger : a->AsFloat;
        }
        r.SetFloat(sum);
        return 0;
    }
    // Tests change these numbers between runs, and the same compiled program sees the new ones.
    long double Record[3] = {};
};

// Parses with CheckOnly on, then switches it off again; CompileMode stays on. A formula that does
// not parse is reported as a test failure here, and the caller owns the program returned.
std::unique_ptr<TNiporlan> Compile(TSyntaxParser& parser, AnsiView text, int mode = pmExpression) {
    parser.CompileMode = true;
    parser.CheckOnly = true;
    TCommonData result;
    const int code = mode == pmCondition ? parser.ParseCondition(text, result) : parser.ParseExpression(text, result);
    EXPECT_EQ(code, 0) << ToUtf8(parser.GetLastErrorMessage());
    parser.CheckOnly = false;
    return parser.ExtractProgram();
}

TEST(FormulaEvaluator, NumericFormulaPerRecordAllocatesNothing) {
    TSyntaxParser parser;
    Ref<TRecordFunctions> fields = MakeRef<TRecordFunctions>();
    parser.AddFunctionListener(fields.Get());
    auto mapping =
        Compile(parser, "ROUND(FIELD(0) * 1.17 + MOD(FIELD(1), 7) - ABS(-FIELD(2)) / 3, 2) + SUMALL(1, 2, 3)");
    auto filter =
        Compile(parser, "IF FIELD(0) > 10 THEN FIELD(1) <> 3 AND NOT FIELD(2) = 0 ELSE LEN(\"abc\") = 3", pmCondition);
    TCommonData result;
    auto record = [&](int i) {
        // The remainders send records down both branches of the filter. Record 5 has FIELD(0) = 5,
        // so ELSE applies and the mapping runs; record 20 has 20, 9 and 0, and is rejected because
        // FIELD(2) is 0.
        fields->Record[0] = i % 50, fields->Record[1] = i % 11, fields->Record[2] = i % 5;
        if (parser.EvaluateCondition(*filter)) parser.EvaluateProgram(*mapping, result);
    };
    for (int i = 0; i < 10; ++i) record(i); // the pools grow on the first records
    // Read after the warm-up, so compiling and the growth of the pools are left out of the
    // difference.
    const long before = allocations;
    long double total = 0;
    for (int i = 0; i < 2000; ++i) {
        record(i);
        // A rejected record leaves the result of an earlier one in place, and that is added again;
        // the total is only checked to be positive.
        total += result.AsFloat;
    }
    EXPECT_EQ(allocations - before, 0);
    EXPECT_GT(total, 0);
    fields->Record[0] = 20, fields->Record[1] = 9, fields->Record[2] = 3;
    parser.EvaluateProgram(*mapping, result);
    EXPECT_EQ(Describe(result), "f:30.4"); // 23.4 + 2 - 1 + 6
}

TEST(FormulaEvaluator, VariadicCallsCarryTheirCount) {
    TSyntaxParser parser;
    parser.AddFunctionListener(MakeRef<TRecordFunctions>().Get());
    // Two calls of different length in one formula, 10 + 5. The evaluator has to know for each
    // call how many values on the stack belong to it.
    const FormulaRun run = RunFormula(parser, "SUMALL(1, 2, 3, 4) + SUMALL(5)");
    EXPECT_EQ(run.direct, "f:15");
    EXPECT_EQ(run.compiled, "f:15");
    EXPECT_EQ(RunFormula(parser, "SUMALL(1 2)").code, 3) << "further arguments follow a comma";
    // Nothing stands between the commas, and the parameter is a required one.
    EXPECT_EQ(RunFormula(parser, "SUMALL(1, , 2)").code, 202);
}

TEST(FormulaEvaluator, StackLimits) {
    TSyntaxParser parser;
    TCommonData result;
    TNiporlan full;
    // Values without an operator are never taken off the stack, so one item more than StackSize
    // overflows it.
    for (int i = 0; i < TNiporlanParser::StackSize + 1; ++i)
        full.Part(ppThen).push_back(std::make_unique<TNiporlanItem>(TCommonData::Integer(i)));
    EXPECT_RAISES(parser.EvaluateProgram(full, result), Exception, L"公式过于复杂，请简化公式（Stack已满）！");
    full.Part(ppThen).pop_back();
    parser.EvaluateProgram(full, result); // 100 entries fit; the bottom one is the value
    EXPECT_EQ(Describe(result), "f:0");

    TNiporlan empty;
    // An addition with no operands before it finds the stack empty.
    empty.Part(ppThen).push_back(std::make_unique<TNiporlanItem>(int(opAdd)));
    EXPECT_RAISES(parser.EvaluateProgram(empty, result), Exception, L"Niporlan Stack 已经为空！");
}

TEST(FormulaEvaluator, RunTimeErrors) {
    TSyntaxParser parser;
    TCommonData result;
    // Puts the numbers 1 and 2 below the item under test, so that an operator finds two operands
    // and the error comes from the item itself.
    auto withItem = [](std::unique_ptr<TNiporlanItem> item) {
        TNiporlan p;
        p.Part(ppThen).push_back(std::make_unique<TNiporlanItem>(TCommonData::Integer(1)));
        p.Part(ppThen).push_back(std::make_unique<TNiporlanItem>(TCommonData::Integer(2)));
        p.Part(ppThen).push_back(std::move(item));
        return p;
    };
    auto bad = std::make_unique<TNiporlanItem>(int(opAdd));
    // Built as an ordinary operator and then given a kind the evaluator does not know.
    bad->Kind = 9;
    EXPECT_RAISES(parser.EvaluateProgram(withItem(std::move(bad)), result), Exception, L"不正确的NiporlanItem.Type！");
    EXPECT_RAISES(parser.EvaluateProgram(withItem(std::make_unique<TNiporlanItem>(int(opRangeSum))), result), Exception,
                  L"");
    EXPECT_RAISES(parser.EvaluateProgram(withItem(std::make_unique<TNiporlanItem>(99)), result), Exception, L"");
    EXPECT_RAISES(parser.EvaluateProgram(withItem(std::make_unique<TNiporlanItem>(AnsiView("NOSUCH"))), result),
                  Exception, L"没有找到函数“NOSUCH”的侦听器！");
    TSyntaxCell cell;
    cell.Reset();
    EXPECT_RAISES(parser.EvaluateProgram(withItem(std::make_unique<TNiporlanItem>(cell)), result), Exception,
                  L"Niporlan公式有错误(空数据类型)！");
    // A provider that goes away after compiling is missed at run time.
    Ref<ISyntaxFunctionListener> provider = MakeRef<TRecordFunctions>();
    // Registered globally and not with this parser, yet the parser finds it. The program refers to
    // the function by name, and the listener is looked up when it runs.
    RegisterFunctionListener(provider.Get());
    auto program = Compile(parser, "FIELD(1)");
    UnregisterFunctionListener(provider.Get());
    EXPECT_RAISES(parser.EvaluateProgram(*program, result), Exception, L"没有找到函数“FIELD”的侦听器！");
    // The evaluator is usable again after an error.
    parser.EvaluateProgram(*Compile(parser, "1 + 1"), result);
    EXPECT_EQ(Describe(result), "f:2");
}

TEST(FormulaEvaluator, ConditionsAndEmptyPrograms) {
    TSyntaxParser parser;
    TNiporlan empty;
    TCommonData result;
    // An empty condition lets a record pass, while an empty expression below has the value 0.
    EXPECT_TRUE(parser.EvaluateCondition(empty));
    parser.EvaluateProgram(empty, result);
    EXPECT_EQ(Describe(result), "f:0");
    // Text is compared without regard to case.
    EXPECT_TRUE(parser.EvaluateCondition(*Compile(parser, "\"abc\" = \"ABC\"", pmCondition)));
    EXPECT_FALSE(parser.EvaluateCondition(*Compile(parser, "IF 1 = 1 THEN 1 = 2", pmCondition)));
    // When the IF part fails and there is no ELSE, the condition counts as true and the false THEN
    // part has no say. With an ELSE, as in the next check, that part decides.
    EXPECT_TRUE(parser.EvaluateCondition(*Compile(parser, "IF 1 = 2 THEN 1 = 2", pmCondition)));
    EXPECT_FALSE(parser.EvaluateCondition(*Compile(parser, "IF 1 = 2 THEN 1 = 1 ELSE 1 = 2", pmCondition)));
    // The same shape as an expression behaves differently: it gives the boolean false, neither 5
    // nor a number 0.
    parser.EvaluateProgram(*Compile(parser, "IF 1 = 2 THEN 5"), result);
    EXPECT_EQ(Describe(result), "b:0") << "the value of the condition";
}
} // namespace
