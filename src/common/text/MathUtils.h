// Integer and floating-point helpers and the rounding used by number texts and allocation sizes.
#pragma once

#include <cstdint>

inline int32_t IntMin(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t IntMax(int32_t a, int32_t b) { return a > b ? a : b; }
inline float SingleMin(float a, float b) { return a > b ? b : a; }

// The smallest power of two >= n (1 for n <= 1).
int32_t CeilPowerOfTwo(int32_t n);

// n rounded up to a multiple of 16 (n <= 512), 64 (513 .. 16384) or 256 (above): the growth steps of
// the foundation's arrays.
constexpr int32_t RoundAllocSize(int32_t n) {
    return n <= 512 ? (n + 15) & ~15 : n <= 16384 ? (n + 63) & ~63 : (n + 255) & ~255;
}

// Rounds to `digits` decimals (only its low four bits count), halves to even after a small upward
// nudge, so that 1.005 rounds to 1.01.
double RoundDouble(double value, int digits);
// RoundDouble of the absolute value with the sign put back: -2.5 rounds to -3.
double RoundDoubleSym(double value, int digits);
inline void RoundDoubleVar(double& value, int digits) { value = RoundDoubleSym(value, digits); }
