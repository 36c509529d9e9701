/*
 * Turns the desktop's latest two-digit year into a window counted back from the current year:
 * ReadTwoDigitYearWindow fetches the text, TwoDigitYearWindowFromMax checks and converts it, and a
 * positive window is applied.
 */
#include "grid/calendar/TwoDigitYears.h"

#include "runtime/DateTime.h"
#include "runtime/Windows.h"

bool TwoDigitYearWindowFromMax(StringView maxYear, int currentYear, int& window) {
    if (maxYear.size() != 4) return false;
    int max = 0;
    for (wchar_t c : maxYear) {
        if (c < L'0' || c > L'9') return false;
        max = max * 10 + (c - L'0');
    }
    // The 100 years end at `max`, so they begin 99 years before it.
    const int w = currentYear - (max - 99);
    // 2049 seen from 2024 gives 2024 - 1950 = 74; 2123 gives 0 and is refused, leaving window
    // untouched.
    if (w <= 0) return false;
    window = w;
    return true;
}

void ReadTwoDigitYearWindow() {
    wchar_t text[16] = {};
    DWORD size = sizeof text - sizeof(wchar_t), type = 0;
    HKEY key;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\International\\Calendars\\TwoDigitYearMax", 0,
                        KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return;
    const LONG r = ::RegQueryValueExW(key, L"1", nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
    ::RegCloseKey(key);
    if (r != ERROR_SUCCESS || type != REG_SZ) return;
    // The size of a registry string may include its terminating zeros, which would fail the test
    // for four characters.
    String value(text, size / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    int year, month, day, window;
    DecodeDate(Date(), year, month, day);
    if (TwoDigitYearWindowFromMax(value, year, window)) SetTwoDigitYearCenturyWindow(window);
}
