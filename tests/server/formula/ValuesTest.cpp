// Typed values and function tables.
#include <gtest/gtest.h>

#include "runtime/DateTime.h"
#include "server/formula/SyntaxListener.h"

namespace {
TEST(FormulaValues, TextOfEachType) {
    EXPECT_EQ(TCommonData::Boolean(true).AsText(), "1");
    EXPECT_EQ(TCommonData::Boolean(false).AsText(), "0");
    EXPECT_EQ(TCommonData::Integer(-12).AsText(), "-12");
    EXPECT_EQ(TCommonData::Float(3.5).AsText(), "3.5");
    EXPECT_EQ(TCommonData::Float(1.0L / 3).AsText(), "0.333333333333333");
    EXPECT_EQ(TCommonData::Str("abc").AsText(), "abc");
    EXPECT_EQ(TCommonData().AsText(), "");
    EXPECT_EQ(TCommonData::Date(EncodeDate(2021, 2, 28)).AsText(), ToAnsi(DateToStr(EncodeDate(2021, 2, 28))));
    for (int type : {sdtNone, sdtInteger, sdtFloat, sdtString, sdtBoolean, sdtDate})
        EXPECT_EQ(TCommonData::Null(type).AsText(), "null") << type;
}

TEST(FormulaValues, CompareByType) {
    struct Case {
        TCommonData a, b;
        int expected;
    };
    const Case cases[] = {
        {TCommonData::Integer(1), TCommonData::Float(1), 255}, // types differ
        {TCommonData::Float(1.000001L), TCommonData::Float(1.000009L), 0},
        {TCommonData::Float(1), TCommonData::Float(1.0001L), -1},
        {TCommonData::Float(2), TCommonData::Float(1), 1},
        {TCommonData::Integer(5), TCommonData::Integer(3), 1},
        {TCommonData::Integer(3), TCommonData::Integer(5), -1},
        {TCommonData::Null(sdtString), TCommonData::Str(""), 0},
        {TCommonData::Null(sdtInteger), TCommonData::Integer(0), 0},
        {TCommonData::Null(sdtInteger), TCommonData::Integer(4), -1},
        {TCommonData::Null(sdtFloat), TCommonData::Null(sdtFloat), 0},
        {TCommonData::Str("abc"), TCommonData::Str("ABC"), 0},
        {TCommonData::Boolean(true), TCommonData::Boolean(true), 0},
        {TCommonData::Boolean(true), TCommonData::Boolean(false), 255},
        {TCommonData::Date(44000.1), TCommonData::Date(44000.9), 0}, // the same day
        {TCommonData::Date(44001.1), TCommonData::Date(44000.9), 1},
        {TCommonData::Date(44000.1), TCommonData::Date(44001.1), -1},
        {TCommonData(), TCommonData(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a.Compare(c.b), c.expected) << c.a.AsText() << " / " << c.b.AsText();
    EXPECT_LT(TCommonData::Str("abc").Compare(TCommonData::Str("abd")), 0);
    EXPECT_GT(TCommonData::Str("b").Compare(TCommonData::Str("A")), 0);
}

TEST(FormulaValues, ClearAssignAndCells) {
    TSyntaxData v;
    v.DataType = sdtCell;
    v.AsString = "x", v.AsInteger = 3, v.AsFloat = 2, v.AsBoolean = 1, v.AsDate = 5;
    v.Cell.CellName = "A1", v.Cell.Row = 2, v.Cell.Dimensions.emplace_back("K", "V");
    TSyntaxData copy;
    copy.Assign(v);
    EXPECT_EQ(copy.Cell.CellName, "A1");
    EXPECT_EQ(copy.Cell.Dimensions.size(), 1u);
    EXPECT_EQ(copy.AsString, "x");
    v.Clear();
    EXPECT_EQ(v.DataType, sdtCell) << "the type stays";
    EXPECT_TRUE(v.AsString.empty() && v.AsInteger == 0 && v.AsFloat == 0 && !v.AsBoolean && v.AsDate == 0);
    EXPECT_TRUE(v.Cell.CellName.empty() && v.Cell.ByName && v.Cell.Dimensions.empty());
}

TEST(FormulaValues, WordTables) {
    EXPECT_EQ(StatisticIndex("sum"), 1);
    EXPECT_EQ(StatisticIndex("AutoSum"), 9);
    EXPECT_EQ(StatisticIndex(""), 0);
    EXPECT_EQ(StatisticIndex("TOTAL"), -1);
    EXPECT_EQ(PeriodIndex("N"), 1);
    EXPECT_EQ(PeriodIndex(ToAnsi(L"半年")), 2);
    EXPECT_EQ(PeriodIndex("b"), 8);
    EXPECT_EQ(PeriodIndex(ToAnsi(L"期")), 8);
    EXPECT_EQ(PeriodIndex("Q"), -1);
}

TEST(FormulaValues, FunctionTableIgnoresLetterCase) {
    TSyntaxFunctions functions;
    TSyntaxFunction* f = functions.AddFunction("ABS", L"绝对值");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ResultType, sdtNone);
    EXPECT_FALSE(f->Variadic);
    EXPECT_EQ(functions.AddFunction("abs", L"again"), nullptr);
    EXPECT_EQ(functions.FindFunction("abs"), f);
    // Many names share the 256 buckets.
    for (int i = 0; i < 1000; ++i) functions.AddFunction("F" + std::to_string(i), L"");
    for (int i = 0; i < 1000; i += 97) EXPECT_NE(functions.FindFunction("f" + std::to_string(i)), nullptr);
    functions.RemoveFunction("Abs");
    EXPECT_EQ(functions.FindFunction("ABS"), nullptr);
    EXPECT_EQ(functions.Count(), 1000);
    const TSyntaxFunctionParam& p = functions.Item(0).AddParam("x", L"数", true, true, sdtString);
    EXPECT_TRUE(p.Raw && p.Optional);
    EXPECT_EQ(p.DataType, sdtString);
}

TEST(FormulaValues, GlobalProvidersAreListedOnce) {
    const size_t before = GlobalFunctionListeners().size();
    Ref<ISyntaxFunctionListener> provider = MakeRef<TCustomSyntaxFunctionListener>();
    RegisterFunctionListener(provider.Get());
    RegisterFunctionListener(provider.Get());
    EXPECT_EQ(GlobalFunctionListeners().size(), before + 1);
    UnregisterFunctionListener(provider.Get());
    EXPECT_EQ(GlobalFunctionListeners().size(), before);
}
} // namespace
