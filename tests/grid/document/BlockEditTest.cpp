// Block copies and clears around merged fields.
#include <gtest/gtest.h>

#include <vector>

#include "grid/document/RichGridData.h"
#include "support/Expect.h"

namespace {

Ref<TRichGridData> NewDoc() { return Ref<TRichGridData>::Adopt(new TRichGridData()); }

// The fields of the data area and each cell's record, so that any change outside a block shows.
String Fields(TRichGridData& d) {
    String s;
    for (int c = 0; c < d.GetColCount(); ++c)
        for (int r = 0; r < d.GetRowCount(); ++r) {
            const TGridField f = d.GetCellField(c, r);
            s += std::to_wstring(f.Left) + L"," + std::to_wstring(f.Top) + L"," + std::to_wstring(f.Right) + L"," +
                 std::to_wstring(f.Bottom) + L";";
        }
    return s;
}

} // namespace

// Pasting a block of a document into the same document touches the target block only: the source's
// fields, and those beside the source, stay as they were, whatever the two blocks share.
TEST(GridBlockEdit, APasteWithinOneDocumentLeavesTheSourceAlone) {
    struct Case {
        const char* What;
        std::vector<TGridField> Fields;
        int SL, ST, SR, SB, DL, DT;
    };
    const std::vector<TGridField> top = {{2, 2, 3, 3}, {4, 2, 5, 3}, {6, 2, 6, 3}};
    const std::vector<TGridField> low = {{2, 6, 3, 7}, {4, 6, 5, 7}};
    const Case cases[] = {
        {"apart", top, 2, 2, 4, 4, 7, 7},
        {"overlapping below", top, 2, 2, 5, 5, 2, 4},
        {"overlapping above", low, 2, 4, 5, 7, 2, 2},
        {"overlapping right", top, 2, 2, 5, 3, 4, 5},
        {"the source cuts fields", top, 3, 2, 4, 3, 7, 7},
        {"the row above the source is overwritten", top, 2, 8, 5, 9, 2, 7},
        {"the column left of the source is overwritten", top, 3, 5, 4, 6, 2, 5},
    };
    for (const Case& c : cases)
        for (bool all : {true, false}) {
            SCOPED_TRACE(c.What + std::string(all ? " with read-only cells" : ""));
            auto doc = NewDoc();
            doc->Reset(12, 12);
            for (const TGridField& f : c.Fields) doc->Merge(f.Left, f.Top, f.Right, f.Bottom);
            doc->GetCellProp(3, 1)->SetBEdgeColor(0x0000FF);
            doc->GetCellProp(2, 7)->SetBEdgeColor(0x00FF00);
            doc->GetCellProp(1, 8)->SetREdgeColor(0xFF0000);
            ASSERT_FALSE(doc->HasConjection(c.DL, c.DT, c.DL + c.SR - c.SL, c.DT + c.SB - c.ST));
            // What the paste should give: the same paste from an untouched copy.
            auto expected = doc->Clone();
            expected->Copy(doc->Clone().Get(), c.SL, c.ST, c.SR, c.SB, c.DL, c.DT, all);
            doc->Copy(doc.Get(), c.SL, c.ST, c.SR, c.SB, c.DL, c.DT, all);
            EXPECT_EQ(ToUtf8(Fields(*doc)), ToUtf8(Fields(*expected)));
            for (int col = 0; col < 12; ++col)
                for (int row = 0; row < 12; ++row)
                    ASSERT_EQ(doc->PropGrid().PropAt(col, row), expected->PropGrid().PropAt(col, row))
                        << col << "," << row;
        }
}

// A property clear that keeps read-only cells clears a merged field whole, dissolving it, and goes
// on past it; a field holding a read-only cell stays as it is.
TEST(GridBlockEdit, APropertyClearKeepingReadOnlyCellsPassesMergedFields) {
    auto doc = NewDoc();
    doc->Reset(8, 8);
    for (int c = 1; c <= 6; ++c)
        for (int r = 1; r <= 6; ++r) doc->GetCellProp(c, r)->SetFontBold(true);
    doc->Merge(2, 2, 3, 3);
    doc->Merge(5, 2, 6, 3);
    doc->GetCellProp(6, 3)->SetCanModify(false);
    doc->GetCellProp(1, 5)->SetCanModify(false);
    doc->ClearProp(1, 1, 6, 6, false);
    EXPECT_EQ(doc->GetCellField(3, 3), (TGridField{3, 3, 3, 3}));
    EXPECT_FALSE(doc->GetCellProp(2, 2)->GetFontBold());
    EXPECT_EQ(doc->GetCellField(6, 3), (TGridField{5, 2, 6, 3}));
    EXPECT_TRUE(doc->GetCellProp(5, 2)->GetFontBold());
    EXPECT_TRUE(doc->GetCellProp(1, 5)->GetFontBold());
    EXPECT_FALSE(doc->GetCellProp(6, 6)->GetFontBold()); // the cells after the fields are cleared too
    EXPECT_FALSE(doc->GetCellProp(1, 6)->GetFontBold());
}

// A block copy carries the edges above and left of the source block to the target block, whether the
// records are copied whole or property by property.
TEST(GridBlockEdit, ABlockCopyTakesTheEdgesAboveAndLeftOfTheSource) {
    auto src = NewDoc();
    src->Reset(8, 8);
    for (int c = 2; c <= 3; ++c) src->GetCellProp(c, 1)->SetBEdgeColor(0x0000FF);
    for (int r = 2; r <= 3; ++r) src->GetCellProp(1, r)->SetREdgeColor(0x00FF00);
    for (bool all : {true, false}) {
        SCOPED_TRACE(all ? "records copied whole" : "read-only cells kept");
        auto doc = NewDoc();
        doc->Reset(8, 8);
        doc->CopyProp(src.Get(), 2, 2, 3, 3, 4, 5, all);
        for (int c = 4; c <= 5; ++c) EXPECT_EQ(doc->GetCellProp(c, 5)->GetTEdgeColor(), 0x0000FFu) << c;
        for (int r = 5; r <= 6; ++r) EXPECT_EQ(doc->GetCellProp(4, r)->GetLEdgeColor(), 0x00FF00u) << r;
        EXPECT_EQ(doc->GetCellProp(4, 6)->GetTEdgeColor(), doc->GetCellProp(1, 1)->GetBEdgeColor());
    }
}

// Copying a rectangle into a document brings the block's cell values, class and script texts along,
// an absent store of the source counting as empty ones.
TEST(GridBlockEdit, AnAssignedBlockReplacesTheTargetsCellValuesAndTexts) {
    auto src = NewDoc();
    src->SetCellClass(2, 2, L"source class");
    int marker = 0;
    for (bool sourceHasThem : {true, false}) {
        SCOPED_TRACE(sourceHasThem ? "the source has its own" : "the source has none");
        auto from = sourceHasThem ? src : NewDoc();
        auto doc = NewDoc();
        doc->SetCellClass(3, 3, L"old class");
        doc->SetCellScript(3, 3, L"old script");
        doc->SetCellPtrs(3, 3, &marker);
        doc->SetCellClass(5, 5, L"outside");
        doc->Assign(*from, 1, 1, 2, 2, 2, 2);
        EXPECT_EQ(doc->GetCellClass(3, 3), sourceHasThem ? L"source class" : L"");
        EXPECT_EQ(doc->GetCellScript(3, 3), L"");
        EXPECT_EQ(doc->GetCellPtrs(3, 3), nullptr);
        EXPECT_EQ(doc->GetCellClass(5, 5), L"outside");
    }
}
