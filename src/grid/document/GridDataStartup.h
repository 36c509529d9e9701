// Start-up and shut-down of the grid document layer, called by the library in this order and never
// from a static initialiser: the interface factory with the creators of ranges, documents, cell
// properties, cells and axis views; the table of cell data types; the document's private clipboard
// format. The undo actions, the cell painters and the digit columns of the layers above start after
// it; the view and the print layout register their creators at their own start-up.
#pragma once

void InitGridData();
// Empties the factory and the data type table again.
void DoneGridData();
