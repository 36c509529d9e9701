/*
 * Works as a cursor holding a private copy of one document cell: its merged field, its property
 * record and, once asked for, its text. SetToCell and Refresh fill the copy, setters change it and
 * mark what changed, and UpdatePropData carries the differences back to the document. DataFlag and
 * MergeFlag share one scheme: 0 is not loaded, 1 is loaded, 2 is changed and waiting to be
 * written. OffsetCoordinate cuts the tie to the document cell, after which the cursor lives on its
 * copy. The cursors at the end differ in showing the record or text as listeners convert it.
 */
#include "grid/document/RichGridCell.h"

#include "common/text/NumberText.h"
#include "grid/celldata/CellDataTypes.h"
#include "grid/document/RichGridData.h"
#include "runtime/ScopeGuard.h"
#include "ui/pictures/Picture.h"

namespace {

constexpr const wchar_t* CellMoved = L"单元格已经位移，所需操作不支持";
constexpr const wchar_t* CannotChangeNow = L"该属性此时不能修改";

// The link bits stay the document's: a field changes only through Merge and UnMerge.
constexpr uint32_t LinkBits = 0x0F;
constexpr int RightEdgeByte = 13;
constexpr int BottomEdgeByte = 14;

} // namespace

TRichGridCell::TRichGridCell() { FCellProp = &FPropData; }

TRichGridCell::~TRichGridCell() = default;

void TRichGridCell::SetGridData(TRichGridData* Value) {
    FGridData = Value;
    // The copy belongs to the former document and is dropped before the new tables are attached.
    // With a null document the cursor stays empty.
    Reset();
    if (!Value) return;
    TGridCellPropMatrix& m = Value->PropGrid();
    SetFontDict(&m.FontDict());
    SetFontSizeTable(&m.FontSizeTable());
    SetFontPallette(&m.FontPallette());
    SetBackPallette(&m.BackPallette());
    SetEdgePallette(&m.EdgePallette());
}

HRESULT TRichGridCell::QueryMore(REFIID iid, void** out) {
    if (IsEqualIID(iid, IidOf<IGridCell>()))
        *out = static_cast<IGridCell*>(this);
    else if (IsEqualIID(iid, IidOf<ICellDataStore>()))
        *out = static_cast<ICellDataStore*>(this);
    else if (IsEqualIID(iid, IidOf<ICellContentsDrawer>()))
        *out = static_cast<ICellContentsDrawer*>(this);
    // This test relies on the output being null on entry, as none of the branches above clears it.
    if (*out) {
        AddRef();
        return S_OK;
    }
    if (!FGridData) return E_NOINTERFACE;
    // Other interfaces are looked for on the cell's data processor, so what a cell answers depends
    // on its data type.
    Ref<ICellDataProcessor> data = CreateCellData();
    return data ? data->QueryInterface(iid, out) : E_NOINTERFACE;
}

void TRichGridCell::CheckNotMoved() const {
    // After OffsetCoordinate the numbers no longer name the cell the copy came from, so reading or
    // writing the document with them would hit a different cell.
    if (FCellFlag.CoordMoved) throw EGridDataError(CellMoved);
}

void TRichGridCell::CheckDocument() const {
    if (!FGridData) throw EGridDataError(L"方法没有实现或不支持");
}

// --- placing and loading ---

void TRichGridCell::SetToCell(int ColNum, int RowNum) {
    CheckDocument();
    CheckNotMoved();
    (void)FGridData->GetCellField(ColNum, RowNum); // the document's index errors
    // Stored after the call above has accepted the pair, so a refused position leaves the cursor
    // on its old cell.
    FColNum = ColNum;
    FRowNum = RowNum;
    Refresh();
}

void TRichGridCell::SetColNum(int Value) {
    if (Value != FColNum) SetToCell(Value, FRowNum);
}

void TRichGridCell::SetRowNum(int Value) {
    if (Value != FRowNum) SetToCell(FColNum, Value);
}

void TRichGridCell::LoadRecord() {
    TGridCellPropMatrix& m = FGridData->PropGrid();
    const TGridField& f = FCellField;
    // The properties of a merged field are those of its top-left cell, whichever of its cells the
    // cursor stands on.
    FPropData = m.PropAt(f.Left, f.Top);
    // A field's outer right and bottom edges are those of its last column and row.
    if (f.Right > f.Left) {
        // The right edge is read in the cursor's own row and the bottom edge in its own column.
        // For a field of columns 2 to 4 and rows 5 to 7 with the cursor at (3, 6), they come from
        // (4, 6) and (3, 7).
        const TGcpRec& right = m.PropAt(f.Right, FRowNum);
        TCellProp::SetREdgeColor(FPropData, TCellProp::GetREdgeColor(right));
        TCellProp::SetREdgeStyle(FPropData, TCellProp::GetREdgeStyle(right));
    }
    if (f.Bottom > f.Top) {
        const TGcpRec& bottom = m.PropAt(FColNum, f.Bottom);
        TCellProp::SetBEdgeColor(FPropData, TCellProp::GetBEdgeColor(bottom));
        TCellProp::SetBEdgeStyle(FPropData, TCellProp::GetBEdgeStyle(bottom));
    }
}

// Throws away unsaved changes and loads the field and the record again. The text is just marked as
// not loaded, and GetCellData fetches it when it is first wanted.
void TRichGridCell::Refresh() {
    CheckNotMoved();
    FNeedUpdate = false;
    FCellFlag.DataFlag = 0;
    FCellData.clear();
    if (!FGridData) return;
    FCellField = FGridData->GetCellField(FColNum, FRowNum);
    FCellFlag.MergeFlag = 1;
    LoadRecord();
    // This snapshot is what UpdatePropData compares with to find the changed bits, so it has to be
    // taken after LoadRecord has finished the record.
    FLoaded = FPropData;
    FLeftEdge = {};
    FTopEdge = {};
}

// A cell has no left edge of its own: it is the right edge of the neighbour, so for a field
// starting at (3, 2) it is read from (2, 2). Known is set before the tests, so column 0, which has
// no neighbour, keeps the empty edge and is not looked up again.
void TRichGridCell::LoadLeftEdge() {
    if (FLeftEdge.Known) return;
    FLeftEdge.Known = true;
    if (!FGridData || FCellField.Left <= 0) return;
    const TGcpRec& left = FGridData->PropGrid().PropAt(FCellField.Left - 1, FCellField.Top);
    FLeftEdge.Color = uint16_t(TCellProp::GetREdgeColor(left));
    FLeftEdge.Style = uint8_t(TCellProp::GetREdgeStyle(left));
}

// The top edge works likewise, as the bottom edge of the cell above the field's top-left cell. Row
// 0 keeps the empty edge.
void TRichGridCell::LoadTopEdge() {
    if (FTopEdge.Known) return;
    FTopEdge.Known = true;
    if (!FGridData || FCellField.Top <= 0) return;
    const TGcpRec& above = FGridData->PropGrid().PropAt(FCellField.Left, FCellField.Top - 1);
    FTopEdge.Color = uint16_t(TCellProp::GetBEdgeColor(above));
    FTopEdge.Style = uint8_t(TCellProp::GetBEdgeStyle(above));
}

void TRichGridCell::OffsetCoordinate(int ColOffset, int RowOffset) {
    // The text must be fetched before the moved flag is set, because from then on GetCellData no
    // longer asks the document.
    if (FCellFlag.DataFlag == 0) (void)GetCellData();
    FCellFlag.CoordMoved = true;
    FColNum += ColOffset;
    FRowNum += RowOffset;
    // All four sides move by the same offset, so the spans and the cursor's place within the field
    // stay the same.
    FCellField = {FCellField.Left + ColOffset, FCellField.Top + RowOffset, FCellField.Right + ColOffset,
                  FCellField.Bottom + RowOffset};
}

// --- writing back ---

void TRichGridCell::UpdatePropData() {
    // In these states the changes remain in the copy. The flags go back to loaded, so the values
    // still read back but no longer count as waiting.
    if (FCellFlag.CacheOnly || FCellFlag.CoordMoved || !FGridData) {
        if (FCellFlag.DataFlag == 2) FCellFlag.DataFlag = 1;
        if (FCellFlag.MergeFlag == 2) FCellFlag.MergeFlag = 1;
        return;
    }
    TRichGridData& d = *FGridData;
    d.BeginUpdate();
    auto end = ScopeExit([&] { d.EndUpdate(); });
    TGridCellPropMatrix& m = d.PropGrid();
    // This is the field as the document has it now. FCellField may already hold a wished field
    // that is not merged until the end of this method.
    const TGridField held = d.GetCellField(FColNum, FRowNum);
    TGcpRec changed;
    // The exclusive or leaves a 1 for each bit that differs from the loaded record: 0110 loaded
    // and 0011 now give 0101. Since just those bits are written, changes made to the others in the
    // meantime survive.
    for (int i = 0; i < 4; ++i) changed.IntData[i] = FPropData.IntData[i] ^ FLoaded.IntData[i];
    changed.IntData[0] &= ~LinkBits;
    // The outer right and bottom edges of a field live in its last column and row, where they were
    // loaded from; everything else in its top-left cell.
    auto write = [&](int c, int r, const TGcpRec& mask) {
        // An empty mask means there is nothing to write, which also covers the edge calls below
        // for fields one column or row wide.
        if (mask == TGcpRec{}) return;
        TGcpRec rec = m.PropAt(c, r);
        TCellProp::MaskAssign(rec, FPropData, mask);
        m.SetPropData(c, r, rec);
    };
    TGcpRec rightEdge, bottomEdge;
    if (held.Right > held.Left) {
        // The changed bits of the right edge move from the main mask to one of their own, so they
        // reach the last column and are not written to the top-left cell as well.
        rightEdge.SetByteData(RightEdgeByte, changed.ByteData(RightEdgeByte));
        changed.SetByteData(RightEdgeByte, 0);
    }
    if (held.Bottom > held.Top) {
        bottomEdge.SetByteData(BottomEdgeByte, changed.ByteData(BottomEdgeByte));
        changed.SetByteData(BottomEdgeByte, 0);
    }
    write(held.Left, held.Top, changed);
    write(held.Right, FRowNum, rightEdge);
    write(FColNum, held.Bottom, bottomEdge);
    FLoaded = FPropData;
    auto edge = [&](TEdgeData& e, int c, int r, bool right) {
        // At the first column or row there is no neighbour to hold the edge, so such a change is
        // not written.
        if (!(e.ColorModify || e.StyleModify) || c < 0 || r < 0) return;
        TGcpRec rec = m.PropAt(c, r);
        if (e.ColorModify) (right ? TCellProp::SetREdgeColor : TCellProp::SetBEdgeColor)(rec, e.Color);
        if (e.StyleModify) (right ? TCellProp::SetREdgeStyle : TCellProp::SetBEdgeStyle)(rec, e.Style);
        m.SetPropData(c, r, rec);
    };
    edge(FLeftEdge, held.Left - 1, held.Top, true);
    edge(FTopEdge, held.Left, held.Top - 1, false);
    if (FCellFlag.DataFlag == 2) {
        // The flag is lowered before the document is called, so a write-back started from within
        // that call does not send the text again.
        FCellFlag.DataFlag = 1;
        d.SetCellData(held.Left, held.Top, FCellData);
    }
    if (FCellFlag.MergeFlag == 2) {
        FCellFlag.MergeFlag = 1;
        // The wished field is copied and the old one dissolved before the new one is merged. A
        // wish for just the cursor's own cell is finished with that.
        const TGridField field = FCellField;
        d.UnMerge(FColNum, FRowNum);
        if (field != TGridField{FColNum, FRowNum, FColNum, FRowNum}) {
            try {
                d.Merge(field.Left, field.Top, field.Right, field.Bottom);
            } catch (...) {
                // The document refused the new field: the old one comes back.
                if (held.Right > held.Left || held.Bottom > held.Top)
                    d.Merge(held.Left, held.Top, held.Right, held.Bottom);
                // The copy is set to what the document holds after the rollback before the error
                // goes on to the caller.
                FCellField = d.GetCellField(FColNum, FRowNum);
                throw;
            }
        }
        FCellField = d.GetCellField(FColNum, FRowNum);
    }
}

// --- text ---

String TRichGridCell::GetCellData() {
    // The document is asked once, on first use. A moved cursor, or one without a document, answers
    // from its copy.
    if (FCellFlag.DataFlag == 0 && FGridData && !FCellFlag.CoordMoved) {
        FCellData = FGridData->GetCellData(FCellField.Left, FCellField.Top);
        FCellFlag.DataFlag = 1;
    }
    return FCellData;
}

void TRichGridCell::SetCellData(const String& Value) {
    // GetCellData normally raises the flag to 1. It stays 0 without a document, and then even an
    // empty text is taken as a change.
    if (Value == GetCellData() && FCellFlag.DataFlag != 0) return;
    FCellData = Value;
    FCellFlag.DataFlag = 2;
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    const TCellDataType type = TCellProperty::GetDataType();
    // For automatic and text cells the multi-line setting follows the text: a line break switches
    // it on, and a later text without one switches it off again.
    if (type == cdtAuto || type == cdtText) TCellProperty::SetMultiLine(Value.find(L'\n') != String::npos);
    Changed();
}

// A data object that the document holds for the cell comes first, provided it offers the processor
// interface. Otherwise a processor working on this cursor as its store is made.
Ref<ICellDataProcessor> TRichGridCell::CreateCellData() {
    if (FGridData && !FCellFlag.CoordMoved)
        if (Ref<IUnknown> own = FGridData->GetCellDataObject(FCellField.Left, FCellField.Top)) {
            Ref<ICellDataProcessor> processor;
            if (own->QueryInterface(IidOf<ICellDataProcessor>(), processor.PutVoid()) == S_OK && processor)
                return processor;
        }
    return CreateStoreCellData(this);
}

String TRichGridCell::GetShowText() {
    const String stored = GetCellData();
    String text = CreateCellData()->GetShowText(stored);
    // Listeners get the last word on the shown text. A moved cursor skips them because its
    // coordinates would name the wrong cell.
    if (FGridData && !FCellFlag.CoordMoved) FGridData->EventAgent().ConvertShowText(FColNum, FRowNum, stored, text);
    return text;
}

String TRichGridCell::GetEditText() { return CreateCellData()->GetEditText(GetCellData()); }
void TRichGridCell::SetEditText(const String& Value) { SetCellData(CreateCellData()->ParseEditText(Value)); }
void TRichGridCell::SetShowText(const String& Value) { SetCellData(CreateCellData()->ParseShowText(Value)); }
bool TRichGridCell::IsZero() { return IsZeroText(GetCellData()); }

String TRichGridCell::GetCellClass() {
    CheckNotMoved();
    return FGridData ? FGridData->GetCellClass(FCellField.Left, FCellField.Top) : String();
}

String TRichGridCell::GetCellScript() {
    CheckNotMoved();
    return FGridData ? FGridData->GetCellScript(FCellField.Left, FCellField.Top) : String();
}

void TRichGridCell::SetClassText(const String& Value, bool Script) {
    CheckDocument();
    CheckNotMoved();
    // Class and script go straight to the document and are not part of the copy, so they cannot
    // wait for the end of an open update.
    if (Updating()) throw EGridDataError(CannotChangeNow);
    if (Script)
        FGridData->SetCellScript(FCellField.Left, FCellField.Top, Value);
    else
        FGridData->SetCellClass(FCellField.Left, FCellField.Top, Value);
}

void TRichGridCell::SetCellClass(const String& Value) { SetClassText(Value, false); }
void TRichGridCell::SetCellScript(const String& Value) { SetClassText(Value, true); }

// --- typed values ---

TGraphic* TRichGridCell::GetAsGraphic() {
    // Null comes back when the cell's type has no graphic data or when there is no picture.
    Ref<IGraphicCellData> data = CreateCellData().As<IGraphicCellData>();
    TPicture* picture = data ? data->GetPicture() : nullptr;
    return picture ? picture->Graphic() : nullptr;
}

void TRichGridCell::SetAsGraphic(TGraphic* Value) {
    Ref<IGraphicCellData> data = CreateCellData().As<IGraphicCellData>();
    if (!data) throw EGridDataError(L"该操作无效，或不被支持");
    data->SaveGraphic(Value, L"");
}

// --- field and sizes ---

int TRichGridCell::GetColSpan() { return FCellField.Left < FColNum ? 0 : FCellField.Right - FCellField.Left + 1; }

// In a field of rows 2 to 4 this gives 3 at row 2 and 0 at rows 3 and 4, so a 0 marks a cell
// covered from above. GetColSpan counts columns in the same way.
int TRichGridCell::GetRowSpan() { return FCellField.Top < FRowNum ? 0 : FCellField.Bottom - FCellField.Top + 1; }

bool TRichGridCell::IsMerged() { return FCellField.Right > FCellField.Left || FCellField.Bottom > FCellField.Top; }

void TRichGridCell::ChangeField(const TGridField& Value) {
    CheckNotMoved();
    if (Value == FCellField) return;
    FCellField = Value;
    // This just notes the wish: UpdatePropData merges the field in the document, which may still
    // refuse it.
    FCellFlag.MergeFlag = 2;
    Changed();
}

void TRichGridCell::SetCellLeft(int Value) {
    // The field must keep containing the cursor and cannot start before 1. Other values are
    // ignored without an error, though a moved cursor still raises one.
    if (Value < 1 || Value > FColNum) return CheckNotMoved();
    ChangeField({Value, FCellField.Top, FCellField.Right, FCellField.Bottom});
}

void TRichGridCell::SetCellTop(int Value) {
    if (Value < 1 || Value > FRowNum) return CheckNotMoved();
    ChangeField({FCellField.Left, Value, FCellField.Right, FCellField.Bottom});
}

void TRichGridCell::SetCellRight(int Value) {
    // There is no upper limit here; a side beyond the document is left for Merge to judge.
    if (Value < FColNum) return CheckNotMoved();
    ChangeField({FCellField.Left, FCellField.Top, Value, FCellField.Bottom});
}

void TRichGridCell::SetCellBottom(int Value) {
    if (Value < FRowNum) return CheckNotMoved();
    ChangeField({FCellField.Left, FCellField.Top, FCellField.Right, Value});
}

void TRichGridCell::SetCellField(const TGridField& Value) {
    // Each side is judged by itself and a bad one keeps its present value. At (3, 3) in an
    // unmerged cell, the value {2, 5, 4, 3} gives {2, 3, 4, 3}, because a top of 5 lies below the
    // cursor.
    TGridField f = FCellField;
    if (Value.Left >= 1 && Value.Left <= FColNum) f.Left = Value.Left;
    if (Value.Top >= 1 && Value.Top <= FRowNum) f.Top = Value.Top;
    if (Value.Right >= FColNum) f.Right = Value.Right;
    if (Value.Bottom >= FRowNum) f.Bottom = Value.Bottom;
    ChangeField(f);
}

// The span counts from the field's left side: left 2 and span 3 give right side 4. A span too
// short to reach the cursor's column is ignored by SetCellRight.
void TRichGridCell::SetColSpan(int Value) { SetCellRight(FCellField.Left + Value - 1); }
void TRichGridCell::SetRowSpan(int Value) { SetCellBottom(FCellField.Top + Value - 1); }

int TRichGridCell::GetColWidth() {
    CheckDocument();
    return FGridData->GetColWidths(FColNum);
}

int TRichGridCell::GetRowHeight() {
    CheckDocument();
    return FGridData->GetRowHeights(FRowNum);
}

void TRichGridCell::SetColWidth(int Value) {
    CheckDocument();
    // A cursor that just caches leaves the document's sizes alone.
    if (!FCellFlag.CacheOnly) FGridData->SetColWidths(FColNum, Value);
}

void TRichGridCell::SetRowHeight(int Value) {
    CheckDocument();
    if (!FCellFlag.CacheOnly) FGridData->SetRowHeights(FRowNum, Value);
}

int TRichGridCell::GetCellWidth() {
    CheckDocument();
    int width = 0;
    // Adds up the columns of the whole field, where GetColWidth gives just the cursor's own
    // column.
    for (int c = FCellField.Left; c <= FCellField.Right; ++c) width += FGridData->GetColAxisInfo()->GetSize(c);
    return width;
}

int TRichGridCell::GetCellHeight() {
    CheckDocument();
    int height = 0;
    for (int r = FCellField.Top; r <= FCellField.Bottom; ++r) height += FGridData->GetRowAxisInfo()->GetSize(r);
    return height;
}

// --- whole object ---

void TRichGridCell::Assign(const TCellProperty& Source) {
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    TCellProperty::Assign(Source);
    // The text is copied just when the source is a cursor too, as plain properties carry none. The
    // cast drops const because GetCellData may have to load the text first.
    if (auto* cell = dynamic_cast<const TRichGridCell*>(&Source))
        SetCellData(const_cast<TRichGridCell*>(cell)->GetCellData());
}

void TRichGridCell::Assign(ICellProperty* Source) {
    if (!Source) return;
    // A source sharing the same tables is copied directly as a native object; others are read
    // through their interfaces.
    if (auto* native = SameTablesSource(Source)) return Assign(*native);
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    TCellProperty::Assign(Source);
    Ref<IGridCell> cell;
    if (Source->QueryInterface(IidOf<IGridCell>(), cell.PutVoid()) == S_OK && cell) SetCellData(cell->GetCellData());
}

void TRichGridCell::Reset() {
    TCellProperty::Reset();
    FLoaded = TGcpRec{};
    FCellData.clear();
    FCellField = {};
    FCellFlag.DataFlag = FCellFlag.MergeFlag = 0;
    // Lifts the moved state as well, so a cursor that OffsetCoordinate cut loose can be placed
    // again after SetGridData.
    FCellFlag.CoordMoved = false;
}

void TRichGridCell::Clear() {
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    // Asking for the text loads it if needed, so an empty cell is not marked as changed.
    if (!GetCellData().empty()) {
        FCellData.clear();
        FCellFlag.DataFlag = 2;
    }
    if (IsMerged()) {
        // The wished field shrinks to the cursor's own cell, which makes the write-back dissolve
        // the merge without building a new one.
        FCellField = {FColNum, FRowNum, FColNum, FRowNum};
        FCellFlag.MergeFlag = 2;
    }
    TCellProperty::Clear();
}

void TRichGridCell::DrawCellContents(TCanvas& Canvas, IGridCell* DrawCell, const RECT& DrawRect, String& DrawText,
                                     TGraphic*& Graphic, float ShowProportion, TGridCellContents DrawingContents) {
    if (auto drawer = CreateCellData().As<ICellContentsDrawer>())
        drawer->DrawCellContents(Canvas, DrawCell, DrawRect, DrawText, Graphic, ShowProportion, DrawingContents);
}

// --- the scratch cursors ---

void TTempRichGridCell::LoadRecord() {
    // The base must run first: it fetches the outer edges from the field's last column and row,
    // and these are put back after the converted record has replaced the rest.
    TRichGridCell::LoadRecord();
    // The record as listeners convert it for display, with the colours they may give beyond the
    // palettes; the field's outer edges stay those loaded above.
    const TGcpRec loaded = FPropData;
    TSimpleCellProperty& shown = FGridData->PropGrid().GetPropShortly(FCellField.Left, FCellField.Top);
    FPropData = shown.CellProp();
    TCellProp::SetREdgeColor(FPropData, TCellProp::GetREdgeColor(loaded));
    TCellProp::SetREdgeStyle(FPropData, TCellProp::GetREdgeStyle(loaded));
    TCellProp::SetBEdgeColor(FPropData, TCellProp::GetBEdgeColor(loaded));
    TCellProp::SetBEdgeStyle(FPropData, TCellProp::GetBEdgeStyle(loaded));
    TakeTempColors(shown);
}

// --- the cursor of a converting document ---

TRichGridData* TConvertedGridCell::Document() const { return dynamic_cast<TRichGridData*>(GridData()); }

String TConvertedGridCell::GetShowText() {
    const String stored = GetCellData();
    String text = CreateCellData()->GetShowText(stored);
    if (TRichGridData* data = Document()) data->EventAgent().ConvertShowText(ColNum(), RowNum(), stored, text);
    return text;
}

Ref<ICellDataProcessor> TConvertedGridCell::CreateCellData() {
    if (TRichGridData* data = Document())
        if (Ref<IUnknown> own = data->GetCellDataObject(Field().Left, Field().Top)) {
            Ref<ICellDataProcessor> processor;
            if (own->QueryInterface(IidOf<ICellDataProcessor>(), processor.PutVoid()) == S_OK && processor)
                return processor;
        }
    // Reached when there is no such document, no data object for the field, or one that does not
    // offer the processor interface.
    return TSimpleGridCell::CreateCellData();
}
