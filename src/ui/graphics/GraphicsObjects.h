// Font, pen and brush: descriptions that hand out a GDI handle on need. Equal descriptions share one
// handle through a process-wide cache, and a handle that nobody uses is kept for a while, so that
// switching a canvas between a few fonts or colours for every cell drawn creates no GDI object.
#pragma once

#include <functional>

#include "runtime/String.h"
#include "runtime/Windows.h"
#include "ui/graphics/Colors.h"

// A typed bit set of font styles.
enum class TFontStyle : unsigned { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
class TFontStyles {
public:
    constexpr TFontStyles() = default;
    constexpr TFontStyles(TFontStyle s) : FBits(unsigned(s)) {}
    constexpr bool Contains(TFontStyle s) const { return FBits & unsigned(s); }
    constexpr TFontStyles operator|(TFontStyles o) const { return FromBits(FBits | o.FBits); }
    constexpr TFontStyles operator-(TFontStyles o) const { return FromBits(FBits & ~o.FBits); }
    constexpr bool operator==(const TFontStyles&) const = default;
    constexpr unsigned Bits() const { return FBits; }
    static constexpr TFontStyles FromBits(unsigned bits) {
        TFontStyles s;
        s.FBits = bits & 15;
        return s;
    }

private:
    unsigned FBits = 0;
};
inline constexpr TFontStyles operator|(TFontStyle a, TFontStyle b) { return TFontStyles(a) | TFontStyles(b); }

// What every drawing object shares: a change notification that its owner (a canvas, a control) hooks.
class TGraphicsObject {
public:
    TGraphicsObject() = default;
    TGraphicsObject(const TGraphicsObject&) = delete;
    TGraphicsObject& operator=(const TGraphicsObject&) = delete;
    virtual ~TGraphicsObject() = default;

    std::function<void()> OnChange;

protected:
    void Changed() {
        if (OnChange) OnChange();
    }
};

// The pixels per inch of the screen, read once.
int ScreenPixelsPerInch();

class TFont : public TGraphicsObject {
public:
    TFont();
    ~TFont() override;
    void Assign(const TFont& source);

    // The handle stays valid until the font changes or is destroyed; the font owns its share of it.
    HFONT Handle();

    const String& Name() const { return FName; }
    void SetName(StringView name);
    // Height in pixels; negative is the character height, positive the cell height.
    int Height() const { return FHeight; }
    void SetHeight(int height);
    // Size in points at the font's pixels per inch.
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    void SetCharset(BYTE charset);
    // Escapement in tenths of a degree (vertical text).
    int Orientation() const { return FOrientation; }
    void SetOrientation(int tenths);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int ppi) { FPixelsPerInch = ppi; }
    // Takes name, height, style and charset from a logical font (the system's hint font, for one).
    void SetLogFont(const LOGFONTW& lf);
    LOGFONTW LogFont() const;

    bool SameAs(const TFont& other) const;

private:
    void Drop();
    String FName;
    int FHeight;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    BYTE FCharset = DEFAULT_CHARSET;
    int FOrientation = 0;
    int FPixelsPerInch;
    HFONT FHandle = nullptr;
};

enum class TPenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
// The raster operation of lines drawn with the pen; Not and Xor draw lines that a second drawing erases.
enum class TPenMode { Copy = R2_COPYPEN, Not = R2_NOT, Xor = R2_XORPEN, MaskNotPen = R2_MASKNOTPEN, Black = R2_BLACK };

class TPen : public TGraphicsObject {
public:
    ~TPen() override;
    void Assign(const TPen& source);
    HPEN Handle();

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    int Width() const { return FWidth; }
    void SetWidth(int width);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle style);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode mode);

private:
    void Drop();
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = TPenStyle::Solid;
    TPenMode FMode = TPenMode::Copy;
    HPEN FHandle = nullptr;
};

enum class TBrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

class TBitmap;

class TBrush : public TGraphicsObject {
public:
    ~TBrush() override;
    void Assign(const TBrush& source);
    HBRUSH Handle();

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style);
    // A pattern bitmap (not owned; it must outlive its use). Its pixels are read when the handle is made,
    // and a pattern brush is made anew after every SetBitmap, since the caller may have redrawn it.
    TBitmap* Bitmap() const { return FBitmap; }
    void SetBitmap(TBitmap* bitmap);

private:
    void Drop();
    TColor FColor = clWhite;
    TBrushStyle FStyle = TBrushStyle::Solid;
    TBitmap* FBitmap = nullptr;
    HBRUSH FHandle = nullptr;
    bool FOwnHandle = false; // a pattern brush is ours alone; others are shares of the cache
};

// Handles held by the cache (those in use and those kept for reuse); for leak checks.
int CachedGdiHandles();
