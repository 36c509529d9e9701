#include "common/collections/ArrayPrimitives.h"

#include <algorithm>
#include <cstring>

namespace {

template <class T> bool BinSearch(const T* buf, int32_t count, T value, int32_t& index) {
    int32_t lo = 0, hi = count;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (buf[mid] < value)
            lo = mid + 1;
        else if (value < buf[mid])
            hi = mid;
        else {
            index = mid;
            return true;
        }
    }
    index = lo;
    return false;
}

template <class T> int CompareBlocks(const T* a, const T* b, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// Hoare partition around the middle element; recursion on the smaller side keeps the stack shallow.
template <class T> void QuickSort(T* buf, int32_t lo, int32_t hi) {
    while (lo < hi) {
        const T pivot = buf[lo + (hi - lo) / 2];
        int32_t i = lo, j = hi;
        while (i <= j) {
            while (buf[i] < pivot) ++i;
            while (pivot < buf[j]) --j;
            if (i <= j) std::swap(buf[i++], buf[j--]);
        }
        if (j - lo < hi - i) {
            QuickSort(buf, lo, j);
            lo = i;
        } else {
            QuickSort(buf, i, hi);
            hi = j;
        }
    }
}

} // namespace

int32_t ScanDWord(uint32_t* buf, int32_t count, uint32_t value) {
    if (count <= 0) return -1;
    // The sought value stands in the last slot, so the loop needs no bounds test.
    const uint32_t last = buf[count - 1];
    buf[count - 1] = value;
    int32_t i = 0;
    while (buf[i] != value) ++i;
    buf[count - 1] = last;
    if (i < count - 1 || last == value) return i;
    return -1;
}

bool BinSearchByte(const uint8_t* buf, int32_t count, uint8_t value, int32_t& index) {
    return BinSearch(buf, count, value, index);
}
bool BinSearchWord(const uint16_t* buf, int32_t count, uint16_t value, int32_t& index) {
    return BinSearch(buf, count, value, index);
}
bool BinSearchDWord(const uint32_t* buf, int32_t count, uint32_t value, int32_t& index) {
    return BinSearch(buf, count, value, index);
}
bool BinSearchChar(const int8_t* buf, int32_t count, int8_t value, int32_t& index) {
    return BinSearch(buf, count, value, index);
}
bool BinSearchSmallInt(const int16_t* buf, int32_t count, int16_t value, int32_t& index) {
    return BinSearch(buf, count, value, index);
}
bool BinSearchInt(const int32_t* buf, int32_t count, int32_t value, int32_t& index) {
    return BinSearch(buf, count, value, index);
}

void FillWords(uint16_t* buf, int32_t count, uint16_t value) {
    if (count > 0) std::fill_n(buf, count, value);
}
void FillDWords(uint32_t* buf, int32_t count, uint32_t value) {
    if (count > 0) std::fill_n(buf, count, value);
}

int CompareDWords(const uint32_t* a, const uint32_t* b, int32_t count) { return CompareBlocks(a, b, count); }
int CompareInts(const int32_t* a, const int32_t* b, int32_t count) { return CompareBlocks(a, b, count); }

bool TestBit(const void* buf, int32_t bit) {
    return (static_cast<const uint8_t*>(buf)[uint32_t(bit) >> 3] >> (bit & 7)) & 1;
}

bool ChangeBit(void* buf, int32_t bit, bool set) {
    uint8_t& byte = static_cast<uint8_t*>(buf)[uint32_t(bit) >> 3];
    const uint8_t mask = uint8_t(1u << (bit & 7));
    const bool old = byte & mask;
    byte = set ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
    return old;
}

uint8_t ByteAtPos(const uint8_t* buf, int32_t len, int32_t pos) { return pos >= 0 && pos < len ? buf[pos] : 0; }

void InsertDWords(uint32_t* buf, int32_t count, int32_t index, uint32_t value, int32_t insCount) {
    if (insCount <= 0) return;
    std::memmove(buf + index + insCount, buf + index, size_t(count - index) * 4);
    std::fill_n(buf + index, insCount, value);
}

void DeleteDWords(uint32_t* buf, int32_t count, int32_t index, int32_t delCount) {
    if (delCount <= 0) return;
    std::memmove(buf + index, buf + index + delCount, size_t(count - index - delCount) * 4);
}

void MoveDWord(uint32_t* buf, int32_t, int32_t fromIndex, int32_t toIndex) {
    MoveDWordBlock(buf, fromIndex, toIndex, 1);
}

void ExchangeDWord(uint32_t* buf, int32_t, int32_t index1, int32_t index2) { std::swap(buf[index1], buf[index2]); }

void MoveDWordBlock(uint32_t* buf, int32_t fromIndex, int32_t toIndex, int32_t blockCount) {
    if (blockCount <= 0 || fromIndex == toIndex) return;
    if (toIndex < fromIndex)
        std::rotate(buf + toIndex, buf + fromIndex, buf + fromIndex + blockCount);
    else
        std::rotate(buf + fromIndex, buf + fromIndex + blockCount, buf + toIndex + blockCount);
}

void ExchangeDWordBlocks(uint32_t* buf, int32_t index1, int32_t index2, int32_t blockCount) {
    if (blockCount > 0) std::swap_ranges(buf + index1, buf + index1 + blockCount, buf + index2);
}

void QuickSortDWords(uint32_t* buf, int32_t count) {
    if (count > 1) QuickSort(buf, 0, count - 1);
}
void QuickSortInts(int32_t* buf, int32_t count) {
    if (count > 1) QuickSort(buf, 0, count - 1);
}
