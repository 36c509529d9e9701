// The base of everything a canvas can draw as a picture: bitmaps here, the loaded formats beside the
// picture object. A graphic loads from the rest of a stream and saves its own file format.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/Exception.h"
#include "runtime/Stream.h"
#include "runtime/Windows.h"

VT_EXCEPTION(EInvalidGraphic, Exception);

class TCanvas;

class TGraphic {
public:
    TGraphic() = default;
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;
    virtual ~TGraphic() = default;

    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Draws the graphic stretched over `rect` of the canvas.
    virtual void Draw(TCanvas& canvas, const RECT& rect) = 0;
    // Reads the format from the stream's position to its end.
    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    // The file extension of the saved format, without the dot ("bmp", "jpg").
    virtual const wchar_t* DefaultExtension() const = 0;

    virtual bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool value);

    void LoadFromFile(StringView fileName);
    void SaveToFile(StringView fileName);

    std::function<void()> OnChange;

protected:
    void Changed() {
        if (OnChange) OnChange();
    }

private:
    bool FTransparent = false;
};

// The bytes from a stream's position to its end; more than `limit` bytes raise EInvalidGraphic.
std::vector<uint8_t> ReadRest(TStream& stream, int64_t limit = int64_t(256) << 20);
// Images larger than this are refused before anything is allocated for them.
inline constexpr int64_t MaxImagePixels = int64_t(64) << 20;
inline constexpr int MaxImageSide = 32767;
// Raises the error for an image of this size unless both sides and the area are within the limits.
void CheckImageSize(int64_t width, int64_t height);
