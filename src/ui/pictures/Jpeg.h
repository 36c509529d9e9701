// JPEG pictures: the compressed bytes are kept as loaded (saving writes them back unchanged) and
// decoded once into a bitmap for drawing. Assigning another graphic compresses it anew.
#pragma once

#include "ui/graphics/Bitmap.h"

class TJpegImage : public TGraphic {
public:
    TJpegImage();
    ~TJpegImage() override;

    bool Empty() const override { return FBitmap.Empty(); }
    int Width() const override { return FBitmap.Width(); }
    int Height() const override { return FBitmap.Height(); }
    void Draw(TCanvas& canvas, const RECT& rect) override { FBitmap.Draw(canvas, rect); }
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    std::unique_ptr<TGraphic> Clone() const override;
    const wchar_t* DefaultExtension() const override { return L"jpg"; }

    // Compresses the graphic's pixels at quality 90 (of 1 to 100).
    void Assign(TGraphic& source);
    // The decoded pixels (32 bits per pixel).
    TBitmap& Bitmap() { return FBitmap; }
    const std::vector<uint8_t>& Data() const { return FData; }

private:
    void Decode(const std::vector<uint8_t>& data);
    std::vector<uint8_t> FData;
    TBitmap FBitmap;
};
