// A library whose configuration form another library docks into a window of its own.
#include <memory>

#include "ui/forms/Form.h"
#include "ui/standard/Edit.h"
#include "ui/standard/Label.h"

namespace {
std::unique_ptr<TForm> Config;
}

// Makes the form a child of `parent`, filling it; returns the form's window, or null on failure.
extern "C" HWND WINAPI DockConfig(HWND parent) {
    try {
        Config = std::make_unique<TForm>(nullptr);
        Config->SetBorderStyle(TFormBorderStyle::None);
        Config->SetColor(clWindow);
        int top = 8;
        TEdit* edit = nullptr;
        for (const wchar_t* text : {L"内一", L"内二"}) {
            edit = new TEdit(Config.get());
            edit->SetParent(Config.get());
            edit->SetBounds(8, top, 160, 24);
            edit->SetText(text);
            edit->SetTabStop(true);
            top += 32;
        }
        // An accelerator of this form, for a key typed while the other library's form has the focus.
        auto* label = new TLabel(Config.get());
        label->SetParent(Config.get());
        label->SetBounds(176, 48, 80, 16);
        label->SetCaption(L"名称(&M)");
        label->SetFocusControl(edit);
        Config->SetParentWindow(parent);
        Config->SetAlign(TAlign::Client);
        Config->Show();
        return Config->Handle();
    } catch (...) {
        HandleCurrentException();
        return nullptr;
    }
}

extern "C" void WINAPI UndockConfig() { Config.reset(); }
