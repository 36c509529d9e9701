/*
 * Checks the variant wrapper: who owns the string inside, which type tag each C++ type gets, and
 * how values convert. An empty variant converts quietly to 0 or empty text, while Null raises,
 * except through VarToStr.
 */
#include <gtest/gtest.h>

#include "runtime/Variant.h"
#include "support/Expect.h"

TEST(Variant, OwnershipAndTypes) {
    TVariant s(L"名称");
    TVariant copy = s;
    EXPECT_NE(copy.Get().bstrVal, s.Get().bstrVal); // a copy has its own string
    TVariant moved = std::move(copy);
    EXPECT_TRUE(copy.IsEmpty()); // NOLINT(bugprone-use-after-move): a moved-from variant is empty
    EXPECT_EQ(moved.ToString(), L"名称");
    VARIANT raw = moved.Detach();
    EXPECT_TRUE(moved.IsEmpty());
    // Detach gave up the string without freeing it and Attach takes it over, so raw must not be
    // cleared as well.
    const TVariant back = TVariant::Attach(raw);
    EXPECT_EQ(back.Type(), VT_BSTR);

    TVariant target(5);
    VARIANT ref;
    ::VariantInit(&ref);
    ref.vt = VT_BYREF | VT_VARIANT;
    // ref merely points into target and owns nothing; target has to outlive it.
    ref.pvarVal = const_cast<VARIANT*>(&target.Get());
    EXPECT_EQ(TVariant::Indirect(ref).ToInt(), 5);
    EXPECT_EQ(VarToStr(ref), L"5");

    EXPECT_EQ(TVariant(true).Type(), VT_BOOL);
    EXPECT_EQ(TVariant(int64_t(1) << 40).Type(), VT_I8);
    EXPECT_EQ(TVariant(2.5).Type(), VT_R8);
    // VARIANT has no long double, so the value is stored as a double.
    EXPECT_EQ(TVariant(2.5L).Type(), VT_R8);
    EXPECT_EQ(TVariant(L"").Type(), VT_BSTR); // a string, not a boolean
    EXPECT_EQ(TVariant::FromDate(1).Type(), VT_DATE);
    EXPECT_TRUE(TVariant::Null().IsNull());
    EXPECT_TRUE(TVariant().IsEmptyOrNull());
    // The assignment below copies a raw VARIANT over this one and frees nothing itself, so
    // releasing "x" falls to Put().
    TVariant cleared(L"x");
    *cleared.Put() = TVariant(3).Detach();
    EXPECT_EQ(cleared.ToInt(), 3);
}

TEST(Variant, Conversions) {
    EXPECT_EQ(TVariant(0.1).ToString(), L"0.1");
    EXPECT_EQ(TVariant(1.0 / 3).ToString(), L"0.333333333333333");
    EXPECT_EQ(TVariant(-12).ToString(), L"-12");
    EXPECT_EQ(TVariant(int64_t(123456789012)).ToString(), L"123456789012");
    EXPECT_EQ(TVariant(true).ToString(), L"True");
    const TDateTime when = CombineDateTime(EncodeDate(2024, 3, 5), EncodeTime(14, 7, 9, 0));
    EXPECT_EQ(TVariant::FromDate(when).ToString(), L"2024/3/5 14:07:09");
    EXPECT_EQ(TVariant().ToString(), L"");

    EXPECT_EQ(TVariant(L" 12 ").ToInt(), 12);
    EXPECT_EQ(TVariant(L"123456789012").ToInt64(), 123456789012);
    EXPECT_EQ(TVariant(7.0).ToInt(), 7);
    EXPECT_EQ(TVariant().ToInt(), 0);
    EXPECT_TRUE(TVariant(L"1").ToBool());
    EXPECT_FALSE(TVariant(0).ToBool());
    EXPECT_EQ(TVariant(42).ChangeType(VT_BSTR).ToString(), L"42");

    EXPECT_RAISES(TVariant(L"abc").ChangeType(VT_R8), EVariantError, L"无法将类型 (OleStr) 的变体转换为类型 (Double)");
    // The text is a valid number but too large for 32 bits, hence a range error and not the type
    // error above.
    EXPECT_RAISES(TVariant(L"99999999999").ToInt(), EConvertError, L"超出了类型 (Integer) 的范围");
    EXPECT_RAISES(TVariant::Null().ToInt(), EVariantError, L"(Null)");
    EXPECT_RAISES(TVariant::Null().ToString(), EVariantError, L"");
    EXPECT_EQ(VarToStr(TVariant::Null()), L"");
}
