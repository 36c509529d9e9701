// Chinese numerals and spreadsheet column letters.
//
// DigitSet 0 is the ordinary set (○ 一 二 ... 九, units 十 百 千), 1 the financial set (零 壹 贰 ...
// 玖, units 拾 佰 仟). Groups of four digits take the words 万 and 亿; negatives are written "(负)".
#pragma once

#include <cstdint>

#include "runtime/String.h"

// Digit mode (unitMode false) writes one character per digit: 105 gives 一○五. Unit mode writes
// units and group words: 10100 gives 一万○一百.
String IntToChinese(bool unitMode, int digitSet, int64_t value);
// The integer part as IntToChinese, then "点" and the decimals in digit mode. digits > 0 rounds the
// fraction to that many places (carrying into the integer part); digits < 0 writes up to 8 places
// without trailing zeros; 0 writes no fraction.
String FloatToChinese(int digits, bool unitMode, int digitSet, double value);
// The Arabic number text of a Chinese numeral; s unchanged when it holds no Chinese digit or unit.
// An unreadable character raises EConvertError with its position.
String ChineseToNumText(StringView s);
// 1 -> A, 26 -> Z, 27 -> AA, 256 -> IV; empty for 0 or less.
String ColIndexToName(int index);
