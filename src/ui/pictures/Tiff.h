// TIFF pictures: the first page, decoded into 32-bit pixels; saving writes the bytes as loaded.
#pragma once

#include "ui/graphics/Bitmap.h"

class TTiffImage : public TGraphic {
public:
    bool Empty() const override { return FBitmap.Empty(); }
    int Width() const override { return FBitmap.Width(); }
    int Height() const override { return FBitmap.Height(); }
    void Draw(TCanvas& canvas, const RECT& rect) override { FBitmap.Draw(canvas, rect); }
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    std::unique_ptr<TGraphic> Clone() const override;
    const wchar_t* DefaultExtension() const override { return L"tif"; }
    bool Transparent() const override { return FBitmap.HasAlpha(); }

    TBitmap& Bitmap() { return FBitmap; }

private:
    std::vector<uint8_t> FData;
    TBitmap FBitmap;
};
