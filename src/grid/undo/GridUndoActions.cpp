#include "grid/undo/GridUndoActions.h"

#include <algorithm>

#include "runtime/ScopeGuard.h"

namespace {

bool SwapSnapshot(TGridSnapshot& snapshot, TStream* stream, bool saving) {
    if (saving) {
        if (stream)
            snapshot.Save(*stream);
        else
            snapshot.Release();
    } else if (stream) {
        snapshot.Load(*stream);
    }
    return true;
}

} // namespace

// --- the base ---

TGridDataUndoAction::TGridDataUndoAction(TRichGridData& gridData)
    : FGridData(&gridData), FDataModified(gridData.GetDataModified()), FPropModified(gridData.GetPropModified()),
      FAxisModified(gridData.GetAxisModified()) {}

void TGridDataUndoAction::Undo() {
    FGridData->BeginUndo();
    auto end = ScopeExit([&] { FGridData->EndUndo(); });
    DoUndo();
}

void TGridDataUndoAction::Redo() {
    FGridData->BeginUndo();
    auto end = ScopeExit([&] { FGridData->EndUndo(); });
    DoRedo();
}

// --- a cell's text ---

TCellDataEditUndoAction::TCellDataEditUndoAction(TRichGridData& gridData, int colNum, int rowNum, const String& newData)
    : TGridDataUndoAction(gridData), FColNum(colNum), FRowNum(rowNum), FOldData(gridData.GetCellText(colNum, rowNum)),
      FNewData(newData), FOldColSize(StoredLineSize(gridData, TCellAxis::Col, colNum)),
      FOldRowSize(StoredLineSize(gridData, TCellAxis::Row, rowNum)) {}

bool TCellDataEditUndoAction::CanMerge(TUndoAction* action) {
    auto* next = dynamic_cast<TCellDataEditUndoAction*>(action);
    return next && next->FGridData == FGridData && next->FColNum == FColNum && next->FRowNum == FRowNum;
}

void TCellDataEditUndoAction::Merge(TUndoAction* action) {
    FNewData = static_cast<TCellDataEditUndoAction*>(action)->FNewData;
}

// A line that sizes itself to its texts was sized anew by the edit; it gets its size back too.
void TCellDataEditUndoAction::DoUndo() {
    FGridData->SetCellData(FColNum, FRowNum, FOldData);
    SetStoredLineSize(*FGridData, TCellAxis::Col, FColNum, FOldColSize);
    SetStoredLineSize(*FGridData, TCellAxis::Row, FRowNum, FOldRowSize);
    RestoreDataModified();
}

void TCellDataEditUndoAction::DoRedo() { FGridData->SetCellData(FColNum, FRowNum, FNewData); }

bool TCellDataEditUndoAction::SwapData(TStream* stream, bool saving) {
    if (!stream) return true;
    if (saving) {
        for (const String* text : {&FOldData, &FNewData}) {
            stream->WriteValue<int32_t>(int32_t(text->size()));
            if (!text->empty()) stream->WriteBuffer(text->data(), int32_t(text->size() * sizeof(wchar_t)));
        }
        FOldData = String();
        FNewData = String();
        FOldData.shrink_to_fit();
        FNewData.shrink_to_fit();
    } else {
        for (String* text : {&FOldData, &FNewData}) {
            const int32_t length = stream->ReadValue<int32_t>();
            if (length < 0 || int64_t(length) * 2 > stream->GetSize()) throw EUndoError(L"撤销数据已损坏");
            text->assign(size_t(length), L'\0');
            if (length) stream->ReadBuffer(text->data(), int32_t(length * sizeof(wchar_t)));
        }
    }
    return true;
}

// --- merging and splitting ---

TGridDataCellMergeUndoAction::TGridDataCellMergeUndoAction(TRichGridData& gridData, int left, int top, int right,
                                                           int bottom, bool isMerge)
    : TGridDataUndoAction(gridData), FLeft(left), FTop(top), FRight(right), FBottom(bottom),
      FOldData(gridData.SnapshotBlock(left, top, right, bottom)), FIsMerge(isMerge) {}

// The records go back as they were, links included: this undoes a merge and a split alike.
void TGridDataCellMergeUndoAction::DoUndo() {
    FGridData->RestoreBlock(FOldData.Data(), FLeft, FTop);
    RestorePropModified();
}

void TGridDataCellMergeUndoAction::DoRedo() {
    if (FIsMerge)
        FGridData->Merge(FLeft, FTop, FRight, FBottom);
    else
        FGridData->UnMerge(FLeft, FTop, FRight, FBottom);
}

bool TGridDataCellMergeUndoAction::SwapData(TStream* stream, bool saving) {
    return SwapSnapshot(FOldData, stream, saving);
}

// --- sizes ---

TGridDataHeightChangeUndoAction::TGridDataHeightChangeUndoAction(TRichGridData& gridData, int chgIndex, int newHeight,
                                                                 TCellAxis axis)
    : TGridDataUndoAction(gridData), FChgIndex(chgIndex), FNewHeight(newHeight), FAxis(axis) {
    if (chgIndex >= 0) {
        FOldHeight = StoredLineSize(gridData, axis, chgIndex);
        return;
    }
    FOldHeight = axis == TCellAxis::Col ? gridData.GetDftColWidth() : gridData.GetDftRowHeight();
    const int count = axis == TCellAxis::Col ? gridData.GetColCount() : gridData.GetRowCount();
    for (int i = 0; i < count; ++i)
        if (StoredLineSize(gridData, axis, i) == newHeight) FKeptLines.push_back(i);
}

// Only sizes of the same line fold together; a default size also keeps its own set of lines.
bool TGridDataHeightChangeUndoAction::CanMerge(TUndoAction* action) {
    auto* next = dynamic_cast<TGridDataHeightChangeUndoAction*>(action);
    return next && next->FGridData == FGridData && next->FAxis == FAxis && next->FChgIndex == FChgIndex &&
           FChgIndex >= 0;
}

void TGridDataHeightChangeUndoAction::Merge(TUndoAction* action) {
    FNewHeight = static_cast<TGridDataHeightChangeUndoAction*>(action)->FNewHeight;
}

void TGridDataHeightChangeUndoAction::SetSize(int value) {
    if (FChgIndex >= 0)
        SetStoredLineSize(*FGridData, FAxis, FChgIndex, value);
    else if (FAxis == TCellAxis::Col)
        FGridData->SetDftColWidth(value);
    else
        FGridData->SetDftRowHeight(value);
}

void TGridDataHeightChangeUndoAction::DoUndo() {
    SetSize(FOldHeight);
    for (int line : FKeptLines) SetStoredLineSize(*FGridData, FAxis, line, FNewHeight);
    RestoreAxisModified();
}

void TGridDataHeightChangeUndoAction::DoRedo() { SetSize(FNewHeight); }

// --- counts ---

TGridDataCountChangeUndoAction::TGridDataCountChangeUndoAction(TRichGridData& gridData, int newCount, TCellAxis axis)
    : TGridDataUndoAction(gridData),
      FOldCount(axis == TCellAxis::Col ? gridData.GetColCount() : gridData.GetRowCount()), FNewCount(newCount),
      FAxis(axis) {}

void TGridDataCountChangeUndoAction::SetCount(int value) {
    if (FAxis == TCellAxis::Col)
        FGridData->SetColCount(value);
    else
        FGridData->SetRowCount(value);
}

// Lines that a smaller count cut off come back empty.
void TGridDataCountChangeUndoAction::DoUndo() {
    SetCount(FOldCount);
    RestoreAxisModified();
}

void TGridDataCountChangeUndoAction::DoRedo() { SetCount(FNewCount); }

// --- line operations ---

void TGridDataAxisUndoAction::InsertLines(int index, int count) {
    if (FAxis == TCellAxis::Col)
        FGridData->InsertCol(index, count);
    else
        FGridData->InsertRow(index, count);
}

void TGridDataAxisUndoAction::DeleteLines(int index, int count) {
    if (FAxis == TCellAxis::Col)
        FGridData->DeleteCol(index, count);
    else
        FGridData->DeleteRow(index, count);
}

void TGridDataAxisUndoAction::SaveFields(int first, int last) {
    TRichGridData& d = *FGridData;
    const int cols = d.GetColCount(), rows = d.GetRowCount();
    const int count = FAxis == TCellAxis::Col ? cols : rows;
    first = std::max(first, 1);
    last = std::min(last, count - 1);
    if (first > last) return;
    if (FAxis == TCellAxis::Row) {
        int l = 1, t = first, r = cols - 1, b = last;
        d.ExpandGridField(l, t, r, b);
        FFirst = t, FLast = b;
        FFields = TGridSnapshot(d.SnapshotBlock(0, FFirst, cols - 1, FLast));
    } else {
        int l = first, t = 1, r = last, b = rows - 1;
        d.ExpandGridField(l, t, r, b);
        FFirst = l, FLast = r;
        FFields = TGridSnapshot(d.SnapshotBlock(FFirst, 0, FLast, rows - 1));
    }
}

void TGridDataAxisUndoAction::RestoreFields() {
    if (FFields.Empty()) return;
    if (FAxis == TCellAxis::Row)
        FGridData->RestoreBlock(FFields.Data(), 0, FFirst);
    else
        FGridData->RestoreBlock(FFields.Data(), FFirst, 0);
}

bool TGridDataAxisUndoAction::SwapData(TStream* stream, bool saving) {
    if (FFields.Empty()) return false;
    return SwapSnapshot(FFields, stream, saving);
}

TGridDataInsertUndoAction::TGridDataInsertUndoAction(TRichGridData& gridData, int insIndex, int insCount,
                                                     TCellAxis axis)
    : TGridDataAxisUndoAction(gridData, axis, axis == TCellAxis::Row ? L"插入行" : L"插入栏"), FInsIndex(insIndex),
      FInsCount(insCount) {
    SaveFields(insIndex - 1, insIndex);
}

// A field that the new lines went into shrinks back as it was.
void TGridDataInsertUndoAction::DoUndo() {
    DeleteLines(FInsIndex, FInsCount);
    RestoreFields();
    RestoreAxisModified();
}

void TGridDataInsertUndoAction::DoRedo() { InsertLines(FInsIndex, FInsCount); }

TGridDataDuplicateUndoAction::TGridDataDuplicateUndoAction(TRichGridData& gridData, int srcIndex, int srcCount,
                                                           int copyCount, int insIndex, TCellAxis axis)
    : TGridDataAxisUndoAction(gridData, axis, axis == TCellAxis::Row ? L"复制行" : L"复制栏"), FSrcIndex(srcIndex),
      FSrcCount(srcCount), FCopyCount(copyCount), FInsIndex(insIndex) {
    SaveFields(insIndex - 1, insIndex);
}

void TGridDataDuplicateUndoAction::DoUndo() {
    DeleteLines(FInsIndex, FSrcCount * FCopyCount);
    RestoreFields();
    RestoreAxisModified();
}

void TGridDataDuplicateUndoAction::DoRedo() {
    if (FAxis == TCellAxis::Col)
        FGridData->DuplicateCol(FSrcIndex, FSrcCount, FCopyCount, FInsIndex);
    else
        FGridData->DuplicateRow(FSrcIndex, FSrcCount, FCopyCount, FInsIndex);
}

TGridDataDeleteUndoAction::TGridDataDeleteUndoAction(TRichGridData& gridData, int delIndex, int delCount,
                                                     TCellAxis axis)
    : TGridDataAxisUndoAction(gridData, axis, axis == TCellAxis::Row ? L"删除行" : L"删除栏"), FDelIndex(delIndex),
      FDelCount(delCount) {
    SaveFields(delIndex, delIndex + delCount - 1);
    for (int i = delIndex; i < delIndex + delCount; ++i) FSizes.push_back(StoredLineSize(gridData, axis, i));
}

// The deleted lines and the fields the delete cut come back whole.
void TGridDataDeleteUndoAction::DoUndo() {
    InsertLines(FDelIndex, FDelCount);
    for (int i = 0; i < FDelCount; ++i) SetStoredLineSize(*FGridData, FAxis, FDelIndex + i, FSizes[size_t(i)]);
    RestoreFields();
    RestoreDataModified();
    RestorePropModified();
    RestoreAxisModified();
}

void TGridDataDeleteUndoAction::DoRedo() { DeleteLines(FDelIndex, FDelCount); }

TGridDataMoveUndoAction::TGridDataMoveUndoAction(TRichGridData& gridData, int fromIndex, int toIndex, int moveCount,
                                                 TCellAxis axis)
    : TGridDataAxisUndoAction(gridData, axis, axis == TCellAxis::Row ? L"行移动" : L"栏移动"), FFromIndex(fromIndex),
      FToIndex(toIndex), FMoveCount(moveCount) {}

// A block may not land inside its own place, which the move back of a block that went backward over
// part of itself would ask for; the lines it would pass over move in front of it instead, which gives
// the same order.
void TGridDataMoveUndoAction::Move(int from, int to) {
    int count = FMoveCount;
    if (from < to && to < from + count) {
        const int passed = to - from;
        to = from;
        from += count;
        count = passed;
    }
    if (FAxis == TCellAxis::Col)
        FGridData->MoveCol(from, to, count);
    else
        FGridData->MoveRow(from, to, count);
}

void TGridDataMoveUndoAction::DoUndo() {
    Move(FToIndex, FFromIndex);
    RestoreAxisModified();
}

void TGridDataMoveUndoAction::DoRedo() { Move(FFromIndex, FToIndex); }

TGridDataExchangeUndoAction::TGridDataExchangeUndoAction(TRichGridData& gridData, int index1, int index2, int xchgCount,
                                                         TCellAxis axis)
    : TGridDataAxisUndoAction(gridData, axis, axis == TCellAxis::Row ? L"行交换" : L"栏交换"), FIndex1(index1),
      FIndex2(index2), FXchgCount(xchgCount) {}

void TGridDataExchangeUndoAction::Exchange(int index1, int index2) {
    if (FAxis == TCellAxis::Col)
        FGridData->ExchangeCol(index1, index2, FXchgCount);
    else
        FGridData->ExchangeRow(index1, index2, FXchgCount);
}

void TGridDataExchangeUndoAction::DoUndo() {
    Exchange(FIndex2, FIndex1);
    RestoreAxisModified();
}

void TGridDataExchangeUndoAction::DoRedo() { Exchange(FIndex1, FIndex2); }

// --- copies ---

// Whatever was copied, the block's earlier state is all that an undo needs.
TGridDataCopyUndoAction::TGridDataCopyUndoAction(TRichGridData& gridData, IGridData* /*source*/, int sl, int st, int sr,
                                                 int sb, int dl, int dt, bool doData, bool doProp,
                                                 bool /*copyReadOnly*/)
    : TGridDataUndoAction(gridData), FDoData(doData), FDoProp(doProp) {
    // One cell more on each side: the links of the neighbours of a pasted field change with it.
    FOldLeft = std::max(0, dl - 1);
    FOldTop = std::max(0, dt - 1);
    FOldRight = std::min(gridData.GetColCount() - 1, dl + (sr - sl + 1));
    FOldBottom = std::min(gridData.GetRowCount() - 1, dt + (sb - st + 1));
    FOldData = TGridSnapshot(gridData.SnapshotBlock(FOldLeft, FOldTop, FOldRight, FOldBottom));
    SaveSizes(FOldSizes);
}

// A copy of whole lines also sets their sizes.
void TGridDataCopyUndoAction::SaveSizes(std::vector<int>& sizes) {
    sizes.clear();
    for (int c = FOldLeft; c <= FOldRight; ++c) sizes.push_back(StoredLineSize(*FGridData, TCellAxis::Col, c));
    for (int r = FOldTop; r <= FOldBottom; ++r) sizes.push_back(StoredLineSize(*FGridData, TCellAxis::Row, r));
}

void TGridDataCopyUndoAction::RestoreSizes(const std::vector<int>& sizes) {
    size_t i = 0;
    for (int c = FOldLeft; c <= FOldRight; ++c) SetStoredLineSize(*FGridData, TCellAxis::Col, c, sizes[i++]);
    for (int r = FOldTop; r <= FOldBottom; ++r) SetStoredLineSize(*FGridData, TCellAxis::Row, r, sizes[i++]);
}

// The document is as the copy left it: its block, sizes and flags are the redo state. The redo puts
// them back as they were rather than copying again, so it gives exactly the later state.
void TGridDataCopyUndoAction::SaveRedoState() {
    FNewData = TGridSnapshot(FGridData->SnapshotBlock(FOldLeft, FOldTop, FOldRight, FOldBottom));
    SaveSizes(FNewSizes);
    FNewDataModified = FGridData->GetDataModified();
    FNewPropModified = FGridData->GetPropModified();
    FNewAxisModified = FGridData->GetAxisModified();
    FNewInBlock = false;
}

// The rectangle's texts and records go back as they were, whatever the copy skipped or merged.
void TGridDataCopyUndoAction::DoUndo() {
    if (FNewData.Empty()) SaveRedoState();
    RestoreBlock(FOldData);
    RestoreSizes(FOldSizes);
    RestoreDataModified();
    RestorePropModified();
    RestoreAxisModified();
}

void TGridDataCopyUndoAction::DoRedo() {
    RestoreBlock(FNewData);
    RestoreSizes(FNewSizes);
    FGridData->SetDataModified(FNewDataModified);
    FGridData->SetPropModified(FNewPropModified);
    FGridData->SetAxisModified(FNewAxisModified);
}

// A copy over every data cell takes the source's fonts and colours in place of the document's own: a
// block that covers them all brings its tables back with its records, whose indexes point into them.
void TGridDataCopyUndoAction::RestoreBlock(TGridSnapshot& snapshot) {
    TRichGridData& block = snapshot.Data();
    if (FOldLeft <= 1 && FOldTop <= 1 && FOldRight == FGridData->GetColCount() - 1 &&
        FOldBottom == FGridData->GetRowCount() - 1)
        FGridData->PropGrid().AssignDictTables(block.PropGrid());
    FGridData->RestoreBlock(block, FOldLeft, FOldTop);
}

// The redo state may be taken after the block was stored; it stays in memory until it is written.
bool TGridDataCopyUndoAction::SwapData(TStream* stream, bool saving) {
    SwapSnapshot(FOldData, stream, saving);
    if (saving && stream) {
        FNewInBlock = !FNewData.Empty();
        stream->WriteValue<uint8_t>(FNewInBlock);
        if (FNewInBlock) FNewData.Save(*stream);
    } else if (saving) {
        if (FNewInBlock) FNewData.Release();
    } else if (stream && stream->ReadValue<uint8_t>()) {
        FNewData.Load(*stream);
    }
    return true;
}

// --- clearing ---

TGridDataClearUndoAction::TGridDataClearUndoAction(TRichGridData& gridData, int left, int top, int right, int bottom,
                                                   bool doData, bool doProp, bool clearReadOnly)
    : TGridDataUndoAction(gridData), FOldData(gridData.SnapshotBlock(left, top, right, bottom)), FLeft(left), FTop(top),
      FRight(right), FBottom(bottom), FDoData(doData), FDoProp(doProp), FClearReadOnly(clearReadOnly) {
    for (int c = left; c <= right; ++c) FOldSizes.push_back(StoredLineSize(gridData, TCellAxis::Col, c));
    for (int r = top; r <= bottom; ++r) FOldSizes.push_back(StoredLineSize(gridData, TCellAxis::Row, r));
}

// Header cells included: the snapshot goes back through RestoreBlock, which takes them. Lines that
// size themselves to their texts were sized anew by the clear; they get their sizes back with the texts.
void TGridDataClearUndoAction::DoUndo() {
    FGridData->RestoreBlock(FOldData.Data(), FLeft, FTop);
    size_t i = 0;
    for (int c = FLeft; c <= FRight; ++c) SetStoredLineSize(*FGridData, TCellAxis::Col, c, FOldSizes[i++]);
    for (int r = FTop; r <= FBottom; ++r) SetStoredLineSize(*FGridData, TCellAxis::Row, r, FOldSizes[i++]);
    RestoreDataModified();
    RestorePropModified();
}

void TGridDataClearUndoAction::DoRedo() {
    if (FDoData && FDoProp)
        FGridData->Clear(FLeft, FTop, FRight, FBottom, FClearReadOnly);
    else if (FDoData)
        FGridData->ClearData(FLeft, FTop, FRight, FBottom, FClearReadOnly);
    else
        FGridData->ClearProp(FLeft, FTop, FRight, FBottom, FClearReadOnly);
}

bool TGridDataClearUndoAction::SwapData(TStream* stream, bool saving) { return SwapSnapshot(FOldData, stream, saving); }

// --- outside editors ---

TGridDataExternalUndoAction::TGridDataExternalUndoAction(TRichGridData& gridData, int left, int top, int right,
                                                         int bottom, const String& title, bool doData, bool doProp)
    : TGridDataCopyUndoAction(gridData, nullptr, left, top, right, bottom, left, top, doData, doProp, true),
      FTitle(title) {}

void TGridDataExternalUndoAction::SaveRedoData() { SaveRedoState(); }
