// The data object of a cell whose type has no class of its own: every text passes unchanged.
#pragma once

#include "common/streams/NativeObject.h"
#include "grid/api/CellDataIntf.h"

class TCellDataProcessor : public TNativeIntfObject<ICellDataProcessor> {
public:
    explicit TCellDataProcessor(ICellDataProperty* DataProperty) : FDataProperty(DataProperty) {}

    String GetEditText(const String& StoreText) override { return StoreText; }
    String GetShowText(const String& StoreText) override { return StoreText; }
    String ParseEditText(const String& EditText) override { return EditText; }
    String ParseShowText(const String& ShowText) override { return ShowText; }

protected:
    Ref<ICellDataProperty> FDataProperty;
};
