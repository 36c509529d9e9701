/*
 * Turns descriptions of fonts, pens and brushes into GDI handles. Handle() asks the cache for a
 * shared handle when it is first needed and keeps it in FHandle; Drop gives the share back, and
 * setters that alter what the handle depends on call it before they store the new value. OnChange
 * fires last, so a listener already sees the new state. Pattern brushes bypass the cache and are
 * deleted by their TBrush. Cache entries count their users, and a reverse map leads from a handle
 * back to its entry.
 */
#include "ui/graphics/GraphicsObjects.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "runtime/Exception.h"
#include "ui/graphics/Bitmap.h"

namespace {

// Shared GDI handles by description. A handle whose last user lets go stays for reuse until more than
// KeepUnused such handles wait; then the longest unused goes. User-interface thread only.
class THandleCache {
public:
    static constexpr size_t KeepUnused = 32;

    ~THandleCache() {
        for (auto& [key, e] : FEntries) ::DeleteObject(e.Handle);
    }

    template <class Key, class Make> HGDIOBJ Acquire(char kind, const Key& key, Make make) {
        // The raw bytes of the description are the key, so a key type must have no padding and no
        // unset bytes. The leading kind letter keeps fonts, pens and brushes apart.
        std::string k(1, kind);
        k.append(reinterpret_cast<const char*>(&key), sizeof key);
        auto it = FEntries.find(k);
        if (it == FEntries.end()) {
            HGDIOBJ h = make();
            if (!h) RaiseLastOSError(L"创建绘图对象");
            it = FEntries.emplace(std::move(k), Entry{h, 0, 0}).first;
            // Release gets a bare handle, so it needs this way back to the key.
            FByHandle[h] = it->first;
        } else if (it->second.Refs == 0) {
            // The handle was waiting for reuse. With a user again it no longer counts as unused,
            // and Evict passes it over.
            --FUnused;
        }
        ++it->second.Refs;
        return it->second.Handle;
    }

    void Release(HGDIOBJ h) {
        auto hk = FByHandle.find(h);
        if (hk == FByHandle.end()) return;
        Entry& e = FEntries.at(hk->second);
        if (--e.Refs > 0) return;
        e.LastUse = ++FClock;
        // With 32 handles already waiting, this one makes 33 and one is evicted. The handle just
        // released has the newest stamp, so an older one goes.
        if (++FUnused > KeepUnused) Evict(FUnused - KeepUnused);
    }

    void Evict(size_t count) {
        while (count-- > 0) {
            auto oldest = FEntries.end();
            for (auto it = FEntries.begin(); it != FEntries.end(); ++it)
                if (it->second.Refs == 0 && (oldest == FEntries.end() || it->second.LastUse < oldest->second.LastUse))
                    oldest = it;
            if (oldest == FEntries.end()) return;
            ::DeleteObject(oldest->second.Handle);
            // The reverse entry goes first, because its key is read through the iterator that the
            // next line invalidates.
            FByHandle.erase(oldest->second.Handle);
            FEntries.erase(oldest);
            --FUnused;
        }
    }

    int Count() const { return int(FEntries.size()); }

private:
    struct Entry {
        HGDIOBJ Handle;
        int Refs;
        unsigned LastUse;
    };
    std::unordered_map<std::string, Entry> FEntries;
    std::unordered_map<HGDIOBJ, std::string> FByHandle;
    size_t FUnused = 0;
    unsigned FClock = 0;
};

// Built at the first call, so it exists whichever static object asks for a handle first.
THandleCache& Cache() {
    static THandleCache cache;
    return cache;
}

int PenStyleBits(TPenStyle s) {
    switch (s) {
    case TPenStyle::Dash: return PS_DASH;
    case TPenStyle::Dot: return PS_DOT;
    case TPenStyle::DashDot: return PS_DASHDOT;
    case TPenStyle::DashDotDot: return PS_DASHDOTDOT;
    case TPenStyle::Clear: return PS_NULL;
    case TPenStyle::InsideFrame: return PS_INSIDEFRAME;
    default: return PS_SOLID;
    }
}

} // namespace

int ScreenPixelsPerInch() {
    static int ppi = [] {
        HDC dc = ::GetDC(nullptr);
        int v = ::GetDeviceCaps(dc, LOGPIXELSY);
        ::ReleaseDC(nullptr, dc);
        // The fallback gives a new font a positive divisor for the point size in Size.
        return v > 0 ? v : 96;
    }();
    return ppi;
}

int CachedGdiHandles() { return Cache().Count(); }

// ---- TFont

TFont::TFont() : FName(L"宋体"), FPixelsPerInch(ScreenPixelsPerInch()) { FHeight = -MulDiv(9, FPixelsPerInch, 72); }
TFont::~TFont() { Drop(); }

void TFont::Drop() {
    // The field is emptied as the share is given back, so a second Drop releases nothing.
    if (FHandle) Cache().Release(std::exchange(FHandle, nullptr));
}

void TFont::Assign(const TFont& s) {
    if (&s == this) return;
    // SameAs leaves the colour out, hence the second test. When both match, the handle is kept and
    // no notification goes out.
    if (SameAs(s) && FColor == s.FColor) return;
    Drop();
    FName = s.FName, FHeight = s.FHeight, FColor = s.FColor, FStyle = s.FStyle, FCharset = s.FCharset;
    FOrientation = s.FOrientation;
    Changed();
}

// Compares the fields that LogFont reads, so two fonts that match here lead to the same cache key.
bool TFont::SameAs(const TFont& o) const {
    return FName == o.FName && FHeight == o.FHeight && FStyle == o.FStyle && FCharset == o.FCharset &&
           FOrientation == o.FOrientation;
}

LOGFONTW TFont::LogFont() const {
    // The braces also zero the tail of the face name. Handle uses the whole structure as a cache
    // key, so leftover bytes would keep equal fonts from sharing.
    LOGFONTW lf{};
    lf.lfHeight = FHeight;
    lf.lfWeight = FStyle.Contains(TFontStyle::Bold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = FStyle.Contains(TFontStyle::Italic);
    lf.lfUnderline = FStyle.Contains(TFontStyle::Underline);
    lf.lfStrikeOut = FStyle.Contains(TFontStyle::StrikeOut);
    lf.lfCharSet = FCharset;
    lf.lfEscapement = lf.lfOrientation = FOrientation;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    // At most 31 characters are copied, which leaves the zeroed last one as the terminator.
    FName.copy(lf.lfFaceName, LF_FACESIZE - 1);
    return lf;
}

void TFont::SetLogFont(const LOGFONTW& lf) {
    Drop();
    // The count stops at the array's end, even if the name fills it without a terminator.
    FName.assign(lf.lfFaceName, wcsnlen(lf.lfFaceName, LF_FACESIZE));
    FHeight = lf.lfHeight;
    unsigned bits = 0;
    // Weights are folded into two: 600 is stored as normal and 900 as bold, and LogFont writes
    // them back as 400 and 700.
    if (lf.lfWeight >= FW_BOLD) bits |= unsigned(TFontStyle::Bold);
    if (lf.lfItalic) bits |= unsigned(TFontStyle::Italic);
    if (lf.lfUnderline) bits |= unsigned(TFontStyle::Underline);
    if (lf.lfStrikeOut) bits |= unsigned(TFontStyle::StrikeOut);
    FStyle = TFontStyles::FromBits(bits);
    FCharset = lf.lfCharSet;
    FOrientation = lf.lfEscapement;
    Changed();
}

HFONT TFont::Handle() {
    if (!FHandle) {
        LOGFONTW lf = LogFont();
        FHandle = HFONT(Cache().Acquire('F', lf, [&] { return HGDIOBJ(::CreateFontIndirectW(&lf)); }));
    }
    return FHandle;
}

void TFont::SetName(StringView name) {
    if (name == FName || name.empty()) return;
    Drop();
    FName = String(name.substr(0, LF_FACESIZE - 1));
    Changed();
}
void TFont::SetHeight(int height) {
    if (height == FHeight) return;
    Drop();
    FHeight = height;
    Changed();
}
// Undoes SetSize: a height of -12 at 96 pixels per inch gives 9 points. A positive cell height
// comes out negative, so 16 gives -12.
int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }
// The minus asks for character height: 9 points at 96 pixels per inch is MulDiv(9, 96, 72) = 12,
// stored as -12.
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, FPixelsPerInch, 72)); }
void TFont::SetColor(TColor color) {
    if (color == FColor) return;
    FColor = color; // the colour is the canvas's text colour, not part of the handle
    Changed();
}
void TFont::SetStyle(TFontStyles style) {
    if (style == FStyle) return;
    Drop();
    FStyle = style;
    Changed();
}
void TFont::SetCharset(BYTE charset) {
    if (charset == FCharset) return;
    Drop();
    FCharset = charset;
    Changed();
}
void TFont::SetOrientation(int tenths) {
    if (tenths == FOrientation) return;
    Drop();
    FOrientation = tenths;
    Changed();
}

// ---- TPen

TPen::~TPen() { Drop(); }
void TPen::Drop() {
    if (FHandle) Cache().Release(std::exchange(FHandle, nullptr));
}
void TPen::Assign(const TPen& s) {
    if (&s == this) return;
    Drop();
    FColor = s.FColor, FWidth = s.FWidth, FStyle = s.FStyle, FMode = s.FMode;
    Changed();
}
HPEN TPen::Handle() {
    if (!FHandle) {
        // Three four-byte members leave no padding in the key. The colour is resolved to RGB here,
        // so a system colour shares a pen with the same plain colour, and the pen keeps that RGB
        // until the next Drop.
        struct {
            int style, width;
            TColor color;
        } key{PenStyleBits(FStyle), FWidth, ColorToRGB(FColor)};
        FHandle =
            HPEN(Cache().Acquire('P', key, [&] { return HGDIOBJ(::CreatePen(key.style, key.width, key.color)); }));
    }
    return FHandle;
}
void TPen::SetColor(TColor color) {
    if (color == FColor) return;
    Drop();
    FColor = color;
    Changed();
}
void TPen::SetWidth(int width) {
    // GDI draws a pen of width 0 one pixel wide under any mapping.
    if (width < 0) width = 0;
    if (width == FWidth) return;
    Drop();
    FWidth = width;
    Changed();
}
void TPen::SetStyle(TPenStyle style) {
    if (style == FStyle) return;
    Drop();
    FStyle = style;
    Changed();
}
void TPen::SetMode(TPenMode mode) {
    if (mode == FMode) return;
    FMode = mode; // a property of the device context, not of the handle
    Changed();
}

// ---- TBrush

TBrush::~TBrush() { Drop(); }
void TBrush::Drop() {
    if (!FHandle) return;
    if (FOwnHandle)
        ::DeleteObject(FHandle);
    else
        Cache().Release(FHandle);
    FHandle = nullptr;
    // Reset, or the next handle, which may be a share of the cache, would be deleted instead of
    // released.
    FOwnHandle = false;
}
void TBrush::Assign(const TBrush& s) {
    if (&s == this) return;
    Drop();
    FColor = s.FColor, FStyle = s.FStyle, FBitmap = s.FBitmap;
    Changed();
}
HBRUSH TBrush::Handle() {
    if (FHandle) return FHandle;
    // A pattern takes precedence over style and colour; with no bitmap or an empty one, those two
    // decide.
    if (FBitmap && !FBitmap->Empty()) {
        FHandle = ::CreatePatternBrush(FBitmap->Handle());
        if (!FHandle) RaiseLastOSError(L"创建绘图对象");
        FOwnHandle = true;
        return FHandle;
    }
    struct {
        TBrushStyle style;
        TColor color;
    } key{FStyle, ColorToRGB(FColor)};
    FHandle = HBRUSH(Cache().Acquire('B', key, [&]() -> HGDIOBJ {
        switch (key.style) {
        case TBrushStyle::Clear: {
            LOGBRUSH lb{BS_NULL, 0, 0};
            return ::CreateBrushIndirect(&lb);
        }
        case TBrushStyle::Solid: return ::CreateSolidBrush(key.color);
        // The hatch styles stand in the order of the HS_ constants, so a difference is enough:
        // Cross is 6, Horizontal is 2, and 4 is HS_CROSS. Keep that order when adding styles.
        default: return ::CreateHatchBrush(int(key.style) - int(TBrushStyle::Horizontal), key.color);
        }
    }));
    return FHandle;
}
void TBrush::SetColor(TColor color) {
    if (color == FColor) return;
    Drop();
    FColor = color;
    // A clear brush would not show its new colour, so it becomes solid.
    if (FStyle == TBrushStyle::Clear) FStyle = TBrushStyle::Solid;
    Changed();
}
void TBrush::SetStyle(TBrushStyle style) {
    if (style == FStyle) return;
    Drop();
    FStyle = style;
    Changed();
}
// Passing nullptr returns the brush to its colour and style.
void TBrush::SetBitmap(TBitmap* bitmap) {
    Drop();
    FBitmap = bitmap;
    Changed();
}
