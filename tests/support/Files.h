// Whole files as bytes: fixtures written before a run, and what the code under test wrote.
#pragma once

#include "runtime/String.h"

// The file's bytes, read while others may still write it; raises EFOpenError when it cannot be opened.
AnsiString ReadFileBytes(StringView path);

// Creates or replaces the file with `bytes`; raises EFCreateError when it cannot.
void WriteFileBytes(StringView path, AnsiView bytes);

// A file below the examples folder of the source tree, e.g. ExampleFile(L"cards/structure.csv"). The
// tests run under Wine, which reaches the source tree through drive Z:.
String ExampleFile(StringView relative);

// A library or program that the build put into its bin folder: bin\<name> in the nearest folder above the
// test program that has it; empty when there is none.
String BuiltFile(StringView name);

// The test program's argument `i` (cmake passes the built libraries that a test loads); empty when absent.
String Argument(int i);
