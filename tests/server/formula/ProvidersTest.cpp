// How the parser finds function providers, the "%" function, raw arguments and completion listeners.
#include <gtest/gtest.h>

#include "server/formula/FormulaTesting.h"

namespace {
// ABS that answers 42, "%" that returns its text, and RAW that takes bare characters.
class TOwnFunctions : public TCustomSyntaxFunctionListener {
public:
    TOwnFunctions() {
        FFunctions.AddFunction("ABS", L"自己的")->AddParam("value", L"数值", false, false, sdtFloat);
        FFunctions.AddFunction("%", L"变量")->AddParam("name", L"名称", false, false, sdtString);
        FFunctions.AddFunction("RAW", L"原样")->AddParam("text", L"文字", true, false, sdtString);
    }
    int Execute(AnsiView name, std::span<TSyntaxData* const> args, bool checkOnly, TCommonData& r) override {
        LastCheckOnly = checkOnly;
        if (name == "ABS") {
            r.SetFloat(42);
        } else {
            r.DataType = sdtString, r.IsNull = false;
            r.AsString = "<" + args[0]->AsString + ">";
        }
        return 0;
    }
    String GetErrorText(int code) override { return code == 202 ? L"参数不对" : L""; }
    bool LastCheckOnly = false;
};

class TCompletions : public ComObject<ISyntaxParseListener> {
public:
    void ParseCompleted(TSyntaxParser&, const TCommonData& result) override { Results.push_back(Describe(result)); }
    std::vector<std::string> Results;
};

TEST(FormulaProviders, OwnProvidersAreAskedFirst) {
    TSyntaxParser parser;
    Ref<TOwnFunctions> own = MakeRef<TOwnFunctions>();
    parser.AddFunctionListener(own.Get());
    EXPECT_EQ(RunFormula(parser, "ABS(-1)").compiled, "f:42");
    EXPECT_EQ(RunFormula(parser, "%A.B_1 + RAW(X#1:<2>)").compiled, "s:<A.B_1><X#1:<2>>");
    EXPECT_EQ(parser.ErrorText(202), L"参数不对");
    // Functions in an untaken branch are only checked.
    EXPECT_EQ(RunFormula(parser, "IF 1 = 2 THEN ABS(1) ELSE 0").code, 0);
    EXPECT_TRUE(own->LastCheckOnly);
    EXPECT_EQ(RunFormula(parser, "IF 1 = 1 THEN ABS(1) ELSE 0").code, 0);
    EXPECT_FALSE(own->LastCheckOnly);

    std::vector<AnsiString> names;
    EnumFunctions(parser, [&](TSyntaxFunction& f) { names.push_back(f.Name); });
    ASSERT_GE(names.size(), 27u);
    EXPECT_EQ(names.front(), "ABS") << "the global library comes first";
    EXPECT_EQ(names[names.size() - 3], "ABS") << "then the parser's own";
    EXPECT_EQ(names.back(), "RAW");
}

// A compiled call finds its provider again when the providers change between runs, as it did when
// every run looked the name up.
TEST(FormulaProviders, CompiledCallsFollowChangedProviders) {
    TSyntaxParser parser;
    parser.CompileMode = true;
    TCommonData r;
    ASSERT_EQ(parser.ParseExpression("ABS(-3)", r), 0);
    const auto program = parser.ExtractProgram();
    parser.CompileMode = false;
    parser.EvaluateProgram(*program, r);
    EXPECT_EQ(Describe(r), "f:3");
    Ref<TOwnFunctions> own = MakeRef<TOwnFunctions>();
    parser.AddFunctionListener(own.Get());
    parser.EvaluateProgram(*program, r);
    EXPECT_EQ(Describe(r), "f:42") << "the parser's own provider comes before the library";
    own->GetFunctions().RemoveFunction("ABS");
    parser.EvaluateProgram(*program, r);
    EXPECT_EQ(Describe(r), "f:3");
    TSyntaxParser other;
    other.EvaluateProgram(*program, r);
    EXPECT_EQ(Describe(r), "f:3") << "another parser resolves the call itself";
}

TEST(FormulaProviders, CompletionListenersHearOnlySuccesses) {
    TSyntaxParser parser;
    Ref<TCompletions> done = MakeRef<TCompletions>();
    parser.AddParseListener(done.Get());
    TCommonData r;
    parser.ParseExpression("1 + 1", r);
    EXPECT_EQ(r.AsFloat, 2) << "an integer result is also kept as a float";
    parser.ParseExpression("1 +", r);
    parser.ParseCondition("", r);
    EXPECT_EQ(done->Results, (std::vector<std::string>{"i:2", "b:1"}));
    EXPECT_EQ(Describe(parser.LastResult()), "b:1");
}

TEST(FormulaProviders, StandardLibraryDescribesItsFunctions) {
    TSyntaxParser parser;
    ISyntaxFunctionListener* library = parser.FindFunctionListener("round");
    ASSERT_NE(library, nullptr);
    TSyntaxFunction* round = library->GetFunction("Round");
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->Caption, L"四舍五入取整");
    EXPECT_EQ(round->Help, L"按指定的位数对数值进行四舍五入");
    EXPECT_EQ(round->ResultType, sdtFloat);
    ASSERT_EQ(round->ParamCount(), 2);
    EXPECT_EQ(round->Param(1).Name, "dec");
    EXPECT_EQ(round->Param(1).Caption, L"数位");
    EXPECT_TRUE(round->Param(1).Optional);
    EXPECT_EQ(library->GetFunctions().Count(), 24);
    EXPECT_EQ(library->GetFunctions().Item(23).Name, "IDCARDDATE");
    EXPECT_EQ(library->GetFunction("TODAY")->ParamCount(), 0);
}
} // namespace
