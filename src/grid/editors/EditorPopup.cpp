/*
 * Supplies the window handling and host hookup that drop-down controls share. A control passes its
 * creation parameters through PopupCreateParams, which leaves the window hidden until ShowPopup
 * places it; FeedMouseMove can then highlight what already lies under a resting pointer.
 * AttachHost keeps the editor that the plug-in later reports to.
 */
#include "grid/editors/EditorPopup.h"

#include "ui/forms/Screen.h"

void PopupCreateParams(TCreateParams& p) {
    p.Style &= ~DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    p.Style |= WS_POPUP;
    p.ExStyle &= ~DWORD(WS_EX_CONTROLPARENT);
    p.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    p.ClassStyle |= CS_SAVEBITS;
    p.WndParent = nullptr;
}

void ShowPopup(TWinControl& popup, const RECT& r) {
    // An override of SetBounds may limit the size, so the call below reads the bounds back from
    // the control instead of using r.
    popup.SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    ::SetWindowPos(popup.Handle(), HWND_TOPMOST, popup.Left(), popup.Top(), popup.Width(), popup.Height(),
                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void HidePopup(TWinControl& popup) {
    if (!popup.HandleAllocated()) return;
    ::SetWindowPos(popup.Handle(), nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool PopupShowing(TWinControl& popup) { return popup.HandleAllocated() && ::IsWindowVisible(popup.Handle()); }

void FeedMouseMove(TWinControl& popup) {
    POINT p;
    if (!::GetCursorPos(&p)) return;
    p = popup.ScreenToClient(p);
    // Narrowing through short keeps negative coordinates: -5 travels as 0xFFFB.
    popup.Perform(WM_MOUSEMOVE, 0, MAKELPARAM(WORD(short(p.x)), WORD(short(p.y))));
}

void UseHintFont(TWinControl& popup) {
    popup.Font().Assign(Screen().HintFont());
    popup.SetParentFont(false);
}

HRESULT TEditorPluginBase::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IidOf<INativeObject>()) ||
        IsEqualIID(iid, IidOf<ICellEditorPlugin>()))
        *out = static_cast<ICellEditorPlugin*>(this);
    return *out ? S_OK : E_NOINTERFACE;
}

void TEditorPluginBase::AttachHost(ICellEditorHost* editor) {
    // Stored before the test, so a null editor clears the host.
    FHostEditor = editor;
    if (!editor) return;
    editor->SetAutoOpen(true);
    editor->SetEditMode(cemDropDown);
}
