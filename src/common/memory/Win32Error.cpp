/*
 * Turns failed system calls into EWin32Error; the helpers read GetLastError when they are called,
 * so they report whichever call set it last.
 */
#include "common/memory/Win32Error.h"

#include "runtime/Format.h"

namespace {
String Win32ErrorText(StringView msg, unsigned long code) {
    return Format(L"%s%s错误号：%d%s错误信息：%s", msg, L"\r\n", int(code), L"\r\n", SysErrorMessage(code));
}
} // namespace

EWin32Error::EWin32Error(StringView msg, unsigned long code) : EOSError(Win32ErrorText(msg, code), code) {}

HANDLE CheckWin32Handle(HANDLE handle, StringView msg) {
    // Both values are tested because system calls differ: HeapCreate fails with null, CreateFileW
    // with INVALID_HANDLE_VALUE.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) throw EWin32Error(msg, ::GetLastError());
    return handle;
}

bool CheckWin32Bool(bool ok, StringView msg) {
    if (!ok) {
        // Read first, before building the message can change it.
        const DWORD code = ::GetLastError();
        throw EWin32Error(msg.empty() ? StringView(L"系统调用失败") : msg, code);
    }
    return ok;
}

int RaiseLastWin32Error(StringView msg) {
    const DWORD code = ::GetLastError();
    if (code != 0) throw EWin32Error(msg, code);
    return 0;
}
