// The base of the picture kinds that are decoded once into a bitmap and saved as the bytes they were
// loaded from (GIF, PNG, TIFF). A kind supplies its decoder and extension; Clone makes the same kind.
#pragma once

#include <memory>
#include <vector>

#include "ui/graphics/Bitmap.h"

class TDecodedImage : public TGraphic {
public:
    bool Empty() const override { return FBitmap.Empty(); }
    int Width() const override { return FBitmap.Width(); }
    int Height() const override { return FBitmap.Height(); }
    void Draw(TCanvas& canvas, const RECT& rect) override { FBitmap.Draw(canvas, rect); }
    void SaveToStream(TStream& stream) override {
        if (!FData.empty()) stream.WriteBuffer(FData.data(), int32_t(FData.size()));
    }
    bool Transparent() const override { return FBitmap.HasAlpha(); }

    TBitmap& Bitmap() { return FBitmap; }

protected:
    // Takes the decoded pixels and the bytes they came from, and tells the picture's owner.
    void Keep(TBitmap& decoded, std::vector<uint8_t> data) {
        FBitmap.Assign(decoded);
        FData = std::move(data);
        Changed();
    }
    template <class Kind> std::unique_ptr<TGraphic> CloneAs() const {
        auto copy = std::make_unique<Kind>();
        copy->FData = FData;
        copy->FBitmap.Assign(const_cast<TBitmap&>(FBitmap));
        return copy;
    }

private:
    std::vector<uint8_t> FData;
    TBitmap FBitmap;
};
