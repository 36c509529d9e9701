// Raw operations on blocks of bytes, words and dwords. Count is a number of elements; the caller owns
// the memory and has sized it.
#pragma once

#include <cstdint>

int32_t ScanDWord(uint32_t* buf, int32_t count, uint32_t value);

// Binary search in an ascending array; true when found. index = the match or the insertion point.
bool BinSearchByte(const uint8_t* buf, int32_t count, uint8_t value, int32_t& index);
bool BinSearchWord(const uint16_t* buf, int32_t count, uint16_t value, int32_t& index);
bool BinSearchDWord(const uint32_t* buf, int32_t count, uint32_t value, int32_t& index);
bool BinSearchChar(const int8_t* buf, int32_t count, int8_t value, int32_t& index);
bool BinSearchSmallInt(const int16_t* buf, int32_t count, int16_t value, int32_t& index);
bool BinSearchInt(const int32_t* buf, int32_t count, int32_t value, int32_t& index);

void FillWords(uint16_t* buf, int32_t count, uint16_t value);
void FillDWords(uint32_t* buf, int32_t count, uint32_t value);
// -1, 0 or 1 at the first difference.
int CompareDWords(const uint32_t* a, const uint32_t* b, int32_t count);
int CompareInts(const int32_t* a, const int32_t* b, int32_t count);

bool TestBit(const void* buf, int32_t bit);
// Sets or clears the bit; returns its old state.
bool ChangeBit(void* buf, int32_t bit, bool set);
uint8_t ByteAtPos(const uint8_t* buf, int32_t len, int32_t pos);

// The memory must already hold count + insCount elements.
void InsertDWords(uint32_t* buf, int32_t count, int32_t index, uint32_t value, int32_t insCount);
void DeleteDWords(uint32_t* buf, int32_t count, int32_t index, int32_t delCount);
// Moves one element, shifting the ones between.
void MoveDWord(uint32_t* buf, int32_t count, int32_t fromIndex, int32_t toIndex);
void ExchangeDWord(uint32_t* buf, int32_t count, int32_t index1, int32_t index2);
// The block [fromIndex, fromIndex + blockCount) ends up starting at toIndex; the indexes are checked
// by the caller.
void MoveDWordBlock(uint32_t* buf, int32_t fromIndex, int32_t toIndex, int32_t blockCount);
// Swaps two blocks that do not overlap.
void ExchangeDWordBlocks(uint32_t* buf, int32_t index1, int32_t index2, int32_t blockCount);

// In place, middle element as pivot, no allocation.
void QuickSortDWords(uint32_t* buf, int32_t count);
void QuickSortInts(int32_t* buf, int32_t count);
