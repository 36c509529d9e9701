// A bitmap on a device-independent section: its pixels are reachable row by row (top row first)
// and through a canvas on a memory context, made when first asked for.
#pragma once

#include <memory>
#include <vector>

#include "runtime/Handle.h"
#include "ui/graphics/Canvas.h"
#include "ui/graphics/Graphic.h"

enum class TPixelFormat { pf1bit = 1, pf4bit = 4, pf8bit = 8, pf16bit = 16, pf24bit = 24, pf32bit = 32 };

class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height, TPixelFormat format = TPixelFormat::pf32bit);
    ~TBitmap() override;

    bool Empty() const override { return FWidth == 0 || FHeight == 0; }
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    // Resizing keeps the pixels that the old and the new size share; new pixels are black.
    void SetWidth(int width) { SetSize(width, FHeight); }
    void SetHeight(int height) { SetSize(FWidth, height); }
    void SetSize(int width, int height);
    TPixelFormat PixelFormat() const { return FFormat; }
    void SetPixelFormat(TPixelFormat format);

    HBITMAP Handle() const { return FHandle.Get(); }
    TCanvas& Canvas();
    // Row `y` of the pixels, top row first; rows are padded to four bytes.
    void* ScanLine(int y);
    int RowBytes() const { return ((FWidth * int(FFormat) + 31) / 32) * 4; }

    // The colour drawn as see-through when Transparent is on: the bottom-left pixel's.
    TColor TransparentColor();

    void Draw(TCanvas& canvas, const RECT& rect) override;
    // A Windows bitmap file image (BITMAPFILEHEADER onward).
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    std::unique_ptr<TGraphic> Clone() const override;
    const wchar_t* DefaultExtension() const override { return L"bmp"; }

    // Becomes a 32-bit copy of any graphic (a bitmap keeps its format), drawn on white.
    void Assign(TGraphic& source);
    // Turns 32-bit pixels with straight alpha into premultiplied ones (unless they are already), which
    // AlphaBlend draws; a bitmap whose alpha is not all opaque is then drawn blended. Returns whether
    // any pixel is see-through.
    bool PremultiplyAlpha(bool alreadyPremultiplied = false);
    bool HasAlpha() const { return FHasAlpha; }
    void Clear() { SetSize(0, 0); }

private:
    class TBitmapCanvas;
    // Makes the section from a header (its height sign is ignored: the section is top-down) and colours.
    void Make(const BITMAPINFOHEADER& header, const void* colors, int colorCount, const DWORD* masks);
    void CopyPixelsFrom(HBITMAP source, int width, int height);
    std::vector<RGBQUAD> Colors() const;
    void FreeCanvasDC();

    int FWidth = 0, FHeight = 0;
    TPixelFormat FFormat = TPixelFormat::pf32bit;
    UniqueBitmap FHandle;
    uint8_t* FBits = nullptr;
    std::unique_ptr<TBitmapCanvas> FCanvas;
    DWORD FMasks[3]{}; // 16-bit and 32-bit pixels read with bit fields keep them
    bool FHasMasks = false;
    bool FHasAlpha = false; // premultiplied alpha in 32-bit pixels
};
