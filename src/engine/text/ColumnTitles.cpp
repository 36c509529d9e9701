#include "engine/text/ColumnTitles.h"

#include "engine/framework/StrProc.h"
#include "engine/text/Separators.h"
#include "runtime/Windows.h"

AnsiView TColumnTitles::Title(size_t i) const { return FTrimmed ? TrimBytes(FItems[i]) : AnsiView(FItems[i]); }

AnsiString TColumnTitles::Get(int32_t index) const {
    if (index >= 0 && size_t(index) < FItems.size()) {
        const AnsiView title = Title(size_t(index));
        if (!title.empty()) return AnsiString(title);
    }
    return DefaultColumnName(index + 1);
}

void TColumnTitles::Set(int32_t index, AnsiView title) {
    if (index < 0) return;
    if (size_t(index) >= FItems.size()) FItems.resize(size_t(index) + 1);
    FItems[size_t(index)] = title;
}

int32_t TColumnTitles::Find(AnsiView name) const {
    for (size_t i = 0; i < FItems.size(); ++i) {
        const AnsiView title = Title(i);
        if (::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, title.data(), int(title.size()), name.data(),
                             int(name.size())) == CSTR_EQUAL)
            return int32_t(i);
    }
    int32_t index;
    return ParseDefaultColumnName(name, index) ? index : -1;
}
