// Hot-link cells. A link is stored as "LINK:" and the Base64 (no padding) of three stored strings:
// the text shown, the reference opened and the target. Any other stored text is the shown text of
// a link without reference. A damaged "LINK:" text is taken as plain text too, so that a cell never
// fails to paint or edit because of its contents.
#pragma once

#include "common/streams/NativeObject.h"
#include "grid/api/CellDataIntf.h"

struct TLinkParts {
    String Text;
    String Reference;
    String Target;
};

// Never raises.
TLinkParts DecodeLinkText(const String& StoreText);
String EncodeLinkText(const TLinkParts& Parts);

class TLinkCellData : public TNativeIntfObject<ICellDataProcessor, ICellContentsDrawer, ILinkCellData> {
public:
    explicit TLinkCellData(ICellDataStore* DataStore) : FDataStore(DataStore) {}

    String GetText() override { return Parts().Text; }
    void SetText(const String& Value) override;
    String GetReference() override { return Parts().Reference; }
    void SetReference(const String& Value) override;
    String GetTarget() override { return Parts().Target; }
    void SetTarget(const String& Value) override;

    String GetEditText(const String& StoreText) override { return DecodeLinkText(StoreText).Text; }
    String GetShowText(const String& StoreText) override { return DecodeLinkText(StoreText).Text; }
    String ParseEditText(const String& EditText) override { return WithText(EditText); }
    String ParseShowText(const String& ShowText) override { return WithText(ShowText); }

    void DrawCellContents(TCanvas& Canvas, IGridCell* DrawCell, const RECT& DrawRect, String& DrawText,
                          TGraphic*& Graphic, float ShowProportion, TGridCellContents DrawingContents) override;

private:
    TLinkParts Parts();
    // The stored text of the cell with its text replaced, reference and target kept.
    String WithText(const String& Text);
    Ref<ICellDataStore> FDataStore;
};
