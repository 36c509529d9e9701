// The error of the foundation's arrays and the index checks they share.
#pragma once

#include <cstdint>

#include "runtime/Exception.h"

VT_EXCEPTION(EDynArrError, Exception);

// "DA下标〖%d〗非法": an index of a 32-bit slot array.
[[noreturn]] void RaiseSlotIndexError(int32_t index);
// "CA下标〖%d〗非法": an index of a record array.
[[noreturn]] void RaiseItemIndexError(int32_t index);
