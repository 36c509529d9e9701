/*
 * Checks matrix product, inversion and least squares against small cases worked by hand, along
 * with the errors raised for shapes that do not fit. Results come back through reference
 * arguments, which the tests reuse from call to call.
 */
#include "common/math/LinearMath.h"

#include <gtest/gtest.h>

#include "support/Expect.h"

TEST(LinearMath, MultiplyChecksShapes) {
    const TMatrix a = {{1, 2, 3}, {4, 5, 6}};
    TMatrix c;
    EXPECT_RAISES(MultiplyMatrix(a, a, c), EVMError, L"矩阵阶数不符，无法相乘");
    MultiplyMatrix(a, {{1}, {0}, {2}}, c);
    // 1x1 + 2x0 + 3x2 = 7 and 4x1 + 5x0 + 6x2 = 16.
    EXPECT_EQ(c, (TMatrix{{7}, {16}}));
}

TEST(LinearMath, Invert) {
    TMatrix b;
    // A pivot as small as 1e-11 counts as zero; a singular matrix is reported by the return value,
    // not by an error.
    EXPECT_FALSE(InvertMatrix({{1e-11}}, b));
    EXPECT_FALSE(InvertMatrix({{1, 2}, {2, 4}}, b));
    EXPECT_RAISES(InvertMatrix({{1, 2}}, b), EVMError, L"矩阵行列数不相同，无法求逆");

    // The zero at the top left rules it out as the first pivot, so an exchange is needed.
    ASSERT_TRUE(InvertMatrix({{0, 2}, {3, 0}}, b));
    EXPECT_DOUBLE_EQ(b[0][0], 0);
    EXPECT_DOUBLE_EQ(b[0][1], 1.0 / 3);
    EXPECT_DOUBLE_EQ(b[1][0], 0.5);
    EXPECT_DOUBLE_EQ(b[1][1], 0);

    // Non-symmetric, needing both row and column exchanges.
    const TMatrix a = {{1, 2, 0}, {0, 1, 7}, {4, 0, 1}};
    ASSERT_TRUE(InvertMatrix(a, b));
    TMatrix product;
    MultiplyMatrix(a, b, product);
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j) EXPECT_NEAR(product[i][j], i == j ? 1 : 0, 1e-12) << i << "," << j;
}

TEST(LinearMath, LeastSquares) {
    TVector coeffs;
    double mean, fit, total;
    EXPECT_RAISES(SolveLeastSquares({1, 2}, {{1, 2, 3}, {4, 5, 6}}, coeffs, mean, fit, total), EVMError,
                  L"方程数少于变量个数，无法求解");
    EXPECT_RAISES(SolveLeastSquares({1, 2, 3}, {{1}, {2}}, coeffs, mean, fit, total), EVMError,
                  L"方程数少于变量个数，无法求解");
    EXPECT_RAISES(SolveLeastSquares({1, 2}, {{0}, {0}}, coeffs, mean, fit, total), EVMError, L"方程组无法求解");

    // The slope is (-1x1 + 1x5) / 2 = 2 around a mean of 3, and the total is 4 + 0 + 4 = 8.
    const TMatrix x = {{-1}, {0}, {1}};
    EXPECT_DOUBLE_EQ(SolveLeastSquares({1, 3, 5}, x, coeffs, mean, fit, total), 1.0);
    ASSERT_EQ(coeffs.size(), 1u);
    EXPECT_DOUBLE_EQ(coeffs[0], 2);
    EXPECT_DOUBLE_EQ(mean, 3);
    EXPECT_DOUBLE_EQ(total, 8);
    EXPECT_DOUBLE_EQ(fit, 8 - 27); // S - n x Mean^2, S being 8

    // Equal values have no spread, so the total is zero and a ratio over it would be undefined; 1
    // is expected all the same.
    EXPECT_DOUBLE_EQ(SolveLeastSquares({4, 4, 4}, x, coeffs, mean, fit, total), 1.0);
    EXPECT_DOUBLE_EQ(coeffs[0], 0);
    EXPECT_DOUBLE_EQ(total, 0);
}
