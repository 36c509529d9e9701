#include "grid/print/PrintErrors.h"

#include "runtime/Format.h"

void RaiseBadPrintValue(const wchar_t* What, int Value) {
    throw EGridPrintInfo(Format(L"打印信息数据错误：%s〖%d〗无效", What, Value));
}

int32_t ReadPrintCount(TStream& Stream, const wchar_t* What) {
    const int32_t value = Stream.ReadValue<int32_t>();
    if (value < 0) RaiseBadPrintValue(What, value);
    return value;
}
