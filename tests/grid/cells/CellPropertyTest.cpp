#include "grid/cells/CellProperty.h"

#include <gtest/gtest.h>

#include <vector>

#include "grid/cells/CellPropMatrix.h"
#include "grid/cells/CellPropUndo.h"
#include "grid/cells/GridCellError.h"
#include "support/Expect.h"
#include "ui/graphics/GraphicsObjects.h"

namespace {

// A matrix whose writes are counted.
struct Fixture {
    Fixture() {
        m.Reset(6, 6);
        m.AfterPropChange = [this](TSender*, int l, int t, int r, int b) {
            writes.push_back({l, t, r, b});
            if (adopt) actions.push_back(m.TakeUndoAction());
        };
    }
    TGridCellPropMatrix m;
    std::vector<TGridField> writes;
    bool adopt = false;
    std::vector<std::unique_ptr<TUndoAction>> actions;
};

TEST(CellProperty, ImplOwnsItsTablesAndSimpleShowsAnyColour) {
    auto impl = MakeRef<TCellPropertyImpl>();
    impl->SetFontName(L"Arial");
    EXPECT_EQ(impl->GetFontName(), L"Arial");
    auto other = MakeRef<TSimpleCellProperty>();
    other->AssignPallettes(*impl);
    other->SetFontName(L"arial");
    EXPECT_EQ(TCellProp::GetFontName(other->CellProp()), TCellProp::GetFontName(impl->CellProp()));

    impl->SetBackColor(0x00123456); // not in the palette: index 0, shown as given
    EXPECT_EQ(TCellProp::GetBackColor(impl->CellProp()), 0u);
    EXPECT_EQ(impl->GetBackColor(), 0x00123456u);
    impl->SetBackColor(0x00FF0000);
    EXPECT_EQ(impl->GetBackColor(), 0x00FF0000u);
}

// A free-standing copy shows what its source shows: the default colours of the matrix's tables (the
// window-text font, not the first entry of a fresh table) and a colour of the source's own.
TEST(CellProperty, ImplCopyKeepsTheSourceColours) {
    Fixture f;
    TSimpleCellProperty& shortly = f.m.GetPropShortly(1, 1);
    auto copy = MakeRef<TCellPropertyImpl>();
    copy->Assign(static_cast<ICellProperty*>(&shortly));
    EXPECT_EQ(copy->GetFontColor(), shortly.GetFontColor());
    EXPECT_EQ(copy->GetBackColor(), shortly.GetBackColor());
    EXPECT_EQ(copy->GetFontColor(), 0xFF000008u);
    auto own = MakeRef<TCellPropertyImpl>();
    own->SetBackColor(0x00123456);
    own->SetFontColor(0x00654321);
    copy->Assign(static_cast<ICellProperty*>(own.Get()));
    EXPECT_EQ(copy->GetBackColor(), 0x00123456u);
    EXPECT_EQ(copy->GetFontColor(), 0x00654321u);
}

// Indent and alignment share their bits; a copy value by value keeps whichever the source has.
TEST(CellProperty, ACopyValueByValueKeepsTheIndentOrTheAlignment) {
    struct Case {
        int Indent;
        TCellTextAlign Horz;
        bool Vert;
    };
    for (const Case c : {Case{3, ctaFore, false}, Case{0, ctaCenter, false}, Case{0, ctaBack, true}}) {
        auto source = MakeRef<TCellPropertyImpl>(); // tables of its own, so the copy goes value by value
        source->SetVertAlign(ctaBack);
        source->SetHorzAlign(c.Horz);
        source->SetVertText(c.Vert);
        source->SetIndent(c.Indent);
        auto copy = MakeRef<TCellPropertyImpl>();
        copy->Assign(static_cast<ICellProperty*>(source.Get()));
        EXPECT_EQ(copy->GetIndent(), c.Indent) << c.Indent;
        EXPECT_EQ(copy->GetHorzAlign(), c.Horz) << c.Indent;
        EXPECT_EQ(copy->GetVertText(), c.Vert) << c.Indent;
        EXPECT_EQ(copy->GetVertAlign(), ctaBack) << c.Indent;
    }
}

TEST(CellProperty, FieldsReadBackThroughTheTables) {
    Fixture f;
    Ref<ICellProperty> p = f.m.GetCellProp(2, 2);
    p->SetFontSize(12);
    EXPECT_EQ(p->GetFontSize(), 12);
    EXPECT_EQ(p->GetFontHeight(), 16);
    p->SetFontHeight(13);
    EXPECT_EQ(p->GetFontSize(), 10); // 975 rounds to 10 points
    p->SetFontStyle(TFontStyle::Bold | TFontStyle::StrikeOut);
    EXPECT_TRUE(p->GetFontBold() && p->GetFontStrikeOut() && !p->GetFontItalic());
    p->SetCanWrite(false);
    EXPECT_TRUE(p->GetReadOnly());
    p->SetBackColor(0x00123456);
    EXPECT_EQ(p->GetBackColor(), 0xFF000005u); // stored as the default
    EXPECT_EQ(f.m.GetCellProp(2, 2)->GetFontSize(), 10);

    p->SetDataType(cdtText);
    p->SetMultiLine(true);
    EXPECT_EQ(p.As<ICellDataProperty>()->GetDataFlag(), 1);
    p->SetDataType(cdtNumber);
    EXPECT_EQ(p.As<ICellDataProperty>()->GetDataFlag(), 0);
    const size_t writes = f.writes.size();
    p->SetDataType(cdtNumber);
    p->SetMultiLine(true); // a number cell has no lines
    EXPECT_EQ(f.writes.size(), writes);
    EXPECT_FALSE(p->GetMultiLine());
    p->SetDataType(cdtAuto);
    EXPECT_TRUE(p->GetMultiLine());

    p->SetHeadStyle(true);
    EXPECT_EQ(p->GetBackStyle(), cbsTLRaised);
    EXPECT_TRUE(p->GetHeadStyle());
    EXPECT_EQ(p->GetREdgeColor(), 0x00808080u);
    p->SetLockStyle(true);
    EXPECT_FALSE(p->GetCanModify());
    EXPECT_EQ(p->GetBackLines(), TCellBGLines::FromBits(1));
    EXPECT_TRUE(p->GetLockStyle());
}

TEST(CellProperty, UpdatesAreBatchedAndCancelled) {
    Fixture f;
    Ref<ICellProperty> p = f.m.GetCellProp(3, 3);
    p->BeginUpdate();
    p->BeginUpdate();
    p->SetFontBold(true);
    p->SetWrapLine(true);
    p->EndUpdate();
    p->SetHorzAlign(ctaCenter);
    EXPECT_TRUE(f.writes.empty());
    p->EndUpdate();
    EXPECT_EQ(f.writes.size(), 1u);
    EXPECT_TRUE(TCellProp::GetWrapLine(f.m.PropAt(3, 3)));

    p->BeginUpdate();
    p->SetFontItalic(true);
    p->CancelUpdate();
    EXPECT_FALSE(p->GetFontItalic());
    EXPECT_FALSE(TCellProp::GetFontItalic(f.m.PropAt(3, 3)));
    EXPECT_EQ(f.writes.size(), 1u);
}

TEST(CellProperty, LeftAndTopEdgesLiveInTheNeighbours) {
    Fixture f;
    const TGcpRec before22 = f.m.PropAt(2, 2);
    Ref<ICellProperty> p = f.m.GetCellProp(3, 2);
    p->SetLEdgeColor(0x00808080);
    p->SetLEdgeStyle(cesDouble);
    TGcpRec want = before22;
    TCellProp::SetREdgeColor(want, 3);
    TCellProp::SetREdgeStyle(want, cesDouble);
    EXPECT_EQ(f.m.PropAt(2, 2), want);
    EXPECT_EQ(f.m.GetCellProp(3, 2)->GetLEdgeStyle(), cesDouble);
    EXPECT_TRUE(TGcpClass::IsDefault(f.m.PropAt(3, 2)));

    Ref<ICellProperty> top = f.m.GetCellProp(4, 3);
    top->SetTEdgeColor(0x00FF0000);
    EXPECT_EQ(TCellProp::GetBEdgeColor(f.m.PropAt(4, 2)), 12u);

    const size_t writes = f.writes.size();
    Ref<ICellProperty> head = f.m.GetCellProp(0, 2);
    head->SetLEdgeStyle(cesThick); // nothing to its left
    EXPECT_EQ(f.writes.size(), writes);
}

TEST(CellProperty, AssignThroughTheInterfaceOrTheObject) {
    Fixture f;
    auto src = MakeRef<TCellPropertyImpl>();
    Ref<ICellProperty> cell = f.m.GetCellProp(1, 1);
    src->AssignPallettes(*GetImplementingObject<TCellProperty>(cell.Get()));
    src->SetFontBold(true);
    src->SetBEdgeStyle(cesSingle);
    src->SetVertAlign(ctaBack);
    ASSERT_TRUE(f.m.Merge(2, 2, 3, 3));
    f.m.SetCellProp(2, 2, src.Get());
    EXPECT_TRUE(TCellProp::GetFontBold(f.m.PropAt(2, 2)));
    EXPECT_EQ(TCellProp::GetMergeMask(f.m.PropAt(2, 2)), 10u); // the field stays merged
    EXPECT_EQ(f.m.GetCellField(2, 2), (TGridField{2, 2, 3, 3}));
}

TEST(CellPropMatrixWrites, ProtocolVetoUndoAndSharing) {
    Fixture f;
    f.adopt = true;
    TGcpRec rec;
    f.m.SetPropData(2, 2, rec); // already stored: nothing
    EXPECT_TRUE(f.writes.empty());
    EXPECT_FALSE(f.m.GetModified());

    f.m.BeforePropChange = [](TSender*, int, int, int, int, ICellProperty* p, bool& ok) {
        ok = !(p && p->GetFontItalic());
    };
    TCellProp::SetFontItalic(rec, 1);
    f.m.SetPropData(2, 2, rec);
    EXPECT_TRUE(f.writes.empty());
    EXPECT_FALSE(f.m.GetModified());

    TCellProp::SetFontItalic(rec, 0);
    TCellProp::SetFontBold(rec, 1);
    f.m.SetPropData(2, 2, rec);
    ASSERT_EQ(f.actions.size(), 1u);
    ASSERT_TRUE(f.actions[0]);
    EXPECT_EQ(f.actions[0]->Title(), L"单元格属性修改");
    EXPECT_TRUE(f.m.GetModified());
    // Columns and rows that shared storage with the cell keep theirs.
    EXPECT_TRUE(TGcpClass::IsDefault(f.m.PropAt(3, 2)));
    EXPECT_TRUE(TGcpClass::IsDefault(f.m.PropAt(2, 3)));

    f.actions[0]->Undo();
    EXPECT_TRUE(TGcpClass::IsDefault(f.m.PropAt(2, 2)));
    EXPECT_FALSE(f.m.GetModified());
    EXPECT_EQ(f.actions.size(), 2u); // the undo's own write offered nothing
    EXPECT_FALSE(f.actions[1]);
    f.actions[0]->Redo();
    EXPECT_TRUE(TCellProp::GetFontBold(f.m.PropAt(2, 2)));
    EXPECT_TRUE(f.m.GetSaveUndo());

    // An action that nobody took is dropped with the change.
    f.adopt = false;
    TCellProp::SetWrapLine(rec, 1);
    f.m.SetPropData(2, 2, rec);
    EXPECT_EQ(f.m.GetUndoAction(), nullptr);
}

TEST(CellPropMatrixWrites, ConversionShowsButNeverWrites) {
    Fixture f;
    EXPECT_EQ(&f.m.GetPropShortly(1, 1), &f.m.GetPropShortly(2, 2));
    f.m.OnConvertProp = [](int, int, ICellProperty* p) { p->SetFontBold(true); };
    EXPECT_TRUE(f.m.GetPropShortly(2, 2).GetFontBold());
    Ref<ICellProperty> p = f.m.GetCellProp(2, 2);
    EXPECT_TRUE(p->GetFontBold());
    EXPECT_TRUE(TGcpClass::IsDefault(f.m.PropAt(2, 2)));
    EXPECT_TRUE(f.writes.empty());
    p->SetBackColor(0x00FF0000);
    TGcpRec want;
    TCellProp::SetBackColor(want, 15);
    EXPECT_EQ(f.m.PropAt(2, 2), want);
}

TEST(CellPropMatrixWrites, CopyAndClearKeepFieldsWhole) {
    Fixture f;
    f.m.Merge(2, 2, 3, 3);
    EXPECT_RAISES(f.m.ClearProp(3, 1, 4, 4), EGridCell, L"不能对合并区域的部分进行更改");
    EXPECT_EQ(f.m.GetCellField(2, 2), (TGridField{2, 2, 3, 3}));
    f.m.SetCheckConjection(false);
    f.m.ClearProp(3, 1, 4, 4);
    EXPECT_EQ(TCellProp::GetMergeMask(f.m.PropAt(2, 2)), 10u);
    EXPECT_EQ(TCellProp::GetMergeMask(f.m.PropAt(3, 2)), 0u);
    f.m.SetCheckConjection(true);

    // A copy of part of a field lands cut loose; edges above and left come along.
    TGridCellPropMatrix src;
    src.Reset(6, 6);
    src.Merge(1, 1, 3, 2);
    Ref<ICellProperty> above = src.GetCellProp(2, 0);
    above->SetBEdgeStyle(cesThick);
    src.FontDict().Lookup(L"Arial");
    TGridCellPropMatrix dst;
    dst.Reset(6, 6);
    dst.CopyProp(src, 2, 1, 3, 2, 3, 3);
    EXPECT_EQ(dst.GetCellField(3, 3), (TGridField{3, 3, 4, 4}));
    EXPECT_EQ(TCellProp::GetLeftConj(dst.PropAt(3, 3)), false);
    CheckMergeLinks(dst.Storage());
    EXPECT_EQ(TCellProp::GetBEdgeStyle(dst.PropAt(3, 2)), uint32_t(cesThick));
    EXPECT_EQ(dst.FontDict().GetFontName(1), L"Arial"); // a free entry filled

    TGridCellPropMatrix whole;
    whole.Reset(6, 6);
    whole.FontDict().Lookup(L"Other");
    whole.CopyProp(src, 1, 1, 5, 5, 1, 1); // the whole data area: tables replaced
    EXPECT_EQ(whole.FontDict().GetFontName(1), L"Arial");
}

} // namespace

// Byte 9 holds an alignment or an indent: a range that mixes the two differs in both, and setting
// either one reaches every cell, whichever of them the first cell holds.
TEST(CellsProperty, AlignmentAndIndentMixedInARange) {
    struct Case {
        int firstIndent, firstAlign, secondIndent, secondAlign;
    };
    for (const Case c : {Case{0, 5, 5, 0}, Case{5, 0, 0, 5}, Case{0, 3, 0, 5}}) {
        SCOPED_TRACE(testing::Message() << c.firstIndent << ' ' << c.firstAlign << ' ' << c.secondIndent);
        Fixture f;
        TGcpRec a, b;
        if (c.firstIndent) TCellProp::SetHorzIndent(a, uint32_t(c.firstIndent));
        if (c.firstAlign) TCellProp::SetHorzAlign(a, uint32_t(c.firstAlign));
        if (c.secondIndent) TCellProp::SetHorzIndent(b, uint32_t(c.secondIndent));
        if (c.secondAlign) TCellProp::SetHorzAlign(b, uint32_t(c.secondAlign));
        f.m.SetPropData(2, 2, a);
        f.m.SetPropData(3, 2, b);
        const bool mixed = c.firstIndent != c.secondIndent;
        Ref<ICellsProperty> p = f.m.GetCellsProp(2, 2, 3, 2);
        (void)p->GetHorzAlign();
        EXPECT_EQ(p->GetLastDiffer(), TCellProp::GetHorzAlign(a) != TCellProp::GetHorzAlign(b));
        (void)p->GetIndent();
        EXPECT_EQ(p->GetLastDiffer(), mixed);

        // An indent of 0 on cells that hold none leaves their alignments alone.
        p->SetIndent(0);
        if (!mixed) {
            EXPECT_EQ(TCellProp::GetHorzAlign(f.m.PropAt(3, 2)), uint32_t(c.secondAlign));
            continue;
        }
        for (int col : {2, 3}) EXPECT_EQ(TCellProp::GetHorzIndent(f.m.PropAt(col, 2)), 0u) << col;
        f.m.SetPropData(2, 2, a);
        f.m.SetPropData(3, 2, b);
        p->Refresh();
        p->SetHorzAlign(ctaCenter);
        for (int col : {2, 3}) {
            EXPECT_EQ(TCellProp::GetHorzAlign(f.m.PropAt(col, 2)), uint32_t(ctaCenter)) << col;
            EXPECT_FALSE(TCellProp::IsHorzIndent(f.m.PropAt(col, 2))) << col;
        }
    }
}

// Copying a cell's properties takes its left and top edges, which lie in its neighbours, even when
// the cell's object has not read them yet.
TEST(CellsProperty, AssignTakesTheEdgesTheSourceHasNotRead) {
    Fixture f;
    TGcpRec left, top;
    TCellProp::SetREdgeColor(left, 5);
    TCellProp::SetREdgeStyle(left, 3);
    TCellProp::SetBEdgeColor(top, 7);
    TCellProp::SetBEdgeStyle(top, 2);
    f.m.SetPropData(1, 2, left);
    f.m.SetPropData(2, 1, top);
    // The target's neighbours hold edges of their own, which the copy replaces with the source's.
    TGcpRec other;
    TCellProp::SetREdgeColor(other, 9);
    TCellProp::SetBEdgeColor(other, 9);
    f.m.SetPropData(3, 4, other);
    f.m.SetPropData(4, 3, other);

    Ref<ICellProperty> source = f.m.GetCellProp(2, 2);
    Ref<ICellsProperty> target = f.m.GetCellsProp(4, 4, 5, 5);
    target->Assign(source.Get());
    for (int row : {4, 5}) {
        EXPECT_EQ(TCellProp::GetREdgeColor(f.m.PropAt(3, row)), 5u) << row;
        EXPECT_EQ(TCellProp::GetREdgeStyle(f.m.PropAt(3, row)), 3u) << row;
    }
    for (int col : {4, 5}) {
        EXPECT_EQ(TCellProp::GetBEdgeColor(f.m.PropAt(col, 3)), 7u) << col;
        EXPECT_EQ(TCellProp::GetBEdgeStyle(f.m.PropAt(col, 3)), 2u) << col;
    }
}

// Copying through the interface carries no output kind and no data flag, format or property: the
// cells of the range keep their own.
TEST(CellsProperty, AssignThroughTheInterfaceKeepsWhatItDoesNotCarry) {
    Fixture f;
    TGcpRec a, b;
    for (TGcpRec* rec : {&a, &b}) TCellProp::SetDataType(*rec, cdtNumber);
    TCellProp::SetDataFormat(a, 2);
    TCellProp::SetDataFormat(b, 5);
    TCellProp::SetDataProperty(b, 7);
    TCellProp::SetOutputKind(b, 1);
    f.m.SetPropData(2, 2, a);
    f.m.SetPropData(3, 2, b);

    auto source = MakeRef<TCellPropertyImpl>();
    source->SetDataType(cdtNumber);
    source->SetFontBold(true);
    Ref<ICellsProperty> target = f.m.GetCellsProp(2, 2, 3, 2);
    target->Assign(static_cast<ICellProperty*>(source.Get()));
    for (int col : {2, 3}) EXPECT_TRUE(TCellProp::GetFontBold(f.m.PropAt(col, 2))) << col;
    EXPECT_EQ(TCellProp::GetDataFormat(f.m.PropAt(2, 2)), 2u);
    EXPECT_EQ(TCellProp::GetDataFormat(f.m.PropAt(3, 2)), 5u);
    EXPECT_EQ(TCellProp::GetDataProperty(f.m.PropAt(3, 2)), 7u);
    EXPECT_EQ(TCellProp::GetOutputKind(f.m.PropAt(3, 2)), 1u);
    EXPECT_FALSE(target->SameDataProperty());

    // Setting the type they all have keeps their formats; another type clears them everywhere.
    target->SetDataType(cdtNumber);
    EXPECT_EQ(TCellProp::GetDataFormat(f.m.PropAt(3, 2)), 5u);
    target->SetDataType(cdtText);
    for (int col : {2, 3}) EXPECT_EQ(TCellProp::GetDataFormat(f.m.PropAt(col, 2)), 0u) << col;
    EXPECT_TRUE(target->SameDataProperty());
}

// Locking or marking as header a range whose first cell already is reaches the other cells.
TEST(CellsProperty, LockAndHeadStyleReachCellsThatDifferFromTheFirst) {
    Fixture f;
    TGcpRec locked;
    TCellProp::SetNoModify(locked, 1);
    TCellProp::SetHorzLine(locked, 1);
    TCellProp::SetBackStyle(locked, 28);
    f.m.SetPropData(2, 2, locked);
    Ref<ICellsProperty> p = f.m.GetCellsProp(2, 2, 3, 2);
    EXPECT_TRUE(p->GetLockStyle());
    EXPECT_TRUE(p->GetLastDiffer());
    p->SetLockStyle(true);
    EXPECT_TRUE(TCellProp::GetNoModify(f.m.PropAt(3, 2)));
    EXPECT_TRUE(TCellProp::GetHorzLine(f.m.PropAt(3, 2)));
    p->SetHeadStyle(true);
    EXPECT_EQ(TCellProp::GetBackStyle(f.m.PropAt(3, 2)), 28u);
}

// A converting property writes every field the caller set: marking the alignment after the indent
// keeps the indent's mark, so the indent goes.
TEST(CellPropMatrixWrites, ConvertingPropertyKeepsEveryMark) {
    Fixture f;
    f.m.OnConvertProp = [](int32_t, int32_t, ICellProperty*) {};
    TGcpRec indented;
    TCellProp::SetHorzIndent(indented, 5);
    f.m.SetPropData(2, 2, indented);
    Ref<ICellProperty> p = f.m.GetCellProp(2, 2);
    p->BeginUpdate();
    p->SetIndent(0);
    p->SetHorzAlign(ctaCenter);
    p->EndUpdate();
    EXPECT_FALSE(TCellProp::IsHorzIndent(f.m.PropAt(2, 2)));
    EXPECT_EQ(TCellProp::GetHorzAlign(f.m.PropAt(2, 2)), uint32_t(ctaCenter));
}
