// GIF pictures: the first frame, decoded by the system's imaging component into 32-bit pixels (the
// transparent colour becomes see-through); saving writes the bytes as loaded.
#pragma once

#include "ui/pictures/DecodedImage.h"

class TGifImage : public TDecodedImage {
public:
    void LoadFromStream(TStream& stream) override;
    std::unique_ptr<TGraphic> Clone() const override { return CloneAs<TGifImage>(); }
    const wchar_t* DefaultExtension() const override { return L"gif"; }
};
