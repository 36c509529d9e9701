// Counters of what a test may leave behind: windows of this thread, GDI objects and the bytes that
// operator new holds.
#pragma once

#include "runtime/String.h"
#include "runtime/Windows.h"

int ThreadWindowCount();
// GetGuiResources where the system counts them; where it answers 0 (Wine), the process's GDI handle table.
int GdiObjectCount();
// Bytes that operator new has given out and not yet got back (this program replaces it).
long long LiveHeapBytes();
