#include "runtime/MessageBox.h"

#include "runtime/OwnModule.h"

namespace {
String& Title() {
    static String title;
    return title;
}

String ModuleTitle() {
    String name = OwnModuleFileName();
    const size_t slash = name.find_last_of(L"\\/");
    if (slash != String::npos) name.erase(0, slash + 1);
    const size_t dot = name.rfind(L'.');
    if (dot != String::npos) name.erase(dot);
    return name;
}
} // namespace

int ShowMessageBox(StringView text, StringView caption, unsigned flags, HWND owner) {
    // MessageBoxW wants terminated strings.
    const String t(text), c(caption);
    return ::MessageBoxW(owner, t.c_str(), c.c_str(), flags);
}

void ShowMessage(StringView text) { ShowMessageBox(text, ApplicationTitle(), MB_OK); }

String ApplicationTitle() {
    if (Title().empty()) Title() = ModuleTitle();
    return Title();
}
