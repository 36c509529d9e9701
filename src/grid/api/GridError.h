// The base of the grid control's errors; each module adds its own class beneath it.
#pragma once

#include "runtime/Exception.h"

VT_EXCEPTION(EGridError, Exception);
