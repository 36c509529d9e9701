// Counters of what code under test may leave behind in the process: windows, GDI objects, kernel
// handles and committed private memory. Each counts for itself where the system's own counter
// answers 0 (as under Wine).
#pragma once

#include <cstddef>

int ThreadWindowCount();  // windows of this thread, children included
int ProcessWindowCount(); // top-level windows of this process
int GdiObjectCount();
int KernelHandleCount();
size_t CommittedPrivateBytes();
