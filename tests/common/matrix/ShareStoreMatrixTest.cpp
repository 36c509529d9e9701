/*
 * Exercises a matrix whose equal rows and columns share physical storage until a cell is written.
 * Slot counts stand for physical rows and element counts for physical columns, and the tests watch
 * both to see that sharing is kept or broken at the right moment. A long random run compares the
 * matrix with a plain nested vector, and further tests fix the stream layout, feed in damaged
 * streams and follow the reference counts of interface elements.
 */
#include "common/matrix/ShareStoreMatrix.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "support/Expect.h"
#include "support/Streams.h"

namespace {

using Model = std::vector<std::vector<int32_t>>; // [row][col]

// An ASSERT leaves this helper but not its caller, so callers in a loop look at HasFatalFailure
// afterwards. With an empty model the column count is not compared, since that check sits inside
// the row loop.
void ExpectEqual(const TCommonMatrix& m, const Model& model, int step) {
    ASSERT_EQ(m.RowCount(), int32_t(model.size())) << step;
    for (int32_t r = 0; r < m.RowCount(); ++r) {
        ASSERT_EQ(m.ColCount(), int32_t(model[r].size())) << step;
        for (int32_t c = 0; c < m.ColCount(); ++c)
            ASSERT_EQ(m.GetItems(c, r), model[r][c]) << step << " @" << c << "," << r;
    }
}

AnsiString Saved(TShareStoreMatrix& m) {
    TMemoryStream s;
    m.SaveToStream(s);
    return Contents(s);
}

} // namespace

TEST(ShareStoreMatrix, SharesUntilWritten) {
    TCommonMatrix m;
    // A million cells start out on one physical row and one physical column.
    m.Reset(1000, 1000);
    EXPECT_EQ(m.Storage().SlotCount(), 1);
    EXPECT_EQ(m.Storage().ElemCount(), 1);
    EXPECT_EQ(m.GetItems(999, 999), 0);
    // The write splits row 5 and column 3 off from the shared unit, which gives two slots and two
    // elements. The neighbours read below must still see the old zero.
    m.SetItems(3, 5, 7);
    EXPECT_EQ(m.Storage().SlotCount(), 2);
    EXPECT_EQ(m.Storage().ElemCount(), 2);
    EXPECT_EQ(m.GetItems(3, 5), 7);
    EXPECT_EQ(m.GetItems(3, 4), 0);
    EXPECT_EQ(m.GetItems(2, 5), 0);

    m.RowAxis()->Insert(0, 1000000);
    EXPECT_EQ(m.RowCount(), 1001000);
    EXPECT_EQ(m.Storage().SlotCount(), 3); // one physical row for the million
    // The written row was 5 and now lies a million further down.
    EXPECT_EQ(m.GetItems(3, 1000005), 7);

    // Deleted rows leave space that the next insert takes instead of growing the storage.
    m.RowAxis()->Delete(0, 1000000);
    EXPECT_TRUE(m.RowAxis()->HasSpace());
    m.RowAxis()->Insert(0, 1);
    EXPECT_EQ(m.Storage().SlotCount(), 3);

    TCommonArray offsets;
    m.ColAxis()->GetOffsets(0, 2, offsets);
    // Column 3 has its own element since the write, so the range asked for stops just before it.
    EXPECT_EQ(offsets.Count(), 1); // columns 0..2 share one element
    EXPECT_RAISES(m.GetItems(1000, 0), EDynArrError, L"DA下标〖1000〗非法");
    EXPECT_RAISES(TCommonMatrix().SetItems(0, 0, 1), EDynArrError, L"DA下标〖0〗非法");
    EXPECT_RAISES(TShareStoreMatrix(0), EMatrix, L"无效的元素大小〖0〗");
    // 0x10000 is 65536; it is refused just as zero is.
    EXPECT_RAISES(TShareStoreMatrix(0x10000), EMatrix, L"无效的元素大小〖65536〗");
}

// Applies the same random edit to the matrix and to a plain model, then compares them cell by
// cell. The seed is fixed, so a failing step number can be reproduced.
TEST(ShareStoreMatrix, RandomOperationsMatchAModel) {
    std::mt19937 rng(99);
    TCommonMatrix m;
    m.Reset(4, 5);
    Model model(5, std::vector<int32_t>(4, 0));
    // The bound must be above zero, as it is used as a divisor; the size checks in the cases below
    // see to that.
    auto pick = [&](size_t n) { return int32_t(rng() % n); };
    // Each written value is new and none is zero, so a cell that ends up in the wrong place cannot
    // pass for another.
    int32_t next = 1;
    for (int step = 0; step < 2500; ++step) {
        const int32_t rows = int32_t(model.size()), cols = rows ? int32_t(model[0].size()) : 0;
        const bool onRows = rng() % 2;
        TMatrixShareAxis* axis = onRows ? m.RowAxis() : m.ColAxis();
        const int32_t n = onRows ? rows : cols;
        // The model's lines along the chosen axis, so one code path edits rows or columns.
        auto lines = [&] {
            auto out = std::vector<std::vector<int32_t>>(size_t(n));
            for (int32_t i = 0; i < n; ++i)
                for (int32_t j = 0; j < (onRows ? cols : rows); ++j)
                    out[i].push_back(onRows ? model[i][j] : model[j][i]);
            return out;
        };
        // Puts the edited lines back into the model. Columns are transposed again, and the row
        // count has to come from the other axis because the lines may all have been erased.
        auto store = [&](const std::vector<std::vector<int32_t>>& l, int32_t other) {
            if (onRows) {
                model = l;
            } else {
                model.assign(size_t(other), std::vector<int32_t>(l.size()));
                for (size_t i = 0; i < l.size(); ++i)
                    for (int32_t j = 0; j < other; ++j) model[j][i] = l[i][j];
            }
        };
        const int32_t other = onRows ? cols : rows;
        auto l = lines();
        switch (rng() % 11) {
        case 0:
        case 1:
        case 2:
            if (rows && cols) {
                const int32_t c = pick(cols), r = pick(rows);
                m.SetItems(c, r, next);
                model[r][c] = next++;
            }
            // Skips the comparison at the end of the loop; a wrong write shows up at the next step
            // that compares, or after the loop.
            continue;
        case 3:
            if (n < 12) {
                // The position may equal n, which appends. New lines read as zero.
                const int32_t at = pick(n + 1), count = 1 + pick(3);
                axis->Insert(at, count);
                l.insert(l.begin() + at, size_t(count), std::vector<int32_t>(size_t(other), 0));
            }
            break;
        case 4:
            if (n > 1) {
                // The range may run past the end: with n = 5, at = 4 and count = 2 just one line
                // goes, and the matrix has to cut the count the same way.
                const int32_t at = pick(n), count = 1 + pick(2);
                axis->Delete(at, count);
                l.erase(l.begin() + at, l.begin() + std::min(n, at + count));
            }
            break;
        case 5:
            if (n > 1) {
                const int32_t from = pick(n), to = pick(n);
                axis->Move(from, to, 1);
                // The target index counts after the line has been taken out, so moving 0 to 2
                // turns a, b, c into b, c, a.
                auto line = l[from];
                l.erase(l.begin() + from);
                l.insert(l.begin() + to, line);
            }
            break;
        case 6:
            if (n > 1) {
                const int32_t a = pick(n), b = pick(n);
                axis->Exchange(a, b, 1);
                std::swap(l[a], l[b]);
            }
            break;
        case 7:
            if (n > 0 && n < 12) {
                const int32_t src = pick(n), dup = 1 + pick(2);
                int32_t ins = pick(n + 1);
                // Copies placed directly before or directly after their source give the same
                // sequence, so the model needs no change for this.
                if (ins == src + 1) ins = src; // not strictly inside a one-line block anyway
                axis->Duplicate(src, 1, dup, ins);
                l.insert(l.begin() + ins, size_t(dup), l[src]);
            }
            break;
        case 8:
            if (n > 1) {
                const int32_t src = pick(n), dst = pick(n);
                axis->Copy(src, dst);
                l[src] = l[dst]; // the first index takes the second's line
            }
            break;
        // The model stays untouched: reversing the storage must not alter what any cell reads.
        case 9: m.Reverse(); continue;
        default:
            if (rows && cols) {
                // A paste from a copy of the matrix, and sometimes from itself.
                TCommonMatrix source;
                source.Assign(m);
                // The right and bottom edges are drawn from what remains after the left and top,
                // so the source rectangle is never empty and never leaves the matrix.
                const int32_t sl = pick(cols), st = pick(rows), sr = sl + pick(cols - sl), sb = st + pick(rows - st);
                const int32_t dl = pick(cols), dt = pick(rows);
                // When the matrix is pasted into itself the rectangles may overlap, and the
                // expected cells are those from before the paste.
                const Model before = model;
                m.CopyData(rng() % 2 ? source : m, sl, st, sr, sb, dl, dt);
                // A paste that does not fit whole is expected to change nothing. With 4 columns,
                // source columns 1 to 2 and target column 3, 3 + 2 - 1 = 4 is outside.
                if (dl + sr - sl < cols && dt + sb - st < rows)
                    for (int32_t r = st; r <= sb; ++r)
                        for (int32_t c = sl; c <= sr; ++c) model[dt + r - st][dl + c - sl] = before[r][c];
                for (int32_t r = 0; r < source.RowCount(); ++r) // the source never changes
                    for (int32_t c = 0; c < source.ColCount(); ++c) ASSERT_EQ(source.GetItems(c, r), before[r][c]);
            }
            continue;
        }
        store(l, other);
        ExpectEqual(m, model, step);
        // Now and then the matrix is also saved and loaded, so storage with gaps left by earlier
        // edits goes through the stream as well.
        if (step % 50 == 0) {
            TMemoryStream s;
            m.SaveToStream(s);
            s.SetPosition(0);
            TCommonMatrix loaded;
            loaded.LoadFromStream(s);
            ExpectEqual(loaded, model, step);
            if (HasFatalFailure()) return;
        }
        if (HasFatalFailure()) return;
    }
    // Covers writes, reversals and pastes made after the last compared step.
    ExpectEqual(m, model, -1);
}

TEST(ShareStoreMatrix, StreamForm) {
    TCommonMatrix m;
    m.Reset(2, 4);
    m.SetItems(1, 0, 5);
    // Row 0 had a slot of its own since the write; rows 2 and 3 are left and share the other one.
    m.RowAxis()->Delete(0, 2); // leaves a free slot behind
    const AnsiString bytes = Saved(m);
    // Storage: mark, size 4, 1 element... packed to the units in use.
    const int32_t* w = reinterpret_cast<const int32_t*>(bytes.data());
    EXPECT_EQ(w[0], 0x00220010);
    EXPECT_EQ(w[1], 4);
    EXPECT_EQ(w[2], 2); // elements: columns 0 and 1 are apart
    EXPECT_EQ(w[3], 1); // slots: rows 2 and 3 still share one, the deleted row's slot is gone
    // Four header words take 16 bytes and the cells 2 elements x 1 slot x 4 bytes = 8; with the
    // remaining 36 the stream is 60 bytes long.
    EXPECT_EQ(bytes.size(), size_t(16 + 8 + 4 + (8 + 8) + (8 + 8)));

    TCommonMatrix wide;
    TShareStoreMatrix sixteen(16);
    sixteen.Reset(1, 1);
    TStringStream in(Saved(sixteen));
    EXPECT_RAISES(wide.LoadFromStream(in), EMatrix, L"元素大小〖16〗不匹配〖4〗");

    // No elements, and more slots than the stream could map.
    TStringStream noElements(AnsiString("\x10\x00\x22\x00\x04\x00\x00\x00\x00\x00\x00\x00\xff\xff\xff\x7f", 16));
    EXPECT_RAISES(wide.LoadFromStream(noElements), EMatrix, L"0 x 2147483647");

    TStringStream notAMatrix(AnsiString(16, '\x07'));
    EXPECT_RAISES(wide.LoadFromStream(notAMatrix), EMatrix, L"数据流读取错误，非矩阵数据");
}

// Every third round cuts the stream short and the others flip two or three randomly chosen bits.
// Loading may succeed or raise, but must do nothing else.
TEST(ShareStoreMatrix, DamagedStreamsLoadOrRaise) {
    TCommonMatrix m;
    m.Reset(3, 3);
    for (int32_t i = 0; i < 3; ++i) m.SetItems(i, i, i + 1);
    const AnsiString bytes = Saved(m);
    std::mt19937 rng(8);
    for (int round = 0; round < 600; ++round) {
        AnsiString damaged = bytes;
        if (round % 3 == 0)
            damaged.resize(rng() % bytes.size());
        else
            for (int k = 0; k < 1 + round % 3; ++k) damaged[rng() % damaged.size()] ^= char(1 << (rng() % 8));
        TStringStream in(damaged);
        TCommonMatrix loaded;
        // The saved matrix has three columns, so a single column after a failed load shows that
        // nothing was taken over.
        loaded.Reset(1, 1);
        try {
            loaded.LoadFromStream(in);
        } catch (const Exception&) {
            EXPECT_EQ(loaded.ColCount(), 1); // a refused stream leaves the matrix as it was
            continue;
        }
        // Reads every cell, so that a bad offset accepted by the load would come to light here.
        for (int32_t r = 0; r < loaded.RowCount(); ++r)
            for (int32_t c = 0; c < loaded.ColCount(); ++c) loaded.GetItems(c, r);
    }
}

namespace {

// Counts its references; the matrix must give back every one it takes.
class TCounted : public IUnknown {
public:
    long Refs = 0;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++Refs); }
    // Does not delete at zero: the object lives on the test's stack and has to outlast the
    // matrices that refer to it.
    ULONG STDMETHODCALLTYPE Release() override { return ULONG(--Refs); }
};

} // namespace

TEST(ShareStoreMatrix, InterfaceElementsKeepTheirCounts) {
    TCounted object;
    {
        TShareStoreMatrix m(4, etInterface);
        m.Reset(3, 3);
        // Gives the cell its own storage first; otherwise the raw pointer stored below would
        // appear in all cells that share it.
        m.SegregateCell(1, 1);
        IUnknown* p = &object;
        // The memcpy below bypasses the matrix, so the reference it will later release has to be
        // added by hand. Four bytes are copied, which presumes pointers of that size.
        p->AddRef();
        std::memcpy(m.GetElemPtr(1, 1), &p, 4);
        m.RowAxis()->Duplicate(1, 1, 2, 0); // shared: no new reference
        EXPECT_EQ(object.Refs, 1);
        m.SegregateCell(1, 0); // a private copy of the row takes one
        EXPECT_EQ(object.Refs, 2);
        TShareStoreMatrix copy(4, etInterface);
        copy.Assign(m);
        // The copy has storage of its own and holds one reference for each of the two physical
        // cells, 2 + 2 = 4.
        EXPECT_EQ(object.Refs, 4);
        copy.Reverse(); // moves, takes nothing
        EXPECT_EQ(object.Refs, 4);
        // The pointer lands in a cell that was empty, which makes one more.
        copy.CopyData(m, 1, 0, 1, 0, 0, 0);
        EXPECT_EQ(object.Refs, 5);
        m.RowAxis()->Delete(0, 1); // the private copy goes
        EXPECT_EQ(object.Refs, 4);
    }
    // Both matrices are gone by now and must have released what they held.
    EXPECT_EQ(object.Refs, 0);
    EXPECT_RAISES(TShareStoreMatrix(8, etString), EMatrix, L"无效的元素大小〖8〗");
}
