// GIF pictures: the first frame, decoded by the system's imaging component into 32-bit pixels (the
// transparent colour becomes see-through); saving writes the bytes as loaded.
#pragma once

#include "ui/graphics/Bitmap.h"

class TGifImage : public TGraphic {
public:
    bool Empty() const override { return FBitmap.Empty(); }
    int Width() const override { return FBitmap.Width(); }
    int Height() const override { return FBitmap.Height(); }
    void Draw(TCanvas& canvas, const RECT& rect) override { FBitmap.Draw(canvas, rect); }
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    std::unique_ptr<TGraphic> Clone() const override;
    const wchar_t* DefaultExtension() const override { return L"gif"; }
    bool Transparent() const override { return FBitmap.HasAlpha(); }

    TBitmap& Bitmap() { return FBitmap; }

private:
    std::vector<uint8_t> FData;
    TBitmap FBitmap;
};
