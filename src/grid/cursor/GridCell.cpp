/*
 * Implements a cursor over one cell of a grid document, holding its position, merged field,
 * property object and, once SetCellData has run, a copy of its text. Refresh reloads the field and
 * property and drops unwritten text and field changes. Setters for text and field flag the value
 * as pending and call Changed, which writes through UpdateCell at once or, inside an update,
 * leaves it to the outermost EndUpdate. A cache-only cursor works on its own property copy and
 * keeps text and field changes to itself.
 */
#include "grid/cursor/GridCell.h"

#include "common/text/NumberText.h"
#include "grid/api/GridError.h"
#include "grid/celldata/CellDataTypes.h"
#include "grid/cells/CellProperty.h"
#include "runtime/ScopeGuard.h"

namespace {

const wchar_t* const CannotChangeNow = L"该属性此时不能修改";

} // namespace

// Made up front so that a cache-only Refresh has an object to copy the document's properties into.
TSimpleGridCell::TSimpleGridCell() : FPropCache(MakeRef<TCellPropertyImpl>()) {}

// ---- placing the cursor

void TSimpleGridCell::SetGridData(IGridData* Value) {
    FGridData = nullptr;
    Reset();
    // The new document is not read here. The property stays null, and Prop asserts, until
    // SetToCell or Refresh runs.
    FGridData = Value;
}

void TSimpleGridCell::Reset() {
    FCellProp = nullptr;
    FCellData.clear();
    // 0 means no text copy is held, 1 a copy with nothing to write, 2 a change still to be
    // written. FMergeFlag uses 1 and 2 in the same way for the field.
    FDataFlag = 0;
    FMergeFlag = 0;
    FNeedUpdate = false;
    FCellField = TGridField{};
}

void TSimpleGridCell::SetToCell(int ColNum, int RowNum) {
    // Takes document coordinates, without the offset, and refreshes even when the position is
    // unchanged.
    FColNum = ColNum;
    FRowNum = RowNum;
    Refresh();
}

void TSimpleGridCell::SetColNum(int Value) {
    // Callers count with the offset: with FColOffset 10, a Value of 13 puts the cursor on document
    // column 3. An unchanged column returns early, so pending changes survive.
    Value -= FColOffset;
    if (Value == FColNum) return;
    FColNum = Value;
    Refresh();
}

void TSimpleGridCell::SetRowNum(int Value) {
    Value -= FRowOffset;
    if (Value == FRowNum) return;
    FRowNum = Value;
    Refresh();
}

void TSimpleGridCell::OffsetCoordinate(int ColOffset, int RowOffset) {
    FColOffset = ColOffset;
    FRowOffset = RowOffset;
}

void TSimpleGridCell::Refresh() {
    // A move inside an update leaves the old property object's brackets and opens as many on the new
    // one, so that every EndUpdate still meets a BeginUpdate.
    Ref<ICellProperty> old = FCellProp;
    FMergeFlag = 1;
    // Without a document the cell counts as a field of its own.
    FCellField = FGridData ? FGridData->GetCellField(FColNum, FRowNum) : TGridField{FColNum, FRowNum, FColNum, FRowNum};
    FCellData.clear();
    FDataFlag = 0;
    FNeedUpdate = false;
    if (!FGridData) {
        FCellProp = nullptr;
    } else if (FCacheOnly) {
        // The cache object is the same before and after the move, so its open brackets are closed
        // before Assign overwrites it; the last loop opens them again.
        for (int32_t i = 0; old == FPropCache && i < FUpdateLock; ++i) FPropCache->CancelUpdate();
        FPropCache->Assign(FGridData->GetPropShortly(FCellField.Left, FCellField.Top).Get());
        FCellProp = FPropCache;
    } else {
        // The properties of a merged field are those of its top-left cell, wherever in the field
        // the cursor stands.
        FCellProp = FGridData->GetCellProp(FCellField.Left, FCellField.Top);
    }
    // If GetCellProp returned the object already held, neither loop runs and its brackets stay
    // open.
    if (FUpdateLock > 0 && FCellProp && FCellProp != old) {
        for (int32_t i = 0; old && old != FPropCache && i < FUpdateLock; ++i) old->CancelUpdate();
    }
    if (FUpdateLock > 0 && FCellProp && (FCellProp != old || FCellProp == FPropCache))
        for (int32_t i = 0; i < FUpdateLock; ++i) FCellProp->BeginUpdate();
}

ICellProperty* TSimpleGridCell::Prop() const {
    VT_ASSERT(FCellProp); // the cursor needs a document and a cell first
    return FCellProp.Get();
}

Ref<ICellDataProperty> TSimpleGridCell::DataProp() const {
    // Null when there is no property object or it lacks this interface; the callers test for that.
    return FCellProp ? FCellProp.As<ICellDataProperty>() : Ref<ICellDataProperty>();
}

// ---- field and sizes

TGridField TSimpleGridCell::GetCellField() {
    return {FCellField.Left + FColOffset, FCellField.Top + FRowOffset, FCellField.Right + FColOffset,
            FCellField.Bottom + FRowOffset};
}

// Compares the cursor's own field, so a field change still waiting to be written already counts.
bool TSimpleGridCell::IsMerged() { return FCellField != TGridField{FColNum, FRowNum, FColNum, FRowNum}; }

bool TSimpleGridCell::IsZero() {
    // Only these three types have their text tested; a cell of another type answers false even for
    // the text "0".
    switch (GetDataType()) {
    case cdtAuto:
    case cdtNumber:
    case cdtCurrency: return IsZeroText(GetCellData());
    default: return false;
    }
}

// In a field over columns 2 to 4 the answer is 3 on column 2 and 0 on columns 3 and 4.
int TSimpleGridCell::GetColSpan() { return FCellField.Left < FColNum ? 0 : FCellField.Right - FCellField.Left + 1; }

int TSimpleGridCell::GetRowSpan() { return FCellField.Top < FRowNum ? 0 : FCellField.Bottom - FCellField.Top + 1; }

void TSimpleGridCell::MarkField(const TGridField& Value) {
    FCellField = Value;
    // Set before Changed, because UpdateCell writes the field only when it finds 2 here.
    FMergeFlag = 2;
    Changed();
}

void TSimpleGridCell::SetCellLeft(int Value) {
    Value -= FColOffset;
    // The field must keep the cursor's cell inside: on column 3 only 1 to 3 are accepted, and
    // other values are ignored silently.
    if (Value == FCellField.Left || Value <= 0 || Value > FColNum) return;
    TGridField f = FCellField;
    f.Left = Value;
    MarkField(f);
}

void TSimpleGridCell::SetCellTop(int Value) {
    Value -= FRowOffset;
    if (Value == FCellField.Top || Value <= 0 || Value > FRowNum) return;
    TGridField f = FCellField;
    f.Top = Value;
    MarkField(f);
}

void TSimpleGridCell::SetCellRight(int Value) {
    Value -= FColOffset;
    // The right edge may not move left of the cursor's column.
    if (Value == FCellField.Right || Value < FColNum) return;
    TGridField f = FCellField;
    f.Right = Value;
    MarkField(f);
}

void TSimpleGridCell::SetCellBottom(int Value) {
    Value -= FRowOffset;
    if (Value == FCellField.Bottom || Value < FRowNum) return;
    TGridField f = FCellField;
    f.Bottom = Value;
    MarkField(f);
}

void TSimpleGridCell::SetCellField(const TGridField& Value) {
    const TGridField f{Value.Left - FColOffset, Value.Top - FRowOffset, Value.Right - FColOffset,
                       Value.Bottom - FRowOffset};
    if (f != FCellField) MarkField(f);
}

void TSimpleGridCell::SetColSpan(int Value) {
    // The span counts from the field's left edge, not from the cursor: with Left 2 a span of 3
    // gives right edge 4. A span ending before the cursor's column is ignored.
    const int32_t right = FCellField.Left + Value - 1;
    if (right == FCellField.Right || right < FColNum) return;
    TGridField f = FCellField;
    f.Right = right;
    MarkField(f);
}

void TSimpleGridCell::SetRowSpan(int Value) {
    const int32_t bottom = FCellField.Top + Value - 1;
    if (bottom == FCellField.Bottom || bottom < FRowNum) return;
    TGridField f = FCellField;
    f.Bottom = bottom;
    MarkField(f);
}

int TSimpleGridCell::GetColWidth() { return FGridData ? FGridData->GetColWidths(FColNum) : 0; }
int TSimpleGridCell::GetRowHeight() { return FGridData ? FGridData->GetRowHeights(FRowNum) : 0; }

void TSimpleGridCell::SetColWidth(int Value) {
    // Sizes have no pending state: they go straight to the document, and a cache-only cursor
    // ignores them.
    if (FGridData && !FCacheOnly) FGridData->SetColWidths(FColNum, Value);
}

void TSimpleGridCell::SetRowHeight(int Value) {
    if (FGridData && !FCacheOnly) FGridData->SetRowHeights(FRowNum, Value);
}

int TSimpleGridCell::GetCellWidth() {
    int sum = 0;
    // Sums the columns of the whole field, where GetColWidth gives the cursor's column alone.
    for (int32_t c = FCellField.Left; FGridData && c <= FCellField.Right; ++c) sum += FGridData->GetColWidths(c);
    return sum;
}

int TSimpleGridCell::GetCellHeight() {
    int sum = 0;
    for (int32_t r = FCellField.Top; FGridData && r <= FCellField.Bottom; ++r) sum += FGridData->GetRowHeights(r);
    return sum;
}

// ---- text

String TSimpleGridCell::GetCellData() {
    // Once a copy is held, it answers until the next Refresh or Reset, and later changes in the
    // document do not show.
    if (FDataFlag != 0) return FCellData;
    return FGridData ? FGridData->GetCellData(FCellField.Left, FCellField.Top) : String();
}

void TSimpleGridCell::SetCellData(const String& Value) {
    if (FDataFlag == 0) {
        // The current text is fetched first, so that setting an equal text writes nothing.
        FCellData = GetCellData();
        FDataFlag = 1;
    }
    if (Value == FCellData) return;
    FCellData = Value;
    FDataFlag = 2;
    Changed();
}

String TSimpleGridCell::GetEditText() { return CreateCellData()->GetEditText(GetCellData()); }
String TSimpleGridCell::GetShowText() { return CreateCellData()->GetShowText(GetCellData()); }
void TSimpleGridCell::SetEditText(const String& Value) { SetCellData(CreateCellData()->ParseEditText(Value)); }
void TSimpleGridCell::SetShowText(const String& Value) { SetCellData(CreateCellData()->ParseShowText(Value)); }

String TSimpleGridCell::GetCellClass() {
    return FGridData ? FGridData->GetCellClass(FCellField.Left, FCellField.Top) : String();
}

String TSimpleGridCell::GetCellScript() {
    return FGridData ? FGridData->GetCellScript(FCellField.Left, FCellField.Top) : String();
}

void TSimpleGridCell::SetClassText(const String& Value, bool Script) {
    // Class and script have no pending copy that EndUpdate could write, so they are refused inside
    // an update.
    if (!FGridData || FUpdateLock > 0) throw EGridError(CannotChangeNow);
    if (Script)
        FGridData->SetCellScript(FCellField.Left, FCellField.Top, Value);
    else
        FGridData->SetCellClass(FCellField.Left, FCellField.Top, Value);
}

void TSimpleGridCell::SetCellClass(const String& Value) { SetClassText(Value, false); }
void TSimpleGridCell::SetCellScript(const String& Value) { SetClassText(Value, true); }

// ---- writing

void TSimpleGridCell::Changed() {
    if (FUpdateLock > 0) {
        // The text and field flags already say what to write; this one only tells the outermost
        // EndUpdate that something waits.
        FNeedUpdate = true;
        return;
    }
    UpdateCell();
    FNeedUpdate = false;
}

void TSimpleGridCell::UpdateCell() {
    if (FCacheOnly || !FGridData) {
        // The change counts as settled but stays in the cursor; the next Refresh drops it.
        if (FDataFlag == 2) FDataFlag = 1;
        if (FMergeFlag == 2) FMergeFlag = 1;
        return;
    }
    FGridData->BeginUpdate();
    // The guard closes the document's update even when a write below throws.
    auto end = ScopeExit([&] { FGridData->EndUpdate(); });
    if (FDataFlag == 2) {
        // The text was read from the field the document holds, which a waiting field change (a
        // Clear) may already have replaced in the cursor.
        const TGridField held = FMergeFlag == 2 ? FGridData->GetCellField(FColNum, FRowNum) : FCellField;
        // With the cursor on (3,3) in the field (2,2)-(4,4), Clear narrows the cursor's field to
        // (3,3), yet the text still goes to (2,2). This has to happen before UnMerge below.
        FGridData->SetCellData(held.Left, held.Top, FCellData);
        FDataFlag = 1;
    }
    if (FMergeFlag == 2) {
        // Read before UnMerge, since the handler needs it to restore the field.
        const TGridField old = FGridData->GetCellField(FColNum, FRowNum);
        const TGridField field = FCellField;
        // Cleared before the attempt, so a refused field is not tried again by the next write.
        FMergeFlag = 1;
        FGridData->UnMerge(FColNum, FRowNum);
        try {
            if (field != TGridField{FColNum, FRowNum, FColNum, FRowNum})
                FGridData->Merge(field.Left, field.Top, field.Right, field.Bottom);
        } catch (...) {
            // A refused field must not cost the cell the field it had.
            if (old != TGridField{FColNum, FRowNum, FColNum, FRowNum})
                FGridData->Merge(old.Left, old.Top, old.Right, old.Bottom);
            // The cursor shows the restored field again, and the caller still gets the error.
            FCellField = old;
            throw;
        }
    }
}

void TSimpleGridCell::BeginUpdate() {
    ++FUpdateLock;
    if (FCellProp) FCellProp->BeginUpdate();
}

void TSimpleGridCell::EndUpdate() {
    if (FUpdateLock <= 0) return;
    if (FCellProp) FCellProp->EndUpdate();
    // The lock drops to 0 before Changed runs; otherwise Changed would only note the change again.
    if (FUpdateLock-- == 1 && FNeedUpdate) Changed();
}

void TSimpleGridCell::CancelUpdate() {
    if (FUpdateLock <= 0) return;
    if (FCellProp) FCellProp->CancelUpdate();
    --FUpdateLock;
    // Drops the cursor's pending text and field at any nesting level. Refresh uses the lowered
    // count, so it must come after the decrement.
    Refresh();
}

void TSimpleGridCell::Assign(ICellProperty* Source) {
    // Assigning the cursor to itself does nothing.
    if (!Source || Source == static_cast<ICellProperty*>(this)) return;
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    Prop()->Assign(Source);
    // A source that is also a cell brings its text along; a plain property object leaves the text
    // as it is.
    Ref<IGridCell> cell = Ref<ICellProperty>(Source).As<IGridCell>();
    if (cell) SetCellData(cell->GetCellData());
}

void TSimpleGridCell::Assign(TCellProperty& Source) { Assign(static_cast<ICellProperty*>(&Source)); }

void TSimpleGridCell::Clear() {
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    // The text is emptied with the properties, as the document's own cursor does.
    SetCellData(String());
    const TGridField alone{FColNum, FRowNum, FColNum, FRowNum};
    // The field is narrowed only after SetCellData, which may have to read the old text through
    // FCellField. On (3,3) in a field starting at (2,2) it would otherwise compare with the text
    // of the wrong cell.
    if (FCellField != alone) {
        FCellField = alone;
        FMergeFlag = 2;
        FNeedUpdate = true;
    }
    Prop()->Clear();
}

// Copies the font into the cell, in one update; ApplyFont goes the other way, from the cell into
// the font.
void TSimpleGridCell::GetFont(TFont& AFont) {
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    SetFontColor(AFont.Color());
    SetFontName(AFont.Name());
    SetFontStyle(AFont.Style());
    SetFontHeight(AFont.Height());
}

void TSimpleGridCell::ApplyFont(TFont& AFont) {
    AFont.SetColor(GetFontColor());
    AFont.SetName(GetFontName());
    AFont.SetStyle(GetFontStyle());
    AFont.SetHeight(GetFontHeight());
}

// ---- data store and drawing

int TSimpleGridCell::GetDataFlag() {
    // This is the flag stored in the cell's properties and is unrelated to the FDataFlag member,
    // which tracks the text copy.
    auto p = DataProp();
    return p ? p->GetDataFlag() : 0;
}

void TSimpleGridCell::SetDataFlag(int Value) {
    if (auto p = DataProp()) p->SetDataFlag(Value);
}

int TSimpleGridCell::GetDataFormat() {
    auto p = DataProp();
    return p ? p->GetDataFormat() : 0;
}

void TSimpleGridCell::SetDataFormat(int Value) {
    if (auto p = DataProp()) p->SetDataFormat(Value);
}

int TSimpleGridCell::GetDataProperty() {
    auto p = DataProp();
    return p ? p->GetDataProperty() : 0;
}

void TSimpleGridCell::SetDataProperty(int Value) {
    if (auto p = DataProp()) p->SetDataProperty(Value);
}

Ref<ICellDataProcessor> TSimpleGridCell::CreateCellData() {
    // Called only for its assertion that a property object is present.
    Prop();
    return CreateStoreCellData(this);
}

void TSimpleGridCell::DrawCellContents(TCanvas& Canvas, IGridCell* DrawCell, const RECT& DrawRect, String& DrawText,
                                       TGraphic*& Graphic, float ShowProportion, TGridCellContents DrawingContents) {
    // Drawing is left to the property object; one without the drawer interface draws nothing.
    if (!FCellProp) return;
    if (auto drawer = FCellProp.As<ICellContentsDrawer>())
        drawer->DrawCellContents(Canvas, DrawCell, DrawRect, DrawText, Graphic, ShowProportion, DrawingContents);
}

// The caller must pass *out as null, because a non-null value after the two comparisons is taken
// as a match. The double casts name the base through which each interface is reached.
HRESULT TSimpleGridCell::QueryMore(REFIID iid, void** out) {
    if (IsEqualIID(iid, IidOf<ICellProperty>()))
        *out = static_cast<ICellProperty*>(static_cast<IGridCell*>(this));
    else if (IsEqualIID(iid, IidOf<ICellDataProperty>()))
        *out = static_cast<ICellDataProperty*>(static_cast<ICellDataStore*>(this));
    if (*out) {
        AddRef();
        return S_OK;
    }
    // A cell answers for the interfaces of its data.
    if (!FCellProp) return E_NOINTERFACE;
    Ref<ICellDataProcessor> data = CreateCellData();
    return data ? data->QueryInterface(iid, out) : E_NOINTERFACE;
}

// ---- TGridCellImpl

TGridCellImpl::TGridCellImpl() { TGridCellImpl::Refresh(); }

// Without a document the base leaves no property object, so a new one is made and the cell can be
// used on its own. Each such Refresh starts from a new object, and property values set earlier are
// not carried over.
void TGridCellImpl::Refresh() {
    TSimpleGridCell::Refresh();
    if (!FCellProp) FCellProp = MakeRef<TCellPropertyImpl>();
}
