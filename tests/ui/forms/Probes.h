// Counters of what a test may leave behind: windows of this thread and the bytes that operator new
// holds (GdiObjectCount, in ui/Windows.h, counts the GDI objects).
#pragma once

#include "runtime/String.h"
#include "runtime/Windows.h"

int ThreadWindowCount();
// Bytes that operator new has given out and not yet got back (this program replaces it).
long long LiveHeapBytes();
