// Merged fields against a plain model: a list of rectangles and a table of user bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "grid/cells/CellPropMatrix.h"
#include "grid/cells/GridCellError.h"
#include "support/Expect.h"

namespace {

// Adds a direct write of one cell's user byte, by which the random test can tell cells apart after
// lines have moved.
class TTestMatrix : public TGridCellPropMatrix {
public:
    void Poke(int32_t c, int32_t r, uint8_t user) {
        // Cells may share storage, so this one has to be separated first; otherwise the byte would
        // show up in its neighbours too.
        MutableStorage().SegregateCell(c, r);
        TCellProp::SetUserData(RecAt(c, r), user);
    }
};

TEST(Merge, FieldOfFourCells) {
    TTestMatrix m;
    m.Reset(6, 6);
    int events = 0;
    m.AfterMergeCells = [&](TSender*, int, int, int, int) { ++events; };
    // A single cell is no field: the call returns false and raises no event.
    EXPECT_FALSE(m.Merge(2, 2, 2, 2));
    EXPECT_EQ(events, 0);
    ASSERT_TRUE(m.Merge(2, 2, 3, 3));
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(m.GetModified());
    // The bits are 1 left, 2 right, 4 top and 8 bottom, each set where the field goes on in that
    // direction. The top left cell links right and down, 2 + 8 = 10, and its right neighbour left
    // and down, 1 + 8 = 9.
    EXPECT_EQ(TCellProp::GetMergeMask(m.PropAt(2, 2)), 10u);
    EXPECT_EQ(TCellProp::GetMergeMask(m.PropAt(3, 2)), 9u);
    EXPECT_EQ(TCellProp::GetMergeMask(m.PropAt(2, 3)), 6u);
    EXPECT_EQ(TCellProp::GetMergeMask(m.PropAt(3, 3)), 5u);
    EXPECT_EQ(TCellProp::GetMergeMask(m.PropAt(4, 2)), 0u); // columns that shared storage keep theirs
    EXPECT_EQ(m.GetCellField(3, 3), (TGridField{2, 2, 3, 3}));
    EXPECT_TRUE(m.CellsMerged(2, 2, 3, 3));
    // The rectangle holds only the right half of the field, so it would cut it.
    EXPECT_TRUE(m.HasConjection(3, 2, 3, 3));
    int32_t l = 3, t = 3, r = 3, b = 3;
    EXPECT_TRUE(m.GetSurrounding(l, t, r, b));
    EXPECT_EQ((TGridField{l, t, r, b}), (TGridField{2, 2, 3, 3}));

    // The handler can veto. That the field survived is shown by the next UnMerge, which still
    // finds it; the one after that returns false because nothing is merged any more.
    m.BeforeUnMergeCells = [](TSender*, int, int, int, int, bool& doIt) { doIt = false; };
    EXPECT_FALSE(m.UnMerge(3, 3));
    m.BeforeUnMergeCells = nullptr;
    EXPECT_TRUE(m.UnMerge(3, 3));
    EXPECT_FALSE(m.UnMerge(3, 3));
    for (int r2 = 2; r2 <= 3; ++r2)
        for (int c = 2; c <= 3; ++c) EXPECT_EQ(TCellProp::GetMergeMask(m.PropAt(c, r2)), 0u);
}

TEST(Merge, SurroundingFollowsChainsOfFields) {
    TTestMatrix m;
    m.Reset(8, 8);
    m.Merge(2, 2, 3, 2);
    m.Merge(4, 1, 4, 3);
    m.Merge(3, 4, 5, 5);
    m.Merge(1, 3, 3, 3);
    // Columns 3..4 in row 2 touch the first two fields and grow to (2..4, 1..3). Only now does row
    // 3 reach the field (1..3, 3), which moves the left side to 1. The field that starts in row 4
    // stays outside. A single pass over the starting rectangle could miss that last step.
    int32_t l = 3, t = 2, r = 4, b = 2;
    EXPECT_TRUE(m.GetSurrounding(l, t, r, b));
    EXPECT_EQ((TGridField{l, t, r, b}), (TGridField{1, 1, 4, 3}));
}

// Both ends are inclusive. Indexing by axis lets the model write each edit once for columns and
// rows, with 1 - a as the other axis.
struct TField {
    int lo[2], hi[2]; // [0] columns, [1] rows
};

// Does the same edits as the matrix in the plainest form: fields are rectangles instead of links
// in the cells, and the user bytes fill a table without shared storage. Arguments aren't checked
// here, so the test has to pass valid ones. Merging and unmerging are done by the test on the list
// itself.
class TModel {
public:
    TModel(int cols, int rows) : count{cols, rows}, user(size_t(rows), std::vector<uint8_t>(size_t(cols))) {}

    int count[2];
    std::vector<TField> fields;
    std::vector<std::vector<uint8_t>> user; // [row][col]

    // True if a field overlaps the rectangle without lying wholly inside it. For the field (2..3,
    // 2..3) the rectangle (3..3, 2..3) crosses, while (1..4, 1..4) takes it in whole and doesn't.
    bool Crosses(const TField& rect) const {
        for (const TField& f : fields) {
            bool meets = true, inside = true;
            for (int a = 0; a < 2; ++a) {
                meets = meets && f.lo[a] <= rect.hi[a] && f.hi[a] >= rect.lo[a];
                inside = inside && f.lo[a] >= rect.lo[a] && f.hi[a] <= rect.hi[a];
            }
            if (meets && !inside) return true;
        }
        return false;
    }
    // Tells whether the border between lines k and k + 1 runs through a field. A field on 2..4 is
    // crossed at k = 2 and 3, but not at 1 or 4.
    bool CutCrossed(int a, int k) const {
        for (const TField& f : fields)
            if (f.lo[a] <= k && k < f.hi[a]) return true;
        return false;
    }
    // A field that has shrunk to one cell has no links left, so the matrix can't tell it from an
    // ordinary cell.
    void Drop() {
        std::erase_if(fields, [](const TField& f) { return f.lo[0] == f.hi[0] && f.lo[1] == f.hi[1]; });
    }
    // The lines of axis a after an edit, as old indexes (-1: none).
    void UserLines(int a, const std::vector<int>& from) {
        // The copy is needed because lines are read by their old index while user is resized and
        // overwritten.
        auto old = user;
        count[a] = int(from.size());
        for (auto& row : user) row.resize(size_t(count[0]));
        user.resize(size_t(count[1]), std::vector<uint8_t>(size_t(count[0])));
        for (int r = 0; r < count[1]; ++r)
            for (int c = 0; c < count[0]; ++c)
                user[r][c] = a == 0 ? old[size_t(r)][size_t(from[size_t(c)])] : old[size_t(from[size_t(r)])][size_t(c)];
    }
    void Insert(int a, int at, int n) {
        const int src = at >= 2 ? at - 1 : 1;
        std::vector<TField> news;
        for (TField& f : fields) {
            // Only an insertion strictly inside widens a field: 2..3 becomes 2..4 for at = 3,
            // moves for at = 2 and stays as it is for at = 4.
            const bool widens = f.lo[a] < at && at <= f.hi[a];
            // If the copied line belongs to a field that doesn't widen, the new lines take over
            // only its links along the other axis. Each becomes a field one line thick: for (2..3,
            // 2..3) and a column inserted at 4 that is (4..4, 2..3).
            if (f.lo[a] <= src && src <= f.hi[a] && !widens && f.lo[1 - a] < f.hi[1 - a])
                for (int k = 0; k < n; ++k) {
                    TField g = f;
                    g.lo[a] = g.hi[a] = at + k;
                    news.push_back(g);
                }
            if (widens)
                f.hi[a] += n;
            else if (at <= f.lo[a])
                f.lo[a] += n, f.hi[a] += n;
        }
        // Added after the loop, because growing the vector inside it would invalidate the
        // reference f.
        fields.insert(fields.end(), news.begin(), news.end());
        std::vector<int> from;
        from.reserve(size_t(count[a] + n));
        // With three lines, at = 2 and n = 1 the list is 0, 1, 1, 2.
        for (int i = 0; i < count[a] + n; ++i) from.push_back(i < at ? i : i < at + n ? src : i - n);
        UserLines(a, from);
    }
    // The lines d0..d1 must exist. A field on 3..6 becomes 3..4 when 4..5 are deleted from its
    // middle, and 2..3 when 2..4 take its start; a field wholly inside the deleted lines
    // disappears.
    void Delete(int a, int d0, int n) {
        const int d1 = d0 + n - 1;
        std::vector<TField> kept;
        for (TField f : fields) {
            int& lo = f.lo[a];
            int& hi = f.hi[a];
            if (hi < d0) {
            } else if (lo > d1)
                lo -= n, hi -= n;
            else if (lo < d0 && hi > d1)
                hi -= n;
            else if (lo >= d0 && hi <= d1)
                continue;
            else if (lo < d0)
                hi = d0 - 1;
            else
                lo = d0, hi -= n;
            kept.push_back(f);
        }
        fields = kept;
        Drop();
        std::vector<int> from;
        for (int i = 0; i < count[a]; ++i)
            if (i < d0 || i > d1) from.push_back(i);
        UserLines(a, from);
    }
    void SetCount(int a, int n) {
        const int old = count[a];
        if (n < old) return Delete(a, n, old - n);
        // Growing repeats the last line. A field that touches the old end isn't lengthened; each
        // added line gets a one-line field of the same extent along the other axis.
        std::vector<TField> news;
        for (const TField& f : fields)
            if (f.hi[a] == old - 1 && f.lo[1 - a] < f.hi[1 - a])
                for (int k = old; k < n; ++k) {
                    TField g = f;
                    g.lo[a] = g.hi[a] = k;
                    news.push_back(g);
                }
        fields.insert(fields.end(), news.begin(), news.end());
        std::vector<int> from;
        from.reserve(size_t(n));
        for (int i = 0; i < n; ++i) from.push_back(std::min(i, old - 1));
        UserLines(a, from);
    }
    // Inverts the list, so it undoes a Permute called with the same one.
    TModel& Unpermute(int a, const std::vector<int>& from) {
        std::vector<int> back(from.size());
        for (size_t i = 0; i < from.size(); ++i) back[size_t(from[i])] = int(i);
        Permute(a, back);
        return *this;
    }
    // from gives the old index for each new place. Field ends need the opposite direction, hence
    // the inverse list to.
    void Permute(int a, const std::vector<int>& from) {
        std::vector<int> to(from.size());
        for (size_t i = 0; i < from.size(); ++i) to[size_t(from[i])] = int(i);
        for (TField& f : fields) {
            const int lo = to[size_t(f.lo[a])], hi = to[size_t(f.hi[a])];
            // A permutation may move a field but not tear it, so the distance between its ends
            // must stay the same.
            ASSERT_EQ(hi - lo, f.hi[a] - f.lo[a]);
            f.lo[a] = lo, f.hi[a] = hi;
        }
        UserLines(a, from);
    }
};

void ExpectSame(const TTestMatrix& m, const TModel& model, int step) {
    ASSERT_EQ(m.GetColCount(), model.count[0]) << step;
    ASSERT_EQ(m.GetRowCount(), model.count[1]) << step;
    std::vector<std::vector<uint8_t>> links(size_t(model.count[1]), std::vector<uint8_t>(size_t(model.count[0])));
    // Translates the rectangles into the links each cell should have. Cells outside every field
    // stay 0, which also catches links left behind in the matrix.
    for (const TField& f : model.fields)
        for (int r = f.lo[1]; r <= f.hi[1]; ++r)
            for (int c = f.lo[0]; c <= f.hi[0]; ++c)
                links[size_t(r)][size_t(c)] =
                    uint8_t((c > f.lo[0]) | (c < f.hi[0]) << 1 | (r > f.lo[1]) << 2 | (r < f.hi[1]) << 3);
    for (int r = 0; r < model.count[1]; ++r)
        for (int c = 0; c < model.count[0]; ++c) {
            ASSERT_EQ(TCellProp::GetMergeMask(m.PropAt(c, r)), links[size_t(r)][size_t(c)])
                << "step " << step << " cell " << c << "," << r;
            ASSERT_EQ(TCellProp::GetUserData(m.PropAt(c, r)), model.user[size_t(r)][size_t(c)])
                << "step " << step << " cell " << c << "," << r;
        }
    CheckMergeLinks(m.Storage());
}

TEST(Merge, RandomEditsKeepFieldsRectangles) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        // Fixed seeds give the same edits on each run, so a failure can be repeated.
        std::mt19937 rng(seed);
        auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        TTestMatrix m;
        m.Reset(7, 7);
        TModel model(7, 7);
        for (int step = 0; step < 400; ++step) {
            const int a = rnd(0, 1);
            const auto axis = a == 0 ? TCellAxis::Col : TCellAxis::Row;
            const int n = model.count[a];
            switch (rnd(0, 8)) {
            case 0:
            case 1: {
                TField f;
                for (int k = 0; k < 2; ++k) {
                    f.lo[k] = rnd(1, model.count[k] - 1);
                    f.hi[k] = std::min(model.count[k] - 1, f.lo[k] + rnd(0, 2));
                }
                const bool crosses = model.Crosses(f);
                ASSERT_EQ(m.HasConjection(f.lo[0], f.lo[1], f.hi[0], f.hi[1]), crosses) << seed << ":" << step;
                // This leaves only the switch, so the comparison at the end of the step still
                // runs.
                if (crosses) break;
                // A merge takes in the smaller fields inside its rectangle, so they leave the
                // model before the new one is added.
                std::erase_if(model.fields, [&](const TField& g) {
                    return g.lo[0] >= f.lo[0] && g.hi[0] <= f.hi[0] && g.lo[1] >= f.lo[1] && g.hi[1] <= f.hi[1];
                });
                if (m.Merge(f.lo[0], f.lo[1], f.hi[0], f.hi[1])) model.fields.push_back(f);
                break;
            }
            case 2: {
                const int c = rnd(1, model.count[0] - 1), r = rnd(1, model.count[1] - 1);
                const auto it = std::find_if(model.fields.begin(), model.fields.end(), [&](const TField& f) {
                    return f.lo[0] <= c && c <= f.hi[0] && f.lo[1] <= r && r <= f.hi[1];
                });
                ASSERT_EQ(m.UnMerge(c, r), it != model.fields.end());
                if (it != model.fields.end()) model.fields.erase(it);
                break;
            }
            case 3:
                if (n < 12) {
                    const int at = rnd(1, n), k = rnd(1, 3);
                    m.Insert(axis, at, k);
                    model.Insert(a, at, k);
                }
                break;
            case 4:
                if (n > 3) {
                    // At most n - 2 lines go, which keeps the header and one more line.
                    const int at = rnd(1, n - 1), k = std::min(rnd(1, 3), n - 2);
                    // The matrix gets the uncut k, which may run past the last line. With n = 5,
                    // at = 4 and k = 3 only one line exists to be deleted, and the model is told
                    // 1.
                    const int cut = std::min(k, n - at);
                    m.Delete(axis, at, k);
                    model.Delete(a, at, cut);
                }
                break;
            case 5: {
                const int to = rnd(2, 12);
                m.SetAxisCount(axis, to);
                model.SetCount(a, to);
                break;
            }
            case 6:
            case 7: {
                const bool move = rnd(0, 1);
                const int i1 = rnd(1, n - 1), i2 = rnd(1, n - 1);
                int k = rnd(1, 3);
                std::vector<int> from(static_cast<size_t>(n));
                for (int i = 0; i < n; ++i) from[size_t(i)] = i;
                std::vector<int> cuts;
                if (move) {
                    k = std::min({k, n - i1, n - i2});
                    // Skips a move onto itself and a target inside the moved block.
                    if (k <= 0 || i1 == i2 || (i1 < i2 && i2 < i1 + k)) break;
                    std::vector<int> block(from.begin() + i1, from.begin() + i1 + k);
                    from.erase(from.begin() + i1, from.begin() + i1 + k);
                    // i2 is the block's first index in the finished order, because the block was
                    // taken out before. Moving two lines from 1 to 3 turns 0 1 2 3 4 5 into 0 3 4
                    // 1 2 5.
                    from.insert(from.begin() + i2, block.begin(), block.end());
                    // The borders an edit opens, each named by the line before it. The move of two
                    // lines from 1 to 3 opens 0, 2 and 4.
                    cuts = {i1 - 1, i1 + k - 1, i2 > i1 ? i2 + k - 1 : i2 - 1};
                } else {
                    k = std::min(k, n - std::max(i1, i2));
                    if (k <= 0 || std::abs(i1 - i2) < k) break;
                    std::swap_ranges(from.begin() + i1, from.begin() + i1 + k, from.begin() + i2);
                    cuts = {i1 - 1, i1 + k - 1, i2 - 1, i2 + k - 1};
                }
                const bool refused =
                    std::any_of(cuts.begin(), cuts.end(), [&](int c) { return model.CutCrossed(a, c); });
                // One border inside a field is enough to refuse the whole edit, and the comparison
                // after the switch shows that no line has moved.
                if (refused) {
                    EXPECT_RAISES(move ? m.Move(axis, i1, i2, k) : m.Exchange(axis, i1, i2, k), EGridCell,
                                  L"不能对合并区域的部分进行更改");
                } else {
                    SCOPED_TRACE(testing::Message() << seed << ":" << step << " move " << move << " axis " << a << " "
                                                    << i1 << "," << i2 << "," << k << " n " << n);
                    EXPECT_NO_THROW(move ? m.Move(axis, i1, i2, k) : m.Exchange(axis, i1, i2, k));
                    model.Permute(a, from);
                    // The way back is never refused. A block that moved down over part of itself goes
                    // back by moving the lines it passed.
                    if (move && step % 3 == 0) {
                        if (i2 < i1 && i1 < i2 + k)
                            EXPECT_NO_THROW(m.Move(axis, i2 + k, i2, i1 - i2)) << "back";
                        else
                            EXPECT_NO_THROW(m.Move(axis, i2, i1, k)) << "back";
                        ExpectSame(m, TModel(model).Unpermute(a, from), step);
                        // Only a copy of the model was turned back, so the matrix has to repeat
                        // the move to match it again.
                        m.Move(axis, i1, i2, k);
                    }
                }
                break;
            }
            case 8: {
                const int c = rnd(0, model.count[0] - 1), r = rnd(0, model.count[1] - 1);
                const uint8_t v = uint8_t(rnd(1, 255));
                m.Poke(c, r, v);
                model.user[size_t(r)][size_t(c)] = v;
                if (step % 7 == 0) {
                    TMemoryStream s;
                    m.SaveToStream(s);
                    s.Seek(0, TSeekOrigin::Begin);
                    m.LoadFromStream(s);
                }
                break;
            }
            }
            ExpectSame(m, model, step);
            // A failed ASSERT in ExpectSame leaves only that function. Without this check the loop
            // would go on with a matrix and a model that no longer agree.
            if (HasFatalFailure()) return;
        }
    }
}

TEST(Merge, InsertAndDeleteAtTheEdgesOfAField) {
    TTestMatrix m;
    m.Reset(7, 7);
    m.Merge(2, 2, 3, 3);
    m.InsertCol(3, 1);
    EXPECT_EQ(m.GetCellField(2, 2), (TGridField{2, 2, 4, 3}));
    m.InsertCol(5, 1); // after the right end: a field of its own from the copied vertical links
    EXPECT_EQ(m.GetCellField(2, 2), (TGridField{2, 2, 4, 3}));
    EXPECT_EQ(m.GetCellField(5, 3), (TGridField{5, 2, 5, 3}));
    m.DeleteCol(3, 1);
    EXPECT_EQ(m.GetCellField(2, 2), (TGridField{2, 2, 3, 3}));
    // Takes the right half of the field and, in column 4, the field copied earlier. The column
    // that is left is still two rows high, so it remains a field.
    m.DeleteCol(3, 2);
    EXPECT_EQ(m.GetCellField(2, 2), (TGridField{2, 2, 2, 3}));
    // Row 3 is cut off, and row 2 must not keep a link to a row that is gone.
    m.SetRowCount(3);
    EXPECT_EQ(TCellProp::GetBottomConj(m.PropAt(2, 2)), false);

    // Undo of a deletion: the lines come back and their links are mended.
    TTestMatrix f;
    f.Reset(6, 4);
    f.Merge(1, 1, 4, 1);
    f.DeleteCol(2, 2);
    // The deletion left the field on 1..2, and an insertion at 2 lies strictly inside it, so it
    // widens to 1..4 again.
    f.InsertCol(2, 2);
    f.FixHorzConj(2, 3);
    EXPECT_EQ(f.GetCellField(1, 1), (TGridField{1, 1, 4, 1}));
}

} // namespace
