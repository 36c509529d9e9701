#include "common/text/FileUtils.h"

#include <vector>

#include "runtime/Format.h"
#include "runtime/Handle.h"

namespace {
DWORD Attributes(StringView path) { return ::GetFileAttributesW(String(path).c_str()); }

// Steps a name one on: the last of 0-9 and A-Y goes up ("9" to "A") and everything after it becomes "0".
void StepName(String& s) {
    for (size_t i = s.size(); i-- > 0;) {
        wchar_t& c = s[i];
        if ((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Y')) {
            c = c == L'9' ? L'A' : wchar_t(c + 1);
            for (size_t j = i + 1; j < s.size(); ++j) s[j] = L'0';
            return;
        }
    }
    s = s.empty() ? String(8, L'0') : L"~" + String(s.size(), L'0');
}
} // namespace

bool FileExistsEx(StringView path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExistsEx(StringView path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

String AddBackslash(StringView s) {
    if (s.empty() || s.back() == L'\\') return String(s);
    return String(s) + L'\\';
}

String GetTempFolder() {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, buffer);
    return n > 0 && n <= MAX_PATH ? String(buffer, n) : String();
}

String NewTempFileName(StringView folder, StringView ext, StringView prefix) {
    const String base = AddBackslash(!folder.empty() && DirectoryExistsEx(folder) ? String(folder) : GetTempFolder());
    SYSTEMTIME t;
    ::GetLocalTime(&t);
    // Only the part after the folder is stepped, so that the name stays in its folder.
    String stem = String(prefix) + Format(L"%2.2d%2.2d%2.2d%3.3d", t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
    String name = base + stem + String(ext);
    while (Attributes(name) != INVALID_FILE_ATTRIBUTES) {
        StepName(stem);
        name = base + stem + String(ext);
    }
    return name;
}

bool RegReadString(HKEY rootKey, StringView keyPath, StringView valueName, String& value) {
    UniqueKey key;
    if (::RegOpenKeyExW(rootKey, String(keyPath).c_str(), 0, KEY_READ, key.Put()) != ERROR_SUCCESS) return false;
    const String name(valueName);
    DWORD type = 0, size = 0;
    if (::RegQueryValueExW(key.Get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 2, L'\0');
    size = DWORD(buffer.size()) * DWORD(sizeof(wchar_t));
    if (::RegQueryValueExW(key.Get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) !=
        ERROR_SUCCESS)
        return false;
    value.assign(buffer.data()); // a string value ends at its first NUL
    return true;
}

bool RegReadStringDef(HKEY rootKey, StringView keyPath, StringView valueName, String& value) {
    if (RegReadString(rootKey, keyPath, valueName, value)) return true;
    value.clear();
    return false;
}
