#include "engine/framework/LeadBytes.h"

const bool* LeadBytes::MakeTable() noexcept {
    static bool table[256];
    for (int b = 0; b < 256; ++b) table[b] = IsLeadByte(uint8_t(b));
    return table;
}
