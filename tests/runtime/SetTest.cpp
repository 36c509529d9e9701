/*
 * Exercises set operations on a four-member enumeration, where a member's position is its bit:
 * Edit is bit 0 and Print bit 3, so the two together are 0b1001.
 */
#include <gtest/gtest.h>

#include "runtime/Set.h"
#include "support/Expect.h"

namespace {
enum class TOption { Edit, Sort, Resize, Print };
using TOptions = TSet<TOption, 4>;
} // namespace

TEST(Set, Operations) {
    TOptions s{TOption::Edit, TOption::Print};
    EXPECT_TRUE(s.Contains(TOption::Edit));
    EXPECT_FALSE(s.Contains(TOption::Sort));
    EXPECT_EQ(s.Count(), 2u);
    EXPECT_EQ(s.Bits(), 0b1001u);
    // Both calls change s itself and can be chained, taking it from {Edit, Print} to {Sort,
    // Print}.
    s.Include(TOption::Sort).Exclude(TOption::Edit);
    EXPECT_EQ(s, (TOptions{TOption::Sort, TOption::Print}));

    const TOptions a{TOption::Edit, TOption::Sort}, b{TOption::Sort, TOption::Resize};
    EXPECT_EQ(a + b, (TOptions{TOption::Edit, TOption::Sort, TOption::Resize}));
    EXPECT_EQ(a - b, TOptions{TOption::Edit});
    EXPECT_EQ(a * b, TOptions{TOption::Sort});
    EXPECT_TRUE((a * b) <= a);
    EXPECT_FALSE(a <= b);
    EXPECT_TRUE(TOptions().Empty());
    EXPECT_TRUE((a - a).Empty());
    EXPECT_NE(a, b);

    EXPECT_EQ(TOptions::FromBits(0xFF).Bits(), 0xFu); // bits past the enumeration are dropped
    // A value outside the enumeration is merely absent when asked about, but raises when it is put
    // in.
    EXPECT_FALSE(s.Contains(TOption(9)));
    // The module is named from the source folder, whatever the checkout's place.
    EXPECT_RAISES(s.Include(TOption(9)), EAssertionFailed, L"(src/runtime/Set.h, 第 ");
}
