/*
 * Thin adapters that convert ANSI text to the run-time library's strings and back around its
 * number, date and comparison routines.
 */
#include "server/formula/FormulaRuntime.h"

#include "runtime/NumText.h"
#include "runtime/Windows.h"

namespace formula {

AnsiString FloatToText(long double value) { return ToAnsi(FloatToStr(value)); }

AnsiString ShortDateText(double date) { return ToAnsi(DateToStr(date)); }

AnsiString FormatDateText(AnsiView format, double date) { return ToAnsi(FormatDateTime(FromAnsi(format), date)); }

bool ReadDate(AnsiView text, AnsiView format, char separator, double& date) {
    // A local copy, so the changed format and separator do not affect other users of the global
    // settings.
    TFormatSettings fs = FormatSettings();
    if (!format.empty()) fs.ShortDateFormat = FromAnsi(format);
    if (separator) fs.DateSeparator = wchar_t(separator);
    double value = 0;
    if (!TryStrToDate(FromAnsi(text), value, fs)) return false;
    // The caller's date is written only on success.
    date = value;
    return true;
}

int CompareTextAnsi(AnsiView a, AnsiView b) {
    const int r =
        ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), int(a.size()), b.data(), int(b.size()));
    // CompareStringA answers 1, 2 or 3, and taking away CSTR_EQUAL (2) makes that -1, 0 or 1. Its
    // failure value 0 is reported as equal instead of becoming -2.
    return r == 0 ? 0 : r - CSTR_EQUAL;
}

} // namespace formula
