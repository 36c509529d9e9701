#include "ui/pictures/Png.h"

#include <png.h>

// The library's simplified reader keeps its own error recovery inside its C frames and reports a
// failure through the result and image.message, so no jump crosses our code.

namespace {
const wchar_t* const BadPng = L"PNG 图像数据损坏，无法读取";

struct TPngReader {
    png_image Image{};
    TPngReader() { Image.version = PNG_IMAGE_VERSION; }
    TPngReader(const TPngReader&) = delete;
    TPngReader& operator=(const TPngReader&) = delete;
    ~TPngReader() { png_image_free(&Image); }
};
} // namespace

void TPngImage::LoadFromStream(TStream& stream) {
    std::vector<uint8_t> data = ReadRest(stream);
    TPngReader reader;
    if (data.empty() || !png_image_begin_read_from_memory(&reader.Image, data.data(), data.size()))
        throw EInvalidGraphic(BadPng);
    CheckImageSize(reader.Image.width, reader.Image.height);
    reader.Image.format = PNG_FORMAT_BGRA;
    TBitmap decoded(int(reader.Image.width), int(reader.Image.height), TPixelFormat::pf32bit);
    if (!png_image_finish_read(&reader.Image, nullptr, decoded.ScanLine(0), decoded.RowBytes(), nullptr))
        throw EInvalidGraphic(BadPng);
    decoded.PremultiplyAlpha();
    Keep(decoded, std::move(data));
}
