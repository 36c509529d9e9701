// Code page 936 conversions: the one encoding of the strings of our binary formats, whatever the
// system's ANSI code page is.
#pragma once

#include "runtime/String.h"

String GBKToUnicode(AnsiView bytes);
// count <= 0: up to the first NUL.
String GBKBufToUnicode(const char* buffer, int count);
AnsiString UnicodeToGBK(StringView text);
// count <= 0: up to the first NUL.
AnsiString UnicodeBufToGBK(const wchar_t* buffer, int count);
