// A library whose configuration form another library docks into a window of its own.
#include <memory>

#include "ui/forms/Form.h"
#include "ui/standard/Edit.h"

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
        for (const wchar_t* text : {L"内一", L"内二"}) {
            auto* edit = new TEdit(Config.get());
            edit->SetParent(Config.get());
            edit->SetBounds(8, top, 160, 24);
            edit->SetText(text);
            edit->SetTabStop(true);
            top += 32;
        }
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
