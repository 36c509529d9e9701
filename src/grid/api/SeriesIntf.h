// A fill-series processor: how well it fits some source texts and which text it gives at a position
// relative to them.
#pragma once

#include "grid/api/GridTypes.h"
#include "runtime/Interface.h"

struct IDataSeriesProcessor : IUnknown {
    // Below 0: the processor does not apply to these texts.
    virtual int WeighDataSeries(TStrings& DataSeries) = 0;
    // Offset k > 0: the k-th position after the last source text; k < 0: the |k|-th before the first.
    virtual String CalcDataSeriesItem(TStrings& DataSeries, int Offset) = 0;
};
VT_UUID(IDataSeriesProcessor, "104F81A6-09AD-4ACD-A37F-7A5AE8184CA6")
