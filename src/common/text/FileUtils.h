// Files, folders, temporary names and registry reads.
#pragma once

#include "runtime/String.h"
#include "runtime/Windows.h"

bool FileExistsEx(StringView path);
bool DirectoryExistsEx(StringView path);
String AddBackslash(StringView s);
// The system's temporary folder, with its trailing "\".
String GetTempFolder();
// A name that nothing exists under yet: folder (or the temporary folder), prefix, the time as
// hhmmsszzz, ext; the time part is stepped while the name is taken. Creates nothing.
String NewTempFileName(StringView folder, StringView ext, StringView prefix);
// True when the key opens (it is never created) and the value exists; Value is then its text.
bool RegReadString(HKEY rootKey, StringView keyPath, StringView valueName, String& value);
// RegReadString, with the value emptied on failure.
bool RegReadStringDef(HKEY rootKey, StringView keyPath, StringView valueName, String& value);
