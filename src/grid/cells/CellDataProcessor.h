// The processor of a cell whose data type keeps its texts as they are: every text passes unchanged.
// The typed processors (text, number, currency) build on it.
#pragma once

#include "common/streams/NativeObject.h"
#include "grid/api/CellDataIntf.h"

class TCellDataProcessor : public TNativeIntfObject<ICellDataProcessor> {
public:
    explicit TCellDataProcessor(ICellDataProperty* prop) : FProp(prop) {}

    String GetEditText(const String& storeText) override { return storeText; }
    String GetShowText(const String& storeText) override { return storeText; }
    String ParseEditText(const String& editText) override { return editText; }
    String ParseShowText(const String& showText) override { return showText; }

protected:
    Ref<ICellDataProperty> FProp; // the property object whose settings the processor reads
};
