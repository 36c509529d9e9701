/*
 * Gives named access to a cell's packed format record, translating between its small indexes and
 * real fonts, sizes and colours through shared tables. A setter alters the record or an edge and
 * ends in Changed, which either notes the change while an update lock is held or passes it to
 * UpdatePropData. The grid-bound types exchange records through the OnGetPropData and
 * OnSetPropData callbacks. As a record holds only the right and bottom edges, they read and write
 * the left and top ones in the neighbouring cells. TGridCellPropertyEx also keeps a mask of
 * touched bits, so that a write merges just those into the stored record.
 */
#include "grid/cells/CellProperty.h"

#include <cmath>

#include "grid/celldata/CellDataTypes.h"
#include "runtime/ScopeGuard.h"
#include "ui/graphics/GraphicsObjects.h"

namespace {

constexpr TColor SysBtnFace = 0xFF00000F;
constexpr TColor HeadEdgeColor = 0x00808080;

// Adds bits to byte 9 and keeps those that earlier marks left there: 0x40 becomes 0xCF.
void MarkIndentBits(TGcpRec& mask) { mask.SetByteData(9, uint8_t(mask.ByteData(9) | 0x8F)); }

} // namespace

// ---- TCellProperty

void TCellProperty::Changed() {
    if (FUpdateLock != 0) {
        FNeedUpdate = true;
        return;
    }
    // UpdatePropData reads the edges' Modify flags to decide which neighbours to write, so the
    // flags may be cleared only after it.
    UpdatePropData();
    FNeedUpdate = false;
    FLeftEdge.ClearFlags();
    FTopEdge.ClearFlags();
}

void TCellProperty::EndUpdate() {
    // Only the outermost call writes. With two nested locks the inner call sees 2 and does
    // nothing; the outer sees 1 and writes once if anything changed. The counter drops first, as
    // Changed would otherwise just note the change again.
    const int32_t was = FUpdateLock--;
    if (was == 1 && FNeedUpdate) Changed();
}

void TCellProperty::CancelUpdate() {
    --FUpdateLock;
    Refresh();
}

Ref<ICellDataProcessor> TCellProperty::CreateCellData() { return CreatePropertyCellData(this); }

HRESULT TCellProperty::QueryMore(REFIID iid, void** out) {
    // A property answers for the interfaces of its cell's data.
    Ref<ICellDataProcessor> data = CreateCellData();
    // The data object is made for this query and the local Ref lets go of it on return. The
    // reference that a successful QueryInterface hands out keeps it alive for the caller.
    return data ? data->QueryInterface(iid, out) : E_NOINTERFACE;
}

int TCellProperty::GetFontSize() {
    // The record holds an index into the size table, not a size. In the default rounding mode
    // halves go to the even number: 10.5 gives 10 and 11.5 gives 12.
    return int(std::nearbyint(FFontSizeTable->GetSize(int(TCellProp::GetFontSize(*FCellProp)))));
}

TFontStyles TCellProperty::GetFontStyle() { return TFontStyles::FromBits(TCellProp::GetFontStyle(*FCellProp)); }

void TCellProperty::SetFontStyle(TFontStyles value) { Store(TCellProp::SetFontStyle, value.Bits()); }

TColor TCellProperty::GetLEdgeColor() { return EdgeColorOf(LeftEdge().Color); }
TCellEdgeStyle TCellProperty::GetLEdgeStyle() { return TCellEdgeStyle(LeftEdge().Style); }
TColor TCellProperty::GetTEdgeColor() { return EdgeColorOf(TopEdge().Color); }
TCellEdgeStyle TCellProperty::GetTEdgeStyle() { return TCellEdgeStyle(TopEdge().Style); }

void TCellProperty::SetEdgeColor(TEdgeData& edge, TColor value, bool writeDiffering) {
    const uint16_t index = uint16_t(EdgeIndex(value) & 0x0F);
    // An equal value is normally no change. When the edge stands for several cells that differ,
    // its colour is just a reference: with index 3 here and 5 in another cell, setting 3 must
    // still be written, which writeDiffering allows.
    if (index == edge.Color && !(writeDiffering && edge.ColorDiffer)) return;
    edge.Color = index;
    edge.ColorDiffer = false;
    edge.ColorModify = true;
    Changed();
}

void TCellProperty::SetEdgeStyle(TEdgeData& edge, TCellEdgeStyle value, bool writeDiffering) {
    const uint8_t style = uint8_t(value & 0x0F);
    if (style == edge.Style && !(writeDiffering && edge.StyleDiffer)) return;
    edge.Style = style;
    edge.StyleDiffer = false;
    edge.StyleModify = true;
    Changed();
}

void TCellProperty::SetDataType(TCellDataType value) {
    const uint32_t type = uint32_t(value) & 0x0F;
    if (type == TCellProp::GetDataType(*FCellProp)) return;
    // Flag, format and property belong to the old type and are zeroed with the change. All four
    // fields are marked, otherwise a masked write would store the new type beside the old type's
    // details.
    for (TGcpSetter set :
         {TCellProp::SetDataType, TCellProp::SetDataFlag, TCellProp::SetDataFormat, TCellProp::SetDataProperty})
        MarkField(set);
    TCellProp::SetDataType(*FCellProp, type);
    TCellProp::SetDataFlag(*FCellProp, 0);
    TCellProp::SetDataFormat(*FCellProp, 0);
    TCellProp::SetDataProperty(*FCellProp, 0);
    Changed();
}

bool TCellProperty::GetMultiLine() {
    switch (GetDataType()) {
    case cdtAuto: return true;
    // For text both low flag bits must be set: 3 is multi-line, 1 and 2 are not.
    case cdtText: return (TCellProp::GetDataFlag(*FCellProp) & 3) == 3;
    default: return false;
    }
}

void TCellProperty::SetMultiLine(bool value) {
    const TCellDataType type = GetDataType();
    if (type != cdtAuto && type != cdtText) return;
    // Replaces bit 0 alone, so switching off turns 3 into 2 and the other flag bits survive.
    Store(TCellProp::SetDataFlag, (TCellProp::GetDataFlag(*FCellProp) & ~1u) | uint32_t(value));
}

void TCellProperty::SetHeadStyle(bool value) {
    if (value == GetHeadStyle()) return;
    // The lock joins the four setters into one write, and the scope guard releases it even if one
    // of them throws.
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    if (value) {
        SetBackColor(SysBtnFace);
        SetBackStyle(cbsTLRaised);
        SetREdgeColor(HeadEdgeColor);
        SetBEdgeColor(HeadEdgeColor);
    } else {
        // Switching off restores the defaults, not the colours and style the cell had before the
        // head style.
        SetBackColor(BackPallette()->GetDftColor());
        SetBackStyle(cbsAuto);
        SetREdgeColor(EdgePallette()->GetDftColor());
        SetBEdgeColor(EdgePallette()->GetDftColor());
    }
}

void TCellProperty::SetLockStyle(bool value) {
    if (value == GetLockStyle()) return;
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    SetCanModify(!value);
    // The set replaces all background lines: locking leaves only the horizontal ones, unlocking
    // leaves none.
    TCellBGLines lines;
    if (value) lines.Include(cblHorizontal);
    SetBackLines(lines);
}

// Copies table indexes as they are, so both sides must share their tables or the caller must bring
// the tables along. The edges come with their Modify flags, which decide whether Changed writes
// them to the neighbours.
void TCellProperty::Assign(const TCellProperty& source) {
    TCellProp::AssignProp(*FCellProp, *source.FCellProp);
    FLeftEdge = source.FLeftEdge;
    FTopEdge = source.FTopEdge;
    Changed();
}

// Compares addresses, not contents: two tables with equal entries still count as different, and
// the interface overload of Assign then copies value by value.
bool TCellProperty::SharesTables(const TCellProperty& other) const {
    return other.FFontDict == FFontDict && other.FFontSizeTable == FFontSizeTable &&
           other.FFontPallette == FFontPallette && other.FBackPallette == FBackPallette &&
           other.FEdgePallette == FEdgePallette;
}

void TCellProperty::Assign(ICellProperty* source) {
    if (!source) return;
    // With shared tables the record can be copied whole. Otherwise each value passes through the
    // getters and setters, which translate it into this object's own indexes. A null source
    // changes nothing.
    if (auto* native = SameTablesSource(source)) return Assign(*native);
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    SetCanSelect(source->GetCanSelect());
    SetCanInput(source->GetCanInput());
    SetCanModify(source->GetCanModify());
    SetCanRead(source->GetCanRead());
    SetCanWrite(source->GetCanWrite());
    SetBackColor(source->GetBackColor());
    SetBackStyle(source->GetBackStyle());
    SetBackLines(source->GetBackLines());
    SetLEdgeColor(source->GetLEdgeColor());
    SetTEdgeColor(source->GetTEdgeColor());
    SetREdgeColor(source->GetREdgeColor());
    SetBEdgeColor(source->GetBEdgeColor());
    SetLEdgeStyle(source->GetLEdgeStyle());
    SetTEdgeStyle(source->GetTEdgeStyle());
    SetREdgeStyle(source->GetREdgeStyle());
    SetBEdgeStyle(source->GetBEdgeStyle());
    SetIndent(source->GetIndent());
    SetVertText(source->GetVertText());
    SetHorzAlign(source->GetHorzAlign());
    SetVertAlign(source->GetVertAlign());
    // An indent shares its bits with the alignment and the vertical text just written over it.
    if (source->GetIndent() > 0) SetIndent(source->GetIndent());
    SetFontName(source->GetFontName());
    SetFontSize(source->GetFontSize());
    SetFontColor(source->GetFontColor());
    SetFontStyle(source->GetFontStyle());
    SetWrapLine(source->GetWrapLine());
    SetFitFontSize(source->GetFitFontSize());
    SetDataType(source->GetDataType());
    SetImeMode(source->GetImeMode());
    SetEditMode(source->GetEditMode());
    SetEditFullJump(source->GetEditFullJump());
    // The lock is still held, so this only notes a change. It makes the outermost EndUpdate write
    // once even if every setter found its value already in place.
    Changed();
}

// Drops a pending change and writes nothing, unlike Clear, which ends in Changed and so stores the
// emptied format.
void TCellProperty::Reset() {
    FNeedUpdate = false;
    TCellProp::Clear(*FCellProp);
    FLeftEdge = {};
    FTopEdge = {};
}

void TCellProperty::Clear() {
    TCellProp::Clear(*FCellProp);
    for (TEdgeData* edge : {&LeftEdge(), &TopEdge()}) {
        // An edge that had a value is flagged before it is zeroed, so the neighbour's copy gets
        // cleared too. With colour 3 and style 0, only ColorModify is raised. Known is set so that
        // a later load doesn't bring the neighbour's old values back.
        edge->ColorModify = edge->ColorModify || edge->Color != 0;
        edge->StyleModify = edge->StyleModify || edge->Style != 0;
        edge->Color = 0;
        edge->Style = 0;
        edge->ColorDiffer = edge->StyleDiffer = false;
        edge->Known = true;
    }
    Changed();
}

// Copies from `font` into the cell; ApplyFont goes the other way.
void TCellProperty::GetFont(TFont& font) {
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    SetFontColor(font.Color());
    SetFontName(font.Name());
    SetFontStyle(font.Style());
    SetFontHeight(font.Height());
}

void TCellProperty::ApplyFont(TFont& font) {
    font.SetCharset(DEFAULT_CHARSET);
    font.SetColor(GetFontColor());
    font.SetName(GetFontName());
    font.SetStyle(GetFontStyle());
    font.SetHeight(GetFontHeight());
}

// ---- TSimpleCellProperty

void TSimpleCellProperty::AssignPallettes(const TCellProperty& source) {
    // Only pointers are taken, so the tables must outlive this object. When the source is a
    // TCellPropertyImpl they are its members and vanish with it.
    FFontDict = source.FontDict();
    FFontSizeTable = source.FontSizeTable();
    FFontPallette = source.FontPallette();
    FBackPallette = source.BackPallette();
    FEdgePallette = source.EdgePallette();
    ResetExtraColors();
}

void TSimpleCellProperty::ResetExtraColors() {
    // A missing palette gives colour 0.
    FFontTempColor = FFontPallette ? FFontPallette->GetDftColor() : 0;
    FBackTempColor = FBackPallette ? FBackPallette->GetDftColor() : 0;
    FEdgeTempColor = FEdgePallette ? FEdgePallette->GetDftColor() : 0;
}

void TSimpleCellProperty::Refresh() {
    Reset();
    ResetExtraColors();
}

// ---- TCellPropertyImpl

TCellPropertyImpl::TCellPropertyImpl() {
    // The base works through pointers, aimed here at this object's own members. They must be set
    // before ResetExtraColors, which reads the palettes through them.
    FFontDict = &FOwnFontDict;
    FFontSizeTable = &FOwnSizes;
    FFontPallette = &FOwnFontPallette;
    FBackPallette = &FOwnBackPallette;
    FEdgePallette = &FOwnEdgePallette;
    ResetExtraColors();
}

void TCellPropertyImpl::Assign(const TCellProperty& source) {
    TSimpleCellProperty::Assign(source);
    // The copied record holds indexes that mean something only with the source's tables, so their
    // contents are copied into the own ones. The pointers stay on the own tables, and the source
    // may go away afterwards. A table the source lacks leaves the own one unchanged.
    if (source.FontDict()) FOwnFontDict.Assign(*source.FontDict());
    if (source.FontSizeTable()) FOwnSizes.Assign(*source.FontSizeTable());
    if (source.FontPallette()) FOwnFontPallette.Assign(*source.FontPallette());
    if (source.BackPallette()) FOwnBackPallette.Assign(*source.BackPallette());
    if (source.EdgePallette()) FOwnEdgePallette.Assign(*source.EdgePallette());
    // Index 0 of the record stands for the source's own colour of each kind, which comes along; a
    // source without such colours gives the tables' defaults.
    if (auto* simple = dynamic_cast<const TSimpleCellProperty*>(&source)) {
        FFontTempColor = simple->FontTempColor();
        FBackTempColor = simple->BackTempColor();
        FEdgeTempColor = simple->EdgeTempColor();
    } else {
        ResetExtraColors();
    }
}

// ---- TGridCellProperty

void TGridCellProperty::Refresh() {
    if (!OnGetPropData) return Reset();
    OnGetPropData(FColNum, FRowNum, FPropData);
    FNeedUpdate = false;
    // Forgets the edges, so that they are read from the neighbours again when next needed.
    FLeftEdge = {};
    FTopEdge = {};
}

void TGridCellProperty::LoadLeftEdge() {
    // The left edge of cell (3, 5) is the right edge stored in cell (2, 5). Known is set even at
    // column 0 or without a callback, so the neighbour is read at most once until the edges are
    // reset.
    if (!FLeftEdge.Known && FColNum > 0 && OnGetPropData) {
        TGcpRec left;
        OnGetPropData(FColNum - 1, FRowNum, left);
        FLeftEdge.Color = uint16_t(TCellProp::GetREdgeColor(left));
        FLeftEdge.Style = uint8_t(TCellProp::GetREdgeStyle(left));
    }
    FLeftEdge.Known = true;
}

void TGridCellProperty::LoadTopEdge() {
    if (!FTopEdge.Known && FRowNum > 0 && OnGetPropData) {
        TGcpRec top;
        OnGetPropData(FColNum, FRowNum - 1, top);
        FTopEdge.Color = uint16_t(TCellProp::GetBEdgeColor(top));
        FTopEdge.Style = uint8_t(TCellProp::GetBEdgeStyle(top));
    }
    FTopEdge.Known = true;
}

void TGridCellProperty::UpdatePropData() {
    // Both callbacks are needed: WriteEdges has to read a neighbour before it can write it back.
    if (!OnGetPropData || !OnSetPropData) return;
    OnSetPropData(FColNum, FRowNum, FPropData);
    WriteEdges();
}

void TGridCellProperty::WriteEdges() {
    if (FColNum > 0 && FLeftEdge.Known && (FLeftEdge.ColorModify || FLeftEdge.StyleModify)) {
        TGcpRec left;
        // The neighbour is read just before the write, so all of its record but the flagged edge
        // parts goes back unchanged.
        OnGetPropData(FColNum - 1, FRowNum, left);
        if (FLeftEdge.ColorModify) TCellProp::SetREdgeColor(left, FLeftEdge.Color);
        if (FLeftEdge.StyleModify) TCellProp::SetREdgeStyle(left, FLeftEdge.Style);
        OnSetPropData(FColNum - 1, FRowNum, left);
    }
    if (FRowNum > 0 && FTopEdge.Known && (FTopEdge.ColorModify || FTopEdge.StyleModify)) {
        TGcpRec top;
        OnGetPropData(FColNum, FRowNum - 1, top);
        if (FTopEdge.ColorModify) TCellProp::SetBEdgeColor(top, FTopEdge.Color);
        if (FTopEdge.StyleModify) TCellProp::SetBEdgeStyle(top, FTopEdge.Style);
        OnSetPropData(FColNum, FRowNum - 1, top);
    }
}

// ---- TGridCellPropertyEx

void TGridCellPropertyEx::MarkField(TGcpSetter set) {
    // Indent shares bits with the alignment and the vertical text. If the cell is indented now, a
    // change of either must also mark the indent bits, or the masked write would leave the old
    // indent in the stored record.
    const bool indented = TGcpClass::IsHorzIndent(FPropData);
    if (set == TCellProp::SetVertText) {
        TGcpClass::SetVertTextChanged(FModifyFlag);
        if (indented) MarkIndentBits(FModifyFlag);
        return;
    }
    // A mark adds the field's bits and takes none away: the alignment's setter clears the indent
    // bit, which an earlier mark may have set.
    TGcpRec field;
    set(field, 0xFFFFFFFF);
    TCellProp::OrFlags(FModifyFlag, field);
    if (set == TCellProp::SetHorzAlign && indented) MarkIndentBits(FModifyFlag);
}

void TGridCellPropertyEx::UpdatePropData() {
    if (!OnGetPropData || !OnSetPropData) return;
    // With nothing marked the cell's own record is neither read nor written; a change of the left
    // or top edge alone touches just the neighbour.
    if (!TGcpClass::IsDefault(FModifyFlag)) {
        TGcpRec current;
        // Merging into a freshly read record keeps what others stored in the unmarked bits since
        // the last Refresh.
        OnGetPropData(FColNum, FRowNum, current);
        TCellProp::MaskAssign(current, FPropData, FModifyFlag);
        OnSetPropData(FColNum, FRowNum, current);
    }
    WriteEdges();
}

void TGridCellPropertyEx::Assign(const TCellProperty& source) {
    // The cleared mask is inverted so that the whole record counts as changed. This has to precede
    // the base Assign, which ends in Changed and may write through the mask at once.
    TCellProp::Clear(FModifyFlag);
    TCellProp::NotFlags(FModifyFlag);
    TGridCellProperty::Assign(source);
}

void TGridCellPropertyEx::EndConvert() {
    // Marks and the pending change are dropped before the lock is released, so EndUpdate finds
    // nothing to write and the converted values stay in this object.
    TCellProp::Clear(FModifyFlag);
    FNeedUpdate = false;
    EndUpdate();
}
