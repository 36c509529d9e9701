// The undo actions of the grid document, one class per kind of change. Each is made before its change
// runs and keeps what it needs to put the earlier state back; undo and redo run inside the document's
// BeginUndo/EndUndo, so nothing they do is recorded again.
#pragma once

#include <vector>

#include "common/undo/UndoAction.h"
#include "grid/undo/GridSnapshot.h"

class TGridDataUndoAction : public TUndoAction {
public:
    explicit TGridDataUndoAction(TRichGridData& gridData);
    void Undo() override;
    void Redo() override;

protected:
    virtual void DoUndo() = 0;
    virtual void DoRedo() = 0;
    // The document's change flags as they were when the action was made.
    void RestoreDataModified() { FGridData->SetDataModified(FDataModified); }
    void RestorePropModified() { FGridData->SetPropModified(FPropModified); }
    void RestoreAxisModified() { FGridData->SetAxisModified(FAxisModified); }

    TRichGridData* FGridData; // the document; it owns the manager that owns this action
    bool FDataModified, FPropModified, FAxisModified;
};

class TCellDataEditUndoAction : public TGridDataUndoAction {
public:
    TCellDataEditUndoAction(TRichGridData& gridData, int colNum, int rowNum, const String& newData);
    String GetTitle() override { return L"单元格数据修改"; }
    bool CanMerge(TUndoAction* action) override;
    void Merge(TUndoAction* action) override;
    bool SwapData(TStream* stream, bool saving) override;

protected:
    void DoUndo() override;
    void DoRedo() override;

private:
    int FColNum, FRowNum;
    String FOldData, FNewData;
    int FOldColSize, FOldRowSize; // stored sizes of the cell's column and row before the edit
};

class TGridDataCellMergeUndoAction : public TGridDataUndoAction {
public:
    TGridDataCellMergeUndoAction(TRichGridData& gridData, int left, int top, int right, int bottom, bool isMerge);
    String GetTitle() override { return FIsMerge ? L"区域合并" : L"区域拆分"; }
    bool SwapData(TStream* stream, bool saving) override;

protected:
    void DoUndo() override;
    void DoRedo() override;

private:
    int FLeft, FTop, FRight, FBottom;
    TGridSnapshot FOldData; // the rectangle's records before the change, links included
    bool FIsMerge;
};

class TGridDataHeightChangeUndoAction : public TGridDataUndoAction {
public:
    // chgIndex -1 is the axis' default size.
    TGridDataHeightChangeUndoAction(TRichGridData& gridData, int chgIndex, int newHeight, TCellAxis axis);
    String GetTitle() override { return FAxis == TCellAxis::Row ? L"改变行高" : L"改变栏宽"; }
    bool CanMerge(TUndoAction* action) override;
    void Merge(TUndoAction* action) override;

protected:
    void DoUndo() override;
    void DoRedo() override;

private:
    void SetSize(int value);
    int FChgIndex, FOldHeight, FNewHeight; // stored sizes: negative = automatic
    TCellAxis FAxis;
    // For a default size: the lines that already had the new size, which its undo leaves alone.
    std::vector<int> FKeptLines;
};

class TGridDataCountChangeUndoAction : public TGridDataUndoAction {
public:
    TGridDataCountChangeUndoAction(TRichGridData& gridData, int newCount, TCellAxis axis);
    String GetTitle() override { return FAxis == TCellAxis::Row ? L"设置行数" : L"设置栏数"; }

protected:
    void DoUndo() override;
    void DoRedo() override;

private:
    void SetCount(int value);
    int FOldCount, FNewCount;
    TCellAxis FAxis;
};

// The line operations of an axis, for the structural actions.
class TGridDataAxisUndoAction : public TGridDataUndoAction {
public:
    TGridDataAxisUndoAction(TRichGridData& gridData, TCellAxis axis, const String& title)
        : TGridDataUndoAction(gridData), FAxis(axis), FTitle(title) {}
    String GetTitle() override { return FTitle; }

    bool SwapData(TStream* stream, bool saving) override;

protected:
    void InsertLines(int index, int count);
    void DeleteLines(int index, int count);
    // Keeps the whole lines of the merged fields that reach the lines first..last (or their
    // neighbours, when the lines are new and go in before first), header cells included, and puts
    // them back where they were.
    void SaveFields(int first, int last);
    void RestoreFields();
    TCellAxis FAxis;
    String FTitle;
    int FFirst = 0, FLast = 0;
    TGridSnapshot FFields;
};

class TGridDataInsertUndoAction : public TGridDataAxisUndoAction {
public:
    TGridDataInsertUndoAction(TRichGridData& gridData, int insIndex, int insCount, TCellAxis axis);

protected:
    void DoUndo() override;
    void DoRedo() override;

private:
    int FInsIndex, FInsCount;
};

class TGridDataDuplicateUndoAction : public TGridDataAxisUndoAction {
public:
    TGridDataDuplicateUndoAction(TRichGridData& gridData, int srcIndex, int srcCount, int copyCount, int insIndex,
                                 TCellAxis axis);

protected:
    void DoUndo() override;
    void DoRedo() override;

private:
    int FSrcIndex, FSrcCount, FCopyCount, FInsIndex;
};

class TGridDataDeleteUndoAction : public TGridDataAxisUndoAction {
public:
    TGridDataDeleteUndoAction(TRichGridData& gridData, int delIndex, int delCount, TCellAxis axis);

protected:
    void DoUndo() override;
    void DoRedo() override;

private:
    int FDelIndex, FDelCount;
    std::vector<int> FSizes; // stored sizes of the deleted lines
};

class TGridDataMoveUndoAction : public TGridDataAxisUndoAction {
public:
    TGridDataMoveUndoAction(TRichGridData& gridData, int fromIndex, int toIndex, int moveCount, TCellAxis axis);

protected:
    void DoUndo() override;
    void DoRedo() override;

private:
    void Move(int from, int to);
    int FFromIndex, FToIndex, FMoveCount;
};

class TGridDataExchangeUndoAction : public TGridDataAxisUndoAction {
public:
    TGridDataExchangeUndoAction(TRichGridData& gridData, int index1, int index2, int xchgCount, TCellAxis axis);

protected:
    void DoUndo() override;
    void DoRedo() override;

private:
    void Exchange(int index1, int index2);
    int FIndex1, FIndex2, FXchgCount;
};

class TGridDataCopyUndoAction : public TGridDataUndoAction {
public:
    // The source is not kept: the later state is read from the target itself.
    TGridDataCopyUndoAction(TRichGridData& gridData, IGridData* source, int sl, int st, int sr, int sb, int dl, int dt,
                            bool doData, bool doProp, bool copyReadOnly);
    String GetTitle() override { return FDoData && FDoProp ? L"区域粘贴" : FDoData ? L"文字粘贴" : L"属性粘贴"; }
    bool SwapData(TStream* stream, bool saving) override;

protected:
    void DoUndo() override;
    void DoRedo() override;
    void SaveRedoState();

private:
    void SaveSizes(std::vector<int>& sizes);
    void RestoreSizes(const std::vector<int>& sizes);
    void RestoreBlock(TGridSnapshot& snapshot);

    // The block from (FOldLeft, FOldTop) to (FOldRight, FOldBottom): the target and a cell around
    // it where there is one, before and after the copy. The later state is taken at the first undo.
    TGridSnapshot FOldData, FNewData;
    int FOldLeft, FOldTop, FOldRight, FOldBottom;
    bool FDoData, FDoProp;                 // name the step
    std::vector<int> FOldSizes, FNewSizes; // stored sizes of the block's columns, then its rows
    bool FNewDataModified = false, FNewPropModified = false, FNewAxisModified = false;
    bool FNewInBlock = false; // the swap file's block holds FNewData too
};

class TGridDataClearUndoAction : public TGridDataUndoAction {
public:
    // The rectangle may include header cells.
    TGridDataClearUndoAction(TRichGridData& gridData, int left, int top, int right, int bottom, bool doData,
                             bool doProp, bool clearReadOnly);
    String GetTitle() override { return FDoData && FDoProp ? L"区域清除" : FDoData ? L"文字清除" : L"属性清除"; }
    bool SwapData(TStream* stream, bool saving) override;

protected:
    void DoUndo() override;
    void DoRedo() override;

private:
    TGridSnapshot FOldData;
    int FLeft, FTop, FRight, FBottom;
    bool FDoData, FDoProp, FClearReadOnly;
    std::vector<int> FOldSizes; // stored sizes of the rectangle's columns, then its rows
};

// The change an outside editor makes to a rectangle between BeginFieldUndo and EndFieldUndo.
class TGridDataExternalUndoAction : public TGridDataCopyUndoAction {
public:
    TGridDataExternalUndoAction(TRichGridData& gridData, int left, int top, int right, int bottom, const String& title,
                                bool doData, bool doProp);
    String GetTitle() override { return FTitle; }
    // Takes the rectangle's contents now as the redo state.
    void SaveRedoData();

private:
    String FTitle;
};
