// Row and column edits of the document, written once over an axis. Each keeps every store in step:
// the sizes, the texts, the properties, then the optional user values, class and script texts.
#include <algorithm>

#include "grid/document/RichGridData.h"
#include "runtime/ScopeGuard.h"

namespace {

// The wording of one axis: the error texts are thrown as EGridDataError, the titles go into the
// recorded change. The two tables below are filled by position and all members have the same type,
// so a new member needs its text at the same place in both.
struct TAxisTexts {
    const wchar_t* CountError;
    const wchar_t* DeleteAllError;
    const wchar_t* CountTitle;
    const wchar_t* InsertTitle;
    const wchar_t* DuplicateTitle;
    const wchar_t* DeleteTitle;
    const wchar_t* MoveTitle;
    const wchar_t* ExchangeTitle;
};

constexpr TAxisTexts ColTexts{L"表格至少包含一个数据栏，总栏数应该大于等于1",
                              L"不能删除全部数据栏，表格至少保留一个数据栏",
                              L"设置栏数",
                              L"插入栏",
                              L"复制栏",
                              L"删除栏",
                              L"栏移动",
                              L"栏交换"};
constexpr TAxisTexts RowTexts{L"表格至少包含一个数据行，总行数应该大于等于1",
                              L"不能删除全部数据行，表格至少保留一个数据行",
                              L"设置行数",
                              L"插入行",
                              L"复制行",
                              L"删除行",
                              L"行移动",
                              L"行交换"};

const TAxisTexts& TextsOf(TCellAxis axis) { return axis == TCellAxis::Col ? ColTexts : RowTexts; }

TMatrixShareAxis& AxisOf(const TShareStoreMatrix& m, TCellAxis axis) {
    return axis == TCellAxis::Col ? *m.ColAxis() : *m.RowAxis();
}

} // namespace

// Calls op(TCommonArray*, TMatrixShareAxis*) for each line store: the user values of the axis as an
// array, then the axes of the text, cell value, class and script matrices that exist.
template <class Op> void TRichGridData::EachLineStore(TCellAxis axis, Op op) {
    // The user values are optional and the other calls pass a null array, so op must test both
    // arguments before use. Sizes and FPropGrid are not visited here; each edit handles them
    // itself. A further store kept per line has to be added here, or it falls out of step with the
    // rest.
    op(AxisData(axis).Ptrs.get(), nullptr);
    op(nullptr, &AxisOf(FDataGrid.Storage(), axis));
    if (FCellPtrs) op(nullptr, &AxisOf(*FCellPtrs, axis));
    if (FClassGrid) op(nullptr, &AxisOf(FClassGrid->Storage(), axis));
    if (FScriptGrid) op(nullptr, &AxisOf(FScriptGrid->Storage(), axis));
}

bool TRichGridData::LinesCut(TCellAxis axis, int from, int to) {
    // An empty range cuts nothing. Otherwise the lines are tested over their full length, from 1
    // to the last line of the other axis, with the column given before the row.
    if (from > to) return false;
    return axis == TCellAxis::Col ? FPropGrid.HasConjection(from, 1, to, FRowCount - 1)
                                  : FPropGrid.HasConjection(1, from, FColCount - 1, to);
}

void TRichGridData::SetAxisCount(TCellAxis axis, int value) {
    const TAxisTexts& texts = TextsOf(axis);
    if (value < 2) throw EGridDataError(texts.CountError);
    const int old = CountOf(axis);
    if (value == old) return;
    bool can = true;
    // A listener can refuse the edit by clearing can. It is asked before anything is recorded or
    // changed, so a refusal leaves the document as it was. The other edits follow the same
    // pattern.
    Listeners(axis).BeforeCountChange(value, can);
    if (!can) return;
    TGridChange change{TGridChange::CountChange, axis};
    change.Value = value;
    change.Title = texts.CountTitle;
    // The description and the edit are handed over together; everything that alters the stores
    // belongs inside the callback, while sizing state, listeners and line updates follow after it.
    RecordChange(change, [&] {
        TAxisData& a = AxisData(axis);
        if (value > old) {
            const int last = a.Sizes.Items(old - 1);
            a.Sizes.Insert(old, value - old, last);
        } else {
            UpdateConjLines(axis, value, old - 1);
            a.Sizes.SetCount(value);
        }
        FPropGrid.SetAxisCount(axis, value);
        EachLineStore(axis, [&](TCommonArray* array, TMatrixShareAxis* m) {
            if (array) array->SetCount(value);
            if (m) m->SetCount(value);
        });
        AxisCount(axis) = value;
        FAxisModified = true;
        return true;
    });
    SizingCut(AxisData(axis).Sizing, value);
    Listeners(axis).AfterCountChange(old);
    // Starts at the first line that was added or dropped. The open upper end also covers lines
    // that lie past the new count after shrinking.
    UpdateLines(axis, std::min(value, old), 0x7FFFFFFF);
}

void TRichGridData::Insert(TCellAxis axis, int insIndex, int insCount) {
    if (insCount < 1) return;
    // The count itself is a valid position here and means appending after the last line, whereas
    // Delete, Move and Exchange stop at count - 1.
    CheckIndex(axis, insIndex, 1, CountOf(axis));
    bool can = true;
    Listeners(axis).BeforeInsert(insIndex, insCount, can);
    if (!can) return;
    TGridChange change{TGridChange::Insert, axis};
    change.Index = insIndex;
    change.Count = insCount;
    change.Title = TextsOf(axis).InsertTitle;
    RecordChange(change, [&] {
        TAxisData& a = AxisData(axis);
        a.Sizes.Insert(insIndex, insCount, a.Sizes.Items(insIndex == 1 ? 1 : insIndex - 1));
        FPropGrid.Insert(axis, insIndex, insCount);
        EachLineStore(axis, [&](TCommonArray* array, TMatrixShareAxis* m) {
            if (array) array->Insert(insIndex, insCount, 0);
            if (m) m->Insert(insIndex, insCount);
        });
        // The new count is read back from the text grid, so this has to come after EachLineStore
        // has inserted the lines there.
        AxisCount(axis) = axis == TCellAxis::Col ? FDataGrid.ColCount() : FDataGrid.RowCount();
        FAxisModified = true;
        return true;
    });
    SizingInsert(AxisData(axis).Sizing, insIndex, insCount);
    Listeners(axis).AfterInsert(insIndex, insCount);
    UpdateLines(axis, insIndex, CountOf(axis) - 1);
    // Unlike in Delete, this runs after the edit, so the range is in the new numbering and
    // includes the inserted lines.
    UpdateConjLines(axis, insIndex, CountOf(axis) - 1);
}

void TRichGridData::Duplicate(TCellAxis axis, int srcIndex, int srcCount, int copyCount, int insIndex) {
    if (srcCount <= 0 || copyCount <= 0) return;
    const int count = CountOf(axis);
    CheckIndex(axis, srcIndex, 1, count);
    CheckIndex(axis, insIndex, 1, count);
    srcCount = std::min(srcCount, count - srcIndex);
    if (srcCount <= 0) return;
    // Copies land before or after the block, never inside it.
    if (insIndex > srcIndex && insIndex < srcIndex + srcCount) throw EGridDataError(L"插入区域不能在复制范围之内");
    // Nor may the copies split a field at the place where they go in.
    if (LinesCut(axis, srcIndex, srcIndex + srcCount - 1) || (insIndex < count && LinesCut(axis, insIndex, count - 1)))
        throw EGridDataError(L"有合并连接的区域不能复制");
    // Listeners see the copies as a plain insertion of this many lines: a block of 2 copied 3
    // times is reported as 6 lines at insIndex.
    const int added = srcCount * copyCount;
    bool can = true;
    Listeners(axis).BeforeInsert(insIndex, added, can);
    if (!can) return;
    TGridChange change{TGridChange::Duplicate, axis};
    // Index and Count describe the source block, Value the number of copies and Index2 the place
    // where they go in, all in the numbering before the edit.
    change.Index = srcIndex;
    change.Count = srcCount;
    change.Value = copyCount;
    change.Index2 = insIndex;
    change.Title = TextsOf(axis).DuplicateTitle;
    RecordChange(change, [&] {
        AxisData(axis).Sizes.Duplicate(srcIndex, srcCount, copyCount, insIndex);
        FPropGrid.Duplicate(axis, srcIndex, srcCount, copyCount, insIndex);
        EachLineStore(axis, [&](TCommonArray* array, TMatrixShareAxis* m) {
            if (array) array->Duplicate(srcIndex, srcCount, copyCount, insIndex);
            if (m) m->Duplicate(srcIndex, srcCount, copyCount, insIndex);
        });
        AxisCount(axis) = count + added;
        FAxisModified = true;
        return true;
    });
    SizingInsert(AxisData(axis).Sizing, insIndex, added);
    Listeners(axis).AfterInsert(insIndex, added);
    UpdateLines(axis, insIndex, 0x7FFFFFFF);
}

void TRichGridData::Delete(TCellAxis axis, int delIndex, int delCount) {
    if (delCount < 1) return;
    const int count = CountOf(axis);
    CheckIndex(axis, delIndex, 1, count - 1);
    delCount = std::min(delCount, count - delIndex);
    if (count - delCount < 2) throw EGridDataError(TextsOf(axis).DeleteAllError);
    bool can = true;
    Listeners(axis).BeforeDelete(delIndex, delCount, can);
    if (!can) return;
    // Runs before the edit, while the doomed lines can still be addressed, and only once no
    // listener has refused.
    UpdateConjLines(axis, delIndex, count - 1);
    TGridChange change{TGridChange::Delete, axis};
    change.Index = delIndex;
    change.Count = delCount;
    change.Title = TextsOf(axis).DeleteTitle;
    RecordChange(change, [&] {
        AxisData(axis).Sizes.Delete(delIndex, delCount, false);
        FPropGrid.Delete(axis, delIndex, delCount);
        EachLineStore(axis, [&](TCommonArray* array, TMatrixShareAxis* m) {
            if (array) array->Delete(delIndex, delCount, false);
            if (m) m->Delete(delIndex, delCount);
        });
        AxisCount(axis) = count - delCount;
        FAxisModified = true;
        return true;
    });
    SizingDelete(AxisData(axis).Sizing, delIndex, delCount);
    Listeners(axis).AfterDelete(delIndex, delCount);
    UpdateLines(axis, delIndex, 0x7FFFFFFF);
}

// A block cannot land inside its own place. The move back of a block that went backward over part of
// itself would do just that: its undo makes the equal move of the lines passed over instead.
void TRichGridData::Move(TCellAxis axis, int fromIndex, int toIndex, int moveCount) {
    if (fromIndex == toIndex || moveCount <= 0) return;
    const int count = CountOf(axis);
    CheckIndex(axis, fromIndex, 1, count - 1);
    CheckIndex(axis, toIndex, 1, count - 1);
    // The block must fit at both places. With a count of 10, moving 3 lines from 2 to 8 is cut to
    // 2 lines, since only 8 and 9 are there to receive them.
    moveCount = std::min({moveCount, count - fromIndex, count - toIndex});
    if (fromIndex < toIndex && toIndex < fromIndex + moveCount)
        throw EGridDataError(L"移动目标位置在移动范围之内，不能执行该操作");
    // The moved block and the lines it passes over must both be whole.
    const int passFrom = toIndex < fromIndex ? toIndex : fromIndex + moveCount;
    const int passTo = toIndex < fromIndex ? fromIndex - 1 : toIndex + moveCount - 1;
    if (LinesCut(axis, fromIndex, fromIndex + moveCount - 1) || LinesCut(axis, passFrom, passTo))
        throw EGridDataError(L"有合并连接的区域不能移动");
    bool can = true;
    Listeners(axis).BeforeMove(fromIndex, toIndex, moveCount, can);
    if (!can) return;
    TGridChange change{TGridChange::Move, axis};
    change.Index = fromIndex;
    change.Index2 = toIndex;
    change.Count = moveCount;
    change.Title = TextsOf(axis).MoveTitle;
    RecordChange(change, [&] {
        FPropGrid.Move(axis, fromIndex, toIndex, moveCount);
        AxisData(axis).Sizes.Move(fromIndex, toIndex, moveCount);
        EachLineStore(axis, [&](TCommonArray* array, TMatrixShareAxis* m) {
            if (array) array->Move(fromIndex, toIndex, moveCount);
            if (m) m->Move(fromIndex, toIndex, moveCount);
        });
        FAxisModified = true;
        return true;
    });
    Listeners(axis).AfterMove(fromIndex, toIndex, moveCount);
    UpdateLines(axis, std::min(fromIndex, toIndex), std::max(fromIndex, toIndex) + moveCount - 1);
}

void TRichGridData::Exchange(TCellAxis axis, int index1, int index2, int xchgCount) {
    if (index1 == index2 || xchgCount <= 0) return;
    const int count = CountOf(axis);
    CheckIndex(axis, index1, 1, count - 1);
    CheckIndex(axis, index2, 1, count - 1);
    // Both blocks are shortened alike, so they stay equal in length and the lines between them
    // keep their index.
    xchgCount = std::min({xchgCount, count - index1, count - index2});
    // Tested with the shortened length. Blocks of 3 at 2 and 4 overlap and are refused; at 2 and 5
    // they just touch, which is allowed.
    if (std::abs(index1 - index2) < xchgCount) throw EGridDataError(L"交换区域重叠");
    if (LinesCut(axis, index1, index1 + xchgCount - 1) || LinesCut(axis, index2, index2 + xchgCount - 1))
        throw EGridDataError(L"有合并连接的区域不能交换");
    bool can = true;
    Listeners(axis).BeforeExchange(index1, index2, xchgCount, can);
    if (!can) return;
    TGridChange change{TGridChange::Exchange, axis};
    change.Index = index1;
    change.Index2 = index2;
    change.Count = xchgCount;
    change.Title = TextsOf(axis).ExchangeTitle;
    RecordChange(change, [&] {
        AxisData(axis).Sizes.Exchange(index1, index2, xchgCount);
        FPropGrid.Exchange(axis, index1, index2, xchgCount);
        EachLineStore(axis, [&](TCommonArray* array, TMatrixShareAxis* m) {
            if (array) array->Exchange(index1, index2, xchgCount);
            if (m) m->Exchange(index1, index2, xchgCount);
        });
        FAxisModified = true;
        return true;
    });
    Listeners(axis).AfterExchange(index1, index2, xchgCount);
    // Only the two blocks changed, so each is updated on its own and the lines between them are
    // left out.
    UpdateLines(axis, index1, index1 + xchgCount - 1);
    UpdateLines(axis, index2, index2 + xchgCount - 1);
}
