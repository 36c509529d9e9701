// The generic cell cursor over a small grid document: its place in merged fields, the collected
// write-back of text and field, cache-only snapshots, offsets and the typed views of the text.
#include <gtest/gtest.h>

#include "grid/cursor/GridCell.h"
#include "grid/document/RichGridData.h"
#include "support/Expect.h"

namespace {

// Columns and rows run from 0 to 7, with the headers at 0.
Ref<TRichGridData> NewDoc() {
    auto doc = Ref<TRichGridData>::Adopt(new TRichGridData());
    doc->Reset(8, 8);
    return doc;
}

// The document has to be set before the cursor is placed, because the cell is loaded from it.
Ref<TGridCellImpl> CursorOn(IGridData* doc, int col, int row) {
    auto cell = MakeRef<TGridCellImpl>();
    cell->SetGridData(doc);
    cell->SetToCell(col, row);
    return cell;
}

// Asks the document rather than the cursor, so the tests see what was really written back.
TGridField FieldOf(IGridData* doc, int col, int row) { return doc->GetCellField(col, row); }

TEST(GridCell, InsideAMergedFieldShowsTheTopLeftCell) {
    auto doc = NewDoc();
    doc->GetCellProp(2, 2)->SetFontBold(true);
    doc->SetCellData(2, 2, L"合并");
    doc->Merge(2, 2, 4, 3);

    // A span is reported only from the field's first line along that axis, and is 0 behind it. So
    // (3,2) has no column span but still has the row span 2, and (2,3) has it the other way round.
    struct TCase {
        int col, row;
        bool visible;
        int colSpan, rowSpan;
    } cases[] = {{2, 2, true, 3, 2}, {3, 2, false, 0, 2}, {2, 3, false, 3, 0}, {4, 3, false, 0, 0}};
    for (const TCase& k : cases) {
        SCOPED_TRACE(testing::Message() << k.col << "," << k.row);
        auto cell = CursorOn(doc.Get(), k.col, k.row);
        EXPECT_EQ(cell->GetVisible(), k.visible);
        EXPECT_EQ(cell->GetColSpan(), k.colSpan);
        EXPECT_EQ(cell->GetRowSpan(), k.rowSpan);
        EXPECT_TRUE(cell->IsMerged());
        EXPECT_TRUE(cell->GetFontBold());
        EXPECT_EQ(cell->GetCellData(), L"合并");
        EXPECT_EQ(cell->GetCellField(), (TGridField{2, 2, 4, 3}));
    }
    auto plain = CursorOn(doc.Get(), 5, 5);
    EXPECT_FALSE(plain->IsMerged());
    EXPECT_EQ(plain->GetColSpan(), 1);
    EXPECT_FALSE(plain->GetFontBold());
}

TEST(GridCell, FieldChangesAreWrittenAtTheEndOfTheUpdate) {
    auto doc = NewDoc();
    doc->Merge(2, 2, 4, 3);
    auto cell = CursorOn(doc.Get(), 2, 2);
    cell->BeginUpdate();
    // Within the update the new edge waits in the cursor. The two left edges after it are dropped
    // without an exception and must not disturb the waiting change.
    cell->SetCellRight(5);
    cell->SetCellLeft(0); // ignored: no field starts in the header column
    cell->SetCellLeft(3); // ignored: beyond the cell's own column
    EXPECT_EQ(FieldOf(doc.Get(), 2, 2), (TGridField{2, 2, 4, 3}));
    EXPECT_TRUE(cell->NeedUpdate());
    cell->EndUpdate();
    EXPECT_EQ(FieldOf(doc.Get(), 2, 2), (TGridField{2, 2, 5, 3}));

    // Outside an update each accepted change is written at once.
    cell->SetRowSpan(1);
    // The span of 1 cuts the field down to row 2, and the cells of row 3 become single cells
    // again.
    EXPECT_EQ(FieldOf(doc.Get(), 5, 2), (TGridField{2, 2, 5, 2}));
    EXPECT_EQ(FieldOf(doc.Get(), 5, 3), (TGridField{5, 3, 5, 3}));
    cell->SetColSpan(1);
    EXPECT_EQ(FieldOf(doc.Get(), 2, 2), (TGridField{2, 2, 2, 2}));
}

TEST(GridCell, ARefusedFieldKeepsTheOldOne) {
    auto doc = NewDoc();
    doc->Merge(2, 2, 3, 3);
    doc->Merge(5, 3, 6, 4);
    auto cell = CursorOn(doc.Get(), 2, 2);
    // (2..5, 2..3) would cut the field (5..6, 3..4).
    EXPECT_ANY_THROW(cell->SetCellRight(5));
    // After the refusal document and cursor must agree: the cursor gives up the wanted edge and
    // shows the old field.
    EXPECT_EQ(FieldOf(doc.Get(), 2, 2), (TGridField{2, 2, 3, 3}));
    EXPECT_EQ(cell->GetCellField(), (TGridField{2, 2, 3, 3}));
}

TEST(GridCell, MovingOverFieldsReloadsAndDropsWaitingChanges) {
    auto doc = NewDoc();
    doc->SetCellData(2, 2, L"a");
    doc->SetCellData(6, 6, L"b");
    doc->Merge(2, 2, 3, 3);
    auto cell = CursorOn(doc.Get(), 1, 1);
    struct TCase {
        int col, row;
        const wchar_t* text;
        TGridField field;
    } walk[] = {{3, 3, L"a", {2, 2, 3, 3}}, {6, 6, L"b", {6, 6, 6, 6}}, {2, 3, L"a", {2, 2, 3, 3}}};
    // One cursor makes all the moves, so each step also shows that nothing of the previous cell is
    // left in it. The steps to (3,3) and (2,3) land on covered cells and must still find the text
    // of (2,2).
    for (const TCase& k : walk) {
        cell->SetToCell(k.col, k.row);
        EXPECT_EQ(cell->GetCellData(), k.text);
        EXPECT_EQ(cell->GetCellField(), k.field);
    }
    cell->BeginUpdate();
    cell->SetCellData(L"lost");
    // Moving loads another cell and discards the waiting text. EndUpdate then has nothing to
    // write, neither to the cell that was left nor to the one reached.
    cell->SetRowNum(6);
    cell->SetColNum(6);
    cell->EndUpdate();
    EXPECT_EQ(doc->GetCellData(2, 2), L"a");
    EXPECT_EQ(doc->GetCellData(6, 6), L"b");
}

TEST(GridCell, TextIsWrittenToTheTopLeftCellOnlyWhenItChanges) {
    auto doc = NewDoc();
    doc->Merge(2, 2, 3, 3);
    doc->SetCellData(2, 2, L"x");
    // Filling the document has marked it as modified, so the flag is cleared to show only what the
    // cursor does.
    doc->SetModified(false);
    auto cell = CursorOn(doc.Get(), 3, 3);
    cell->SetCellData(L"x");
    EXPECT_FALSE(doc->GetDataModified());
    cell->SetAsString(L"y");
    EXPECT_EQ(doc->GetCellData(2, 2), L"y");
    // The cursor stands on (3,3), but the text goes to the top left cell and the covered one stays
    // empty.
    EXPECT_EQ(doc->GetCellData(3, 3), L"");
    EXPECT_TRUE(doc->GetDataModified());
}

TEST(GridCell, CacheOnlyLeavesTheDocumentAlone) {
    auto doc = NewDoc();
    doc->SetCellData(2, 2, L"x");
    doc->GetCellProp(2, 2)->SetFontItalic(true);
    auto cell = MakeRef<TGridCellImpl>();
    cell->SetGridData(doc.Get());
    // Set before the cell is loaded. Loading still reads the document, as the italic font shows;
    // only writing back is cut off.
    cell->SetCacheOnly(true);
    cell->SetToCell(2, 2);
    EXPECT_TRUE(cell->GetFontItalic());
    const int width = doc->GetColWidths(2);
    cell->SetCellData(L"y");
    cell->SetColWidth(width + 20);
    cell->SetFontItalic(false);
    cell->SetCellRight(4);
    // Text, width, font and field were all changed in the cursor, and none of it may reach the
    // document.
    EXPECT_EQ(doc->GetCellData(2, 2), L"x");
    EXPECT_EQ(doc->GetColWidths(2), width);
    EXPECT_TRUE(doc->GetCellProp(2, 2)->GetFontItalic());
    EXPECT_EQ(FieldOf(doc.Get(), 2, 2), (TGridField{2, 2, 2, 2}));
    EXPECT_EQ(cell->GetCellData(), L"y");
}

TEST(GridCell, OffsetsShiftEveryReportedAndGivenNumber) {
    auto doc = NewDoc();
    doc->Merge(3, 2, 4, 2);
    auto cell = CursorOn(doc.Get(), 3, 2);
    // Shifts the numbers exchanged with the caller: column 3 is reported as 13, and a given 14
    // means column 4. ColNum keeps the number used in the document.
    cell->OffsetCoordinate(10, 0);
    EXPECT_EQ(cell->GetColNum(), 13);
    EXPECT_EQ(cell->GetCellRight(), 14);
    EXPECT_EQ(cell->ColNum(), 3);
    cell->SetColNum(14);
    EXPECT_EQ(cell->ColNum(), 4);
    EXPECT_EQ(cell->GetColSpan(), 0);
    cell->SetColNum(15);
    cell->SetCellRight(16); // column 6 in the document
    EXPECT_EQ(FieldOf(doc.Get(), 5, 2), (TGridField{5, 2, 6, 2}));
}

TEST(GridCell, ClearDissolvesTheFieldAndResetsTheTopLeftCell) {
    auto doc = NewDoc();
    doc->SetCellData(2, 2, L"x");
    doc->GetCellProp(2, 2)->SetFontBold(true);
    doc->Merge(2, 2, 3, 3);
    // Stands on a covered cell on purpose: clearing from there must still dissolve the whole field
    // and reset the format and text kept in (2,2).
    auto cell = CursorOn(doc.Get(), 3, 3);
    cell->Clear();
    EXPECT_EQ(FieldOf(doc.Get(), 2, 2), (TGridField{2, 2, 2, 2}));
    EXPECT_EQ(FieldOf(doc.Get(), 3, 3), (TGridField{3, 3, 3, 3}));
    EXPECT_FALSE(doc->GetCellProp(2, 2)->GetFontBold());
    EXPECT_EQ(doc->GetCellData(2, 2), L"");
}

TEST(GridCell, SizesAddUpOverTheField) {
    auto doc = NewDoc();
    doc->SetColWidths(2, 30);
    doc->SetColWidths(3, 40);
    doc->SetRowHeights(2, 18);
    doc->Merge(2, 2, 3, 2);
    auto cell = CursorOn(doc.Get(), 3, 2);
    // The column width belongs to the cursor's own column 3, while the cell width adds up the
    // field: 30 + 40 = 70. The field has one row, so the height is just 18.
    EXPECT_EQ(cell->GetColWidth(), 40);
    EXPECT_EQ(cell->GetCellWidth(), 70);
    EXPECT_EQ(cell->GetCellHeight(), 18);
    cell->SetRowHeight(25);
    EXPECT_EQ(doc->GetRowHeights(2), 25);
}

TEST(GridCell, ClassAndScriptAreRefusedInsideAnUpdate) {
    auto doc = NewDoc();
    doc->Merge(2, 2, 3, 3);
    auto cell = CursorOn(doc.Get(), 3, 3);
    cell->SetCellClass(L"金额");
    EXPECT_EQ(doc->GetCellClass(2, 2), L"金额");
    cell->BeginUpdate();
    // Class and script don't wait for the end of an update as the text does, but are refused while
    // it is open.
    EXPECT_RAISES(cell->SetCellScript(L"x"), EGridError, L"该属性此时不能修改");
    cell->EndUpdate();
    // A cursor without a document refuses them too, even outside an update.
    auto alone = MakeRef<TGridCellImpl>();
    EXPECT_RAISES(alone->SetCellClass(L"x"), EGridError, L"该属性此时不能修改");
}

TEST(GridCell, TypedReadersOfTheText) {
    auto cell = MakeRef<TGridCellImpl>(); // free-standing: the text lives in the cursor
    // Text that isn't a number gives 0 instead of an exception. The float reader accepts the comma
    // in 1,234.5, while the integer reader gives 0 for it. Here only the empty text, 0 and the
    // words for false read as false; other text such as x or 12a counts as true.
    struct TCase {
        const wchar_t* text;
        int asInteger;
        double asFloat;
        bool asBoolean;
    } cases[] = {
        {L"", 0, 0, false},
        {L"0", 0, 0, false},
        {L"12", 12, 12, true},
        {L"12a", 0, 0, true},
        {L"1,234.5", 0, 1234.5, true},
        {L"-7", -7, -7, true},
        {L"false", 0, 0, false},
        {L"f", 0, 0, false},
        {L"否", 0, 0, false},
        {L"假", 0, 0, false},
        {L"2", 2, 2, true},
        {L"x", 0, 0, true},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(String(k.text)));
        cell->SetCellData(k.text);
        EXPECT_EQ(cell->GetAsInteger(), k.asInteger);
        EXPECT_DOUBLE_EQ(cell->GetAsFloat(), k.asFloat);
        EXPECT_DOUBLE_EQ(double(cell->GetAsCurrency()), k.asFloat);
        EXPECT_EQ(cell->GetAsBoolean(), k.asBoolean);
    }
}

TEST(GridCell, TypedWritersRoundTrip) {
    auto doc = NewDoc();
    auto cell = CursorOn(doc.Get(), 1, 1);
    cell->SetAsBoolean(true);
    EXPECT_EQ(doc->GetCellData(1, 1), L"1");
    cell->SetAsBoolean(false);
    EXPECT_EQ(doc->GetCellData(1, 1), L"0");
    cell->SetAsInteger(-42);
    EXPECT_EQ(doc->GetCellData(1, 1), L"-42");
    cell->SetAsFloat(2.5);
    EXPECT_EQ(doc->GetCellData(1, 1), L"2.5");
    EXPECT_DOUBLE_EQ(cell->GetAsFloat(), 2.5);

    const TDateTime day = EncodeDate(2024, 3, 9);
    // A date is a whole number of days and comes back exactly. A time is a fraction of a day that
    // passes through text, so it is compared within 1e-8 days, about 0.9 milliseconds.
    cell->SetAsDate(day);
    EXPECT_DOUBLE_EQ(cell->GetAsDate(), day);
    const TDateTime time = EncodeTime(13, 5, 7, 0);
    cell->SetAsTime(time);
    EXPECT_NEAR(cell->GetAsTime(), time, 1e-8);
    cell->SetAsDateTime(day + time);
    EXPECT_NEAR(cell->GetAsDateTime(), day + time, 1e-8);
    // Text that can't be read as a date gives 0, not an exception.
    cell->SetCellData(L"不是日期");
    EXPECT_EQ(cell->GetAsDate(), 0);
    EXPECT_EQ(cell->GetAsDateTime(), 0);
}

TEST(GridCell, IsZeroFollowsTheDataType) {
    auto doc = NewDoc();
    auto cell = CursorOn(doc.Get(), 1, 1);
    cell->SetCellData(L"0.00");
    // Under the default data type 0.00 is read as a number. As cdtText the same characters are
    // plain text and no longer zero, but the cell still isn't empty.
    EXPECT_TRUE(cell->IsZero());
    cell->SetDataType(cdtText);
    EXPECT_FALSE(cell->IsZero());
    EXPECT_FALSE(cell->IsNull());
}

TEST(GridCell, AssignTakesPropertiesAndTextOfAnotherCell) {
    auto doc = NewDoc();
    doc->SetCellData(1, 1, L"源");
    doc->GetCellProp(1, 1)->SetFontUnderLine(true);
    auto source = CursorOn(doc.Get(), 1, 1);
    auto target = CursorOn(doc.Get(), 4, 4);
    // No update is open, so the properties and the text reach the document at once.
    target->Assign(static_cast<IGridCell*>(source.Get()));
    EXPECT_EQ(doc->GetCellData(4, 4), L"源");
    EXPECT_TRUE(doc->GetCellProp(4, 4)->GetFontUnderLine());
}

TEST(GridCell, ACursorAnswersItsPropertyInterfaces) {
    auto cell = MakeRef<TGridCellImpl>();
    Ref<IGridCell> intf = cell.Get();
    EXPECT_TRUE(intf.As<ICellProperty>());
    EXPECT_TRUE(intf.As<ICellDataStore>());
    EXPECT_TRUE(intf.As<ICellDataProperty>());
    // The number interface is asked for only after the data type has been set to a number.
    cell->SetDataType(cdtNumber);
    EXPECT_TRUE(intf.As<INumberCellProperty>());
}

TEST(GridCell, TheDocumentHandsOutNewScratchAndPaintCursors) {
    auto doc = NewDoc();
    doc->SetCellData(2, 2, L"x");
    doc->Merge(2, 2, 3, 3);
    Ref<IGridCell> cell = doc->GetCells(3, 3);
    EXPECT_EQ(cell->GetCellData(), L"x");
    cell->SetCellData(L"y");
    EXPECT_EQ(doc->GetCellData(2, 2), L"y");

    // This cursor works on its cache only: the width and text set below don't reach the document.
    // Both calls here return the same object, so the second one moves the cursor still held in
    // shortly. A caller must not rely on its place after another call.
    Ref<IGridCell> shortly = doc->GetCellShortly(3, 2);
    EXPECT_FALSE(shortly->GetVisible());
    const int width = doc->GetColWidths(3);
    shortly->SetColWidth(width + 5);
    shortly->SetCellData(L"z");
    EXPECT_EQ(doc->GetColWidths(3), width);
    EXPECT_EQ(doc->GetCellData(2, 2), L"y");
    EXPECT_EQ(doc->GetCellShortly(1, 1).Get(), shortly.Get());

    doc->GetCellProp(5, 5)->SetCanRead(false);
    // The header row shows column letters, 3 being C, the header column shows row numbers, and the
    // corner is blank. An unreadable cell shows a fixed text, and the covered cell (3,3) shows the
    // text of its field.
    struct TCase {
        int col, row;
        const wchar_t* shown;
    } cases[] = {{3, 0, L"C"}, {0, 7, L"7"}, {0, 0, L""}, {5, 5, L"<无法读取>"}, {3, 3, L"y"}};
    for (const TCase& k : cases) {
        SCOPED_TRACE(testing::Message() << k.col << "," << k.row);
        EXPECT_EQ(doc->GetCellForPaint(k.col, k.row)->GetCellData(), k.shown);
        EXPECT_EQ(doc->GetCellData(k.col, k.row), L""); // the labels stay on the cursor
    }
    // The last column is 7, so 9 raises an error that names the column number.
    EXPECT_RAISES(doc->GetCells(9, 1), EGridDataError, L"列号");
}

} // namespace
