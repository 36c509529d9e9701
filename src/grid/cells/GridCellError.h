// The errors of cell properties, property matrices and merged cells.
#pragma once

#include "grid/api/GridError.h"

VT_EXCEPTION(EGridCell, EGridError);
// A stored matrix whose counts differ from the document's; the document reports it as its own error.
VT_EXCEPTION(EGridCellCountMismatch, EGridCell);

inline constexpr const wchar_t* UnknownDataFormat = L"不可识别的数据格式";
inline constexpr const wchar_t* PartOfMergedField = L"不能对合并区域的部分进行更改";
