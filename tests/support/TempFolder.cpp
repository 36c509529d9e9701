/*
 * Creates a uniquely named folder under the system's temporary path and deletes the whole tree
 * when the object dies. The constructor either leaves FPath naming a folder it has just created or
 * raises. The destructor hands that path to the recursive removal, which swallows exceptions and
 * ignores failed deletions.
 */
#include "support/TempFolder.h"

#include <atomic>

#include "runtime/Exception.h"
#include "runtime/Format.h"
#include "runtime/Handle.h"

TTempFolder::TTempFolder() {
    wchar_t temp[MAX_PATH + 1];
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, temp);
    if (n == 0 || n > MAX_PATH) RaiseLastOSError(L"取临时文件夹");
    String base(temp, n);
    if (base.back() == L'\\') base.pop_back();
    // Process id, a counter and the clock keep names apart between programs that run at once.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0;; ++attempt) {
        FPath = Format(L"%s\\vt%x-%x-%x", base, unsigned(::GetCurrentProcessId()), unsigned(++counter),
                       unsigned(::GetTickCount()));
        if (::CreateDirectoryW(FPath.c_str(), nullptr)) return;
        // Only a name clash is worth another counter value; attempts 0 to 100 may retry, so the
        // 102nd clash raises.
        if (::GetLastError() != ERROR_ALREADY_EXISTS || attempt > 100)
            RaiseLastOSError(Format(L"不能建立临时文件夹 %s", FPath));
    }
}

TTempFolder::~TTempFolder() { RemoveFolderTree(FPath); }

void RemoveFolderTree(const String& path) noexcept {
    try {
        WIN32_FIND_DATAW data;
        UniqueFind find(::FindFirstFileW((path + L"\\*").c_str(), &data));
        if (find) {
            do {
                const String name = data.cFileName;
                if (name == L"." || name == L"..") continue;
                const String full = path + L'\\' + name;
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveFolderTree(full);
                } else {
                    // DeleteFileW refuses a read-only file, so the attribute goes first.
                    if (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
                        ::SetFileAttributesW(full.c_str(), data.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
                    ::DeleteFileW(full.c_str());
                }
            } while (::FindNextFileW(find.Get(), &data));
        }
        ::RemoveDirectoryW(path.c_str());
    } catch (...) {
    }
}
