// Which data object serves a cell of each data type. The table is filled by InitCellDataTypes,
// which the library's start-up calls (nothing registers itself), and emptied by DoneCellDataTypes.
//
// A cell property object chooses among the types that need only the cell's settings (text, number,
// currency); a cell cursor, which also reaches the cell's stored text, first among the types that
// need it (date-time, picture, hot link, check control) and then as a property object would.
#pragma once

#include "grid/api/CellDataIntf.h"

using TPropertyDataCreator = Ref<ICellDataProcessor> (*)(ICellDataProperty* DataProperty);
using TStoreDataCreator = Ref<ICellDataProcessor> (*)(ICellDataStore* DataStore);

void InitCellDataTypes();
void DoneCellDataTypes();

// The data object of Prop's data type; a type without a class of its own gets the plain processor.
Ref<ICellDataProcessor> CreatePropertyCellData(ICellDataProperty* Prop);
// The cursor's choice, falling back to CreatePropertyCellData.
Ref<ICellDataProcessor> CreateStoreCellData(ICellDataStore* Store);

// The edit mode that the in-place editor uses: Mode itself unless it is automatic, else the one of
// the data type.
TCellEditMode EffectiveEditMode(TCellEditMode Mode, TCellDataType DataType);

// The accounting digit columns that a currency cell draws in place of its text. They live above this
// layer, so the start-up of the drawing layer hands them in; without them the text is drawn.
// Columns is the cell's precision (less 2 when Decimals), Decimals whether the cell has decimals.
using TDigitColumnsDraw = void (*)(TCanvas& Canvas, IGridCell* Cell, const RECT& Rect, float Zoom,
                                   TGridCellContents Contents, int Columns, bool Decimals);
struct TDigitColumnDrawers {
    TDigitColumnsDraw DrawTitles = nullptr; // the heading cell (stored text "|")
    TDigitColumnsDraw DrawValue = nullptr;
};
void SetDigitColumnDrawers(const TDigitColumnDrawers& Drawers);
const TDigitColumnDrawers& DigitColumnDrawers();
