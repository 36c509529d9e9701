// Check-control cells: a check box or radio button drawn before the stored text, which is the
// caption. Settings: data property bits 0-7 the check state (1 = checked), bits 8-15 the kind
// (0 check box, 1 radio button); the data format a control format that drawing does not use.
#pragma once

#include "common/streams/NativeObject.h"
#include "grid/api/CellDataIntf.h"

class TControlCellData : public TNativeIntfObject<ICellDataProcessor, ICellContentsDrawer, IControlCellData> {
public:
    explicit TControlCellData(ICellDataStore* DataStore) : FDataStore(DataStore) {}

    String GetCaption() override;
    void SetCaption(const String& Value) override { FDataStore->SetCellData(Value); }
    int GetCheckState() override { return FDataStore->GetDataProperty() & 0xFF; }
    void SetCheckState(int Value) override;
    int GetControlKind() override { return (FDataStore->GetDataProperty() >> 8) & 0xFF; }
    void SetControlKind(int Value) override;
    int GetControlFormat() override { return FDataStore->GetDataFormat() & 0x7F; }
    void SetControlFormat(int Value) override { FDataStore->SetDataFormat(Value & 0x7F); }

    // Three blanks make room for the box.
    String GetShowText(const String& StoreText) override { return L"   " + StoreText; }
    String GetEditText(const String& StoreText) override { return StoreText; }
    String ParseEditText(const String& EditText) override { return EditText; }
    String ParseShowText(const String& ShowText) override { return ShowText; }

    // The box is 14 x 14 pixels, vertically centred; 3 pixels inside the left edge beside a caption,
    // centred without one.
    void DrawCellContents(TCanvas& Canvas, IGridCell* DrawCell, const RECT& DrawRect, String& DrawText,
                          TGraphic*& Graphic, float ShowProportion, TGridCellContents DrawingContents) override;

private:
    Ref<ICellDataStore> FDataStore;
};
