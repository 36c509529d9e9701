// The column names of a text file, by 0-based column. A column without a name answers its default
// name ("列(1)" ...). Titles read from a file line are used without their surrounding blanks.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/String.h"

class TColumnTitles {
public:
    explicit TColumnTitles(bool trimmed) : FTrimmed(trimmed) {}

    std::vector<AnsiString>& Items() noexcept { return FItems; }
    const std::vector<AnsiString>& Items() const noexcept { return FItems; }
    AnsiString Get(int32_t index) const;
    // A negative column is ignored; the list grows to hold the column.
    void Set(int32_t index, AnsiView title);
    // The column named `name` (by title without regard to case, else by default name); -1 if none.
    int32_t Find(AnsiView name) const;

private:
    AnsiView Title(size_t i) const;

    std::vector<AnsiString> FItems;
    bool FTrimmed;
};
