// Codes and names of base data entries to the entries. Keys compare with ASCII letters folded to one
// case and other characters exactly; the first registration of a key keeps it unless OverrideExists.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/String.h"

class TTextHashTable {
public:
    static uint32_t Hash(StringView key) noexcept;

    void* Find(StringView key) const noexcept;
    // With a value: adds the key, or (OverrideExists) replaces its value and gives the old one;
    // without (nullptr): removes the key and gives its value. Otherwise the result is none, or the
    // given value when the key is held and not overridden.
    void* Put(StringView key, void* value);
    void Clear() noexcept;
    int32_t Count() const noexcept { return FCount; }
    bool OverrideExists() const noexcept { return FOverrideExists; }
    void SetOverrideExists(bool value) noexcept { FOverrideExists = value; }

private:
    struct TTextHashTableEntry {
        uint32_t FHash;
        String FKey;
        void* FValue;
        int32_t FNext; // index in FEntries, -1 at the end of a chain
    };
    static bool SameKey(StringView a, StringView b) noexcept;
    void Grow();

    std::vector<int32_t> FTable; // chain heads
    std::vector<TTextHashTableEntry> FEntries;
    std::vector<int32_t> FFree; // removed entries, reused
    int32_t FCount = 0;
    bool FOverrideExists = false;
};
