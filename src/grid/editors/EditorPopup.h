// What the drop-downs of the cell editor share: a top-level tool window above everything that is
// never activated and never takes the focus (the editor keeps it while the drop-down is open), and the
// counting-free IUnknown of a plug-in that its owner frees.
#pragma once

#include "common/streams/NativeObject.h"
#include "grid/api/EditorIntf.h"
#include "ui/controls/WinControl.h"

// Turns a control's window into such a pop-up: no child style, no owner, never visible at creation.
void PopupCreateParams(TCreateParams& params);
// Places the pop-up on a rectangle of the screen and shows it without activating it.
void ShowPopup(TWinControl& popup, const RECT& screen);
// Hides it without moving, sizing or activating anything.
void HidePopup(TWinControl& popup);
bool PopupShowing(TWinControl& popup);
// Feeds the pop-up a mouse move at the pointer's place, so that what lies under it is highlighted.
void FeedMouseMove(TWinControl& popup);
// The pop-up's font: the system's hint font.
void UseHintFont(TWinControl& popup);

// The base of a drop-down plug-in owned by its creator: AddRef and Release count nothing; the
// drop-down never has the focus and opens by itself.
class TEditorPluginBase : public TNativeBase, public ICellEditorPlugin {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    TNativeBase* STDMETHODCALLTYPE GetNativeObject() override { return this; }
    bool SupportSearch() override { return false; }
    bool SearchPlugin(const String&, bool) override { return false; }
    bool HasFocus() override { return false; }
    bool GetCanAutoOpen() override { return true; }

protected:
    // Takes the editor as the host and puts it into drop-down mode, opening by itself.
    void AttachHost(ICellEditorHost* editor);
    // A press or release of a paging or arrow key, which the editor passes on to an open drop-down.
    static bool IsNavigationKey(const TWMKey& msg) {
        return (msg.Msg == WM_KEYDOWN || msg.Msg == WM_KEYUP) && msg.CharCode >= VK_PRIOR && msg.CharCode <= VK_DOWN;
    }

    Ref<ICellEditorHost> FHostEditor;
};
