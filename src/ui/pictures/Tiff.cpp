#include "ui/pictures/Tiff.h"

#include <algorithm>
#include <cstring>

#include <tiffio.h>

// The library reads through our procedures over the loaded bytes; its errors come to a handler of
// this file, which only counts them (the library itself unwinds by return values).

namespace {
const wchar_t* const BadTiff = L"TIFF 图像数据损坏，无法读取";

struct TMemoryFile {
    const uint8_t* Data;
    toff_t Size;
    toff_t Position = 0;
    int Errors = 0;
};

tsize_t ReadProc(thandle_t h, tdata_t buffer, tsize_t count) {
    auto* f = static_cast<TMemoryFile*>(h);
    if (count <= 0 || f->Position >= f->Size) return 0;
    toff_t n = std::min<toff_t>(toff_t(count), f->Size - f->Position);
    std::memcpy(buffer, f->Data + f->Position, size_t(n));
    f->Position += n;
    return tsize_t(n);
}
tsize_t WriteProc(thandle_t, tdata_t, tsize_t) { return 0; }
toff_t SeekProc(thandle_t h, toff_t offset, int whence) {
    auto* f = static_cast<TMemoryFile*>(h);
    int64_t base = whence == SEEK_CUR ? int64_t(f->Position) : whence == SEEK_END ? int64_t(f->Size) : 0;
    int64_t p = base + int64_t(offset);
    if (p < 0) return toff_t(-1);
    f->Position = toff_t(p);
    return f->Position;
}
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return static_cast<TMemoryFile*>(h)->Size; }
int MapProc(thandle_t, tdata_t*, toff_t*) { return 0; }
void UnmapProc(thandle_t, tdata_t, toff_t) {}

int ErrorHandler(TIFF*, void* user, const char*, const char*, va_list) {
    ++static_cast<TMemoryFile*>(user)->Errors;
    return 1;
}
int WarningHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TTiffCloser {
    void operator()(TIFF* t) const { TIFFClose(t); }
};
struct TOptionsFree {
    void operator()(TIFFOpenOptions* o) const { TIFFOpenOptionsFree(o); }
};
} // namespace

void TTiffImage::LoadFromStream(TStream& stream) {
    std::vector<uint8_t> data = ReadRest(stream);
    if (data.size() < 8) throw EInvalidGraphic(BadTiff);
    TMemoryFile file{data.data(), toff_t(data.size())};
    std::unique_ptr<TIFFOpenOptions, TOptionsFree> options(TIFFOpenOptionsAlloc());
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), ErrorHandler, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), WarningHandler, &file);
    // Keeps a damaged header from asking for huge blocks of memory.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(MaxImagePixels * 4 + 4096));
    std::unique_ptr<TIFF, TTiffCloser> tif(TIFFClientOpenExt("memory", "rm", &file, ReadProc, WriteProc, SeekProc,
                                                             CloseProc, SizeProc, MapProc, UnmapProc, options.get()));
    if (!tif) throw EInvalidGraphic(BadTiff);
    uint32_t width = 0, height = 0;
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
    CheckImageSize(width, height);
    TBitmap decoded(int(width), int(height), TPixelFormat::pf32bit);
    auto* pixels = static_cast<uint32_t*>(decoded.ScanLine(0));
    if (!TIFFReadRGBAImageOriented(tif.get(), width, height, pixels, ORIENTATION_TOPLEFT, 1) || file.Errors)
        throw EInvalidGraphic(BadTiff);
    // The library gives A B G R from the high byte down; a bitmap wants A R G B.
    for (size_t i = 0, n = size_t(width) * height; i < n; ++i) {
        uint32_t p = pixels[i];
        pixels[i] = (p & 0xFF00FF00) | ((p & 0xFF) << 16) | ((p >> 16) & 0xFF);
    }
    decoded.PremultiplyAlpha(true); // the library's RGBA carries associated alpha
    Keep(decoded, std::move(data));
}
