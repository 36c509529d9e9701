// Range properties of the matrix: reading a rectangle's values and differences, and writing a change
// into every cell of a rectangle with the edges around and inside it.
#include "grid/cells/CellPropMatrix.h"
#include "grid/cells/CellPropUndo.h"
#include "grid/cells/GridCellError.h"

namespace {

// Position in the mask of the byte that carries the right edge. WithoutBytes zeroes it wherever
// the outer border is written separately.
constexpr int RightEdgeByte = 13;
constexpr int BottomEdgeByte = 14;

// The edge of a neighbour differs from what the range property holds.
void CompareEdge(TEdgeData& edge, uint32_t color, uint32_t style) {
    // The flags are only ever raised here, so calls for many neighbours add up: one that differs
    // is enough, and later equal ones don't take it back. The edge's own values stay as the
    // reference.
    if (color != edge.Color) edge.ColorDiffer = true;
    if (style != edge.Style) edge.StyleDiffer = true;
}

bool AnyBit(const TGcpRec& rec) { return rec.IntData[0] | rec.IntData[1] | rec.IntData[2] | rec.IntData[3]; }

// Works on a copy, because the full mask is still needed for the cells that aren't on the last
// column or row.
TGcpRec WithoutBytes(const TGcpRec& mask, bool right, bool bottom) {
    TGcpRec m = mask;
    if (right) m.SetByteData(RightEdgeByte, 0);
    if (bottom) m.SetByteData(BottomEdgeByte, 0);
    return m;
}

// Colour and style are flagged separately, so a change of colour alone leaves the style of each
// cell as it was.
void PutREdge(TGcpRec& rec, const TEdgeData& edge) {
    if (edge.ColorModify) TCellProp::SetREdgeColor(rec, edge.Color);
    if (edge.StyleModify) TCellProp::SetREdgeStyle(rec, edge.Style);
}

void PutBEdge(TGcpRec& rec, const TEdgeData& edge) {
    if (edge.ColorModify) TCellProp::SetBEdgeColor(rec, edge.Color);
    if (edge.StyleModify) TCellProp::SetBEdgeStyle(rec, edge.Style);
}

} // namespace

// The callbacks hold a plain pointer to this matrix, which therefore has to outlive any use of
// them. OnChange stays unset here: the GetCellsProp overloads add it, while the undo action takes
// its property without it.
Ref<TGridCellsProperty> TGridCellPropMatrix::NewCellsProp() {
    auto prop = Ref<TGridCellsProperty>::Adopt(new TGridCellsProperty());
    ShareTables(*prop);
    prop->OnGetPropData = [this](const TGridField& f, TGcpRec& p, TGcpRec* m, TEdgeData& l, TEdgeData& t, TEdgeData& h,
                                 TEdgeData& v) { GetCellsPropData(f, p, m, l, t, h, v); };
    prop->OnSetPropData = [this](const TGridField& f, TGcpRec& p, TGcpRec* m, TEdgeData& l, TEdgeData& t, TEdgeData& h,
                                 TEdgeData& v) { SetCellsPropData(f, p, m, l, t, h, v); };
    return prop;
}

Ref<ICellsProperty> TGridCellPropMatrix::GetCellsProp(IGridRange* range) {
    Ref<TGridCellsProperty> prop = NewCellsProp();
    prop->OnChange = [this](TGridCellsProperty& sender) { CellsPropChanged(sender); };
    prop->SetRange(range);
    return Ref<ICellsProperty>(static_cast<ICellsProperty*>(prop.Get()));
}

Ref<ICellsProperty> TGridCellPropMatrix::GetCellsProp(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // The corners are tested before anything is made.
    (void)PropAt(left, top);
    (void)PropAt(right, bottom);
    Ref<TGridCellsProperty> prop = NewCellsProp();
    prop->OnChange = [this](TGridCellsProperty& sender) { CellsPropChanged(sender); };
    prop->GetRange()->SetField(left, top, right, bottom);
    prop->Refresh();
    return Ref<ICellsProperty>(static_cast<ICellsProperty*>(prop.Get()));
}

void TGridCellPropMatrix::CellsPropChanged(TGridCellsProperty& sender) {
    // A write of link bits is refused before any rectangle is written when one of them cuts a field.
    if ((sender.ModifyFlag().ByteData(0) & 0x0F) && FCheckConjection) {
        Ref<IGridRange> range = sender.GetRange();
        for (int i = 0; i < range->GetCount(); ++i) {
            TGridField f;
            // Empty or reversed rectangles are skipped, so HasConjection gets ordered bounds.
            if (range->GetField(i, f) && f.Left <= f.Right && f.Top <= f.Bottom &&
                HasConjection(f.Left, f.Top, f.Right, f.Bottom))
                throw EGridCell(PartOfMergedField);
        }
    }
    // The action copies the old records in its constructor, so it has to be built before the
    // write. It also comes after the check above: a refused change leaves the previous undo action
    // in place.
    if (FSaveUndo) FUndoAction = std::make_unique<TCellPropsEditUndoAction>(*this, sender);
}

// Works in two modes. Without cellFlag it fetches reference values from the first cell and the
// borders. With cellFlag it compares the whole rectangle with the values already in cellProp and
// the edges, and collects the differences in the mask and the Differ flags.
void TGridCellPropMatrix::GetCellsPropData(const TGridField& field, TGcpRec& cellProp, TGcpRec* cellFlag,
                                           TEdgeData& leftEdge, TEdgeData& topEdge, TEdgeData& horzEdge,
                                           TEdgeData& vertEdge) {
    const int32_t l = field.Left, t = field.Top, r = field.Right, b = field.Bottom;
    // A rectangle outside the grid leaves every argument as the caller passed it.
    if (l < 0 || t < 0 || r < l || b < t || r >= GetColCount() || b >= GetRowCount()) return;
    if (!cellFlag) {
        cellProp = PropAt(l, t);
        // A cell stores only its right and bottom edges, so the left border is read from the
        // column before. At column 0 there is no such column and leftEdge keeps its values.
        if (l > 0) {
            leftEdge.Color = uint16_t(TCellProp::GetREdgeColor(PropAt(l - 1, t)));
            leftEdge.Style = uint8_t(TCellProp::GetREdgeStyle(PropAt(l - 1, t)));
        }
        if (t > 0) {
            topEdge.Color = uint16_t(TCellProp::GetBEdgeColor(PropAt(l, t - 1)));
            topEdge.Style = uint8_t(TCellProp::GetBEdgeStyle(PropAt(l, t - 1)));
        }
        // horzEdge stands for the rectangle's outer right border and vertEdge for its outer bottom
        // border; both are sampled at one cell here.
        horzEdge.Color = uint16_t(TCellProp::GetREdgeColor(PropAt(r, t)));
        horzEdge.Style = uint8_t(TCellProp::GetREdgeStyle(PropAt(r, t)));
        vertEdge.Color = uint16_t(TCellProp::GetBEdgeColor(PropAt(l, b)));
        vertEdge.Style = uint8_t(TCellProp::GetBEdgeStyle(PropAt(l, b)));
        return;
    }
    TGcpRec& mask = *cellFlag;
    if (l > 0)
        for (int32_t row = t; row <= b; ++row) {
            const TGcpRec& rec = PropAt(l - 1, row);
            CompareEdge(leftEdge, TCellProp::GetREdgeColor(rec), TCellProp::GetREdgeStyle(rec));
        }
    if (t > 0)
        for (int32_t col = l; col <= r; ++col) {
            const TGcpRec& rec = PropAt(col, t - 1);
            CompareEdge(topEdge, TCellProp::GetBEdgeColor(rec), TCellProp::GetBEdgeStyle(rec));
        }
    // The cells are visited in four groups, so that edges on the outer border go to horzEdge and
    // vertEdge and not into the mask. For columns 2 to 4 and rows 1 to 3, this loop takes columns
    // 2 and 3 in rows 1 and 2, the next two loops take two cells each, and the corner (4, 3) makes
    // nine. A single cell is handled by the corner step alone.
    for (int32_t col = l; col < r; ++col)
        for (int32_t row = t; row < b; ++row) TCellProp::CompareAndFlag(PropAt(col, row), cellProp, mask);
    for (int32_t row = t; row < b; ++row) {
        const TGcpRec& rec = PropAt(r, row);
        TCellProp::CompareAndFlagNoREdge(rec, cellProp, mask);
        CompareEdge(horzEdge, TCellProp::GetREdgeColor(rec), TCellProp::GetREdgeStyle(rec));
    }
    for (int32_t col = l; col < r; ++col) {
        const TGcpRec& rec = PropAt(col, b);
        TCellProp::CompareAndFlagNoBEdge(rec, cellProp, mask);
        CompareEdge(vertEdge, TCellProp::GetBEdgeColor(rec), TCellProp::GetBEdgeStyle(rec));
    }
    const TGcpRec& corner = PropAt(r, b);
    TCellProp::CompareAndFlagNoEdge(corner, cellProp, mask);
    CompareEdge(horzEdge, TCellProp::GetREdgeColor(corner), TCellProp::GetREdgeStyle(corner));
    CompareEdge(vertEdge, TCellProp::GetBEdgeColor(corner), TCellProp::GetBEdgeStyle(corner));
}

// Runs in a fixed order: checks, the event that may refuse, splitting of shared storage, then the
// writes. A refusal or an exception from the checks thus comes before any cell has changed.
void TGridCellPropMatrix::SetCellsPropData(const TGridField& field, TGcpRec& cellProp, TGcpRec* maskPtr,
                                           TEdgeData& leftEdge, TEdgeData& topEdge, TEdgeData& horzEdge,
                                           TEdgeData& vertEdge) {
    const int32_t l = field.Left, t = field.Top, r = field.Right, b = field.Bottom;
    if (l < 0 || t < 0 || r < l || b < t || r >= GetColCount() || b >= GetRowCount()) return;
    const TGcpRec mask = maskPtr ? *maskPtr : TGcpRec{};
    // Writing link bits into part of a merged field would leave it no rectangle.
    if ((mask.ByteData(0) & 0x0F) && FCheckConjection && HasConjection(l, t, r, b)) throw EGridCell(PartOfMergedField);
    FParamBuffer->ResetExtraColors();
    FParamBuffer->SetPropData(cellProp);
    bool canChange = true;
    DoBeforePropChange(l, t, r, b, FParamBuffer.Get(), canChange);
    if (!canChange) return;

    // The left border is written into column l - 1, so at column 0 the request is dropped; the
    // same goes for the top border at row 0.
    const bool leftModified = l > 0 && (leftEdge.ColorModify || leftEdge.StyleModify);
    const bool topModified = t > 0 && (topEdge.ColorModify || topEdge.StyleModify);
    const bool rightModified = horzEdge.ColorModify || horzEdge.StyleModify;
    const bool bottomModified = vertEdge.ColorModify || vertEdge.StyleModify;
    if (AnyBit(mask)) {
        // The last column and row take other edge bytes than the lines before them.
        SeparateBlock(TCellAxis::Col, l, r);
        SeparateBlock(TCellAxis::Row, t, b);
        AxisOf(TCellAxis::Col).Segregate(r);
        AxisOf(TCellAxis::Row).Segregate(b);
    }
    // Each border splits its own storage, since it may be the only change and the block above may
    // not have run. Without the row split, rows outside t to b that share storage would take the
    // edge too.
    if (leftModified) {
        AxisOf(TCellAxis::Col).Segregate(l - 1);
        SeparateBlock(TCellAxis::Row, t, b);
    }
    if (rightModified) {
        AxisOf(TCellAxis::Col).Segregate(r);
        SeparateBlock(TCellAxis::Row, t, b);
    }
    if (topModified) {
        SeparateBlock(TCellAxis::Col, l, r);
        AxisOf(TCellAxis::Row).Segregate(t - 1);
    }
    if (bottomModified) {
        SeparateBlock(TCellAxis::Col, l, r);
        AxisOf(TCellAxis::Row).Segregate(b);
    }
    if (leftModified)
        for (int32_t row = t; row <= b; ++row) PutREdge(RecAt(l - 1, row), leftEdge);
    if (topModified)
        for (int32_t col = l; col <= r; ++col) PutBEdge(RecAt(col, t - 1), topEdge);
    if (AnyBit(mask)) {
        // Uses the same four groups as the comparison in GetCellsPropData, here with a mask for
        // each group.
        for (int32_t col = l; col < r; ++col)
            for (int32_t row = t; row < b; ++row) TCellProp::MaskAssign(RecAt(col, row), cellProp, mask);
        // Edge bits in the mask reach only the lines inside the rectangle. With columns 2 to 4, a
        // right edge in the mask is written to columns 2 and 3, while column 4 gets its right edge
        // only from horzEdge.
        const TGcpRec noRight = WithoutBytes(mask, true, false), noBottom = WithoutBytes(mask, false, true),
                      noEdge = WithoutBytes(mask, true, true);
        for (int32_t row = t; row < b; ++row) TCellProp::MaskAssign(RecAt(r, row), cellProp, noRight);
        for (int32_t col = l; col < r; ++col) TCellProp::MaskAssign(RecAt(col, b), cellProp, noBottom);
        TCellProp::MaskAssign(RecAt(r, b), cellProp, noEdge);
    }
    // Runs through row b, so the corner, which was masked without either edge, gets its right edge
    // here and its bottom edge in the next loop.
    if (rightModified)
        for (int32_t row = t; row <= b; ++row) PutREdge(RecAt(r, row), horzEdge);
    if (bottomModified)
        for (int32_t col = l; col <= r; ++col) PutBEdge(RecAt(col, b), vertEdge);
    DoAfterPropChange(l, t, r, b);
}
