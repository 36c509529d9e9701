// Reading and writing cells of the property matrix: the change protocol, the read paths and the
// bulk copy and clear.
#include "grid/cells/CellPropMatrix.h"
#include "grid/cells/CellPropUndo.h"
#include "grid/cells/GridCellError.h"
#include "runtime/ScopeGuard.h"

void TGridCellPropMatrix::SetPropData(int32_t colNum, int32_t rowNum, const TGcpRec& prop) {
    const TGcpRec value = prop; // prop may be the scratch record that listeners see
    if (value == PropAt(colNum, rowNum)) return;
    // FParamBuffer is used here, not FShortlyProp, so a listener that calls GetPropShortly does
    // not overwrite the record it is being asked about.
    FParamBuffer->ResetExtraColors();
    FParamBuffer->SetPropData(value);
    bool canChange = true;
    DoBeforePropChange(colNum, rowNum, colNum, rowNum, FParamBuffer.Get(), canChange);
    if (!canChange) return;
    // Covers an exception between here and the after-event, so that no action is left behind for a
    // change that did not finish. On the normal path DoAfterPropChange has already dropped what
    // nobody took.
    auto dropAction = ScopeExit([&] { FUndoAction.reset(); });
    // Built while the cell still holds its old record, so it must stay ahead of the write below.
    if (FSaveUndo) FUndoAction = std::make_unique<TCellPropEditUndoAction>(*this, colNum, rowNum, value);
    // Rows and columns may share storage; without this step the write through RecAt would show up
    // in every cell that shares the record.
    FStorage->SegregateCell(colNum, rowNum);
    RecAt(colNum, rowNum) = value;
    DoAfterPropChange(colNum, rowNum, colNum, rowNum);
}

TSimpleCellProperty& TGridCellPropMatrix::GetPropShortly(int32_t colNum, int32_t rowNum) {
    FShortlyProp->ResetExtraColors();
    FShortlyProp->SetPropData(PropAt(colNum, rowNum));
    DoConvertProp(colNum, rowNum, *FShortlyProp);
    return *FShortlyProp;
}

Ref<ICellProperty> TGridCellPropMatrix::DoConvertProp(int32_t colNum, int32_t rowNum, TCellProperty& prop) {
    // The scratch property is passed in by reference and converted in place, so the result refers
    // to the same object. Without a handler it comes back as loaded.
    Ref<ICellProperty> result(&prop);
    if (OnConvertProp) OnConvertProp(colNum, rowNum, result.Get());
    return result;
}

Ref<ICellProperty> TGridCellPropMatrix::GetCellProp(int32_t colNum, int32_t rowNum) {
    (void)PropAt(colNum, rowNum); // the coordinates are tested before anything is made
    // Tested once, when the property is made: a handler installed later does not convert
    // properties handed out before.
    const bool converting = bool(OnConvertProp);
    TGridCellProperty* prop =
        converting ? new TGridCellPropertyEx(colNum, rowNum) : new TGridCellProperty(colNum, rowNum);
    auto result = Ref<TGridCellProperty>::Adopt(prop);
    ShareTables(*prop);
    // Both callbacks hold a bare pointer to the matrix, and ShareTables hands over pointers to its
    // tables, so the matrix must outlive the property. Reads go to the current record; writes go
    // through SetPropData with its events and undo action.
    prop->OnGetPropData = [this](int32_t c, int32_t r, TGcpRec& rec) { rec = PropAt(c, r); };
    prop->OnSetPropData = [this](int32_t c, int32_t r, TGcpRec& rec) { SetPropData(c, r, rec); };
    prop->Refresh();
    if (converting) {
        auto* ex = static_cast<TGridCellPropertyEx*>(prop);
        ex->BeginConvert();
        // Ends the conversion even when the handler throws.
        auto end = ScopeExit([&] { ex->EndConvert(); });
        DoConvertProp(colNum, rowNum, *ex);
    }
    return Ref<ICellProperty>(static_cast<ICellProperty*>(prop));
}

void TGridCellPropMatrix::SetCellProp(int32_t colNum, int32_t rowNum, ICellProperty* prop) {
    FParamBuffer->ResetExtraColors();
    // The buffer starts from the stored record, so whatever Assign does not set keeps the cell's
    // own value. SetPropData then refills this same buffer, which works because it copies its
    // argument first.
    FParamBuffer->SetPropData(PropAt(colNum, rowNum));
    FParamBuffer->Assign(prop);
    SetPropData(colNum, rowNum, FParamBuffer->CellProp());
}

void TGridCellPropMatrix::CheckWholeFields(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
    if (FCheckConjection && HasConjection(left, top, right, bottom)) throw EGridCell(PartOfMergedField);
}

void TGridCellPropMatrix::CutLinks(TCellAxis axis, int32_t index, int32_t from, int32_t to, uint8_t bits) {
    const bool col = axis == TCellAxis::Col;
    auto at = [&](int32_t k) -> TGcpRec& { return col ? RecAt(index, k) : RecAt(k, index); };
    bool any = false;
    // Looks before separating anything: if none of the cells has the bits, shared storage stays
    // shared.
    for (int32_t k = from; k <= to && !any; ++k) any = at(k).ByteData(0) & bits;
    if (!any) return;
    AxisOf(axis).Segregate(index);
    SeparateBlock(col ? TCellAxis::Row : TCellAxis::Col, from, to);
    // With bits 2, a link byte of 0x0B becomes 0x09. Lines that still share a record may be
    // cleared repeatedly with the same result.
    for (int32_t k = from; k <= to; ++k) at(k).SetByteData(0, uint8_t(at(k).ByteData(0) & ~bits));
}

void TGridCellPropMatrix::CopyProp(const TGridCellPropMatrix& source, int32_t sl, int32_t st, int32_t sr, int32_t sb,
                                   int32_t dl, int32_t dt) {
    // Inclusive corners: source columns 2..4 placed at dl = 1 end at r = 3.
    const int32_t r = dl + sr - sl, b = dt + sb - st;
    bool canChange = true;
    DoBeforePropChange(dl, dt, r, b, nullptr, canChange);
    if (!canChange) return;
    CheckWholeFields(dl, dt, r, b);
    // True when the block fills everything but the header row and column: source columns 1..5 into
    // a matrix of 6 gives 5 - 1 + 2 = 6. Otherwise cells outside the block still index the present
    // tables, so these cannot simply be replaced.
    if (dl == 1 && dt == 1 && GetColCount() == sr - sl + 2 && GetRowCount() == sb - st + 2)
        AssignDictTables(source);
    else
        AssignUnusedDictTables(source);
    FStorage->CopyData(*source.FStorage, sl, st, sr, sb, dl, dt);
    if (FCheckConjection) {
        // The raw copy brings link bits along, and the source rectangle may have cut through a
        // field. Links that point out of the block (1 left, 2 right, 4 up, 8 down) would have no
        // partner there.
        CutLinks(TCellAxis::Col, dl, dt, b, 1);
        CutLinks(TCellAxis::Col, r, dt, b, 2);
        CutLinks(TCellAxis::Row, dt, dl, r, 4);
        CutLinks(TCellAxis::Row, b, dl, r, 8);
    }
    auto& src = const_cast<TGridCellPropMatrix&>(source); // its scratch property only
    if (st > 0 && dt > 0)
        for (int32_t c = sl; c <= sr; ++c) {
            // The line above the block is read from the bottom edge of the row before it, which
            // the block copy did not include. Style and colour are taken out at once because the
            // scratch property is reloaded by the next GetPropShortly.
            TSimpleCellProperty& above = src.GetPropShortly(c, st - 1);
            const TCellEdgeStyle style = above.GetBEdgeStyle();
            const TColor color = above.GetBEdgeColor();
            Ref<ICellProperty> p = GetCellProp(c - sl + dl, dt);
            p->SetTEdgeStyle(style);
            p->SetTEdgeColor(color);
        }
    if (sl > 0 && dl > 0)
        for (int32_t row = st; row <= sb; ++row) {
            // Likewise for the left side: with sl = 3 and dl = 1, the right edge of source column
            // 2 becomes the left edge of column 1.
            TSimpleCellProperty& left = src.GetPropShortly(sl - 1, row);
            const TCellEdgeStyle style = left.GetREdgeStyle();
            const TColor color = left.GetREdgeColor();
            Ref<ICellProperty> p = GetCellProp(dl, row - st + dt);
            p->SetLEdgeStyle(style);
            p->SetLEdgeColor(color);
        }
    DoAfterPropChange(dl, dt, r, b);
}

void TGridCellPropMatrix::ClearProp(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    bool canChange = true;
    DoBeforePropChange(left, top, right, bottom, nullptr, canChange);
    if (!canChange) return;
    // Stops before any record is touched if the block would clear only part of a merged field.
    CheckWholeFields(left, top, right, bottom);
    SeparateBlock(TCellAxis::Col, left, right);
    SeparateBlock(TCellAxis::Row, top, bottom);
    // Lines of the block that share storage are cleared once.
    TCommonArray cols, rows;
    // Taken after both separations, so that the offsets lead to the block's own records and not to
    // ones shared with lines outside it. A row item plus a column item is the address of one
    // record.
    FStorage->ColAxis()->GetOffsets(left, right, cols);
    FStorage->RowAxis()->GetOffsets(top, bottom, rows);
    for (int32_t i = 0; i < rows.Count(); ++i)
        for (int32_t j = 0; j < cols.Count(); ++j)
            TCellProp::Clear(*reinterpret_cast<TGcpRec*>(uintptr_t(rows.Items(i)) + uintptr_t(cols.Items(j))));
    DoAfterPropChange(left, top, right, bottom);
}
