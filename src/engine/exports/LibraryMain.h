// The entry point that both engine libraries share. At attach `startup` sets the creators, the name
// and the pages; what the library reads of the desktop (the two-digit-year window) waits for the
// first EngineInit, outside the loader lock. At detach, also at process exit, the handles that are
// left go (an export engine that was never finalised still writes what it holds); only on
// FreeLibrary, not at process exit, does `unload` release what the library holds of its own, and
// then the window classes go, so that a later load finds none with a dead procedure.
#pragma once

#include <windows.h>

BOOL EngineLibraryMain(HINSTANCE instance, DWORD reason, LPVOID reserved, void (*startup)(), void (*unload)());
