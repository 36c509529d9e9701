// What a forms test may leave behind: the counters of the test support, and the bytes that operator
// new holds.
#pragma once

#include "support/Probes.h"

// Bytes that operator new has given out and not yet got back (this program replaces it).
long long LiveHeapBytes();
