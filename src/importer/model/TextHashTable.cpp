/*
 * Keeps the entries in one vector and links them into chains by index, so growing rebuilds only
 * the chain heads and links. Put finds, replaces, adds and removes in a single walk; a removed
 * slot goes to the free list and is reused before the vector grows. The values are pointers that
 * the table stores but never deletes.
 */
#include "importer/model/TextHashTable.h"

namespace {
inline wchar_t Fold(wchar_t c) noexcept { return c >= L'a' && c <= L'z' ? wchar_t(c - 32) : c; }
} // namespace

// Must fold exactly as SameKey does, or equal keys would land in different chains.
uint32_t TTextHashTable::Hash(StringView key) noexcept {
    uint32_t h = 0;
    for (wchar_t c : key) h = h * 31 + uint32_t(Fold(c));
    return h;
}

bool TTextHashTable::SameKey(StringView a, StringView b) noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

void* TTextHashTable::Find(StringView key) const noexcept {
    if (FTable.empty()) return nullptr;
    const uint32_t h = Hash(key);
    for (int32_t i = FTable[h % FTable.size()]; i >= 0; i = FEntries[size_t(i)].FNext) {
        const TTextHashTableEntry& e = FEntries[size_t(i)];
        if (e.FHash == h && SameKey(e.FKey, key)) return e.FValue;
    }
    return nullptr;
}

void TTextHashTable::Grow() {
    const size_t capacity = FTable.empty() ? 256 : FTable.size() * 2;
    std::vector<int32_t> table(capacity, -1);
    for (int32_t head : FTable)
        for (int32_t i = head; i >= 0;) {
            TTextHashTableEntry& e = FEntries[size_t(i)];
            // The link is overwritten next, so the rest of the old chain is kept first.
            const int32_t next = e.FNext;
            e.FNext = table[e.FHash % capacity];
            table[e.FHash % capacity] = i;
            i = next;
        }
    FTable.swap(table);
}

void* TTextHashTable::Put(StringView key, void* value) {
    if (value) {
        // Grows at three quarters full: with 256 heads, at 192 entries. This must happen before
        // head is taken, since swapping the table would leave that reference dangling.
        if (size_t(FCount) * 4 >= FTable.size() * 3) Grow();
    } else if (FTable.empty()) {
        return nullptr;
    }
    const uint32_t h = Hash(key);
    int32_t& head = FTable[h % FTable.size()];
    // link points at the place that holds the index, be it the head or an earlier entry, so
    // removal is the same for both.
    for (int32_t* link = &head; *link >= 0; link = &FEntries[size_t(*link)].FNext) {
        TTextHashTableEntry& e = FEntries[size_t(*link)];
        if (e.FHash != h || !SameKey(e.FKey, key)) continue;
        void* old = e.FValue;
        if (value) {
            if (!FOverrideExists) return value;
            e.FKey.assign(key);
            e.FValue = value;
            return old;
        }
        const int32_t index = *link;
        *link = e.FNext;
        e.FKey.clear();
        FFree.push_back(index);
        --FCount;
        return old;
    }
    if (!value) return nullptr;
    int32_t index;
    if (!FFree.empty()) {
        index = FFree.back();
        FFree.pop_back();
        FEntries[size_t(index)] = {h, String(key), value, head};
    } else {
        index = int32_t(FEntries.size());
        FEntries.push_back({h, String(key), value, head});
    }
    head = index;
    ++FCount;
    return nullptr;
}

void TTextHashTable::Clear() noexcept {
    FTable.clear();
    FEntries.clear();
    FFree.clear();
    FCount = 0;
}
