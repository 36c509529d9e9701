// Colours: 32-bit values $BBGGRR. A high byte of 0xFF marks a system colour, whose low byte is the
// index for GetSysColor; clNone and clDefault are markers, never drawn as they stand.
#pragma once

#include <cstdint>

#include "runtime/Windows.h"

using TColor = uint32_t;

// The mark fills the whole high byte, so an index OR-ed into it stays readable in the low byte:
// COLOR_WINDOW is 5, so clWindow is 0xFF000005.
inline constexpr TColor SystemColorBit = 0xFF000000;

// These values hold an index, not a colour, so they go through ColorToRGB before GDI can use them.
// The lookup happens at that call, so a changed system colour shows from the next conversion on.
inline constexpr TColor clScrollBar = SystemColorBit | COLOR_SCROLLBAR;
inline constexpr TColor clBackground = SystemColorBit | COLOR_BACKGROUND;
inline constexpr TColor clActiveCaption = SystemColorBit | COLOR_ACTIVECAPTION;
inline constexpr TColor clInactiveCaption = SystemColorBit | COLOR_INACTIVECAPTION;
inline constexpr TColor clMenu = SystemColorBit | COLOR_MENU;
inline constexpr TColor clWindow = SystemColorBit | COLOR_WINDOW;
inline constexpr TColor clWindowFrame = SystemColorBit | COLOR_WINDOWFRAME;
inline constexpr TColor clMenuText = SystemColorBit | COLOR_MENUTEXT;
inline constexpr TColor clWindowText = SystemColorBit | COLOR_WINDOWTEXT;
inline constexpr TColor clCaptionText = SystemColorBit | COLOR_CAPTIONTEXT;
inline constexpr TColor clAppWorkSpace = SystemColorBit | COLOR_APPWORKSPACE;
inline constexpr TColor clHighlight = SystemColorBit | COLOR_HIGHLIGHT;
inline constexpr TColor clHighlightText = SystemColorBit | COLOR_HIGHLIGHTTEXT;
inline constexpr TColor clBtnFace = SystemColorBit | COLOR_BTNFACE;
inline constexpr TColor clBtnShadow = SystemColorBit | COLOR_BTNSHADOW;
inline constexpr TColor clGrayText = SystemColorBit | COLOR_GRAYTEXT;
inline constexpr TColor clBtnText = SystemColorBit | COLOR_BTNTEXT;
inline constexpr TColor clBtnHighlight = SystemColorBit | COLOR_BTNHIGHLIGHT;
inline constexpr TColor cl3DDkShadow = SystemColorBit | COLOR_3DDKSHADOW;
inline constexpr TColor cl3DLight = SystemColorBit | COLOR_3DLIGHT;
inline constexpr TColor clInfoText = SystemColorBit | COLOR_INFOTEXT;
inline constexpr TColor clInfoBk = SystemColorBit | COLOR_INFOBK;

// Red sits in the low byte, as in a COLORREF: clMaroon (0x000080) is red 128, clNavy (0x800000) is
// blue 128.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
// Test for this marker before converting: ColorToRGB cuts it to 0xFFFFFF, the same value as
// clWhite.
inline constexpr TColor clNone = 0x1FFFFFFF;
// ColorToRGB would turn this one into 0, which is black.
inline constexpr TColor clDefault = 0x20000000;

// Compares the whole high byte, because clNone and clDefault have some of its bits set too.
inline constexpr bool IsSystemColor(TColor c) { return (c & 0xFF000000) == SystemColorBit; }

// The RGB value that a colour shows now: a system colour is looked up, a marker keeps its low bytes.
inline TColor ColorToRGB(TColor c) { return IsSystemColor(c) ? ::GetSysColor(int(c & 0xFF)) : c & 0xFFFFFF; }

// Each channel is cut to 8 bits, so 256 becomes 0 instead of spilling into the next one.
// RGBColor(255, 128, 0) gives 0x0080FF, and the high byte stays 0.
inline constexpr TColor RGBColor(unsigned r, unsigned g, unsigned b) {
    return TColor((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
