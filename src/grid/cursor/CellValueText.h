// The typed values a cell cursor reads from and writes to a cell's stored text. A text that does
// not read as the type gives 0; thousands separators are allowed in numbers.
#pragma once

#include "grid/api/GridTypes.h"
#include "runtime/DateTime.h"
#include "runtime/String.h"

int TextAsInteger(const String& Text);
double TextAsFloat(const String& Text);
TCurrency TextAsCurrency(const String& Text);
TDateTime TextAsDate(const String& Text);
TDateTime TextAsTime(const String& Text);
TDateTime TextAsDateTime(const String& Text);
// False for the empty text, "0", "F", "FALSE", "否" and "假" (any case); true for every other.
bool TextAsBoolean(const String& Text);

// Dates are written in the short form: the long one of some locales ("2024年3月9日") cannot be read
// back by the date reader.
String DateAsText(TDateTime Value);
String TimeAsText(TDateTime Value);
String DateTimeAsText(TDateTime Value);
