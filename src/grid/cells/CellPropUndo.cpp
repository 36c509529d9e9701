#include "grid/cells/CellPropUndo.h"

#include "grid/cells/CellPropMatrix.h"
#include "grid/cells/CellsProperty.h"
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

// --- range writes ---

namespace {
// Switches the matrix's own undo off for the scope.
class TNoUndo {
public:
    explicit TNoUndo(TGridCellPropMatrix& m) : FMatrix(m), FWas(m.GetSaveUndo()) { m.SetSaveUndo(false); }
    TNoUndo(const TNoUndo&) = delete;
    TNoUndo& operator=(const TNoUndo&) = delete;
    ~TNoUndo() { FMatrix.SetSaveUndo(FWas); }

private:
    TGridCellPropMatrix& FMatrix;
    bool FWas;
};

TGridField Bounds(TGridCellsProperty& prop) {
    TGridField f{};
    prop.GetRange()->GetBounds(f);
    return f;
}
} // namespace

void TCellPropsEditUndoAction::NewCellsProp() { FCellsProp = FPropMatrix->NewCellsProp(); }

TCellPropsEditUndoAction::TCellPropsEditUndoAction(TGridCellPropMatrix& propMatrix, const TGridCellsProperty& cellsProp)
    : FPropMatrix(&propMatrix), FPropModified(propMatrix.GetModified()) {
    NewCellsProp();
    FCellsProp->CopyState(cellsProp);
    const TGridField f = Bounds(*FCellsProp);
    FOldData = std::make_unique<TGridCellPropMatrix>();
    FOldData->SetSaveUndo(false);
    // The snapshot keeps the links as they are, also of fields that cross its border.
    FOldData->SetCheckConjection(false);
    FOldData->Reset(f.Right - f.Left + 2, f.Bottom - f.Top + 2);
    FOldData->CopyProp(propMatrix, f.Left, f.Top, f.Right, f.Bottom, 1, 1);
}

TCellPropsEditUndoAction::~TCellPropsEditUndoAction() = default;

// Each rectangle of the range gets its old records back, links included: the document is as the
// write left it, so a field that crosses a rectangle now crossed it before and keeps its links, and
// a field that the write dissolved lay wholly inside. Cells of the bounding rectangle outside the
// range are not touched.
void TCellPropsEditUndoAction::Undo() {
    if (!FCellsProp || !FOldData) return;
    TNoUndo off(*FPropMatrix);
    const bool check = FPropMatrix->GetCheckConjection();
    FPropMatrix->SetCheckConjection(false);
    auto restore = ScopeExit([&] { FPropMatrix->SetCheckConjection(check); });
    const TGridField f = Bounds(*FCellsProp);
    Ref<IGridRange> range = FCellsProp->GetRange();
    for (int i = 0; i < range->GetCount(); ++i) {
        TGridField r;
        if (!range->GetField(i, r) || r.Right < r.Left || r.Bottom < r.Top) continue;
        FPropMatrix->CopyProp(*FOldData, r.Left - f.Left + 1, r.Top - f.Top + 1, r.Right - f.Left + 1,
                              r.Bottom - f.Top + 1, r.Left, r.Top);
    }
    FPropMatrix->SetModified(FPropModified);
}

void TCellPropsEditUndoAction::Redo() {
    if (!FCellsProp) return;
    TNoUndo off(*FPropMatrix);
    FCellsProp->Changed();
}

bool TCellPropsEditUndoAction::SwapData(TStream* stream, bool saving) {
    if (saving) {
        if (stream && FCellsProp && FOldData) {
            FCellsProp->SaveState(*stream);
            FOldData->SaveToStream(*stream);
        }
        if (FCellsProp) {
            FCellsProp = nullptr;
            FOldData.reset();
        }
    } else if (stream && !FCellsProp) {
        NewCellsProp();
        FCellsProp->LoadState(*stream);
        auto old = std::make_unique<TGridCellPropMatrix>();
        old->SetSaveUndo(false);
        old->SetCheckConjection(false);
        old->LoadFromStream(*stream);
        FOldData = std::move(old);
    }
    return true;
}
