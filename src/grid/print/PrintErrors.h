// The errors of the print settings, the page breaks, the header and footer texts and the printed grid.
#pragma once

#include "grid/api/GridError.h"

VT_EXCEPTION(EGridPrintInfo, EGridError);
VT_EXCEPTION(EGridSplitter, EGridError);
VT_EXCEPTION(EAppendStrings, EGridError);
VT_EXCEPTION(EGridPrintData, EGridError);

// The text of every stream whose version word this system does not know.
inline constexpr const wchar_t* VersionMismatchText = L"文件版本不同不能打开";
