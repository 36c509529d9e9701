// The undo actions of property changes: one cell's (the old and the new record) and a range write's
// (the range property with its new values and masks, and a snapshot of the old records).
#pragma once

#include <memory>

#include "common/undo/UndoAction.h"
#include "grid/cells/GcpRec.h"
#include "runtime/Interface.h"

class TGridCellPropMatrix;
class TGridCellsProperty;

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

class TCellPropsEditUndoAction : public TUndoAction {
public:
    // Takes the change about to be written (the state of cellsProp) and the old records of the
    // range's bounding rectangle, with the edges above and left of it.
    TCellPropsEditUndoAction(TGridCellPropMatrix& propMatrix, const TGridCellsProperty& cellsProp);
    ~TCellPropsEditUndoAction() override;

    String GetTitle() override { return CellPropUndoTitle; }
    void Undo() override;
    void Redo() override;
    // The range property's state, then the snapshot's stream.
    bool SwapData(TStream* stream, bool saving) override;

private:
    void NewCellsProp();

    TGridCellPropMatrix* FPropMatrix; // not owned
    Ref<TGridCellsProperty> FCellsProp;
    std::unique_ptr<TGridCellPropMatrix> FOldData;
    bool FPropModified;
};
