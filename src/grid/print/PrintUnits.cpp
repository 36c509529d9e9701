/*
 * Converts page lengths through the inch, 2540 hundredths or 254 tenths of a millimetre; results
 * in pixels and stored lengths are whole numbers, while millimetres and inches keep their
 * fraction.
 */
#include "grid/print/PrintUnits.h"

#include <cmath>

namespace {
// The default rounding mode of the processor rounds halves to even.
int RoundEven(double value) { return int(std::nearbyint(value)); }
} // namespace

double ConvertFromUnit(double Value, int Dpi, int Kind, int Zoom) {
    switch (Kind) {
    case mkMillimetre: return Value / 100;
    case mkInch: return Value / 2540;
    // At 96 dpi and 200 percent, 2540 gives 25.4 * 96 * 200 / 2540 = 192 pixels.
    default: return RoundEven(Value / 100 * Dpi * Zoom / 2540);
    }
}

int ConvertToUnit(int Dpi, int Kind, int Zoom, double X) {
    switch (Kind) {
    case mkMillimetre: return RoundEven(X * 100);
    case mkInch: return RoundEven(X * 2540);
    default: {
        const double perInch = double(Dpi) * Zoom / 100;
        // A zero Dpi or Zoom gives 0 instead of a division by zero.
        return perInch > 0 ? RoundEven(X * 2540 / perInch) : 0;
    }
    }
}

int TenthsMmToScreenPixels(int Tenths) { return RoundEven(Tenths * 0.37795275590551181104); }

int DevicePixelsToTenthsMm(int Pixels, int Dpi) { return Dpi > 0 ? RoundEven(double(Pixels) * 254 / Dpi) : 0; }
