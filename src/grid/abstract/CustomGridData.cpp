/*
 * Gives a grid document whose storage belongs to a subclass its default behaviour. A call either
 * raises through Unsupported, runs the DoUnsupported hook and returns a neutral value, or is put
 * together from the virtual counts, sizes, texts and properties. Copying and clearing go cell by
 * cell through the virtual setters, inside a pushed state and an update batch that scope guards
 * undo even when a setter raises. The merge queries rest on the GetCellField overload with four
 * output edges, so a subclass that overrides it gets the others with it. Measuring and painting
 * each move a shared cursor, so a cursor they hand out describes its cell only until the next such
 * call.
 */
#include "grid/abstract/CustomGridData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "common/text/ChineseNumber.h"
#include "common/text/NumberText.h"
#include "common/text/TextUtils.h"
#include "grid/api/IntfFactory.h"
#include "grid/measure/TextMeasure.h"
#include "runtime/ScopeGuard.h"
#include "runtime/StrUtils.h"
#include "ui/graphics/GraphicsObjects.h"

namespace {
// The readable name of a class as the compiler spells its type.
String ClassNameOf(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. A nonzero
    // status means no readable name was made, and the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return FromAnsi(status == 0 && name ? name.get() : type.name());
}

// A model that returns no property for a cell makes that cell count as writable.
bool IsReadOnly(IGridData& data, int col, int row) {
    Ref<ICellProperty> prop = data.GetPropShortly(col, row);
    return prop && prop->GetReadOnly();
}
} // namespace

// --- axis adapters ---

int TGridDataAxisInfo::GetCount() { return FIsCol ? FGridData.GetColCount() : FGridData.GetRowCount(); }

// An index outside the axis gives 0 without asking the model. The count is fetched on each call,
// so a change in the model's size is seen at once.
int TGridDataAxisInfo::GetSize(int Index) {
    if (Index < 0 || Index >= GetCount()) return 0;
    return FIsCol ? FGridData.GetColWidths(Index) : FGridData.GetRowHeights(Index);
}

bool TGridDataAxisInfo::GetAutoSize(int Index) {
    return FIsCol ? FGridData.GetColAutoSize(Index) : FGridData.GetRowAutoSize(Index);
}

// --- life ---

TCustomGridData::TCustomGridData()
    : FColAxis(*this), FRowAxis(*this), FCellProp(MakeRef<TCellPropertyImpl>()), FPaintCell(MakeRef<TSimpleGridCell>()),
      FGridCell(MakeRef<TGridCellImpl>()) {
    FStateStack.reserve(16);
    // GetCurrentState reads the last entry without looking whether there is one, so the stack must
    // hold something before anyone can ask.
    FStateStack.push_back(gssDefault);
    // The cast brings both cursors to one pointer type, so that a single loop can bind them.
    for (TSimpleGridCell* cell : {FPaintCell.Get(), static_cast<TSimpleGridCell*>(FGridCell.Get())}) {
        cell->SetGridData(this);
        cell->SetCacheOnly(true);
    }
}

TCustomGridData::~TCustomGridData() {
    // Listeners and cursors that look at the document now see it going away.
    EnterState(gssDestroying);
    // The cursors, the properties and the text store are let go before the agent is told, so
    // whoever reacts to the notice can no longer get them from this document.
    FCellProp.Reset();
    FPaintCell.Reset();
    FGridCell.Reset();
    FCellDataStore.Reset();
    // The agent is counted and others may still hold it after the document is gone, so it has to
    // be told before this reference is dropped. A document whose agent was never asked for has
    // none to tell.
    if (FEventAgent) FEventAgent->GridObjectDestroyed();
    FEventAgent.Reset();
}

// Made here and not in the constructor, so a document that nobody listens to carries no agent.
// Later calls return the same object.
TGridDataEventAgent& TCustomGridData::EventAgent() {
    if (!FEventAgent) FEventAgent = Ref<TGridDataEventAgent>::Adopt(new TGridDataEventAgent(this));
    return *FEventAgent;
}

Ref<IGridDataEvent> TCustomGridData::GetEventAgent() { return &EventAgent(); }

void TCustomGridData::RaiseUnsupported() { throw EGridError(L"方法没有实现或不支持"); }

// The methods with a result that call this have no return statement. They may do so only because
// this never returns, which the second throw ensures even if an override of RaiseUnsupported comes
// back.
void TCustomGridData::Unsupported() {
    RaiseUnsupported();
    throw EGridError(L"方法没有实现或不支持");
}

// --- names, flags and sizes ---

String TCustomGridData::GetGridDataName() {
    // Made on first use, when the object's own class is known.
    if (FGridName.empty()) {
        // Sixteen characters hold the underscore, eight hexadecimal digits and the closing zero.
        // The address 0x1A2B3C gives "_001A2B3C".
        wchar_t address[16];
        std::swprintf(address, 16, L"_%08X", unsigned(reinterpret_cast<uintptr_t>(this)));
        FGridName = ClassNameOf(typeid(*this)) + address;
    }
    // Once made, the name is kept, so later calls return the same text.
    return FGridName;
}

void TCustomGridData::SetGridDataName(const String&) { Unsupported(); }

Ref<IColorPallette> TCustomGridData::GetBackPallette() { return FCellProp->BackPallette(); }
Ref<IColorPallette> TCustomGridData::GetFontPallette() { return FCellProp->FontPallette(); }
Ref<IColorPallette> TCustomGridData::GetEdgePallette() { return FCellProp->EdgePallette(); }
// Each call makes a new cursor, so a caller may hold several at once, unlike the shared one from
// GetCellShortly. It is not switched to cache-only as the two shared cursors are.
Ref<IGridCell> TCustomGridData::GetCells(int ColNum, int RowNum) {
    auto cell = MakeRef<TSimpleGridCell>();
    cell->SetGridData(this);
    cell->SetToCell(ColNum, RowNum);
    return cell.Get();
}
void TCustomGridData::SetCells(int, int, IGridCell*) { Unsupported(); }

// The comma runs the hook first and then yields the default. A subclass that overrides
// DoUnsupported to raise therefore turns these optional calls into errors in one place.
bool TCustomGridData::GetAxisModified() { return DoUnsupported(), false; }
bool TCustomGridData::GetColAutoSize(int) { return DoUnsupported(), false; }
bool TCustomGridData::GetDataModified() { return DoUnsupported(), false; }
int TCustomGridData::GetDftColWidth() { return DoUnsupported(), 0; }
int TCustomGridData::GetDftRowHeight() { return DoUnsupported(), 0; }
bool TCustomGridData::GetModified() { return DoUnsupported(), false; }
bool TCustomGridData::GetPropModified() { return DoUnsupported(), false; }
bool TCustomGridData::GetRowAutoSize(int) { return DoUnsupported(), false; }
int TCustomGridData::GetTraceUndoCount() { return DoUnsupported(), 0; }
bool TCustomGridData::GetUndoActive() { return DoUnsupported(), false; }
void TCustomGridData::SetAxisModified(bool) { DoUnsupported(); }
void TCustomGridData::SetDataModified(bool) { DoUnsupported(); }
void TCustomGridData::SetDftColWidth(int) { DoUnsupported(); }
void TCustomGridData::SetDftRowHeight(int) { DoUnsupported(); }
void TCustomGridData::SetModified(bool) { DoUnsupported(); }
void TCustomGridData::SetPropModified(bool) { DoUnsupported(); }
void TCustomGridData::SetTraceUndoCount(int) { DoUnsupported(); }
void TCustomGridData::SetUndoActive(bool) { DoUnsupported(); }

// The width goes through SetColWidths, which raises in the base, so this works only for a model
// that provides the width setter and whatever CalcBestColWidth reads.
void TCustomGridData::SetColAutoSize(int Index, bool) {
    DoUnsupported();
    SetColWidths(Index, CalcBestColWidth(Index));
}

void TCustomGridData::SetRowAutoSize(int Index, bool) {
    DoUnsupported();
    SetRowHeights(Index, CalcBestRowHeight(Index));
}

void* TCustomGridData::GetColPtrs(int) { Unsupported(); }
void TCustomGridData::SetColPtrs(int, void*) { Unsupported(); }
void* TCustomGridData::GetRowPtrs(int) { Unsupported(); }
void TCustomGridData::SetRowPtrs(int, void*) { Unsupported(); }
void* TCustomGridData::GetCellPtrs(int, int) { Unsupported(); }
void TCustomGridData::SetCellPtrs(int, int, void*) { Unsupported(); }
int TCustomGridData::GetColCount() { Unsupported(); }
void TCustomGridData::SetColCount(int) { Unsupported(); }
int TCustomGridData::GetRowCount() { Unsupported(); }
void TCustomGridData::SetRowCount(int) { Unsupported(); }
int TCustomGridData::GetColWidths(int) { Unsupported(); }
void TCustomGridData::SetColWidths(int, int) { Unsupported(); }
int TCustomGridData::GetRowHeights(int) { Unsupported(); }
void TCustomGridData::SetRowHeights(int, int) { Unsupported(); }

// --- cells ---

String TCustomGridData::GetCellData(int ColNum, int RowNum) {
    // The store decides cell by cell: leaving handled false passes the cell on to the error below.
    // A subclass that overrides this method bypasses the store unless it calls the base.
    if (FCellDataStore) {
        bool handled = false;
        String text = FCellDataStore->ReadCellData(ColNum, RowNum, handled);
        if (handled) return text;
    }
    Unsupported();
}

void TCustomGridData::SetCellData(int ColNum, int RowNum, const String& Value) {
    if (FCellDataStore) {
        bool handled = false;
        FCellDataStore->WriteCellData(ColNum, RowNum, Value, handled);
        if (handled) return;
    }
    Unsupported();
}

// Every call makes another object, so in the base a setting made on the result changes no cell. A
// model with editable properties must override this for such settings to last.
Ref<ICellProperty> TCustomGridData::GetCellProp(int, int) {
    DoUnsupported();
    auto prop = MakeRef<TSimpleCellProperty>();
    prop->AssignPallettes(*FCellProp);
    return prop.Get();
}

void TCustomGridData::SetCellProp(int, int, ICellProperty*) { Unsupported(); }
String TCustomGridData::GetCellClass(int, int) { return String(); }
String TCustomGridData::GetCellScript(int, int) { return String(); }

void TCustomGridData::SetCellClass(int, int, const String& Value) {
    if (!Value.empty()) Unsupported();
}

void TCustomGridData::SetCellScript(int, int, const String& Value) {
    if (!Value.empty()) Unsupported();
}

Ref<IGridRange> TCustomGridData::CreateRange() { return CreateGridIntf<IGridRange>(); }
// The same cursor is moved and returned each time. Read what is needed from one cell before asking
// for the next, and do not keep the result across calls that measure lines, since they move it
// too.
Ref<IGridCell> TCustomGridData::GetCellShortly(int ColNum, int RowNum) {
    FGridCell->OffsetCoordinate(0, 0);
    FGridCell->SetToCell(ColNum, RowNum);
    return FGridCell.Get();
}

// The header labels are set on the cache-only cursor and never reach the model.
Ref<IGridCell> TCustomGridData::GetCellForPaint(int ColNum, int RowNum) {
    FPaintCell->OffsetCoordinate(0, 0);
    FPaintCell->SetToCell(ColNum, RowNum);
    // An unreadable cell is blanked before labels are considered, so it gets no header label
    // either.
    if (!FPaintCell->GetCanRead())
        FPaintCell->SetCellData(String());
    else if (FPaintCell->GetCellData().empty()) {
        // Labels fill only an empty header cell, so a header text from the model wins. Cell (0, 3)
        // shows "3" when the model gives nothing, while the corner (0, 0) belongs to neither
        // branch and stays empty.
        if (RowNum == 0 && ColNum > 0)
            FPaintCell->SetCellData(ColIndexToName(ColNum));
        else if (ColNum == 0 && RowNum > 0)
            FPaintCell->SetCellData(IntToStr(RowNum));
    }
    return FPaintCell.Get();
}
Ref<ICellsProperty> TCustomGridData::GetCellsProp(IGridRange*) { Unsupported(); }
Ref<ICellsProperty> TCustomGridData::GetCellsProp(int, int, int, int) { Unsupported(); }

// The range runs from the start row to the last row of one column: with 10 rows and a start of 1
// it covers rows 1 to 9.
Ref<ICellsProperty> TCustomGridData::GetColProp(int ColNum, int StartRowNum) {
    return GetCellsProp(ColNum, StartRowNum, ColNum, GetRowCount() - 1);
}

Ref<ICellsProperty> TCustomGridData::GetRowProp(int RowNum, int StartColNum) {
    return GetCellsProp(StartColNum, RowNum, GetColCount() - 1, RowNum);
}

// --- merged fields ---

bool TCustomGridData::Merge(int, int, int, int) { Unsupported(); }
bool TCustomGridData::UnMerge(int, int, int, int) { Unsupported(); }

// Any cell of a merged field will do, because the whole field is looked up first. A cell that is
// not merged gives false without reaching the overload that raises.
bool TCustomGridData::UnMerge(int ColNum, int RowNum) {
    int left, top, right, bottom;
    if (!GetCellField(ColNum, RowNum, left, top, right, bottom)) return false;
    return UnMerge(left, top, right, bottom);
}

// The found flag is dropped and only the edges are returned, so the overload below must fill in
// all four even when it answers false.
TGridField TCustomGridData::GetCellField(int ColNum, int RowNum) {
    TGridField f;
    GetCellField(ColNum, RowNum, f.Left, f.Top, f.Right, f.Bottom);
    return f;
}

// An override has to keep this contract: for an unmerged cell the edges are the cell itself and
// the result is false. The queries below compare these edges without looking at the result.
bool TCustomGridData::GetCellField(int ColNum, int RowNum, int& Left, int& Top, int& Right, int& Bottom) {
    Left = Right = ColNum;
    Top = Bottom = RowNum;
    return false;
}

// Looks up the field at the top left cell and compares its far edges with the range. An unmerged
// cell is its own field, so a range of that single cell also gives true.
bool TCustomGridData::CellsMerged(int Left, int Top, int Right, int Bottom) {
    const TGridField f = GetCellField(Left, Top);
    return f.Right == Right && f.Bottom == Bottom;
}

// These four tell whether the field of a cell goes on past it on one side. In a field over columns
// 2 to 4, column 2 continues only to the right, column 3 both ways and column 4 only to the left.
bool TCustomGridData::LeftConj(int ColNum, int RowNum) { return GetCellField(ColNum, RowNum).Left < ColNum; }
bool TCustomGridData::TopConj(int ColNum, int RowNum) { return GetCellField(ColNum, RowNum).Top < RowNum; }
bool TCustomGridData::RightConj(int ColNum, int RowNum) { return GetCellField(ColNum, RowNum).Right > ColNum; }
bool TCustomGridData::BottomConj(int ColNum, int RowNum) { return GetCellField(ColNum, RowNum).Bottom > RowNum; }

bool TCustomGridData::HasConjection(int ColNum, int RowNum) {
    int left, top, right, bottom;
    return GetCellField(ColNum, RowNum, left, top, right, bottom);
}

// True when a merged field sticks out of the range; a field that lies wholly inside does not
// count. The edges are parameters by value, so the expansion does not reach the caller.
bool TCustomGridData::HasConjection(int Left, int Top, int Right, int Bottom) {
    return ExpandGridField(Left, Top, Right, Bottom);
}

// Each edge takes in the fields that cross it, until no field crosses any edge. A field that reaches
// beyond an edge contains one of that edge's cells, so looking at the edge cells is enough. The edges
// only move outwards, and never past the header line, so the walk ends whatever the model reports.
bool TCustomGridData::ExpandGridField(int& Left, int& Top, int& Right, int& Bottom) {
    // The corners may come in either order. The caller gets them back sorted, but sorting alone
    // does not count as growth in the result.
    if (Left > Right) std::swap(Left, Right);
    if (Top > Bottom) std::swap(Top, Bottom);
    bool grew = false;
    // One pass may not be enough, because a moved edge can meet new fields. Take columns 2 to 3 of
    // row 2, with one field over columns 3 to 5, rows 2 to 4, and another over columns 1 to 2,
    // rows 4 to 5. The first pass reaches column 5 and row 4, the second finds the other field and
    // reaches column 1 and row 5, and the third moves nothing and ends the loop.
    for (bool moved = true; moved;) {
        moved = false;
        for (int row = Top; row <= Bottom; ++row) {
            const TGridField f = GetCellField(Left, row);
            // Both the test against 0 and the clamp are needed. If a model reported -1, the edge
            // would stop at 0 and, without the test, would count as moved in every pass.
            if (f.Left < Left && Left > 0) Left = std::max(f.Left, 0), moved = true;
        }
        for (int row = Top; row <= Bottom; ++row) {
            const TGridField f = GetCellField(Right, row);
            if (f.Right > Right) Right = f.Right, moved = true;
        }
        for (int col = Left; col <= Right; ++col) {
            const TGridField f = GetCellField(col, Top);
            if (f.Top < Top && Top > 0) Top = std::max(f.Top, 0), moved = true;
        }
        for (int col = Left; col <= Right; ++col) {
            const TGridField f = GetCellField(col, Bottom);
            if (f.Bottom > Bottom) Bottom = f.Bottom, moved = true;
        }
        grew = grew || moved;
    }
    return grew;
}

// --- layout ---

void TCustomGridData::Reset(int, int) { Unsupported(); }
// Only the shared defaults take the name, size and colour; no cell is visited. Properties from the
// base GetCellProp use the same tables and palettes.
void TCustomGridData::FontChanged(TFont& NewFont) {
    FCellProp->FontDict()->SetDftFont(NewFont.Name());
    FCellProp->FontSizeTable()->SetDftSize(NewFont.Size());
    FCellProp->FontPallette()->SetDftColor(NewFont.Color());
}

void TCustomGridData::BackColorChanged(TColor NewColor) { FCellProp->BackPallette()->SetDftColor(NewColor); }

int TCustomGridData::CalcBestColWidth(int Index) { return CalcBestSize(true, Index); }
int TCustomGridData::CalcBestRowHeight(int Index) { return CalcBestSize(false, Index); }

// Measures of the shown texts (widths in half-width units times half the font height) over the data
// cells of the line; merged cells and empty texts do not count.
int TCustomGridData::CalcBestSize(bool Cols, int Index) {
    int largest = 0, smallest = 0;
    const int across = Cols ? GetRowCount() : GetColCount();
    for (int i = 1; i < across; ++i) {
        // This moves the shared cursor, so a cursor the caller got earlier from GetCellShortly
        // points elsewhere after the measurement.
        Ref<IGridCell> cell = Cols ? GetCellShortly(Index, i) : GetCellShortly(i, Index);
        if (cell->IsMerged()) continue;
        const String text = cell->GetShowText();
        if (text.empty()) continue;
        const int fh = cell->GetFontHeight();
        // The size across the line is passed on less 5, so a row 20 high is measured with 15. Only
        // the column measure takes the indent into account.
        const int extent = Cols ? BestTextWidth(text, fh, GetRowHeights(i) - 5, cell->GetVertText(),
                                                cell->GetWrapLine(), cell->GetMultiLine(), cell->GetIndent())
                                : BestTextHeight(text, fh, GetColWidths(i) - 5, cell->GetVertText(),
                                                 cell->GetWrapLine(), cell->GetMultiLine());
        largest = std::max(largest, extent);
        smallest = std::min(smallest, extent);
    }
    // When no cell counted, both extents are still 0, and BestLineSize has only the present size
    // to go by.
    return BestLineSize(largest, smallest, Cols ? GetColWidths(Index) : GetRowHeights(Index));
}
// The forms without a count are final in the header and come here with a count of 1. A model
// overrides only the counted forms and both then work.
void TCustomGridData::InsertCol(int, int) { Unsupported(); }
void TCustomGridData::InsertRow(int, int) { Unsupported(); }
void TCustomGridData::DeleteCol(int, int) { Unsupported(); }
void TCustomGridData::DeleteRow(int, int) { Unsupported(); }
void TCustomGridData::DuplicateCol(int, int, int, int) { Unsupported(); }
void TCustomGridData::DuplicateRow(int, int, int, int) { Unsupported(); }
void TCustomGridData::MoveCol(int, int, int) { Unsupported(); }
void TCustomGridData::MoveRow(int, int, int) { Unsupported(); }
void TCustomGridData::ExchangeCol(int, int, int) { Unsupported(); }
void TCustomGridData::ExchangeRow(int, int, int) { Unsupported(); }

// The old store goes back to the caller, who can put it in place again later. Passing null removes
// the store, and the base text methods then raise again.
Ref<IGridCellDataStore> TCustomGridData::SetCellDataStore(IGridCellDataStore* NewStore) {
    Ref<IGridCellDataStore> previous = std::move(FCellDataStore);
    FCellDataStore = NewStore;
    return previous;
}

void TCustomGridData::EditChangeData(int ColNum, int RowNum, const String& Value, bool PropConcern) {
    // The text goes in first, so if the model refuses it by raising, the properties stay as they
    // were.
    SetCellData(ColNum, RowNum, Value);
    Ref<ICellProperty> prop = GetCellProp(ColNum, RowNum);
    if (!prop) return;
    if (PropConcern) {
        const TCellTextAlign align = prop->GetHorzAlign();
        // Only the two automatic alignments are switched, and one chosen explicitly is kept. On a
        // ctaAuto cell, a text that IsNumText accepts sets ctaMightBack, and a later text that it
        // rejects sets ctaAuto again.
        if (align == ctaAuto || align == ctaMightBack) prop->SetHorzAlign(IsNumText(Value) ? ctaMightBack : ctaAuto);
    }
    // This follows the text whatever PropConcern says: a line feed in the value turns it on, and a
    // value without one turns it off.
    prop->SetMultiLine(Value.find(L'\n') != String::npos);
}

TStrings* TCustomGridData::GetColStrings(int) { Unsupported(); }
TStrings* TCustomGridData::GetRowStrings(int) { Unsupported(); }
std::unique_ptr<TStrings> TCustomGridData::CreateColStrings(int) { Unsupported(); }
std::unique_ptr<TStrings> TCustomGridData::CreateRowStrings(int) { Unsupported(); }

String TCustomGridData::GetUndoTitle() { return DoUnsupported(), String(); }
String TCustomGridData::GetRedoTitle() { return DoUnsupported(), String(); }

void* TCustomGridData::BeginFieldUndo(const String&, int, int, int, int) { return DoUnsupported(), nullptr; }

// --- copies and clearing ---

Ref<IGridData> TCustomGridData::Duplicate() {
    Ref<IGridData> copy;
    CreateGridData(copy);
    const int cols = GetColCount(), rows = GetRowCount();
    copy->Reset(cols, rows);
    copy->Copy(this, 1, 1, cols - 1, rows - 1, 1, 1, true);
    return copy;
}

void TCustomGridData::CopyCells(TCellsPart part, IGridData* source, int sl, int st, int sr, int sb, int dl, int dt,
                                bool copyReadOnly) {
    if (!source) return;
    // Keeps the source alive to the end, even if something called during the loop drops the last
    // other reference to it.
    const Ref<IGridData> hold = source;
    // The guards run in reverse order: the batch ends first, then the source leaves its state,
    // then this document. Whatever EndUpdate sets off thus still sees the copying states. It also
    // keeps the pops matched when source and target are the same document and share one stack.
    EnterState(gssPasting);
    auto leaveTarget = ScopeExit([&] { LeaveLastState(); });
    source->EnterState(gssCopying);
    auto leaveSource = ScopeExit([&] { source->LeaveLastState(); });
    BeginUpdate();
    auto endUpdate = ScopeExit([&] { EndUpdate(); });
    for (int c = sl; c <= sr; ++c) {
        for (int r = st; r <= sb; ++r) {
            // Keeps the offset within the block: with sl 2 and dl 5, source column 4 lands in
            // column 7. An empty range, with sr below sl, copies nothing.
            const int tc = dl + c - sl, tr = dt + r - st;
            // The target decides, not the source. The test comes before the property is written,
            // so a read-only flag arriving with the source does not make this loop skip the text
            // of the same cell.
            if (!copyReadOnly && IsReadOnly(*this, tc, tr)) continue;
            if (part != TCellsPart::Data) SetCellProp(tc, tr, source->GetPropShortly(c, r).Get());
            if (part != TCellsPart::Prop) SetCellData(tc, tr, source->GetCellData(c, r));
        }
    }
}

void TCustomGridData::Copy(IGridData* Source, int SL, int ST, int SR, int SB, int DL, int DT, bool CopyReadOnly) {
    CopyCells(TCellsPart::All, Source, SL, ST, SR, SB, DL, DT, CopyReadOnly);
}

void TCustomGridData::CopyData(IGridData* Source, int SL, int ST, int SR, int SB, int DL, int DT, bool CopyReadOnly) {
    CopyCells(TCellsPart::Data, Source, SL, ST, SR, SB, DL, DT, CopyReadOnly);
}

void TCustomGridData::CopyProp(IGridData* Source, int SL, int ST, int SR, int SB, int DL, int DT, bool CopyReadOnly) {
    CopyCells(TCellsPart::Prop, Source, SL, ST, SR, SB, DL, DT, CopyReadOnly);
}

void TCustomGridData::ClearCells(TCellsPart part, int left, int top, int right, int bottom, bool clearReadOnly) {
    EnterState(gssClearing);
    auto leave = ScopeExit([&] { LeaveLastState(); });
    // Stays null when only texts are cleared, which is how the loop knows to leave the properties
    // alone.
    ICellProperty* defaults = nullptr;
    if (part != TCellsPart::Data) {
        defaults = &DefaultCellProp();
        // The default object is shared and subclasses can reach it, so it is cleared before it is
        // written into the cells.
        defaults->Clear();
    }
    BeginUpdate();
    auto endUpdate = ScopeExit([&] { EndUpdate(); });
    for (int c = left; c <= right; ++c) {
        for (int r = top; r <= bottom; ++r) {
            // Looks at the property the cell has before the next step replaces it with the
            // defaults.
            if (!clearReadOnly && IsReadOnly(*this, c, r)) continue;
            if (defaults) SetCellProp(c, r, defaults);
            if (part != TCellsPart::Prop) SetCellData(c, r, String());
        }
    }
}

void TCustomGridData::Clear(int Left, int Top, int Right, int Bottom, bool ClearReadOnly) {
    ClearCells(TCellsPart::All, Left, Top, Right, Bottom, ClearReadOnly);
}

void TCustomGridData::ClearData(int Left, int Top, int Right, int Bottom, bool ClearReadOnly) {
    ClearCells(TCellsPart::Data, Left, Top, Right, Bottom, ClearReadOnly);
}

void TCustomGridData::ClearProp(int Left, int Top, int Right, int Bottom, bool ClearReadOnly) {
    ClearCells(TCellsPart::Prop, Left, Top, Right, Bottom, ClearReadOnly);
}

// --- clipboard and streams ---

String TCustomGridData::ClipboardText(int Left, int Top, int Right, int Bottom) {
    EnterState(gssTextSaving);
    auto leave = ScopeExit([&] { LeaveLastState(); });
    // The counts are read outside the try below, so a model that does not provide them makes the
    // whole call fail instead of giving empty cells.
    const int lastCol = GetColCount() - 1, lastRow = GetRowCount() - 1;
    String text;
    for (int r = Top; r <= Bottom; ++r) {
        for (int c = Left; c <= Right; ++c) {
            String cell;
            try {
                cell = GetCellData(c, r);
            } catch (const Exception&) {
                // A cell that cannot be read is copied as empty.
            }
            // An unreadable cell still takes its place in the row, so the cells after it keep
            // their columns.
            text += QuoteIfNeeded(cell);
            if (c != lastCol) text += L'\t';
        }
        if (r != lastRow) text += L"\r\n";
    }
    return text;
}

void TCustomGridData::CopyToClipBoard(int Left, int Top, int Right, int Bottom) {
    // The text is built before the clipboard is opened, so a slow or failing model neither blocks
    // other programs nor costs the user the present contents.
    const String text = ClipboardText(Left, Top, Right, Bottom);
    // CF_UNICODETEXT needs the closing zero, hence one character more: "ab" takes 6 bytes with the
    // two-byte wchar_t of Windows.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    // SetClipboardData requires memory allocated as movable, which has to be locked to get an
    // address to write to.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory) RaiseLastOSError(L"GlobalAlloc");
    // The guard looks at the variable when it runs, not now. It frees the block on every failure
    // below and does nothing once the variable is set to null.
    auto freeMemory = ScopeExit([&] {
        if (memory) GlobalFree(memory);
    });
    void* target = GlobalLock(memory);
    if (!target) RaiseLastOSError(L"GlobalLock");
    std::memcpy(target, text.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) RaiseLastOSError(L"OpenClipboard");
    auto close = ScopeExit([] { CloseClipboard(); });
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, memory)) RaiseLastOSError(L"SetClipboardData");
    memory = nullptr; // the clipboard owns it now
}

void TCustomGridData::PasteFromClipboard(int, int, bool) { Unsupported(); }
void TCustomGridData::PasteFromClipboard(int, int, int, int, bool) { Unsupported(); }
void TCustomGridData::LoadFromStream(TStream&) { Unsupported(); }
void TCustomGridData::SaveToStream(TStream&) { Unsupported(); }
void TCustomGridData::LoadGridData(TStream&) { Unsupported(); }
void TCustomGridData::SaveGridData(TStream&) { Unsupported(); }
void TCustomGridData::LoadGridData(TCustomBlocksManager&) { Unsupported(); }
void TCustomGridData::SaveGridData(TCustomBlocksManager&) { Unsupported(); }
void TCustomGridData::LoadGridData(const String&) { Unsupported(); }
void TCustomGridData::SaveGridData(const String&) { Unsupported(); }

// --- state stack ---

bool TCustomGridData::IsInState(TGridSpecialState AState) {
    // Searches the whole stack, so enclosing states count too. With gssPasting under gssCopying
    // the current state is gssCopying, yet both are found.
    return std::find(FStateStack.begin(), FStateStack.end(), AState) != FStateStack.end();
}

// Drops whatever is on top without checking which state it is, so every EnterState needs exactly
// one matching call, in nested order.
void TCustomGridData::LeaveLastState() {
    // The bottom entry stays, so that the current state is always defined.
    if (FStateStack.size() > 1) FStateStack.pop_back();
}
