// Date-time cells keep their texts as they are and draw nothing of their own; the drop-down calendar
// is their editor.
#pragma once

#include "common/streams/NativeObject.h"
#include "grid/api/CellDataIntf.h"

class TDateTimeCellData : public TNativeIntfObject<ICellDataProcessor, ICellContentsDrawer, IDateTimeCellData> {
public:
    explicit TDateTimeCellData(ICellDataStore* DataStore) : FDataStore(DataStore) {}

    String GetEditText(const String& StoreText) override { return StoreText; }
    String GetShowText(const String& StoreText) override { return StoreText; }
    String ParseEditText(const String& EditText) override { return EditText; }
    String ParseShowText(const String& ShowText) override { return ShowText; }
    void DrawCellContents(TCanvas&, IGridCell*, const RECT&, String&, TGraphic*&, float, TGridCellContents) override {}

private:
    Ref<ICellDataStore> FDataStore;
};
