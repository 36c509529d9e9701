// Text forms of floating-point numbers in the user's locale (or given settings).
#pragma once

#include "runtime/FormatSettings.h"
#include "runtime/String.h"

enum class TFloatFormat {
    General,  // shortest of fixed and scientific; trailing zeros dropped
    Exponent, // d.dddE+dd with `precision` digits and at least `digits` exponent digits
    Fixed,    // `digits` decimals
    Number,   // as Fixed, with thousands separators
};

// `precision` is the count of significant digits (1 .. 18). A value too large for Fixed or Number
// (more integer digits than `precision`) is shown in the General form.
String FloatToStrF(long double value, TFloatFormat format, int precision, int digits,
                   const TFormatSettings& fs = FormatSettings());

// The shortest general form with 15 significant digits: 0.1, 1E15, 1E-5, 1.23456789012346E17.
// Scientific from 1E15 up and below 1E-4; a negative zero is "0".
String FloatToStr(long double value, const TFormatSettings& fs = FormatSettings());

// A currency amount: rounded to 4 decimals, trailing zeros dropped, never in exponent form.
String CurrToStr(long double value, const TFormatSettings& fs = FormatSettings());

// A format of digit placeholders and literal text, in up to three sections for positive, negative
// and zero values ("#,##0.00;(#,##0.00);-"): "0" a digit always shown, "#" a digit shown when
// significant, "." the decimal separator, "," anywhere in the integer part thousands separators,
// "E+00" "E-0" "e+0" an exponent, '...' and "..." quoted text. An empty format gives FloatToStr.
String FormatFloat(StringView format, long double value, const TFormatSettings& fs = FormatSettings());

// Blanks around the number, an optional sign, digits with the decimal separator, an optional
// exponent; nothing else. StrToFloat raises EConvertError naming the text.
bool TryStrToFloat(StringView s, long double& value, const TFormatSettings& fs = FormatSettings()) noexcept;
long double StrToFloat(StringView s, const TFormatSettings& fs = FormatSettings());
bool TryStrToFloat(StringView s, double& value, const TFormatSettings& fs = FormatSettings()) noexcept;
