/*
 * Pins down search, comparison, bit, sort and move helpers on raw arrays, mostly where signed and
 * unsigned views of the same bits disagree.
 */
#include "common/collections/ArrayPrimitives.h"

#include <gtest/gtest.h>

TEST(ArrayPrimitives, ScanRestoresItsSentinel) {
    uint32_t buf[] = {4, 8, 15, 16};
    EXPECT_EQ(ScanDWord(buf, 4, 15), 2);
    EXPECT_EQ(ScanDWord(buf, 4, 16), 3);
    EXPECT_EQ(ScanDWord(buf, 4, 99), -1);
    EXPECT_EQ(ScanDWord(buf, 0, 4), -1);
    // The search for 99 missed, so this shows that the last element is intact after a miss too.
    EXPECT_EQ(buf[3], 16u);
}

TEST(ArrayPrimitives, SearchesAndBits) {
    const int32_t ints[] = {-5, -1, 3};
    int32_t index;
    EXPECT_TRUE(BinSearchInt(ints, 3, -1, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(BinSearchDWord(reinterpret_cast<const uint32_t*>(ints), 3, 2, index)); // unsigned: not sorted
    const uint8_t bytes[] = {1, 3, 200};
    // A miss still sets the index to the insertion point: 100 belongs before 200, at 2.
    EXPECT_FALSE(BinSearchByte(bytes, 3, 100, index));
    EXPECT_EQ(index, 2);
    const int8_t chars[] = {-100, 0, 3};
    EXPECT_TRUE(BinSearchChar(chars, 3, -100, index));
    EXPECT_EQ(index, 0);

    uint32_t a[] = {1, 2, 3}, b[] = {1, 0xFFFFFFFF, 0};
    // The second elements decide: 2 is below 0xFFFFFFFF unsigned, but above -1 signed.
    EXPECT_EQ(CompareDWords(a, b, 3), -1);
    EXPECT_EQ(CompareInts(reinterpret_cast<int32_t*>(a), reinterpret_cast<int32_t*>(b), 3), 1);

    uint8_t bits[2] = {};
    // ChangeBit returns the bit's former state. Bit 9 is bit 1 of byte 1, hence the value 2.
    EXPECT_FALSE(ChangeBit(bits, 9, true));
    EXPECT_TRUE(TestBit(bits, 9));
    EXPECT_EQ(bits[1], 2);
    EXPECT_TRUE(ChangeBit(bits, 9, false));
    EXPECT_EQ(ByteAtPos(bits, 2, 2), 0);

    uint32_t sorted[] = {9, 3, 7, 3, 0xFFFFFFFF, 1};
    QuickSortDWords(sorted, 6);
    EXPECT_EQ(sorted[0], 1u);
    EXPECT_EQ(sorted[5], 0xFFFFFFFFu);
    uint32_t moved[] = {1, 2, 3, 4, 5};
    MoveDWord(moved, 5, 4, 1);
    EXPECT_EQ(moved[1], 5u);
    EXPECT_EQ(moved[4], 4u);
}
