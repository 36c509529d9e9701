// The document's own cursor: positioning on merged fields, write-back, typed values, shifts and the
// scratch cursors.
#include <gtest/gtest.h>

#include "grid/document/RichGridCell.h"
#include "grid/document/RichGridData.h"
#include "support/Expect.h"

namespace {

Ref<TRichGridData> NewDoc() {
    auto doc = Ref<TRichGridData>::Adopt(new TRichGridData());
    doc->Reset(8, 8);
    return doc;
}

} // namespace

TEST(RichGridCell, ACellInsideAFieldShowsTheField) {
    auto doc = NewDoc();
    doc->SetCellData(2, 2, L"合并");
    doc->Merge(2, 2, 3, 4);
    doc->GetCellProp(3, 3)->SetREdgeColor(0x0000FF); // the field's right column
    Ref<IGridCell> inner = doc->GetCells(3, 3);
    EXPECT_FALSE(inner->GetVisible());
    EXPECT_EQ(inner->GetColSpan(), 0);
    EXPECT_EQ(inner->GetRowSpan(), 0);
    EXPECT_EQ(inner->GetCellData(), L"合并");
    EXPECT_EQ(inner->GetREdgeColor(), 0x0000FFu);
    EXPECT_TRUE(inner->IsMerged());
    // Written back where it was read from: the field's right column on the cursor's row.
    inner->SetREdgeColor(0x00FF00);
    EXPECT_EQ(doc->GetCellProp(3, 3)->GetREdgeColor(), 0x00FF00u);
    EXPECT_EQ(doc->GetCells(3, 3)->GetREdgeColor(), 0x00FF00u);
    Ref<IGridCell> corner = doc->GetCells(2, 2);
    EXPECT_TRUE(corner->GetVisible());
    EXPECT_EQ(corner->GetColSpan(), 2);
    EXPECT_EQ(corner->GetRowSpan(), 3);
    EXPECT_EQ(corner->GetCellWidth(), 160);
    EXPECT_EQ(corner->GetCellHeight(), 60);
}

TEST(RichGridCell, ChangesAreWrittenBackTogether) {
    auto doc = NewDoc();
    Ref<IGridCell> cell = doc->GetCells(2, 2);
    cell->BeginUpdate();
    cell->SetColSpan(3);
    cell->SetFontBold(true);
    cell->SetCellData(L"a\nb");
    cell->SetLEdgeColor(0x00FF00);
    EXPECT_EQ(doc->GetCellData(2, 2), L"");
    cell->EndUpdate();
    EXPECT_EQ(doc->GetCellField(4, 2), (TGridField{2, 2, 4, 2}));
    EXPECT_TRUE(doc->GetCellProp(2, 2)->GetFontBold());
    EXPECT_EQ(doc->GetCellData(2, 2), L"a\nb");
    EXPECT_EQ(doc->GetCellProp(1, 2)->GetREdgeColor(), 0x00FF00u);
    EXPECT_TRUE(doc->GetCellProp(2, 2)->GetMultiLine());

    // Clear empties the text and splits the field at the write-back.
    doc->GetCells(3, 2)->Clear();
    EXPECT_EQ(doc->GetCellField(2, 2), (TGridField{2, 2, 2, 2}));
    EXPECT_EQ(doc->GetCellData(2, 2), L"");
    EXPECT_FALSE(doc->GetCellProp(2, 2)->GetFontBold());

    // One cell given to another: properties and text.
    doc->GetCellProp(6, 6)->SetFontItalic(true);
    doc->SetCellData(6, 6, L"源");
    doc->SetCells(1, 1, doc->GetCells(6, 6).Get());
    EXPECT_TRUE(doc->GetCellProp(1, 1)->GetFontItalic());
    EXPECT_EQ(doc->GetCellData(1, 1), L"源");

    // Out-of-range field values are ignored; a class text cannot change inside an update.
    Ref<IGridCell> other = doc->GetCells(5, 5);
    other->SetCellLeft(6);
    other->SetCellRight(4);
    EXPECT_EQ(other->GetCellField(), (TGridField{5, 5, 5, 5}));
    other->BeginUpdate();
    EXPECT_RAISES(other->SetCellClass(L"类"), EGridDataError, L"该属性此时不能修改");
    other->EndUpdate();
    other->SetCellClass(L"类");
    EXPECT_EQ(doc->GetCellClass(5, 5), L"类");
}

// A field the document refuses (beyond its last column, or crossing another field) raises at the
// write-back and leaves the cell's old field as it was.
TEST(RichGridCell, ARefusedFieldKeepsTheOldOne) {
    struct TCase {
        const char* What;
        int ColSpan;
        const wchar_t* Message;
    } const cases[] = {
        {"beyond the last column", 20, nullptr},
        {"crossing another field", 4, L"选择区域不规则，无法执行该操作"},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.What);
        auto doc = NewDoc();
        doc->Merge(2, 2, 3, 3);
        doc->Merge(5, 2, 6, 2);
        Ref<IGridCell> cell = doc->GetCells(2, 2);
        if (k.Message)
            EXPECT_RAISES(cell->SetColSpan(k.ColSpan), EGridDataError, k.Message);
        else
            EXPECT_THROW(cell->SetColSpan(k.ColSpan), Exception);
        EXPECT_EQ(doc->GetCellField(3, 3), (TGridField{2, 2, 3, 3}));
        EXPECT_EQ(doc->GetCellField(6, 2), (TGridField{5, 2, 6, 2}));
        EXPECT_EQ(cell->GetCellField(), (TGridField{2, 2, 3, 3}));
    }
}

TEST(RichGridCell, TypedValues) {
    auto doc = NewDoc();
    Ref<IGridCell> cell = doc->GetCells(1, 1);
    struct Case {
        const wchar_t* Text;
        bool Boolean;
        int Integer;
        double Float;
    };
    const Case cases[] = {
        {L"否", false, 0, 0}, {L"f", false, 0, 0},           {L"0", false, 0, 0},   {L"x", true, 0, 0},
        {L"12a", true, 0, 0}, {L"1,234.5", true, 0, 1234.5}, {L"42", true, 42, 42}, {L"", false, 0, 0},
    };
    for (const Case& c : cases) {
        cell->SetCellData(c.Text);
        EXPECT_EQ(cell->GetAsBoolean(), c.Boolean) << ToUtf8(c.Text);
        EXPECT_EQ(cell->GetAsInteger(), c.Integer) << ToUtf8(c.Text);
        EXPECT_DOUBLE_EQ(cell->GetAsFloat(), c.Float) << ToUtf8(c.Text);
    }
    cell->SetAsBoolean(true);
    EXPECT_EQ(doc->GetCellData(1, 1), L"1");
    cell->SetAsInteger(-7);
    EXPECT_EQ(doc->GetCellData(1, 1), L"-7");
}

TEST(RichGridCell, AShiftedCursorKeepsItsTextAndRefusesTheDocument) {
    auto doc = NewDoc();
    doc->SetCellData(2, 2, L"原");
    Ref<IGridCell> cell = doc->GetCells(2, 2);
    cell->OffsetCoordinate(3, 1);
    EXPECT_EQ(cell->GetColNum(), 5);
    EXPECT_EQ(cell->GetCellData(), L"原");
    EXPECT_RAISES(cell->SetToCell(1, 1), EGridDataError, L"单元格已经位移，所需操作不支持");
    EXPECT_RAISES(cell->SetColSpan(2), EGridDataError, L"单元格已经位移，所需操作不支持");
    cell->SetFontBold(true); // kept in the cursor, written nowhere
    EXPECT_FALSE(doc->GetCellProp(5, 3)->GetFontBold());
    EXPECT_FALSE(doc->GetCellProp(2, 2)->GetFontBold());
}

TEST(RichGridCell, ScratchCursorsNeverWriteAndPaintLabels) {
    auto doc = NewDoc();
    Ref<IGridCell> shortly = doc->GetCellShortly(2, 2);
    shortly->SetColWidth(200);
    shortly->SetCellData(L"x");
    shortly->SetBackColor(0x123456); // no palette entry: kept as the scratch colour
    EXPECT_EQ(shortly->GetBackColor(), 0x123456u);
    EXPECT_EQ(doc->GetColWidths(2), 80);
    EXPECT_EQ(doc->GetCellData(2, 2), L"");
    EXPECT_EQ(doc->GetCellForPaint(3, 0)->GetCellData(), L"C");
    EXPECT_EQ(doc->GetCellForPaint(0, 7)->GetCellData(), L"7");
    doc->GetCellProp(4, 4)->SetCanRead(false);
    EXPECT_EQ(doc->GetCellForPaint(4, 4)->GetCellData(), L"<无法读取>");
    // A shifted scratch cursor is placed again by the next call.
    doc->GetCellShortly(1, 1)->OffsetCoordinate(1, 1);
    EXPECT_EQ(doc->GetCellShortly(3, 3)->GetColNum(), 3);
}

// Between documents the tables differ: a colour arrives as the colour, not as the other's index;
// one that the target's palette lacks becomes the default.
TEST(RichGridCell, APropertyOfAnotherDocumentArrivesByValue) {
    auto a = NewDoc();
    auto b = NewDoc();
    b->GetBackPallette()->SetColor(5, 0x123456);
    b->GetCellProp(2, 2)->SetBackColor(0x123456);
    const TColor aFive = a->GetBackPallette()->GetColor(5);
    const TColor dft = a->GetCellProp(3, 3)->GetBackColor();
    ASSERT_NE(aFive, dft);
    a->SetCells(3, 3, b->GetCells(2, 2).Get());
    EXPECT_EQ(a->GetCellProp(3, 3)->GetBackColor(), dft);
    a->SetCellProp(4, 4, b->GetCellProp(2, 2).Get());
    EXPECT_EQ(a->GetCellProp(4, 4)->GetBackColor(), dft);
    b->SetCells(3, 3, b->GetCells(2, 2).Get()); // within one document the record goes as it is
    EXPECT_EQ(b->GetCellProp(3, 3)->GetBackColor(), 0x123456u);
}
