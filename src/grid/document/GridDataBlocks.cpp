// Merged fields, whole-document copies, block copies between documents and clearing of rectangles.
#include <algorithm>

#include "grid/document/RichGridData.h"
#include "runtime/ScopeGuard.h"

namespace {

constexpr const wchar_t* IrregularArea = L"选择区域不规则，无法执行该操作";

// The pointer handed back is not counted: native releases its reference on return, so the result
// is good only while the caller keeps data alive. Null comes back for a null data, for one without
// INativeObject, and for a native object of another type. CopyCells uses it to recognise this very
// document, DoCopyProp to choose between copying records and going through the interface.
TRichGridData* RichOf(IGridData* data) {
    Ref<INativeObject> native;
    if (!data || data->QueryInterface(IidOf<INativeObject>(), reinterpret_cast<void**>(native.Put())) != S_OK)
        return nullptr;
    return dynamic_cast<TRichGridData*>(native->GetNativeObject());
}

} // namespace

// --- merged fields ---

bool TRichGridData::Merge(int Left, int Top, int Right, int Bottom) {
    // Both tests come before RecordChange, so a rectangle out of range or one that cuts through a
    // merged field raises before a change is recorded. Fields lying wholly inside the rectangle
    // pass.
    CheckDataRect(Left, Top, Right, Bottom);
    if (FPropGrid.HasConjection(Left, Top, Right, Bottom)) throw EGridDataError(IrregularArea);
    TGridChange change{TGridChange::Merge};
    change.Rect = {Left, Top, Right, Bottom};
    change.Title = L"区域合并";
    return RecordChange(change, [&] { return FPropGrid.Merge(Left, Top, Right, Bottom); });
}

bool TRichGridData::UnMerge(int Left, int Top, int Right, int Bottom) {
    CheckCell(Left, Top);
    CheckCell(Right, Bottom);
    if (FPropGrid.HasConjection(Left, Top, Right, Bottom)) throw EGridDataError(IrregularArea);
    TGridChange change{TGridChange::UnMerge};
    change.Rect = {Left, Top, Right, Bottom};
    change.Title = L"区域拆分";
    return RecordChange(change, [&] { return FPropGrid.UnMerge(Left, Top, Right, Bottom); });
}

bool TRichGridData::UnMerge(int ColNum, int RowNum) {
    CheckCell(ColNum, RowNum);
    int32_t l, t, r, b;
    // A cell in no field gives false here, and nothing is recorded. Otherwise the whole field's
    // rectangle goes to the other overload, so its test for cut fields is met by this field
    // whichever of its cells was named.
    if (!FPropGrid.GetCellField(ColNum, RowNum, l, t, r, b)) return false;
    return UnMerge(l, t, r, b);
}

// --- whole-document copies ---

Ref<TRichGridData> TRichGridData::Clone() {
    Ref<TRichGridData> copy = NewInstance();
    copy->Assign(*this);
    // This has to come after Assign, which sets FDataModified and FAxisModified on its target; a
    // fresh copy would otherwise count as changed.
    copy->SetModified(false);
    return copy;
}

Ref<TRichGridData> TRichGridData::Clone(int Left, int Top, int Right, int Bottom) {
    CheckDataRect(Left, Top, Right, Bottom);
    Ref<TRichGridData> copy = NewInstance();
    // One column and one row more than the block, for the headers at index 0. Columns 3 to 5 give
    // 5 - 3 + 2 = 4 columns: header 0 and data 1 to 3. The block then fills every data cell of the
    // copy, so the Assign below finds both wholeCols and wholeRows true and brings sizes, property
    // tables and header cells along.
    copy->Reset(Right - Left + 2, Bottom - Top + 2);
    copy->Assign(*this, Left, Top, Right, Bottom, 1, 1);
    return copy;
}

Ref<IGridData> TRichGridData::Duplicate() { return Ref<IGridData>(Clone().Get()); }

void TRichGridData::Assign(TRichGridData& Source) {
    // Without this test the Reset below would empty the source before anything was read from it.
    if (&Source == this) return;
    Reset(Source.FColCount, Source.FRowCount);
    TStateScope pasting(*this, gssPasting);
    TStateScope copying(Source, gssCopying);
    BeginUndo();
    auto end = ScopeExit([&] { EndUndo(); });
    FCols.Dft = Source.FCols.Dft;
    FRows.Dft = Source.FRows.Dft;
    FCols.Sizes.Assign(&Source.FCols.Sizes);
    FRows.Sizes.Assign(&Source.FRows.Sizes);
    // When either side has an outside store, the texts cannot be taken from the two matrices
    // alone, so each goes through GetCellText and SetCellText. Only when neither has one is the
    // matrix copied as a whole.
    if (FCellDataStore || Source.FCellDataStore) {
        for (int c = 0; c < FColCount; ++c)
            for (int r = 0; r < FRowCount; ++r) SetCellText(c, r, Source.GetCellText(c, r));
    } else {
        FDataGrid.Assign(Source.FDataGrid);
    }
    FPropGrid.Assign(Source.FPropGrid);
    for (TCellAxis axis : {TCellAxis::Col, TCellAxis::Row}) {
        // The pointer arrays, the cell pointers and the class and script matrices exist only on
        // demand. Each is made here only if the source has one, so a plain document stays without
        // them.
        const auto& from = Source.AxisData(axis).Ptrs;
        if (from) {
            AxisData(axis).Ptrs = std::make_unique<TCommonArray>();
            AxisData(axis).Ptrs->Assign(from.get());
        }
    }
    if (Source.FCellPtrs) {
        FCellPtrs = std::make_unique<TCommonMatrix>();
        FCellPtrs->Assign(*Source.FCellPtrs);
    }
    for (auto [to, from] : {std::pair{&FClassGrid, &Source.FClassGrid}, std::pair{&FScriptGrid, &Source.FScriptGrid}})
        if (*from) {
            *to = std::make_unique<TStringMatrix>();
            (*to)->Assign(**from);
        }
    // Sizes, texts and records were written straight into their containers above, so the flags are
    // set and listeners told here, once for everything: -1 stands for no single column or row, and
    // the rectangle reaches past any real count.
    FDataModified = FAxisModified = true;
    FEventAgent->AfterColWidthChange(-1, -1);
    FEventAgent->AfterRowHeightChange(-1, -1);
    UpdateCells(0, 0, 0x7FFFFFFF, 0x7FFFFFFF);
}

void TRichGridData::Assign(TRichGridData& Source, int SL, int ST, int SR, int SB, int DL, int DT) {
    Source.CheckDataRect(SL, ST, SR, SB);
    // The target rectangle has the source's extent: SL 5, SR 7 and DL 2 give DR = 2 + 7 - 5 = 4.
    // The document is not enlarged; a block that does not fit is refused by the check below.
    const int DR = DL + SR - SL, DB = DT + SB - ST;
    CheckDataRect(DL, DT, DR, DB);
    // The test is made only while the matrix's own field test is switched on. It must precede the
    // copying, because CopyPropBlock runs with that test off and relies on no field crossing the
    // target's border.
    if (FPropGrid.GetCheckConjection() && FPropGrid.HasConjection(DL, DT, DR, DB)) throw EGridDataError(IrregularArea);
    TStateScope pasting(*this, gssPasting);
    TStateScope copying(Source, gssCopying);
    BeginUndo();
    BeginUpdate();
    auto end = ScopeExit([&] {
        EndUpdate();
        EndUndo();
    });
    // The columns count as whole when the target block covers each data row: with 10 rows, DT must
    // be 1 and DB 9. Widths, header records and column pointers then follow the block. Only the
    // target is judged; the source block may be a part of its columns.
    const bool wholeCols = DT == 1 && DB == FRowCount - 1;
    const bool wholeRows = DL == 1 && DR == FColCount - 1;
    if (wholeCols) {
        for (int i = 0; i <= SR - SL; ++i) FCols.Sizes.SetItems(DL + i, Source.FCols.Sizes.Items(SL + i));
        FEventAgent->AfterColWidthChange(DL, -1);
    }
    if (wholeRows) {
        for (int i = 0; i <= SB - ST; ++i) FRows.Sizes.SetItems(DT + i, Source.FRows.Sizes.Items(ST + i));
        FEventAgent->AfterRowHeightChange(DT, -1);
    }
    if (FCellDataStore || Source.FCellDataStore) {
        for (int c = SL; c <= SR; ++c)
            for (int r = ST; r <= SB; ++r) SetCellText(DL + c - SL, DT + r - ST, Source.GetCellText(c, r));
    } else {
        FDataGrid.CopyCells(Source.FDataGrid, SL, ST, SR, SB, DL, DT);
    }
    {
        FPropEventsOff = true;
        auto on = ScopeExit([&] { FPropEventsOff = false; });
        // The tables are replaced outright only when the target gets new records everywhere: the
        // block, both headers and the corner (0, 0). In the other case cells outside the block
        // keep records that belong to the target's own tables, so the source's are added to them.
        // Either way the tables come before the records that use them.
        if (wholeCols && wholeRows) {
            FPropGrid.AssignDictTables(Source.FPropGrid);
            FPropGrid.SetPropData(0, 0, Source.FPropGrid.PropAt(0, 0));
        } else {
            FPropGrid.AssignUnusedDictTables(Source.FPropGrid);
        }
        CopyPropBlock(Source.FPropGrid, SL, ST, SR, SB, DL, DT);
        if (wholeCols)
            for (int c = SL; c <= SR; ++c) {
                TGcpRec head = Source.FPropGrid.PropAt(c, 0);
                // A line between two cells is kept in the upper one, so the line above the block
                // lies in source row ST - 1. With ST 5 it is in row 4, while at the target the
                // header itself sits directly above the block and must carry it. With ST 1 both
                // are the same cell and nothing changes.
                TCellProp::SetBottomEdge(head, TCellProp::GetBottomEdge(Source.FPropGrid.PropAt(c, ST - 1)));
                FPropGrid.SetPropData(DL + c - SL, 0, head);
            }
        if (wholeRows)
            for (int r = ST; r <= SB; ++r) {
                TGcpRec head = Source.FPropGrid.PropAt(0, r);
                // The same for row headers: the line left of the block is kept in source column SL
                // - 1, and at the target the header is the left neighbour.
                TCellProp::SetRightEdge(head, TCellProp::GetRightEdge(Source.FPropGrid.PropAt(SL - 1, r)));
                FPropGrid.SetPropData(0, DT + r - ST, head);
            }
    }
    // A source without column pointers leaves those of the target as they are.
    if (wholeCols && Source.FCols.Ptrs)
        for (int c = SL; c <= SR; ++c) SetColPtrs(DL + c - SL, Source.GetColPtrs(c));
    if (wholeRows && Source.FRows.Ptrs)
        for (int r = ST; r <= SB; ++r) SetRowPtrs(DT + r - ST, Source.GetRowPtrs(r));
    CopyExtraBlock(Source, SL, ST, SR, SB, DL, DT);
    FDataModified = true;
    UpdateCells(DL, DT, DR, DB);
}

// The matrix's block copy, which also carries the edges above and left of the block. It runs with the
// matrix's field test off: its edge step would refuse to touch a cell above or left of the block that
// belongs to a merged field, after the records were already copied. The caller has tested that no
// field crosses the target's border; links copied from source fields that went on beyond the source
// block are cut here, as the matrix itself does.
void TRichGridData::CopyPropBlock(TGridCellPropMatrix& source, int sl, int st, int sr, int sb, int dl, int dt) {
    const int r = dl + sr - sl, b = dt + sb - st;
    const bool check = FPropGrid.GetCheckConjection();
    FPropGrid.SetCheckConjection(false);
    auto restore = ScopeExit([&] { FPropGrid.SetCheckConjection(check); });
    // The records go in with all their links, so the loops below must follow it: they cut what
    // points out of the block.
    FPropGrid.CopyProp(source, sl, st, sr, sb, dl, dt);
    FPropEventsOff = true;
    auto on = ScopeExit([&] { FPropEventsOff = false; });
    // Reads the record, drops only the links asked for and writes it back, so edges and other
    // properties survive. A corner cell passes through both loops and loses one link in each.
    auto cut = [&](int c, int y, bool lc, bool rc, bool tc, bool bc) {
        TGcpRec rec = FPropGrid.PropAt(c, y);
        if (lc) TCellProp::SetLeftConj(rec, 0);
        if (rc) TCellProp::SetRightConj(rec, 0);
        if (tc) TCellProp::SetTopConj(rec, 0);
        if (bc) TCellProp::SetBottomConj(rec, 0);
        FPropGrid.SetPropData(c, y, rec);
    };
    for (int y = dt; y <= b; ++y) {
        // In a block one column wide the first column is also the last, so both side links go in a
        // single write and the second call is skipped. The rows below are handled alike.
        cut(dl, y, true, dl == r, false, false);
        if (r != dl) cut(r, y, false, true, false, false);
    }
    for (int c = dl; c <= r; ++c) {
        cut(c, dt, false, false, true, dt == b);
        if (b != dt) cut(c, b, false, false, false, true);
    }
}

// Cell values, class and script texts of a block; the target's matrices are made on demand. A store
// that the source lacks holds nothing there, so the target block's values go.
void TRichGridData::CopyExtraBlock(TRichGridData& source, int sl, int st, int sr, int sb, int dl, int dt) {
    if (source.FCellPtrs || FCellPtrs)
        for (int c = sl; c <= sr; ++c)
            for (int r = st; r <= sb; ++r) SetCellPtrs(dl + c - sl, dt + r - st, source.GetCellPtrs(c, r));
    for (auto [to, from] : {std::pair{&FClassGrid, &source.FClassGrid}, std::pair{&FScriptGrid, &source.FScriptGrid}})
        if (*from) {
            // The new matrix gets the size of the document, not of the block, because it is
            // addressed with document indices.
            if (!*to) {
                *to = std::make_unique<TStringMatrix>();
                (*to)->Reset(FColCount, FRowCount);
            }
            (*to)->CopyCells(**from, sl, st, sr, sb, dl, dt);
        } else if (*to) {
            (*to)->ClearCells(dl, dt, dl + sr - sl, dt + sb - st);
        }
}

// --- block copies from any document ---

void TRichGridData::CopyCells(bool doData, bool doProp, IGridData* source, int sl, int st, int sr, int sb, int dl,
                              int dt, bool copyReadOnly) {
    VT_ASSERT(source);
    const int sCols = source->GetColCount(), sRows = source->GetRowCount();
    // Row and column 0 are headers and cannot be copied from. A source of 5 columns allows 1 to 4.
    for (int c : {sl, sr})
        if (c < 1 || c > sCols - 1) RaiseIndexError(TCellAxis::Col, c, sCols - 1);
    for (int r : {st, sb})
        if (r < 1 || r > sRows - 1) RaiseIndexError(TCellAxis::Row, r, sRows - 1);
    CheckDataRect(dl, dt, dl + sr - sl, dt + sb - st);
    // A copy of data alone leaves links untouched, so it may cover part of a merged field.
    if (doProp && FPropGrid.HasConjection(dl, dt, dl + sr - sl, dt + sb - st)) throw EGridCell(PartOfMergedField);
    // Here Rect is the rectangle in the source, while Index and Index2 hold the target's left
    // column and top row. For merging and clearing, Rect lies in this document.
    TGridChange change{TGridChange::Copy};
    change.Source = source;
    change.Rect = {sl, st, sr, sb};
    change.Index = dl;
    change.Index2 = dt;
    change.DoData = doData;
    change.DoProp = doProp;
    change.All = copyReadOnly;
    change.Title = doData && doProp ? L"区域粘贴" : doData ? L"文字粘贴" : L"属性粘贴";
    RecordChange(change, [&] {
        // A copy within the document reads an untouched copy of it: the block written cell by cell may
        // overlap the block read, and the fields of the source are looked up after cells were written.
        Ref<TRichGridData> own;
        // The variable source is redirected to the copy, and own keeps that copy alive until the
        // lambda ends. All steps below, the sizes included, then read the state from before the
        // paste.
        if (RichOf(source) == this) {
            own = Clone();
            source = own.Get();
        }
        TStateScope pasting(*this, gssPasting);
        TStateScope copying(*source, gssCopying);
        BeginUpdate();
        auto end = ScopeExit([&] { EndUpdate(); });
        // Data goes before properties: without copyReadOnly the data step skips target cells that
        // are read-only, and the property step could make cells read-only that were free when the
        // paste began.
        if (doData) DoCopyData(source, sl, st, sr, sb, dl, dt, copyReadOnly);
        if (doProp) DoCopyProp(source, sl, st, sr, sb, dl, dt, copyReadOnly);
        // Whole columns bring their widths along, whole rows their heights.
        auto copySizes = [&](TCellAxis axis, int from, int to, int at) {
            Ref<IGridAxisInfo> sizes = axis == TCellAxis::Col ? source->GetColAxisInfo() : source->GetRowAxisInfo();
            for (int i = from; i <= to; ++i) {
                // An auto-sized column or row arrives as auto-sized; its present size is not fixed
                // at the target.
                if (sizes->GetAutoSize(i))
                    SetAutoSize(axis, at + i - from, true);
                else
                    SetSize(axis, at + i - from, sizes->GetSize(i));
            }
        };
        // Sizes move only when data and properties are both copied. For 10 rows, dt 1 with source
        // rows 3 to 11 gives 1 + 11 - 3 = 9, the last row, so the columns count as whole.
        if (doData && doProp && dt == 1 && dt + sb - st == FRowCount - 1) copySizes(TCellAxis::Col, sl, sr, dl);
        if (doData && doProp && dl == 1 && dl + sr - sl == FColCount - 1) copySizes(TCellAxis::Row, st, sb, dt);
        return true;
    });
}

void TRichGridData::DoCopyData(IGridData* source, int sl, int st, int sr, int sb, int dl, int dt, bool copyReadOnly) {
    for (int c = sl; c <= sr; ++c)
        for (int r = st; r <= sb; ++r) {
            const int tc = dl + c - sl, tr = dt + r - st;
            // The target's cell decides, not the source's: a read-only source cell is still copied
            // into a writable one.
            if (!copyReadOnly && TCellProp::GetReadOnly(FPropGrid.PropAt(tc, tr))) continue;
            EditChangeData(tc, tr, source->GetCellData(c, r), false);
        }
}

void TRichGridData::DoCopyProp(IGridData* source, int sl, int st, int sr, int sb, int dl, int dt, bool copyReadOnly) {
    TRichGridData* rich = RichOf(source);
    // Raw records can be taken only from another document of this kind, and only if no target cell
    // has to be spared. They bring their merge links with them, so no field is made again. In the
    // other cases each cell goes through ICellProperty.
    if (copyReadOnly && rich) {
        FPropGrid.AssignUnusedDictTables(rich->FPropGrid);
        CopyPropBlock(rich->FPropGrid, sl, st, sr, sb, dl, dt);
        return;
    }
    // The target's fields lie wholly inside the block (checked before); they give way to the source's,
    // unless a listener keeps them, and then the fields stay as they are.
    const int dr = dl + sr - sl, db = dt + sb - st;
    bool anyField = false;
    for (int c = dl; c <= dr && !anyField; ++c)
        for (int r = dt; r <= db && !anyField; ++r) anyField = TCellProp::GetMergeMask(FPropGrid.PropAt(c, r)) != 0;
    // True when there was nothing to split or the split succeeded. If it failed, properties and
    // edges are still copied, but the return further down keeps new fields from being laid over
    // the old ones.
    const bool fieldsFree = !anyField || FPropGrid.UnMerge(dl, dt, dr, db);
    for (int c = sl; c <= sr; ++c)
        for (int r = st; r <= sb; ++r) {
            const int tc = dl + c - sl, tr = dt + r - st;
            if (!copyReadOnly && TCellProp::GetReadOnly(FPropGrid.PropAt(tc, tr))) continue;
            Ref<ICellProperty> prop = source->GetCellProp(c, r);
            FPropGrid.SetCellProp(tc, tr, prop.Get());
        }
    CopyOuterEdges(source, sl, st, sr, sb, dl, dt, copyReadOnly);
    if (!fieldsFree) return;
    // Fields of the source whose top-left cell lies in the block are made again at the target.
    for (int c = sl; c <= sr; ++c)
        for (int r = st; r <= sb; ++r) {
            int l, t, rr, b;
            // A field is handled once, at its top-left cell. One that begins left of or above the
            // block is never met that way and is not made at the target.
            if (!source->GetCellField(c, r, l, t, rr, b) || l != c || t != r) continue;
            // A field running out of the block is clipped to it. With source columns 2 to 4 and dl
            // 10, a field over columns 3 to 6 becomes 3 to 4 and is merged at 11 to 12. If a
            // single cell is left, there is nothing to merge.
            rr = std::min(rr, sr);
            b = std::min(b, sb);
            if (rr > l || b > t) FPropGrid.Merge(dl + l - sl, dt + t - st, dl + rr - sl, dt + b - st);
        }
}

// The top edges of the first target row and the left edges of the first target column are those of
// the source block. They live in the cells above and left of the block, which may belong to a merged
// field: the matrix's field test is off while they are written, as a single edge never cuts a field.
void TRichGridData::CopyOuterEdges(IGridData* source, int sl, int st, int sr, int sb, int dl, int dt,
                                   bool copyReadOnly) {
    const bool check = FPropGrid.GetCheckConjection();
    FPropGrid.SetCheckConjection(false);
    auto restore = ScopeExit([&] { FPropGrid.SetCheckConjection(check); });
    // Tests the target cell inside the block whose edge is to be set, not the neighbour that
    // stores the edge.
    auto skipped = [&](int c, int r) { return !copyReadOnly && TCellProp::GetReadOnly(FPropGrid.PropAt(c, r)); };
    for (int c = sl; c <= sr; ++c) {
        const int tc = dl + c - sl;
        if (skipped(tc, dt)) continue;
        Ref<ICellProperty> from = source->GetCellProp(c, st);
        // The setters act on the target's cell directly; there is no step that stores the property
        // afterwards.
        Ref<ICellProperty> to = FPropGrid.GetCellProp(tc, dt);
        to->SetTEdgeStyle(from->GetTEdgeStyle());
        to->SetTEdgeColor(from->GetTEdgeColor());
    }
    for (int r = st; r <= sb; ++r) {
        const int tr = dt + r - st;
        if (skipped(dl, tr)) continue;
        Ref<ICellProperty> from = source->GetCellProp(sl, r);
        Ref<ICellProperty> to = FPropGrid.GetCellProp(dl, tr);
        to->SetLEdgeStyle(from->GetLEdgeStyle());
        to->SetLEdgeColor(from->GetLEdgeColor());
    }
}

void TRichGridData::Copy(IGridData* Source, int SL, int ST, int SR, int SB, int DL, int DT, bool CopyReadOnly) {
    CopyCells(true, true, Source, SL, ST, SR, SB, DL, DT, CopyReadOnly);
}

void TRichGridData::CopyData(IGridData* Source, int SL, int ST, int SR, int SB, int DL, int DT, bool CopyReadOnly) {
    CopyCells(true, false, Source, SL, ST, SR, SB, DL, DT, CopyReadOnly);
}

void TRichGridData::CopyProp(IGridData* Source, int SL, int ST, int SR, int SB, int DL, int DT, bool CopyReadOnly) {
    CopyCells(false, true, Source, SL, ST, SR, SB, DL, DT, CopyReadOnly);
}

// --- clearing; header cells included ---

void TRichGridData::ClearCells(bool doData, bool doProp, int left, int top, int right, int bottom, bool clearReadOnly) {
    CheckCell(left, top);
    CheckCell(right, bottom);
    // Only clearing properties dissolves fields, so a clear of data alone may cover part of one.
    if (doProp && FPropGrid.HasConjection(left, top, right, bottom)) throw EGridDataError(PartOfMergedField);
    TGridChange change{TGridChange::Clear};
    change.Rect = {left, top, right, bottom};
    change.DoData = doData;
    change.DoProp = doProp;
    change.All = clearReadOnly;
    change.Title = doData && doProp ? L"区域清除" : doData ? L"文字清除" : L"属性清除";
    RecordChange(change, [&] {
        TStateScope clearing(*this, gssClearing);
        BeginUpdate();
        auto end = ScopeExit([&] { EndUpdate(); });
        // Without clearReadOnly the property step leaves read-only cells as they are, so the data
        // step after it still recognises and spares them.
        if (doProp) DoClearProp(left, top, right, bottom, clearReadOnly);
        if (doData) DoClearData(left, top, right, bottom, clearReadOnly);
        return true;
    });
}

void TRichGridData::DoClearData(int left, int top, int right, int bottom, bool clearReadOnly) {
    for (int c = left; c <= right; ++c)
        for (int r = top; r <= bottom; ++r)
            if (clearReadOnly || !TCellProp::GetReadOnly(FPropGrid.PropAt(c, r))) SetCellData(c, r, String());
}

void TRichGridData::DoClearProp(int left, int top, int right, int bottom, bool clearReadOnly) {
    // The whole rectangle can go in one call, since ClearCells has already refused one that cuts a
    // field.
    if (clearReadOnly) {
        FPropGrid.ClearProp(left, top, right, bottom);
        return;
    }
    // A merged field is cleared (and so dissolved) whole, at its top-left cell, and only when none of
    // its cells is read-only; clearing its cells one by one would cut it.
    for (int c = left; c <= right; ++c)
        for (int r = top; r <= bottom; ++r) {
            const TGridField f = FPropGrid.GetCellField(c, r);
            // A field over (2, 3) to (4, 5) is met nine times but acted on only at (2, 3). It lies
            // wholly inside the rectangle, as ClearCells has tested.
            if (f.Left != c || f.Top != r) continue;
            bool readOnly = false;
            for (int fc = f.Left; fc <= f.Right && !readOnly; ++fc)
                for (int fr = f.Top; fr <= f.Bottom && !readOnly; ++fr)
                    readOnly = TCellProp::GetReadOnly(FPropGrid.PropAt(fc, fr));
            if (!readOnly) FPropGrid.ClearProp(f.Left, f.Top, f.Right, f.Bottom);
        }
}

void TRichGridData::Clear(int Left, int Top, int Right, int Bottom, bool ClearReadOnly) {
    ClearCells(true, true, Left, Top, Right, Bottom, ClearReadOnly);
}

void TRichGridData::ClearData(int Left, int Top, int Right, int Bottom, bool ClearReadOnly) {
    ClearCells(true, false, Left, Top, Right, Bottom, ClearReadOnly);
}

void TRichGridData::ClearProp(int Left, int Top, int Right, int Bottom, bool ClearReadOnly) {
    ClearCells(false, true, Left, Top, Right, Bottom, ClearReadOnly);
}

Ref<TRichGridData> TRichGridData::SnapshotBlock(int Left, int Top, int Right, int Bottom) {
    // Unlike Clone of a rectangle, this accepts header cells and keeps only texts and property
    // records, without sizes or pointers. The block starts at (1, 1) in the copy wherever it came
    // from: with Left 0, header column 0 lands in column 1.
    CheckCell(Left, Top);
    CheckCell(Right, Bottom);
    Ref<TRichGridData> copy = NewInstance();
    copy->Reset(Right - Left + 2, Bottom - Top + 2);
    copy->FPropEventsOff = true;
    auto on = ScopeExit([&] { copy->FPropEventsOff = false; });
    // The tables must be there before the records are set. The new document has no records of its
    // own to keep, so they are taken over whole.
    copy->FPropGrid.AssignDictTables(FPropGrid);
    for (int c = Left; c <= Right; ++c)
        for (int r = Top; r <= Bottom; ++r) {
            copy->SetCellText(c - Left + 1, r - Top + 1, GetCellText(c, r));
            copy->FPropGrid.SetPropData(c - Left + 1, r - Top + 1, FPropGrid.PropAt(c, r));
        }
    copy->SetModified(false);
    return copy;
}

// The snapshot's data cells (1, 1) on hold the rectangle from (Left, Top); the records go back as they
// were, links included, since a clear never cuts a field.
void TRichGridData::RestoreBlock(TRichGridData& Snapshot, int Left, int Top) {
    // Undoes the sizing in SnapshotBlock: columns 3 to 5 gave a snapshot of 4 columns, and 3 + 4 -
    // 2 = 5 is the right border again.
    const int right = Left + Snapshot.FColCount - 2, bottom = Top + Snapshot.FRowCount - 2;
    CheckCell(Left, Top);
    CheckCell(right, bottom);
    BeginUndo();
    BeginUpdate();
    auto end = ScopeExit([&] {
        EndUpdate();
        EndUndo();
    });
    // The document's other cells still use its present tables, so the snapshot's are added, not
    // put in their place, and before the records that need them.
    FPropGrid.AssignUnusedDictTables(Snapshot.FPropGrid);
    {
        FPropEventsOff = true;
        auto on = ScopeExit([&] { FPropEventsOff = false; });
        for (int c = Left; c <= right; ++c)
            for (int r = Top; r <= bottom; ++r) {
                SetCellText(c, r, Snapshot.GetCellText(c - Left + 1, r - Top + 1));
                FPropGrid.SetPropData(c, r, Snapshot.FPropGrid.PropAt(c - Left + 1, r - Top + 1));
            }
    }
    UpdateCells(Left, Top, right, bottom);
}
