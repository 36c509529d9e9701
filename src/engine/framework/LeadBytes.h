// Lead bytes of double-byte characters in the system code page, from a table made once: cheap enough
// for every byte of a file.
#pragma once

#include <cstdint>

#include "runtime/String.h"

namespace LeadBytes {
const bool* MakeTable() noexcept;

inline bool Is(uint8_t byte) noexcept {
    static const bool* const table = MakeTable();
    return table[byte];
}

// Length of the character at text[i]: 2 for a lead byte with its trail byte, else 1.
inline size_t CharLen(AnsiView text, size_t i) noexcept { return Is(uint8_t(text[i])) && i + 1 < text.size() ? 2 : 1; }
} // namespace LeadBytes
