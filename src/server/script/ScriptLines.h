// How one line of a mapping script reads: "Export(n)=expression", "Filter=condition", or invalid.
#pragma once

#include "runtime/String.h"

struct TScriptLine {
    enum TKind { Invalid, Mapping, Filter } Kind = Invalid;
    int32_t Index = 0;   // of the export field, for a mapping
    AnsiString Formula;  // what the parser compiles: SetExport(...) for a mapping, the condition for a filter
    int32_t Source = -1; // for a mapping that is a plain "Import(n)", the import field n that it copies
};

// `line` is trimmed already and not empty.
TScriptLine ReadScriptLine(AnsiView line);
