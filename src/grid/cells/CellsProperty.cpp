/*
 * Presents a range of cells as if it were one cell. FPropData holds the values shown, a bit set in
 * FDifferData means the cells disagree in it, and a bit set in FModifyFlag means it is to be
 * written. Refresh fills the first two through OnGetPropData. Setters then update values and masks
 * and end in Changed, which writes at once or, inside a BeginUpdate bracket, only notes the need.
 * UpdatePropData hands the range's fields with the modify mask to OnSetPropData. Getters leave in
 * FLastDiffer whether the cells disagree in the value just read, so read that flag before calling
 * another getter.
 */
#include "grid/cells/CellsProperty.h"

#include "grid/range/GridRange.h"
#include "runtime/ScopeGuard.h"
#include "ui/graphics/GraphicsObjects.h"

namespace {

constexpr TColor HeadBackColor = 0xFF00000F;
constexpr TColor HeadEdgeColor = 0x00808080;
// The lowest style that GetHeadStyle accepts, since it tests for more than 27; the two must move
// together.
constexpr uint32_t HeadBackStyle = 28;

void OrInto(TGcpRec& rec, const TGcpRec& bits) {
    for (int i = 0; i < 4; ++i) rec.IntData[i] |= bits.IntData[i];
}
void Remove(TGcpRec& rec, const TGcpRec& bits) {
    for (int i = 0; i < 4; ++i) rec.IntData[i] &= ~bits.IntData[i];
}

// Bits 0-3 of byte 0 link a cell to its merged field; bytes 0 and 1 also hold the extra flags and the
// user byte, which a whole-object assignment leaves alone.
TGcpRec AssignableBits() {
    TGcpRec m;
    for (uint32_t& w : m.IntData) w = 0xFFFFFFFF;
    m.IntData[0] &= 0xFFFF0000;
    return m;
}

} // namespace

// The inherited getters dereference FCellProp, which is null until it is pointed at this object's
// own record here.
TGridCellsProperty::TGridCellsProperty() : FRange(Ref<TGridRange>::Adopt(new TGridRange())) { FCellProp = &FPropData; }

TGridCellsProperty::~TGridCellsProperty() = default;

HRESULT TGridCellsProperty::QueryMore(REFIID iid, void** out) {
    if (IsEqualIID(iid, IidOf<ICellsProperty>())) {
        *out = static_cast<ICellsProperty*>(this);
        // The caller receives a counted reference and has to release it.
        AddRef();
        return S_OK;
    }
    return TCellProperty::QueryMore(iid, out);
}

// Finds a field's bits by running its setter with all ones on an empty record. This relies on the
// setter trimming the value to its own field; one that spilled over would widen the differ test
// and the write mask alike.
TGcpRec TGridCellsProperty::MaskOf(TGcpSetter set) noexcept {
    TGcpRec m;
    set(m, 0xFFFFFFFF);
    return m;
}

// One disagreeing bit is enough, so a mask joined from several fields asks whether any of them
// differs.
bool TGridCellsProperty::Differs(const TGcpRec& mask) const noexcept {
    for (int i = 0; i < 4; ++i)
        if (FDifferData.IntData[i] & mask.IntData[i]) return true;
    return false;
}

void TGridCellsProperty::Put(TGcpSetter set, uint32_t value, const TGcpRec& extra) {
    Put(set, value, extra, Differs(MaskOf(set)));
}

// The caller passes differs itself where the field's bits alone cannot tell, as with the alignment
// byte, whose bits mean different things for an indent and an alignment. The bits in extra are
// marked for writing along with the field's own.
void TGridCellsProperty::Put(TGcpSetter set, uint32_t value, const TGcpRec& extra, bool differs) {
    const TGcpRec mask = MaskOf(set);
    TGcpRec probe = FPropData;
    set(probe, value);
    // An equal value may be skipped only if the cells agree. With sizes 2 and 5 in the range and 2
    // shown, setting 2 must still be written to reach the cell that holds 5.
    if (!differs && probe == FPropData) return;
    // Every marked bit is written from the values, so it no longer differs.
    Remove(FDifferData, mask);
    Remove(FDifferData, extra);
    OrInto(FModifyFlag, mask);
    OrInto(FModifyFlag, extra);
    FPropData = probe;
    // Comes last because outside a bracket it writes immediately, from the values and the mask set
    // above.
    Changed();
}

// --- edges ---

TColor TGridCellsProperty::EdgeColor(const TEdgeData& edge) {
    FLastDiffer = edge.ColorDiffer;
    return EdgeColorOf(edge.Color);
}

TCellEdgeStyle TGridCellsProperty::EdgeStyle(const TEdgeData& edge) {
    FLastDiffer = edge.StyleDiffer;
    return TCellEdgeStyle(edge.Style);
}

// Inside a range the record's bottom edge stands for the horizontal lines and its right edge for
// the vertical ones; FRightEdge and FBottomEdge are kept apart from the record.
TColor TGridCellsProperty::GetHEdgeColor() { return Read(TCellProp::SetBEdgeColor, TCellProperty::GetBEdgeColor()); }
TCellEdgeStyle TGridCellsProperty::GetHEdgeStyle() {
    return Read(TCellProp::SetBEdgeStyle, TCellProperty::GetBEdgeStyle());
}
TColor TGridCellsProperty::GetVEdgeColor() { return Read(TCellProp::SetREdgeColor, TCellProperty::GetREdgeColor()); }
TCellEdgeStyle TGridCellsProperty::GetVEdgeStyle() {
    return Read(TCellProp::SetREdgeStyle, TCellProperty::GetREdgeStyle());
}

// --- fields with rules of their own ---

TFontStyles TGridCellsProperty::GetFontStyle() {
    // The style is one value made of four separate bits, so it counts as differing when the cells
    // disagree in at least one of them.
    TGcpRec mask = MaskOf(TCellProp::SetFontBold);
    for (TGcpSetter set : {TCellProp::SetFontItalic, TCellProp::SetFontUnderLine, TCellProp::SetFontStrikeOut})
        OrInto(mask, MaskOf(set));
    FLastDiffer = Differs(mask);
    return TCellProperty::GetFontStyle();
}

void TGridCellsProperty::SetFontStyle(TFontStyles Value) {
    // The bracket joins the four setters into one write, and the scope guard closes it even when a
    // setter throws.
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    SetFontBold(Value.Contains(TFontStyle::Bold));
    SetFontItalic(Value.Contains(TFontStyle::Italic));
    SetFontUnderLine(Value.Contains(TFontStyle::Underline));
    SetFontStrikeOut(Value.Contains(TFontStyle::StrikeOut));
}

bool TGridCellsProperty::GetReadOnly() {
    TGcpRec mask = MaskOf(TCellProp::SetNoModify);
    OrInto(mask, MaskOf(TCellProp::SetNoWrite));
    FLastDiffer = Differs(mask);
    return TCellProperty::GetReadOnly();
}

// Cells that all hold an alignment differ in it when its bits do; cells that all hold an indent, in
// the indent's bits. Where some cells hold an indent and others an alignment, each part counts as
// differing.
bool TGridCellsProperty::AlignDiffers(TAlignPart part) const noexcept {
    // Bit 0x80 of this byte tells an indent from an alignment. A differ byte of 0x83 therefore
    // makes all three parts differ. A differ byte of 0x08 means differing vertical text where the
    // cells hold alignments, but a differing indent where they hold indents.
    const uint8_t differ = FDifferData.ByteData(9);
    if (differ & 0x80) return true;
    const bool indented = TCellProp::IsHorzIndent(FPropData);
    switch (part) {
    case TAlignPart::Align: return !indented && (differ & 0x07);
    case TAlignPart::VertText: return !indented && (differ & 0x08);
    case TAlignPart::Indent: return indented && (differ & 0x0F);
    }
    return true;
}

// Where any cell holds an indent, the alignment byte is written whole, so that the indent goes.
TGcpRec TGridCellsProperty::AlignExtra() const noexcept {
    if (!TCellProp::IsHorzIndent(FPropData) && !(FDifferData.ByteData(9) & 0x80)) return TGcpRec{};
    return MaskOf(TCellProp::SetHorzIndent);
}

TCellTextAlign TGridCellsProperty::GetHorzAlign() {
    FLastDiffer = AlignDiffers(TAlignPart::Align);
    return TCellProperty::GetHorzAlign();
}

bool TGridCellsProperty::GetVertText() {
    FLastDiffer = AlignDiffers(TAlignPart::VertText);
    return TCellProperty::GetVertText();
}

int TGridCellsProperty::GetIndent() {
    FLastDiffer = AlignDiffers(TAlignPart::Indent);
    return TCellProperty::GetIndent();
}

void TGridCellsProperty::SetHorzAlign(TCellTextAlign Value) {
    Put(TCellProp::SetHorzAlign, Value, AlignExtra(), AlignDiffers(TAlignPart::Align));
}

void TGridCellsProperty::SetVertText(bool Value) {
    TGcpRec extra = AlignExtra();
    if (!TGcpClass::IsDefault(extra)) TCellProp::SetVertTextChanged(extra);
    Put(TCellProp::SetVertText, Value, extra, AlignDiffers(TAlignPart::VertText));
}

void TGridCellsProperty::SetIndent(int Value) {
    // Needs no extra bits: the indent's mask is the same one that AlignExtra uses to cover the
    // byte.
    Put(TCellProp::SetHorzIndent, uint32_t(Value), TGcpRec{}, AlignDiffers(TAlignPart::Indent));
}

void TGridCellsProperty::SetDataType(TCellDataType Value) {
    TGcpRec mask;
    for (TGcpSetter set :
         {TCellProp::SetDataType, TCellProp::SetDataFlag, TCellProp::SetDataFormat, TCellProp::SetDataProperty})
        OrInto(mask, MaskOf(set));
    // Cells of one type that differ in format keep their formats when that type is set again.
    const uint32_t type = uint32_t(Value) & 0x0F;
    if (!Differs(MaskOf(TCellProp::SetDataType)) && type == TCellProp::GetDataType(FPropData)) return;
    // A real change of type resets flag, format and property in the whole range. If all cells have
    // type 3 with formats 2 and 5, setting 3 has returned above, while setting 4 gives every cell
    // type 4 and format 0.
    Remove(FDifferData, mask);
    OrInto(FModifyFlag, mask);
    TCellProp::SetDataType(FPropData, type);
    TCellProp::SetDataFlag(FPropData, 0);
    TCellProp::SetDataFormat(FPropData, 0);
    TCellProp::SetDataProperty(FPropData, 0);
    Changed();
}

bool TGridCellsProperty::SameDataProperty() {
    TGcpRec mask;
    for (TGcpSetter set :
         {TCellProp::SetDataType, TCellProp::SetDataFlag, TCellProp::SetDataFormat, TCellProp::SetDataProperty})
        OrInto(mask, MaskOf(set));
    // Leaves FLastDiffer untouched, unlike the getters.
    return !Differs(mask);
}

bool TGridCellsProperty::GetMultiLine() {
    TGcpRec mask = MaskOf(TCellProp::SetDataType);
    OrInto(mask, MaskOf(TCellProp::SetDataFlag));
    FLastDiffer = Differs(mask);
    return TCellProperty::GetMultiLine();
}

// Only the multi-line bit of the data flag is marked, so that a write leaves the cells' other flag
// bits as they are.
void TGridCellsProperty::SetMultiLine(bool Value) {
    // The call has no effect when the cells differ in type or share one other than automatic or
    // text.
    if (Differs(MaskOf(TCellProp::SetDataType))) return;
    const TCellDataType type = TCellProperty::GetDataType();
    if (type != cdtAuto && type != cdtText) return;
    // Put would mark the whole data flag, so the mask is built by hand from a flag value of 1.
    TGcpRec bit;
    TCellProp::SetDataFlag(bit, 1);
    const bool now = (TCellProp::GetDataFlag(FPropData) & 1) != 0;
    if (!Differs(bit) && now == Value) return;
    Remove(FDifferData, bit);
    OrInto(FModifyFlag, bit);
    // The shown flag keeps its upper bits: 6 becomes 7 when switched on, and 7 becomes 6 when
    // switched off.
    TCellProp::SetDataFlag(FPropData, (TCellProp::GetDataFlag(FPropData) & ~1u) | uint32_t(Value));
    Changed();
}

bool TGridCellsProperty::GetHeadStyle() {
    FLastDiffer = Differs(MaskOf(TCellProp::SetBackStyle));
    return TCellProp::GetBackStyle(FPropData) > 27;
}

bool TGridCellsProperty::GetLockStyle() {
    TGcpRec mask = MaskOf(TCellProp::SetNoModify);
    OrInto(mask, MaskOf(TCellProp::SetBackLines));
    FLastDiffer = Differs(mask);
    // Locked takes both conditions, no modification and at least one background line, so a
    // disagreement in either makes the answer differ.
    return TCellProp::GetNoModify(FPropData) && TCellProp::GetBackLines(FPropData) != 0;
}

void TGridCellsProperty::SetHeadStyle(bool Value) {
    // The getter also sets FLastDiffer, which the next line tests, so nothing that reads another
    // property may come between them.
    const bool now = GetHeadStyle();
    if (!FLastDiffer && now == Value) return;
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    if (Value) {
        SetBackColor(HeadBackColor);
        SetBackStyle(TCellBGStyle(HeadBackStyle));
    } else {
        SetBackColor(BackPallette()->GetDftColor());
        SetBackStyle(cbsAuto);
    }
    // Right, bottom and inner lines get the colour; the left and top edges and all edge styles
    // stay as they are.
    const TColor edge = Value ? HeadEdgeColor : EdgePallette()->GetDftColor();
    SetREdgeColor(edge);
    SetBEdgeColor(edge);
    SetHEdgeColor(edge);
    SetVEdgeColor(edge);
}

// A range whose cells differ in it is locked or unlocked even when the first cell already is.
void TGridCellsProperty::SetLockStyle(bool Value) {
    const bool now = GetLockStyle();
    if (!FLastDiffer && now == Value) return;
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    SetCanModify(!Value);
    // Unlocking writes the empty set and so removes whatever background lines the cells had.
    TCellBGLines lines;
    if (Value) lines.Include(cblHorizontal);
    SetBackLines(lines);
}

// --- whole object ---

void TGridCellsProperty::MarkAllValues() {
    // The values now apply to all cells alike, so no difference remains and every assignable bit
    // is due for writing, even where the shown value did not change.
    FDifferData = TGcpRec{};
    FModifyFlag = AssignableBits();
}

void TGridCellsProperty::Assign(const TCellProperty& Source) {
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    // Every edge of the copy is written, so the source's must be known first.
    LoadEdgesOf(Source);
    TCellProperty::Assign(Source);
    FLeftEdge.ColorModify = FLeftEdge.StyleModify = FTopEdge.ColorModify = FTopEdge.StyleModify = true;
    // Has to follow the base assignment, as it replaces whatever masks that left behind.
    MarkAllValues();
    if (auto* cells = dynamic_cast<const TGridCellsProperty*>(&Source)) {
        // The edge getters record FLastDiffer in the source and so are not const, hence the cast.
        auto& other = const_cast<TGridCellsProperty&>(*cells);
        SetHEdgeColor(other.GetHEdgeColor());
        SetHEdgeStyle(other.GetHEdgeStyle());
        SetVEdgeColor(other.GetVEdgeColor());
        SetVEdgeStyle(other.GetVEdgeStyle());
    }
}

void TGridCellsProperty::Assign(ICellProperty* Source) {
    if (!Source) return;
    if (auto* native = SameTablesSource(Source)) return Assign(*native);
    BeginUpdate();
    auto end = ScopeExit([&] { EndUpdate(); });
    TCellProperty::Assign(Source);
    // This path carries no output kind and no data flag, format or property: unless a new data type
    // marked them already, the cells keep their own.
    TGcpRec notCarried;
    for (TGcpSetter set :
         {TCellProp::SetOutputKind, TCellProp::SetDataFlag, TCellProp::SetDataFormat, TCellProp::SetDataProperty})
        OrInto(notCarried, MaskOf(set));
    // Taken after the base assignment, which may have marked a new data type, and before
    // MarkAllValues overwrites both masks.
    const TGcpRec modified = FModifyFlag, differ = FDifferData;
    MarkAllValues();
    for (int i = 0; i < 4; ++i) {
        // Carried bits come from the full mask, the others from the saved one. With 0xFFF
        // assignable, 0x0F0 not carried and 0x030 marked before, the result is 0xF0F | 0x030 =
        // 0xF3F.
        FModifyFlag.IntData[i] =
            (FModifyFlag.IntData[i] & ~notCarried.IntData[i]) | (modified.IntData[i] & notCarried.IntData[i]);
        FDifferData.IntData[i] |= differ.IntData[i] & notCarried.IntData[i];
    }
    Ref<ICellsProperty> cells;
    if (Source->QueryInterface(IidOf<ICellsProperty>(), cells.PutVoid()) == S_OK && cells) {
        SetHEdgeColor(cells->GetHEdgeColor());
        SetHEdgeStyle(cells->GetHEdgeStyle());
        SetVEdgeColor(cells->GetVEdgeColor());
        SetVEdgeStyle(cells->GetVEdgeStyle());
    }
}

void TGridCellsProperty::Reset() {
    TCellProperty::Reset();
    FDifferData = TGcpRec{};
    FModifyFlag = TGcpRec{};
    FLastDiffer = false;
    FRightEdge = {};
    FBottomEdge = {};
}

void TGridCellsProperty::Clear() {
    // Only bits that are set in some cell need clearing: one that is 0 in the shown value and does
    // not differ is 0 everywhere. Shown bits 0101 and differing bits 0010 give 0111. Both masks
    // must be gathered before the records are emptied.
    OrInto(FModifyFlag, FPropData);
    OrInto(FModifyFlag, FDifferData);
    FPropData = TGcpRec{};
    FDifferData = TGcpRec{};
    for (TEdgeData* edge : {&FLeftEdge, &FTopEdge, &FRightEdge, &FBottomEdge}) {
        // An edge that differs somewhere is not 0 everywhere either.
        edge->ColorModify = edge->ColorModify || edge->Color != 0 || edge->ColorDiffer;
        edge->StyleModify = edge->StyleModify || edge->Style != 0 || edge->StyleDiffer;
        edge->Color = 0;
        edge->Style = 0;
        edge->ColorDiffer = edge->StyleDiffer = false;
        edge->Known = true;
    }
    Changed();
}

void TGridCellsProperty::SetRange(IGridRange* Value) {
    FRange->Assign(Value);
    // Reloading starts with Reset, so changes still pending for the previous range are dropped.
    Refresh();
}

// Hands out the property's own range object, not a copy.
Ref<IGridRange> TGridCellsProperty::GetRange() { return Ref<IGridRange>(FRange.Get()); }

void TGridCellsProperty::Refresh() {
    Reset();
    // Without a callback or any cells the property stays in its reset state, and the edges are not
    // marked as known.
    if (!OnGetPropData || FRange->IsEmpty()) return;
    TGridField first;
    FRange->GetField(0, first);
    // The first call passes no differ record and supplies the values to compare with. The loop
    // starts again at field 0 because that field may span several cells which can disagree among
    // themselves.
    OnGetPropData(first, FPropData, nullptr, FLeftEdge, FTopEdge, FRightEdge, FBottomEdge);
    for (int i = 0; i < FRange->GetCount(); ++i) {
        TGridField field;
        if (FRange->GetField(i, field))
            OnGetPropData(field, FPropData, &FDifferData, FLeftEdge, FTopEdge, FRightEdge, FBottomEdge);
    }
    for (TEdgeData* edge : {&FLeftEdge, &FTopEdge, &FRightEdge, &FBottomEdge}) edge->Known = true;
}

void TGridCellsProperty::Changed() {
    if (FUpdateLock != 0) {
        FNeedUpdate = true;
        return;
    }
    UpdatePropData();
    FNeedUpdate = false;
    // Cleared only after the write, which reads these flags; left set, the next change would write
    // the neighbours' edges again.
    FLeftEdge.ColorModify = FLeftEdge.StyleModify = false;
    FTopEdge.ColorModify = FTopEdge.StyleModify = false;
}

void TGridCellsProperty::UpdatePropData() {
    if (FRange->IsEmpty()) return;
    // Runs before the first cell is written, so a handler can still read the old contents, and it
    // runs even when no write callback is set.
    if (OnChange) OnChange(*this);
    if (!OnSetPropData) return;
    for (int i = 0; i < FRange->GetCount(); ++i) {
        TGridField f;
        // Skips fields without cells, for instance Left 3 with Right 2.
        if (!FRange->GetField(i, f) || f.Right < f.Left || f.Bottom < f.Top) continue;
        OnSetPropData(f, FPropData, &FModifyFlag, FLeftEdge, FTopEdge, FRightEdge, FBottomEdge);
    }
}

// --- state for the undo actions ---

void TGridCellsProperty::CopyState(const TGridCellsProperty& Source) {
    // Copies neither callbacks nor tables and writes nothing to the cells. Colours, fonts and
    // sizes are held as indexes, so they keep their meaning only if both objects use the same
    // tables.
    FRange->Assign(Source.FRange.Get());
    FPropData = Source.FPropData;
    FDifferData = Source.FDifferData;
    FModifyFlag = Source.FModifyFlag;
    FLeftEdge = Source.FLeftEdge;
    FTopEdge = Source.FTopEdge;
    FRightEdge = Source.FRightEdge;
    FBottomEdge = Source.FBottomEdge;
}

// Edges are streamed as raw memory and LoadState picks the members by byte position, so a change
// to the layout of TEdgeData changes the stored form too.
static_assert(sizeof(TEdgeData) == 8);

void TGridCellsProperty::SaveState(TStream& Stream) {
    // LoadState reads in this same order: three records, four edges, then the range.
    for (const TGcpRec* rec : {&FPropData, &FDifferData, &FModifyFlag}) TCellProp::Save(*rec, Stream);
    for (const TEdgeData* edge : {&FLeftEdge, &FTopEdge, &FRightEdge, &FBottomEdge})
        Stream.WriteBuffer(edge, int32_t(sizeof(TEdgeData)));
    FRange->SaveToStream(Stream);
}

void TGridCellsProperty::LoadState(TStream& Stream) {
    for (TGcpRec* rec : {&FPropData, &FDifferData, &FModifyFlag}) TCellProp::Load(*rec, Stream);
    for (TEdgeData* edge : {&FLeftEdge, &FTopEdge, &FRightEdge, &FBottomEdge}) {
        // Read into plain bytes first, because a bool loaded with anything but 0 or 1 is undefined
        // behaviour. Colour and style are cut to 0..15: bytes 0x12 and 0x01 form 0x0112, which
        // gives colour 2.
        uint8_t bytes[sizeof(TEdgeData)];
        Stream.ReadBuffer(bytes, int32_t(sizeof bytes));
        // Flags are read as flags, whatever the byte held.
        edge->Color = uint16_t((bytes[0] | bytes[1] << 8) & 0x0F);
        edge->ColorDiffer = bytes[2] != 0;
        edge->ColorModify = bytes[3] != 0;
        edge->Known = bytes[4] != 0;
        edge->Style = uint8_t(bytes[5] & 0x0F);
        edge->StyleDiffer = bytes[6] != 0;
        edge->StyleModify = bytes[7] != 0;
    }
    FRange->LoadFromStream(Stream);
}
