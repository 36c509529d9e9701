#include "grid/range/GridRange.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "common/collections/32bArray.h"
#include "common/streams/MemStream.h"
#include "grid/api/IntfFactory.h"

namespace {

// A range hooked to a grid of the given counts (header line included), as the event agent hooks it.
Ref<TGridRange> Hooked(int cols, int rows) {
    auto r = MakeRef<TGridRange>();
    bool ok = true;
    r->ColListener()->BeforeReset(nullptr, cols, ok);
    r->ColListener()->AfterReset(nullptr, 0);
    r->RowListener()->BeforeReset(nullptr, rows, ok);
    r->RowListener()->AfterReset(nullptr, 0);
    return r;
}

std::vector<TGridField> Fields(IGridRange& r) {
    std::vector<TGridField> out(size_t(r.GetCount()));
    for (int i = 0; i < r.GetCount(); ++i) r.GetField(i, out[size_t(i)]);
    return out;
}

TEST(GridRange, SpeaksInclusiveFieldsAndStoresHalfOpenOnes) {
    auto r = Hooked(10, 10);
    r->SetField(2, 3, 4, 5);
    TGridField f;
    r->GetField(0, f);
    EXPECT_EQ(f, (TGridField{2, 3, 4, 5}));
    TMemStream s;
    r->SaveToStream(s);
    const int32_t* raw = static_cast<const int32_t*>(s.Memory());
    EXPECT_EQ(std::vector<int32_t>(raw, raw + 5), (std::vector<int32_t>{1, 2, 3, 5, 6}));

    auto copy = Hooked(10, 10);
    s.SetPosition(0);
    copy->LoadFromStream(s);
    EXPECT_EQ(Fields(*copy), Fields(*r));
}

TEST(GridRange, QueriesLookAtOneRectangleAtATime) {
    auto r = Hooked(6, 11); // data rows 1 to 10
    r->AddField(3, 1, 3, 5);
    r->AddField(3, 6, 3, 10);
    EXPECT_FALSE(r->IsColSelected(3)); // two stacked rectangles do not select the column
    EXPECT_TRUE(r->ColIntersects(3));
    EXPECT_FALSE(r->IsFieldSelected(3, 4, 3, 7));
    EXPECT_TRUE(r->IsFieldSelected(3, 6, 3, 9));
    EXPECT_TRUE(r->FieldIntersects(1, 5, 3, 5));
    EXPECT_FALSE(r->FieldIntersects(4, 1, 5, 10));

    r->SetField(3, 1, 3, 10);
    EXPECT_TRUE(r->IsColSelected(3));
    EXPECT_TRUE(r->IsSingleField());
    EXPECT_FALSE(r->IsSingleCell());
    r->SetField(1, 4, 5, 4);
    EXPECT_TRUE(r->IsRowSelected(4));
    EXPECT_FALSE(r->IsRowSelected(5));
    r->SetCell(2, 2);
    EXPECT_TRUE(r->IsSingleCell());
    EXPECT_TRUE(r->IsCellSelected(2, 2));
    EXPECT_FALSE(r->IsCellSelected(2, 3));
}

TEST(GridRange, FullCrossNeedsEveryColumnRowPair) {
    struct Case {
        const char* name;
        std::vector<TGridField> fields;
        bool cross;
    };
    const Case cases[] = {
        {"one rectangle", {{1, 1, 3, 3}}, false},
        {"two columns over the same rows", {{1, 1, 1, 4}, {3, 1, 3, 4}}, true},
        {"four corners", {{1, 1, 1, 1}, {4, 1, 4, 1}, {1, 5, 1, 5}, {4, 5, 4, 5}}, true},
        {"a corner missing", {{1, 1, 1, 1}, {4, 1, 4, 1}, {1, 5, 1, 5}}, false},
        {"staggered", {{1, 1, 2, 2}, {2, 2, 3, 3}}, false},
        {"whole columns", {{2, 1, 2, 999999}, {5, 1, 6, 999999}}, true},
        {"whole columns, one shorter", {{2, 1, 2, 999999}, {5, 1, 6, 999998}}, false},
        {"a gap inside a stretch", {{1, 1, 4, 1}, {1, 3, 2, 3}, {3, 3, 4, 3}}, true},
        {"a hole", {{1, 1, 4, 1}, {1, 3, 1, 3}, {4, 3, 4, 3}}, false},
    };
    for (const Case& c : cases) {
        auto r = Hooked(10, 10);
        for (const TGridField& f : c.fields) r->AddField(f.Left, f.Top, f.Right, f.Bottom);
        EXPECT_EQ(r->IsFullCross(), c.cross) << c.name;
    }
}

TEST(GridRange, BoundsColsAndRows) {
    auto r = Hooked(20, 20);
    TGridField b;
    EXPECT_FALSE(r->GetBounds(b));
    EXPECT_EQ(r->AddField(5, 2, 6, 3), 0);
    EXPECT_EQ(r->AddCell(2, 7), 1);
    EXPECT_EQ(r->AddField(5, 6, 5, 8), 2);
    EXPECT_TRUE(r->GetBounds(b));
    EXPECT_EQ(b, (TGridField{2, 2, 6, 8}));
    T32bArray cols, rows;
    cols.Add(99);
    r->GetCols(cols);
    r->GetRows(rows);
    std::vector<int> c, w;
    for (int i = 0; i < cols.Count(); ++i) c.push_back(cols.Items(i));
    for (int i = 0; i < rows.Count(); ++i) w.push_back(rows.Items(i));
    EXPECT_EQ(c, (std::vector<int>{2, 5, 6}));
    EXPECT_EQ(w, (std::vector<int>{2, 3, 6, 7, 8}));

    r->DeleteField(1);
    EXPECT_EQ(r->GetCount(), 2);
    auto other = Hooked(20, 20);
    other->Assign(r.Get());
    EXPECT_EQ(Fields(*other), Fields(*r));
    r->Assign(r.Get());
    EXPECT_EQ(r->GetCount(), 2);
    EXPECT_THROW(r->DeleteField(2), Exception);
}

// The plain model: a rectangle is the set of its cells. An insert moves the cells at or after the
// index; a delete removes the cells in the band and moves the later ones; a smaller count removes the
// cells past it. The rectangle is then the box around its cells, or gone when none is left; moves
// and exchanges leave it alone.
// The plain model: a rectangle is the set of its lines on each axis. An insert moves the lines at or
// after the index; a delete removes the lines in the band and moves the later ones; a smaller count
// removes the lines past it. The rectangle is then the span of its lines, or gone when none is left;
// moves, exchanges and size changes leave it alone.
TEST(GridRange, FollowsEditsLikeThePlainModel) {
    std::mt19937 rng(20261229);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int counts[2] = {12, 15};
    auto range = Hooked(counts[0], counts[1]);
    std::vector<TGridField> model; // inclusive, in list order
    auto check = [&](int step) {
        ASSERT_EQ(Fields(*range), model) << "step " << step;
        ASSERT_EQ(range->GridColCount(), counts[0]);
        ASSERT_EQ(range->GridRowCount(), counts[1]);
    };
    // Moves the cells of one rectangle through an edit of one axis and takes the box again.
    auto apply = [&](bool cols, auto mapLine) {
        std::vector<TGridField> next;
        for (const TGridField& f : model) {
            const int lo = cols ? f.Left : f.Top, hi = cols ? f.Right : f.Bottom;
            int nlo = INT32_MAX, nhi = -1;
            for (int v = lo; v <= hi; ++v)
                if (int m = mapLine(v); m >= 0) nlo = std::min(nlo, m), nhi = std::max(nhi, m);
            if (nhi < 0) continue;
            TGridField g = f;
            (cols ? g.Left : g.Top) = nlo;
            (cols ? g.Right : g.Bottom) = nhi;
            next.push_back(g);
        }
        model = next;
    };
    for (int step = 0; step < 3000; ++step) {
        const bool cols = pick(0, 1) == 0;
        int& count = counts[cols ? 0 : 1];
        IGridColListener* cl = range->ColListener();
        IGridRowListener* rl = range->RowListener();
        auto each = [&](auto fn) { cols ? fn(*cl) : fn(*rl); };
        bool ok = true;
        switch (pick(0, 6)) {
        case 0:
        case 1: { // add a rectangle inside the grid
            if (model.size() > 12 || counts[0] < 2 || counts[1] < 2) break;
            const int l = pick(1, counts[0] - 1), t = pick(1, counts[1] - 1);
            const TGridField f{l, t, pick(l, counts[0] - 1), pick(t, counts[1] - 1)};
            range->AddField(f.Left, f.Top, f.Right, f.Bottom);
            model.push_back(f);
            break;
        }
        case 2: { // insert
            const int at = pick(1, count), n = pick(1, 3);
            each([&](auto& l) { l.BeforeInsert(nullptr, at, n, ok), l.AfterInsert(nullptr, at, n); });
            count += n;
            apply(cols, [&](int v) { return v >= at ? v + n : v; });
            break;
        }
        case 3: { // delete
            if (count < 2) break;
            const int at = pick(1, count - 1), n = pick(1, std::min(3, count - at));
            each([&](auto& l) { l.BeforeDelete(nullptr, at, n, ok), l.AfterDelete(nullptr, at, n); });
            count -= n;
            apply(cols, [&](int v) { return v < at ? v : v < at + n ? -1 : v - n; });
            break;
        }
        case 4: { // a new count
            const int old = count, n = pick(1, 20);
            each([&](auto& l) { l.BeforeCountChange(nullptr, n, ok), l.AfterCountChange(nullptr, old); });
            count = n;
            apply(cols, [&](int v) { return v < n ? v : -1; });
            break;
        }
        case 5: { // moves and exchanges leave the range as it is
            if (count < 4) break;
            each([&](auto& l) {
                l.BeforeMove(nullptr, 1, count - 1, 1, ok), l.AfterMove(nullptr, 1, count - 1, 1);
                l.BeforeExchange(nullptr, 1, 2, 1, ok), l.AfterExchange(nullptr, 1, 2, 1);
                l.AfterSizeChange(nullptr, 1, 30);
            });
            break;
        }
        case 6:
            if (!model.empty() && pick(0, 3) == 0) {
                const int i = pick(0, int(model.size()) - 1);
                range->DeleteField(i);
                model.erase(model.begin() + i);
            }
            break;
        }
        check(step);
        if (HasFatalFailure()) return;
    }
}

TEST(GridRange, AResetEmptiesTheRangeAndTheFactoryMakesOne) {
    auto r = Hooked(5, 5);
    r->AddField(1, 1, 2, 2);
    bool ok = true;
    r->RowListener()->BeforeReset(nullptr, 40, ok);
    r->RowListener()->AfterReset(nullptr, 5);
    EXPECT_TRUE(r->IsEmpty());
    EXPECT_EQ(r->GridRowCount(), 40);
    EXPECT_EQ(r->GridColCount(), 5);

    Ref<IGridRange> asRange = r.Get();
    EXPECT_TRUE(asRange.As<IGridColListener>().Get() == r->ColListener());
    EXPECT_TRUE(asRange.As<IGridRowListener>().Get() == r->RowListener());
    EXPECT_TRUE(Ref<IUnknown>(r->RowListener()).As<IGridRange>() == asRange);

    InitGridIntfFactory();
    RegisterGridRangeCreator();
    Ref<IGridRange> made = CreateGridIntf<IGridRange>();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsEmpty());
    made.Reset();
    DoneGridIntfFactory();
}

} // namespace
