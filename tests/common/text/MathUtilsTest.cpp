/*
 * Checks the integer size helpers and the decimal rounding helpers against fixed values, mostly at
 * the edges where a step or a half changes the result.
 */
#include <gtest/gtest.h>

#include "common/text/MathUtils.h"

TEST(MathUtils, AllocationSteps) {
    struct Case {
        int32_t n, rounded;
    } cases[] = {{0, 0},     {1, 16},    {16, 16},       {17, 32},      {512, 512},
                 {513, 576}, {600, 640}, {16384, 16384}, {16385, 16640}};
    // The step grows with the size: 17 goes to 32, 513 to 576 (a multiple of 64) and 16385 to
    // 16640 (a multiple of 256).
    for (const Case& c : cases) EXPECT_EQ(RoundAllocSize(c.n), c.rounded) << c.n;
    struct Pow {
        uint32_t n, p;
    } powers[] = {{1, 1}, {2, 2}, {3, 4}, {4096, 4096}, {4097, 8192}, {0x40000001u, 0x80000000u}};
    // 0x80000000 is negative as int32_t, so the result is compared as unsigned.
    for (const Pow& c : powers) EXPECT_EQ(uint32_t(CeilPowerOfTwo(int32_t(c.n))), c.p) << c.n;
}

TEST(MathUtils, Rounding) {
    EXPECT_EQ(RoundDoubleSym(-2.5, 0), -3.0);
    EXPECT_EQ(RoundDouble(2.5, 0), 3.0);
    // The double nearest 1.005 lies slightly below it, so rounding the exact stored value would
    // give 1.00.
    EXPECT_DOUBLE_EQ(RoundDouble(1.005, 2), 1.01);
    EXPECT_DOUBLE_EQ(RoundDoubleSym(-1.005, 2), -1.01);
    EXPECT_DOUBLE_EQ(RoundDouble(3.14159265, 4), 3.1416);
    EXPECT_DOUBLE_EQ(RoundDouble(0.123456789012, 10), 0.1234567890);
    EXPECT_DOUBLE_EQ(RoundDouble(7.25, 16), 7.0); // only the low four bits of the digits count
    double v = -0.126;
    RoundDoubleVar(v, 2);
    EXPECT_DOUBLE_EQ(v, -0.13);
    EXPECT_EQ(IntMin(3, -4), -4);
    EXPECT_EQ(IntMax(3, -4), 3);
}
