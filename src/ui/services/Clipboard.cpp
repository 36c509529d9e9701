#include "ui/services/Clipboard.h"

#include <cstring>

#include "runtime/ScopeGuard.h"
#include "ui/controls/Platform.h"

TClipboard& Clipboard() {
    static TClipboard clipboard;
    return clipboard;
}

TClipboard::~TClipboard() {
    if (FOpenCount > 0) ::CloseClipboard();
}

void TClipboard::Open() {
    if (FOpenCount++ > 0) return;
    // Another program may hold it for a moment.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (::OpenClipboard(UtilityWindow())) {
            FCleared = false;
            return;
        }
        ::Sleep(10);
    }
    FOpenCount = 0;
    throw Exception(L"无法打开剪贴板");
}

void TClipboard::Close() {
    if (FOpenCount == 0) return;
    if (--FOpenCount == 0) ::CloseClipboard();
}

void TClipboard::Clear() {
    Open();
    auto close = ScopeExit([this] { Close(); });
    ::EmptyClipboard();
    FCleared = true;
}

bool TClipboard::HasFormat(UINT format) { return ::IsClipboardFormatAvailable(format) != FALSE; }

String TClipboard::AsText() {
    std::vector<uint8_t> bytes = GetBuffer(CF_UNICODETEXT);
    String text(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
    text.resize(wcsnlen(text.data(), text.size())); // up to the terminating NUL, if there is one
    return text;
}

void TClipboard::SetAsText(StringView text) {
    Open();
    auto close = ScopeExit([this] { Close(); });
    Clear();
    String t(text);
    SetBuffer(CF_UNICODETEXT, t.c_str(), (t.size() + 1) * sizeof(wchar_t));
}

void TClipboard::SetBuffer(UINT format, const void* data, size_t size) {
    Open();
    auto close = ScopeExit([this] { Close(); });
    if (!FCleared) {
        ::EmptyClipboard();
        FCleared = true;
    }
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (!memory) throw EOutOfMemory(L"内存不足，无法放入剪贴板");
    if (void* p = ::GlobalLock(memory)) {
        if (size) std::memcpy(p, data, size);
        ::GlobalUnlock(memory);
    }
    if (!::SetClipboardData(format, memory)) {
        ::GlobalFree(memory);
        RaiseLastOSError(L"写入剪贴板");
    }
}

std::vector<uint8_t> TClipboard::GetBuffer(UINT format) {
    Open();
    auto close = ScopeExit([this] { Close(); });
    std::vector<uint8_t> bytes;
    HANDLE data = ::GetClipboardData(format);
    if (!data) return bytes;
    // The block's own size bounds what is read; a writer may have put anything in it.
    const size_t size = ::GlobalSize(data);
    if (const void* p = ::GlobalLock(data)) {
        bytes.assign(static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + size);
        ::GlobalUnlock(data);
    }
    return bytes;
}

UINT TClipboard::RegisterFormat(StringView name) {
    String n(name);
    UINT format = ::RegisterClipboardFormatW(n.c_str());
    if (!format) RaiseLastOSError(L"注册剪贴板格式");
    return format;
}
