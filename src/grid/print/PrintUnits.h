// Conversions between hundredths of a millimetre and the units a page is measured in. Rounding is to
// the nearest integer, halves to even.
#pragma once

enum TMeasureKind : int { mkMillimetre = 0, mkInch = 1, mkPixel = 2 };

// Value in hundredths of a millimetre into millimetres, inches or pixels at Dpi and Zoom (percent).
double ConvertFromUnit(double Value, int Dpi, int Kind, int Zoom);
// X in millimetres, inches or pixels back into hundredths of a millimetre.
int ConvertToUnit(int Dpi, int Kind, int Zoom, double X);

// Tenths of a millimetre as pixels at 96 dpi, the unit of the usable page extents.
int TenthsMmToScreenPixels(int Tenths);
// Device pixels as tenths of a millimetre at the device's resolution.
int DevicePixelsToTenthsMm(int Pixels, int Dpi);
