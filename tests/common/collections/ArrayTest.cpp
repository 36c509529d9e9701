/*
 * Covers an array of 32-bit slots that can be read as signed, unsigned or pointer values, and a
 * keyed array whose items carry a fixed-size payload. Most cases fill an array, run one operation
 * and compare the result with a plain vector. Methods with the s prefix rely on ascending order,
 * so their input is given sorted, and a random run checks them against a sorted std::vector. The
 * stream tests fix the stored bytes and then feed in wrong tags, impossible counts and damaged
 * data.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "common/collections/CommonArray.h"
#include "common/collections/CustomArray.h"
#include "support/Expect.h"
#include "support/Streams.h"

namespace {

std::vector<int32_t> Values(const T32bArray& a) {
    std::vector<int32_t> v;
    v.reserve(size_t(a.Count()));
    for (int32_t i = 0; i < a.Count(); ++i) v.push_back(a.Items(i));
    return v;
}

// Keeps the given order and does not sort, so lists meant for the s-prefixed methods must be
// ascending already.
void Fill(T32bArray& a, std::initializer_list<int32_t> values) {
    a.Clear();
    for (int32_t v : values) a.Add(v);
}

using V = std::vector<int32_t>;

} // namespace

TEST(SlotArray, CountAndCapacity) {
    TCommonArray a;
    a.SetCount(5);
    EXPECT_EQ(Values(a), V(5, 0));
    // Capacity is rounded up in steps that widen with size: 11 spare slots for 5, 40 for 600 and
    // 224 for 20000.
    EXPECT_EQ(a.Capacity(), 16);
    a.SetCount(600);
    EXPECT_EQ(a.Capacity(), 640);
    a.SetCount(20000);
    EXPECT_EQ(a.Capacity(), 20224);
    a.SetCapacity(10); // below Count: ignored
    EXPECT_EQ(a.Capacity(), 20224);
    // The count is cut to the elements that exist, and the true flag also trims the capacity to
    // the 5 that remain.
    a.Delete(5, 30000, true);
    EXPECT_EQ(a.Count(), 5);
    EXPECT_EQ(a.Capacity(), 5);
    a.Clear(true);
    EXPECT_EQ(a.Capacity(), 0);
    EXPECT_EQ(CountOf(nullptr), 0);
}

TEST(SlotArray, IndexErrors) {
    TCommonArray a;
    Fill(a, {1, 2, 3});
    // Insert accepts an index equal to Count and appends. Delete and Move refuse that same index,
    // as no element is there.
    a.Insert(3, 9);
    EXPECT_EQ(Values(a), (V{1, 2, 3, 9}));
    EXPECT_RAISES(a.Insert(5, 9), EDynArrError, L"DA下标〖5〗非法");
    EXPECT_RAISES(a.Items(-1), EDynArrError, L"DA下标〖-1〗非法");
    EXPECT_RAISES(a.Delete(4), EDynArrError, L"DA下标〖4〗非法");
    EXPECT_RAISES(a.Move(0, 4), EDynArrError, L"DA下标〖4〗非法");
    EXPECT_RAISES(a.IncElem(7), EDynArrError, L"DA下标〖7〗非法");
    EXPECT_RAISES(a.AddRange(5, 4), EDynArrError, L"DA下标〖4〗非法");
    TCommonArray empty;
    // On an empty array the last index is Count - 1 = -1, which is what the error reports.
    EXPECT_RAISES(empty.Pop(), EDynArrError, L"DA下标〖-1〗非法");
    EXPECT_RAISES(empty.Last(), EDynArrError, L"DA下标〖-1〗非法");
    // Three elements from slot 2 would need slot 4, but the last slot is 3; copying does not grow
    // the array.
    EXPECT_RAISES(a.CopyFrom(a, 0, 2, 3), EDynArrError, L"目标区域超出范围");
}

TEST(SlotArray, SortedOperations) {
    TCommonArray a;
    Fill(a, {1, 3, 5, 5, 7});
    EXPECT_EQ(a.sAdd(5), 3);
    EXPECT_EQ(Values(a), (V{1, 3, 5, 5, 5, 7}));
    // Which of the equal elements is reported is left open, so the test checks the value at the
    // index, not the index itself.
    const int32_t at = a.sAddNoDup(5);
    EXPECT_EQ(a.Items(at), 5);
    EXPECT_EQ(a.Count(), 6);

    int32_t index = -9;
    Fill(a, {1, 3, 5});
    // A miss yields the insertion point: 4 belongs at index 2, between 3 and 5.
    EXPECT_FALSE(a.FindFirst(4, index));
    EXPECT_EQ(index, 2);
    Fill(a, {5, 5, 5});
    EXPECT_TRUE(a.FindLast(5, index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(a.FindFirst(5, index));
    EXPECT_EQ(index, 0);

    // Every value of the range goes, both 6s included.
    Fill(a, {1, 3, 4, 6, 6, 8});
    a.sRemoveElemsInRange(3, 6);
    EXPECT_EQ(Values(a), (V{1, 8}));
    Fill(a, {1, 3, 4, 6, 6, 8});
    a.RemoveElemsInRange(3, 6);
    EXPECT_EQ(Values(a), (V{1, 8}));
    Fill(a, {1, 3, 4, 6, 8});
    a.sRemoveElemsGE(4);
    EXPECT_EQ(Values(a), (V{1, 3}));
    Fill(a, {1, 3, 4, 6});
    // Adds 10 to each value from 4 upward: 4 becomes 14 and 6 becomes 16. Raising the tail keeps
    // the order intact.
    a.sAdjustElemsGE(4, 10);
    EXPECT_EQ(Values(a), (V{1, 3, 14, 16}));
    Fill(a, {2, 5, 5, 5, 9});
    a.sRemoveAll(5);
    EXPECT_EQ(Values(a), (V{2, 9}));
}

TEST(SlotArray, ViewsDecideTheOrder) {
    TCommonArray a;
    a.Add(0xFFFFFFFFu);
    a.Add(1u);
    // The same slot is the largest value when read as unsigned and -1 when signed, so the two
    // sorts give opposite orders. A binary search must use the view the array was last sorted by.
    a.Sort<uint32_t>();
    EXPECT_EQ(a.Items1(0), 1u);
    EXPECT_EQ(a.Last1(), 0xFFFFFFFFu);
    a.Sort();
    EXPECT_EQ(a.First(), -1);
    int32_t index;
    EXPECT_TRUE(a.Find(-1, index));
    EXPECT_FALSE(a.Find(0xFFFFFFFFu, index)); // unsorted in the unsigned order: not found

    int x = 0, y = 0;
    TCommonArray pointers;
    pointers.Add(&x);
    pointers.Add(&y);
    EXPECT_EQ(pointers.Items2(1), &y);
    EXPECT_EQ(pointers.Items3<int>(0), &x);
    EXPECT_EQ(pointers.IndexOf(&y), 1);
    EXPECT_EQ(pointers.Remove(&x), 0);
    EXPECT_EQ(pointers.First3<int>(), &y);
}

TEST(SlotArray, BlockOperations) {
    TCommonArray a;
    Fill(a, {1, 2, 3, 4});
    // Copies the 2 elements from index 0 twice and inserts them at index 4.
    a.Duplicate(0, 2, 2, 4);
    EXPECT_EQ(Values(a), (V{1, 2, 3, 4, 1, 2, 1, 2}));
    Fill(a, {1, 2, 3, 4});
    a.Duplicate(2, 2, 1, 0); // the block lies after the insert point
    EXPECT_EQ(Values(a), (V{3, 4, 1, 2, 3, 4}));
    // Index 1 lies inside the copied block 0..2, so inserting there would split the source.
    EXPECT_RAISES(a.Duplicate(0, 3, 1, 1), EDynArrError, L"插入区域不能在复制范围之内");

    const struct {
        int32_t from, to, count;
        V expected;
    } moves[] = {
        {0, 3, 2, {3, 4, 5, 1, 2}},
        {3, 0, 2, {4, 5, 1, 2, 3}},
        {0, 1, 3, {1, 2, 3, 4, 5}}, // target inside: nothing
        {1, 3, 9, {1, 4, 5, 2, 3}}, // cut to the end
    };
    // The target is the index where the block starts after the move. In the last case just two
    // slots exist from index 3 on, so the count of 9 becomes 2 and the elements 2, 3 move.
    for (const auto& m : moves) {
        Fill(a, {1, 2, 3, 4, 5});
        a.Move(m.from, m.to, m.count);
        EXPECT_EQ(Values(a), m.expected) << m.from << "->" << m.to;
    }
    Fill(a, {1, 2, 3, 4, 5});
    a.Exchange(0, 3, 2);
    EXPECT_EQ(Values(a), (V{4, 5, 3, 1, 2}));
    a.Exchange(0, 1, 2); // overlapping: nothing
    EXPECT_EQ(Values(a), (V{4, 5, 3, 1, 2}));

    // Finds the first element that differs from the value: slot 0 holds 4, so the answer is 1.
    EXPECT_EQ(a.SearchMismatch(0, 4), 1);
    Fill(a, {7, 7, 7});
    EXPECT_EQ(a.SearchMismatch(0, 7), -1);
    Fill(a, {7, 7, -8});
    EXPECT_EQ(a.SearchMismatch(0, 7), 2);
    EXPECT_EQ(a.Search(1, 7), 1);
    EXPECT_EQ(a.Search(3, 7), -1);

    // The copy starts at index 1 and keeps the dynamic type, even though it is returned through a
    // base pointer.
    auto copy = a.MakeCopy(1);
    EXPECT_NE(dynamic_cast<TCommonArray*>(copy.get()), nullptr);
    EXPECT_EQ(Values(*copy), (V{7, -8}));
}

TEST(SlotArray, SetOperations) {
    TCommonArray a, b, d;
    Fill(a, {5, 1, 5, 3});
    Fill(b, {3, 4, 4, 9});
    // The flag says whether the arrays are sorted. Only missing values are added, and 4 just once
    // although b holds it twice; the two 5s already in a stay.
    a.AddArray(b, false);
    EXPECT_EQ(Values(a), (V{5, 1, 5, 3, 4, 9}));
    a.SubArray(b, false);
    EXPECT_EQ(Values(a), (V{5, 1, 5}));
    a.ListDistinctValue(d);
    EXPECT_EQ(Values(d), (V{1, 5}));
    EXPECT_EQ(a.CountDistinctValue(), 2);
    Fill(a, {5, 1, 3, 9, 4});
    // Keeps the values that also occur in b, in a's own order.
    a.MulArray(b);
    EXPECT_EQ(Values(a), (V{3, 9, 4}));
    // Sorts as well as removing duplicates, which the sorted AddArray below depends on.
    a.RemoveDuplicateValues();
    EXPECT_EQ(Values(a), (V{3, 4, 9}));
    Fill(b, {4, 5});
    a.AddArray(b, true);
    EXPECT_EQ(Values(a), (V{3, 4, 5, 9}));
    a.AdjustElemsGE(5, 100);
    EXPECT_EQ(Values(a), (V{3, 4, 105, 109}));
    a.RemoveElemsGE(105);
    EXPECT_EQ(Values(a), (V{3, 4}));
    // Returns the index of the first value added; both ends of the range are included.
    EXPECT_EQ(a.AddRange(10, 12), 2);
    EXPECT_EQ(Values(a), (V{3, 4, 10, 11, 12}));
}

TEST(SlotArray, SortedOperationsMatchAModel) {
    std::mt19937 rng(11);
    TCommonArray a;
    std::vector<int32_t> model;
    for (int step = 0; step < 3000; ++step) {
        // Just 40 different values are drawn, so duplicates are frequent and runs of equal
        // elements get exercised.
        const int32_t v = int32_t(rng() % 40) - 20;
        switch (rng() % 4) {
        case 0:
        case 1: a.sAdd(v), model.insert(std::upper_bound(model.begin(), model.end(), v), v); break;
        // One occurrence is removed per call, so the model erases a single element too. Equal
        // integers look alike, so it does not matter which one goes.
        case 2: {
            const auto at = std::lower_bound(model.begin(), model.end(), v);
            EXPECT_EQ(a.sRemove(v) >= 0, at != model.end() && *at == v);
            if (at != model.end() && *at == v) model.erase(at);
            break;
        }
        default: {
            const int32_t hi = v + int32_t(rng() % 5);
            a.sRemoveElemsInRange(v, hi);
            std::erase_if(model, [&](int32_t x) { return x >= v && x <= hi; });
        }
        }
        ASSERT_EQ(Values(a), model) << step;
    }
}

TEST(CommonArray, StreamForm) {
    TCommonArray a;
    TMemoryStream s;
    a.SaveToStream(s);
    ASSERT_EQ(s.GetSize(), 8);
    EXPECT_EQ(std::memcmp(s.Memory(), "\x01\x00\x11\x00\x00\x00\x00\x00", 8), 0);

    Fill(a, {1, -2, 3});
    TMemoryStream t;
    a.SaveToStream(t);
    t.SetPosition(0);
    TCommonArray b;
    b.LoadFromStream(t);
    EXPECT_TRUE(b.Compare(&a));
    EXPECT_EQ(b.ToString(), L"1,-2,3");
    EXPECT_EQ(b.ToString(L"; "), L"1; -2; 3");
    b.ParseString(L"4|-5", L"|");
    EXPECT_EQ(Values(b), (V{4, -5}));
    EXPECT_RAISES(b.ParseString(L"4,x"), EConvertError, L"x");

    TStringStream wrong(AnsiString("\x02\x00\x11\x00\x00\x00\x00\x00", 8));
    EXPECT_RAISES(b.LoadFromStream(wrong), EDynArrError, L"数据流读取错误，非动态数组数据");
    // Loading stops right after the 4-byte tag, before the count is read.
    EXPECT_EQ(wrong.GetPosition(), 4);
    // The count promises 268435455 elements but no data follows, so the load must raise. A
    // negative count, in contrast, loads as an empty array.
    TStringStream huge(AnsiString("\x01\x00\x11\x00\xff\xff\xff\x0f", 8));
    EXPECT_RAISES(b.LoadFromStream(huge), EDynArrError, L"268435455");
    TStringStream negative(AnsiString("\x01\x00\x11\x00\xff\xff\xff\xff", 8));
    b.LoadFromStream(negative);
    EXPECT_EQ(b.Count(), 0);
}

TEST(CommonArray, DamagedStreamsLoadOrRaise) {
    TCommonArray a;
    for (int i = 0; i < 20; ++i) a.Add(i * 7);
    TMemoryStream good;
    a.SaveToStream(good);
    const AnsiString bytes = Contents(good);
    std::mt19937 rng(3);
    for (int round = 0; round < 300; ++round) {
        const AnsiString damaged = Damaged(bytes, round, rng);
        TStringStream s(damaged);
        TCommonArray b;
        try {
            b.LoadFromStream(s);
            // 8 bytes are tag and count, so the array may not hold more data than the stream
            // really supplied.
            EXPECT_LE(b.DataSize() + 8, int32_t(damaged.size()));
        } catch (const Exception&) {
        }
    }
}

TEST(CustomArray, IntKeyArrayKeepsEqualKeysInOrder) {
    TIntKeyArray k;
    // The payload size must be set before items are added; a 4-byte key plus 4 bytes of data gives
    // an item size of 8.
    k.SetDataSize(4);
    EXPECT_EQ(k.ItemSize(), 8);
    const int32_t dataA = 0xA, dataB = 0xB, dataC = 0xC;
    k.AddData(2, &dataA);
    k.AddData(2, &dataB);
    k.AddData(1, &dataC);
    // Key 1 was added last but sorts to index 0, which moves the 2s to 1 and 2. Lookup by key
    // returns the first of them, the one added first.
    EXPECT_EQ(*static_cast<int32_t*>(k.DataPtrByKey(2)), 0xA);
    EXPECT_EQ(*static_cast<int32_t*>(k.DataPtr(2)), 0xB);
    EXPECT_EQ(k.IndexOfData(&dataC), 0);
    EXPECT_EQ(k.DataPtrByKey(3), nullptr);
    EXPECT_EQ(k.AddNoDup(2), 1);
    EXPECT_EQ(k.Count(), 3);
    // Insert places keys by position without regard to order, leaving 5, 9, 1, 2, 2, so Sort has
    // to run before keys are searched again.
    k.Insert(0, 9);
    k.Insert(0, 5);
    k.Sort();
    EXPECT_EQ((V{k.Keys(0), k.Keys(1), k.Keys(2), k.Keys(3), k.Keys(4)}), (V{1, 2, 2, 5, 9}));
    // RemoveAll returns how many items went, while Remove returns the index the item had, or -1
    // when the key is absent.
    EXPECT_EQ(k.RemoveAll(2), 2);
    EXPECT_EQ(k.Remove(5), 1);
    EXPECT_EQ(k.Remove(5), -1);
    EXPECT_RAISES(k.Delete(2), EDynArrError, L"CA下标〖2〗非法");

    TIntKeyArray copy;
    copy.Assign(k);
    EXPECT_TRUE(copy.Compare(k));
    EXPECT_EQ(copy.DataSize(), 4);
    EXPECT_EQ(copy.IndexOfData(&dataC), 0);
    TIntKeyArray unsized;
    EXPECT_RAISES(unsized.SetCount(1), EDynArrError, L"长度〖0〗非法");
}
