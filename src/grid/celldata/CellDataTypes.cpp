/*
 * Maps a cell's data type to the object that converts its text, through two tables of creator
 * functions. CreateStoreCellData looks in the store table first and falls back to the property
 * table, which in turn falls back to the plain TCellDataProcessor. InitCellDataTypes must run
 * before either lookup, and both assert it; DoneCellDataTypes empties the tables again.
 */
#include "grid/celldata/CellDataTypes.h"

#include "grid/celldata/CellDataProcessor.h"
#include "grid/celldata/ControlCellData.h"
#include "grid/celldata/CurrencyCellProperty.h"
#include "grid/celldata/DateTimeCellData.h"
#include "grid/celldata/GraphicCellData.h"
#include "grid/celldata/LinkCellData.h"
#include "grid/celldata/NumberCellProperty.h"
#include "grid/celldata/TextCellProperty.h"
#include "runtime/Exception.h"

namespace {
// Indexed by the 4-bit data type code of the cell record.
constexpr int kTypeCount = 16;
struct TTypeTable {
    bool Ready = false;
    TPropertyDataCreator Property[kTypeCount] = {};
    TStoreDataCreator Store[kTypeCount] = {};
};
TTypeTable gTypes;
TDigitColumnDrawers gDigitColumns;

template <class T, class Arg> Ref<ICellDataProcessor> Make(Arg* arg) {
    return Ref<ICellDataProcessor>::Adopt(new T(arg));
}

// The remainder keeps a code above 15 from reading past the tables: 17 would use entry 1.
unsigned TypeIndex(TCellDataType type) { return unsigned(type) % kTypeCount; }
} // namespace

void InitCellDataTypes() {
    gTypes = {};
    gTypes.Property[cdtText] = Make<TTextCellProperty, ICellDataProperty>;
    gTypes.Property[cdtNumber] = Make<TNumberCellProperty, ICellDataProperty>;
    gTypes.Property[cdtCurrency] = Make<TCurrencyCellProperty, ICellDataProperty>;
    gTypes.Store[cdtDateTime] = Make<TDateTimeCellData, ICellDataStore>;
    gTypes.Store[cdtGraphic] = Make<TGraphicCellData, ICellDataStore>;
    gTypes.Store[cdtHotLink] = Make<TLinkCellData, ICellDataStore>;
    gTypes.Store[cdtControl] = Make<TControlCellData, ICellDataStore>;
    gTypes.Ready = true;
}

void DoneCellDataTypes() {
    gTypes = {};
    // InitCellDataTypes does not set the drawers, so after this they have to be handed in again.
    gDigitColumns = {};
}

Ref<ICellDataProcessor> CreatePropertyCellData(ICellDataProperty* Prop) {
    VT_ASSERT(gTypes.Ready);
    // A null entry means that the type has no creator in this table. A date-time cell asked for
    // through its property object therefore gets the plain processor, as its creator is in the
    // store table.
    if (TPropertyDataCreator create = gTypes.Property[TypeIndex(Prop->GetDataType())]) return create(Prop);
    return Make<TCellDataProcessor>(Prop);
}

Ref<ICellDataProcessor> CreateStoreCellData(ICellDataStore* Store) {
    VT_ASSERT(gTypes.Ready);
    if (TStoreDataCreator create = gTypes.Store[TypeIndex(Store->GetDataType())]) return create(Store);
    return CreatePropertyCellData(Store);
}

TCellEditMode EffectiveEditMode(TCellEditMode Mode, TCellDataType DataType) {
    if (Mode != cemAuto) return Mode;
    switch (DataType) {
    case cdtDateTime: return cemDropDown;
    case cdtBoolean:
    case cdtGraphic:
    case ctaChart:
    case cdtBarCode:
    case cdtHotLink:
    case cdtOLE: return cemExternal;
    default: return cemSimple;
    }
}

void SetDigitColumnDrawers(const TDigitColumnDrawers& Drawers) { gDigitColumns = Drawers; }

const TDigitColumnDrawers& DigitColumnDrawers() { return gDigitColumns; }
