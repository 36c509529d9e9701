#include "ui/services/FileDialog.h"

#include <vector>

#include "runtime/Exception.h"
#include "runtime/Format.h"

bool TOpenDialog::Execute() {
    // The system wants the filter's parts NUL-separated, ending with two NULs.
    String filter = Filter;
    for (auto& c : filter)
        if (c == L'|') c = L'\0';
    filter.append(2, L'\0');
    std::vector<wchar_t> name(32768, L'\0');
    FileName.copy(name.data(), name.size() - 1);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Owner ? Owner : ::GetActiveWindow();
    ofn.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = DWORD(FilterIndex < 1 ? 1 : FilterIndex);
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = DWORD(name.size());
    ofn.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
    ofn.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
    ofn.lpstrDefExt = DefaultExt.empty() ? nullptr : DefaultExt.c_str();
    ofn.Flags = Options | OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_ENABLESIZING;
    if (!Run(ofn)) {
        if (DWORD error = ::CommDlgExtendedError()) throw Exception(Format(L"文件对话框出错，错误号：%d", int(error)));
        return false;
    }
    FileName = name.data();
    FilterIndex = int(ofn.nFilterIndex);
    return true;
}
