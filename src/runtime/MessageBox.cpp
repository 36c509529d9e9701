#include "runtime/MessageBox.h"

namespace {
String& Title() {
    static String title;
    return title;
}

String ModuleTitle() {
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&ModuleTitle), &module);
    wchar_t path[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(module, path, MAX_PATH);
    String name(path, n < MAX_PATH ? n : 0);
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

void SetApplicationTitle(StringView title) { Title() = title; }
