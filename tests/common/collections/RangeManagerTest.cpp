/*
 * Checks a set of int32 values held as inclusive ranges that stay sorted, disjoint and separated
 * by at least one free value. Including a range merges it with whatever it overlaps or touches,
 * excluding one may split a range in two, and requesting a length takes the lowest free stretch
 * from 0 up. The set can also be compared with another set or a single range, and stored as two
 * arrays, starts before ends. A random run compares all of this with a std::set of single values,
 * which is slow but simple.
 */
#include "common/collections/RangeManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "support/Expect.h"
#include "support/Streams.h"

namespace {

using Ranges = std::vector<std::pair<int32_t, int32_t>>;

Ranges Of(const TRangeManager& r) {
    Ranges out;
    for (int32_t i = 0; i < r.Count(); ++i) out.emplace_back(r.GetRangeStart(i), r.GetRangeEnd(i));
    return out;
}

void Fill(TRangeManager& r, const Ranges& ranges) {
    r.Clear();
    for (auto [a, b] : ranges) r.IncludeRange(a, b);
}

} // namespace

TEST(RangeManager, IncludeAndExcludeMerge) {
    TRangeManager r;
    // Ends are inclusive, so 1..3 and 4..6 leave no gap (3 + 1 = 4) and become one range.
    Fill(r, {{1, 3}, {4, 6}});
    EXPECT_EQ(Of(r), (Ranges{{1, 6}}));
    Fill(r, {{1, 3}, {7, 9}, {5, 5}});
    EXPECT_EQ(Of(r), (Ranges{{1, 3}, {5, 5}, {7, 9}}));
    // 4..6 touches 1..3 and 7..9 and covers 5..5, so three ranges collapse into one.
    r.IncludeRange(4, 6);
    EXPECT_EQ(Of(r), (Ranges{{1, 9}}));
    r.ExcludeRange(4, 5);
    EXPECT_EQ(Of(r), (Ranges{{1, 3}, {6, 9}}));
    // Bounds may come in either order: 20, 0 means 0..20 and clears the set.
    r.ExcludeRange(20, 0);
    EXPECT_EQ(r.Count(), 0);
    r.IncludeRange(9, 2);
    EXPECT_EQ(Of(r), (Ranges{{2, 9}}));
    // The variants ending in 1 take a start and a length; a length of zero or less changes
    // nothing.
    r.IncludeRange1(20, 0);
    r.ExcludeRange1(2, -1);
    EXPECT_EQ(Of(r), (Ranges{{2, 9}}));

    Fill(r, {{1, 3}, {4, 6}});
    EXPECT_TRUE(r.InRange(3));
    Fill(r, {{4, 6}});
    EXPECT_FALSE(r.InRange(3));
    // At the limits of int32, start - 1 and end + 1 cannot be represented. Both ranges must still
    // be stored without wrapping round or merging with 4..6.
    r.IncludeRange(INT32_MIN, INT32_MIN + 1);
    r.IncludeRange(INT32_MAX - 1, INT32_MAX);
    EXPECT_TRUE(r.InRange(INT32_MAX));
    EXPECT_EQ(r.Count(), 3);
}

TEST(RangeManager, RequestRangeIsFirstFit) {
    TRangeManager r;
    Fill(r, {{0, 1}, {3, 9}});
    // The hole at 2 is one value wide, too small for 4, so 10..13 is taken and joins 3..9. A
    // request for 1 does fit the hole and closes it.
    EXPECT_EQ(r.RequestRange(4), 10);
    EXPECT_EQ(Of(r), (Ranges{{0, 1}, {3, 13}}));
    Fill(r, {{0, 1}, {3, 9}});
    EXPECT_EQ(r.RequestRange(1), 2);
    EXPECT_EQ(Of(r), (Ranges{{0, 9}}));
    TRangeManager empty;
    EXPECT_EQ(empty.RequestRange(3), 0);
    // 0..1 is free and just long enough before 2..4.
    Fill(r, {{-9, -5}, {2, 4}});
    EXPECT_EQ(r.QueryRequestRange(2), 0); // ranges below 0 leave the start at 0
}

TEST(RangeManager, Relations) {
    const struct {
        int32_t s1, e1, s2, e2;
        TSetRelationships expected;
    } cases[] = {{1, 10, 3, 5, srInclude},
                 {3, 5, 1, 10, srIncludedBy},
                 {1, 5, 1, 5, srEqual},
                 {1, 5, 4, 9, srWithIntersection},
                 {1, 5, 6, 9, srNoIntersection}};
    // Each row is checked three ways: on plain bounds, between two sets, and for a set against one
    // range. All must agree when the sets hold one range each.
    for (const auto& c : cases) {
        EXPECT_EQ(TRangeManager::CompareRange(c.s1, c.e1, c.s2, c.e2), c.expected);
        TRangeManager a, b;
        Fill(a, {{c.s1, c.e1}});
        Fill(b, {{c.s2, c.e2}});
        EXPECT_EQ(a.CompareWith(&b), c.expected);
        EXPECT_EQ(a.GetRangeInfo(c.s2, c.e2), c.expected);
    }
    TRangeManager a, b, empty;
    Fill(a, {{1, 3}, {7, 9}});
    Fill(b, {{2, 3}, {8, 8}});
    EXPECT_EQ(a.CompareWith(&b), srInclude);
    EXPECT_TRUE(a.Include(&b));
    EXPECT_TRUE(b.IncludedBy(&a));
    // A null or empty set shares no value with a, so neither counts as included in it.
    EXPECT_EQ(a.CompareWith(nullptr), srNoIntersection);
    EXPECT_EQ(a.CompareWith(&empty), srNoIntersection);
    EXPECT_EQ(a.GetRangeInfo(4, 6), srNoIntersection);
    EXPECT_EQ(a.GetRangeInfo1(2, 2), srInclude); // 2..3 lies inside, and the set has 7..9 too
    // 3..4 has 3 inside the set and 4 outside, and the set has other values as well, so neither
    // side includes the other.
    EXPECT_EQ(a.GetRangeInfo1(3, 2), srWithIntersection);
}

TEST(RangeManager, RandomOperationsMatchAModel) {
    std::mt19937 rng(2024);
    TRangeManager r;
    std::set<int32_t> model;
    for (int step = 0; step < 4000; ++step) {
        const int32_t a = int32_t(rng() % 70) - 5, b = a + int32_t(rng() % 8);
        const int op = int(rng() % 6);
        if (op <= 1) {
            // Passes the bounds in reverse on purpose, so swapped input is tested throughout.
            r.IncludeRange(b, a);
            for (int32_t p = a; p <= b; ++p) model.insert(p);
        } else if (op <= 3) {
            r.ExcludeRange(a, b);
            for (int32_t p = a; p <= b; ++p) model.erase(p);
        } else if (op == 4) {
            const int32_t len = 1 + int32_t(rng() % 4);
            // Tries each start from 0 upward until the whole length is free; negative values in
            // the model never matter here.
            int32_t s = 0;
            while (true) {
                bool free = true;
                for (int32_t p = s; p < s + len; ++p) free = free && !model.count(p);
                if (free) break;
                ++s;
            }
            ASSERT_EQ(r.RequestRange(len), s);
            for (int32_t p = s; p < s + len; ++p) model.insert(p);
        } else {
            TMemoryStream stream;
            r.SaveToStream(stream);
            stream.SetPosition(0);
            TRangeManager copy;
            copy.LoadFromStream(stream);
            ASSERT_EQ(Of(copy), Of(r));
            TRangeManager probe;
            Fill(probe, {{a, b}});
            std::set<int32_t> inter;
            for (int32_t p = a; p <= b; ++p)
                if (model.count(p)) inter.insert(p);
            const size_t width = size_t(b - a + 1);
            // Compares the size of the intersection with both sides. With a model of 1, 2, 3 and a
            // probe of 2..5, two values are shared; the model has 3 and the probe 4, so both have
            // extra values and the result is srWithIntersection.
            const TSetRelationships expected = inter.empty() ? srNoIntersection
                                               : (model.size() > inter.size() && width > inter.size())
                                                   ? srWithIntersection
                                               : model.size() > inter.size() ? srInclude
                                               : width > inter.size()        ? srIncludedBy
                                                                             : srEqual;
            ASSERT_EQ(r.CompareWith(&probe), expected) << step;
            ASSERT_EQ(r.GetRangeInfo(a, b), expected) << step;
        }
        // The ranges are the model's runs: sorted, disjoint and separated.
        Ranges runs;
        // A std::set iterates in ascending order, so a value can extend only the last run or start
        // a new one.
        for (int32_t p : model)
            if (!runs.empty() && runs.back().second + 1 == p)
                runs.back().second = p;
            else
                runs.emplace_back(p, p);
        ASSERT_EQ(Of(r), runs) << step;
    }
}

TEST(RangeManager, StreamForm) {
    TRangeManager empty;
    TMemoryStream s;
    empty.SaveToStream(s);
    // Starts and ends are stored as separate arrays, each with 8 bytes of tag and count even when
    // empty.
    EXPECT_EQ(s.GetSize(), 16);

    TRangeManager r;
    Fill(r, {{1, 3}, {7, 9}});
    TMemoryStream good;
    r.SaveToStream(good);
    const AnsiString bytes = Contents(good);
    const char expected[] = "\x01\x00\x11\x00\x02\x00\x00\x00\x01\x00\x00\x00\x07\x00\x00\x00"
                            "\x01\x00\x11\x00\x02\x00\x00\x00\x03\x00\x00\x00\x09\x00\x00\x00";
    ASSERT_EQ(bytes, AnsiString(expected, 32));

    // Ends before starts, overlapping ranges and unequal counts are refused and keep the old set.
    TRangeManager target;
    // Loaded beforehand so that a failed load can be seen to leave the existing content alone.
    Fill(target, {{100, 200}});
    AnsiString bad = bytes;
    // The second start follows 8 bytes of tag and count and the 4-byte first start. The ranges
    // become 1..3 and 4..9, which do not overlap but touch, and a stored set must have such
    // neighbours merged.
    bad[12] = 4; // second start 4: it no longer stays clear of 1..3
    TStringStream badStream(bad);
    EXPECT_RAISES(target.LoadFromStream(badStream), EDynArrError, L"区间数据无效");
    EXPECT_EQ(Of(target), (Ranges{{100, 200}}));

    std::mt19937 rng(5);
    for (int round = 0; round < 400; ++round) {
        TStringStream in(Damaged(bytes, round, rng));
        TRangeManager loaded;
        try {
            loaded.LoadFromStream(in);
            // Damage may still produce a loadable set, but not one with a range that ends before
            // it starts.
            for (int32_t i = 0; i < loaded.Count(); ++i) ASSERT_LE(loaded.GetRangeStart(i), loaded.GetRangeEnd(i));
        } catch (const Exception&) {
        }
    }
}
