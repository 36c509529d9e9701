// A free-standing cell property for the tests, and the look it shares with the test cells: every
// value is kept as it is set, read-only means "cannot modify". Font styles and font objects are not
// needed here and are ignored.
#pragma once

#include "grid/api/CellIntf.h"

#if __has_include("ui/graphics/GraphicsObjects.h")
#include "ui/graphics/GraphicsObjects.h"
#else
// Until the drawing layer is part of the build, a stand-in for its set of font styles.
class TFontStyles {};
#endif

// The look of a test cell over any cell interface: every value is kept as it is set; the update
// bracket, Assign and the font objects are left to the class that uses it.
template <class Intf> class TTestLook : public ComObject<Intf> {
public:
    // The getters and setters from here on read and write one field of V each, with no range
    // check, no change event and no effect on a neighbouring field. SetIndent(-5) is read back as
    // -5, so a test sees exactly what the code under test wrote.
    TColor GetBackColor() override { return V.BackColor; }
    TCellBGLines GetBackLines() override { return V.BackLines; }
    TCellBGStyle GetBackStyle() override { return V.BackStyle; }
    TColor GetBEdgeColor() override { return V.BEdgeColor; }
    TCellEdgeStyle GetBEdgeStyle() override { return V.BEdgeStyle; }
    // The five Can flags are independent of each other. Clearing CanModify leaves CanInput and
    // CanWrite as they were, so a test that needs a fully closed cell must clear each one.
    bool GetCanInput() override { return V.CanInput; }
    bool GetCanModify() override { return V.CanModify; }
    bool GetCanRead() override { return V.CanRead; }
    bool GetCanSelect() override { return V.CanSelect; }
    bool GetCanWrite() override { return V.CanWrite; }
    TPrintOutputKind GetOutputKind() override { return V.OutputKind; }
    TCellDataType GetDataType() override { return V.DataType; }
    bool GetEditFullJump() override { return V.EditFullJump; }
    TCellEditMode GetEditMode() override { return V.EditMode; }
    bool GetFitFontSize() override { return V.FitFontSize; }
    bool GetFontBold() override { return V.FontBold; }
    TColor GetFontColor() override { return V.FontColor; }
    // Height and size are two separate fields and neither is computed from the other. After
    // SetFontSize(12) on a fresh object the height is still -12.
    int GetFontHeight() override { return V.FontHeight; }
    bool GetFontItalic() override { return V.FontItalic; }
    String GetFontName() override { return V.FontName; }
    int GetFontSize() override { return V.FontSize; }
    bool GetFontStrikeOut() override { return V.FontStrikeOut; }
    // The result is an empty set even when FontBold, FontItalic, FontStrikeOut or FontUnderLine is
    // true; those flags can be read only through their own getters.
    TFontStyles GetFontStyle() override { return {}; }
    bool GetFontUnderLine() override { return V.FontUnderLine; }
    TCellTextAlign GetHorzAlign() override { return V.HorzAlign; }
    TCellImeMode GetImeMode() override { return V.ImeMode; }
    int GetIndent() override { return V.Indent; }
    TColor GetLEdgeColor() override { return V.LEdgeColor; }
    TCellEdgeStyle GetLEdgeStyle() override { return V.LEdgeStyle; }
    // Derived from CanModify instead of being stored, so the two can never disagree.
    // SetCanModify(false) makes this true, and a fresh or cleared object gives false.
    bool GetReadOnly() override { return !V.CanModify; }
    TColor GetREdgeColor() override { return V.REdgeColor; }
    TCellEdgeStyle GetREdgeStyle() override { return V.REdgeStyle; }
    TColor GetTEdgeColor() override { return V.TEdgeColor; }
    TCellEdgeStyle GetTEdgeStyle() override { return V.TEdgeStyle; }
    TCellTextAlign GetVertAlign() override { return V.VertAlign; }
    bool GetVertText() override { return V.VertText; }
    bool GetWrapLine() override { return V.WrapLine; }
    void SetBackColor(TColor Value) override { V.BackColor = Value; }
    void SetBackLines(TCellBGLines Value) override { V.BackLines = Value; }
    void SetBackStyle(TCellBGStyle Value) override { V.BackStyle = Value; }
    void SetBEdgeColor(TColor Value) override { V.BEdgeColor = Value; }
    void SetBEdgeStyle(TCellEdgeStyle Value) override { V.BEdgeStyle = Value; }
    void SetCanInput(bool Value) override { V.CanInput = Value; }
    void SetCanModify(bool Value) override { V.CanModify = Value; }
    void SetCanRead(bool Value) override { V.CanRead = Value; }
    void SetCanSelect(bool Value) override { V.CanSelect = Value; }
    void SetCanWrite(bool Value) override { V.CanWrite = Value; }
    void SetOutputKind(TPrintOutputKind Value) override { V.OutputKind = Value; }
    void SetDataType(TCellDataType Value) override { V.DataType = Value; }
    void SetEditFullJump(bool Value) override { V.EditFullJump = Value; }
    void SetEditMode(TCellEditMode Value) override { V.EditMode = Value; }
    void SetFitFontSize(bool Value) override { V.FitFontSize = Value; }
    void SetFontBold(bool Value) override { V.FontBold = Value; }
    void SetFontColor(TColor Value) override { V.FontColor = Value; }
    void SetFontHeight(int Value) override { V.FontHeight = Value; }
    void SetFontItalic(bool Value) override { V.FontItalic = Value; }
    void SetFontName(const String& Value) override { V.FontName = Value; }
    void SetFontSize(int Value) override { V.FontSize = Value; }
    void SetFontStrikeOut(bool Value) override { V.FontStrikeOut = Value; }
    // The argument is dropped, so the four font flags keep their values whatever set is passed in.
    void SetFontStyle(TFontStyles) override {}
    void SetFontUnderLine(bool Value) override { V.FontUnderLine = Value; }
    void SetHorzAlign(TCellTextAlign Value) override { V.HorzAlign = Value; }
    void SetImeMode(TCellImeMode Value) override { V.ImeMode = Value; }
    void SetIndent(int Value) override { V.Indent = Value; }
    void SetLEdgeColor(TColor Value) override { V.LEdgeColor = Value; }
    void SetLEdgeStyle(TCellEdgeStyle Value) override { V.LEdgeStyle = Value; }
    void SetREdgeColor(TColor Value) override { V.REdgeColor = Value; }
    void SetREdgeStyle(TCellEdgeStyle Value) override { V.REdgeStyle = Value; }
    void SetTEdgeColor(TColor Value) override { V.TEdgeColor = Value; }
    void SetTEdgeStyle(TCellEdgeStyle Value) override { V.TEdgeStyle = Value; }
    void SetVertAlign(TCellTextAlign Value) override { V.VertAlign = Value; }
    void SetVertText(bool Value) override { V.VertText = Value; }
    void SetWrapLine(bool Value) override { V.WrapLine = Value; }
    // MultiLine and WrapLine are separate flags; setting one does not switch the other.
    bool GetMultiLine() override { return V.MultiLine; }
    void SetMultiLine(bool Value) override { V.MultiLine = Value; }
    // Head and lock style are fixed at false and their setters do nothing, so SetHeadStyle(true)
    // followed by GetHeadStyle() still gives false.
    bool GetHeadStyle() override { return false; }
    bool GetLockStyle() override { return false; }
    void SetHeadStyle(bool) override {}
    void SetLockStyle(bool) override {}
    void Refresh() override {}
    // Assigning an empty initialiser brings back the defaults written in the struct below, not
    // zeros: CanModify becomes true again, FontHeight -12 and FontSize 9.
    void Clear() override { V = {}; }
    // The caller's font object is left untouched, so it must already hold something usable before
    // the call.
    void GetFont(TFont&) override {}

    // V is public, so a test or a derived class can reach a value without going through the
    // virtual accessors. It is copied and reset as a whole, which means a new field is covered by
    // Clear and by the same-class branch of TTestProp::Assign without further code. Give every new
    // field an initialiser, because a plain number or flag without one may start with an
    // indeterminate value.
    struct {
        TColor BackColor = 0;
        TCellBGLines BackLines = {};
        TCellBGStyle BackStyle = cbsAuto;
        TColor BEdgeColor = 0;
        TCellEdgeStyle BEdgeStyle = cesAuto;
        bool CanInput = true;
        bool CanModify = true;
        bool CanRead = true;
        bool CanSelect = true;
        bool CanWrite = true;
        TPrintOutputKind OutputKind = pokDefault;
        TCellDataType DataType = cdtAuto;
        bool EditFullJump = false;
        TCellEditMode EditMode = cemAuto;
        bool FitFontSize = false;
        bool FontBold = false;
        TColor FontColor = 0;
        int FontHeight = -12;
        bool FontItalic = false;
        String FontName = {};
        int FontSize = 9;
        bool FontStrikeOut = false;
        bool FontUnderLine = false;
        TCellTextAlign HorzAlign = ctaAuto;
        TCellImeMode ImeMode = cimAuto;
        int Indent = 0;
        TColor LEdgeColor = 0;
        TCellEdgeStyle LEdgeStyle = cesAuto;
        TColor REdgeColor = 0;
        TCellEdgeStyle REdgeStyle = cesAuto;
        TColor TEdgeColor = 0;
        TCellEdgeStyle TEdgeStyle = cesAuto;
        TCellTextAlign VertAlign = ctaAuto;
        bool VertText = false;
        bool WrapLine = false;
        bool MultiLine = false;
    } V;
};

// Completes the shared look with the members TTestLook leaves open: copying from another property,
// the update bracket and applying a font.
class TTestProp : public TTestLook<ICellProperty> {
public:
    // Another kind of property (the document's cleared defaults) gives the values the tests look at.
    void Assign(ICellProperty* Source) override {
        // A source of this class, or of one derived from it, is copied in full, and assigning an
        // object to itself changes nothing. Source must not be null: the cast would give null and
        // the calls further down would go through the null pointer.
        if (auto* same = dynamic_cast<TTestProp*>(Source)) {
            V = same->V;
            return;
        }
        // The reset has to come before the four copies, or it would wipe them. It also removes
        // what this object held earlier: with Indent 5 here and 3 in a source of another class,
        // the result is 0, since Indent is not among the values taken over.
        V = {};
        V.BackColor = Source->GetBackColor();
        // GetReadOnly follows from this value, so the read-only state comes across without a copy
        // of its own.
        V.CanModify = Source->GetCanModify();
        V.HorzAlign = Source->GetHorzAlign();
        V.MultiLine = Source->GetMultiLine();
    }
    // The bracket keeps no nesting count and no saved state. Values take effect as soon as they
    // are set, and CancelUpdate does not bring the earlier ones back.
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void CancelUpdate() override {}
    void ApplyFont(TFont&) override {}
};
