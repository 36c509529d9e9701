// The fill-series processor manager: it keeps the creators of the registered processors and picks the
// processor that fits some source texts best. One manager exists per library, between
// InitDataSeries and DoneDataSeries, which the library's start-up and shut-down call.
#pragma once

#include <vector>

#include "grid/api/SeriesIntf.h"

// Makes a new processor, so that every selection works on fresh ones.
using TCreateSeriesProcessorProc = void (*)(Ref<IDataSeriesProcessor>& Processor);

class TDataSeriesProcessorManager {
public:
    // Appends the creator unless it is nil or already registered.
    void RegisterSeriesProcessor(TCreateSeriesProcessorProc ProcessorCreator);
    void UnRegisterSeriesProcessor(TCreateSeriesProcessorProc ProcessorCreator);
    // The best-scoring processor (a later one wins a tie), or nil when none applies. SimpleFloatCopy
    // takes the first cyclic-copy processor met.
    Ref<IDataSeriesProcessor> SelectDataSeries(TStrings& DataSeries, bool SimpleFloatCopy);

private:
    std::vector<TCreateSeriesProcessorProc> FProcessors; // in registration order
};

// Creates the manager with the four processors: cyclic copy, arithmetic, trend, geometric.
void InitDataSeries();
void DoneDataSeries();
// Nil outside InitDataSeries .. DoneDataSeries.
TDataSeriesProcessorManager* DataSeriesProcessorManager();
