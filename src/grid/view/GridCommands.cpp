// The editing commands of the view on its selection: copy, cut, paste, clear, undo and redo,
// deleting the selected columns or rows, and the fill copy after a drag of the fill handle.
#include "common/collections/RangeManager.h"
#include "grid/api/IntfFactory.h"
#include "grid/series/DataSeries.h"
#include "grid/view/CellEditor.h"
#include "grid/view/CollaboratorFactories.h"
#include "grid/view/GridView.h"
#include "runtime/ScopeGuard.h"
#include "runtime/StringList.h"
#include "ui/services/Clipboard.h"

namespace {

// The place (from 1) of Index among the integers of the set, or 0 when it is not in it.
int PlaceInSet(const TRangeManager& Set, int Index) {
    // Counts the members of the ranges passed so far, which relies on the ranges being in
    // ascending order. For the ranges 2-3 and 6-8, index 7 passes the first (2 members) and is
    // second in the next, giving 4; index 5 lies in the gap and gives 0.
    int place = 0;
    for (int32_t i = 0; i < Set.Count(); ++i) {
        if (Index > Set.GetRangeEnd(i)) {
            place += Set.GetRangeEnd(i) - Set.GetRangeStart(i) + 1;
            continue;
        }
        return Index >= Set.GetRangeStart(i) ? place + Index - Set.GetRangeStart(i) + 1 : 0;
    }
    return 0;
}

int SetSize(const TRangeManager& Set) {
    int n = 0;
    // Both ends of a range belong to it, hence the + 1: ranges 2-3 and 6-8 count 5.
    for (int32_t i = 0; i < Set.Count(); ++i) n += Set.GetRangeEnd(i) - Set.GetRangeStart(i) + 1;
    return n;
}

// Makes a scratch document for Cols by Rows data cells. The extra column and row are the titles at
// index 0, so the data is addressed from 1.
Ref<IGridData> NewBlock(int Cols, int Rows) {
    Ref<IGridData> block = CreateGridIntf<IGridData>();
    // The block is only a carrier, so its changes need no undo record.
    block->SetUndoActive(false);
    block->SetColCount(Cols + 1);
    block->SetRowCount(Rows + 1);
    return block;
}

// The commands with events (copy, paste, clear) ask the before event, call the plain operation
// through the view and then raise the after event. The plain operations raise no such events, so
// calling them directly skips the handlers.
class TCommands : public TGridCommands {
public:
    explicit TCommands(TCustomGridView& View) : FView(View) {}

    void CopyToClipboard(bool DoProp) override;
    void PasteFromClipboard(bool DoProp) override;
    void ClearFields(bool DoProp, bool LastOnly) override;
    void Undo() override {
        // One step at a time. Several changes wrapped in BeginGroupUndo and EndGroupUndo are
        // recorded as one group.
        if (FView.FGridData) FView.FGridData->Undo(1);
    }
    void Redo() override {
        if (FView.FGridData) FView.FGridData->Redo(1);
    }
    void DeleteSelectionCols() override { DeleteLines(true); }
    void DeleteSelectionRows() override { DeleteLines(false); }
    void FieldExpandCopy(const TGridField& OldField, const TGridField& NewField, bool DoProp) override;

    void CopyCommand() override { Copy(); }
    void CutCommand() override {
        // What the copy was refused is not cleared either: it would be lost.
        if (Copy()) ClearCommand(!FView.Selection().IsMosaicRect());
    }
    void PasteCommand() override;
    void ClearCommand(bool LastOnly) override;
    void EditMessage(TMessage& Message) override;

private:
    // The copy command; false when its event refused it.
    bool Copy();
    // The paste, clear and fill commands take the properties along as the options say, the other
    // way round while Shift is held.
    bool ShiftedProp() const { return FView.FOptions.Contains(gaoPropEdit) != (::GetKeyState(VK_SHIFT) < 0); }
    // The common gate of paste and clear: a current cell, permission to edit data, and a document
    // to change.
    bool CanChangeData() { return FView.HasCurrent() && FView.FOptions.Contains(gaoDataEdit) && FView.FGridData; }
    void DeleteLines(bool Cols);
    // Fills the series block from the source at Offsets and copies it over the document in blocks
    // of the source's length, from the source outwards.
    void ExpandLines(const TGridField& Old, const TGridField& New, bool Vertical, IGridData* Block, bool DoProp);

    TCustomGridView& FView;
};

bool TCommands::Copy() {
    // The clipboard is held open across the handlers and the copy itself. The scope guard closes
    // it on each way out, including a refusal or an exception from a handler.
    Clipboard().Open();
    auto close = ScopeExit([] { Clipboard().Close(); });
    bool doCellProp = true, canChange = true;
    if (FView.FBeforeCopy) FView.FBeforeCopy(&FView, doCellProp, canChange);
    // The false result is what keeps CutCommand from clearing.
    if (!canChange) return false;
    FView.CopyToClipboard(doCellProp);
    if (FView.FAfterCopy) FView.FAfterCopy(&FView, doCellProp);
    return true;
}

void TCommands::PasteCommand() {
    if (!CanChangeData()) return;
    bool doCellProp = FView.FOptions.Contains(gaoPropEdit), canChange = true;
    if (FView.FBeforePaste) FView.FBeforePaste(&FView, doCellProp, canChange);
    // A refusal ends the command without the after event, which therefore reports only pastes that
    // were carried out.
    if (!canChange) return;
    FView.PasteFromClipboard(ShiftedProp());
    if (FView.FAfterPaste) FView.FAfterPaste(&FView, doCellProp);
}

void TCommands::ClearCommand(bool LastOnly) {
    if (!CanChangeData()) return;
    bool doCellProp = FView.FOptions.Contains(gaoPropEdit), canChange = true;
    if (FView.FBeforeClear) FView.FBeforeClear(&FView, doCellProp, canChange);
    if (!canChange) return;
    FView.ClearFields(ShiftedProp(), LastOnly);
    if (FView.FAfterClear) FView.FAfterClear(&FView, doCellProp);
}

// While the editor is showing, clipboard and undo messages concern the text in it, so they are
// passed on with their parameters and the editor's result is returned. Otherwise they act on the
// grid's cells.
void TCommands::EditMessage(TMessage& Message) {
    TPlugCellEditor* ed = FView.FEditor;
    if (FView.GetEditing() && ed && ed->EditorVisible()) {
        Message.Result = ::SendMessageW(ed->Handle(), Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    switch (Message.Msg) {
    case WM_CUT: CutCommand(); break;
    case WM_COPY: CopyCommand(); break;
    case WM_PASTE: PasteCommand(); break;
    // The message clears every selected range, unlike a cut outside a mosaic, which clears the
    // last one.
    case WM_CLEAR: ClearCommand(false); break;
    case WM_UNDO: FView.Undo(); break;
    }
    Message.Result = 0;
}

void TCommands::CopyToClipboard(bool) {
    if (!FView.HasCurrent() || !FView.FGridData) return;
    IGridRange* range = FView.Selection().Range();
    // A single range needs no closing up and takes the direct way at the end, as do several ranges
    // that form no mosaic.
    if (range->GetCount() > 1 && FView.Selection().IsMosaicRect()) {
        // The rectangles of a mosaic go out as one block: their columns and rows close up.
        TRangeManager cols, rows;
        FView.Selection().GetSelectionCols(cols);
        FView.Selection().GetSelectionRows(rows);
        const int colCount = SetSize(cols), rowCount = SetSize(rows);
        Ref<IGridData> block = NewBlock(colCount, rowCount);
        for (int i = 0; i < range->GetCount(); ++i) {
            TGridField f;
            if (!range->GetField(i, f)) continue;
            // Each rectangle lands at the place of its first column and row in the selected set.
            // With columns 2-3 and 6-8 selected, a rectangle starting at column 6 goes to block
            // column 3, right after 2-3.
            block->Copy(FView.FGridData.Get(), f.Left, f.Top, f.Right, f.Bottom, PlaceInSet(cols, f.Left),
                        PlaceInSet(rows, f.Top), true);
        }
        block->CopyToClipBoard(1, 1, colCount, rowCount);
        return;
    }
    const TGridField f = FView.Selection().SelField();
    FView.FGridData->CopyToClipBoard(f.Left, f.Top, f.Right, f.Bottom);
}

void TCommands::PasteFromClipboard(bool DoProp) {
    if (!CanChangeData()) return;
    const TGridField f = FView.Selection().SelField();
    // Titles are no paste target, so a selection reaching into column 0 or row 0 is left alone.
    if (f.Left <= 0 || f.Top <= 0) return;
    // A merged cell spans several columns or rows but counts as one target. For one target only
    // the corner is passed; a larger selection passes its full rectangle as well.
    const bool oneField =
        (f.Left == f.Right && f.Top == f.Bottom) || FView.FGridData->CellsMerged(f.Left, f.Top, f.Right, f.Bottom);
    if (oneField)
        FView.FGridData->PasteFromClipboard(f.Left, f.Top, DoProp);
    else
        FView.FGridData->PasteFromClipboard(f.Left, f.Top, f.Right, f.Bottom, DoProp);
}

void TCommands::ClearFields(bool DoProp, bool LastOnly) {
    if (!CanChangeData()) return;
    IGridRange* range = FView.Selection().Range();
    const int count = range->GetCount();
    if (count == 0) return;
    IGridData& doc = *FView.FGridData;
    // Several ranges are grouped so that one undo takes the clear back as a whole; a single range
    // is one change already.
    const bool group = count > 1;
    if (group) doc.BeginGroupUndo(L"多选区域清除");
    // The guard ends the group also when a clear throws, since a group left open would take in
    // later, unrelated changes.
    auto close = ScopeExit([&] {
        if (group) doc.EndGroupUndo();
    });
    // LastOnly begins at the last index, so of three ranges only number 2 is visited.
    for (int i = LastOnly ? count - 1 : 0; i < count; ++i) {
        TGridField f;
        if (!range->GetField(i, f)) continue;
        // Clear is the variant that takes the cell properties along; ClearData leaves them.
        if (DoProp)
            doc.Clear(f.Left, f.Top, f.Right, f.Bottom, false);
        else
            doc.ClearData(f.Left, f.Top, f.Right, f.Bottom, false);
    }
}

void TCommands::DeleteLines(bool Cols) {
    if (!FView.FGridData) return;
    // The set of lines is gathered in full before the first deletion, so the selection is not
    // consulted again while the document changes.
    TRangeManager lines;
    if (Cols)
        FView.Selection().GetSelectionCols(lines);
    else
        FView.Selection().GetSelectionRows(lines);
    // From the last range back, so that the numbers of the ranges before stay valid.
    for (int32_t i = lines.Count() - 1; i >= 0; --i) {
        // With ranges 2-3 and 6-8 it deletes 3 lines at 6, then 2 at 2. Starting at the front
        // would move the second range to 4-6 and the stored numbers would hit the wrong lines.
        const int start = lines.GetRangeStart(i), length = lines.GetRangeEnd(i) - start + 1;
        if (Cols)
            FView.FGridData->DeleteCol(start, length);
        else
            FView.FGridData->DeleteRow(start, length);
    }
}

// Extends OldField to NewField in one direction. A drag that changes both columns and rows, or
// neither, copies nothing.
void TCommands::FieldExpandCopy(const TGridField& OldField, const TGridField& NewField, bool DoProp) {
    if (!FView.FGridData) return;
    IGridData& doc = *FView.FGridData;
    const int width = OldField.Right - OldField.Left + 1, height = OldField.Bottom - OldField.Top + 1;
    if (width <= 0 || height <= 0) return;
    // Opened after the size check, so an empty source leaves no group behind. The expansion may
    // make many copies, and these are undone together.
    doc.BeginGroupUndo(L"区域扩展");
    auto close = ScopeExit([&] { doc.EndGroupUndo(); });
    Ref<IGridData> block = NewBlock(width, height);
    // The source is duplicated first, with its properties, so the later copies read from the block
    // and not from the document they are changing.
    block->Copy(&doc, OldField.Left, OldField.Top, OldField.Right, OldField.Bottom, 1, 1, true);
    // A drag along the rows keeps the columns equal, and the other way round; the pair of flags
    // selects the direction.
    const bool sameCols = NewField.Left == OldField.Left && NewField.Right == OldField.Right;
    const bool sameRows = NewField.Top == OldField.Top && NewField.Bottom == OldField.Bottom;
    if (sameCols && !sameRows)
        ExpandLines(OldField, NewField, true, block.Get(), DoProp);
    else if (sameRows && !sameCols)
        ExpandLines(OldField, NewField, false, block.Get(), DoProp);
}

// Every column of a vertical drag, or row of a horizontal one, is a series of its own. The block
// is refilled with the next items and copied out once per step of the source's length, upwards or
// leftwards first, then downwards or rightwards. A new field no larger than the old one runs
// neither loop.
void TCommands::ExpandLines(const TGridField& Old, const TGridField& New, bool Vertical, IGridData* Block,
                            bool DoProp) {
    IGridData& doc = *FView.FGridData;
    // Along the drag: the source's length; across it: the number of series.
    const int length = Vertical ? Old.Bottom - Old.Top + 1 : Old.Right - Old.Left + 1;
    const int across = Vertical ? Old.Right - Old.Left + 1 : Old.Bottom - Old.Top + 1;
    std::vector<TStringList> series(static_cast<size_t>(across));
    std::vector<Ref<IDataSeriesProcessor>> processors(static_cast<size_t>(across));
    TDataSeriesProcessorManager* manager = DataSeriesProcessorManager();
    for (int i = 0; i < across; ++i) {
        for (int k = 0; k < length; ++k)
            series[size_t(i)].Add(Vertical ? doc.GetCellData(Old.Left + i, Old.Top + k)
                                           : doc.GetCellData(Old.Left + k, Old.Top + i));
        // Chosen once the series has its source texts, because the choice is made from them.
        if (manager) processors[size_t(i)] = manager->SelectDataSeries(series[size_t(i)], FView.FSimpleFloatCopy);
    }
    auto setItem = [&](int Along, int Offset) { // Along: 1 .. length inside the block
        for (int i = 0; i < across; ++i) {
            // A series without a processor keeps the source texts copied into the block, so it is
            // repeated unchanged.
            if (!processors[size_t(i)]) continue;
            const String text = processors[size_t(i)]->CalcDataSeriesItem(series[size_t(i)], Offset);
            if (Vertical)
                Block->SetCellData(i + 1, Along, text);
            else
                Block->SetCellData(Along, i + 1, text);
        }
    };
    // Copies the block's lines From .. To (along) so that line From lands on the target line.
    auto put = [&](int From, int To, int Target) {
        // The four source coordinates and the target corner swap roles with the direction; across
        // the drag the whole width of the block is always copied.
        const int sl = Vertical ? 1 : From, st = Vertical ? From : 1;
        const int sr = Vertical ? across : To, sb = Vertical ? To : across;
        const int dl = Vertical ? Old.Left : Target, dt = Vertical ? Target : Old.Top;
        if (DoProp)
            doc.Copy(Block, sl, st, sr, sb, dl, dt, true);
        else
            doc.CopyData(Block, sl, st, sr, sb, dl, dt, false);
    };
    const int oldFirst = Vertical ? Old.Top : Old.Left, oldLast = Vertical ? Old.Bottom : Old.Right;
    const int newFirst = Vertical ? New.Top : New.Left, newLast = Vertical ? New.Bottom : New.Right;
    int offset = 0;
    // Source rows 5-6 extended up to row 2: the first pass puts offsets -2 and -1 on rows 3 and 4.
    // The second has only row 2 left, so count is 1 and just the block's last line, offset -3, is
    // copied.
    for (int target = oldFirst - 1; target >= newFirst; target -= length) {
        // Filled from the last line back, as that line lies nearest the source and takes the
        // offset closest to 0.
        for (int k = length; k >= 1; --k) setItem(k, --offset);
        const int count = std::min(length, target - newFirst + 1);
        put(length - count + 1, length, target - count + 1);
    }
    // Numbering starts anew on the other side: offset 1 is the first line after the source.
    offset = 0;
    // Source rows 5-6 extended down to row 9: offsets 1 and 2 go to rows 7 and 8, then only the
    // block's first line, offset 3, goes to row 9.
    for (int target = oldLast + 1; target <= newLast; target += length) {
        for (int k = 1; k <= length; ++k) setItem(k, ++offset);
        const int count = std::min(length, newLast - target + 1);
        put(1, count, target);
    }
}

} // namespace

std::unique_ptr<TGridCommands> CreateCommands(TCustomGridView& View) { return std::make_unique<TCommands>(View); }
