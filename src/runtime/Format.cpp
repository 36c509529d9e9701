#include "runtime/Format.h"

#include <cwchar>

void detail::RaiseFormatError(StringView pattern, const char* reason) {
    throw EConvertError(L"格式 '" + String(pattern) + L"' 无效或与参数不符: " + FromUtf8(reason));
}

StringView detail::HexInCapitals(StringView pattern, String& buffer) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != L'%') continue;
        size_t j = i + 1;
        while (j < pattern.size() && (wcschr(L"-+ #0123456789.*hlL", pattern[j]) != nullptr && pattern[j] != 0)) ++j;
        if (j < pattern.size() && pattern[j] == L'x') {
            if (buffer.empty()) buffer.assign(pattern);
            buffer[j] = L'X';
        }
        i = j; // past the conversion, so "%%" is skipped whole
    }
    return buffer.empty() ? pattern : StringView(buffer);
}
