#include "runtime/Exception.h"

#include "runtime/Format.h"
#include "runtime/Windows.h"

const char* Exception::what() const noexcept {
    try {
        if (FWhat.empty()) FWhat = ToUtf8(FMessage);
    } catch (...) {
        return "Exception";
    }
    return FWhat.c_str();
}

EAssertionFailed::EAssertionFailed(const char* expression, const char* file, int line)
    : Exception(Format(L"断言失败: %s (%s, 第 %d 行)", FromUtf8(expression), FromUtf8(file), line)) {}

String SysErrorMessage(unsigned long code) {
    wchar_t* buffer = nullptr;
    const DWORD n =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    String text(buffer ? buffer : L"", n);
    if (buffer) ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    return text;
}

void RaiseLastOSError(StringView what) {
    const DWORD code = ::GetLastError();
    String message(what);
    if (!message.empty()) message += L"\r\n";
    message += Format(L"系统错误，错误号：%d，%s", int(code), SysErrorMessage(code));
    throw EOSError(std::move(message), code);
}
