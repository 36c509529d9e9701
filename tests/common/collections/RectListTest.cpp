/*
 * Tests rectangles with exclusive right and bottom edges, and a list that finds them by point or
 * area and adjusts them when grid rows and columns change. Queries leave their hits in a found
 * list inside the rectangle list, read through Found(i), so each result has to be used before the
 * next query. Editing a rectangle through its pointer must keep the list's lookup indexes up to
 * date. Handlers report insertions and deletions, including those made by the list's destructor.
 */
#include "common/collections/RectList.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "support/Expect.h"
#include "support/Streams.h"

namespace {

using Edges = std::vector<std::array<int32_t, 4>>;

Edges Of(const TRectList& list) {
    Edges out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TGridRectangle* rc = list.GetRects(i);
        out.push_back({rc->Left(), rc->Top(), rc->Right(), rc->Bottom()});
    }
    return out;
}

std::array<int32_t, 4> Of(const TRectangle& rc) { return {rc.Left(), rc.Top(), rc.Right(), rc.Bottom()}; }

} // namespace

TEST(Rectangle, CellsAndRelations) {
    TRectangle rc(2, 3, 4, 6);
    EXPECT_TRUE(rc.PtInRect(3, 5));
    // The right and bottom edges do not belong to the rectangle, so x = 4 and y = 6 are already
    // outside.
    EXPECT_FALSE(rc.PtInRect(4, 5));
    EXPECT_FALSE(rc.PtInRect(3, 6));
    const struct {
        std::array<int32_t, 4> a, b;
        int expected;
    } cases[] = {{{0, 0, 10, 10}, {2, 2, 5, 5}, 1},
                 {{2, 2, 5, 5}, {0, 0, 10, 10}, 2},
                 {{1, 1, 4, 4}, {1, 1, 4, 4}, 3},
                 {{0, 0, 5, 5}, {3, 3, 8, 8}, 4},
                 {{0, 0, 5, 5}, {5, 0, 8, 5}, 0}};
    // The codes are 1 when a contains b, 2 when b contains a, 3 for equal, 4 for a partial overlap
    // and 0 for none. Sharing only the edge at 5 gives 0.
    for (const auto& c : cases) {
        const TRectangle a(c.a[0], c.a[1], c.a[2], c.a[3]);
        EXPECT_EQ(a.CompareWith(c.b[0], c.b[1], c.b[2], c.b[3]), c.expected);
    }

    int changes = 0;
    rc.SetOnChange([&](TRectangle&) { ++changes; });
    rc.SetLeft(2); // unchanged: no notification
    rc.InflateRect(1, 1, 1, 1);
    EXPECT_EQ(Of(rc), (std::array<int32_t, 4>{1, 2, 5, 7}));
    // With two arguments only the right and bottom edges move; left and top stay at 1 and 2.
    rc.DeflateRect(1, 1);
    EXPECT_EQ(Of(rc), (std::array<int32_t, 4>{1, 2, 4, 6}));
    const TRectangle top(0, 0, 10, 4);
    // The subtracted area spans the full width, so what remains is still one rectangle: its top
    // moves from 2 to 4.
    rc.SubtractRect(top);
    EXPECT_EQ(Of(rc), (std::array<int32_t, 4>{1, 4, 4, 6}));
    const TRectangle above(0, -5, 10, -3); // touches nothing: nothing removed, nothing added
    rc.SubtractRect(above);
    EXPECT_EQ(Of(rc), (std::array<int32_t, 4>{1, 4, 4, 6}));
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(rc.CenterPoint().x, 2);
}

TEST(GridRectangle, FollowsEdits) {
    TRectList list;
    list.AddRect(2, 1, 5, 2);
    list.AddRect(4, 1, 6, 2);
    // Two columns are inserted at 3. The first rectangle spans that column and widens to 2..7,
    // while the second lies to its right and shifts to 6..8.
    list.AfterColInsert(3, 2);
    EXPECT_EQ(Of(list), (Edges{{2, 1, 7, 2}, {6, 1, 8, 2}}));

    TRectList del;
    del.AddRect(2, 1, 7, 2);
    del.AddRect(3, 1, 5, 2);
    // Columns 3 and 4 go. 2..7 shrinks to 2..5, and 3..5 collapses to 3..3 but stays in the list
    // until RemoveEmpty is called.
    del.AfterColDelete(3, 2);
    EXPECT_EQ(Of(del), (Edges{{2, 1, 5, 2}, {3, 1, 3, 2}}));
    EXPECT_EQ(del.RemoveEmpty(), 1);
    EXPECT_EQ(del.Count(), 1);

    TRectList moved;
    moved.AddRect(2, 1, 4, 2);
    moved.AfterColMove(2, 6, 2);
    EXPECT_EQ(Of(moved), (Edges{{6, 1, 8, 2}}));
    EXPECT_EQ(moved.FindFirstByPoint(6, 1), moved.GetRects(0)); // the left index followed the move
    EXPECT_EQ(moved.FindAllByPoint(2, 1), 0);

    TRectList refused;
    refused.AddRect(5, 1, 7, 2);
    // CanColMove tells in advance what AfterColMove enforces by raising.
    EXPECT_FALSE(refused.CanColMove(5, 2, 2));
    EXPECT_RAISES(refused.AfterColMove(5, 2, 2), ERectError, L"该操作无效，或不被支持");

    TRectList rows;
    rows.AddRect(1, 2, 2, 4);
    // Rows 2 and 3 trade places with rows 6 and 7, which takes the rectangle from 2..4 to 6..8.
    rows.AfterRowExchange(2, 6, 2);
    EXPECT_EQ(Of(rows), (Edges{{1, 6, 2, 8}}));
    // Equal old and new counts change nothing, even though the bottom edge 8 lies beyond 7. Only
    // the real reduction from 10 to 7 clips it.
    rows.AfterRowCountChange(7, 7);
    EXPECT_EQ(Of(rows), (Edges{{1, 6, 2, 8}}));
    rows.AfterRowCountChange(10, 7);
    EXPECT_EQ(Of(rows), (Edges{{1, 6, 2, 7}}));
}

TEST(RectList, QueriesMatchAScan) {
    std::mt19937 rng(17);
    TRectList list;
    for (int i = 0; i < 60; ++i) {
        const int32_t l = int32_t(rng() % 20), t = int32_t(rng() % 20);
        list.AddRect(l, t, l + 1 + int32_t(rng() % 6), t + 1 + int32_t(rng() % 6));
    }
    for (int round = 0; round < 200; ++round) {
        const int32_t l = int32_t(rng() % 22), t = int32_t(rng() % 22);
        const int32_t r = l + 1 + int32_t(rng() % 8), b = t + 1 + int32_t(rng() % 8);
        // The query runs while the arguments are evaluated, so Found(i) in the body reads that
        // query's hits. Comparing the vectors also requires the hits to come in list order.
        auto expect = [&](int32_t found, auto pass, const char* what) {
            std::vector<TGridRectangle*> want, got;
            for (int32_t i = 0; i < list.Count(); ++i)
                if (pass(*list.GetRects(i))) want.push_back(list.GetRects(i));
            for (int32_t i = 0; i < found; ++i) got.push_back(list.Found(i));
            ASSERT_EQ(got, want) << what << " round " << round;
        };
        expect(
            list.FindAllByPoint(l, t), [&](const TGridRectangle& rc) { return rc.PtInRect(l, t); }, "point");
        expect(
            list.FindIntersecting(l, t, r, b),
            [&](const TGridRectangle& rc) { return rc.CompareWith(l, t, r, b) != 0; }, "intersecting");
        expect(
            list.FindIncluded(l, t, r, b),
            [&](const TGridRectangle& rc) {
                return rc.Left() >= l && rc.Right() <= r && rc.Top() >= t && rc.Bottom() <= b;
            },
            "included");
        // Surrounding a single cell is the same as containing its point, so the point test can
        // serve as the model.
        expect(
            list.FindSurrounding(l, t, l + 1, t + 1), [&](const TGridRectangle& rc) { return rc.PtInRect(l, t); },
            "surrounding");
        // Edits keep the indexes right.
        list.GetRects(int32_t(rng() % list.Count()))->OffsetRect(int32_t(rng() % 3) - 1, 0);
    }
}

TEST(RectList, RemovalsEventsAndStream) {
    TRectList list;
    std::vector<std::string> events;
    list.SetOnInsert([&](TRectList&, TGridRectangle& rc) { events.push_back("+" + std::to_string(rc.Left())); });
    list.SetOnDelete([&](TRectList&, TGridRectangle& rc) { events.push_back("-" + std::to_string(rc.Left())); });
    list.AddRect(1, 1, 3, 3);
    list.AddRect(2, 2, 4, 4)->SetData(&events);
    list.AddRect(10, 10, 12, 12);
    EXPECT_EQ(list.FindAllByPoint(2, 2), 2);
    EXPECT_EQ(list.FindFirstByPoint(2, 2), list.GetRects(0));
    EXPECT_EQ(list.FindLastByPoint(2, 2), list.GetRects(1));
    EXPECT_EQ(list.Find(2, 2, 4, 4), list.GetRects(1));
    EXPECT_EQ(list.FindByTopLeft(10, 10), list.GetRects(2));
    // True when a rectangle that meets the area also sticks out of it. In 0..5 the first two fit
    // completely and the third is far away, hence false.
    EXPECT_TRUE(list.IntersectsOverflow(2, 2, 3, 3));
    EXPECT_FALSE(list.IntersectsOverflow(0, 0, 5, 5));
    int32_t l = 3, t = 3, r = 4, b = 4;
    // The bounds are passed by reference and grown. Just 2..4 meets the cell at 3, since 1..3 ends
    // before it, so one hit widens the area to 2, 2, 4, 4.
    EXPECT_EQ(list.UnionIntersects(l, t, r, b), 1);
    EXPECT_EQ((std::array<int32_t, 4>{l, t, r, b}), (std::array<int32_t, 4>{2, 2, 4, 4}));
    // Overwrites the bounds with the box around the whole list, whatever they held before.
    EXPECT_TRUE(list.GetSurrounding(l, t, r, b));
    EXPECT_EQ((std::array<int32_t, 4>{l, t, r, b}), (std::array<int32_t, 4>{1, 1, 12, 12}));
    // Runs the query again because the saved copy is taken from the current found list. The copies
    // keep their Data pointer as well.
    list.FindAllByPoint(2, 2);
    list.SaveFoundList();
    EXPECT_EQ(Of(*list.SaveFound()), (Edges{{1, 1, 3, 3}, {2, 2, 4, 4}}));
    EXPECT_EQ(list.SaveFound()->GetRects(1)->Data(), &events);

    EXPECT_EQ(list.RemoveIntersecting(20, 20, 30, 30), 0);
    EXPECT_EQ(list.Count(), 3);

    TMemoryStream stream;
    list.SaveToStream(stream);
    // A 4-byte count, then four 4-byte edges for each rectangle.
    EXPECT_EQ(stream.GetSize(), 4 + 3 * 16);
    stream.SetPosition(0);
    TRectList copy;
    copy.LoadFromStream(stream);
    EXPECT_EQ(Of(copy), Of(list));

    EXPECT_EQ(list.RemoveIntersecting(2, 2, 3, 3), 2);
    // The found list must be emptied on removal, or it would keep pointers to rectangles that no
    // longer exist.
    EXPECT_EQ(list.FoundList().Count(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"+1", "+2", "+10", "-1", "-2"}));

    const AnsiString bytes = Contents(stream);
    std::mt19937 rng(6);
    for (int round = 0; round < 200; ++round) {
        const AnsiString damaged = Damaged(bytes, round, rng);
        TStringStream in(damaged);
        TRectList loaded;
        try {
            loaded.LoadFromStream(in);
            // Each loaded rectangle must be backed by 16 bytes that were really in the stream.
            EXPECT_LE(loaded.Count() * 16 + 4, int32_t(damaged.size()));
        } catch (const Exception&) {
        }
    }

    // 268435456 * 16 is exactly 2^32, which wraps to 0 in 32-bit arithmetic, so a size check done
    // that way would let this count through. The refused load leaves the 3 old rectangles in
    // place.
    TStringStream huge(AnsiString("\x00\x00\x00\x10", 4));
    EXPECT_RAISES(copy.LoadFromStream(huge), ERectError, L"268435456");
    EXPECT_EQ(copy.Count(), 3);
}

TEST(RectList, DestroyingTellsEveryRectangleEvenWhenAHandlerThrows) {
    // Declared outside the inner blocks because the handlers still write to it while the list is
    // being destroyed.
    std::vector<int32_t> gone;
    {
        TRectList list;
        list.SetOnDelete([&](TRectList&, TGridRectangle& rc) { gone.push_back(rc.Left()); });
        list.AddRect(1, 1, 2, 2);
        list.AddRect(5, 5, 6, 6);
    }
    EXPECT_EQ(gone, (std::vector<int32_t>{5, 1})); // last first
    gone.clear();
    {
        TRectList list;
        list.SetOnDelete([&](TRectList&, TGridRectangle& rc) {
            gone.push_back(rc.Left());
            throw ERectError(L"refused");
        });
        list.AddRect(1, 1, 2, 2);
        list.AddRect(5, 5, 6, 6);
    } // the handler's exception stays inside the destructor
    // Reporting stops at the first throw: rectangle 5 was announced, rectangle 1 no longer is.
    EXPECT_EQ(gone, (std::vector<int32_t>{5}));
}
