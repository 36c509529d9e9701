// The properties of a range of cells as one property object. Reading gives the values of the
// range's first cell and, through LastDiffer, whether the value read differs anywhere in the range;
// writing sets the value in every cell of every rectangle of the range.
//
// Besides the four outer edges it has the inner lines: the bottom-edge byte of FPropData holds the
// horizontal lines between rows (HEdge), its right-edge byte the vertical lines between columns
// (VEdge). Three records work together: the values, a difference mask (bits not equal across the
// range) and a modify mask (bits of the fields set since the last load). The masks survive a write,
// so later writes repeat earlier changes with the same values.
#pragma once

#include <functional>

#include "grid/cells/CellProperty.h"

class TGridRange;

// Reads (CellFlag nil: the values; else the differences into CellFlag) or writes (CellFlag: the modify
// mask) a rectangle. The edges are the left, top, outer right and outer bottom ones, in this order.
using TCellsPropProcessMethod =
    std::function<void(const TGridField& Field, TGcpRec& CellProp, TGcpRec* CellFlag, TEdgeData& LeftEdge,
                       TEdgeData& TopEdge, TEdgeData& HorzEdge, TEdgeData& VertEdge)>;

class TGridCellsProperty : public TCellProperty, public ICellsProperty {
public:
    TGridCellsProperty();
    ~TGridCellsProperty() override;

    // The change notice comes before a write; the matrix makes its undo action there.
    std::function<void(TGridCellsProperty& Sender)> OnChange;
    TCellsPropProcessMethod OnGetPropData;
    TCellsPropProcessMethod OnSetPropData;

    const TGcpRec& ModifyFlag() const { return FModifyFlag; }
    // The range, the three records and the four edges of another range property.
    void CopyState(const TGridCellsProperty& Source);
    // Values, difference mask and modify mask (16 bytes each), the left, top, right and bottom edges
    // (8 bytes each), then the range's own stream.
    void SaveState(TStream& Stream);
    void LoadState(TStream& Stream);

    // IUnknown, once for both interface paths.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        return TCellProperty::QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return TCellProperty::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return TCellProperty::Release(); }

    // ICellsProperty.
    bool GetLastDiffer() override { return FLastDiffer; }
    bool SameDataProperty() override;
    Ref<IGridRange> GetRange() override;
    void SetRange(IGridRange* Value) override;
    TColor GetHEdgeColor() override;
    TCellEdgeStyle GetHEdgeStyle() override;
    TColor GetVEdgeColor() override;
    TCellEdgeStyle GetVEdgeStyle() override;
    void SetHEdgeColor(TColor Value) override { Put(TCellProp::SetBEdgeColor, EdgeIndex(Value)); }
    void SetHEdgeStyle(TCellEdgeStyle Value) override { Put(TCellProp::SetBEdgeStyle, Value); }
    void SetVEdgeColor(TColor Value) override { Put(TCellProp::SetREdgeColor, EdgeIndex(Value)); }
    void SetVEdgeStyle(TCellEdgeStyle Value) override { Put(TCellProp::SetREdgeStyle, Value); }

    // ICellProperty getters: each sets LastDiffer.
    TColor GetBackColor() override { return Read(TCellProp::SetBackColor, TCellProperty::GetBackColor()); }
    TCellBGLines GetBackLines() override { return Read(TCellProp::SetBackLines, TCellProperty::GetBackLines()); }
    TCellBGStyle GetBackStyle() override { return Read(TCellProp::SetBackStyle, TCellProperty::GetBackStyle()); }
    TColor GetBEdgeColor() override { return EdgeColor(FBottomEdge); }
    TCellEdgeStyle GetBEdgeStyle() override { return EdgeStyle(FBottomEdge); }
    bool GetCanInput() override { return Read(TCellProp::SetNoInput, TCellProperty::GetCanInput()); }
    bool GetCanModify() override { return Read(TCellProp::SetNoModify, TCellProperty::GetCanModify()); }
    bool GetCanRead() override { return Read(TCellProp::SetNoRead, TCellProperty::GetCanRead()); }
    bool GetCanSelect() override { return Read(TCellProp::SetNoSelect, TCellProperty::GetCanSelect()); }
    bool GetCanWrite() override { return Read(TCellProp::SetNoWrite, TCellProperty::GetCanWrite()); }
    TPrintOutputKind GetOutputKind() override { return Read(TCellProp::SetOutputKind, TCellProperty::GetOutputKind()); }
    TCellDataType GetDataType() override { return Read(TCellProp::SetDataType, TCellProperty::GetDataType()); }
    bool GetEditFullJump() override { return Read(TCellProp::SetEditJump, TCellProperty::GetEditFullJump()); }
    TCellEditMode GetEditMode() override { return Read(TCellProp::SetEditMode, TCellProperty::GetEditMode()); }
    bool GetFitFontSize() override { return Read(TCellProp::SetFitFontSize, TCellProperty::GetFitFontSize()); }
    bool GetFontBold() override { return Read(TCellProp::SetFontBold, TCellProperty::GetFontBold()); }
    TColor GetFontColor() override { return Read(TCellProp::SetFontColor, TCellProperty::GetFontColor()); }
    int GetFontHeight() override { return Read(TCellProp::SetFontSize, TCellProperty::GetFontHeight()); }
    bool GetFontItalic() override { return Read(TCellProp::SetFontItalic, TCellProperty::GetFontItalic()); }
    String GetFontName() override { return Read(TCellProp::SetFontName, TCellProperty::GetFontName()); }
    int GetFontSize() override { return Read(TCellProp::SetFontSize, TCellProperty::GetFontSize()); }
    bool GetFontStrikeOut() override { return Read(TCellProp::SetFontStrikeOut, TCellProperty::GetFontStrikeOut()); }
    TFontStyles GetFontStyle() override;
    bool GetFontUnderLine() override { return Read(TCellProp::SetFontUnderLine, TCellProperty::GetFontUnderLine()); }
    TCellTextAlign GetHorzAlign() override;
    TCellImeMode GetImeMode() override { return Read(TCellProp::SetImeMode, TCellProperty::GetImeMode()); }
    int GetIndent() override;
    TColor GetLEdgeColor() override { return EdgeColor(FLeftEdge); }
    TCellEdgeStyle GetLEdgeStyle() override { return EdgeStyle(FLeftEdge); }
    bool GetReadOnly() override;
    TColor GetREdgeColor() override { return EdgeColor(FRightEdge); }
    TCellEdgeStyle GetREdgeStyle() override { return EdgeStyle(FRightEdge); }
    TColor GetTEdgeColor() override { return EdgeColor(FTopEdge); }
    TCellEdgeStyle GetTEdgeStyle() override { return EdgeStyle(FTopEdge); }
    TCellTextAlign GetVertAlign() override { return Read(TCellProp::SetVertAlign, TCellProperty::GetVertAlign()); }
    bool GetVertText() override;
    bool GetWrapLine() override { return Read(TCellProp::SetWrapLine, TCellProperty::GetWrapLine()); }

    // ICellProperty setters: a field that differs is written even with the first cell's value.
    void SetBackColor(TColor Value) override { Put(TCellProp::SetBackColor, BackIndex(Value)); }
    void SetBackLines(TCellBGLines Value) override { Put(TCellProp::SetBackLines, uint32_t(Value.Bits())); }
    void SetBackStyle(TCellBGStyle Value) override { Put(TCellProp::SetBackStyle, Value); }
    void SetBEdgeColor(TColor Value) override { SetEdgeColor(FBottomEdge, Value, true); }
    void SetBEdgeStyle(TCellEdgeStyle Value) override { SetEdgeStyle(FBottomEdge, Value, true); }
    void SetCanInput(bool Value) override { Put(TCellProp::SetNoInput, !Value); }
    void SetCanModify(bool Value) override { Put(TCellProp::SetNoModify, !Value); }
    void SetCanRead(bool Value) override { Put(TCellProp::SetNoRead, !Value); }
    void SetCanSelect(bool Value) override { Put(TCellProp::SetNoSelect, !Value); }
    void SetCanWrite(bool Value) override { Put(TCellProp::SetNoWrite, !Value); }
    void SetOutputKind(TPrintOutputKind Value) override { Put(TCellProp::SetOutputKind, Value); }
    void SetDataType(TCellDataType Value) override;
    void SetEditFullJump(bool Value) override { Put(TCellProp::SetEditJump, Value); }
    void SetEditMode(TCellEditMode Value) override { Put(TCellProp::SetEditMode, Value); }
    void SetFitFontSize(bool Value) override { Put(TCellProp::SetFitFontSize, Value); }
    void SetFontBold(bool Value) override { Put(TCellProp::SetFontBold, Value); }
    void SetFontColor(TColor Value) override { Put(TCellProp::SetFontColor, FontIndex(Value)); }
    void SetFontHeight(int Value) override {
        Put(TCellProp::SetFontSize, uint32_t(FFontSizeTable->GetHeightIndex(Value)));
    }
    void SetFontItalic(bool Value) override { Put(TCellProp::SetFontItalic, Value); }
    void SetFontName(const String& Value) override { Put(TCellProp::SetFontName, uint32_t(FFontDict->Lookup(Value))); }
    void SetFontSize(int Value) override { Put(TCellProp::SetFontSize, uint32_t(FFontSizeTable->GetSizeIndex(Value))); }
    void SetFontStrikeOut(bool Value) override { Put(TCellProp::SetFontStrikeOut, Value); }
    void SetFontStyle(TFontStyles Value) override;
    void SetFontUnderLine(bool Value) override { Put(TCellProp::SetFontUnderLine, Value); }
    void SetHorzAlign(TCellTextAlign Value) override;
    void SetImeMode(TCellImeMode Value) override { Put(TCellProp::SetImeMode, Value); }
    void SetIndent(int Value) override;
    void SetLEdgeColor(TColor Value) override { SetEdgeColor(FLeftEdge, Value, true); }
    void SetLEdgeStyle(TCellEdgeStyle Value) override { SetEdgeStyle(FLeftEdge, Value, true); }
    void SetREdgeColor(TColor Value) override { SetEdgeColor(FRightEdge, Value, true); }
    void SetREdgeStyle(TCellEdgeStyle Value) override { SetEdgeStyle(FRightEdge, Value, true); }
    void SetTEdgeColor(TColor Value) override { SetEdgeColor(FTopEdge, Value, true); }
    void SetTEdgeStyle(TCellEdgeStyle Value) override { SetEdgeStyle(FTopEdge, Value, true); }
    void SetVertAlign(TCellTextAlign Value) override { Put(TCellProp::SetVertAlign, Value); }
    void SetVertText(bool Value) override;
    void SetWrapLine(bool Value) override { Put(TCellProp::SetWrapLine, Value); }

    bool GetMultiLine() override;
    void SetMultiLine(bool Value) override;
    bool GetHeadStyle() override;
    bool GetLockStyle() override;
    void SetHeadStyle(bool Value) override;
    void SetLockStyle(bool Value) override;
    void Assign(ICellProperty* Source) override;
    void Assign(const TCellProperty& Source) override;
    void Refresh() override;
    // Every cell of the range back to the default record, merged fields inside included.
    void Clear() override;
    void BeginUpdate() override { TCellProperty::BeginUpdate(); }
    void EndUpdate() override { TCellProperty::EndUpdate(); }
    void CancelUpdate() override { TCellProperty::CancelUpdate(); }
    void GetFont(TFont& AFont) override { TCellProperty::GetFont(AFont); }
    void ApplyFont(TFont& AFont) override { TCellProperty::ApplyFont(AFont); }
    // Writes unless in an update bracket; afterwards only the left and top edges forget their changes.
    void Changed() override;
    void Reset() override;

protected:
    void UpdatePropData() override;
    // The outer edges are loaded with the range.
    void LoadLeftEdge() override {}
    void LoadTopEdge() override {}
    HRESULT QueryMore(REFIID iid, void** out) override;

private:
    static TGcpRec MaskOf(TGcpSetter set) noexcept;
    bool Differs(const TGcpRec& mask) const noexcept;
    template <class T> T Read(TGcpSetter set, T value) {
        FLastDiffer = Differs(MaskOf(set));
        return value;
    }
    // Stores a field unless it is equal across the range and already has the value; extra names
    // further bits to mark with it.
    void Put(TGcpSetter set, uint32_t value, const TGcpRec& extra = TGcpRec{});
    void Put(TGcpSetter set, uint32_t value, const TGcpRec& extra, bool differs);
    // The alignment byte holds an alignment or an indent: what differs depends on which of the two
    // the cells hold.
    enum class TAlignPart { Align, VertText, Indent };
    bool AlignDiffers(TAlignPart part) const noexcept;
    TGcpRec AlignExtra() const noexcept;
    TColor EdgeColor(const TEdgeData& edge);
    TCellEdgeStyle EdgeStyle(const TEdgeData& edge);
    void MarkAllValues();

    Ref<TGridRange> FRange;
    TGcpRec FPropData;
    TGcpRec FDifferData;
    TGcpRec FModifyFlag;
    bool FLastDiffer = false;
    TEdgeData FRightEdge;
    TEdgeData FBottomEdge;
};
