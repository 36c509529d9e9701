// The start-up and shut-down of everything that the card importer's library holds, in a fixed order:
// the private heap, the grid's interface factory with the library's creators, cell data types,
// drawing state, fill series, digit columns and the date window; shut-down runs in reverse.
#pragma once

void StartImporterLibrary();
void StopImporterLibrary();
