/*
 * Holds pictures as device-independent sections that GDI can draw on and code can reach by
 * pointer. Resizing, changing the format, copying and loading meet in Make, which creates the new
 * top-down section and only then swaps it in; its callers fill the pixels afterwards. The canvas
 * keeps the section selected in a memory context, and GDI allows a bitmap in one context at a
 * time, so code that selects it elsewhere drops that context first. The canvas makes a new one at
 * its next use.
 */
#include "ui/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>

#include "runtime/Format.h"

namespace {

const wchar_t* const BadBitmap = L"位图数据无效";

// Colours of a new bitmap of a palette format: black and white, the 16 VGA colours, or a 6x6x6 cube
// followed by greys.
std::vector<RGBQUAD> DefaultColors(TPixelFormat f) {
    std::vector<RGBQUAD> c;
    auto add = [&](int r, int g, int b) { c.push_back(RGBQUAD{BYTE(b), BYTE(g), BYTE(r), 0}); };
    if (f == TPixelFormat::pf1bit) {
        add(0, 0, 0), add(255, 255, 255);
    } else if (f == TPixelFormat::pf4bit) {
        static const int vga[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                       {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                       {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                       {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        for (auto& v : vga) add(v[0], v[1], v[2]);
    } else if (f == TPixelFormat::pf8bit) {
        // The cube steps each channel by 51, so 5 * 51 = 255, and colour (r, g, b) sits at index r
        // * 36 + g * 6 + b. Its 216 entries leave 40 for the greys; dividing by 39 makes the last
        // one 255.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) add(r * 51, g * 51, b * 51);
        for (int i = 0; c.size() < 256; ++i) add(i * 255 / 39, i * 255 / 39, i * 255 / 39);
    }
    return c;
}

// A memory context with a bitmap selected, for copying between bitmaps.
class TMemoryDC {
public:
    explicit TMemoryDC(HBITMAP bitmap) : FDC(::CreateCompatibleDC(nullptr)), FOld(::SelectObject(FDC, bitmap)) {}
    // A copy would restore and delete the same context twice.
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;
    // The bitmap comes out before the context goes, and remains the caller's to delete.
    ~TMemoryDC() {
        ::SelectObject(FDC, FOld);
        ::DeleteDC(FDC);
    }
    HDC Get() const { return FDC; }

private:
    // Declared before FOld, whose initializer already uses it.
    HDC FDC;
    HGDIOBJ FOld;
};

} // namespace

// A canvas whose context is made on demand and may be dropped between uses. Font, pen and brush
// settings live in TCanvas and outlast the context; clipping and brush origin are lost with it.
class TBitmap::TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& owner) : FOwner(owner) {}
    ~TBitmapCanvas() override { FreeDC(); }
    void FreeDC() {
        if (!FDC) return;
        HDC dc = FDC;
        // Lets TCanvas put the context's own font, pen and brush back while the context still
        // exists, and leaves its destructor nothing to do.
        SetHandle(nullptr);
        ::SelectObject(dc, FOldBitmap);
        ::DeleteDC(dc);
        FDC = nullptr;
    }

protected:
    void CreateHandle() override {
        FDC = ::CreateCompatibleDC(nullptr);
        if (!FDC) RaiseLastOSError(L"创建位图画布");
        // An empty bitmap has no section, so the context keeps the bitmap it was created with.
        FOldBitmap = FOwner.Handle() ? ::SelectObject(FDC, FOwner.Handle()) : nullptr;
        SetHandle(FDC);
    }

private:
    TBitmap& FOwner;
    HDC FDC = nullptr;
    HGDIOBJ FOldBitmap = nullptr;
};

TBitmap::TBitmap() = default;
TBitmap::TBitmap(int width, int height, TPixelFormat format) : FFormat(format) { SetSize(width, height); }
// GDI does not delete a bitmap that is still selected, so the context has to go before FHandle
// does.
TBitmap::~TBitmap() { FreeCanvasDC(); }

void TBitmap::FreeCanvasDC() {
    if (FCanvas) FCanvas->FreeDC();
}

TCanvas& TBitmap::Canvas() {
    if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(*this);
    return *FCanvas;
}

// Changes no member until the section exists, so a failure throws with the object as the caller
// left it. The buffer has room for 256 colours at most, and biBitCount must be a TPixelFormat
// value because it is cast to one. Masks, when given, are three entries that take the place of the
// colours.
void TBitmap::Make(const BITMAPINFOHEADER& header, const void* colors, int colorCount, const DWORD* masks) {
    std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    *h = header;
    h->biSize = sizeof(BITMAPINFOHEADER);
    // A negative height puts the top row first in memory, which ScanLine relies on.
    h->biHeight = -std::abs(header.biHeight);
    h->biPlanes = 1;
    h->biSizeImage = 0;
    h->biCompression = masks ? BI_BITFIELDS : BI_RGB;
    h->biClrUsed = masks ? 0 : DWORD(colorCount);
    if (masks)
        std::memcpy(h + 1, masks, 3 * sizeof(DWORD));
    else if (colorCount)
        std::memcpy(h + 1, colors, size_t(colorCount) * sizeof(RGBQUAD));
    void* bits = nullptr;
    HBITMAP bmp = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(h), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp)
        throw EInvalidGraphic(Format(L"内存不足，无法创建 %d x %d 的位图", int(header.biWidth), int(-h->biHeight)));
    FreeCanvasDC();
    FHandle.Reset(bmp);
    FBits = static_cast<uint8_t*>(bits);
    FWidth = header.biWidth;
    FHeight = -h->biHeight;
    FFormat = TPixelFormat(header.biBitCount);
    FHasMasks = masks != nullptr;
    FHasAlpha = false;
    if (masks) std::memcpy(FMasks, masks, sizeof FMasks);
}

void TBitmap::SetSize(int width, int height) {
    if (width == FWidth && height == FHeight) return;
    // One side at zero or below empties the bitmap: SetSize(100, 0) gives 0 x 0. The format and
    // masks stay for the next size.
    if (width <= 0 || height <= 0) {
        FreeCanvasDC();
        FHandle.Reset();
        FBits = nullptr;
        FWidth = FHeight = 0;
        Changed();
        return;
    }
    CheckImageSize(width, height);
    // Read while FHandle still owns the section. A bitmap without one starts from the default
    // palette.
    std::vector<RGBQUAD> colors = FHandle ? Colors() : DefaultColors(FFormat);
    // Taken out of FHandle so that the Reset in Make does not delete pixels that are still to be
    // copied.
    UniqueBitmap old(FHandle.Release());
    int oldW = FWidth, oldH = FHeight;
    BITMAPINFOHEADER h{};
    h.biWidth = width, h.biHeight = height, h.biBitCount = WORD(FFormat);
    // A local copy, because Make writes to FMasks and memcpy must not get overlapping buffers.
    DWORD masks[3];
    std::memcpy(masks, FMasks, sizeof masks);
    FreeCanvasDC();
    Make(h, colors.data(), int(colors.size()), FHasMasks ? masks : nullptr);
    // Going from 10 x 4 to 6 x 8 copies the 6 x 4 pixels at the top left.
    if (old) CopyPixelsFrom(old.Get(), std::min(oldW, width), std::min(oldH, height));
    Changed();
}

// BitBlt converts the colours when the formats differ. The source must not be selected in another
// context at this time.
void TBitmap::CopyPixelsFrom(HBITMAP source, int width, int height) {
    FreeCanvasDC();
    TMemoryDC from(source), to(FHandle.Get());
    ::BitBlt(to.Get(), 0, 0, width, height, from.Get(), 0, 0, SRCCOPY);
}

// Gives an empty list above 8 bits per pixel. Although const, it may drop the canvas's context, so
// a handle taken from the canvas earlier is no longer valid after this call.
std::vector<RGBQUAD> TBitmap::Colors() const {
    std::vector<RGBQUAD> colors;
    if (!FHandle || int(FFormat) > 8) return colors;
    // A bitmap is selected into one context at a time: the canvas's, when it has one.
    if (FCanvas) FCanvas->FreeDC();
    colors.resize(size_t(1) << int(FFormat));
    TMemoryDC dc(FHandle.Get());
    colors.resize(::GetDIBColorTable(dc.Get(), 0, UINT(colors.size()), colors.data()));
    return colors;
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == FFormat) return;
    if (Empty()) {
        FFormat = format;
        FHasMasks = false;
        return;
    }
    UniqueBitmap old(FHandle.Release());
    BITMAPINFOHEADER h{};
    h.biWidth = FWidth, h.biHeight = FHeight, h.biBitCount = WORD(format);
    // The old palette is not carried over; the copy below matches the pixels to these colours.
    std::vector<RGBQUAD> colors = DefaultColors(format);
    Make(h, colors.data(), int(colors.size()), nullptr);
    CopyPixelsFrom(old.Get(), FWidth, FHeight);
    Changed();
}

// GDI may hold drawing calls back in a batch; the flush brings the memory up to date. After more
// drawing, call this again before reading. The pointer dies when the section is replaced.
void* TBitmap::ScanLine(int y) {
    VT_ASSERT(FBits && y >= 0 && y < FHeight);
    ::GdiFlush();
    return FBits + size_t(y) * RowBytes();
}

TColor TBitmap::TransparentColor() { return Empty() ? clDefault : Canvas().Pixel(0, FHeight - 1); }

void TBitmap::Draw(TCanvas& canvas, const RECT& r) {
    if (Empty()) return;
    HDC dest = canvas.Handle();
    HDC src = Canvas().Handle();
    int w = r.right - r.left, h = r.bottom - r.top;
    // Blending takes precedence over Transparent, and neither of these two branches uses CopyMode.
    // The constant 255 leaves the pixels' own alpha as the only weight.
    if (FHasAlpha) {
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::AlphaBlend(dest, r.left, r.top, w, h, src, 0, 0, FWidth, FHeight, blend);
    } else if (Transparent()) {
        ::TransparentBlt(dest, r.left, r.top, w, h, src, 0, 0, FWidth, FHeight, ColorToRGB(TransparentColor()));
    } else if (w == FWidth && h == FHeight) {
        ::BitBlt(dest, r.left, r.top, w, h, src, 0, 0, canvas.CopyMode());
    } else {
        // Shrinking drops surplus rows and columns instead of merging their bits. The
        // destination's own mode is put back afterwards.
        int oldMode = ::SetStretchBltMode(dest, COLORONCOLOR);
        ::StretchBlt(dest, r.left, r.top, w, h, src, 0, 0, FWidth, FHeight, canvas.CopyMode());
        ::SetStretchBltMode(dest, oldMode);
    }
}

// Takes all that is left in the stream. Header, palette and data position are checked before Make
// runs, so a file refused by those checks leaves the current picture in place.
void TBitmap::LoadFromStream(TStream& stream) {
    std::vector<uint8_t> file = ReadRest(stream);
    const uint8_t* b = file.data();
    const size_t n = file.size();
    if (n < 14 + 12 || b[0] != 'B' || b[1] != 'M') throw EInvalidGraphic(BadBitmap);
    const uint32_t offBits = LoadLE32(b + 10), hs = LoadLE32(b + 14);
    BITMAPINFOHEADER h{};
    int entry = 4;
    if (hs == 12) {
        // This short header has 16-bit sizes and palette entries of three bytes. The other fields
        // of h stay zero, which reads as uncompressed.
        h.biWidth = LoadLE16(b + 18), h.biHeight = LoadLE16(b + 20), h.biPlanes = LoadLE16(b + 22),
        h.biBitCount = LoadLE16(b + 24);
        entry = 3;
    } else if (hs >= 40 && hs <= n - 14) {
        // Longer headers begin with the same 40 bytes. The test above keeps the header inside the
        // file, and n - 14 cannot wrap because n is at least 26.
        std::memcpy(&h, b + 14, sizeof h);
    } else {
        throw EInvalidGraphic(BadBitmap);
    }
    const int bpp = h.biBitCount;
    const DWORD comp = h.biCompression;
    const bool rle = comp == BI_RLE8 || comp == BI_RLE4;
    const bool okFormat = (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32) &&
                          (comp == BI_RGB || (comp == BI_RLE8 && bpp == 8) || (comp == BI_RLE4 && bpp == 4) ||
                           (comp == BI_BITFIELDS && (bpp == 16 || bpp == 32)));
    // INT32_MIN has no positive counterpart, so it must be refused before std::abs.
    if (h.biPlanes != 1 || !okFormat || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN ||
        (rle && h.biHeight < 0))
        throw EInvalidGraphic(BadBitmap);
    const int width = h.biWidth, height = std::abs(h.biHeight);
    CheckImageSize(width, height);

    // From here pos is where the palette starts. With a 40-byte header, 8 bits and biClrUsed 0,
    // pos is 54 and the 256 entries of four bytes end at 1078.
    size_t pos = 14 + hs;
    DWORD masks[3];
    if (comp == BI_BITFIELDS) {
        if (14 + 40 + 12 > n) throw EInvalidGraphic(BadBitmap);
        // The masks follow a 40-byte header, while longer headers contain them at the same offset,
        // 54. So pos moves past them only in the first case.
        for (int i = 0; i < 3; ++i) masks[i] = LoadLE32(b + 14 + 40 + 4 * i);
        if (hs == 40) pos += 12;
    }
    size_t colorCount = 0;
    if (bpp <= 8) {
        // Zero colours used means a full palette. The limit below also keeps the count within the
        // buffer of Make.
        colorCount = h.biClrUsed && hs != 12 ? h.biClrUsed : size_t(1) << bpp;
        if (colorCount > (size_t(1) << bpp)) throw EInvalidGraphic(BadBitmap);
    }
    if (pos + colorCount * entry > n) throw EInvalidGraphic(BadBitmap);
    std::vector<RGBQUAD> colors(colorCount);
    for (size_t i = 0; i < colorCount; ++i) {
        const uint8_t* c = b + pos + i * entry;
        colors[i] = RGBQUAD{c[0], c[1], c[2], 0};
    }
    // An offset of zero means that the pixels follow the palette directly.
    const size_t dataPos = offBits ? offBits : pos + colorCount * entry;
    if (dataPos < 14 + hs || dataPos > n) throw EInvalidGraphic(BadBitmap);
    const size_t available = n - dataPos;
    // Rows are padded to four bytes: 10 pixels of 24 bits take 30 bytes, and (240 + 31) / 32 * 4
    // gives 32. Make gets the same width and depth, so RowBytes agrees and whole rows can be
    // copied.
    const size_t stride = ((size_t(width) * bpp + 31) / 32) * 4;
    if (!rle && stride * height > available) throw EInvalidGraphic(BadBitmap);

    BITMAPINFOHEADER made{};
    made.biWidth = width, made.biHeight = height, made.biBitCount = WORD(bpp);
    Make(made, colors.data(), int(colorCount), comp == BI_BITFIELDS ? masks : nullptr);
    if (rle) {
        // The system unpacks run-length pixels; its decoder stops at the end of the given bytes.
        std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + colorCount * sizeof(RGBQUAD));
        auto* ih = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
        *ih = made;
        ih->biSize = sizeof *ih, ih->biPlanes = 1, ih->biCompression = comp;
        ih->biClrUsed = DWORD(colorCount);
        // A stored size that is zero or larger than what the file holds gives way to the bytes
        // left.
        ih->biSizeImage = DWORD(h.biSizeImage && h.biSizeImage <= available ? h.biSizeImage : available);
        std::memcpy(ih + 1, colors.data(), colorCount * sizeof(RGBQUAD));
        HDC dc = Canvas().Handle();
        if (::SetDIBits(dc, FHandle.Get(), 0, UINT(height), b + dataPos, reinterpret_cast<BITMAPINFO*>(ih),
                        DIB_RGB_COLORS) == 0)
            throw EInvalidGraphic(BadBitmap);
    } else {
        for (int y = 0; y < height; ++y) {
            // A positive height means bottom row first: with three rows, y = 0 reads file row 2.
            int fileRow = h.biHeight > 0 ? height - 1 - y : y;
            std::memcpy(ScanLine(y), b + dataPos + size_t(fileRow) * stride, stride);
        }
    }
    Changed();
}

// Writes file header, info header, masks or palette, then the rows. A 10 x 3 bitmap of 24 bits has
// its pixels at 14 + 40 = 54, rows of 32 bytes, 96 bytes of pixels and a file size of 150.
void TBitmap::SaveToStream(TStream& stream) {
    std::vector<RGBQUAD> colors = Colors();
    const size_t extra = FHasMasks ? 12 : colors.size() * 4;
    const size_t stride = size_t(RowBytes());
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h, h.biWidth = FWidth, h.biHeight = FHeight, h.biPlanes = 1;
    h.biBitCount = WORD(Empty() ? 32 : int(FFormat));
    h.biCompression = FHasMasks ? BI_BITFIELDS : BI_RGB;
    h.biSizeImage = DWORD(stride) * DWORD(FHeight);
    h.biClrUsed = DWORD(colors.size());
    BITMAPFILEHEADER f{};
    f.bfType = 0x4D42;
    f.bfOffBits = DWORD(sizeof f) + DWORD(sizeof h) + DWORD(extra);
    f.bfSize = f.bfOffBits + h.biSizeImage;
    stream.WriteBuffer(&f, sizeof f);
    stream.WriteBuffer(&h, sizeof h);
    if (FHasMasks)
        stream.WriteBuffer(FMasks, 12);
    else if (!colors.empty())
        stream.WriteBuffer(colors.data(), int32_t(colors.size() * 4));
    // The height in the header is positive, so the bottom row has to come first.
    for (int y = FHeight - 1; y >= 0; --y) stream.WriteBuffer(ScanLine(y), int32_t(stride));
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
    auto copy = std::make_unique<TBitmap>();
    // Assign takes a non-const source because drawing a graphic is non-const. A bitmap source
    // keeps its pixels, but may lose its canvas's context in Colors.
    copy->Assign(const_cast<TBitmap&>(*this));
    return copy;
}

void TBitmap::Assign(TGraphic& source) {
    if (&source == this) return;
    if (auto* bmp = dynamic_cast<TBitmap*>(&source)) {
        if (bmp->Empty()) {
            Clear();
        } else {
            std::vector<RGBQUAD> colors = bmp->Colors();
            BITMAPINFOHEADER h{};
            h.biWidth = bmp->FWidth, h.biHeight = bmp->FHeight, h.biBitCount = WORD(bmp->FFormat);
            Make(h, colors.data(), int(colors.size()), bmp->FHasMasks ? bmp->FMasks : nullptr);
            ::GdiFlush();
            // One copy is enough: both sections are top-down with the same width and depth, so
            // their rows have equal length.
            std::memcpy(FBits, bmp->ScanLine(0), size_t(RowBytes()) * FHeight);
        }
        FHasAlpha = bmp->FHasAlpha;
        TGraphic::SetTransparent(bmp->Transparent());
        Changed();
        return;
    }
    FHasMasks = false;
    FFormat = TPixelFormat::pf32bit;
    // With the size at zero, SetSize does not return early when the source is as large as this
    // bitmap was.
    FWidth = FHeight = 0;
    FHandle.Reset();
    SetSize(source.Width(), source.Height());
    if (Empty()) return;
    RECT r{0, 0, FWidth, FHeight};
    Canvas().Brush().SetColor(clWhite);
    Canvas().FillRect(r);
    source.Draw(Canvas(), r);
    Changed();
}

// Scales each colour byte by alpha / 255 with rounding: 200 at alpha 128 becomes (25600 + 127) /
// 255 = 100. Running it twice without the flag would darken the pixels again. Formats other than
// 32-bit return false untouched.
bool TBitmap::PremultiplyAlpha(bool alreadyPremultiplied) {
    FHasAlpha = false;
    if (Empty() || FFormat != TPixelFormat::pf32bit) return false;
    for (int y = 0; y < FHeight; ++y) {
        auto* p = static_cast<uint8_t*>(ScanLine(y));
        for (int x = 0; x < FWidth; ++x, p += 4) {
            unsigned a = p[3];
            // Opaque pixels need no scaling, and a picture made only of them leaves FHasAlpha off,
            // so Draw does not blend it.
            if (a == 255) continue;
            FHasAlpha = true;
            if (alreadyPremultiplied) continue;
            p[0] = uint8_t((p[0] * a + 127) / 255), p[1] = uint8_t((p[1] * a + 127) / 255);
            p[2] = uint8_t((p[2] * a + 127) / 255);
        }
    }
    return FHasAlpha;
}
