// Metafiles, enhanced (.emf) or Windows (.wmf, with or without the placeable header). Both are held
// as an enhanced metafile and drawn stretched over the rectangle; each saves in the format it came in.
#pragma once

#include "runtime/Handle.h"
#include "ui/graphics/Graphic.h"

class TMetafile : public TGraphic {
public:
    bool Empty() const override { return !FHandle; }
    // Size in screen pixels, from the picture's frame.
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void Draw(TCanvas& canvas, const RECT& rect) override;
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    std::unique_ptr<TGraphic> Clone() const override;
    const wchar_t* DefaultExtension() const override { return FEnhanced ? L"emf" : L"wmf"; }

    bool Enhanced() const { return FEnhanced; }
    HENHMETAFILE Handle() const { return FHandle.Get(); }
    // Takes over a metafile that the caller made (CreateEnhMetaFile, CloseEnhMetaFile).
    void SetHandle(HENHMETAFILE handle);

private:
    void LoadEnhanced(const std::vector<uint8_t>& b);
    void LoadWindows(const std::vector<uint8_t>& b);
    UniqueEnhMetaFile FHandle;
    bool FEnhanced = true;
    int FWidth = 0, FHeight = 0;
    int FInch = 0; // units per inch of a placeable Windows metafile, kept for saving
};
