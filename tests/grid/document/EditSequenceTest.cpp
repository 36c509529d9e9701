// Seeded random sequences of editing operations against a plain model of texts, one property field
// (the user byte) and sizes. A refused operation must leave the document as it was; an accepted move
// must be accepted back; merged fields stay rectangles throughout.
#include <gtest/gtest.h>

#include <random>

#include "grid/document/RichGridData.h"

namespace {

// The defaulted comparison covers both fields, so a wrong user value in a cell is as much a
// difference as a wrong text.
struct TModelCell {
    String Text;
    uint32_t User = 0;
    friend bool operator==(const TModelCell&, const TModelCell&) = default;
};

// Cells by column then row, with the sizes of both axes.
struct TModel {
    // Cells[c][r]: each inner vector is one column, and they must all have the same length,
    // because the row count is taken from column 0 alone.
    std::vector<std::vector<TModelCell>> Cells;
    std::vector<int> Widths, Heights;
    friend bool operator==(const TModel&, const TModel&) = default;

    int Cols() const { return int(Cells.size()); }
    // Needs at least one column. The operations in Step keep two or more lines on each axis, so
    // Cells[0] exists.
    int Rows() const { return int(Cells[0].size()); }
};

// Line operations written once: a "line" of the column axis is a column of cells, of the row axis a
// row; sizes go with their lines.
struct TLine {
    std::vector<TModelCell> Cells;
    int Size;
};

// Returns copies, so callers can erase and insert freely without touching the model. For the row
// axis a line is gathered across the columns, so its cells are indexed by column.
std::vector<TLine> LinesOf(const TModel& m, TCellAxis axis) {
    std::vector<TLine> lines;
    if (axis == TCellAxis::Col) {
        for (int c = 0; c < m.Cols(); ++c) lines.push_back({m.Cells[c], m.Widths[c]});
    } else {
        for (int r = 0; r < m.Rows(); ++r) {
            TLine line{{}, m.Heights[r]};
            for (int c = 0; c < m.Cols(); ++c) line.Cells.push_back(m.Cells[c][r]);
            lines.push_back(line);
        }
    }
    return lines;
}

// The inverse of LinesOf for the same axis. Each line must still have one cell per line of the
// other axis; only the number and order of lines may change. Sizes of the other axis are left
// alone.
void SetLines(TModel& m, TCellAxis axis, const std::vector<TLine>& lines) {
    if (axis == TCellAxis::Col) {
        m.Cells.clear();
        m.Widths.clear();
        for (const TLine& l : lines) {
            m.Cells.push_back(l.Cells);
            m.Widths.push_back(l.Size);
        }
        return;
    }
    const int cols = m.Cols();
    m.Heights.clear();
    // The columns themselves stay and only their contents go, since the loop below appends one
    // cell per row to each existing column.
    for (auto& col : m.Cells) col.clear();
    for (const TLine& l : lines) {
        m.Heights.push_back(l.Size);
        for (int c = 0; c < cols; ++c) m.Cells[c].push_back(l.Cells[c]);
    }
}

// Clears the texts but keeps the user values and the size: a new line is expected to take its
// properties and size from the line it is modelled on. The argument is taken by value, so the
// original line is untouched.
TLine Blank(TLine from) {
    for (TModelCell& cell : from.Cells) cell.Text.clear();
    return from;
}

uint32_t UserOf(TRichGridData& doc, int c, int r) { return TCellProp::GetUserData(doc.PropGrid().PropAt(c, r)); }

// Changes a copy of the whole record and writes that back, so the other properties of the cell,
// its merge mask included, keep their values.
void SetUser(TRichGridData& doc, int c, int r, uint32_t value) {
    TGcpRec rec = doc.PropGrid().PropAt(c, r);
    TCellProp::SetUserData(rec, value);
    doc.PropGrid().SetPropData(c, r, rec);
}

// Rebuilds a model purely from what the document answers. Comparing it with an expected model
// therefore checks counts, sizes, texts and user values at once; merging is not part of it and is
// checked by FieldsAreRectangles.
TModel Read(TRichGridData& doc) {
    TModel m;
    for (int c = 0; c < doc.GetColCount(); ++c) {
        m.Cells.emplace_back();
        m.Widths.push_back(doc.GetColWidths(c));
        for (int r = 0; r < doc.GetRowCount(); ++r) m.Cells[c].push_back({doc.GetCellData(c, r), UserOf(doc, c, r)});
    }
    for (int r = 0; r < doc.GetRowCount(); ++r) m.Heights.push_back(doc.GetRowHeights(r));
    return m;
}

// The first difference, for the failure message.
testing::AssertionResult Same(const TModel& got, const TModel& want) {
    if (got == want) return testing::AssertionSuccess();
    // Must come before the loops: they index both models with the bounds of the first one.
    if (got.Cols() != want.Cols() || got.Rows() != want.Rows())
        return testing::AssertionFailure()
               << "size " << got.Cols() << "x" << got.Rows() << " wanted " << want.Cols() << "x" << want.Rows();
    for (int c = 0; c < got.Cols(); ++c) {
        if (got.Widths[c] != want.Widths[c])
            return testing::AssertionFailure()
                   << "width " << c << ": " << got.Widths[c] << " wanted " << want.Widths[c];
        for (int r = 0; r < got.Rows(); ++r)
            if (!(got.Cells[c][r] == want.Cells[c][r]))
                return testing::AssertionFailure() << "cell " << c << "," << r << ": " << ToAnsi(got.Cells[c][r].Text)
                                                   << "/" << got.Cells[c][r].User << " wanted "
                                                   << ToAnsi(want.Cells[c][r].Text) << "/" << want.Cells[c][r].User;
    }
    for (int r = 0; r < got.Rows(); ++r)
        if (got.Heights[r] != want.Heights[r])
            return testing::AssertionFailure()
                   << "height " << r << ": " << got.Heights[r] << " wanted " << want.Heights[r];
    // Reached only when the models differ in something the loops do not index, such as a size list
    // longer than its axis.
    return testing::AssertionFailure();
}

// Every cell lies in its field, and every cell of a field names the same field.
testing::AssertionResult FieldsAreRectangles(TRichGridData& doc) {
    for (int c = 0; c < doc.GetColCount(); ++c)
        for (int r = 0; r < doc.GetRowCount(); ++r) {
            // The bounds are inclusive, so an unmerged cell at 3,4 has a field with Left and Right
            // 3, Top and Bottom 4.
            const TGridField f = doc.GetCellField(c, r);
            if (f.Left > c || f.Right < c || f.Top > r || f.Bottom < r)
                return testing::AssertionFailure() << "cell " << c << "," << r << " outside its field";
            for (int x = f.Left; x <= f.Right; ++x)
                for (int y = f.Top; y <= f.Bottom; ++y)
                    if (!(doc.GetCellField(x, y) == f)) {
                        auto fail = testing::AssertionFailure();
                        fail << "field of " << c << "," << r << " is no rectangle\n";
                        // Prints the merge mask of every cell row by row in hex, so the broken
                        // field can be seen among its neighbours.
                        for (int y = 0; y < doc.GetRowCount(); ++y) {
                            for (int x = 0; x < doc.GetColCount(); ++x)
                                fail << std::hex << TCellProp::GetMergeMask(doc.PropGrid().PropAt(x, y)) << " ";
                            fail << "\n";
                        }
                        return fail;
                    }
        }
    return testing::AssertionSuccess();
}

// Holds the document under test, a fixed source document for copies, and the model that the
// document must equal between steps. Step is the only mutator; after a failed assertion inside it
// the two may have parted, so no further step should run.
class TEditSequence {
public:
    explicit TEditSequence(unsigned seed) : FRandom(seed) {
        FDoc = Ref<TRichGridData>::Adopt(new TRichGridData());
        FDoc->Reset(8, 10);
        FSource = Ref<TRichGridData>::Adopt(new TRichGridData());
        FSource->Reset(6, 6);
        for (int c = 1; c < 6; ++c)
            for (int r = 1; r < 6; ++r) {
                FSource->SetCellData(c, r, L"s" + std::to_wstring(c * 10 + r));
                SetUser(*FSource, c, r, uint32_t(100 + c * 10 + r));
            }
        // Starting from what the document reports means its initial sizes and contents need not be
        // repeated here.
        FModel = Read(*FDoc);
    }

    // Both ends are included, and lo must not exceed hi. Each call advances the generator, so
    // adding, removing or reordering a call changes every later step of all seeds. The
    // distribution's results may also differ between standard libraries.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(FRandom); }

    // Draws one operation, applies it to the model copy and then to the document, and compares.
    // The expected result is prepared first, but FModel is replaced only at the very end, so a
    // refusal can still be compared with the state before the step. Steps that would not fit
    // return early and are not counted.
    void Step(int step) {
        SCOPED_TRACE("step " + std::to_string(step));
        TModel next = FModel;
        const TCellAxis axis = Pick(0, 1) ? TCellAxis::Col : TCellAxis::Row;
        const int count = axis == TCellAxis::Col ? FModel.Cols() : FModel.Rows();
        const bool isCol = axis == TCellAxis::Col;
        // The lines before the edit; the cases that insert, remove or reorder lines change this
        // list and put it back into next through SetLines.
        auto lines = LinesOf(FModel, axis);
        bool moved = false;
        const int op = Pick(0, 13);
        int from = 0, to = 0, n = 0;
        try {
            switch (op) {
            case 0:
            case 1: {
                const int c = Pick(0, FModel.Cols() - 1), r = Pick(0, FModel.Rows() - 1);
                const String text = L"t" + std::to_wstring(step);
                // The step number makes the text unique within a run, so a stray text in a failure
                // message tells which step wrote it.
                next.Cells[c][r].Text = text;
                FDoc->SetCellData(c, r, text);
                break;
            }
            case 2: {
                const int c = Pick(1, FModel.Cols() - 1), r = Pick(1, FModel.Rows() - 1);
                // Gives 1 to 250 (step 249 gives 250, step 250 gives 1): within a byte, and never
                // 0, the value that clearing leaves.
                next.Cells[c][r].User = uint32_t(step % 250 + 1);
                SetUser(*FDoc, c, r, next.Cells[c][r].User);
                break;
            }
            case 3: {
                const int at = Pick(1, count), k = Pick(1, 3);
                // Keeps each axis at 30 lines or fewer, since every step reads and compares the
                // whole document.
                if (count + k > 30) return;
                const TLine fresh = Blank(lines[at == 1 ? 1 : at - 1]);
                lines.insert(lines.begin() + at, size_t(k), fresh);
                SetLines(next, axis, lines);
                isCol ? FDoc->InsertCol(at, k) : FDoc->InsertRow(at, k);
                break;
            }
            case 4: {
                const int at = Pick(1, count - 1), k = std::min(Pick(1, 3), count - at);
                // At least two lines must remain. With 3 lines, deleting 2 from position 1 would
                // leave one, so next stays unchanged and the document must either refuse or do
                // nothing.
                if (count - k >= 2) {
                    lines.erase(lines.begin() + at, lines.begin() + at + k);
                    SetLines(next, axis, lines);
                }
                isCol ? FDoc->DeleteCol(at, k) : FDoc->DeleteRow(at, k);
                break;
            }
            case 5:
            case 6: {
                from = Pick(1, count - 1), to = Pick(1, count - 1);
                // Limited on both sides so that the block lies inside the axis before and after
                // the move.
                n = std::min({Pick(1, 4), count - from, count - to});
                if (from != to) {
                    std::vector<TLine> block(lines.begin() + from, lines.begin() + from + n);
                    lines.erase(lines.begin() + from, lines.begin() + from + n);
                    lines.insert(lines.begin() + to, block.begin(), block.end());
                    SetLines(next, axis, lines);
                }
                isCol ? FDoc->MoveCol(from, to, n) : FDoc->MoveRow(from, to, n);
                // The call with equal positions is still made, and must change nothing, but there
                // is no move to reverse.
                moved = from != to;
                break;
            }
            case 7: {
                const int a = Pick(1, count - 1), b = Pick(1, count - 1);
                const int k = std::min({Pick(1, 3), count - a, count - b});
                if (std::abs(a - b) >= k)
                    for (int i = 0; i < k; ++i) std::swap(lines[size_t(a + i)], lines[size_t(b + i)]);
                SetLines(next, axis, lines);
                isCol ? FDoc->ExchangeCol(a, b, k) : FDoc->ExchangeRow(a, b, k);
                break;
            }
            case 8: {
                const int src = Pick(1, count - 1), k = std::min(Pick(1, 2), count - src), copies = Pick(1, 2);
                int at = Pick(1, count);
                // A position strictly inside the block is replaced by its start, for the model and
                // the call alike: source 3, two lines, position 4 becomes 3. Positions right
                // before and right after the block remain as drawn.
                if (at > src && at < src + k) at = src;
                if (count + k * copies > 30) return;
                std::vector<TLine> block(lines.begin() + src, lines.begin() + src + k), added;
                for (int i = 0; i < copies; ++i) added.insert(added.end(), block.begin(), block.end());
                lines.insert(lines.begin() + at, added.begin(), added.end());
                SetLines(next, axis, lines);
                isCol ? FDoc->DuplicateCol(src, k, copies, at) : FDoc->DuplicateRow(src, k, copies, at);
                break;
            }
            case 9: {
                const int l = Pick(0, FModel.Cols() - 1), t = Pick(0, FModel.Rows() - 1);
                const int r = Pick(l, FModel.Cols() - 1), b = Pick(t, FModel.Rows() - 1);
                // 0 takes texts and properties, 1 texts only, 2 properties only; the copy case
                // below uses the same numbering.
                const int part = Pick(0, 2);
                for (int c = l; c <= r; ++c)
                    for (int y = t; y <= b; ++y) {
                        if (part != 2) next.Cells[c][y].Text.clear();
                        if (part != 1) next.Cells[c][y].User = 0;
                    }
                part == 0   ? FDoc->Clear(l, t, r, b, true)
                : part == 1 ? FDoc->ClearData(l, t, r, b, true)
                            : FDoc->ClearProp(l, t, r, b, true);
                break;
            }
            case 10: {
                const int sl = Pick(1, 5), st = Pick(1, 5), sr = Pick(sl, 5), sb = Pick(st, 5);
                const int lastL = FModel.Cols() - 1 - (sr - sl), lastT = FModel.Rows() - 1 - (sb - st);
                if (lastL < 1 || lastT < 1) return;
                const int dl = Pick(1, lastL), dt = Pick(1, lastT);
                const int part = Pick(0, 2);
                for (int c = sl; c <= sr; ++c)
                    for (int y = st; y <= sb; ++y) {
                        TModelCell& cell = next.Cells[dl + c - sl][dt + y - st];
                        if (part != 2) cell.Text = FSource->GetCellData(c, y);
                        if (part != 1) cell.User = UserOf(*FSource, c, y);
                    }
                // Widths come along only with a full copy that covers every row from 1 to the
                // last; heights likewise need every column from 1. A partial block, or one of
                // texts or properties alone, leaves the sizes as they were.
                if (part == 0 && dt == 1 && dt + sb - st == FModel.Rows() - 1)
                    for (int c = sl; c <= sr; ++c) next.Widths[dl + c - sl] = FSource->GetColWidths(c);
                if (part == 0 && dl == 1 && dl + sr - sl == FModel.Cols() - 1)
                    for (int y = st; y <= sb; ++y) next.Heights[dt + y - st] = FSource->GetRowHeights(y);
                // Kept until the next copy, so a field failure in a later operation still shows
                // the arguments of the latest copy.
                FLastArgs = std::to_string(sl) + "," + std::to_string(st) + "," + std::to_string(sr) + "," +
                            std::to_string(sb) + " -> " + std::to_string(dl) + "," + std::to_string(dt) + " part " +
                            std::to_string(part);
                part == 0   ? FDoc->Copy(FSource.Get(), sl, st, sr, sb, dl, dt, true)
                : part == 1 ? FDoc->CopyData(FSource.Get(), sl, st, sr, sb, dl, dt, true)
                            : FDoc->CopyProp(FSource.Get(), sl, st, sr, sb, dl, dt, true);
                break;
            }
            case 11: {
                const int l = Pick(1, FModel.Cols() - 1), t = Pick(1, FModel.Rows() - 1);
                const int r = std::min(l + Pick(0, 2), FModel.Cols() - 1),
                          b = std::min(t + Pick(0, 2), FModel.Rows() - 1);
                // Three draws in four merge, the rest unmerge. next is left as it was: neither
                // call may change texts, user values or sizes, and only the rectangle check sees
                // their effect. The casts give both branches the type void.
                Pick(0, 3) ? (void)FDoc->Merge(l, t, r, b) : (void)FDoc->UnMerge(l, t, r, b);
                break;
            }
            case 12: {
                const int at = Pick(0, count - 1), size = Pick(0, 90);
                (isCol ? next.Widths : next.Heights)[at] = std::abs(size);
                isCol ? FDoc->SetColWidths(at, size) : FDoc->SetRowHeights(at, size);
                break;
            }
            case 13: {
                const int value = Pick(2, 20);
                if (value > count) {
                    const TLine fresh = Blank(lines.back());
                    lines.insert(lines.end(), size_t(value - count), fresh);
                } else {
                    lines.resize(size_t(value));
                }
                SetLines(next, axis, lines);
                isCol ? FDoc->SetColCount(value) : FDoc->SetRowCount(value);
                break;
            }
            }
        } catch (const EGridError& e) {
            // Refused before anything changed.
            ASSERT_TRUE(Same(Read(*FDoc), FModel)) << "op " << op << ": " << e.what();
            // FModel stays valid for the next step because the document was just shown to equal
            // it.
            return;
        }
        // A failed ASSERT leaves only this function, so the test's loop has to look for the
        // failure itself.
        ASSERT_TRUE(Same(Read(*FDoc), next)) << "op " << op;
        ++FAccepted;
        ASSERT_TRUE(FieldsAreRectangles(*FDoc)) << "op " << op << " " << FLastArgs;
        // These calls stand outside the try block: a refusal of the way back or of the repeat is
        // not tolerated and ends the test.
        if (moved) {
            // An accepted move is reversed by the move back, or, when that would land inside the
            // block, by moving the lines the block passed over back in front of it.
            if (to < from && from < to + n)
                isCol ? FDoc->MoveCol(to + n, to, from - to) : FDoc->MoveRow(to + n, to, from - to);
            else
                isCol ? FDoc->MoveCol(to, from, n) : FDoc->MoveRow(to, from, n);
            ASSERT_TRUE(Same(Read(*FDoc), FModel)) << "op " << op;
            // Made again so that the document ends the step in the state that FModel is about to
            // take.
            isCol ? FDoc->MoveCol(from, to, n) : FDoc->MoveRow(from, to, n);
            ASSERT_TRUE(Same(Read(*FDoc), next)) << "op " << op;
            ++FAccepted;
        }
        FModel = next;
    }

private:
    std::mt19937 FRandom;
    Ref<TRichGridData> FDoc, FSource;
    TModel FModel;
    std::string FLastArgs;

public:
    int FAccepted = 0;
};

} // namespace

// Fixed seeds make a failure repeatable, and the traces name the seed and the step that led to it.
TEST(RichGridDataSequence, RandomEditsMatchAPlainModel) {
    for (unsigned seed : {1u, 7u, 42u, 2026u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TEditSequence run(seed);
        // Stops at the first fatal failure, since later steps would only report the consequences
        // of the same difference.
        for (int step = 0; step < 600 && !HasFatalFailure(); ++step) run.Step(step);
        // A reversed and repeated move counts twice. Without this bound, a document that refused
        // everything would pass.
        EXPECT_GT(run.FAccepted, 400); // the sequence edits, rather than being refused
    }
}
