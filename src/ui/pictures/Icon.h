// Icons from .ico files: the largest image of the file, with the most colours, made into a system
// icon; saving writes the file as loaded.
#pragma once

#include "runtime/Handle.h"
#include "ui/graphics/Graphic.h"

class TIcon : public TGraphic {
public:
    bool Empty() const override { return !FHandle; }
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void Draw(TCanvas& canvas, const RECT& rect) override;
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    std::unique_ptr<TGraphic> Clone() const override;
    const wchar_t* DefaultExtension() const override { return L"ico"; }
    bool Transparent() const override { return true; }

    HICON Handle() const { return FHandle.Get(); }

private:
    std::vector<uint8_t> FData;
    UniqueIcon FHandle;
    int FWidth = 0, FHeight = 0;
};
