// Failed system calls become EWin32Error: the caller's description of the call, the system error
// number and the system's text for it.
#pragma once

#include "runtime/Exception.h"
#include "runtime/String.h"
#include "runtime/Windows.h"

class EWin32Error : public EOSError {
public:
    // Message: msg, CR LF, "错误号：" code, CR LF, "错误信息：" the system's text for code.
    EWin32Error(StringView msg, unsigned long code);
};

// Raises EWin32Error for the last system error when `handle` is 0 or INVALID_HANDLE_VALUE; returns it.
HANDLE CheckWin32Handle(HANDLE handle, StringView msg);
// Raises EWin32Error for the last system error when `ok` is false; an empty msg reads "系统调用失败".
bool CheckWin32Bool(bool ok, StringView msg = {});
// Raises EWin32Error when the thread's last system error is not 0; returns 0 otherwise.
int RaiseLastWin32Error(StringView msg);
