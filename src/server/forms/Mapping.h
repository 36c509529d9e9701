// The mapping sheet's content and the script lines it stands for: the filter condition and one
// expression per export field, matched to the fields by position.
#pragma once

#include <vector>

#include "runtime/String.h"

struct TMapping {
    String Filter;
    std::vector<String> Expressions; // one per export field, in field order; empty: no line

    // Reads "Filter=…" and "Export(n)=…" lines (any letter case) of a script into a mapping of
    // `fieldCount` fields; lines for other fields, and other lines, are left out.
    static TMapping FromScript(StringView script, int fieldCount);
    // The lines of the mapping: "Filter=…" first when there is a condition, then "Export(n)=…" for
    // every field with an expression, each line ended by CR LF.
    String ToScript() const;
};
