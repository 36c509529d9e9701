// A set of the values of an enumeration, one bit per value: TSet<TGridOption, 32>. Values are the
// enumeration's own numbers, 0 .. N-1.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

#include "runtime/Exception.h"

template <class E, size_t N> class TSet {
public:
    constexpr TSet() noexcept = default;
    TSet(std::initializer_list<E> values) {
        for (E e : values) Include(e);
    }

    bool Contains(E e) const noexcept { return Index(e) < N && FBits.test(Index(e)); }
    TSet& Include(E e) {
        VT_ASSERT(Index(e) < N);
        FBits.set(Index(e));
        return *this;
    }
    TSet& Exclude(E e) noexcept {
        if (Index(e) < N) FBits.reset(Index(e));
        return *this;
    }
    bool Empty() const noexcept { return FBits.none(); }
    size_t Count() const noexcept { return FBits.count(); }

    TSet& operator+=(const TSet& other) noexcept { return FBits |= other.FBits, *this; }
    TSet& operator-=(const TSet& other) noexcept { return FBits &= ~other.FBits, *this; }
    TSet& operator*=(const TSet& other) noexcept { return FBits &= other.FBits, *this; }
    friend TSet operator+(TSet a, const TSet& b) noexcept { return a += b; }
    friend TSet operator-(TSet a, const TSet& b) noexcept { return a -= b; }
    friend TSet operator*(TSet a, const TSet& b) noexcept { return a *= b; }
    friend bool operator==(const TSet& a, const TSet& b) noexcept { return a.FBits == b.FBits; }
    // True when every value of `a` is in `b`.
    friend bool operator<=(const TSet& a, const TSet& b) noexcept { return (a.FBits & ~b.FBits).none(); }

    // The bits as stored in files and passed to the system: value v is bit v. Bits past N are dropped.
    uint64_t Bits() const noexcept requires(N <= 64) { return FBits.to_ullong(); }
    static TSet FromBits(uint64_t bits) noexcept requires(N <= 64) {
        TSet s;
        s.FBits = std::bitset<N>(bits);
        return s;
    }

private:
    static size_t Index(E e) noexcept { return size_t(e); }
    std::bitset<N> FBits;
};
