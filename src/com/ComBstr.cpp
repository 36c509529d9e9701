#include "com/ComBstr.h"

#include "runtime/Exception.h"

ComBstr::ComBstr(StringView text) {
    FBstr = ::SysAllocStringLen(text.data(), UINT(text.size()));
    if (!FBstr) throw EOutOfMemory(L"内存不足");
}
