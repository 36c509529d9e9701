// A cell editor plug-in of a test that does nothing of its own: it takes no focus, never opens by
// itself and finds nothing. A test overrides what it watches and implements the further interfaces
// that it lists in More.
#pragma once

#include "grid/api/EditorIntf.h"

template <class... More> class TQuietPlugin : public TNativeBase, public ComObject<ICellEditorPlugin, More...> {
public:
    TNativeBase* STDMETHODCALLTYPE GetNativeObject() override { return this; }
    void Init(ICellEditorHost* editor, int, int, ICellProperty*) override { Host = editor; }
    void Open() override {}
    void Close(bool) override {}
    bool HasFocus() override { return false; }
    bool GetCanAutoOpen() override { return false; }
    void DoKeyMessage(TWMKey&) override {}
    void SetEditData(const String&) override {}
    void CorrectEditData(String&) override {}
    bool SupportSearch() override { return false; }
    bool SearchPlugin(const String&, bool) override { return false; }

    ICellEditorHost* Host = nullptr; // the editor that it was last given
};
