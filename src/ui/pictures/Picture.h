// A picture holds one graphic of any loaded format. Files choose the format by their extension;
// streams by their first bytes. Every change of the picture or of its graphic calls OnChange.
#pragma once

#include <functional>
#include <memory>

#include "ui/graphics/Bitmap.h"

class TPicture {
public:
    TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;
    ~TPicture();

    // The graphic, or nullptr for an empty picture.
    TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    // The graphic as a bitmap; a picture that holds none gets an empty one in place of what it held.
    TBitmap& Bitmap();
    // A copy of the source's graphic (nothing for nullptr).
    void Assign(const TGraphic* source);
    void Assign(const TPicture& source) { Assign(source.Graphic()); }
    void Clear() { SetGraphic(nullptr); }

    bool Empty() const { return !FGraphic || FGraphic->Empty(); }
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // By extension: bmp dib, jpg jpeg jpe jfif, png, tif tiff, gif, emf wmf, ico.
    void LoadFromFile(StringView fileName);
    // The graphic's own format; an empty picture writes an empty file.
    void SaveToFile(StringView fileName);
    // The format is told by the stream's first bytes.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream);

    // A new empty graphic of the class that reads files with this extension ("png" or ".png"); nullptr
    // when no class reads it.
    static std::unique_ptr<TGraphic> GraphicForExtension(StringView extension);

    std::function<void()> OnChange;

private:
    void Changed();
    std::unique_ptr<TGraphic> FGraphic;
};
