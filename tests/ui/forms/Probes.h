// Counters of what a test may leave behind: windows of this thread, GDI objects and the bytes that
// operator new holds; and real keys through the system's input queue.
#pragma once

#include "runtime/String.h"
#include "runtime/Windows.h"

int ThreadWindowCount();
// GetGuiResources where the system counts them; where it answers 0 (Wine), the process's GDI handle table.
int GdiObjectCount();
// Bytes that operator new has given out and not yet got back (this program replaces it).
long long LiveHeapBytes();

// Presses and releases keys of the keyboard through the system's input queue.
void SendKey(WORD key, bool shift = false, bool alt = false);
void SendText(StringView text);
// Handles messages for `ms` milliseconds.
void Pump(int ms);
