// A folder of its own under the system's temporary folder for one test, removed with its contents.
#pragma once

#include "runtime/String.h"

class TTempFolder {
public:
    // Raises EOSError when no folder can be made.
    TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    ~TTempFolder();

    // The folder's full path, without a trailing backslash.
    const String& Path() const noexcept { return FPath; }
    // The full path of `name` inside the folder.
    String File(StringView name) const { return FPath + L'\\' + String(name); }

private:
    String FPath;
};

// Removes a folder with everything in it, read-only files too; a missing folder is no error.
void RemoveFolderTree(const String& path) noexcept;
