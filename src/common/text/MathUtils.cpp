#include "common/text/MathUtils.h"

#include <cmath>

int32_t CeilPowerOfTwo(int32_t n) {
    uint32_t p = 1;
    while (p < uint32_t(n) && p < 0x80000000u) p <<= 1;
    return int32_t(p);
}

double RoundDouble(double value, int digits) {
    digits &= 15;
    if (digits == 0) return std::nearbyint(value + 1e-8);
    const double whole = std::trunc(value);
    const double fraction = value - whole;
    const double s1 = std::pow(10.0, digits <= 8 ? digits : digits - 8);
    const double s2 = digits <= 8 ? 1.0 : 1e8;
    return whole + std::nearbyint(fraction * s1 * s2 + 0.0001) / s1 / s2;
}

double RoundDoubleSym(double value, int digits) {
    return value < 0 ? -RoundDouble(-value, digits) : RoundDouble(value, digits);
}
