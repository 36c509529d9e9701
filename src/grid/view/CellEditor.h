// The view's in-place editor: one edit box laid over the cell being edited. TCellEditor is the edit
// box itself (style from the cell, placing, the keys it keeps and those it gives to the view);
// TPlugCellEditor adds the host side of the editor plug-ins: the button or spin area drawn inside
// the box, opening and closing a plug-in's drop-down, and incremental search in it.
#pragma once

#include <functional>
#include <memory>

#include "grid/api/EditorIntf.h"
#include "ui/controls/HintWindow.h"
#include "ui/standard/MaskEdit.h"

class TCustomGridView;

class TCellEditor : public TMaskEdit {
public:
    TCellEditor(TCustomGridView& Grid, TComponent* Owner);

    TCustomGridView& Grid() const { return FGrid; }
    TEditAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TEditAlignment Value);
    bool GetMultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value);
    bool GetWordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    // The text the editor was opened with.
    const String& OldText() const { return FOldText; }
    void SetOldText(const String& Value) { FOldText = Value; }
    // The editing was started by typing a character: arrow keys then leave the cell.
    bool InstantEdit() const { return FInstantEdit; }
    void SetInstantEdit(bool Value) { FInstantEdit = Value; }

    // The window exists and shows.
    bool EditorVisible() const;
    void HideEditor();
    // Places the editor on a cell rectangle of the view (client pixels); an empty one hides it.
    virtual void Move(const RECT& Loc);
    void UpdateLoc(const RECT& Loc);
    // Font, colour, read-only state, alignment and line settings from the cell.
    void UpdateStyle(ICellProperty* CellProp);
    // Caret to the end, nothing selected.
    void SelectNone();
    void Invalidate() override;
    void SetFocus() override;
    // Sets the text, marks it modified and runs the change handling.
    void ChangeEditText(const String& Value);
    bool Modified();
    void SetModified(bool Value);
    // The text of the window (the base edit's, literals included when masked).
    String EditorText() const { return WindowText(); }
    // The font height in pixels of the editor's font, as the window uses it.
    int FontPixelHeight();

    void WndProc(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void HandleCreated() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void KeyPress(wchar_t& Key) override;
    bool WantsKey(WORD Key) override;
    void Change() override;
    // The text area inside the window, less what a subclass keeps for itself.
    virtual RECT TextArea();
    void ApplyTextArea();
    void BeginStyle() { ++FStyleChanging; }
    void EndStyle();
    void StyleChanged();
    void DoMove(const RECT& Loc, bool Redraw);
    int LineCount();
    int CaretLine();

    TCustomGridView& FGrid;
    String FOldText;
    bool FInstantEdit = false;

private:
    TEditAlignment FAlignment = TEditAlignment::Left;
    bool FMultiLine = false;
    bool FWordWrap = true;
    int FStyleChanging = 0;
    int FStyleChanges = 0;
};

class TPlugCellEditor;
using TCellEditorPluginOpenEvent = std::function<void(TPlugCellEditor* Sender, ICellEditorPlugin* Plugin)>;
using TCellEditorPluginCloseEvent =
    std::function<void(TPlugCellEditor* Sender, ICellEditorPlugin* Plugin, bool Accept)>;

class TPlugCellEditor : public TCellEditor, public ICellEditorHost {
public:
    TPlugCellEditor(TCustomGridView& Grid, TComponent* Owner);
    ~TPlugCellEditor() override;

    // ICellEditorHost. The editor lives as long as its owner; references do not free it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    void OpenPlugin() override;
    void ClosePlugin(bool Accept) override;
    void CalcDropDownRect(int Width, int Height, RECT& Rect) override;
    void SetEditText(const String& Value) override;
    void SetEditTextSel(const String& Value, int SelStart, int SelLength) override;
    LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam) override;
    void SetAutoOpen(bool Value) override { FAutoOpen = Value; }
    void SetCharCase(TCellTextCharCase Value) override;
    void SetEditMask(const String& Value) override { TMaskEdit::SetEditMask(Value); }
    void SetEditMode(TCellEditMode Value) override;
    void SetImeMode(TCellImeMode Value) override;
    void SetMaxLength(int Value) override { TMaskEdit::SetMaxLength(Value); }

    TCellEditMode GetEditMode() const { return FEditMode; }
    bool GetAutoOpen() const { return FAutoOpen; }
    TCellImeMode GetImeMode() const { return FImeMode; }
    Ref<ICellEditorPlugin> ActivePlugin() const { return FActivePlugin; }
    bool PluginOpened() const { return FPluginOpened; }
    int ButtonState() const { return FButtonState; }
    bool Searching() const { return FSearching; }
    const String& SearchString() const { return FSearchString; }
    // The hint shown above the editor while searching; nil otherwise.
    THintWindow* SearchHint() const { return FSearchHint.get(); }
    // The button or spin area in client pixels; empty in the simple mode.
    RECT ButtonRect();

    // Drops any open plug-in without accepting, takes the cell's input mode and edit mode, and
    // gives the plug-in the cell.
    void UpdatePlugin(ICellEditorPlugin* APlugin, int ColNum, int RowNum, ICellProperty* CellProp);
    void Move(const RECT& Loc) override;
    void StopSearch();

    TCellEditorPluginOpenEvent OnPluginOpen;
    TCellEditorPluginCloseEvent OnPluginClose;

    void WndProc(TMessage& Message) override;
    bool PreTranslateKey(MSG& Msg) override;

protected:
    RECT TextArea() override;
    void CreateParams(TCreateParams& Params) override;
    void Change() override;

private:
    void DoOpenPlugin();
    // Handles the plug-in keys of a key or character message; true when the message is used up.
    bool PluginKey(TMessage& Message);
    void SearchChar(wchar_t Ch);
    void StartSearch();
    void ShowSearchHint();
    void Search(bool Backward);
    void PaintButton(HDC DC);
    int StateAt(POINT P);
    void SetButtonState(int Value);
    void ButtonReleased(int State);
    void TogglePlugin(bool AcceptOnClose);
    bool OwnsWindow(HWND Wnd);

    TCellEditMode FEditMode = cemSimple;
    Ref<ICellEditorPlugin> FActivePlugin;
    bool FAutoOpen = true;
    bool FPluginOpened = false;
    bool FPluginChange = false;
    TCellImeMode FImeMode = cimAuto;
    int FButtonWidth;
    int FButtonState = 0;
    bool FSearching = false;
    // The plug-in has seen the key-down being dispatched now.
    bool FPluginKeyDone = false;
    String FSearchString;
    std::unique_ptr<THintWindow> FSearchHint;
};

// The plug-in of cells that have none of their own: number cells take only what belongs in a
// number and are written back with their decimals; the button calls the view's button event.
class TDefaultEditPlugin : public TNativeBase, public ComObject<ICellEditorPlugin, ICellEditorButton, ICellEditorSpin> {
public:
    explicit TDefaultEditPlugin(TCustomGridView& Grid) : FGrid(Grid) {}

    TNativeBase* STDMETHODCALLTYPE GetNativeObject() override { return this; }
    void Init(ICellEditorHost* Editor, int ColNum, int RowNum, ICellProperty* CellProp) override;
    void Open() override;
    void Close(bool) override {}
    bool HasFocus() override { return false; }
    bool GetCanAutoOpen() override { return true; }
    void DoKeyMessage(TWMKey& Msg) override;
    void SetEditData(const String&) override {}
    void CorrectEditData(String& NewData) override;
    bool SupportSearch() override { return false; }
    bool SearchPlugin(const String&, bool) override { return false; }
    void ButtonClick() override;
    void SpinUp() override {}
    void SpinDown() override {}

protected:
    HRESULT QueryMore(REFIID iid, void** out) override {
        if (!IsEqualIID(iid, IidOf<INativeObject>())) return E_NOINTERFACE;
        *out = static_cast<INativeObject*>(static_cast<ICellEditorPlugin*>(this));
        AddRef();
        return S_OK;
    }

public:
    int Decimal() const { return FDecimal; }

private:
    TCustomGridView& FGrid;
    ICellEditorHost* FEditor = nullptr;
    bool FNumberOnly = false;
    int FDecimal = 0;
};

// The private message through which the editor opens its plug-in once the current message is done.
inline constexpr UINT WM_OPENCELLPLUGIN = 0x1105;
