// PNG pictures: decoded into 32-bit pixels (see-through ones drawn blended); saving writes the bytes
// as loaded.
#pragma once

#include "ui/pictures/DecodedImage.h"

class TPngImage : public TDecodedImage {
public:
    void LoadFromStream(TStream& stream) override;
    std::unique_ptr<TGraphic> Clone() const override { return CloneAs<TPngImage>(); }
    const wchar_t* DefaultExtension() const override { return L"png"; }
};
