// A column or a row of the grid document as a string list of fixed length.
#include <gtest/gtest.h>

#include "grid/document/RichGridData.h"
#include "runtime/StringList.h"
#include "support/Expect.h"

namespace {

// A document of 5 columns by 6 rows whose column 2 holds "r0" .. "r5".
Ref<TRichGridData> NewDoc() {
    // The new object's first reference is adopted rather than added, so the returned Ref is the
    // one owner and the document goes when the test's reference does.
    auto doc = Ref<TRichGridData>::Adopt(new TRichGridData());
    doc->Reset(5, 6);
    for (int r = 0; r < 6; ++r) doc->SetCellData(2, r, L"r" + std::to_wstring(r));
    return doc;
}

// Reads through the document and not through the list, so a comparison shows what an edit did to
// the cells themselves.
std::vector<String> Column(TRichGridData& doc, int col) {
    std::vector<String> texts;
    texts.reserve(size_t(doc.GetRowCount()));
    for (int r = 0; r < doc.GetRowCount(); ++r) texts.push_back(doc.GetCellData(col, r));
    return texts;
}

using Lines = std::vector<String>;

// An edit never changes the count of 6. Insert pushes the last line off the end: "x" at 0 moves
// r0..r4 down and r5 is lost. Delete closes the gap and leaves an empty last line. Move takes the
// line out first and then places it, so Move(1, 4) puts r1 at index 4 of the result, between r4
// and r5. SetText with two lines empties the other four.
TEST(LineView, EditsKeepTheLengthOfTheColumn) {
    struct TCase {
        const char* name;
        void (*edit)(TStrings&);
        Lines after;
    } cases[] = {
        {"insert", [](TStrings& s) { s.Insert(0, L"x"); }, {L"x", L"r0", L"r1", L"r2", L"r3", L"r4"}},
        {"insert inside", [](TStrings& s) { s.Insert(4, L"x"); }, {L"r0", L"r1", L"r2", L"r3", L"x", L"r4"}},
        {"delete", [](TStrings& s) { s.Delete(1); }, {L"r0", L"r2", L"r3", L"r4", L"r5", L""}},
        {"move down", [](TStrings& s) { s.Move(1, 4); }, {L"r0", L"r2", L"r3", L"r4", L"r1", L"r5"}},
        {"move up", [](TStrings& s) { s.Move(4, 1); }, {L"r0", L"r4", L"r1", L"r2", L"r3", L"r5"}},
        {"clear", [](TStrings& s) { s.Clear(); }, {L"", L"", L"", L"", L"", L""}},
        {"set", [](TStrings& s) { s.Set(5, L"末"); }, {L"r0", L"r1", L"r2", L"r3", L"r4", L"末"}},
        {"text", [](TStrings& s) { s.SetText(L"a\r\nb"); }, {L"a", L"b", L"", L"", L"", L""}},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from a fresh document, because the expected lines assume r0..r5 before
        // the edit.
        auto doc = NewDoc();
        TStrings& view = *doc->GetColStrings(2);
        EXPECT_EQ(view.Count(), 6);
        k.edit(view);
        EXPECT_EQ(Column(*doc, 2), k.after);
    }
}

// Counts the document's repaint notices.
class TUpdateCounter : public ComObject<IGridUpdateListener> {
public:
    // Only UpdateCells is counted; notices about merged cells arrive at UpdateConjCells and leave
    // the number alone.
    int Updates = 0;
    void UpdateCells(TSender*, int, int, int, int) override { ++Updates; }
    void UpdateConjCells(TSender*, int, int, int, int) override {}
};

// While the list is updating, the document holds its repaint notices and sends one at the end.
TEST(LineView, TheListsUpdateBracketHoldsTheDocumentsNotices) {
    auto doc = NewDoc();
    auto counter = Ref<TUpdateCounter>::Adopt(new TUpdateCounter());
    doc->GetEventAgent()->AddUpdateListener(counter.Get());
    TStrings& view = *doc->GetColStrings(2);
    view.BeginUpdate();
    EXPECT_TRUE(doc->GetUpdating());
    view.Set(0, L"a");
    view.Set(1, L"b");
    view.Delete(3);
    EXPECT_EQ(counter->Updates, 0);
    view.EndUpdate();
    EXPECT_FALSE(doc->GetUpdating());
    EXPECT_EQ(counter->Updates, 1);
    // After the two writes the column is a, b, r2, r3, r4, r5. Delete(3) takes out r3, r4 and r5
    // move up one row, and row 5 becomes empty.
    EXPECT_EQ(Column(*doc, 2), (Lines{L"a", L"b", L"r2", L"r4", L"r5", L""}));
    doc->GetEventAgent()->RemoveUpdateListener(counter.Get());
}

TEST(LineView, ObjectsAreTheCellPointersAndTravelWithTheirLines) {
    auto doc = NewDoc();
    int tag = 0;
    TStrings& view = *doc->GetColStrings(2);
    view.SetObject(1, &tag);
    // A line's index in a column list is its row, so object 1 of column 2 is the pointer of cell
    // (2, 1).
    EXPECT_EQ(doc->GetCellPtrs(2, 1), &tag);
    view.Insert(0, L"x");
    EXPECT_EQ(doc->GetCellPtrs(2, 2), &tag);
    EXPECT_EQ(view.GetObject(0), nullptr);
}

TEST(LineView, RowViewsRunAlongTheColumns) {
    auto doc = NewDoc();
    std::unique_ptr<TStrings> row = doc->CreateRowStrings(3);
    EXPECT_EQ(row->Count(), 5);
    EXPECT_EQ(row->Get(2), L"r3");
    TStringList source;
    source.Add(L"a");
    source.Add(L"b");
    // Two lines are assigned to a row of five cells. Columns 0 and 1 take them, and column 2,
    // which held "r3", is emptied like the rest of a list that is too short.
    row->Assign(source);
    EXPECT_EQ(doc->GetCellData(0, 3), L"a");
    EXPECT_EQ(doc->GetCellData(1, 3), L"b");
    EXPECT_EQ(doc->GetCellData(2, 3), L"");
}

// Lines are valid from 0 to 5 and columns from 0 to 4. The list reports a bad line as EListError,
// while the document reports a bad column or row as EGridDataError when the list is asked for. Add
// is refused because it would need a seventh line.
TEST(LineView, RefusalsAndBadIndexes) {
    auto doc = NewDoc();
    TStrings& view = *doc->GetColStrings(2);
    EXPECT_RAISES(view.Add(L"x"), EGridDataError, L"该操作无效，或不被支持");
    EXPECT_RAISES(view.Get(6), EListError, L"下标(6)非法");
    EXPECT_RAISES(view.Insert(-1, L"x"), EListError, L"下标(-1)非法");
    EXPECT_RAISES(view.Move(0, 6), EListError, L"下标(6)非法");
    EXPECT_RAISES(doc->GetColStrings(5), EGridDataError, L"下标(5)非法");
    EXPECT_RAISES(doc->CreateRowStrings(-1), EGridDataError, L"下标(-1)非法");
    EXPECT_EQ(Column(*doc, 2).size(), 6u);
}

} // namespace
