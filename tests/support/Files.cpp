#include "support/Files.h"

#include <cstdlib>

#include "runtime/Stream.h"
#include "runtime/Windows.h"

AnsiString ReadFileBytes(StringView path) {
    TFileStream file(path, FileMode::OpenRead | FileMode::ShareDenyNone);
    AnsiString bytes(size_t(file.GetSize()), '\0');
    if (!bytes.empty()) file.ReadBuffer(bytes.data(), int32_t(bytes.size()));
    return bytes;
}

void WriteFileBytes(StringView path, AnsiView bytes) {
    TFileStream file(path, FileMode::Create);
    if (!bytes.empty()) file.WriteBuffer(bytes.data(), int32_t(bytes.size()));
}

String ExampleFile(StringView relative) {
    const char* root = std::getenv("VT_SOURCE_DIR");
    String path = L"Z:" + FromUtf8(root ? root : "") + L"/examples/" + String(relative);
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

String BuiltFile(StringView name) {
    String folder(MAX_PATH, L'\0');
    folder.resize(::GetModuleFileNameW(nullptr, folder.data(), MAX_PATH));
    for (size_t cut; (cut = folder.rfind(L'\\')) != String::npos;) {
        folder.resize(cut);
        String path = folder + L"\\bin\\" + String(name);
        if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return path;
    }
    return {};
}

String Argument(int i) { return i < __argc ? FromAnsi(__argv[i]) : String(); }
