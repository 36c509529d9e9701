// The built control's figures, for the benchmark's table.
#pragma once

#include <utility>
#include <vector>

#include "runtime/String.h"

struct TControlRun {
    double open = 0;      // DoOpenFile, from the dialog's OK to the call's return
    double verify = 0;    // DoVerify of loaded rows
    double order = 0;     // one DoSetColumnOrder between two orders that show other rows
    double importAll = 0; // one DoImport of every row
    double drain = 0;     // DoImport(batch) until no row is left to hand over
    int valid = 0, importedAll = 0, drained = 0, distinct = 0, batches = 0;
};

// The texts that the host pushes, as (method, text) in the host's order.
using TControlTexts = std::vector<std::pair<String, String>>;

// Registers the control, hosts it, pushes the texts, measures, and unregisters it.
TControlRun MeasureControl(const TControlTexts& texts, const String& rowsFile, int batch);
