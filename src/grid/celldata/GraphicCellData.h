// Picture cells. An embedded picture is stored as its extension, ":" and the Base64 (no padding) of
// the picture file's bytes, for the extensions JPG, BMP, GIF, WMF, PNG and JPEG; any other stored
// text is the path of a picture file. The picture is read once per data object and kept; a text that
// does not read as a picture leaves it empty and raises nothing, so that painting never fails.
// Settings: the data flag holds the graphic mode, the data property the zoom proportion.
#pragma once

#include <memory>

#include "common/streams/NativeObject.h"
#include "grid/api/CellDataIntf.h"

class TPicture;

// Whether the text holds an embedded picture (by the part before its first ":").
bool IsEmbeddedPictureText(StringView StoreText);

class TGraphicCellData : public TNativeIntfObject<ICellDataProcessor, ICellContentsDrawer, IGraphicCellData> {
public:
    explicit TGraphicCellData(ICellDataStore* DataStore);
    ~TGraphicCellData() override;

    TPicture* GetPicture() override;
    bool GetIsReference() override { return !IsEmbeddedPictureText(GetStoreText()); }
    String GetReference() override;
    void SetReference(const String& Value) override;
    String GetStoreText() override;
    TCellGraphicMode GetGraphicMode() override;
    void SetGraphicMode(TCellGraphicMode Value) override { FDataStore->SetDataFlag(int(Value) & 15); }
    int GetZoomProportion() override { return FDataStore->GetDataProperty() & 0xFFFF; }
    void SetZoomProportion(int Value) override { FDataStore->SetDataProperty(Value & 0xFFFF); }
    bool LoadGraphic(TPicture& Graph) override;
    // An empty or missing graphic clears the cell. An extension outside the embedded ones, or one
    // that the graphic's own format does not read, stores the graphic's own format when that is one
    // of them, else a JPEG copy.
    void SaveGraphic(TGraphic* Graphic, const String& FileExtension) override;

    String GetEditText(const String& StoreText) override;
    String GetShowText(const String& StoreText) override;
    String ParseEditText(const String& EditText) override { return EditText; }
    String ParseShowText(const String& ShowText) override { return ShowText; }

    void DrawCellContents(TCanvas& Canvas, IGridCell* DrawCell, const RECT& DrawRect, String& DrawText,
                          TGraphic*& Graphic, float ShowProportion, TGridCellContents DrawingContents) override;

private:
    // Embedded, or a reference to a file that exists.
    bool Available(const String& StoreText);
    void LoadPicture(const String& StoreText);

    Ref<ICellDataStore> FDataStore;
    std::unique_ptr<TPicture> FPicture;
    bool FLoaded = false;
};
