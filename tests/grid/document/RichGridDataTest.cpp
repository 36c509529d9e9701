/*
 * Drives a rich grid document through its public calls and checks what each change does to texts,
 * properties, merged fields, sizes, notices and undo history. Nearly all tests start from a fresh
 * document of default size, in which column 0 and row 0 are headers and data begins at 1. Helper
 * listeners are attached through the document's event agent: a recorder turns notices into lines
 * of a log that the test owns, so the order of notices can be compared as a list, while others
 * convert texts or properties on their way out. Expected sizes are computed from the font height,
 * not written as fixed pixels.
 */
#include <gtest/gtest.h>

#include <cwchar>

#include "grid/api/AxisViewIntf.h"
#include "grid/api/IntfFactory.h"
#include "grid/document/RichGridData.h"
#include "support/Expect.h"
#include "ui/graphics/Bitmap.h"

namespace {

using Log = std::vector<String>;

// Records the document's own notices; a listener named in `refuse` vetoes every Before notice.
class TRecorder : public ComObject<IGridAxisListener, IGridCellListener, IGridUpdateListener> {
public:
    // The log is held by reference and the document by plain pointer, so both must outlive the
    // notices this object receives. Several recorders can share one log, which is how their
    // relative order becomes visible.
    TRecorder(Log& log, String name, bool refuse, IGridData* doc = nullptr)
        : FLog(log), FName(std::move(name)), FRefuse(refuse), FDoc(doc) {}

    // Notices with an empty body leave no line, so an expected log says nothing about resets or
    // property changes.
    void AfterReset(TSender*, int) override {}
    void BeforeReset(TSender*, int, bool&) override {}
    void AfterCountChange(TSender*, int old) override { Put(L"AfterCount", old); }
    void BeforeCountChange(TSender*, int n, bool& can) override { Ask(L"BeforeCount", n, can); }
    void AfterSizeChange(TSender*, int i, int old) override { Put(L"AfterSize", i, old); }
    // A Before notice carries the new size and the After notice the old one; the count notices
    // work the same way.
    void BeforeSizeChange(TSender*, int i, int n, bool& can) override { Ask(L"BeforeSize", i, can, n); }
    void AfterInsert(TSender*, int i, int n) override { Put(L"AfterInsert", i, n); }
    void BeforeInsert(TSender*, int i, int n, bool& can) override { Ask(L"BeforeInsert", i, can, n); }
    void AfterDelete(TSender*, int i, int n) override { Put(L"AfterDelete", i, n); }
    void BeforeDelete(TSender*, int i, int n, bool& can) override { Ask(L"BeforeDelete", i, can, n); }
    void AfterMove(TSender*, int f, int t, int n) override { Put(L"AfterMove", f, t, n); }
    // The veto flag goes to Ask ahead of the remaining numbers because a deduced parameter pack
    // has to come last. The logged line still has the numbers in the order of the notice: from,
    // to, count.
    void BeforeMove(TSender*, int f, int t, int n, bool& can) override { Ask(L"BeforeMove", f, can, t, n); }
    void AfterExchange(TSender*, int a, int b, int n) override { Put(L"AfterExchange", a, b, n); }
    void BeforeExchange(TSender*, int a, int b, int n, bool& can) override { Ask(L"BeforeExchange", a, can, b, n); }

    void ConvertData(TSender*, int, int, String&) override {}
    void AfterDataChange(TSender*, int c, int r) override {
        // The change is visible to the After notice.
        Put(L"AfterData", c, r);
        // Put has just pushed a line, so back() exists. The text is read from the document at the
        // moment of the notice: "A:AfterData 2 3" becomes "A:AfterData 2 3=x!".
        if (FDoc) FLog.back() += L"=" + FDoc->GetCellData(c, r);
    }
    void BeforeDataChange(TSender*, int c, int r, String& text, bool& can) override {
        Ask(L"BeforeData", c, can, r);
        // The text is changed through the reference, after Ask has logged and possibly vetoed. The
        // mark added here therefore shows up in what the document stores, not in this recorder's
        // own line.
        if (FName == L"upper" && can) text += L"!";
    }
    void ConvertProp(TSender*, int, int, ICellProperty*) override {}
    void AfterPropChange(TSender*, int, int, int, int) override {}
    void BeforePropChange(TSender*, int, int, int, int, ICellProperty*, bool&) override {}

    void UpdateCells(TSender*, int l, int t, int r, int b) override { Put(L"Update", l, t, r, b); }
    void UpdateConjCells(TSender*, int, int, int, int) override {}

private:
    template <class... A> void Put(const wchar_t* what, A... args) {
        // The numbers are appended from left to right, each after a blank: Put(L"AfterData", 2, 3)
        // on a recorder named A gives "A:AfterData 2 3".
        String s = FName + L":" + what;
        ((s += L" " + std::to_wstring(args)), ...);
        FLog.push_back(s);
    }
    template <class... A> void Ask(const wchar_t* what, int first, bool& can, A... rest) {
        Put(what, first, rest...);
        // The flag is only ever lowered, so a recorder that agrees cannot undo an earlier
        // listener's veto.
        if (FRefuse) can = false;
    }

    Log& FLog;
    String FName;
    bool FRefuse;
    IGridData* FDoc;
};

// No Reset here: the tests get the default 11 columns and 101 rows. Both counts include the
// header, so the data cells are columns 1 to 10 and rows 1 to 100.
Ref<TRichGridData> NewDoc() { return Ref<TRichGridData>::Adopt(new TRichGridData()); }

} // namespace

TEST(RichGridData, NewDocumentHasItsDefaultsAndHeaderLook) {
    auto doc = NewDoc();
    EXPECT_EQ(doc->GetColCount(), 11);
    EXPECT_EQ(doc->GetRowCount(), 101);
    EXPECT_EQ(doc->GetColWidths(0), 50);
    EXPECT_EQ(doc->GetColWidths(10), 80);
    EXPECT_EQ(doc->GetRowHeights(100), 20);
    EXPECT_FALSE(doc->GetModified());
    EXPECT_FALSE(doc->GetUndoActive());
    EXPECT_EQ(doc->GetCurrentState(), gssDefault);
    // The class name and the object's address in eight capital hexadecimal digits.
    const String name = doc->GetGridDataName();
    // An ASSERT, because substr(14) below throws on a name shorter than that. The prefix has 14
    // characters and the address 8, which makes 22.
    ASSERT_EQ(name.size(), 22u) << ToUtf8(name);
    EXPECT_EQ(name.substr(0, 14), L"TRichGridData_");
    EXPECT_EQ(name.substr(14).find_first_not_of(L"0123456789ABCDEF"), String::npos) << ToUtf8(name);
    EXPECT_EQ(std::wcstoul(name.c_str() + 14, nullptr, 16), uintptr_t(doc.Get()));
    // The corner, a column header and the header of the last row: the header look must reach the
    // ends of both axes.
    for (auto [c, r] : {std::pair{0, 0}, {5, 0}, {0, 100}}) {
        Ref<ICellProperty> p = doc->GetCellProp(c, r);
        EXPECT_FALSE(p->GetCanSelect()) << c << "," << r;
        EXPECT_FALSE(p->GetCanModify());
        EXPECT_EQ(p->GetBackColor(), 0xFF00000Fu);
        EXPECT_EQ(p->GetHorzAlign(), ctaCenter);
        EXPECT_EQ(p->GetREdgeColor(), 0x808080u);
    }
    EXPECT_TRUE(doc->GetCellProp(3, 7)->GetCanSelect());
}

TEST(RichGridData, BadCountsAndIndexesRaiseInTheSystemsWords) {
    auto doc = NewDoc();
    // The counts include the header, so 1 would leave a header without any data; 2 is the smallest
    // count accepted.
    EXPECT_RAISES(doc->Reset(1, 5), EGridDataError, L"总列数必须大于 1");
    EXPECT_RAISES(doc->Reset(5, 1), EGridDataError, L"总行数必须大于 1");
    // With 11 columns the index 11 is the first one out of range. Messages give a column as letter
    // and number, 10 as J and 11 as K; column 0 has no letter and appears as (0) further down.
    EXPECT_RAISES(doc->SetCellData(11, 1, L"x"), EGridDataError, L"列号〖K(11)〗无效，有效列号为A(1) ~ J(10)");
    EXPECT_RAISES(doc->SetCellData(1, 101, L"x"), EGridDataError, L"行号〖101〗无效，有效行号为1 ~ 100");
    EXPECT_RAISES(doc->SetColCount(1), EGridDataError, L"表格至少包含一个数据栏，总栏数应该大于等于1");
    EXPECT_RAISES(doc->DeleteCol(1, 10), EGridDataError, L"不能删除全部数据栏，表格至少保留一个数据栏");
    EXPECT_RAISES(doc->DeleteRow(1, 100), EGridDataError, L"不能删除全部数据行，表格至少保留一个数据行");
    // Two blocks of two columns, 2 to 3 and 3 to 4, share column 3.
    EXPECT_RAISES(doc->ExchangeCol(2, 3, 2), EGridDataError, L"交换区域重叠");
    EXPECT_RAISES(doc->SetDftColWidth(-1), EGridDataError, L"列宽应大于等于 0");
    EXPECT_RAISES(doc->Merge(0, 1, 2, 2), EGridDataError, L"列号〖(0)〗无效");
    // The arguments are first column, width of the block, number of copies and target: the block 2
    // to 4 would have to be inserted at 3, inside itself.
    EXPECT_RAISES(doc->DuplicateCol(2, 3, 1, 3), EGridDataError, L"插入区域不能在复制范围之内");
    // The field covers columns 2 to 3 and rows 2 to 3. Each call below touches only a part of it,
    // such as column 3 alone or the block of columns 3 to 4, and has to be refused rather than
    // tear the field.
    doc->Merge(2, 2, 3, 3);
    EXPECT_RAISES(doc->MoveCol(3, 6), EGridDataError, L"有合并连接的区域不能移动");
    EXPECT_RAISES(doc->ExchangeRow(3, 6), EGridDataError, L"有合并连接的区域不能交换");
    EXPECT_RAISES(doc->DuplicateCol(3, 2, 1, 8), EGridDataError, L"有合并连接的区域不能复制");
    EXPECT_RAISES(doc->Merge(3, 3, 4, 4), EGridDataError, L"选择区域不规则，无法执行该操作");
    EXPECT_RAISES(doc->ClearProp(3, 1, 5, 5, true), EGridDataError, L"不能对合并区域的部分进行更改");
    // The refused calls stop before they touch an axis, and the one merge that succeeded does not
    // count as an axis change.
    EXPECT_FALSE(doc->GetAxisModified());
}

TEST(RichGridData, SizesFollowTheirDefaultsAndStructuralEdits) {
    auto doc = NewDoc();
    doc->SetColWidths(3, 60);
    doc->SetColWidths(4, -30); // automatic, 30 pixels
    // A new default reaches column 2, which never got a width of its own, and passes over columns
    // 3 and 4, which did.
    doc->SetDftColWidth(100);
    EXPECT_EQ(doc->GetColWidths(2), 100);
    EXPECT_EQ(doc->GetColWidths(3), 60);
    EXPECT_EQ(doc->GetColWidths(4), 30);
    EXPECT_TRUE(doc->GetColAutoSize(4));
    doc->SetColWidths(1, -40);
    // New columns take over the automatic sizing of the column they are inserted at. The old
    // column 1 ends up at 3 and the old column 3, 60 wide, at 5.
    doc->InsertCol(1, 2);
    EXPECT_TRUE(doc->GetColAutoSize(1) && doc->GetColAutoSize(2) && doc->GetColAutoSize(3));
    EXPECT_EQ(doc->GetColWidths(5), 60);
    // Columns added at the end copy the last column's width instead of the default of 100. The
    // last one is 12 here, and growing to 15 adds 13 and 14.
    doc->SetColWidths(doc->GetColCount() - 1, 60);
    doc->SetColCount(15);
    EXPECT_EQ(doc->GetColWidths(14), 60);
    // Only columns 9 to 14 exist from there on, so six are deleted and nine remain.
    doc->DeleteCol(9, 100); // cut to the end
    EXPECT_EQ(doc->GetColCount(), 9);
    EXPECT_TRUE(doc->GetAxisModified());
}

TEST(RichGridData, ListenersAreAskedInOrderAndAVetoChangesNothing) {
    auto doc = NewDoc();
    Log log;
    // Only A is given the document, so only its After lines end in the stored text.
    auto a = MakeRef<TRecorder>(log, L"A", false, doc.Get());
    auto b = MakeRef<TRecorder>(log, L"B", true);
    auto c = MakeRef<TRecorder>(log, L"C", false);
    for (auto* l : {a.Get(), b.Get(), c.Get()}) {
        // The order of registration is the order in which the listeners are asked, which the
        // expected logs rely on.
        doc->GetEventAgent()->AddColAxisListener(static_cast<IGridAxisListener*>(l));
        doc->GetEventAgent()->AddCellListener(l);
    }
    log.clear();
    // Undo is on so that CanUndo below can show that a vetoed change records no action.
    doc->SetUndoActive(true);
    doc->SetCellData(2, 3, L"x");
    doc->InsertCol(2, 3);
    doc->MoveCol(2, 5, 2);
    // Two lines for each of the three calls: A agrees, B refuses, and C is not asked any more. No
    // After line follows.
    EXPECT_EQ(log, (Log{L"A:BeforeData 2 3", L"B:BeforeData 2 3", L"A:BeforeInsert 2 3", L"B:BeforeInsert 2 3",
                        L"A:BeforeMove 2 5 2", L"B:BeforeMove 2 5 2"}));
    EXPECT_EQ(doc->GetCellData(2, 3), L"");
    EXPECT_EQ(doc->GetColCount(), 11);
    EXPECT_FALSE(doc->GetModified());
    EXPECT_FALSE(doc->CanUndo());

    // Without the veto: Before, the change (seen by After), After, then the repaint notice.
    doc->GetEventAgent()->RemoveColAxisListener(static_cast<IGridAxisListener*>(b.Get()));
    doc->GetEventAgent()->RemoveCellListener(b.Get());
    doc->GetEventAgent()->AddUpdateListener(c.Get());
    log.clear();
    auto upper = MakeRef<TRecorder>(log, L"upper", false);
    doc->GetEventAgent()->AddCellListener(upper.Get());
    doc->SetCellData(2, 3, L"x");
    doc->InsertCol(4, 2);
    // All Before notices come ahead of the change, so A already sees the mark that the last
    // listener added. The insertion makes 13 columns, and everything from column 4 on has shifted:
    // the repaint runs from 4 to 12 and from the header row to the largest int, which stands for
    // no lower limit. The listener "upper" is not on the axis and logs nothing for the insertion.
    EXPECT_EQ(log,
              (Log{L"A:BeforeData 2 3", L"C:BeforeData 2 3", L"upper:BeforeData 2 3", L"A:AfterData 2 3=x!",
                   L"C:AfterData 2 3", L"upper:AfterData 2 3", L"C:Update 2 3 2 3", L"A:BeforeInsert 4 2",
                   L"C:BeforeInsert 4 2", L"A:AfterInsert 4 2", L"C:AfterInsert 4 2", L"C:Update 4 0 12 2147483647"}));
}

TEST(RichGridData, ABatchSendsOneNoticeAndCompareTextSetSkipsEqualTexts) {
    auto doc = NewDoc();
    Log log;
    auto u = MakeRef<TRecorder>(log, L"U", false);
    doc->GetEventAgent()->AddUpdateListener(u.Get());
    {
        doc->BeginUpdate();
        // Batches nest: the first EndUpdate only closes the inner one, and the notice waits for
        // the outer.
        doc->BeginUpdate();
        doc->SetCellData(2, 3, L"a");
        doc->SetCellData(5, 1, L"b");
        doc->EndUpdate();
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(doc->GetNeedUpdate());
        doc->EndUpdate();
    }
    // The one notice covers the smallest block around both cells: (2,3) and (5,1) give left 2, top
    // 1, right 5, bottom 3.
    EXPECT_EQ(log, (Log{L"U:Update 2 1 5 3"}));
    log.clear();
    // Ignoring differs from batching: the notice is dropped, not postponed to the end.
    doc->BeginIgnoreUpdate();
    doc->SetCellData(2, 3, L"c");
    doc->EndIgnoreUpdate();
    EXPECT_TRUE(log.empty());

    doc->SetCompareTextSet(true);
    Log cells;
    auto l = MakeRef<TRecorder>(cells, L"L", false);
    doc->GetEventAgent()->AddCellListener(l.Get());
    // The ignored write above did store "c", so this text is equal and is skipped before any cell
    // listener is asked. With the comparison off, the same call sends its Before and After again.
    doc->SetCellData(2, 3, L"c");
    EXPECT_TRUE(cells.empty());
    doc->SetCompareTextSet(false);
    doc->SetCellData(2, 3, L"c");
    EXPECT_EQ(cells.size(), 2u);
}

TEST(RichGridData, StatesNestAndTheModifiedFlagsCombine) {
    auto doc = NewDoc();
    doc->EnterState(gssPasting);
    doc->EnterState(gssClearing);
    EXPECT_TRUE(doc->IsInState(gssPasting));
    EXPECT_EQ(doc->GetCurrentState(), gssClearing);
    doc->LeaveLastState();
    doc->LeaveLastState();
    doc->LeaveLastState(); // the bottom stays
    EXPECT_EQ(doc->GetCurrentState(), gssDefault);

    // Each kind of change has its own flag: a class text counts as data, the reference base as
    // axis, a colour as property. The flags are cleared in between so that each check sees only
    // its own change.
    doc->SetCellClass(1, 1, L"k");
    EXPECT_TRUE(doc->GetDataModified());
    doc->SetModified(false);
    doc->SetReferenceBase(L"base");
    EXPECT_TRUE(doc->GetAxisModified() && doc->GetModified());
    doc->SetModified(false);
    doc->GetCellProp(2, 2)->SetBackColor(0x00FF00);
    EXPECT_TRUE(doc->GetPropModified() && doc->GetModified());
}

// A block may not land inside its own place; every other move is reversed by the move back (the undo
// reverses a backward move over part of the block), and merged fields inside the block travel with it.
TEST(RichGridData, MovesBackRestoreTheOrder) {
    struct Case {
        // The target is the number that the block's first column has after the move, not the gap
        // it is put into: moving 2 to 3 to target 5 leaves the order 1 4 5 6 2 3 7 and so on.
        int from, to, count;
        bool intoItself;
    };
    for (Case k :
         {Case{2, 3, 2, true}, Case{1, 4, 5, true}, Case{6, 2, 3, false}, Case{2, 5, 2, false}, Case{5, 4, 3, false}}) {
        auto doc = NewDoc();
        for (int c = 1; c < 11; ++c) doc->SetCellData(c, 1, std::to_wstring(c));
        // The field covers exactly the moving columns in rows 2 and 3, while row 1 keeps one text
        // per column to show the order.
        doc->Merge(k.from, 2, k.from + k.count - 1, 3);
        if (k.intoItself) {
            EXPECT_RAISES(doc->MoveCol(k.from, k.to, k.count), EGridDataError,
                          L"移动目标位置在移动范围之内，不能执行该操作");
            for (int c = 1; c < 11; ++c) EXPECT_EQ(doc->GetCellData(c, 1), std::to_wstring(c));
            continue;
        }
        doc->MoveCol(k.from, k.to, k.count);
        EXPECT_EQ(doc->GetCellData(k.to, 1), std::to_wstring(k.from)) << k.from << "->" << k.to;
        EXPECT_EQ(doc->GetCellField(k.to, 2), (TGridField{k.to, 2, k.to + k.count - 1, 3}));
        // True for the case 5, 4, 3: the block 5 to 7 now lies at 4 to 6, and moving it back to 5
        // would land inside it. That backward overlap is the one move a plain move cannot reverse.
        // For 6, 2, 3 the block ends at 4, clear of 6, and the move back works.
        if (k.to < k.from && k.from < k.to + k.count) {
            EXPECT_RAISES(doc->MoveCol(k.to, k.from, k.count), EGridDataError,
                          L"移动目标位置在移动范围之内，不能执行该操作");
            continue;
        }
        doc->MoveCol(k.to, k.from, k.count);
        for (int c = 1; c < 11; ++c) EXPECT_EQ(doc->GetCellData(c, 1), std::to_wstring(c));
        EXPECT_EQ(doc->GetCellField(k.from, 3), (TGridField{k.from, 2, k.from + k.count - 1, 3}));
    }
}

TEST(RichGridData, ClonesCopyTextsPropertiesAndSizes) {
    auto doc = NewDoc();
    doc->SetCellData(3, 4, L"34");
    doc->SetCellData(4, 5, L"45");
    doc->GetCellProp(4, 5)->SetBackColor(0x0000FF);
    doc->SetColWidths(3, 33);
    // The arguments are left, top, right, bottom. Three columns and three rows plus a header each
    // make 4 by 4, and a cell (c, r) arrives at (c - 1, r - 2): (3,4) at (2,2) and (4,5) at (3,3).
    Ref<TRichGridData> part = doc->Clone(2, 3, 4, 5);
    EXPECT_EQ(part->GetColCount(), 4);
    EXPECT_EQ(part->GetRowCount(), 4);
    EXPECT_EQ(part->GetCellData(2, 2), L"34");
    EXPECT_EQ(part->GetCellData(3, 3), L"45");
    EXPECT_EQ(part->GetCellProp(3, 3)->GetBackColor(), 0x0000FFu);
    Ref<TRichGridData> whole = doc->Clone();
    EXPECT_EQ(whole->GetColWidths(3), 33);
    EXPECT_EQ(whole->GetCellData(4, 5), L"45");
    // The copy starts unmodified although the source has been changed.
    EXPECT_FALSE(whole->GetModified());
}

TEST(RichGridData, CopyDataSkipsReadOnlyTargetsAndClearKeepsThemUnlessAsked) {
    auto src = NewDoc();
    src->SetCellData(1, 1, L"a");
    src->SetCellData(2, 1, L"b");
    auto doc = NewDoc();
    doc->SetCellData(2, 1, L"keep");
    doc->GetCellProp(2, 1)->SetCanModify(false);
    // Row 1, columns 1 to 2, is copied onto the same place; the cell that may not be modified is
    // passed over and does not stop the rest.
    doc->CopyData(src.Get(), 1, 1, 2, 1, 1, 1, false);
    EXPECT_EQ(doc->GetCellData(1, 1), L"a");
    EXPECT_EQ(doc->GetCellData(2, 1), L"keep");
    // A direct write reaches a header cell even though it is marked as not modifiable. The mark
    // holds back the block operations here, not SetCellData.
    doc->SetCellData(0, 1, L"head");
    doc->Clear(0, 0, 2, 1, false);
    EXPECT_EQ(doc->GetCellData(0, 1), L"head");
    EXPECT_EQ(doc->GetCellData(2, 1), L"keep");
    EXPECT_EQ(doc->GetCellData(1, 1), L"");
    // The forced clear also takes the header look away, so the corner becomes selectable.
    doc->Clear(0, 0, 2, 1, true);
    EXPECT_EQ(doc->GetCellData(0, 1), L"");
    EXPECT_TRUE(doc->GetCellProp(0, 0)->GetCanSelect());
}

TEST(RichGridData, CopiesNeverSplitAField) {
    auto doc = NewDoc();
    doc->Merge(3, 2, 5, 3);
    // Two copies of column 7 would go in at column 4, inside the field of columns 3 to 5. At
    // column 3, below, they land in front of it and shift it by two, to 5 to 7.
    EXPECT_RAISES(doc->DuplicateCol(7, 1, 2, 4), EGridDataError, L"有合并连接的区域不能复制");
    doc->DuplicateCol(7, 1, 2, 3); // before the field: it moves right whole
    EXPECT_EQ(doc->GetCellField(6, 2), (TGridField{5, 2, 7, 3}));
    // A source field next to the target block: the copy lands and the field stays whole.
    auto src = NewDoc();
    src->GetCellProp(1, 1)->SetBackColor(0x0000FF);
    // The target (6,4) lies directly under the field, which ends at row 3: it touches the field
    // without overlapping it.
    doc->Copy(src.Get(), 1, 1, 1, 1, 6, 4, true);
    EXPECT_EQ(doc->GetCellProp(6, 4)->GetBackColor(), 0x0000FFu);
    EXPECT_EQ(doc->GetCellField(7, 3), (TGridField{5, 2, 7, 3}));
}

// Rows that were never written share their storage: a document of a million rows holds a handful of
// physical rows of texts and properties.
TEST(RichGridData, AnEmptyHugeDocumentSharesItsRows) {
    auto doc = NewDoc();
    doc->Reset(51, 1000001);
    // At most two physical rows of properties, since the header row and the data rows differ in
    // look; the empty texts need only one.
    EXPECT_LE(doc->PropGrid().Storage().Storage().SlotCount(), 2);
    EXPECT_LE(doc->DataGrid().Storage().Storage().SlotCount(), 1);
    doc->SetCellData(3, 500000, L"x");
    // The written row lies below the insertion and moves down by 1000, from 500000 to 501000.
    // Neither the write nor the insertion may unfold the shared rows.
    doc->InsertRow(10, 1000);
    EXPECT_EQ(doc->GetCellData(3, 501000), L"x");
    EXPECT_LE(doc->DataGrid().Storage().Storage().SlotCount(), 3);
    EXPECT_EQ(doc->GetCellProp(0, 700000)->GetBackColor(), 0xFF00000Fu);
}

TEST(RichGridData, AutomaticSizesFollowTheTextOnceABatchEnds) {
    auto doc = NewDoc();
    // A negative width turns automatic sizing on with that many pixels to start from, so the write
    // below widens the column at once.
    doc->SetColWidths(2, -10);
    doc->SetCellData(2, 1, L"abcdefghij");
    const int one = doc->GetColWidths(2);
    EXPECT_GT(one, 10);
    // Two writes in a batch: one new size at the end, and one notice for the cells and the column.
    Log log;
    auto rec = MakeRef<TRecorder>(log, L"R", false);
    doc->GetEventAgent()->AddColAxisListener(static_cast<IGridAxisListener*>(rec.Get()));
    doc->GetEventAgent()->AddUpdateListener(rec.Get());
    doc->BeginUpdate();
    doc->SetCellData(2, 2, L"abcdefghijabcdefghij");
    doc->SetCellData(3, 4, L"x");
    // Inside the batch the column keeps its width, even though the longer text is already written.
    EXPECT_EQ(doc->GetColWidths(2), one);
    doc->EndUpdate();
    EXPECT_GT(doc->GetColWidths(2), one);
    // The size notices carry automatic widths with their minus sign, the new one before and the
    // old one after. A new width shifts all that lies to the right, so the repaint has no right or
    // lower limit, and the cell (3,4) is covered by it as well.
    EXPECT_EQ(log, (Log{L"R:BeforeSize 2 " + std::to_wstring(-doc->GetColWidths(2)),
                        L"R:AfterSize 2 " + std::to_wstring(-one), L"R:Update 2 0 2147483647 2147483647"}));
    EXPECT_TRUE(doc->GetColAutoSize(2));
    doc->SetColAutoSize(2, false);
    EXPECT_FALSE(doc->GetColAutoSize(2));
}

// Shows the texts of column 4 as a long text, so that the shown text is what is measured.
class TLongShow : public ComObject<ICellShowTextConvertor> {
public:
    void ConvertShowText(TSender*, int ColNum, int, const String&, String& ShowText) override {
        if (ColNum == 4) ShowText = L"shown far wider";
    }
};

// Gives the empty cells of column 5 a text of 20 characters.
class TFilledColumn : public ComObject<IGridCellListener> {
public:
    void ConvertData(TSender*, int ColNum, int, String& Data) override {
        // Only an empty text is replaced, so stored texts of the column are still measured as they
        // are.
        if (ColNum == 5 && Data.empty()) Data = L"abcdefghijklmnopqrst";
    }
    void AfterDataChange(TSender*, int, int) override {}
    void BeforeDataChange(TSender*, int, int, String&, bool&) override {}
    void ConvertProp(TSender*, int, int, ICellProperty*) override {}
    void AfterPropChange(TSender*, int, int, int, int) override {}
    void BeforePropChange(TSender*, int, int, int, int, ICellProperty*, bool&) override {}
};

TEST(RichGridData, BestSizesMeasureShownTextsAndPictures) {
    auto doc = NewDoc();
    // A font height may be negative, as in Windows' LOGFONT, so the size is taken without its
    // sign.
    const int fh = std::abs(doc->GetPropShortly(1, 1)->GetFontHeight());
    auto long_ = MakeRef<TLongShow>();
    doc->GetEventAgent()->AddShowTextConvertor(long_.Get());
    doc->SetCellData(4, 1, L"ab");
    // The shown text has 15 characters, the stored one two. A narrow character counts as half the
    // font height, the sum is rounded up, and 5 pixels are added: with a font height of 12, (180 +
    // 1) / 2 + 5 = 95.
    EXPECT_EQ(doc->CalcBestColWidth(4), (15 * fh + 1) / 2 + 5);

    // A wrapped text of 18 units in a column of 62 pixels: 62 - 5 pixels hold 57 / fh * 2 units a line.
    doc->SetColWidths(1, 62);
    doc->GetCellProp(1, 3)->SetWrapLine(true);
    doc->SetCellData(1, 3, L"abcdefghijklmnopqr");
    const int perLine = 57 / fh * 2;
    // The division rounds the number of lines up, and lines are one pixel apart. With a font
    // height of 12 a line holds 57 / 12 * 2 = 8 units, 18 units need 3 lines, and the height is 3
    // * 13 - 1 + 5 = 43.
    EXPECT_EQ(doc->CalcBestRowHeight(3), (18 + perLine - 1) / perLine * (fh + 1) - 1 + 5);

    // A picture cell counts with its picture's size.
    TBitmap bitmap(150, 30);
    bitmap.Canvas().Brush().SetColor(0x0000FF);
    bitmap.Canvas().FillRect(RECT{0, 0, 150, 30});
    doc->GetCellProp(3, 2)->SetDataType(cdtGraphic);
    Ref<IGraphicCellData> picture =
        doc->GetCells(3, 2).As<ICellDataProperty>()->CreateCellData().As<IGraphicCellData>();
    // An ASSERT, because the next line calls through the pointer.
    ASSERT_TRUE(picture);
    picture->SaveGraphic(&bitmap, L".bmp");
    EXPECT_EQ(doc->CalcBestColWidth(3), 150 + 5);
    EXPECT_EQ(doc->CalcBestRowHeight(2), 30 + 5);
    doc->GetEventAgent()->RemoveShowTextConvertor(long_.Get());
    // A cell without a stored text shows what a cell listener makes of it.
    auto filled = MakeRef<TFilledColumn>();
    doc->GetEventAgent()->AddCellListener(filled.Get());
    EXPECT_EQ(doc->CalcBestColWidth(5), (20 * fh + 1) / 2 + 5);
    // Taken off before column 5 is measured again below, where its empty cells would otherwise
    // still count as 20 characters.
    doc->GetEventAgent()->RemoveCellListener(filled.Get());
    // A wide character of a single-line text takes the room of two narrow ones.
    doc->SetCellData(6, 1, L"固定资产");
    EXPECT_EQ(doc->CalcBestColWidth(6), (8 * fh + 1) / 2 + 5);

    // A field that spans lines of the measured axis takes no part; one across them does.
    doc->SetCellData(5, 1, L"far too wide a text");
    // This field spans two columns, so its 19 characters say nothing about the width of column 5
    // alone. The field at (5,3) stays within the column and counts with its 4.
    doc->Merge(5, 1, 6, 1);
    doc->SetCellData(5, 3, L"abcd");
    doc->Merge(5, 3, 5, 4);
    EXPECT_EQ(doc->CalcBestColWidth(5), (4 * fh + 1) / 2 + 5);
    doc->GetCellProp(5, 3)->SetMultiLine(true);
    doc->SetCellData(5, 3, L"a\nb\nc");
    doc->SetCellData(1, 4, L"x");
    doc->Merge(1, 4, 2, 4);
    // The three-line text belongs to a field over rows 3 and 4 and is left out. The field at (1,4)
    // lies in row 4 alone, so one line of text decides the height.
    EXPECT_EQ(doc->CalcBestRowHeight(4), fh + 5);
}

// Shows the fonts of row 2 in red while it listens.
class TRedRow : public ComObject<IGridCellListener> {
public:
    void ConvertData(TSender*, int, int, String&) override {}
    void AfterDataChange(TSender*, int, int) override {}
    void BeforeDataChange(TSender*, int, int, String&, bool&) override {}
    void ConvertProp(TSender*, int, int RowNum, ICellProperty* CellProp) override {
        // The low byte of a colour is its red part. The listener changes the property object it is
        // handed, whatever the column.
        if (RowNum == 2) CellProp->SetFontColor(0x0000FF);
    }
    void AfterPropChange(TSender*, int, int, int, int) override {}
    void BeforePropChange(TSender*, int, int, int, int, ICellProperty*, bool&) override {}
};

// While cell listeners convert properties, a cursor shows the converted ones; what is written through
// it reaches the document, and the converted values stay out of it.
TEST(RichGridData, CursorsShowPropertiesAsTheCellListenersConvertThem) {
    auto doc = NewDoc();
    doc->GetCellProp(3, 2)->SetFontColor(0x00FF00);
    auto red = MakeRef<TRedRow>();
    doc->GetEventAgent()->AddCellListener(red.Get());
    Ref<IGridCell> cell = doc->GetCells(3, 2);
    EXPECT_EQ(cell->GetFontColor(), 0x0000FFu);
    // Row 3 is not converted, so cursor and document agree there.
    EXPECT_EQ(doc->GetCells(3, 3)->GetFontColor(), doc->GetCellProp(3, 3)->GetFontColor());
    cell->SetBackColor(0xFF0000);
    cell->SetCellData(L"written");
    // The first cursor is let go and a new one fetched after the listener is gone, so the checks
    // read stored values and not converted ones left in a cursor.
    cell = nullptr;
    doc->GetEventAgent()->RemoveCellListener(red.Get());
    Ref<IGridCell> plain = doc->GetCells(3, 2);
    // The red that the cursor showed must not be written back along with the back colour.
    EXPECT_EQ(plain->GetFontColor(), 0x00FF00u);
    EXPECT_EQ(plain->GetBackColor(), 0xFF0000u);
    EXPECT_EQ(doc->GetCellData(3, 2), L"written");
}

// Brackets the shown texts of column 3 through its own data object; the texts stay the document's.
class TBracketShown : public ComObject<IGridCellDataStore, ICellDataProcessor> {
public:
    // The read and write calls do nothing and leave their flags alone, so the document goes on
    // using its own texts.
    String ReadCellData(int, int, bool&) override { return {}; }
    void WriteCellData(int, int, const String&, bool&) override {}
    String ReadSaveData(int, int, bool&) override { return {}; }
    Ref<IUnknown> GetCellDataObject(int ColNum, int) override {
        // The class has several interface bases; the cast picks the one through which IUnknown is
        // reached. Other columns get an empty reference and so no data object.
        return ColNum == 3 ? Ref<IUnknown>(static_cast<ICellDataProcessor*>(this)) : Ref<IUnknown>();
    }
    String GetEditText(const String& StoreText) override { return StoreText; }
    String GetShowText(const String& StoreText) override { return L"[" + StoreText + L"]"; }
    String ParseEditText(const String& EditText) override { return EditText; }
    String ParseShowText(const String& ShowText) override { return ShowText; }
};

// A cursor shows a text through the outside store's data object and then the show-text convertors,
// whether or not cell listeners convert properties meanwhile.
TEST(RichGridData, CursorsShowTextsThroughTheStoreAndTheConvertors) {
    for (bool converting : {false, true}) {
        SCOPED_TRACE(converting ? "cell listeners convert" : "no cell listener");
        auto doc = NewDoc();
        auto store = MakeRef<TBracketShown>();
        doc->SetCellDataStore(store.Get());
        auto shown = MakeRef<TLongShow>();
        doc->GetEventAgent()->AddShowTextConvertor(shown.Get());
        auto red = MakeRef<TRedRow>();
        if (converting) doc->GetEventAgent()->AddCellListener(red.Get());
        doc->SetCellData(3, 2, L"abc");
        doc->SetCellData(4, 2, L"abc");
        // Column 3 has a data object and is left alone by the convertor; column 4 has none and
        // gets the convertor's text. Each step is thus seen separately.
        EXPECT_EQ(doc->GetCells(3, 2)->GetShowText(), L"[abc]");
        EXPECT_EQ(doc->GetCells(4, 2)->GetShowText(), L"shown far wider");
        EXPECT_EQ(doc->GetCells(5, 2)->GetFontColor(), converting ? 0x0000FFu : doc->GetCellProp(5, 2)->GetFontColor());
        if (converting) doc->GetEventAgent()->RemoveCellListener(red.Get());
        doc->GetEventAgent()->RemoveShowTextConvertor(shown.Get());
        doc->SetCellDataStore(nullptr);
    }
}

// The inverse of a clear that includes header cells is accepted: the snapshot puts the header look,
// the texts and a merged field back.
TEST(RichGridData, AClearOfHeaderCellsCanBePutBack) {
    auto doc = NewDoc();
    doc->SetCellData(0, 2, L"head");
    doc->SetCellData(2, 2, L"data");
    doc->GetCellProp(3, 3)->SetBackColor(0x00FF00);
    doc->Merge(1, 1, 2, 2);
    Ref<TRichGridData> before = doc->SnapshotBlock(0, 0, 3, 3);
    doc->Clear(0, 0, 3, 3, true);
    // Shows that the clear really removed the header look and split the field; without this the
    // checks after the restore could pass on an untouched document.
    EXPECT_TRUE(doc->GetCellProp(0, 0)->GetCanSelect());
    EXPECT_EQ(doc->GetCellField(2, 2), (TGridField{2, 2, 2, 2}));
    // The block goes back to the corner it was taken from.
    doc->RestoreBlock(*before, 0, 0);
    EXPECT_EQ(doc->GetCellData(0, 2), L"head");
    EXPECT_EQ(doc->GetCellData(2, 2), L"data");
    EXPECT_FALSE(doc->GetCellProp(0, 0)->GetCanSelect());
    EXPECT_EQ(doc->GetCellProp(2, 0)->GetBackColor(), 0xFF00000Fu);
    EXPECT_EQ(doc->GetCellProp(3, 3)->GetBackColor(), 0x00FF00u);
    EXPECT_EQ(doc->GetCellField(2, 2), (TGridField{1, 1, 2, 2}));
}

// Rewrites two edit texts before they are stored.
class TEditRewriter : public ComObject<ICellEditListener> {
public:
    void AfterDataEdit(TSender*, int, int) override {}
    void BeforeDataEdit(TSender*, int, int, String& EditData, bool&) override {
        // The two rewrites cross over: a text that is no number becomes one, and a number becomes
        // two lines of words. That lets the test tell the given text from the stored one.
        if (EditData == L"abc") EditData = L"1,234";
        if (EditData == L"7") EditData = L"seven\nlines";
    }
};

TEST(RichGridData, EditedTextsSetAlignmentAndLines) {
    auto doc = NewDoc();
    Log log;
    auto l = MakeRef<TRecorder>(log, L"L", false);
    doc->GetEventAgent()->AddCellListener(l.Get());
    // The last argument asks for the alignment to follow the text: a number, thousands separator
    // included, gives ctaMightBack and other text ctaAuto. With false, as for "5" below, the
    // alignment stays as it was.
    doc->EditChangeData(2, 2, L"1,234.5", true);
    EXPECT_EQ(doc->GetCellData(2, 2), L"1,234.5");
    EXPECT_EQ(doc->GetCellProp(2, 2)->GetHorzAlign(), ctaMightBack);
    doc->EditChangeData(2, 2, L"two\nlines", true);
    EXPECT_EQ(doc->GetCellProp(2, 2)->GetHorzAlign(), ctaAuto);
    EXPECT_TRUE(doc->GetCellProp(2, 2)->GetMultiLine());
    doc->EditChangeData(3, 2, L"5", false);
    EXPECT_EQ(doc->GetCellProp(3, 2)->GetHorzAlign(), ctaAuto);
    // Three edits with one Before and one After each. The property changes they cause send notices
    // that the recorder does not log.
    EXPECT_EQ(log.size(), 6u);

    // The alignment follows the text as given, the lines the text that the edit listeners leave.
    auto rewriter = MakeRef<TEditRewriter>();
    doc->GetEventAgent()->AddCellEditListener(rewriter.Get());
    doc->EditChangeData(4, 2, L"abc", true);
    EXPECT_EQ(doc->GetCellData(4, 2), L"1,234");
    EXPECT_EQ(doc->GetCellProp(4, 2)->GetHorzAlign(), ctaAuto);
    doc->EditChangeData(4, 3, L"7", true);
    EXPECT_EQ(doc->GetCellProp(4, 3)->GetHorzAlign(), ctaMightBack);
    EXPECT_TRUE(doc->GetCellProp(4, 3)->GetMultiLine());
    doc->GetEventAgent()->RemoveCellEditListener(rewriter.Get());
}

// Property changes bring their own undo actions; the document adopts them while it records and
// hands the history back to its manager's Undo and Redo.
TEST(RichGridData, PropertyChangesAreRecordedOnlyWhileUndoIsActive) {
    auto doc = NewDoc();
    // Made before recording starts, this change leaves no action, yet it is the state that the
    // undo below has to return to.
    doc->GetCellProp(2, 2)->SetBackColor(0x0000FF);
    EXPECT_FALSE(doc->CanUndo());
    doc->SetUndoActive(true);
    doc->GetCellProp(2, 2)->SetBackColor(0x00FF00);
    ASSERT_TRUE(doc->CanUndo());
    doc->Undo(1);
    EXPECT_EQ(doc->GetCellProp(2, 2)->GetBackColor(), 0x0000FFu);
    // Undo must leave whatever state it enters, or later changes would run as if inside it.
    EXPECT_EQ(doc->GetCurrentState(), gssDefault);
    doc->Redo(1);
    EXPECT_EQ(doc->GetCellProp(2, 2)->GetBackColor(), 0x00FF00u);
    // Switching undo off drops the history; right after the redo there was still a step to take
    // back.
    doc->SetUndoActive(false);
    EXPECT_FALSE(doc->CanUndo() || doc->CanRedo());
}

// The start-up registers the document layer's implementations with the factory.
TEST(RichGridData, TheFactoryGivesTheDocumentLayersObjects) {
    Ref<IGridData> data;
    CreateGridData(data);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetColCount(), 11);
    EXPECT_TRUE(CreateGridIntf<IGridRange>());
    EXPECT_TRUE(CreateGridIntf<ICellProperty>());
    EXPECT_TRUE(CreateGridIntf<IGridCell>());
    EXPECT_TRUE(CreateGridIntf<IGridAxisView>());
    EXPECT_TRUE(data->CreateRange());
    // Zero is not a valid clipboard format on Windows.
    EXPECT_NE(TRichGridData::ClipboardFormat(), 0u);
    // A cell property answers for its data type's interfaces through the data type table.
    Ref<ICellProperty> prop = CreateGridIntf<ICellProperty>();
    // The type has to be set before the query, since the answer depends on it.
    prop->SetDataType(cdtNumber);
    EXPECT_TRUE(prop.As<INumberCellProperty>());
}
