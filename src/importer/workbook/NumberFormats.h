// Which cell formats show a number as a date or a time: the built-in ones by their number, written
// ones by their letters outside quoted text, brackets and escapes.
#pragma once

#include <cstdint>

#include "runtime/String.h"

enum class TDateKind : uint8_t {
    None,     // a plain number
    Date,     // only a date: the time of day is not shown
    Time,     // only a time of day
    DateTime, // both
};

// A format that the workbook wrote for itself, given by its text.
TDateKind DateKindOfFormat(StringView format);
// A built-in format number that the workbook did not write out (Chinese system formats included).
TDateKind DateKindOfBuiltIn(uint16_t formatIndex);
