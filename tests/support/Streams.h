// Saved bytes: what a memory stream holds, an int32 among them, a memory stream filled with given bytes,
// and copies damaged as storage and copying damage them, for the tests that a loader either loads what it is given or
// raises one of our errors.
#pragma once

#include <cstdint>
#include <cstring>
#include <random>

#include "runtime/Stream.h"

inline AnsiString Contents(TMemoryStream& s) {
    return AnsiString(static_cast<const char*>(s.Memory()), size_t(s.GetSize()));
}

// The little-endian int32 at offset `at` of saved bytes.
inline int32_t IntAt(AnsiView bytes, size_t at) {
    int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// Replaces what `s` holds with `bytes` and rewinds it.
inline void SetContents(TMemoryStream& s, AnsiView bytes) {
    s.SetSize(int64_t(bytes.size()));
    if (!bytes.empty()) std::memcpy(s.Memory(), bytes.data(), bytes.size());
    s.SetPosition(0);
}

// `bytes` cut short on odd rounds, with one bit flipped on even rounds.
inline AnsiString Damaged(AnsiString bytes, int round, std::mt19937& rng) {
    if (round % 2)
        bytes.resize(rng() % bytes.size());
    else
        bytes[rng() % bytes.size()] ^= char(1 << (rng() % 8));
    return bytes;
}
