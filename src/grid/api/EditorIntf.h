// The contract between the view's in-place editor and its editor plug-ins (drop-down lists, calendars,
// buttons, spin buttons). The method order is part of the contract.
#pragma once

#include "common/streams/NativeObject.h"
#include "grid/api/CellIntf.h"
#include "grid/api/GridTypes.h"
#include "runtime/Interface.h"

struct ICellEditorHost;

struct ICellEditorPlugin : INativeObject {
    // The editor is about to edit the cell; the plug-in may change the host's settings.
    virtual void Init(ICellEditorHost* Editor, int ColNum, int RowNum, ICellProperty* CellProp) = 0;
    virtual void Open() = 0;
    // With Accept the plug-in's choice goes into the editor.
    virtual void Close(bool Accept) = 0;
    virtual bool HasFocus() = 0;
    virtual bool GetCanAutoOpen() = 0;
    // Sees every key message of the editor while open.
    virtual void DoKeyMessage(TWMKey& Msg) = 0;
    virtual void SetEditData(const String& NewData) = 0;
    // The last chance to correct the text before it is written back.
    virtual void CorrectEditData(String& NewData) = 0;
    virtual bool SupportSearch() = 0;
    virtual bool SearchPlugin(const String& SearchString, bool Backward) = 0;
};
VT_UUID(ICellEditorPlugin, "24066EA0-F9C7-44B2-8A7E-A7E6F009C2B2")

// A plug-in that wants the clicks of the editor's button or spin buttons implements these.
struct ICellEditorButton : IUnknown {
    virtual void ButtonClick() = 0;
};
VT_UUID(ICellEditorButton, "0DF713B0-F916-4935-B28C-36E01E0F9822")

struct ICellEditorSpin : IUnknown {
    virtual void SpinUp() = 0;
    virtual void SpinDown() = 0;
};
VT_UUID(ICellEditorSpin, "0B71D08E-B375-4E4A-9659-550EDAEDED8F")

// The in-place editor as a plug-in sees it.
struct ICellEditorHost : IUnknown {
    virtual void OpenPlugin() = 0;
    virtual void ClosePlugin(bool Accept) = 0;
    // The screen rectangle for a drop-down of the given size next to the editor.
    virtual void CalcDropDownRect(int Width, int Height, RECT& Rect) = 0;
    virtual void SetEditText(const String& Value) = 0;
    virtual void SetEditTextSel(const String& Value, int SelStart, int SelLength) = 0;
    virtual LRESULT Perform(UINT Msg, WPARAM WParam, LPARAM LParam) = 0;
    virtual void SetAutoOpen(bool Value) = 0;
    virtual void SetCharCase(TCellTextCharCase Value) = 0;
    virtual void SetEditMask(const String& Value) = 0;
    virtual void SetEditMode(TCellEditMode Value) = 0;
    virtual void SetImeMode(TCellImeMode Value) = 0;
    virtual void SetMaxLength(int Value) = 0;
};
VT_UUID(ICellEditorHost, "509CE407-4AA8-483E-AF42-1803D9EDDD6F")
