// The grid's undo actions: every recorded change can be undone back to the start and redone to the
// end, compared with snapshots of the whole document.
#include <gtest/gtest.h>

#include <random>

#include "grid/undo/GridUndoActions.h"
#include "grid/undo/GridUndoFactory.h"
#include "runtime/Format.h"

namespace {

// Everything an edit can change: counts, sizes, texts and the cells' records (merge links included).
struct TDocState {
    int Cols = 0, Rows = 0, DftCol = 0, DftRow = 0;
    std::vector<int> Sizes;
    std::vector<String> Texts;
    std::vector<TGcpRec> Recs;
    bool operator==(const TDocState& o) const {
        if (Cols != o.Cols || Rows != o.Rows || DftCol != o.DftCol || DftRow != o.DftRow || Sizes != o.Sizes ||
            Texts != o.Texts || Recs.size() != o.Recs.size())
            return false;
        for (size_t i = 0; i < Recs.size(); ++i)
            if (memcmp(&Recs[i], &o.Recs[i], sizeof(TGcpRec)) != 0) return false;
        return true;
    }
};

TDocState StateOf(TRichGridData& d) {
    TDocState s;
    s.Cols = d.GetColCount();
    s.Rows = d.GetRowCount();
    s.DftCol = d.GetDftColWidth();
    s.DftRow = d.GetDftRowHeight();
    for (int c = 0; c < s.Cols; ++c) s.Sizes.push_back(StoredLineSize(d, TCellAxis::Col, c));
    for (int r = 0; r < s.Rows; ++r) s.Sizes.push_back(StoredLineSize(d, TCellAxis::Row, r));
    for (int c = 0; c < s.Cols; ++c)
        for (int r = 0; r < s.Rows; ++r) {
            s.Texts.push_back(d.GetCellText(c, r));
            s.Recs.push_back(d.PropGrid().PropAt(c, r));
        }
    return s;
}

Ref<TRichGridData> NewRecordingDoc(int cols, int rows) {
    InstallGridUndo();
    Ref<TRichGridData> doc = NewPlainGridData(cols, rows);
    doc->SetTraceUndoCount(10000);
    doc->SetUndoActive(true);
    return doc;
}

// One random edit; refused ones raise before they change anything.
void RandomEdit(TRichGridData& d, std::mt19937& rnd) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); };
    const int cols = d.GetColCount(), rows = d.GetRowCount();
    const TCellAxis axis = pick(0, 1) ? TCellAxis::Col : TCellAxis::Row;
    const bool isCol = axis == TCellAxis::Col;
    const int count = isCol ? cols : rows;
    auto line = [&] { return pick(1, count - 1); };
    auto col = [&] { return pick(1, cols - 1); };
    auto row = [&] { return pick(1, rows - 1); };
    switch (pick(0, 16)) {
    case 0:
    case 1:
    case 2: d.SetCellData(pick(0, cols - 1), pick(0, rows - 1), Format(L"文{}", pick(0, 99))); break;
    case 3: d.GetCellProp(col(), row())->SetBackColor(TColor(pick(0, 3) * 0x3F3F3F)); break;
    case 4: SetStoredLineSize(d, axis, pick(0, count - 1), pick(5, 40)); break;
    case 5:
        if (isCol)
            d.SetDftColWidth(pick(10, 30));
        else
            d.SetDftRowHeight(pick(10, 30));
        break;
    case 6:
        if (count < 14) {
            if (isCol)
                d.InsertCol(pick(1, count), pick(1, 3));
            else
                d.InsertRow(pick(1, count), pick(1, 3));
        }
        break;
    case 7:
        if (isCol)
            d.DeleteCol(line(), pick(1, 3));
        else
            d.DeleteRow(line(), pick(1, 3));
        break;
    case 8:
        if (count < 14) {
            if (isCol)
                d.DuplicateCol(line(), pick(1, 2), pick(1, 2), pick(1, count));
            else
                d.DuplicateRow(line(), pick(1, 2), pick(1, 2), pick(1, count));
        }
        break;
    case 9:
        if (isCol)
            d.MoveCol(line(), line(), pick(1, 3));
        else
            d.MoveRow(line(), line(), pick(1, 3));
        break;
    case 10:
        if (isCol)
            d.ExchangeCol(line(), line(), pick(1, 2));
        else
            d.ExchangeRow(line(), line(), pick(1, 2));
        break;
    case 11: {
        const int l = col(), t = row();
        d.Merge(l, t, std::min(cols - 1, l + pick(0, 2)), std::min(rows - 1, t + pick(0, 2)));
        break;
    }
    case 12: d.UnMerge(col(), row()); break;
    case 13: {
        const int l = col(), t = row(), r = pick(l, cols - 1), b = pick(t, rows - 1);
        const int dl = pick(1, cols - 1 - (r - l)), dt = pick(1, rows - 1 - (b - t));
        const int kind = pick(0, 2);
        if (kind == 0) d.Copy(&d, l, t, r, b, dl, dt, pick(0, 1));
        if (kind == 1) d.CopyData(&d, l, t, r, b, dl, dt, pick(0, 1));
        if (kind == 2) d.CopyProp(&d, l, t, r, b, dl, dt, pick(0, 1));
        break;
    }
    case 14: {
        // Header cells included.
        const int l = pick(0, cols - 1), t = pick(0, rows - 1), r = pick(l, cols - 1), b = pick(t, rows - 1);
        const int kind = pick(0, 2);
        if (kind == 0) d.Clear(l, t, r, b, pick(0, 1));
        if (kind == 1) d.ClearData(l, t, r, b, pick(0, 1));
        if (kind == 2) d.ClearProp(l, t, r, b, pick(0, 1));
        break;
    }
    case 15: d.GetCellProp(col(), row())->SetCanModify(pick(0, 3) != 0); break;
    case 16:
        if (count < 14) {
            if (isCol)
                d.SetColCount(count + pick(1, 2));
            else
                d.SetRowCount(count + pick(1, 2));
        }
        break;
    }
}

} // namespace

// Count shrinks are left out: the lines they cut off come back empty by design.
TEST(GridUndo, RandomEditsUndoToTheStartAndRedoToTheEnd) {
    for (unsigned seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        Ref<TRichGridData> doc = NewRecordingDoc(8, 9);
        doc->GetUndoManager()->SetCacheCount(3);
        std::mt19937 rnd(seed);
        std::vector<TDocState> states{StateOf(*doc)};
        for (int step = 0; step < 400; ++step) {
            const int before = doc->GetUndoManager()->UndoCount();
            try {
                RandomEdit(*doc, rnd);
            } catch (const Exception&) {
                ASSERT_TRUE(StateOf(*doc) == states.back()) << "a refused edit changed the document, step " << step;
                continue;
            }
            const int after = doc->GetUndoManager()->UndoCount();
            if (after > before)
                states.push_back(StateOf(*doc));
            else
                states.back() = StateOf(*doc); // folded into the newest action, or nothing to record
            ASSERT_EQ(int(states.size()) - 1, after) << "step " << step;
        }
        ASSERT_GT(states.size(), 200u);
        ASSERT_GT(doc->GetUndoManager()->SwapCount(), 0);
        for (size_t i = states.size() - 1; i-- > 0;) {
            doc->Undo(1);
            ASSERT_TRUE(StateOf(*doc) == states[i]) << "undo to state " << i;
        }
        EXPECT_FALSE(doc->CanUndo());
        for (size_t i = 1; i < states.size(); ++i) {
            doc->Redo(1);
            ASSERT_TRUE(StateOf(*doc) == states[i]) << "redo to state " << i;
        }
        EXPECT_FALSE(doc->CanRedo());
    }
}
