/*
 * Sets up, copies, loads and saves the cell records together with the tables they index, and wraps
 * the change and merge events. Records hold table indexes, so storage and tables have to be
 * replaced as a pair, as Assign and LoadFromStream do. Loading builds everything in local objects,
 * checks the storage and its merge links, and then moves the result into the members. None of
 * Reset, Assign, loading or saving fires an event or touches FModified; the after-event methods
 * set it.
 */
#include "grid/cells/CellPropMatrix.h"

#include "grid/cells/GridCellError.h"

#include <vector>

namespace {

constexpr TColor SysWindow = 0xFF000005;
constexpr TColor SysBtnFace = 0xFF00000F;
constexpr TColor SysWindowText = 0xFF000008;

// The links are the low four bits of the record's first byte: 1 left, 2 right, 4 up, 8 down. A
// byte of 0x1A gives 0x0A, right and down, as at the top left corner of a field.
uint8_t LinksAt(const TShareStoreMatrix& m, int32_t c, int32_t r) { return *m.GetElemPtr(c, r) & 0x0F; }

} // namespace

TGridCellPropMatrix::TGridCellPropMatrix() : FStorage(std::make_unique<TShareStoreMatrix>(int32_t(sizeof(TGcpRec)))) {
    FFontPallette.SetDftColor(SysWindowText);
    FBackPallette.SetDftColor(SysWindow);
    // Two scratch properties, so that reading a cell through one does not disturb the new record
    // that the other carries to the before-change listeners.
    FShortlyProp = Ref<TSimpleCellProperty>::Adopt(new TSimpleCellProperty);
    FParamBuffer = Ref<TSimpleCellProperty>::Adopt(new TSimpleCellProperty);
    ShareTables(*FShortlyProp);
    ShareTables(*FParamBuffer);
}

void TGridCellPropMatrix::ShareTables(TCellProperty& prop) {
    // Properties keep the addresses of these members. The tables are therefore refilled or
    // assigned in place, and a property handed out earlier sees the new contents.
    prop.SetFontDict(&FFontDict);
    prop.SetFontSizeTable(&FFontSizeTable);
    prop.SetFontPallette(&FFontPallette);
    prop.SetBackPallette(&FBackPallette);
    prop.SetEdgePallette(&FEdgePallette);
}

TGridCellPropMatrix::~TGridCellPropMatrix() = default;

void TGridCellPropMatrix::Reset(int32_t colCount, int32_t rowCount) {
    // Counts include the header line, so 2 x 2 is the smallest matrix: one header and one cell
    // each way.
    VT_ASSERT(colCount > 1 && rowCount > 1);
    FShortlyProp->Reset();
    FParamBuffer->Reset();
    FStorage->Reset(colCount, rowCount);
    // A loaded stream may have left shorter tables; a new matrix has them whole again.
    FFontDict = TFontNameDict();
    FFontSizeTable = TFontSizeDict();
    FBackPallette.SetCount(TGridCellPallette::DefaultCount);
    FFontPallette.SetCount(TGridCellPallette::DefaultCount);
    FEdgePallette.SetCount(TCellEdgePallette::DefaultCount);
    FFontDict.Reset();
    FFontSizeTable.Reset();
    FBackPallette.Reset();
    FFontPallette.Reset();
    FEdgePallette.Reset();
    // The defaults come last, after the tables have been reset, so that the resets cannot undo
    // them.
    SetDftFontName(L"宋体");
    SetDftFontSize(9);
    SetDftFontColor(SysWindowText);
    SetDftBackColor(SysWindow);
}

void TGridCellPropMatrix::Assign(const TGridCellPropMatrix& source) {
    if (&source == this) return;
    FStorage->Assign(*source.FStorage);
    // The copied records carry the source's indexes and mean nothing without its tables.
    AssignDictTables(source);
}

void TGridCellPropMatrix::AssignDictTables(const TGridCellPropMatrix& source) {
    // Replaces the tables whole: records that stay in this matrix would from now on be read
    // against the source's entries. Use it only when the records are replaced too, or as CopyProp
    // does when the block covers all but the headers.
    FFontDict.Assign(source.FFontDict);
    FFontSizeTable.Assign(source.FFontSizeTable);
    FBackPallette.Assign(source.FBackPallette);
    FFontPallette.Assign(source.FFontPallette);
    FEdgePallette.Assign(source.FEdgePallette);
}

void TGridCellPropMatrix::AssignUnusedDictTables(const TGridCellPropMatrix& source) {
    // For a copy into part of the matrix, where the remaining cells go on using the tables already
    // here.
    FFontDict.AssignUnused(source.FFontDict);
    FFontSizeTable.AssignUnused(source.FFontSizeTable);
    FBackPallette.AssignUnused(source.FBackPallette);
    FFontPallette.AssignUnused(source.FFontPallette);
    FEdgePallette.AssignUnused(source.FEdgePallette);
}

void TGridCellPropMatrix::LoadFromStream(TStream& stream, int32_t colCount, int32_t rowCount) {
    // The read order below is the write order of SaveToStream; a change to one needs the same
    // change in the other.
    if (stream.ReadValue<int32_t>() != StreamVersion) throw EGridCell(UnknownDataFormat);
    // Everything is read into fresh tables first, so that a refused stream changes nothing.
    auto storage = std::make_unique<TShareStoreMatrix>(int32_t(sizeof(TGcpRec)));
    storage->LoadFromStream(stream);
    if (storage->ElemSize() != int32_t(sizeof(TGcpRec)) || storage->ColCount() < 2 || storage->RowCount() < 2)
        throw EGridCell(UnknownDataFormat);
    // A count of 0 or less is not compared. A stream of 6 columns loaded with colCount 5 raises
    // the mismatch error, which callers can tell from an unknown format.
    if ((colCount > 0 && storage->ColCount() != colCount) || (rowCount > 0 && storage->RowCount() != rowCount))
        throw EGridCellCountMismatch(L"读数据错误，行列数不相符");
    // A snapshot that keeps fields cut at its border (undo data) has no whole fields to check.
    if (FCheckConjection) CheckMergeLinks(*storage);
    TFontNameDict fontDict;
    fontDict.LoadFromStream(stream);
    TFontSizeDict sizes;
    sizes.LoadFromStream(stream);
    TGridCellPallette fontPallette, backPallette;
    TCellEdgePallette edgePallette;
    // A palette takes the stored count; a count unlike the current one starts from the defaults.
    fontPallette.SetCount(FFontPallette.GetCount());
    backPallette.SetCount(FBackPallette.GetCount());
    edgePallette.SetCount(FEdgePallette.GetCount());
    fontPallette.LoadFromStream(stream, TGridCellPallette::DefaultCount);
    backPallette.LoadFromStream(stream, TGridCellPallette::DefaultCount);
    edgePallette.LoadFromStream(stream, TGridCellPallette::DefaultCount);
    // An edge palette that begins with these two values is not kept; it is replaced by a full
    // default one. The count is set first so that Reset works on the whole length.
    if (edgePallette.GetCount() > 1 && edgePallette.GetColor(0) == UnusedColor &&
        edgePallette.GetColor(1) == 0x1FFFFFFF) {
        edgePallette.SetCount(TCellEdgePallette::DefaultCount);
        edgePallette.Reset();
    }

    // The stream has been read and checked by now, and the members change only from here on. The
    // old storage is freed, so references obtained from PropAt before the load are no longer
    // valid.
    FStorage = std::move(storage);
    FFontDict = std::move(fontDict);
    FFontSizeTable = std::move(sizes);
    FFontPallette.Assign(fontPallette);
    FBackPallette.Assign(backPallette);
    FEdgePallette.Assign(edgePallette);
    // Slots 0 and 1 of the back and font palettes are set here whatever the stream held in them.
    FBackPallette.SetColor(0, SysWindow);
    FBackPallette.SetColor(1, SysBtnFace);
    FFontPallette.SetColor(0, SysWindowText);
    FFontPallette.SetColor(1, SysBtnFace);
}

void TGridCellPropMatrix::SaveToStream(TStream& stream) {
    // LoadFromStream tests this number before reading anything else and refuses any other.
    stream.WriteValue(StreamVersion);
    FStorage->SaveToStream(stream);
    FFontDict.SaveToStream(stream);
    FFontSizeTable.SaveToStream(stream);
    FFontPallette.SaveToStream(stream);
    FBackPallette.SaveToStream(stream);
    FEdgePallette.SaveToStream(stream);
}

void TGridCellPropMatrix::DoAfterPropChange(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Set before the handler runs, so the handler already sees the matrix as modified and may
    // reset the flag itself.
    FModified = true;
    if (AfterPropChange) AfterPropChange(this, left, top, right, bottom);
    FUndoAction.reset();
}

void TGridCellPropMatrix::DoBeforePropChange(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                             ICellProperty* prop, bool& canChange) {
    // Without a listener canChange keeps the caller's value, so the change goes ahead. The
    // property is null for block changes such as CopyProp and ClearProp, where no single new
    // record exists.
    if (BeforePropChange) BeforePropChange(this, left, top, right, bottom, prop, canChange);
}

void TGridCellPropMatrix::DoAfterMergeCells(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    FModified = true;
    if (AfterMergeCells) AfterMergeCells(this, left, top, right, bottom);
    // The handler above is the last chance to take the action with TakeUndoAction.
    FUndoAction.reset();
}

void TGridCellPropMatrix::DoBeforeMergeCells(int32_t left, int32_t top, int32_t right, int32_t bottom, bool& doMerge) {
    // A listener refuses by clearing doMerge; with none attached the caller's value stands.
    if (BeforeMergeCells) BeforeMergeCells(this, left, top, right, bottom, doMerge);
}

void TGridCellPropMatrix::DoAfterUnMergeCells(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    FModified = true;
    if (AfterUnMergeCells) AfterUnMergeCells(this, left, top, right, bottom);
    FUndoAction.reset();
}

void TGridCellPropMatrix::DoBeforeUnMergeCells(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                               bool& doUnMerge) {
    if (BeforeUnMergeCells) BeforeUnMergeCells(this, left, top, right, bottom, doUnMerge);
}

// Links must pair up with the neighbour's, stay off the headers and the border, and close every
// corner: two links that meet at a cell at a right angle imply the other two of their square.
void CheckMergeLinks(const TShareStoreMatrix& m) {
    const int32_t cols = m.ColCount(), rows = m.RowCount();
    auto fail = [] { throw EGridCell(UnknownDataFormat); };
    // Rows stored once are looked at once: a row without links, followed by one without, has
    // nothing to check.
    std::vector<int8_t> unitHasLinks; // by row unit: -1 not yet known
    auto rowHasLinks = [&](int32_t r) {
        // Rows that share storage have the same unit number, so a thousand untouched rows are
        // scanned once between them.
        const size_t unit = size_t(m.RowAxis()->Unit(r));
        if (unit >= unitHasLinks.size()) unitHasLinks.resize(unit + 1, -1);
        if (unitHasLinks[unit] < 0) {
            // Starts at 0 so that the loop runs, and stops at the first linked cell.
            unitHasLinks[unit] = 0;
            for (int32_t c = 0; c < cols && !unitHasLinks[unit]; ++c) unitHasLinks[unit] = LinksAt(m, c, r) != 0;
        }
        return unitHasLinks[unit] != 0;
    };
    for (int32_t r = 0; r < rows; ++r) {
        if (!rowHasLinks(r) && (r + 1 == rows || !rowHasLinks(r + 1))) continue;
        for (int32_t c = 0; c < cols; ++c) {
            const uint8_t k = LinksAt(m, c, r);
            // Must come first: it rules out links in column 0 and row 0, so the tests below never
            // look at index -1.
            if (k && (c == 0 || r == 0)) fail();
            // A left link in column 3 needs a right link in column 2 of the same row. In column 1
            // it would reach into the header. The border test stands before the lookup, as in the
            // next three lines, where it also keeps the read inside the matrix.
            if ((k & 1) && (c == 1 || !(LinksAt(m, c - 1, r) & 2))) fail();
            if ((k & 2) && (c == cols - 1 || !(LinksAt(m, c + 1, r) & 1))) fail();
            if ((k & 4) && (r == 1 || !(LinksAt(m, c, r - 1) & 8))) fail();
            if ((k & 8) && (r == rows - 1 || !(LinksAt(m, c, r + 1) & 4))) fail();
            // The square right of and below this cell: all four links, two parallel ones, or none.
            if (c + 1 < cols && r + 1 < rows) {
                // The four sides of the square: top and bottom are the horizontal links of the two
                // rows, left and right the vertical links of the two columns.
                const bool top = k & 2, left = k & 8;
                const bool right = LinksAt(m, c + 1, r) & 8, bottom = LinksAt(m, c, r + 1) & 2;
                const int n = top + left + right + bottom;
                // Top and left alone give n = 2 with top != bottom, an L shape, which is refused.
                // Top and bottom alone are two fields one above the other, and a single link is
                // the border of a field; both pass.
                if (n == 3 || (n == 2 && top != bottom)) fail();
            }
        }
    }
}
