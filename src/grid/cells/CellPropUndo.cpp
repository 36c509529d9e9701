#include "grid/cells/CellPropUndo.h"

#include "grid/cells/CellPropMatrix.h"
#include "runtime/ScopeGuard.h"

TCellPropEditUndoAction::TCellPropEditUndoAction(TGridCellPropMatrix& propMatrix, int32_t colNum, int32_t rowNum,
                                                 const TGcpRec& newData)
    : FPropMatrix(&propMatrix), FColNum(colNum), FRowNum(rowNum), FOldData(propMatrix.PropAt(colNum, rowNum)),
      FNewData(newData), FPropModified(propMatrix.GetModified()) {}

void TCellPropEditUndoAction::Undo() {
    const bool saveUndo = FPropMatrix->GetSaveUndo();
    FPropMatrix->SetSaveUndo(false);
    auto restore = ScopeExit([&] { FPropMatrix->SetSaveUndo(saveUndo); });
    FPropMatrix->SetPropData(FColNum, FRowNum, FOldData);
    FPropMatrix->SetModified(FPropModified);
}

void TCellPropEditUndoAction::Redo() {
    const bool saveUndo = FPropMatrix->GetSaveUndo();
    FPropMatrix->SetSaveUndo(false);
    auto restore = ScopeExit([&] { FPropMatrix->SetSaveUndo(saveUndo); });
    FPropMatrix->SetPropData(FColNum, FRowNum, FNewData);
}
