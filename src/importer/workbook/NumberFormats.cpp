#include "importer/workbook/NumberFormats.h"

TDateKind DateKindOfFormat(StringView format) {
    // The date and time letters of the first section, in order, one per run of the same letter.
    String letters;
    for (size_t i = 0; i < format.size(); ++i) {
        const wchar_t c = format[i];
        if (c == L'"' || c == L'[') {
            const size_t close = format.find(c == L'"' ? L'"' : L']', i + 1);
            if (close == StringView::npos) break;
            i = close;
            continue;
        }
        if (c == L'\\' || c == L'_' || c == L'*') {
            ++i; // the next character is literal, or the width or fill of padding
            continue;
        }
        if (c == L';') break;
        if (c == L'A' || c == L'a') { // the markers AM/PM and A/P, whose M is no month
            const auto marker = [&](StringView m) {
                if (format.size() - i < m.size()) return false;
                for (size_t k = 0; k < m.size(); ++k)
                    if ((format[i + k] | 0x20) != m[k]) return false;
                return true;
            };
            if (marker(L"am/pm"))
                i += 4;
            else if (marker(L"a/p"))
                i += 2;
            continue;
        }
        const wchar_t l = c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c;
        if (l != L'y' && l != L'm' && l != L'd' && l != L'h' && l != L's') continue;
        if (letters.empty() || letters.back() != l || (i > 0 && format[i - 1] != c)) letters += l;
    }
    bool date = false, time = false;
    for (size_t i = 0; i < letters.size(); ++i) {
        switch (letters[i]) {
        case L'y':
        case L'd': date = true; break;
        case L'h':
        case L's': time = true; break;
        case L'm': // a minute right after an hour or right before a second, else a month
            if ((i > 0 && letters[i - 1] == L'h') || (i + 1 < letters.size() && letters[i + 1] == L's'))
                time = true;
            else
                date = true;
            break;
        }
    }
    return date && time ? TDateKind::DateTime : date ? TDateKind::Date : time ? TDateKind::Time : TDateKind::None;
}

TDateKind DateKindOfBuiltIn(uint16_t formatIndex) {
    switch (formatIndex) {
    case 14:
    case 15:
    case 16:
    case 17: return TDateKind::Date; // m/d/yy, d-mmm-yy, d-mmm, mmm-yy
    case 18:
    case 19:
    case 20:
    case 21: return TDateKind::Time;     // h:mm AM/PM, h:mm:ss AM/PM, h:mm, h:mm:ss
    case 22: return TDateKind::DateTime; // m/d/yy h:mm
    case 45:
    case 46:
    case 47:
        return TDateKind::Time; // mm:ss, [h]:mm:ss, mm:ss.0
    // The Chinese system's own: 年月, 月日, 年月日 and 时分秒 forms.
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 34:
    case 35:
    case 36:
    case 50:
    case 51:
    case 52:
    case 53:
    case 54:
    case 57:
    case 58: return TDateKind::Date;
    case 32:
    case 33:
    case 55:
    case 56: return TDateKind::Time;
    default: return TDateKind::None;
    }
}
