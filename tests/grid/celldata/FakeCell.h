// A cell's data fields and stored text without a document: what a cell cursor gives a data object.
#pragma once

#include "common/streams/NativeObject.h"
#include "grid/api/CellDataIntf.h"
#include "grid/celldata/CellDataTypes.h"

// Keeps a cell's type, settings and text in plain members that tests can set and read directly.
// CreateCellData passes the cell itself on as the store, so what a data object sets ends up in
// these members. The setters mask flag and format to four bits and property to sixteen, while
// direct assignments bypass the masks.
class TFakeCell : public TNativeIntfObject<ICellDataStore> {
public:
    TCellDataType Type = cdtAuto;
    int Flag = 0, Format = 0, Property = 0;
    TCellEditMode Mode = cemAuto;
    String Text;
    int Writes = 0; // stored-text writes

    TCellDataType GetDataType() override { return Type; }
    void SetDataType(TCellDataType v) override { Type = v; }
    int GetDataFlag() override { return Flag; }
    void SetDataFlag(int v) override { Flag = v & 15; }
    TCellEditMode GetEditMode() override { return Mode; }
    void SetEditMode(TCellEditMode v) override { Mode = v; }
    int GetDataFormat() override { return Format; }
    void SetDataFormat(int v) override { Format = v & 15; }
    int GetDataProperty() override { return Property; }
    void SetDataProperty(int v) override { Property = v & 0xFFFF; }
    void Changed() override {}
    Ref<ICellDataProcessor> CreateCellData() override { return CreateStoreCellData(this); }
    void GetCellData(String& t) override { t = Text; }
    void SetCellData(const String& t) override {
        Text = t;
        ++Writes;
    }

protected:
    HRESULT QueryMore(REFIID iid, void** out) override {
        if (!IsEqualIID(iid, IidOf<ICellDataProperty>())) return E_NOINTERFACE;
        *out = static_cast<ICellDataProperty*>(this);
        // The caller receives a counted pointer and will release it, so the count is taken here.
        AddRef();
        return S_OK;
    }
};

inline Ref<TFakeCell> MakeCell(TCellDataType type, String text = {}) {
    Ref<TFakeCell> cell = Ref<TFakeCell>::Adopt(new TFakeCell);
    cell->Type = type;
    cell->Text = std::move(text);
    return cell;
}

// Each call makes a new data object, and the result is empty when that object lacks the interface.
template <class I> Ref<I> DataOf(TFakeCell* cell) { return cell->CreateCellData().template As<I>(); }
