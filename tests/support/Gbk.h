// Texts in code page 936 by the system's own conversion: the bytes a host hands a library and reads
// back from it, made without our conversions, so that a test checks those as well.
#pragma once

#include "runtime/String.h"
#include "runtime/Windows.h"

inline AnsiString Gbk(StringView text) {
    const int n = ::WideCharToMultiByte(936, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    AnsiString bytes(size_t(n), '\0');
    ::WideCharToMultiByte(936, 0, text.data(), int(text.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

inline String FromGbkBytes(AnsiView bytes) {
    const int n = ::MultiByteToWideChar(936, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    String text(size_t(n), L'\0');
    ::MultiByteToWideChar(936, 0, bytes.data(), int(bytes.size()), text.data(), n);
    return text;
}
