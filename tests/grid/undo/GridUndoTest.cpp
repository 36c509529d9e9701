// The grid's undo actions: every recorded change can be undone back to the start and redone to the
// end, compared with snapshots of the whole document.
#include <gtest/gtest.h>

#include <random>

#include "grid/undo/GridUndoActions.h"

namespace {

// Everything an edit can change: counts, sizes, texts and the cells' records (merge links included).
struct TDocState {
    int Cols = 0, Rows = 0, DftCol = 0, DftRow = 0;
    // Columns come first, then rows: column c is at index c and row r at Cols + r.
    std::vector<int> Sizes;
    // Column by column: the text of cell (c, r) is at c * Rows + r. Recs and Looks use the same
    // order, and Diff turns an index back into a cell by it.
    std::vector<String> Texts;
    // Compared byte by byte with memcmp, so any difference in a record counts, whichever field it
    // is in.
    std::vector<TGcpRec> Recs;
    std::vector<String> Looks; // font name and colours as the cells show them through the tables
    // Where two states part, for the failure message.
    std::string Diff(const TDocState& o) const {
        // The counts must be compared first. The loops below run over this state's vectors and
        // index the other's with the same i, which is in range because StateOf fills both from
        // equal counts.
        if (Cols != o.Cols || Rows != o.Rows) return "counts";
        if (DftCol != o.DftCol || DftRow != o.DftRow) return "default sizes";
        for (size_t i = 0; i < Sizes.size(); ++i)
            if (Sizes[i] != o.Sizes[i])
                return "size of line " + std::to_string(i) + ": " + std::to_string(Sizes[i]) + " / " +
                       std::to_string(o.Sizes[i]);
        // Dividing by the row count gives the column and the remainder the row: with 9 rows, index
        // 20 is cell 2,2.
        for (size_t i = 0; i < Texts.size(); ++i)
            if (Texts[i] != o.Texts[i])
                return "text of cell " + std::to_string(i / size_t(Rows)) + "," + std::to_string(i % size_t(Rows));
        for (size_t i = 0; i < Recs.size(); ++i)
            if (memcmp(&Recs[i], &o.Recs[i], sizeof(TGcpRec)) != 0)
                return "record of cell " + std::to_string(i / size_t(Rows)) + "," + std::to_string(i % size_t(Rows));
        // Records can be equal byte for byte while the tables they point into have changed. The
        // looks, read through those tables, catch that.
        for (size_t i = 0; i < Looks.size(); ++i)
            if (Looks[i] != o.Looks[i])
                return "font or colour of cell " + std::to_string(i / size_t(Rows)) + "," +
                       std::to_string(i % size_t(Rows));
        // An empty result means that no difference was found; the tests compare against it, so a
        // failure prints the place where the states part.
        return "";
    }
    bool operator==(const TDocState& o) const {
        if (Cols != o.Cols || Rows != o.Rows || DftCol != o.DftCol || DftRow != o.DftRow || Sizes != o.Sizes ||
            Texts != o.Texts || Looks != o.Looks || Recs.size() != o.Recs.size())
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
    // The stored size is taken because a line may hold a negative one, and the snapshot has to
    // keep that setting apart from a fixed size.
    for (int c = 0; c < s.Cols; ++c) s.Sizes.push_back(StoredLineSize(d, TCellAxis::Col, c));
    for (int r = 0; r < s.Rows; ++r) s.Sizes.push_back(StoredLineSize(d, TCellAxis::Row, r));
    // The column loop has to stay the outer one, since Diff works out the cell from the position
    // in the vectors.
    for (int c = 0; c < s.Cols; ++c)
        for (int r = 0; r < s.Rows; ++r) {
            s.Texts.push_back(d.GetCellText(c, r));
            s.Recs.push_back(d.PropGrid().PropAt(c, r));
            TSimpleCellProperty& p = d.PropGrid().GetPropShortly(c, r);
            s.Looks.push_back(p.GetFontName() + L"/" + std::to_wstring(p.GetBackColor()) + L"/" +
                              std::to_wstring(p.GetFontColor()));
        }
    return s;
}

// The undo limit of 10000 is far above the 600 edits of the random test, so the oldest step should
// still be there when the test walks back to the start. Recording starts last, on a finished
// document.
Ref<TRichGridData> NewRecordingDoc(int cols, int rows) {
    Ref<TRichGridData> doc = NewPlainGridData(cols, rows);
    doc->SetTraceUndoCount(10000);
    doc->SetUndoActive(true);
    return doc;
}

// Must match the case labels 0 to 19 of RandomEdit. A number without a case would still be counted
// as done, and a case beyond this count would not be picked.
constexpr int EditKinds = 20;

// One random edit; refused ones raise before they change anything. Returns its kind.
int RandomEdit(TRichGridData& d, std::mt19937& rnd, int& kind) {
    // Both ends are included, and lo must not exceed hi. The standard fixes the numbers of mt19937
    // but not how the distribution maps them, so a seed may give other edits with another standard
    // library.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); };
    const int cols = d.GetColCount(), rows = d.GetRowCount();
    const TCellAxis axis = pick(0, 1) ? TCellAxis::Col : TCellAxis::Row;
    const bool isCol = axis == TCellAxis::Col;
    const int count = isCol ? cols : rows;
    auto line = [&] { return pick(1, count - 1); };
    auto col = [&] { return pick(1, cols - 1); };
    auto row = [&] { return pick(1, rows - 1); };
    // Set through the reference before the edit runs, so the caller still knows the kind when the
    // edit raises and no value is returned.
    kind = pick(0, EditKinds - 1);
    switch (kind) {
    // Three of the twenty numbers lead here, which makes text edits the most frequent kind. Header
    // cells are included.
    case 0:
    case 1:
    case 2: d.SetCellData(pick(0, cols - 1), pick(0, rows - 1), L"文" + std::to_wstring(pick(0, 99))); break;
    // With just four greys, a cell is now and then given the colour it already has.
    case 3: d.GetCellProp(col(), row())->SetBackColor(TColor(pick(0, 3) * 0x3F3F3F)); break;
    case 4: // a negative size is one that follows the line's contents
        SetStoredLineSize(d, axis, pick(0, count - 1), pick(5, 40) * (pick(0, 3) ? 1 : -1));
        break;
    case 5:
        if (isCol)
            d.SetDftColWidth(pick(10, 30));
        else
            d.SetDftRowHeight(pick(10, 30));
        break;
    case 6:
        // Growth stops at 14 lines to keep the snapshots small: 13 lines plus 3 give at most 16
        // here. A skipped insert still counts as done. Position count itself is the place behind
        // the last line.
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
        // Source and target are drawn independently, so the target can equal the source or lie
        // inside the moved block.
        if (isCol)
            d.MoveCol(line(), line(), pick(1, 3));
        else
            d.MoveRow(line(), line(), pick(1, 3));
        break;
    case 10:
        // The two blocks may overlap or coincide, as with two lines each from 3 and 4.
        if (isCol)
            d.ExchangeCol(line(), line(), pick(1, 2));
        else
            d.ExchangeRow(line(), line(), pick(1, 2));
        break;
    case 11: {
        const int l = col(), t = row();
        // The field spans one to three cells each way and is cut at the last line. It may touch or
        // cross fields merged earlier; FieldFault checks the outcome after the edit.
        d.Merge(l, t, std::min(cols - 1, l + pick(0, 2)), std::min(rows - 1, t + pick(0, 2)));
        break;
    }
    case 12: d.UnMerge(col(), row()); break;
    case 13: {
        // Later declarators use earlier ones, so r and b are drawn from l and t upwards and the
        // block is not empty.
        const int l = col(), t = row(), r = pick(l, cols - 1), b = pick(t, rows - 1);
        // The upper limits keep the pasted block inside the grid: with 8 columns and source
        // columns 2 to 4, dl goes up to 5 and the block ends at 7. Source and target are in the
        // same document and may overlap.
        const int dl = pick(1, cols - 1 - (r - l)), dt = pick(1, rows - 1 - (b - t));
        const int how = pick(0, 2);
        if (how == 0) d.Copy(&d, l, t, r, b, dl, dt, pick(0, 1));
        if (how == 1) d.CopyData(&d, l, t, r, b, dl, dt, pick(0, 1));
        if (how == 2) d.CopyProp(&d, l, t, r, b, dl, dt, pick(0, 1));
        break;
    }
    case 14: {
        // Header cells included, read-only cells kept or not.
        const int l = pick(0, cols - 1), t = pick(0, rows - 1), r = pick(l, cols - 1), b = pick(t, rows - 1);
        const int how = pick(0, 2);
        if (how == 0) d.Clear(l, t, r, b, pick(0, 1));
        if (how == 1) d.ClearData(l, t, r, b, pick(0, 1));
        if (how == 2) d.ClearProp(l, t, r, b, pick(0, 1));
        break;
    }
    // One pick in four makes the cell read-only, so later clears and pastes meet such cells.
    case 15: d.GetCellProp(col(), row())->SetCanModify(pick(0, 3) != 0); break;
    case 16:
        if (count < 14) {
            if (isCol)
                d.SetColCount(count + pick(1, 2));
            else
                d.SetRowCount(count + pick(1, 2));
        }
        break;
    case 17:
    case 18: {
        // A range property over one rectangle, or two (which may overlap), header cells included.
        Ref<IGridRange> range = d.CreateRange();
        // Kind 17 adds one rectangle and kind 18 two.
        for (int n = kind == 17 ? 1 : 2; n > 0; --n) {
            const int l = pick(0, cols - 1), t = pick(0, rows - 1);
            range->AddField(l, t, pick(l, cols - 1), pick(t, rows - 1));
        }
        // The property object covers the whole range. One setter call on it has to end up as a
        // single undo step even with two rectangles, which the caller checks through the undo
        // count.
        Ref<ICellsProperty> p = d.GetCellsProp(range.Get());
        switch (pick(0, 5)) {
        case 0: p->SetFontBold(pick(0, 1)); break;
        case 1: p->SetHEdgeColor(TColor(pick(0, 1) ? 0x0000FF : 0x00FF00)); break;
        case 2: p->SetTEdgeStyle(TCellEdgeStyle(pick(1, 3))); break;
        case 3: p->SetBEdgeColor(TColor(pick(0, 1) ? 0xFF0000 : 0x000000)); break;
        case 4: p->SetVEdgeStyle(TCellEdgeStyle(pick(1, 3))); break;
        case 5: p->Clear(); break;
        }
        break;
    }
    case 19: {
        // A paste from another document with fonts and colours of its own, now and then over every
        // data cell, which takes over its tables.
        static const wchar_t* const fonts[] = {L"黑体", L"楷体", L"仿宋", L"隶书"};
        // The local reference ends with this case, long before the edit is undone or redone.
        // Whatever those need from the source must by then be held elsewhere.
        Ref<TRichGridData> source = NewPlainGridData(16, 16);
        // The six picks may hit the same cell twice, in which case the later font and colour win.
        for (int n = 0; n < 6; ++n) {
            Ref<ICellProperty> p = source->GetCellProp(pick(1, 15), pick(1, 15));
            p->SetFontName(fonts[pick(0, 3)]);
            p->SetBackColor(TColor(pick(1, 7) * 0x202020));
        }
        // One paste in three covers all data cells.
        const bool whole = pick(0, 2) == 0;
        // The source block starts at 1, so w and h are both its size and its last column and row.
        const int w = whole ? cols - 1 : pick(1, cols - 1), h = whole ? rows - 1 : pick(1, rows - 1);
        // Keeps the target inside the grid: with 8 columns and w = 3, dl is at most 5 and the
        // block ends at column 7.
        const int dl = whole ? 1 : pick(1, cols - w), dt = whole ? 1 : pick(1, rows - h);
        d.Copy(&*source, 1, 1, w, h, dl, dt, pick(0, 1));
        break;
    }
    }
    return kind;
}

// Every merged field is a rectangle whose cells all name it.
std::string FieldFault(TRichGridData& d) {
    // Starting from every cell, both directions are checked: the cell lies in the field it names,
    // and the cells of that field name the same one. Two overlapping fields cannot pass, as a
    // shared cell would have to name both.
    for (int c = 0; c < d.GetColCount(); ++c)
        for (int r = 0; r < d.GetRowCount(); ++r) {
            const TGridField f = d.GetCellField(c, r);
            // Has to come before the inner loops, which walk the field's own bounds and would not
            // notice that the starting cell is missing from them.
            if (f.Left > c || c > f.Right || f.Top > r || r > f.Bottom)
                return "cell " + std::to_string(c) + "," + std::to_string(r) + " outside its field";
            for (int fc = f.Left; fc <= f.Right; ++fc)
                for (int fr = f.Top; fr <= f.Bottom; ++fr)
                    if (!(d.GetCellField(fc, fr) == f))
                        return "field of " + std::to_string(c) + "," + std::to_string(r) + " is no rectangle";
        }
    return "";
}

// The title of the newest action.
String TopTitle(TRichGridData& d) {
    TUndoManager& m = *d.GetUndoManager();
    // Actions are numbered from the oldest, so the newest is at UndoCount() - 1. At least one
    // action must be recorded, or the index is -1.
    return m.UndoAction(m.UndoCount() - 1)->Title();
}

} // namespace

// Count shrinks are left out: the lines they cut off come back empty by design.
TEST(GridUndo, RandomEditsUndoToTheStartAndRedoToTheEnd) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        Ref<TRichGridData> doc = NewRecordingDoc(8, 9);
        // A small cache makes the manager swap actions out during the run, so the walk back also
        // goes through swapped ones. The check of SwapCount below makes sure that this happened.
        doc->GetUndoManager()->SetCacheCount(3);
        std::mt19937 rnd(seed);
        // states, steps and kinds run in parallel: entry i holds the snapshot, the undo count
        // there and the edit that led to it. Entry 0 is the untouched document, with -1 for no
        // edit.
        std::vector<TDocState> states{StateOf(*doc)};
        std::vector<int> steps{0}; // the undo count at each state
        std::vector<int> done(EditKinds);
        std::vector<int> kinds{-1}; // the edit that led to each state
        for (int step = 0; step < 600; ++step) {
            const int before = doc->GetUndoManager()->UndoCount();
            int kind = -1;
            try {
                // The call is finished before the counter goes up, so a refused edit is not
                // counted in done.
                ++done[size_t(RandomEdit(*doc, rnd, kind))];
            } catch (const Exception& e) {
                // The newest snapshot is the document before this edit. An assertion ends the test
                // here, since later snapshots would rest on a damaged state.
                ASSERT_EQ(StateOf(*doc).Diff(states.back()), "")
                    << "a refused edit of kind " << kind << " changed the document, step " << step << ": "
                    << ToAnsi(e.Message());
                continue;
            }
            ASSERT_EQ(FieldFault(*doc), "") << "after edit kind " << kind << ", step " << step;
            const int after = doc->GetUndoManager()->UndoCount();
            // A higher count means a new action and so a new state to come back to.
            if (after > before) {
                states.push_back(StateOf(*doc));
                // The real count is stored, not the number of states. The walks below use
                // differences of these counts and stay in step even if an edit took two actions.
                steps.push_back(after);
                EXPECT_EQ(after, before + 1) << "edit kind " << kind << " took more than one undo step";
                kinds.push_back(kind);
            } else
                states.back() = StateOf(*doc); // folded into the newest action, or nothing to record
        }
        // Guards against a run in which most edits were refused or folded and the walks below
        // would prove little.
        ASSERT_GT(states.size(), 200u);
        for (int kind = 0; kind < EditKinds; ++kind) EXPECT_GT(done[size_t(kind)], 0) << "edit kind " << kind;
        ASSERT_GT(doc->GetUndoManager()->SwapCount(), 0);
        // The condition compares first and then decrements, so the body sees size - 2 down to 0
        // and the unsigned index does not wrap inside it. With 5 states it runs over 3, 2, 1 and
        // 0.
        for (size_t i = states.size() - 1; i-- > 0;) {
            doc->Undo(steps[i + 1] - steps[i]);
            ASSERT_EQ(StateOf(*doc).Diff(states[i]), "") << "undo to state " << i << " past edit kind " << kinds[i + 1];
            ASSERT_EQ(FieldFault(*doc), "") << "undo to state " << i;
        }
        // Back at the start nothing may be left to undo; a leftover action would have no state
        // belonging to it.
        EXPECT_FALSE(doc->CanUndo());
        for (size_t i = 1; i < states.size(); ++i) {
            doc->Redo(steps[i] - steps[i - 1]);
            ASSERT_EQ(StateOf(*doc).Diff(states[i]), "") << "redo to state " << i << " by edit kind " << kinds[i];
            ASSERT_EQ(FieldFault(*doc), "") << "redo to state " << i;
        }
        EXPECT_FALSE(doc->CanRedo());
    }
}

namespace {

// Fills the data cells with their coordinates and headers with labels.
Ref<TRichGridData> LabelledDoc(int cols, int rows) {
    Ref<TRichGridData> doc = NewRecordingDoc(cols, rows);
    // Recording is off while the labels are written, so the undo list starts empty and the first
    // step is the test's own edit.
    doc->SetUndoActive(false);
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) doc->SetCellData(c, r, std::to_wstring(c) + L":" + std::to_wstring(r));
    // Writing the labels modifies the document. Clearing that lets the tests expect
    // GetDataModified to be false again after an undo.
    doc->SetModified(false);
    doc->SetUndoActive(true);
    return doc;
}

} // namespace

// Each edit is undone and redone twice; moves back over themselves (whose plain move back would land
// inside the block) and clears of header cells included.
TEST(GridUndo, EachEditUndoesAndRedoes) {
    struct TCase {
        const char* Name;
        const wchar_t* Title;
        // May make more than one edit; Title is then compared with the newest action.
        std::function<void(TRichGridData&)> Edit;
    };
    const TCase cases[] = {
        {"move columns back onto themselves", L"栏移动", [](TRichGridData& d) { d.MoveCol(2, 1, 2); }},
        {"move rows back over themselves", L"行移动", [](TRichGridData& d) { d.MoveRow(4, 2, 3); }},
        {"clear with header cells", L"区域清除", [](TRichGridData& d) { d.Clear(0, 0, 3, 4, true); }},
        {"clear texts of a header row", L"文字清除", [](TRichGridData& d) { d.ClearData(0, 0, 5, 0, false); }},
        {"delete rows through a merged field", L"删除行",
         [](TRichGridData& d) {
             // The field covers rows 2 to 6 and the deletion takes rows 3 to 5 out of its middle.
             // Undo has to bring back both the rows and the field's full height.
             d.Merge(2, 2, 3, 6);
             d.DeleteRow(3, 3);
         }},
        {"delete columns through a merged field", L"删除栏",
         [](TRichGridData& d) {
             // Columns 2 and 3 go from the middle of a field that covers 1 to 4.
             d.Merge(1, 1, 4, 2);
             d.DeleteCol(2, 2);
         }},
        {"paste of a block", L"区域粘贴", [](TRichGridData& d) { d.Copy(&d, 1, 1, 2, 2, 4, 4, false); }},
        {"paste onto whole columns", L"区域粘贴", [](TRichGridData& d) { d.Copy(&d, 1, 1, 2, 6, 3, 1, true); }},
        {"paste of properties with the edges around the source", L"属性粘贴",
         [](TRichGridData& d) {
             auto src = Ref<TRichGridData>::Adopt(new TRichGridData());
             // The coloured cells lie just outside the source block 2,2 to 3,3: one above it with
             // its bottom edge, one left of it with its right edge. Both edges border the block.
             src->GetCellProp(2, 1)->SetBEdgeColor(0x0000FF);
             src->GetCellProp(1, 2)->SetREdgeColor(0x00FF00);
             d.CopyProp(src.Get(), 2, 2, 3, 3, 3, 3, false);
         }},
        {"duplicate rows", L"复制行", [](TRichGridData& d) { d.DuplicateRow(1, 2, 2, 5); }},
        {"exchange columns", L"栏交换", [](TRichGridData& d) { d.ExchangeCol(1, 4, 2); }},
        {"default width", L"改变栏宽", [](TRichGridData& d) { d.SetDftColWidth(d.GetColWidths(3)); }},
        {"split", L"区域拆分",
         [](TRichGridData& d) {
             // Records two actions, so the undo below has to take back the split and the merge.
             d.Merge(1, 1, 2, 2);
             d.UnMerge(1, 1);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Ref<TRichGridData> doc = LabelledDoc(6, 7);
        // Gives column 3 a width of its own. The default width case then makes that same 33 the
        // default, and undo must bring back both sizes.
        doc->SetColWidths(3, 33);
        const TDocState start = StateOf(*doc);
        // Read after the width was set, as undo must return the flag to its value before the edit,
        // whatever that was.
        const bool axisModified = doc->GetAxisModified();
        // Drops the step of the width change, so that undoing the full count ends at start and not
        // before it.
        doc->GetUndoManager()->ClearActions();
        c.Edit(*doc);
        const TDocState end = StateOf(*doc);
        EXPECT_EQ(TopTitle(*doc), c.Title);
        // The second round catches an action that uses up or changes its stored data in the first.
        for (int round = 0; round < 2; ++round) {
            doc->Undo(doc->GetUndoManager()->UndoCount());
            EXPECT_EQ(StateOf(*doc).Diff(start), "");
            EXPECT_EQ(doc->GetAxisModified(), axisModified);
            EXPECT_FALSE(doc->GetDataModified());
            doc->Redo(doc->GetUndoManager()->RedoCount());
            EXPECT_EQ(StateOf(*doc).Diff(end), "");
        }
    }
}

TEST(GridUndo, EditsOfOneCellOrLineFoldIntoOneStep) {
    Ref<TRichGridData> doc = LabelledDoc(5, 5);
    doc->SetCellData(2, 2, L"一");
    doc->SetCellData(2, 2, L"二");
    doc->SetColWidths(1, 30);
    doc->SetColWidths(1, 40);
    doc->SetColWidths(2, 50);
    // Five edits give three steps: both texts of cell 2,2 fold, both widths of column 1 fold, and
    // column 2 is another line.
    EXPECT_EQ(doc->GetUndoManager()->UndoCount(), 3);
    doc->Undo(3);
    // The label comes back and not the first new text: a folded step keeps the oldest value for
    // undo and the newest for redo.
    EXPECT_EQ(doc->GetCellData(2, 2), L"2:2");
    doc->Redo(3);
    EXPECT_EQ(doc->GetCellData(2, 2), L"二");
    EXPECT_EQ(doc->GetColWidths(1), 40);
    EXPECT_EQ(doc->GetColWidths(2), 50);
}

TEST(GridUndo, ShrunkCountComesBackEmpty) {
    Ref<TRichGridData> doc = LabelledDoc(6, 4);
    doc->SetColCount(3);
    EXPECT_EQ(TopTitle(*doc), L"设置栏数");
    doc->Undo(1);
    EXPECT_EQ(doc->GetColCount(), 6);
    // Column 2 was not cut off and keeps its text, while column 4 returns without one.
    EXPECT_EQ(doc->GetCellData(2, 1), L"2:1");
    EXPECT_EQ(doc->GetCellData(4, 1), L"");
    doc->Redo(1);
    EXPECT_EQ(doc->GetColCount(), 3);
}

TEST(GridUndo, PasteLeavesDataModifiedAfterRedo) {
    Ref<TRichGridData> doc = LabelledDoc(5, 5);
    doc->CopyData(&*doc, 1, 1, 1, 1, 3, 3, false);
    EXPECT_EQ(TopTitle(*doc), L"文字粘贴");
    doc->Undo(1);
    EXPECT_FALSE(doc->GetDataModified());
    doc->Redo(1);
    // Redo sets the flag again, as the pasted text is once more a change to the data.
    EXPECT_TRUE(doc->GetDataModified());
    EXPECT_EQ(doc->GetCellData(3, 3), L"1:1");
}

TEST(GridUndo, NothingIsRecordedWhileInactive) {
    Ref<TRichGridData> doc = LabelledDoc(5, 5);
    doc->SetCellData(1, 1, L"x");
    EXPECT_TRUE(doc->CanUndo());
    doc->SetUndoActive(false);
    // The step recorded above cannot be undone while recording is off.
    EXPECT_FALSE(doc->CanUndo());
    doc->DeleteRow(1);
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_EQ(doc->BeginFieldUndo(L"外部", 1, 1, 2, 2), nullptr);
    // Must accept the null that BeginFieldUndo returned, so that a caller can pair the two calls
    // without testing the token.
    doc->EndFieldUndo(nullptr);
    EXPECT_FALSE(doc->CanUndo());
}

TEST(GridUndo, FieldUndoTakesTheOutsideEditorsChange) {
    Ref<TRichGridData> doc = LabelledDoc(5, 5);
    const TDocState start = StateOf(*doc);
    void* token = doc->BeginFieldUndo(L"外部编辑", 1, 1, 2, 2);
    ASSERT_NE(token, nullptr);
    doc->SetCellData(2, 2, L"新");
    doc->GetCellProp(1, 1)->SetBackColor(0x00FF00);
    EXPECT_FALSE(doc->CanUndo()); // nothing recorded inside the bracket
    doc->EndFieldUndo(token);
    const TDocState end = StateOf(*doc);
    // The text and the colour come out as one action under the title given at the start, so a
    // single undo takes back both.
    EXPECT_EQ(TopTitle(*doc), L"外部编辑");
    doc->Undo(1);
    EXPECT_EQ(StateOf(*doc).Diff(start), "");
    doc->Redo(1);
    EXPECT_EQ(StateOf(*doc).Diff(end), "");
}

// A paste that covers every data cell of the document takes over the source's fonts and colours; its
// undo must bring back the document's own, or the old records would name the source's entries.
TEST(GridUndo, PasteOfTheWholeDataAreaRestoresTheOwnTables) {
    Ref<TRichGridData> source = NewPlainGridData(3, 3);
    source->GetCellProp(1, 1)->SetFontName(L"黑体");
    source->GetCellProp(2, 2)->SetBackColor(0x00FF00);
    Ref<TRichGridData> doc = NewRecordingDoc(3, 3);
    // Off while the document gets its own fonts and colours, so the paste is the one recorded
    // step.
    doc->SetUndoActive(false);
    doc->GetCellProp(1, 1)->SetFontName(L"楷体");
    doc->GetCellProp(2, 1)->SetFontName(L"仿宋");
    doc->GetCellProp(1, 2)->SetBackColor(0x0000FF);
    doc->SetUndoActive(true);
    const TDocState start = StateOf(*doc);
    // With three columns and rows, 1,1 to 2,2 is the whole data area.
    doc->Copy(&*source, 1, 1, 2, 2, 1, 1, true);
    EXPECT_EQ(doc->GetCellProp(1, 1)->GetFontName(), L"黑体");
    doc->Undo(1);
    // Diff compares the looks as well as the records, so a record that points to an entry of the
    // wrong table shows up here.
    EXPECT_EQ(StateOf(*doc).Diff(start), "");
    EXPECT_EQ(doc->GetCellProp(1, 1)->GetFontName(), L"楷体");
    EXPECT_EQ(doc->GetCellProp(2, 1)->GetFontName(), L"仿宋");
    EXPECT_EQ(doc->GetCellProp(1, 2)->GetBackColor(), TColor(0x0000FF));
    doc->Redo(1);
    EXPECT_EQ(doc->GetCellProp(1, 1)->GetFontName(), L"黑体");
    EXPECT_EQ(doc->GetCellProp(2, 2)->GetBackColor(), TColor(0x00FF00));
}

// A line that sizes itself to its texts follows an edit within the edit's own undo step.
TEST(GridUndo, AnEditOfASelfSizingLineIsOneStep) {
    Ref<TRichGridData> doc = LabelledDoc(5, 5);
    doc->SetUndoActive(false);
    // Set without recording, so the count of 1 below belongs to the text edit alone.
    doc->SetColWidths(2, -20);
    doc->SetUndoActive(true);
    const TDocState start = StateOf(*doc);
    doc->SetCellData(2, 2, L"一段相当长的文字，比栏宽宽得多");
    const TDocState end = StateOf(*doc);
    // Shows that the column really followed the text; otherwise the single step would prove
    // nothing about the size.
    EXPECT_NE(StoredLineSize(*doc, TCellAxis::Col, 2), -20);
    EXPECT_EQ(doc->GetUndoManager()->UndoCount(), 1);
    doc->Undo(1);
    EXPECT_EQ(StateOf(*doc).Diff(start), "");
    doc->Redo(1);
    EXPECT_EQ(StateOf(*doc).Diff(end), "");
}
