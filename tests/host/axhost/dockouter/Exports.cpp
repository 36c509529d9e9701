// A library with a modal form that docks the configuration form of another library into its panel.
#include "runtime/ScopeGuard.h"
#include "ui/forms/Form.h"
#include "ui/standard/Button.h"
#include "ui/standard/Edit.h"
#include "ui/standard/Label.h"
#include "ui/standard/Panel.h"

// Shows the form modally with the other library's form docked; returns the modal result, or -1 when
// the other library cannot be loaded.
extern "C" int WINAPI ShowWizard(const wchar_t* innerLibrary) {
    try {
        HMODULE inner = ::LoadLibraryW(innerLibrary);
        if (!inner) return -1;
        auto dock = reinterpret_cast<HWND(WINAPI*)(HWND)>(::GetProcAddress(inner, "DockConfig"));
        auto undock = reinterpret_cast<void(WINAPI*)()>(::GetProcAddress(inner, "UndockConfig"));
        if (!dock || !undock) return -1;

        TForm form(nullptr);
        form.SetCaption(L"向导");
        form.SetBorderStyle(TFormBorderStyle::Dialog);
        form.SetPosition(TPosition::ScreenCenter);
        form.SetClientSize(360, 200);
        auto* edit = new TEdit(&form);
        edit->SetParent(&form);
        edit->SetBounds(8, 8, 160, 24);
        edit->SetText(L"外");
        edit->SetTabStop(true);
        auto* label = new TLabel(&form);
        label->SetParent(&form);
        label->SetBounds(176, 12, 80, 16);
        label->SetCaption(L"外部(&W)");
        label->SetFocusControl(edit);
        auto* panel = new TPanel(&form);
        panel->SetParent(&form);
        panel->SetBounds(8, 40, 344, 100);
        auto* ok = new TButton(&form);
        ok->SetParent(&form);
        ok->SetCaption(L"确定");
        ok->SetBounds(196, 160, 75, 25);
        ok->SetModalResult(mrOk);
        ok->SetTabStop(true);
        auto* cancel = new TButton(&form);
        cancel->SetParent(&form);
        cancel->SetCaption(L"取消");
        cancel->SetBounds(277, 160, 75, 25);
        cancel->SetModalResult(mrCancel);
        cancel->SetCancel(true);
        cancel->SetTabStop(true);
        form.SetActiveControl(edit);
        // The windows are made in tab order: across libraries the system's tab walk follows them.
        form.HandleNeeded();
        if (!dock(panel->Handle())) return -1;
        auto done = ScopeExit([&] { undock(); });
        return form.ShowModal();
    } catch (...) {
        HandleCurrentException();
        return -1;
    }
}
