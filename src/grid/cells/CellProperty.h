// The properties of one cell as typed values over a TGcpRec: colours through the palettes, the font
// name through the dictionary, sizes through the size table. Changes are batched by BeginUpdate and
// EndUpdate and written by UpdatePropData at the end of the outermost bracket.
//
// TCellProperty (abstract) <- TSimpleCellProperty (owns its record) <- TCellPropertyImpl (and its tables)
//                          <- TGridCellProperty (bound to one cell through two callbacks)
//                             <- TGridCellPropertyEx (writes only the fields it changed)
#pragma once

#include <functional>

#include "common/streams/NativeObject.h"
#include "grid/api/CellDataIntf.h"
#include "grid/api/CellIntf.h"
#include "grid/cells/FontDict.h"
#include "grid/cells/GcpRec.h"
#include "grid/cells/Pallette.h"

// A neighbour's edge as this cell sees it (its left or top edge). Known: loaded; Modify: changed and
// to be written; Differ: used by range properties.
struct TEdgeData {
    uint16_t Color = 0; // edge palette index
    bool ColorDiffer = false;
    bool ColorModify = false;
    bool Known = false;
    uint8_t Style = 0; // TCellEdgeStyle
    bool StyleDiffer = false;
    bool StyleModify = false;
    void ClearFlags() { ColorDiffer = ColorModify = StyleDiffer = StyleModify = false; }
};

using TGcpSetter = void (*)(TGcpRec&, uint32_t) noexcept;

class TCellProperty : public TNativeIntfObject<ICellProperty, ICellDataProperty> {
public:
    TCellProperty() = default;

    const TGcpRec& CellProp() const { return *FCellProp; }
    TFontNameDict* FontDict() const { return FFontDict; }
    TFontSizeDict* FontSizeTable() const { return FFontSizeTable; }
    TGridCellPallette* FontPallette() const { return FFontPallette; }
    TGridCellPallette* BackPallette() const { return FBackPallette; }
    TCellEdgePallette* EdgePallette() const { return FEdgePallette; }
    virtual void SetFontDict(TFontNameDict* value) { FFontDict = value; }
    virtual void SetFontSizeTable(TFontSizeDict* value) { FFontSizeTable = value; }
    virtual void SetFontPallette(TGridCellPallette* value) { FFontPallette = value; }
    virtual void SetBackPallette(TGridCellPallette* value) { FBackPallette = value; }
    virtual void SetEdgePallette(TCellEdgePallette* value) { FEdgePallette = value; }

    bool Updating() const { return FUpdateLock > 0; }

    // ICellDataProperty and the change notification.
    void Changed() override;
    int GetDataFlag() override { return int(TCellProp::GetDataFlag(*FCellProp)); }
    void SetDataFlag(int value) override { Store(TCellProp::SetDataFlag, uint32_t(value)); }
    int GetDataFormat() override { return int(TCellProp::GetDataFormat(*FCellProp)); }
    void SetDataFormat(int value) override { Store(TCellProp::SetDataFormat, uint32_t(value)); }
    int GetDataProperty() override { return int(TCellProp::GetDataProperty(*FCellProp)); }
    void SetDataProperty(int value) override { Store(TCellProp::SetDataProperty, uint32_t(value)); }
    Ref<ICellDataProcessor> CreateCellData() override;

    // ICellProperty getters.
    TColor GetBackColor() override { return BackPallette()->GetColor(int(TCellProp::GetBackColor(*FCellProp))); }
    TCellBGLines GetBackLines() override { return TCellBGLines::FromBits(TCellProp::GetBackLines(*FCellProp)); }
    TCellBGStyle GetBackStyle() override { return TCellBGStyle(TCellProp::GetBackStyle(*FCellProp)); }
    TColor GetBEdgeColor() override { return EdgePallette()->GetColor(int(TCellProp::GetBEdgeColor(*FCellProp))); }
    TCellEdgeStyle GetBEdgeStyle() override { return TCellEdgeStyle(TCellProp::GetBEdgeStyle(*FCellProp)); }
    bool GetCanInput() override { return !TCellProp::GetNoInput(*FCellProp); }
    bool GetCanModify() override { return !TCellProp::GetNoModify(*FCellProp); }
    bool GetCanRead() override { return !TCellProp::GetNoRead(*FCellProp); }
    bool GetCanSelect() override { return !TCellProp::GetNoSelect(*FCellProp); }
    bool GetCanWrite() override { return !TCellProp::GetNoWrite(*FCellProp); }
    TPrintOutputKind GetOutputKind() override { return TPrintOutputKind(TCellProp::GetOutputKind(*FCellProp)); }
    TCellDataType GetDataType() override { return TCellDataType(TCellProp::GetDataType(*FCellProp)); }
    bool GetEditFullJump() override { return TCellProp::GetEditJump(*FCellProp); }
    TCellEditMode GetEditMode() override { return TCellEditMode(TCellProp::GetEditMode(*FCellProp)); }
    bool GetFitFontSize() override { return TCellProp::GetFitFontSize(*FCellProp); }
    bool GetFontBold() override { return TCellProp::GetFontBold(*FCellProp); }
    TColor GetFontColor() override { return FontPallette()->GetColor(int(TCellProp::GetFontColor(*FCellProp))); }
    int GetFontHeight() override { return FFontSizeTable->GetHeight(int(TCellProp::GetFontSize(*FCellProp))); }
    bool GetFontItalic() override { return TCellProp::GetFontItalic(*FCellProp); }
    String GetFontName() override { return FFontDict->GetFontName(int(TCellProp::GetFontName(*FCellProp))); }
    int GetFontSize() override;
    bool GetFontStrikeOut() override { return TCellProp::GetFontStrikeOut(*FCellProp); }
    TFontStyles GetFontStyle() override;
    bool GetFontUnderLine() override { return TCellProp::GetFontUnderLine(*FCellProp); }
    TCellTextAlign GetHorzAlign() override { return TCellTextAlign(TCellProp::GetHorzAlign(*FCellProp)); }
    TCellImeMode GetImeMode() override { return TCellImeMode(TCellProp::GetImeMode(*FCellProp)); }
    int GetIndent() override { return int(TCellProp::GetHorzIndent(*FCellProp)); }
    TColor GetLEdgeColor() override;
    TCellEdgeStyle GetLEdgeStyle() override;
    bool GetReadOnly() override { return TCellProp::GetReadOnly(*FCellProp); }
    TColor GetREdgeColor() override { return EdgePallette()->GetColor(int(TCellProp::GetREdgeColor(*FCellProp))); }
    TCellEdgeStyle GetREdgeStyle() override { return TCellEdgeStyle(TCellProp::GetREdgeStyle(*FCellProp)); }
    TColor GetTEdgeColor() override;
    TCellEdgeStyle GetTEdgeStyle() override;
    TCellTextAlign GetVertAlign() override { return TCellTextAlign(TCellProp::GetVertAlign(*FCellProp)); }
    bool GetVertText() override { return TCellProp::GetVertText(*FCellProp); }
    bool GetWrapLine() override { return TCellProp::GetWrapLine(*FCellProp); }

    // ICellProperty setters.
    void SetBackColor(TColor value) override { Store(TCellProp::SetBackColor, BackIndex(value)); }
    void SetBackLines(TCellBGLines value) override { Store(TCellProp::SetBackLines, uint32_t(value.Bits())); }
    void SetBackStyle(TCellBGStyle value) override { Store(TCellProp::SetBackStyle, value); }
    void SetBEdgeColor(TColor value) override { Store(TCellProp::SetBEdgeColor, EdgeIndex(value)); }
    void SetBEdgeStyle(TCellEdgeStyle value) override { Store(TCellProp::SetBEdgeStyle, value); }
    void SetCanInput(bool value) override { Store(TCellProp::SetNoInput, !value); }
    void SetCanModify(bool value) override { Store(TCellProp::SetNoModify, !value); }
    void SetCanRead(bool value) override { Store(TCellProp::SetNoRead, !value); }
    void SetCanSelect(bool value) override { Store(TCellProp::SetNoSelect, !value); }
    void SetCanWrite(bool value) override { Store(TCellProp::SetNoWrite, !value); }
    void SetOutputKind(TPrintOutputKind value) override { Store(TCellProp::SetOutputKind, value); }
    void SetDataType(TCellDataType value) override;
    void SetEditFullJump(bool value) override { Store(TCellProp::SetEditJump, value); }
    void SetEditMode(TCellEditMode value) override { Store(TCellProp::SetEditMode, value); }
    void SetFitFontSize(bool value) override { Store(TCellProp::SetFitFontSize, value); }
    void SetFontBold(bool value) override { Store(TCellProp::SetFontBold, value); }
    void SetFontColor(TColor value) override { Store(TCellProp::SetFontColor, FontIndex(value)); }
    void SetFontHeight(int value) override {
        Store(TCellProp::SetFontSize, uint32_t(FFontSizeTable->GetHeightIndex(value)));
    }
    void SetFontItalic(bool value) override { Store(TCellProp::SetFontItalic, value); }
    void SetFontName(const String& value) override {
        Store(TCellProp::SetFontName, uint32_t(FFontDict->Lookup(value)));
    }
    void SetFontSize(int value) override {
        Store(TCellProp::SetFontSize, uint32_t(FFontSizeTable->GetSizeIndex(value)));
    }
    void SetFontStrikeOut(bool value) override { Store(TCellProp::SetFontStrikeOut, value); }
    void SetFontStyle(TFontStyles value) override;
    void SetFontUnderLine(bool value) override { Store(TCellProp::SetFontUnderLine, value); }
    void SetHorzAlign(TCellTextAlign value) override { Store(TCellProp::SetHorzAlign, value); }
    void SetImeMode(TCellImeMode value) override { Store(TCellProp::SetImeMode, value); }
    void SetIndent(int value) override { Store(TCellProp::SetHorzIndent, uint32_t(value)); }
    void SetLEdgeColor(TColor value) override { SetEdgeColor(LeftEdge(), value); }
    void SetLEdgeStyle(TCellEdgeStyle value) override { SetEdgeStyle(LeftEdge(), value); }
    void SetREdgeColor(TColor value) override { Store(TCellProp::SetREdgeColor, EdgeIndex(value)); }
    void SetREdgeStyle(TCellEdgeStyle value) override { Store(TCellProp::SetREdgeStyle, value); }
    void SetTEdgeColor(TColor value) override { SetEdgeColor(TopEdge(), value); }
    void SetTEdgeStyle(TCellEdgeStyle value) override { SetEdgeStyle(TopEdge(), value); }
    void SetVertAlign(TCellTextAlign value) override { Store(TCellProp::SetVertAlign, value); }
    void SetVertText(bool value) override { Store(TCellProp::SetVertText, value); }
    void SetWrapLine(bool value) override { Store(TCellProp::SetWrapLine, value); }

    bool GetMultiLine() override;
    void SetMultiLine(bool value) override;
    bool GetHeadStyle() override { return TCellProp::GetBackStyle(*FCellProp) > cbsVertDiagBlock; }
    bool GetLockStyle() override { return !GetCanModify() && !GetBackLines().Empty(); }
    void SetHeadStyle(bool value) override;
    void SetLockStyle(bool value) override;
    // Another property object is taken record and all only when both index the same tables (see
    // SharesTables); else value by value.
    void Assign(ICellProperty* source) override;
    virtual void Assign(const TCellProperty& source);
    bool SharesTables(const TCellProperty& other) const;
    // The native property behind source when it indexes the same tables, nil otherwise.
    TCellProperty* SameTablesSource(ICellProperty* source) const {
        auto* native = GetImplementingObject<TCellProperty>(source);
        return native && SharesTables(*native) ? native : nullptr;
    }
    void Refresh() override = 0;
    void Clear() override;
    void BeginUpdate() override { ++FUpdateLock; }
    void EndUpdate() override;
    void CancelUpdate() override;
    void GetFont(TFont& font) override;
    void ApplyFont(TFont& font) override;

    // Forgets everything: record, pending change and both neighbours' edges. No notification.
    virtual void Reset();

protected:
    virtual void UpdatePropData() = 0;
    virtual void LoadLeftEdge() = 0;
    virtual void LoadTopEdge() = 0;
    // A converting property notes which fields a setter touches; the others ignore it.
    virtual void MarkField(TGcpSetter) {}

    HRESULT QueryMore(REFIID iid, void** out) override;

    void Store(TGcpSetter set, uint32_t value) {
        MarkField(set);
        set(*FCellProp, value);
        Changed();
    }
    uint32_t BackIndex(TColor c) { return uint32_t(FBackPallette ? FBackPallette->GetColorIndex(c) : 0); }
    uint32_t FontIndex(TColor c) { return uint32_t(FFontPallette ? FFontPallette->GetColorIndex(c) : 0); }
    uint32_t EdgeIndex(TColor c) { return uint32_t(FEdgePallette ? FEdgePallette->GetColorIndex(c) : 0); }
    // Makes another property read its left and top edges, so that a copy of them holds their values.
    static void LoadEdgesOf(const TCellProperty& source) {
        auto& from = const_cast<TCellProperty&>(source);
        from.LoadLeftEdge();
        from.LoadTopEdge();
    }
    TEdgeData& LeftEdge() {
        LoadLeftEdge();
        return FLeftEdge;
    }
    TEdgeData& TopEdge() {
        LoadTopEdge();
        return FTopEdge;
    }
    // A neighbour's edge takes the value unless it holds it already; with writeDiffering an edge that
    // differs over a range is written even with the value it holds.
    void SetEdgeColor(TEdgeData& edge, TColor value, bool writeDiffering = false);
    void SetEdgeStyle(TEdgeData& edge, TCellEdgeStyle value, bool writeDiffering = false);
    // The palette entry of an edge index; the free-standing property shows its own colour for 0.
    virtual TColor EdgeColorOf(uint16_t index) { return EdgePallette()->GetColor(index); }

    TGcpRec* FCellProp = nullptr;
    TFontNameDict* FFontDict = nullptr;
    TFontSizeDict* FFontSizeTable = nullptr;
    TGridCellPallette* FFontPallette = nullptr;
    TGridCellPallette* FBackPallette = nullptr;
    TCellEdgePallette* FEdgePallette = nullptr;
    bool FNeedUpdate = false;
    int32_t FUpdateLock = 0;
    TEdgeData FLeftEdge;
    TEdgeData FTopEdge;
};

// A property that can carry any colour, though a matrix stores only the palette index: for index 0
// it shows a colour of its own per kind (font, background, edges), the last one set that has no
// palette entry. Base is a TCellProperty whose record is in place.
template <class Base> class TWithTempColors : public Base {
public:
    TColor FontTempColor() const { return FFontTempColor; }
    TColor BackTempColor() const { return FBackTempColor; }
    TColor EdgeTempColor() const { return FEdgeTempColor; }
    template <class Other> void TakeTempColors(const TWithTempColors<Other>& source) {
        FFontTempColor = source.FontTempColor();
        FBackTempColor = source.BackTempColor();
        FEdgeTempColor = source.EdgeTempColor();
    }

    TColor GetBackColor() override {
        const int i = int(TCellProp::GetBackColor(this->CellProp()));
        return i == 0 ? FBackTempColor : this->BackPallette()->GetColor(i);
    }
    TColor GetFontColor() override {
        const int i = int(TCellProp::GetFontColor(this->CellProp()));
        return i == 0 ? FFontTempColor : this->FontPallette()->GetColor(i);
    }
    TColor GetBEdgeColor() override { return EdgeColorOf(uint16_t(TCellProp::GetBEdgeColor(this->CellProp()))); }
    TColor GetREdgeColor() override { return EdgeColorOf(uint16_t(TCellProp::GetREdgeColor(this->CellProp()))); }
    void SetBackColor(TColor value) override {
        Base::SetBackColor(Kept(FBackTempColor, this->BackIndex(value), value));
    }
    void SetFontColor(TColor value) override {
        Base::SetFontColor(Kept(FFontTempColor, this->FontIndex(value), value));
    }
    void SetBEdgeColor(TColor value) override { Base::SetBEdgeColor(KeptEdge(value)); }
    void SetREdgeColor(TColor value) override { Base::SetREdgeColor(KeptEdge(value)); }
    void SetLEdgeColor(TColor value) override { Base::SetLEdgeColor(KeptEdge(value)); }
    void SetTEdgeColor(TColor value) override { Base::SetTEdgeColor(KeptEdge(value)); }

protected:
    TColor EdgeColorOf(uint16_t index) override { return index == 0 ? FEdgeTempColor : Base::EdgeColorOf(index); }
    // Value, kept as the kind's own colour when its palette has no entry for it.
    static TColor Kept(TColor& own, uint32_t index, TColor value) {
        if (index == 0) own = value;
        return value;
    }
    TColor KeptEdge(TColor value) { return Kept(FEdgeTempColor, this->EdgeIndex(value), value); }

    TColor FFontTempColor = 0;
    TColor FBackTempColor = 0;
    TColor FEdgeTempColor = 0;
};

// A free-standing property with its own record.
class TSimpleCellProperty : public TWithTempColors<TCellProperty> {
public:
    TSimpleCellProperty() { FCellProp = &FPropData; }

    void SetPropData(const TGcpRec& rec) { FPropData = rec; }
    // Shares the source's five tables.
    void AssignPallettes(const TCellProperty& source);
    void ResetExtraColors();
    void Refresh() override;

protected:
    void UpdatePropData() override {}
    void LoadLeftEdge() override { FLeftEdge.Known = true; }
    void LoadTopEdge() override { FTopEdge.Known = true; }

    TGcpRec FPropData;
};

// A free-standing property with tables of its own.
class TCellPropertyImpl : public TSimpleCellProperty {
public:
    TCellPropertyImpl();
    using TSimpleCellProperty::Assign;
    void Assign(const TCellProperty& source) override;

private:
    TFontNameDict FOwnFontDict;
    TFontSizeDict FOwnSizes;
    TGridCellPallette FOwnFontPallette;
    TGridCellPallette FOwnBackPallette;
    TCellEdgePallette FOwnEdgePallette;
};

// Reads the cell's record into Prop, or writes Prop to the cell.
using TCellPropProcessMethod = std::function<void(int32_t ColNum, int32_t RowNum, TGcpRec& Prop)>;

// The properties of one cell of whoever supplies the callbacks; changes are written back to it,
// left and top edges into the neighbours' records.
class TGridCellProperty : public TCellProperty {
public:
    TGridCellProperty(int32_t colNum, int32_t rowNum) : FColNum(colNum), FRowNum(rowNum) { FCellProp = &FPropData; }

    int32_t ColNum() const { return FColNum; }
    int32_t RowNum() const { return FRowNum; }
    TCellPropProcessMethod OnGetPropData;
    TCellPropProcessMethod OnSetPropData;

    void Refresh() override;

protected:
    void UpdatePropData() override;
    void LoadLeftEdge() override;
    void LoadTopEdge() override;
    void WriteEdges();

    TGcpRec FPropData;
    int32_t FColNum;
    int32_t FRowNum;
};

// A property that the owner adjusts for display (between BeginConvert and EndConvert) and that
// afterwards writes only the fields that its caller changed.
class TGridCellPropertyEx : public TGridCellProperty {
public:
    using TGridCellProperty::Assign;
    using TGridCellProperty::TGridCellProperty;
    void Assign(const TCellProperty& source) override;
    void BeginConvert() { BeginUpdate(); }
    void EndConvert();
    const TGcpRec& ModifyFlag() const { return FModifyFlag; }

protected:
    void MarkField(TGcpSetter set) override;
    void UpdatePropData() override;

    TGcpRec FModifyFlag;
};
