// TIFF pictures: the first page, decoded into 32-bit pixels; saving writes the bytes as loaded.
#pragma once

#include "ui/pictures/DecodedImage.h"

class TTiffImage : public TDecodedImage {
public:
    void LoadFromStream(TStream& stream) override;
    std::unique_ptr<TGraphic> Clone() const override { return CloneAs<TTiffImage>(); }
    const wchar_t* DefaultExtension() const override { return L"tif"; }
};
