/*
 * Opens files as streams for a graphic's own load and save methods, and checks data and image
 * sizes.
 */
#include "ui/graphics/Graphic.h"

#include "runtime/Format.h"

void TGraphic::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    Changed();
}

void TGraphic::LoadFromFile(StringView fileName) {
    TFileStream stream(fileName, FileMode::OpenRead | FileMode::ShareDenyWrite);
    LoadFromStream(stream);
}

void TGraphic::SaveToFile(StringView fileName) {
    TFileStream stream(fileName, FileMode::Create);
    SaveToStream(stream);
}

std::vector<uint8_t> ReadRest(TStream& stream, int64_t limit) {
    int64_t size = stream.GetSize() - stream.GetPosition();
    // A position past the end counts as nothing left to read.
    if (size < 0) size = 0;
    if (size > limit) throw EInvalidGraphic(L"图像数据太大，无法读入");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size) stream.ReadBuffer(bytes.data(), int32_t(size));
    return bytes;
}

void CheckImageSize(int64_t width, int64_t height) {
    // The sides are tested first, so the product cannot overflow. 10000 x 10000 passes the side
    // limit but fails on area: 100000000 is more than 67108864.
    if (width <= 0 || height <= 0 || width > MaxImageSide || height > MaxImageSide || width * height > MaxImagePixels)
        throw EInvalidGraphic(Format(L"图像尺寸无效（%d x %d）", width, height));
}
