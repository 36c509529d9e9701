// Names of separators as the user sees them and the option strings store them, column names, column
// positions as text, and the comma text of title lists.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/String.h"

// The separator of a name, or the text itself when it names none.
AnsiString NameToSeparator(AnsiView text);
// The name of a separator, or the separator itself when it has none; the empty separator is "<无>".
AnsiString SeparatorToName(AnsiView separator);
void ForEachSeparatorName(const std::function<void(const AnsiString& name)>& visit);

// "列(%d)" with the 1-based column number.
AnsiString DefaultColumnName(int32_t number);
// The 0-based index that a default column name stands for; false when the text is none.
bool ParseDefaultColumnName(AnsiView text, int32_t& index);

AnsiString PositionsToText(const std::vector<int32_t>& positions);
std::vector<int32_t> TextToPositions(AnsiView text);

// The platform's comma text of a list: items separated by ","; an item holding a blank, a comma or a
// quote is enclosed in double quotes with its quotes doubled.
AnsiString ToCommaText(const std::vector<AnsiString>& items);
std::vector<AnsiString> FromCommaText(AnsiView text);
