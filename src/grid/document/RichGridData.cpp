#include "grid/document/RichGridData.h"

#include <algorithm>

#include "common/text/ChineseNumber.h"
#include "common/text/NumberText.h"
#include "grid/api/IntfFactory.h"
#include "grid/celldata/CellDataTypes.h"
#include "grid/document/RichGridCell.h"
#include "runtime/Format.h"
#include "runtime/ScopeGuard.h"
#include "runtime/StrUtils.h"
#include "ui/graphics/GraphicsObjects.h"

namespace {

// May stay null: NewUndoAction then returns nothing, and the edits that depend on it go through
// without an undo step.
IGridUndoFactory* GUndoFactory = nullptr; // installed once at start-up, before any document
// Left and top of an empty repaint rectangle. The first min against it takes the incoming value,
// just as the first max does against 0 for right and bottom.
constexpr int EmptyLow = 0x7FFFFFFF;
constexpr TColor ButtonFace = 0xFF00000F;
constexpr TColor HeaderEdge = 0x808080;
} // namespace

TRichGridData::TRichGridData()
    : FCols{TCommonArray(), nullptr, TCommonArray(), 80}, FRows{TCommonArray(), nullptr, TCommonArray(), 20} {
    // The address in eight capital hexadecimal digits, whatever the library's printf makes of a pointer.
    FGridDataName = Format(L"TRichGridData_%.8X", uint32_t(reinterpret_cast<uintptr_t>(this)));
    FStateStack.reserve(16);
    // The bottom entry of the stack, which LeaveLastState does not pop. It must be there before
    // Reset enters its own state.
    FStateStack.push_back(gssDefault);
    // The hooks and the agent must both exist before the Reset below, which asks the agent for
    // leave and fills the property matrix.
    HookPropGrid();
    FEventAgent = Ref<TGridDataEventAgent>::Adopt(new TGridDataEventAgent(this));
    FEventAgent->OnChange = [this](TSender*) { AgentChanged(); };
    // Index 0 is the header on both axes, so 11 by 101 gives data columns 1 to 10 and data rows 1
    // to 100.
    Reset(11, 101);
}

TRichGridData::~TRichGridData() {
    // LeaveLastState refuses to pop this state, so IsInState reports the destruction until the
    // object is gone.
    FStateStack.push_back(gssDestroying);
    FUndoActive = false;
    FUndoManager.ClearActions();
    // The agent is reference-counted and can outlive the document. Its callback captures this, so
    // it is cut before the agent is told that the document is gone.
    FEventAgent->OnChange = nullptr;
    FEventAgent->GridObjectDestroyed();
}

void TRichGridData::Unsupported() const { throw EGridDataError(L"方法没有实现或不支持"); }

void TRichGridData::RaiseIndexError(TCellAxis axis, int index, int last) const {
    // Columns are reported by letter and number and rows by number alone. The range in the text
    // begins at 1, whatever lower bound the caller checked against.
    if (axis == TCellAxis::Col)
        throw EGridDataError(Format(L"列号〖%s(%d)〗无效，有效列号为A(1) ~ %s(%d)", ColIndexToName(index), index,
                                    ColIndexToName(last), last));
    throw EGridDataError(Format(L"行号〖%d〗无效，有效行号为1 ~ %d", index, last));
}

// Accepts data cells only: the lower bound of 1 shuts out the header column and row, unlike the
// line pointers, which accept index 0.
void TRichGridData::CheckDataRect(int left, int top, int right, int bottom) const {
    CheckIndex(TCellAxis::Col, left, 1, FColCount - 1);
    CheckIndex(TCellAxis::Row, top, 1, FRowCount - 1);
    CheckIndex(TCellAxis::Col, right, 1, FColCount - 1);
    CheckIndex(TCellAxis::Row, bottom, 1, FRowCount - 1);
}

// --- names and flags ---

void TRichGridData::SetGridDataName(const String& Value) {
    // Setting the same name again returns early and so does not mark the document as modified.
    if (Value == FGridDataName) return;
    FGridDataName = Value;
    FAxisModified = true;
}

void TRichGridData::SetGridDataClass(const String& Value) {
    if (Value == FGridDataClass) return;
    FGridDataClass = Value;
    FAxisModified = true;
}

void TRichGridData::SetReferenceBase(const String& Value) {
    if (Value == FReferenceBase) return;
    FReferenceBase = Value;
    FAxisModified = true;
}

void TRichGridData::SetModified(bool Value) {
    // The two directions differ: true raises the data mark alone, while false clears the data
    // mark, the axis mark and the property matrix's own mark.
    if (Value) {
        FDataModified = true;
        return;
    }
    FDataModified = false;
    FAxisModified = false;
    FPropGrid.SetModified(false);
}

// --- property matrix and agent hooks ---

void TRichGridData::HookPropGrid() {
    FPropGrid.BeforePropChange = [this](TSender*, int l, int t, int r, int b, ICellProperty* prop, bool& can) {
        // While FPropEventsOff is set the listeners are not asked, and can keeps the value the
        // matrix passed in.
        if (!FPropEventsOff) FEventAgent->BeforePropChange(l, t, r, b, prop, can);
    };
    FPropGrid.AfterPropChange = [this](TSender*, int l, int t, int r, int b) {
        // Stands before the FPropEventsOff test, so a change made with the events off can still
        // leave its undo action. Taking the action hands its ownership from the matrix to the undo
        // manager.
        if (Recording() && FPropGrid.GetUndoAction()) FUndoManager.AddAction(FPropGrid.TakeUndoAction());
        if (FPropEventsOff) return;
        UpdateCells(l, t, r, b);
        FEventAgent->AfterPropChange(l, t, r, b);
    };
    FPropGrid.BeforeMergeCells = [this](TSender*, int l, int t, int r, int b, bool& can) {
        if (!FPropEventsOff) FEventAgent->BeforeMergeCells(l, t, r, b, can);
    };
    FPropGrid.AfterMergeCells = [this](TSender*, int l, int t, int r, int b) {
        if (FPropEventsOff) return;
        UpdateCells(l, t, r, b);
        FEventAgent->AfterMergeCells(l, t, r, b);
    };
    FPropGrid.BeforeUnMergeCells = [this](TSender*, int l, int t, int r, int b, bool& can) {
        if (!FPropEventsOff) FEventAgent->BeforeUnMergeCells(l, t, r, b, can);
    };
    FPropGrid.AfterUnMergeCells = [this](TSender*, int l, int t, int r, int b) {
        if (FPropEventsOff) return;
        UpdateCells(l, t, r, b);
        FEventAgent->AfterUnMergeCells(l, t, r, b);
    };
}

void TRichGridData::AgentChanged() {
    // Whether the converter is installed also decides which cursor GetCells hands out, so the two
    // follow the listeners together.
    if (FEventAgent->HasCellListeners())
        FPropGrid.OnConvertProp = [this](int c, int r, ICellProperty* p) { FEventAgent->ConvertProp(c, r, p); };
    else
        FPropGrid.OnConvertProp = nullptr;
}

// --- reset ---

void TRichGridData::Reset(int NewColCount, int NewRowCount) {
    // A header line and at least one data line are needed on each axis, so a count of 1 is refused
    // before listeners are asked or a store is touched.
    if (NewColCount <= 1 || NewRowCount <= 1)
        throw EGridDataError(NewColCount > 1 ? L"总行数必须大于 1" : L"总列数必须大于 1");
    bool can = true;
    FEventAgent->BeforeRowReset(NewRowCount, can);
    // The column listeners are asked only if the row listeners agreed. A refusal by either leaves
    // the document as it was.
    if (can) FEventAgent->BeforeColReset(NewColCount, can);
    if (!can) return;
    EnterState(gssReseting);
    const bool undoActive = FUndoActive;
    // Turning undo off also clears the recorded actions, since they describe cells of the grid
    // being replaced. The exit guard restores the switch but not the history.
    SetUndoActive(false);
    BeginIgnoreUpdate();
    auto restore = ScopeExit([&] {
        EndIgnoreUpdate();
        FUndoActive = undoActive;
        FPropGrid.SetSaveUndo(undoActive && FUndoManager.TraceCount() > 0);
        LeaveLastState();
    });
    const int oldCols = FColCount, oldRows = FRowCount;
    for (auto* a : {&FCols, &FRows}) {
        const int count = a == &FCols ? NewColCount : NewRowCount;
        a->Sizes.SetCount(count);
        for (int i = 0; i < count; ++i) a->Sizes.SetItems(i, a->Dft);
    }
    // The header column takes the default width but no more than 50: a default of 80 gives 50, and
    // a default of 30 stays 30.
    FCols.Sizes.SetItems(0, std::min(FCols.Dft, 50));
    FDataGrid.Reset(NewColCount, NewRowCount);
    FColCount = NewColCount;
    FRowCount = NewRowCount;
    GiveHeaderLook();
    if (!FShareStorage) {
        FDataGrid.Storage().ColAxis()->Separate(0, NewColCount - 1);
        FDataGrid.Storage().RowAxis()->Separate(0, NewRowCount - 1);
    }
    // These stores hold data for the old dimensions. They are dropped here and built again at the
    // new size when a first non-empty value is set.
    FClassGrid.reset();
    FScriptGrid.reset();
    FCols.Ptrs.reset();
    FRows.Ptrs.reset();
    FCellPtrs.reset();
    {
        // The notice of the whole document is the reset's own; only the inner ones are ignored.
        --FIgnoreUpdate;
        auto again = ScopeExit([&] { ++FIgnoreUpdate; });
        UpdateCells(0, 0, 0x7FFFFFFF, 0x7FFFFFFF);
    }
    // Sizing work still pending refers to lines of the old grid, so it is cleared on both axes
    // before the exit guard can have it worked off.
    FRows.Sizing.Clear();
    FEventAgent->AfterRowReset(oldRows);
    FCols.Sizing.Clear();
    FEventAgent->AfterColReset(oldCols);
    // Comes last because filling the stores may have raised the marks; a freshly reset document
    // counts as unmodified.
    SetModified(false);
}

// The header cells share one record. Rows 2 and on are made copies of row 1 through the row axis, so a
// document of any height holds two physical rows of properties.
void TRichGridData::GiveHeaderLook() {
    // The look of a new grid is built without asking listeners or sending repaint notices for each
    // cell; the guard turns the events on again even if a step throws.
    FPropEventsOff = true;
    auto on = ScopeExit([&] { FPropEventsOff = false; });
    FPropGrid.Reset(FColCount, 2);
    {
        Ref<ICellProperty> p = FPropGrid.GetCellProp(0, 0);
        p->SetBackColor(ButtonFace);
        p->SetBackStyle(cbsSolid);
        p->SetCanSelect(false);
        p->SetCanModify(false);
        p->SetHorzAlign(ctaCenter);
        p->SetREdgeColor(HeaderEdge);
        p->SetBEdgeColor(HeaderEdge);
    }
    // Read after the block above has released its property object. The same record then goes to
    // the rest of row 0 and to the header of row 1.
    const TGcpRec header = FPropGrid.PropAt(0, 0);
    for (int c = 1; c < FColCount; ++c) FPropGrid.SetPropData(c, 0, header);
    FPropGrid.SetPropData(0, 1, header);
    // For 101 rows the matrix starts with rows 0 and 1 and gains 99 copies of row 1. With exactly
    // 2 rows there is nothing to copy.
    if (FRowCount > 2) FPropGrid.Storage().RowAxis()->Duplicate(1, 1, FRowCount - 2, 2);
    FPropGrid.SetModified(false);
}

// --- cell texts ---

String TRichGridData::GetCellText(int ColNum, int RowNum) {
    // An outside store is asked first. If it leaves handled false, the document's own text matrix
    // answers, so a store may take over only some cells.
    if (FCellDataStore) {
        bool handled = false;
        String text = FCellDataStore->ReadCellData(ColNum, RowNum, handled);
        if (handled) return text;
    }
    return FDataGrid.GetCells(ColNum, RowNum);
}

void TRichGridData::SetCellText(int ColNum, int RowNum, const String& Value) {
    if (FCellDataStore) {
        bool handled = false;
        FCellDataStore->WriteCellData(ColNum, RowNum, Value, handled);
        if (handled) return;
    }
    FDataGrid.SetCells(ColNum, RowNum, Value);
}

String TRichGridData::GetSaveText(int ColNum, int RowNum) {
    if (FCellDataStore) {
        bool handled = false;
        // When saving for a copy the store gives the same text as for ordinary reading; otherwise
        // it is asked for its separate save text.
        String text = FCopySaving ? FCellDataStore->ReadCellData(ColNum, RowNum, handled)
                                  : FCellDataStore->ReadSaveData(ColNum, RowNum, handled);
        if (handled) return text;
    }
    return FDataGrid.GetCells(ColNum, RowNum);
}

Ref<IUnknown> TRichGridData::GetCellDataObject(int ColNum, int RowNum) {
    return FCellDataStore ? FCellDataStore->GetCellDataObject(ColNum, RowNum) : Ref<IUnknown>();
}

Ref<IGridCellDataStore> TRichGridData::SetCellDataStore(IGridCellDataStore* NewStore) {
    // Holds a reference to the previous store across the assignment, so the caller can put it back
    // later. A null NewStore returns the document to its own texts.
    Ref<IGridCellDataStore> old = FCellDataStore;
    FCellDataStore = NewStore;
    return old;
}

String TRichGridData::GetCellData(int ColNum, int RowNum) {
    CheckCell(ColNum, RowNum);
    String text = GetCellText(ColNum, RowNum);
    // Listeners may convert the text that is returned, while the stored text stays as it is. Code
    // here that needs the stored text calls GetCellText instead.
    FEventAgent->ConvertData(ColNum, RowNum, text);
    return text;
}

void TRichGridData::SetCellData(int ColNum, int RowNum, const String& Value) {
    CheckCell(ColNum, RowNum);
    // Compares with the stored text before listeners are asked, so setting an equal text raises no
    // events, no undo step and no modified mark.
    if (FCompareTextSet && GetCellText(ColNum, RowNum) == Value) return;
    // A listener may change the text, so it gets a copy; without listeners the caller's text is used.
    String changed;
    const bool asked = FEventAgent->HasCellListeners();
    if (asked) {
        bool can = true;
        changed = Value;
        FEventAgent->BeforeDataChange(ColNum, RowNum, changed, can);
        if (!can) return;
    }
    const String& text = asked ? changed : Value;
    // The change record copies the text: it is made only when the edit is recorded.
    std::unique_ptr<TUndoAction> action;
    if (Recording()) {
        TGridChange change{TGridChange::CellData};
        change.Col = ColNum;
        change.Row = RowNum;
        change.Text = text;
        change.Title = L"单元格数据修改";
        // Made before the write below, while the document still holds the old text for the factory
        // to read.
        action = NewUndoAction(change);
    }
    SetCellText(ColNum, RowNum, text);
    FDataModified = true;
    // Handed over only after the write. If the write throws, the action is destroyed and no step
    // for it stays in the history.
    if (action) FUndoManager.AddAction(std::move(action));
    {
        // A line that sizes itself to its texts follows the text; the text's undo step takes it back.
        BeginUndo();
        auto end = ScopeExit([&] { EndUndo(); });
        AfterCellChanged(ColNum, RowNum);
    }
    FEventAgent->AfterDataChange(ColNum, RowNum);
    if (FIgnoreUpdate == 0) {
        // A merged cell is shown over its whole field, so the notice covers the field. The outer
        // test spares the lookup when the notice would be dropped anyway.
        const TGridField f = FPropGrid.GetCellField(ColNum, RowNum);
        UpdateCells(f.Left, f.Top, f.Right, f.Bottom);
    }
}

// The outside store's data object when it gives one, else the one of the cell's data type.
Ref<ICellDataProcessor> TRichGridData::EditDataObject(int ColNum, int RowNum) {
    // The store's object is used only if it offers ICellDataProcessor; if not, the choice falls to
    // the cell's own properties.
    if (Ref<IUnknown> own = GetCellDataObject(ColNum, RowNum)) {
        Ref<ICellDataProcessor> processor;
        if (own->QueryInterface(IidOf<ICellDataProcessor>(), processor.PutVoid()) == S_OK && processor)
            return processor;
    }
    return CreatePropertyCellData(&FPropGrid.GetPropShortly(ColNum, RowNum));
}

void TRichGridData::EditChangeData(int ColNum, int RowNum, const String& Value, bool PropConcern) {
    CheckCell(ColNum, RowNum);
    bool can = true;
    String text = Value;
    FEventAgent->BeforeDataEdit(ColNum, RowNum, text, can);
    if (!can) return;
    // Text, alignment and line mode may each leave an undo action; the group lets one undo take
    // back the whole edit. The guard closes it before the after-event is sent.
    BeginGroupUndo(L"单元格数据编辑");
    {
        auto group = ScopeExit([&] { EndGroupUndo(); });
        SetCellData(ColNum, RowNum, EditDataObject(ColNum, RowNum)->ParseEditText(text));
        // Read after SetCellData, whose listeners may have changed the properties. The changes are
        // made on a copy, so the stored record stays available for the comparison at the end.
        const TGcpRec& rec = FPropGrid.PropAt(ColNum, RowNum);
        TGcpRec updated = rec;
        const uint32_t align = TCellProp::GetHorzAlign(rec);
        if (PropConcern && !TCellProp::IsHorzIndent(rec) && (align == ctaAuto || align == ctaMightBack)) {
            // The alignment follows the text as typed; the lines below follow what the listeners left.
            const uint32_t want = IsNumText(Value) ? ctaMightBack : ctaAuto;
            if (want != align) TCellProp::SetHorzAlign(updated, want);
        }
        const uint32_t type = TCellProp::GetDataType(rec);
        // For these two types a line feed switches multi-line on and its absence switches it off,
        // even when PropConcern is false. Other data types keep their setting.
        if (type == cdtAuto || type == cdtText) TCellProp::SetMultiLine(updated, text.find(L'\n') != String::npos);
        // An unchanged record is not written, which avoids needless property events and an empty
        // undo step.
        if (!(updated == rec)) FPropGrid.SetPropData(ColNum, RowNum, updated);
    }
    FEventAgent->AfterDataEdit(ColNum, RowNum);
}

String TRichGridData::GetExtraText(const std::unique_ptr<TStringMatrix>& grid, int col, int row) {
    CheckCell(col, row);
    return grid ? grid->GetCells(col, row) : String();
}

void TRichGridData::SetExtraText(std::unique_ptr<TStringMatrix>& grid, int col, int row, const String& value) {
    CheckCell(col, row);
    if (!grid) {
        // Storing an empty text where no matrix exists changes nothing, as GetExtraText already
        // answers empty; the matrix is built for the first real text.
        if (value.empty()) return;
        grid = std::make_unique<TStringMatrix>();
        grid->Reset(FColCount, FRowCount);
    }
    if (grid->GetCells(col, row) == value) return;
    grid->SetCells(col, row, value);
    SetModified(true);
}

void* TRichGridData::GetLinePtr(TCellAxis axis, int index) {
    // Index 0 is allowed here, so header lines can carry a pointer too.
    CheckIndex(axis, index, 0, CountOf(axis) - 1);
    const auto& ptrs = AxisData(axis).Ptrs;
    return ptrs ? ptrs->Get<void*>(index) : nullptr;
}

void TRichGridData::SetLinePtr(TCellAxis axis, int index, void* value) {
    CheckIndex(axis, index, 0, CountOf(axis) - 1);
    auto& ptrs = AxisData(axis).Ptrs;
    if (!ptrs) {
        // Null is what GetLinePtr returns without an array, so clearing a pointer does not build
        // one. The document stores the pointer and does not manage what it points to.
        if (!value) return;
        ptrs = std::make_unique<TCommonArray>();
        ptrs->SetCount(CountOf(axis));
    }
    ptrs->SetItems(index, value);
}

void* TRichGridData::GetCellPtrs(int ColNum, int RowNum) {
    CheckCell(ColNum, RowNum);
    return FCellPtrs ? reinterpret_cast<void*>(intptr_t(FCellPtrs->GetItems(ColNum, RowNum))) : nullptr;
}

void TRichGridData::SetCellPtrs(int ColNum, int RowNum, void* Value) {
    CheckCell(ColNum, RowNum);
    if (!FCellPtrs) {
        if (!Value) return;
        FCellPtrs = std::make_unique<TCommonMatrix>();
        FCellPtrs->Reset(FColCount, FRowCount);
    }
    FCellPtrs->SetItems(ColNum, RowNum, int32_t(intptr_t(Value)));
}

// --- properties and merged fields, answered by the property matrix ---

Ref<ICellProperty> TRichGridData::GetCellProp(int ColNum, int RowNum) {
    CheckCell(ColNum, RowNum);
    return FPropGrid.GetCellProp(ColNum, RowNum);
}

void TRichGridData::SetCellProp(int ColNum, int RowNum, ICellProperty* Value) {
    CheckCell(ColNum, RowNum);
    FPropGrid.SetCellProp(ColNum, RowNum, Value);
}

Ref<ICellProperty> TRichGridData::GetPropShortly(int ColNum, int RowNum) {
    CheckCell(ColNum, RowNum);
    return &FPropGrid.GetPropShortly(ColNum, RowNum);
}

TGridField TRichGridData::GetCellField(int ColNum, int RowNum) {
    CheckCell(ColNum, RowNum);
    return FPropGrid.GetCellField(ColNum, RowNum);
}

bool TRichGridData::GetCellField(int ColNum, int RowNum, int& Left, int& Top, int& Right, int& Bottom) {
    CheckCell(ColNum, RowNum);
    int32_t l, t, r, b;
    const bool merged = FPropGrid.GetCellField(ColNum, RowNum, l, t, r, b);
    // The bounds are filled in for an unmerged cell as well; the result tells whether the cell
    // belongs to a merged field.
    Left = l, Top = t, Right = r, Bottom = b;
    return merged;
}

bool TRichGridData::CellsMerged(int Left, int Top, int Right, int Bottom) {
    CheckCell(Left, Top);
    CheckCell(Right, Bottom);
    return FPropGrid.CellsMerged(Left, Top, Right, Bottom);
}

bool TRichGridData::LeftConj(int ColNum, int RowNum) {
    CheckCell(ColNum, RowNum);
    return TCellProp::GetLeftConj(FPropGrid.PropAt(ColNum, RowNum));
}
bool TRichGridData::TopConj(int ColNum, int RowNum) {
    CheckCell(ColNum, RowNum);
    return TCellProp::GetTopConj(FPropGrid.PropAt(ColNum, RowNum));
}
bool TRichGridData::RightConj(int ColNum, int RowNum) {
    CheckCell(ColNum, RowNum);
    return TCellProp::GetRightConj(FPropGrid.PropAt(ColNum, RowNum));
}
bool TRichGridData::BottomConj(int ColNum, int RowNum) {
    CheckCell(ColNum, RowNum);
    return TCellProp::GetBottomConj(FPropGrid.PropAt(ColNum, RowNum));
}
bool TRichGridData::HasConjection(int ColNum, int RowNum) {
    CheckCell(ColNum, RowNum);
    return TCellProp::GetMergeMask(FPropGrid.PropAt(ColNum, RowNum)) != 0;
}

bool TRichGridData::HasConjection(int Left, int Top, int Right, int Bottom) {
    CheckCell(Left, Top);
    CheckCell(Right, Bottom);
    return FPropGrid.HasConjection(Left, Top, Right, Bottom);
}

bool TRichGridData::ExpandGridField(int& Left, int& Top, int& Right, int& Bottom) {
    CheckCell(Left, Top);
    CheckCell(Right, Bottom);
    int32_t l = Left, t = Top, r = Right, b = Bottom;
    // The four bounds go in as the caller's rectangle and come back widened to what the matrix
    // reports; the result tells whether they grew.
    const bool grew = FPropGrid.GetSurrounding(l, t, r, b);
    Left = l, Top = t, Right = r, Bottom = b;
    return grew;
}

void TRichGridData::FontChanged(TFont& NewFont) {
    // Changes the matrix's defaults for name, size and colour. Bold, italic and the other styles
    // of NewFont are not taken over.
    FPropGrid.SetDftFontName(NewFont.Name());
    FPropGrid.SetDftFontSize(NewFont.Size());
    FPropGrid.SetDftFontColor(NewFont.Color());
}

void TRichGridData::BackColorChanged(TColor NewColor) { FPropGrid.SetDftBackColor(NewColor); }

Ref<IGridRange> TRichGridData::CreateRange() { return CreateGridIntf<IGridRange>(); }

// --- cursors, range properties and line views ---

// While cell listeners convert properties, the cursor reads through the document's property objects,
// which show the converted values; the document's own cursor reads the records as stored.
Ref<IGridCell> TRichGridData::GetCells(int ColNum, int RowNum) {
    // Either branch makes a new cursor for each call, so the caller can hold several at once,
    // unlike the shared one from GetCellShortly.
    if (FPropGrid.OnConvertProp) {
        auto simple = MakeRef<TConvertedGridCell>();
        simple->SetGridData(this);
        simple->SetToCell(ColNum, RowNum);
        return Ref<IGridCell>(static_cast<IGridCell*>(simple.Get()));
    }
    auto cell = MakeRef<TRichGridCell>();
    cell->SetGridData(this);
    cell->SetToCell(ColNum, RowNum);
    return Ref<IGridCell>(static_cast<IGridCell*>(cell.Get()));
}

// A cursor on the cell takes the properties of Value and its text.
void TRichGridData::SetCells(int ColNum, int RowNum, IGridCell* Value) {
    if (!Value) return;
    auto cell = MakeRef<TRichGridCell>();
    cell->SetGridData(this);
    cell->SetToCell(ColNum, RowNum);
    cell->Assign(static_cast<ICellProperty*>(Value));
}

TTempRichGridCell& TRichGridData::ScratchCell(Ref<TTempRichGridCell>& cell) {
    if (!cell) {
        cell = MakeRef<TTempRichGridCell>();
        cell->SetGridData(this);
    }
    // A caller may have shifted the shared cursor with OffsetCoordinate. Without clearing that
    // mark it would still count as moved when it is placed again.
    cell->ClearShift();
    return *cell;
}

// Each call returns the same cursor, moved. After asking for (1, 1) and then (2, 2), both
// references stand on (2, 2), so read what is needed before the next call.
Ref<IGridCell> TRichGridData::GetCellShortly(int ColNum, int RowNum) {
    TTempRichGridCell& cell = ScratchCell(FShortCell);
    cell.SetToCell(ColNum, RowNum);
    return Ref<IGridCell>(static_cast<IGridCell*>(&cell));
}

// The labels are set on the cache-only cursor and never reach the document.
Ref<IGridCell> TRichGridData::GetCellForPaint(int ColNum, int RowNum) {
    // Uses a cursor separate from GetCellShortly's, so painting does not move the one that other
    // code may be reading.
    TTempRichGridCell& cell = ScratchCell(FPaintCell);
    cell.SetToCell(ColNum, RowNum);
    // Tested before the text is looked at, so an unreadable cell shows the notice in place of its
    // text.
    if (!cell.GetCanRead())
        cell.SetCellData(L"<无法读取>");
    else if (cell.GetCellData().empty()) {
        // An empty header cell gets a label: column 1 shows A and row 5 shows 5. The corner (0, 0)
        // stays empty, and a header with its own text keeps it.
        if (RowNum == 0 && ColNum > 0)
            cell.SetCellData(ColIndexToName(ColNum));
        else if (ColNum == 0 && RowNum > 0)
            cell.SetCellData(IntToStr(RowNum));
    }
    return Ref<IGridCell>(static_cast<IGridCell*>(&cell));
}
Ref<ICellsProperty> TRichGridData::GetCellsProp(IGridRange* Range) { return FPropGrid.GetCellsProp(Range); }

Ref<ICellsProperty> TRichGridData::GetCellsProp(int Left, int Top, int Right, int Bottom) {
    CheckCell(Left, Top);
    CheckCell(Right, Bottom);
    return FPropGrid.GetCellsProp(Left, Top, Right, Bottom);
}

Ref<ICellsProperty> TRichGridData::GetColProp(int ColNum, int StartRowNum) {
    return GetCellsProp(ColNum, StartRowNum, ColNum, FRowCount - 1);
}

Ref<ICellsProperty> TRichGridData::GetRowProp(int RowNum, int StartColNum) {
    return GetCellsProp(StartColNum, RowNum, FColCount - 1, RowNum);
}
TStrings* TRichGridData::GetColStrings(int ColNum) {
    // One view per direction is kept and pointed at the requested line, so a pointer from an
    // earlier call now shows the new column. The document owns it; CreateColStrings gives the
    // caller an independent view.
    if (!FColStrings)
        FColStrings = std::make_unique<TGridDataStrings>(this, true, ColNum);
    else
        FColStrings->SetSlotNum(ColNum);
    return FColStrings.get();
}

TStrings* TRichGridData::GetRowStrings(int RowNum) {
    if (!FRowStrings)
        FRowStrings = std::make_unique<TGridDataStrings>(this, false, RowNum);
    else
        FRowStrings->SetSlotNum(RowNum);
    return FRowStrings.get();
}

std::unique_ptr<TStrings> TRichGridData::CreateColStrings(int ColNum) {
    return std::make_unique<TGridDataStrings>(this, true, ColNum);
}

std::unique_ptr<TStrings> TRichGridData::CreateRowStrings(int RowNum) {
    return std::make_unique<TGridDataStrings>(this, false, RowNum);
}

// --- repaint notices ---

void TRichGridData::UpdateCells(int Left, int Top, int Right, int Bottom) {
    // A notice that arrives while updates are ignored is lost, whereas an open update bracket only
    // delays it.
    if (FIgnoreUpdate > 0) return;
    // Keeps one enclosing rectangle: (2, 3, 4, 5) and (6, 1, 7, 2), given as left, top, right,
    // bottom, become (2, 1, 7, 5), which also covers cells in neither.
    FUpdateLeft = std::min(FUpdateLeft, Left);
    FUpdateTop = std::min(FUpdateTop, Top);
    FUpdateRight = std::max(FUpdateRight, Right);
    FUpdateBottom = std::max(FUpdateBottom, Bottom);
    NotifyUpdate();
}

void TRichGridData::UpdateConjCells(int Left, int Top, int Right, int Bottom) {
    // Goes to the agent at once: unlike UpdateCells, it neither joins the gathered rectangle nor
    // waits for an update bracket to close.
    if (FIgnoreUpdate == 0) FEventAgent->UpdateConjCells(Left, Top, Right, Bottom);
}

void TRichGridData::NotifyUpdate() {
    FNeedUpdate = true;
    if (FUpdating || FUpdateCount > 0) return;
    // The bounds are copied and emptied before the agent is called, so a notice raised by a
    // listener starts a fresh rectangle and is not wiped out afterwards.
    const int l = FUpdateLeft, t = FUpdateTop, r = FUpdateRight, b = FUpdateBottom;
    FUpdateLeft = FUpdateTop = EmptyLow;
    FUpdateRight = FUpdateBottom = 0;
    FNeedUpdate = false;
    FEventAgent->UpdateCells(l, t, r, b);
}

void TRichGridData::UpdateLines(TCellAxis axis, int from, int to) {
    if (axis == TCellAxis::Col)
        UpdateCells(from, 0, to, 0x7FFFFFFF);
    else
        UpdateCells(0, from, 0x7FFFFFFF, to);
}

void TRichGridData::UpdateConjLines(TCellAxis axis, int from, int to) {
    if (axis == TCellAxis::Col)
        UpdateConjCells(from, 1, to, FRowCount - 1);
    else
        UpdateConjCells(1, from, FColCount - 1, to);
}

void TRichGridData::EndUpdate() {
    VT_ASSERT(FUpdateCount > 0);
    // Done while the count is still 1, so notices from the new line sizes join the gathered
    // rectangle and leave with it in a single call below.
    if (FUpdateCount == 1 && !FUpdating && FIgnoreUpdate == 0) WorkOffSizing();
    --FUpdateCount;
    if (FUpdateCount == 0 && !FUpdating && FNeedUpdate) NotifyUpdate();
}

void TRichGridData::EndIgnoreUpdate() {
    VT_ASSERT(FIgnoreUpdate > 0);
    // Pending sizes are worked off only when the last ignore level ends and no update bracket is
    // open; otherwise EndUpdate or SetUpdating picks them up later.
    if (FIgnoreUpdate == 1 && FUpdateCount == 0 && !FUpdating) {
        FIgnoreUpdate = 0; // the sizes set now send their own notices
        auto back = ScopeExit([&] { FIgnoreUpdate = 1; });
        WorkOffSizing();
    }
    --FIgnoreUpdate;
}

void TRichGridData::SetUpdating(bool Value) {
    FUpdating = Value;
    if (Value) return;
    // Sizing runs before the final notice, so a rectangle still waiting covers both the earlier
    // changes and the new sizes.
    if (FUpdateCount == 0 && FIgnoreUpdate == 0) WorkOffSizing();
    if (FUpdateCount == 0 && FNeedUpdate) NotifyUpdate();
}

// --- undo ---

void TRichGridData::SetUndoActive(bool Value) {
    FUndoActive = Value;
    // The matrix saves undo data only if undo is on and the manager keeps at least one step.
    // Switching undo off also discards the history.
    FPropGrid.SetSaveUndo(Value && FUndoManager.TraceCount() > 0);
    if (!Value) FUndoManager.ClearActions();
}

void TRichGridData::SetTraceUndoCount(int Value) {
    FUndoManager.SetTraceCount(Value);
    if (Value == 0) FPropGrid.SetSaveUndo(false);
}

void TRichGridData::EndUndo() {
    VT_ASSERT(FUndoingCount > 0);
    --FUndoingCount;
}

void TRichGridData::Undo(int Step) {
    EnterState(gssUndoing);
    BeginUndo();
    // The guard closes the bracket and leaves the state even if the undo manager throws; otherwise
    // later edits would stay unrecorded.
    auto leave = ScopeExit([&] {
        EndUndo();
        LeaveLastState();
    });
    FUndoManager.Undo(Step);
}

void TRichGridData::Redo(int Step) {
    EnterState(gssRedoing);
    BeginUndo();
    auto leave = ScopeExit([&] {
        EndUndo();
        LeaveLastState();
    });
    FUndoManager.Redo(Step);
}

bool TRichGridData::RecordChange(const TGridChange& change, const std::function<bool()>& edit) {
    // Prepared before edit runs, so the factory sees the old state. It joins the history only if
    // edit returns true; on false or an exception it is discarded.
    auto action = Recording() ? NewUndoAction(change) : nullptr;
    bool done = false;
    {
        BeginUndo();
        auto end = ScopeExit([&] { EndUndo(); });
        done = edit();
    }
    if (done && action) FUndoManager.AddAction(std::move(action));
    return done;
}

void TRichGridData::BeginGroupUndo(const String& UndoTitle) {
    if (Recording()) FUndoManager.BeginGroupUndo(UndoTitle);
}

void TRichGridData::EndGroupUndo() {
    if (Recording()) FUndoManager.EndGroupUndo();
}

void* TRichGridData::BeginFieldUndo(const String& UndoTitle, int Left, int Top, int Right, int Bottom) {
    std::unique_ptr<TUndoAction> action;
    if (Recording()) {
        TGridChange change{TGridChange::Copy};
        change.Rect = {Left, Top, Right, Bottom};
        change.Index = Left;
        change.Index2 = Top;
        change.All = true;
        change.Title = UndoTitle;
        action = NewUndoAction(change);
    }
    // Opened even when no action was made, so each call needs its EndFieldUndo, also for a null
    // result. A non-null result is owned by the caller until it is passed there.
    BeginUndo();
    return action.release();
}

void TRichGridData::EndFieldUndo(void* UndoInfo) {
    EndUndo();
    if (!UndoInfo) return;
    std::unique_ptr<TUndoAction> action(static_cast<TUndoAction*>(UndoInfo));
    // The factory can complete the action now that the field has its new contents, before the undo
    // manager takes ownership.
    if (GUndoFactory) GUndoFactory->FieldDone(*action);
    FUndoManager.AddAction(std::move(action));
}

void TRichGridData::SetUndoFactory(IGridUndoFactory* factory) { GUndoFactory = factory; }

std::unique_ptr<TUndoAction> TRichGridData::NewUndoAction(const TGridChange& change) {
    return GUndoFactory ? GUndoFactory->NewAction(*this, change) : nullptr;
}

Ref<TRichGridData> TRichGridData::NewInstance() { return Ref<TRichGridData>::Adopt(new TRichGridData()); }

// --- states ---

bool TRichGridData::IsInState(TGridSpecialState AState) {
    // Searches the whole stack, so an outer state is still reported while another is nested inside
    // it.
    return std::find(FStateStack.begin(), FStateStack.end(), AState) != FStateStack.end();
}

void TRichGridData::EnterState(TGridSpecialState NewState) {
    // Only the low seven bits are kept: 0x81 would be stored as 0x01.
    FStateStack.push_back(TGridSpecialState(NewState & 0x7F));
}

void TRichGridData::LeaveLastState() {
    // The default state at the bottom and a destroying state on top both stay, so an extra call
    // cannot empty the stack.
    if (FStateStack.size() > 1 && FStateStack.back() != gssDestroying) FStateStack.pop_back();
}
