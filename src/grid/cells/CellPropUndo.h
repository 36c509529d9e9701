// The undo action of one cell's property change: the old and the new record.
#pragma once

#include "common/undo/UndoAction.h"
#include "grid/cells/GcpRec.h"

class TGridCellPropMatrix;

inline constexpr const wchar_t* CellPropUndoTitle = L"单元格属性修改";

class TCellPropEditUndoAction : public TUndoAction {
public:
    // Takes the cell's stored record and the matrix's Modified before the change is written.
    TCellPropEditUndoAction(TGridCellPropMatrix& propMatrix, int32_t colNum, int32_t rowNum, const TGcpRec& newData);

    String GetTitle() override { return CellPropUndoTitle; }
    void Undo() override;
    void Redo() override;

private:
    TGridCellPropMatrix* FPropMatrix; // not owned
    int32_t FColNum;
    int32_t FRowNum;
    TGcpRec FOldData;
    TGcpRec FNewData;
    bool FPropModified;
};
