#include "runtime/FormatSettings.h"

#include "runtime/Windows.h"

namespace {
const wchar_t* const englishMonths[12] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                          L"July",    L"August",   L"September", L"October", L"November", L"December"};
const wchar_t* const englishDays[7] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                       L"Thursday", L"Friday", L"Saturday"};

String LocaleText(LCID locale, LCTYPE type, StringView fallback) {
    wchar_t buffer[256];
    const int n = ::GetLocaleInfoW(locale, type, buffer, 256);
    return n > 1 ? String(buffer, size_t(n - 1)) : String(fallback);
}

// A locale picture ("yyyy/M/d", "H:mm:ss tt") in FormatDateTime's letters: the locale's separator
// becomes "/" or ":", "tt" the AM/PM marker, and quoted text stays as it is.
String ConvertPicture(StringView picture, StringView separator, wchar_t placeholder) {
    String result;
    for (size_t i = 0; i < picture.size();) {
        const wchar_t c = picture[i];
        if (c == L'\'' || c == L'"') {
            const size_t end = picture.find(c, i + 1);
            const size_t stop = end == StringView::npos ? picture.size() : end + 1;
            result.append(picture.substr(i, stop - i));
            i = stop;
        } else if (!separator.empty() && picture.substr(i, separator.size()) == separator) {
            result += placeholder;
            i += separator.size();
        } else if (c == L't') {
            result += L"AMPM";
            while (i < picture.size() && picture[i] == L't') ++i;
        } else if (c == L'g') { // era: not shown
            while (i < picture.size() && picture[i] == L'g') ++i;
        } else {
            result += c == L'M' ? L'm' : c == L'H' ? L'h' : c;
            ++i;
        }
    }
    return result;
}

wchar_t FirstChar(const String& s, wchar_t fallback) { return s.empty() ? fallback : s[0]; }

TFormatSettings& UserSettings() {
    static TFormatSettings settings = TFormatSettings::FromLocale(LOCALE_USER_DEFAULT);
    return settings;
}
} // namespace

TFormatSettings::TFormatSettings() {
    for (int i = 0; i < 12; ++i) LongMonthNames[i] = englishMonths[i], ShortMonthNames[i] = String(englishMonths[i], 3);
    for (int i = 0; i < 7; ++i) LongDayNames[i] = englishDays[i], ShortDayNames[i] = String(englishDays[i], 3);
}

TFormatSettings TFormatSettings::FromLocale(unsigned long locale) {
    TFormatSettings s;
    const LCID lcid = LCID(locale);
    s.DecimalSeparator = FirstChar(LocaleText(lcid, LOCALE_SDECIMAL, L"."), L'.');
    s.ThousandSeparator = FirstChar(LocaleText(lcid, LOCALE_STHOUSAND, L","), L',');
    const String dateSep = LocaleText(lcid, LOCALE_SDATE, L"/");
    const String timeSep = LocaleText(lcid, LOCALE_STIME, L":");
    s.DateSeparator = FirstChar(dateSep, L'/');
    s.TimeSeparator = FirstChar(timeSep, L':');
    s.ShortDateFormat = ConvertPicture(LocaleText(lcid, LOCALE_SSHORTDATE, L"yyyy/M/d"), dateSep, L'/');
    s.LongDateFormat = ConvertPicture(LocaleText(lcid, LOCALE_SLONGDATE, L"yyyy/M/d"), dateSep, L'/');
    s.LongTimeFormat = ConvertPicture(LocaleText(lcid, LOCALE_STIMEFORMAT, L"H:mm:ss"), timeSep, L':');
    s.ShortTimeFormat = ConvertPicture(LocaleText(lcid, LOCALE_SSHORTTIME, L"H:mm"), timeSep, L':');
    s.TimeAMString = LocaleText(lcid, LOCALE_S1159, L"AM");
    s.TimePMString = LocaleText(lcid, LOCALE_S2359, L"PM");
    for (int i = 0; i < 12; ++i) {
        s.LongMonthNames[i] = LocaleText(lcid, LOCALE_SMONTHNAME1 + LCTYPE(i), s.LongMonthNames[i]);
        s.ShortMonthNames[i] = LocaleText(lcid, LOCALE_SABBREVMONTHNAME1 + LCTYPE(i), s.ShortMonthNames[i]);
    }
    // The locale counts days from Monday (LOCALE_SDAYNAME1); our tables from Sunday.
    for (int i = 0; i < 7; ++i) {
        const LCTYPE offset = LCTYPE((i + 6) % 7);
        s.LongDayNames[i] = LocaleText(lcid, LOCALE_SDAYNAME1 + offset, s.LongDayNames[i]);
        s.ShortDayNames[i] = LocaleText(lcid, LOCALE_SABBREVDAYNAME1 + offset, s.ShortDayNames[i]);
    }
    return s;
}

const TFormatSettings& FormatSettings() { return UserSettings(); }

void SetTwoDigitYearCenturyWindow(int window) { UserSettings().TwoDigitYearCenturyWindow = window; }
