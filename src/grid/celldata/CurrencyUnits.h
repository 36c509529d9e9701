// The currency units that a currency cell names by its unit index (1 to 9; 0 is no unit). The
// accounting digit columns put the sign of the same index left of the highest digit.
#pragma once

#include "runtime/String.h"

struct TCurrencyUnit {
    const wchar_t* Name;  // "CNY"
    const wchar_t* Title; // "人民币元"
    const wchar_t* Sign;  // "￥"
};

inline constexpr int CurrencyUnitCount = 9;

// Nil for 0 and for the indexes that name no unit (negative, 10 and above).
const TCurrencyUnit* CurrencyUnit(int UnitIndex);
// The unit's sign or title; empty when the index names no unit.
String CurrencyUnitSign(int UnitIndex);
String CurrencyUnitTitle(int UnitIndex);
// The index of the unit with this title (exact match), 0 when none has it.
int CurrencyUnitOfTitle(StringView Title);
