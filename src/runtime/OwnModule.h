// The library (or program) that holds this code. Each library links its own copy of the runtime, so
// the answer is always the library that calls.
#pragma once

#include "runtime/String.h"
#include "runtime/Windows.h"

// Found from an address inside the module; no DllMain is needed.
HMODULE OwnModule() noexcept;
// The module's full path; empty when the system cannot tell it.
String OwnModuleFileName();
