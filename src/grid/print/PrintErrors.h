// The errors of the print settings, the page breaks, the header and footer texts and the printed grid.
#pragma once

#include "grid/api/GridError.h"
#include "runtime/Stream.h"

VT_EXCEPTION(EGridPrintInfo, EGridError);
VT_EXCEPTION(EGridSplitter, EGridError);
VT_EXCEPTION(EAppendStrings, EGridError);
VT_EXCEPTION(EGridPrintData, EGridError);

// The text of every stream whose version word this system does not know.
inline constexpr const wchar_t* VersionMismatchText = L"文件版本不同不能打开";

// A damaged print-settings stream: "打印信息数据错误：<what>〖<value>〗无效".
[[noreturn]] void RaiseBadPrintValue(const wchar_t* What, int Value);
// A count or extent of a print-settings stream, which is never negative.
int32_t ReadPrintCount(TStream& Stream, const wchar_t* What);
