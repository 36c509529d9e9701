/*
 * Measures, places and paints a strip of tabs along one of four sides and turns mouse, arrow, page
 * and accelerator input into a change of the selected tab. Layout works out which tabs fit, from
 * FFirstTab to FLastShown; TabRect, TabAt and Paint rely on that range, so a change to captions,
 * font, images, side, style or size has to run Layout before they are used. User input goes
 * through SetTabIndex, which asks CanChange, stores the index, then calls Changed. StoreTabIndex
 * skips the asking and the telling and scrolls the tab into view.
 */
#include "controls/TabControls.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/Format.h"

namespace {
// In pixels: the scroller's size along and across the strip, the gap kept on either side of it,
// and where the first tab begins. StripStart leaves the two pixels by which a selected first tab
// grows.
constexpr int ScrollerLong = 24, ScrollerShort = 12, ScrollerGap = 6, StripStart = 2;

// Drops accelerator marks so that measured text matches drawn text: "&File" gives "File", "a&&b"
// gives "a&b", and a lone "&" at the very end is kept.
String WithoutAccel(StringView text) {
    String out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}
} // namespace

// ---- TRuvCustomTabControl

TRuvCustomTabControl::TRuvCustomTabControl(TComponent* owner) : TRuvCustomControl(owner) {
    SetBounds(0, 0, 289, 193);
    FScroller = new TRuvSpinButton(this);
    FScroller->SetVisible(false);
    FScroller->SetTabStop(false);
    FScroller->SetErect(false);
    FScroller->SetParent(this);
    FScroller->OnChange = [this](TRuvSpinButton&, int&, TSpinState reason, bool& allow) {
        allow = false; // the scroller moves the first tab, it keeps no value
        // Steps past either end need no check here, as SetFirstTab ignores them.
        SetFirstTab(FFirstTab + (reason == TSpinState::sbUP ? -1 : 1));
    };
}

// Brings everything derived from the captions up to date. A selection past the end falls back to
// the last tab, or to -1 when none is left, without calling CanChange or Changed.
void TRuvCustomTabControl::TabsChanged() {
    if (FTabIndex >= FTabs.Count()) FTabIndex = FTabs.Count() - 1;
    SetTabStop(FTabs.Count() > 0);
    Layout();
    // The strip's height may have changed, for instance from 0 when the first tab arrives, and the
    // children's area with it.
    AlignControls();
    Invalidate();
}

SIZE TRuvCustomTabControl::TextSize(StringView text) {
    // The screen's DC serves for measuring; the old font must be selected back before the DC is
    // released.
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, Font().Handle());
    SIZE size{};
    const String plain = WithoutAccel(text);
    ::GetTextExtentPoint32W(dc, plain.c_str(), int(plain.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return size;
}

int TRuvCustomTabControl::FrameWidth() const {
    switch (FStyle.Style) {
    case TCtrlStyle::bts3D: return 2;
    case TCtrlStyle::btsFlat:
    case TCtrlStyle::btsSimple:
    case TCtrlStyle::btsHotFlat: return 1;
    default: return 0;
    }
}

SIZE TRuvCustomTabControl::ImageSize() const {
    int w = 0, h = 0;
    if (FImages) ImageList_GetIconSize(FImages, &w, &h);
    return SIZE{w, h};
}

void TRuvCustomTabControl::SetImages(HIMAGELIST images) {
    if (images == FImages) return;
    FImages = images;
    TabsChanged();
}

int TRuvCustomTabControl::ImageIndexOf(int tabIndex) {
    // By default tab n shows picture n. The handler is asked even without an image list, with -1
    // as the starting value.
    int index = FImages ? tabIndex : -1;
    if (OnGetImageIndex) OnGetImageIndex(*this, tabIndex, index);
    return index;
}

int TRuvCustomTabControl::StripHeight() {
    if (FTabs.Count() == 0) return 0;
    const SIZE image = ImageSize();
    // Side tabs stand the pictures upright, so their width lies across the strip.
    const int picture = Vertical() ? image.cx : image.cy;
    // The fixed sample keeps the thickness independent of the captions. With text 15 high, no
    // pictures and a one-pixel frame it is 15 + 6 + 1 = 22.
    return std::max<int>(TextSize(L"李jf").cy, picture) + 2 * Margin + FrameWidth();
}

// Length along the strip: a caption 40 wide with 16-pixel pictures takes 40 + 5 + 9 + 16 = 70.
// Room for a picture is kept even for a tab whose image index is -1.
int TRuvCustomTabControl::TabLength(int index) {
    const SIZE image = ImageSize();
    return TextSize(FTabs.Get(index)).cx + 5 + 3 * Margin + (Vertical() ? image.cy : image.cx);
}

// Recomputes FLastShown and the scroller. Three tabs of 100 in a width of 289 need 300 but have
// 287, so the scroller appears and leaves 287 - 24 - 12 = 251: tabs 0 and 1 are shown.
void TRuvCustomTabControl::Layout() {
    // A placement can arrive before the constructor has made the scroller.
    if (!FScroller) return;
    const int count = FTabs.Count();
    // Pulls the first tab back when tabs were removed; the inner max keeps the upper bound from
    // falling below 0, which std::clamp does not permit.
    FFirstTab = std::clamp(FFirstTab, 0, std::max(0, count - 1));
    const int length = (Vertical() ? Height() : Width()) - StripStart;
    int total = 0;
    for (int i = 0; i < count; ++i) total += TabLength(i);
    const bool scroll = count > 0 && total > length;
    const int avail = scroll ? length - ScrollerLong - 2 * ScrollerGap : length;
    // Without tabs this leaves FLastShown at -1, so loops over the shown tabs do nothing.
    FLastShown = FFirstTab - 1;
    for (int i = FFirstTab, used = 0; i < count; ++i) {
        used += TabLength(i);
        // The first tab counts as shown even when it is too long for the strip; the scrolling loop
        // in StoreTabIndex needs this to reach its tab.
        if (used > avail && i > FFirstTab) break;
        FLastShown = i;
    }
    FScroller->SetVisible(scroll);
    if (!scroll) return;
    const int strip = StripHeight();
    FScroller->SetErect(Vertical());
    const int across = (strip - ScrollerShort) / 2;
    switch (FTabPosition) {
    case TTabPosition::Top:
        FScroller->SetBounds(Width() - ScrollerGap - ScrollerLong, across, ScrollerLong, ScrollerShort);
        break;
    case TTabPosition::Bottom:
        FScroller->SetBounds(Width() - ScrollerGap - ScrollerLong, Height() - strip + across, ScrollerLong,
                             ScrollerShort);
        break;
    case TTabPosition::Left:
        FScroller->SetBounds(across, Height() - ScrollerGap - ScrollerLong, ScrollerShort, ScrollerLong);
        break;
    case TTabPosition::Right:
        FScroller->SetBounds(Width() - strip + across, Height() - ScrollerGap - ScrollerLong, ScrollerShort,
                             ScrollerLong);
        break;
    }
}

void TRuvCustomTabControl::SetFirstTab(int index) {
    const int count = FTabs.Count();
    if (index < 0 || index >= count || index == FFirstTab) return;
    // Scrolling on stops once the last tab fits.
    if (index > FFirstTab && FLastShown >= count - 1) return;
    FFirstTab = index;
    Layout();
    Invalidate();
}

RECT TRuvCustomTabControl::TabRect(int index) {
    // Tabs scrolled away get an empty rectangle, which no point can hit.
    if (index < FFirstTab || index > FLastShown) return RECT{};
    int pos = StripStart;
    for (int i = FFirstTab; i < index; ++i) pos += TabLength(i);
    const int len = TabLength(index), strip = StripHeight(), w = Width(), h = Height();
    RECT r{};
    // The two pixels left free at the outer edge are where Paint enlarges the selected tab.
    switch (FTabPosition) {
    case TTabPosition::Top: r = {pos, 2, pos + len, strip}; break;
    case TTabPosition::Bottom: r = {pos, h - strip, pos + len, h - 2}; break;
    case TTabPosition::Left: r = {2, pos, strip, pos + len}; break;
    case TTabPosition::Right: r = {w - strip, pos, w - 2, pos + len}; break;
    }
    return r;
}

int TRuvCustomTabControl::TabAt(POINT p) {
    for (int i = FFirstTab; i <= FLastShown; ++i) {
        RECT r = TabRect(i);
        if (::PtInRect(&r, p)) return i;
    }
    return -1;
}

RECT TRuvCustomTabControl::DisplayRect() {
    // Paint draws the page frame around this area, and AdjustClientRect takes the frame's width
    // off it for the children.
    RECT r{0, 0, Width(), Height()};
    const int strip = StripHeight();
    switch (FTabPosition) {
    case TTabPosition::Top: r.top += strip; break;
    case TTabPosition::Bottom: r.bottom -= strip; break;
    case TTabPosition::Left: r.left += strip; break;
    case TTabPosition::Right: r.right -= strip; break;
    }
    return r;
}

void TRuvCustomTabControl::AdjustClientRect(RECT& rect) {
    rect = DisplayRect();
    const int f = FrameWidth();
    ::InflateRect(&rect, -f, -f);
}

void TRuvCustomTabControl::StoreTabIndex(int index) {
    FTabIndex = index;
    // Scrolling back makes the tab the first one shown. Scrolling on moves one tab at a time until
    // it fits: with equal tabs, three fitting and 0 first, index 5 ends with tabs 3 to 5 shown.
    if (index >= 0 && (index < FFirstTab || index > FLastShown)) {
        if (index < FFirstTab)
            FFirstTab = index;
        else
            while (FFirstTab < index) {
                ++FFirstTab;
                Layout();
                if (FLastShown >= index) break;
            }
        // Needed after scrolling back, where FLastShown still belongs to the old first tab.
        Layout();
    }
    Invalidate();
}

void TRuvCustomTabControl::SetTabIndex(int index) {
    if (FTabs.Count() == 0 || index == FTabIndex || index < -1 || index >= FTabs.Count()) return;
    // CanChange runs while the old index is still in place; Changed runs once the new one is
    // stored. An index of -1 passes the test above and deselects.
    if (!CanChange(index)) return;
    StoreTabIndex(index);
    Changed();
}

bool TRuvCustomTabControl::CanChange(int newIndex) {
    bool allow = true;
    if (OnChanging) OnChanging(*this, newIndex, allow);
    return allow;
}

void TRuvCustomTabControl::Changed() {
    if (OnChange) OnChange(*this);
}

void TRuvCustomTabControl::SelectNextTab(bool forward) {
    const int count = FTabs.Count();
    if (count == 0) return;
    // Adding count keeps the remainder from going negative: with four tabs, back from 0 gives (0 -
    // 1 + 4) % 4 = 3.
    SetTabIndex(forward ? (FTabIndex + 1) % count : (FTabIndex - 1 + count) % count);
}

void TRuvCustomTabControl::SetTabPosition(TTabPosition position) {
    if (position == FTabPosition) return;
    FTabPosition = position;
    TabsChanged();
}

void TRuvCustomTabControl::SetStyle(TCtrlStyle style) {
    // With OwnerStyle cleared, StoresStyle reports any style other than btsHotFlat. FStyle.Style
    // is not assigned here; WndProc takes a new style through FStyle.Take.
    FStyle.OwnerStyle = false;
    NotifyStyleChange(*this, style);
}

void TRuvCustomTabControl::BoundsChanged() {
    TRuvCustomControl::BoundsChanged();
    Layout();
}

void TRuvCustomTabControl::FontChanged() {
    TRuvCustomControl::FontChanged();
    TabsChanged();
}

void TRuvCustomTabControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case CM_STYLECHANGE:
        PassStyleChange(*this, m);
        if (FStyle.Take(*this, m)) {
            // The scroller's arrows follow the strip.
            NotifyStyleChange(*FScroller, &IsOfStyleClass<TRuvSpinButton>, FStyle.Style);
            // Styles differ in frame width, so the strip's height and the page area may move.
            TabsChanged();
        }
        return;
    case CM_PAGEKEY:
        // Without tabs the message is left unanswered, its Result untouched.
        if (FTabs.Count() == 0) return;
        SelectNextTab(m.WParam != 0);
        m.Result = 1;
        return;
    }
    TRuvCustomControl::WndProc(m);
}

void TRuvCustomTabControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TRuvCustomControl::MouseDown(button, shift, x, y);
    if (button != TMouseButton::Left) return;
    const int tab = TabAt(POINT{x, y});
    if (tab < 0) return;
    // The focus moves before the tab does, so OnChanging and OnChange run with the strip already
    // focused where it can be.
    if (CanFocus() && !Focused()) SetFocus();
    SetTabIndex(tab);
}

bool TRuvCustomTabControl::WantsKey(WORD key) {
    return Vertical() ? key == VK_UP || key == VK_DOWN : key == VK_LEFT || key == VK_RIGHT;
}

void TRuvCustomTabControl::KeyDown(WORD& key, TShiftState shift) {
    TRuvCustomControl::KeyDown(key, shift);
    if (!WantsKey(key) || FTabs.Count() == 0) return;
    const bool forward = key == VK_RIGHT || key == VK_DOWN;
    // Arrows stop at the ends, unlike SelectNextTab: on the last of three tabs, right gives
    // clamp(3, 0, 2) = 2, which SetTabIndex ignores as equal.
    SetTabIndex(std::clamp(FTabIndex + (forward ? 1 : -1), 0, FTabs.Count() - 1));
    // The key is used up even when the selection did not move.
    key = 0;
}

bool TRuvCustomTabControl::DialogChar(wchar_t key) {
    for (int i = 0; i < FTabs.Count(); ++i)
        if (IsAccel(key, FTabs.Get(i)) && CanFocus()) {
            // The first matching caption wins, and the character counts as handled even if
            // OnChanging refuses the tab.
            SetTabIndex(i);
            return true;
        }
    return false;
}

// Draws the page frame first, then the shown tabs over it, as the selected tab must cover part of
// that frame. For each tab the order is background, border, joint with the page, picture, caption
// and focus rectangle.
void TRuvCustomTabControl::Paint() {
    TCanvas& c = Canvas();
    HDC dc = c.Handle();
    const TCtrlStyle s = FStyle.Style;
    RECT display = DisplayRect();
    const TColor line = s == TCtrlStyle::btsSimple ? RGBColor(128, 128, 128) : TColor(clBtnShadow);
    if (s == TCtrlStyle::bts3D)
        ::DrawEdge(dc, &display, EDGE_RAISED, BF_RECT);
    else if (s != TCtrlStyle::btsNone && s != TCtrlStyle::btsCustom) {
        c.Brush().SetColor(line);
        c.FrameRect(display);
    }
    if (FTabs.Count() == 0) return;
    const bool vertical = Vertical();
    FTabFont.Assign(Font());
    // The edges a raised tab gets: all but the one facing the page.
    UINT sides = 0;
    switch (FTabPosition) {
    case TTabPosition::Top: sides = BF_LEFT | BF_TOP | BF_RIGHT; break;
    case TTabPosition::Bottom: sides = BF_LEFT | BF_BOTTOM | BF_RIGHT; break;
    case TTabPosition::Left: sides = BF_LEFT | BF_TOP | BF_BOTTOM; break;
    case TTabPosition::Right: sides = BF_RIGHT | BF_TOP | BF_BOTTOM; break;
    }
    for (int i = FFirstTab; i <= FLastShown; ++i) {
        RECT r = TabRect(i);
        const bool selected = i == FTabIndex;
        if (selected) {
            // Two pixels larger, and open towards the page.
            ::InflateRect(&r, vertical ? 0 : 2, vertical ? 2 : 0);
            switch (FTabPosition) {
            case TTabPosition::Top: r.top -= 2, r.bottom += 1; break;
            case TTabPosition::Bottom: r.bottom += 2, r.top -= 1; break;
            case TTabPosition::Left: r.left -= 2, r.right += 1; break;
            case TTabPosition::Right: r.right += 2, r.left -= 1; break;
            }
            // The fill covers what the enlarged tab overlaps: the edge of the tab before it and
            // the start of the page frame.
            c.Brush().SetColor(Color());
            c.FillRect(r);
        }
        if (s == TCtrlStyle::bts3D) {
            RECT e = r;
            ::DrawEdge(dc, &e, EDGE_RAISED, sides | BF_SOFT);
        } else if (s != TCtrlStyle::btsNone && (selected || s == TCtrlStyle::btsFlat)) {
            c.Pen().SetColor(line);
            const POINT corners[4] = {
                {r.left, r.bottom - 1}, {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}};
            switch (FTabPosition) {
            case TTabPosition::Top: c.Polyline(std::span(corners, 4)); break;
            case TTabPosition::Bottom: {
                // The last point lies one pixel further on because GDI's Polyline leaves its end
                // point unpainted.
                const POINT p[4] = {
                    {r.left, r.top}, {r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, {r.right - 1, r.top - 1}};
                c.Polyline(p);
                break;
            }
            case TTabPosition::Left: {
                const POINT p[4] = {
                    {r.right - 1, r.top}, {r.left, r.top}, {r.left, r.bottom - 1}, {r.right, r.bottom - 1}};
                c.Polyline(p);
                break;
            }
            case TTabPosition::Right: {
                const POINT p[4] = {
                    {r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left - 1, r.bottom - 1}};
                c.Polyline(p);
                break;
            }
            }
        } else if (s != TCtrlStyle::btsNone && i < FLastShown && i + 1 != FTabIndex) {
            // Unselected tabs of the simple styles are parted by a short line.
            c.Pen().SetColor(line);
            if (vertical)
                c.MoveTo(r.left + 3, r.bottom - 1), c.LineTo(r.right - 3, r.bottom - 1);
            else
                c.MoveTo(r.right - 1, r.top + 3), c.LineTo(r.right - 1, r.bottom - 3);
        }
        if (selected && s != TCtrlStyle::btsNone) {
            // The selected tab opens into its page: the page frame is wiped where the tab meets it.
            const int f = FrameWidth(), in = s == TCtrlStyle::bts3D ? 2 : 1;
            RECT joint{};
            switch (FTabPosition) {
            case TTabPosition::Top: joint = {r.left + in, display.top, r.right - in, display.top + f}; break;
            case TTabPosition::Bottom: joint = {r.left + in, display.bottom - f, r.right - in, display.bottom}; break;
            case TTabPosition::Left: joint = {display.left, r.top + in, display.left + f, r.bottom - in}; break;
            case TTabPosition::Right: joint = {display.right - f, r.top + in, display.right, r.bottom - in}; break;
            }
            c.Brush().SetColor(Color());
            c.FillRect(joint);
        }
        const bool grey = !selected && (s == TCtrlStyle::btsSimple || s == TCtrlStyle::btsHotFlat);
        c.Font().Assign(FTabFont);
        c.Font().SetColor(!Enabled() || grey ? TColor(clGrayText) : Font().Color());
        c.Brush().SetStyle(TBrushStyle::Clear);
        const String caption = FTabs.Get(i);
        // Taking the picture's room off r centres the caption, and the focus rectangle, in what is
        // left. On the left side the picture stands at the bottom, because the caption there reads
        // upwards.
        if (const int image = FImages ? ImageIndexOf(i) : -1; image >= 0) {
            const SIZE size = ImageSize();
            int x, y;
            if (!vertical)
                x = r.left + Margin, y = (r.top + r.bottom - size.cy) / 2, r.left += size.cx + Margin;
            else if (FTabPosition == TTabPosition::Left)
                x = (r.left + r.right - size.cx) / 2, y = r.bottom - Margin - size.cy, r.bottom -= size.cy + Margin;
            else
                x = (r.left + r.right - size.cx) / 2, y = r.top + Margin, r.top += size.cy + Margin;
            ImageList_Draw(FImages, image, dc, x, y, ILD_TRANSPARENT);
        }
        if (!vertical) {
            RECT t = r;
            c.DrawText(caption, t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        } else {
            PaintSideCaption(dc, caption, r, !Enabled() || grey ? TColor(clGrayText) : Font().Color());
        }
        // The fills for later tabs need a solid brush again.
        c.Brush().SetStyle(TBrushStyle::Solid);
        if (selected && Focused()) {
            RECT f = r;
            ::InflateRect(&f, -3, -3);
            ::SetTextColor(dc, ColorToRGB(clBtnText));
            ::SetBkColor(dc, ColorToRGB(Color()));
            ::DrawFocusRect(dc, &f);
        }
    }
}

// Side tabs write along their length. The caption is drawn level into a bitmap and turned into the
// tab a quarter turn: a rotated font places its glyphs by the font's own cell, which cuts them off
// across a narrow tab.
void TRuvCustomTabControl::PaintSideCaption(HDC dc, StringView caption, const RECT& r, TColor color) {
    const String plain = WithoutAccel(caption);
    const SIZE ext = TextSize(caption);
    const int w = ext.cx, h = ext.cy;
    if (w <= 0 || h <= 0) return;
    // Level: w by h pixels, top-down 32-bit rows.
    BITMAPINFO level{};
    // The negative height makes row 0 the top one, so pixel (x, y) is at y * w + x; 32-bit rows
    // carry no padding.
    level.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* levelBits = nullptr;
    HBITMAP source = ::CreateDIBSection(dc, &level, DIB_RGB_COLORS, &levelBits, nullptr, 0);
    if (!source) return;
    HDC mem = ::CreateCompatibleDC(dc);
    HGDIOBJ oldBitmap = ::SelectObject(mem, source);
    HGDIOBJ oldFont = ::SelectObject(mem, Font().Handle());
    RECT all{0, 0, w, h};
    HBRUSH back = ::CreateSolidBrush(ColorToRGB(Color()));
    ::FillRect(mem, &all, back);
    ::DeleteObject(back);
    ::SetBkMode(mem, TRANSPARENT);
    ::SetTextColor(mem, ColorToRGB(color));
    ::TextOutW(mem, 0, 0, plain.c_str(), int(plain.size()));
    ::GdiFlush();
    // Turned: h by w pixels.
    std::vector<uint32_t> turned(size_t(w) * size_t(h));
    // The bits may be read directly only after GdiFlush, since GDI can batch its drawing.
    const auto* from = static_cast<const uint32_t*>(levelBits);
    const bool left = FTabPosition == TTabPosition::Left;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Left: a quarter turn anticlockwise, reading upwards; right: clockwise, reading downwards.
            const int tx = left ? y : h - 1 - y, ty = left ? w - 1 - x : x;
            turned[size_t(ty) * size_t(h) + size_t(tx)] = from[size_t(y) * size_t(w) + size_t(x)];
        }
    BITMAPINFO upright{};
    upright.bmiHeader = {sizeof(BITMAPINFOHEADER), h, -w, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    // Centres the turned caption, which is h wide and w high. An odd spare pixel goes to opposite
    // sides: 20 across with h = 13 starts at 3 on the left side and at 4 on the right.
    const int x0 = (r.left + r.right - h + (left ? 0 : 1)) / 2, y0 = (r.top + r.bottom - w) / 2;
    ::SetDIBitsToDevice(dc, x0, y0, DWORD(h), DWORD(w), 0, 0, 0, UINT(w), turned.data(), &upright, DIB_RGB_COLORS);
    ::SelectObject(mem, oldFont);
    ::SelectObject(mem, oldBitmap);
    ::DeleteObject(source);
    ::DeleteDC(mem);
}
