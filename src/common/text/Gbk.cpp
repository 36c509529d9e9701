#include "common/text/Gbk.h"

#include <cstring>
#include <cwchar>

#include "runtime/Windows.h"

String GBKToUnicode(AnsiView bytes) {
    if (bytes.empty()) return {};
    // Short texts convert in one call through a buffer on the stack.
    constexpr int kShort = 2046;
    if (bytes.size() < size_t(kShort)) {
        wchar_t buffer[kShort + 1];
        const int n = ::MultiByteToWideChar(936, 0, bytes.data(), int(bytes.size()), buffer, kShort + 1);
        if (n > 0) return String(buffer, size_t(n));
    }
    String text(bytes.size() + 1, L'\0');
    const int n = ::MultiByteToWideChar(936, 0, bytes.data(), int(bytes.size()), text.data(), int(text.size()));
    text.resize(size_t(n > 0 ? n : 0));
    return text;
}

String GBKBufToUnicode(const char* buffer, int count) {
    if (!buffer) return {};
    return GBKToUnicode(AnsiView(buffer, count > 0 ? size_t(count) : std::strlen(buffer)));
}

AnsiString UnicodeToGBK(StringView text) { return ToGbk(text); }

AnsiString UnicodeBufToGBK(const wchar_t* buffer, int count) {
    if (!buffer) return {};
    return ToGbk(StringView(buffer, count > 0 ? size_t(count) : std::wcslen(buffer)));
}
