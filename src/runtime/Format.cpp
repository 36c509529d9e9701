#include "runtime/Format.h"

void detail::RaiseFormatError(StringView pattern, const char* reason) {
    throw EConvertError(L"格式 '" + String(pattern) + L"' 无效或与参数不符: " + FromUtf8(reason));
}
