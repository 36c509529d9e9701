// The workbook stream of a legacy Excel file, read whole out of its structured-storage container.
// The file is read with others free to keep it open and write it, as a workbook open in Excel is.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/String.h"

// A file that cannot be read as a workbook; the message names the file and says why.
VT_EXCEPTION(EExcelReadError, Exception);

// The largest file read; a legacy workbook stays far below it.
inline constexpr uint64_t MaxWorkbookFileSize = 128u << 20;

// The bytes of the "Workbook" stream (or, of older writers, "Book"). Raises EExcelReadError for a file
// that cannot be opened, is too large, is no structured-storage file, holds no workbook stream, or is
// an encrypted package.
std::vector<uint8_t> ReadWorkbookStream(StringView fileName);

// The file name without its folder, as the messages show it.
String DisplayName(StringView fileName);
