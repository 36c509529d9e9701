/*
 * Keeps the creator functions of the data series processors and picks the processor that suits a
 * series best. Each selection makes new processors, lets them weigh the series and returns the
 * winner. The manager exists only between InitDataSeries and DoneDataSeries; outside that time its
 * accessor returns null.
 */
#include "grid/series/DataSeries.h"

#include <algorithm>
#include <memory>

#include "grid/series/SeriesProcessors.h"

namespace {

std::unique_ptr<TDataSeriesProcessorManager> Manager;

template <class T> void CreateProcessor(Ref<IDataSeriesProcessor>& Processor) {
    Processor = Ref<IDataSeriesProcessor>::Adopt(new T);
}

} // namespace

void TDataSeriesProcessorManager::RegisterSeriesProcessor(TCreateSeriesProcessorProc ProcessorCreator) {
    // Null and repeated creators are ignored, so none is weighed twice.
    if (ProcessorCreator && std::find(FProcessors.begin(), FProcessors.end(), ProcessorCreator) == FProcessors.end())
        FProcessors.push_back(ProcessorCreator);
}

void TDataSeriesProcessorManager::UnRegisterSeriesProcessor(TCreateSeriesProcessorProc ProcessorCreator) {
    std::erase(FProcessors, ProcessorCreator);
}

Ref<IDataSeriesProcessor> TDataSeriesProcessorManager::SelectDataSeries(TStrings& DataSeries, bool SimpleFloatCopy) {
    Ref<IDataSeriesProcessor> result;
    int best = -1;
    // A copy, so that a processor may change the registrations while it is weighed.
    const std::vector<TCreateSeriesProcessorProc> creators = FProcessors;
    for (TCreateSeriesProcessorProc create : creators) {
        Ref<IDataSeriesProcessor> processor;
        create(processor);
        if (!processor) continue;
        // A simple copy processor wins here without being weighed, whatever scores came before.
        if (SimpleFloatCopy && GetImplementingObject<TSimpleCopySeriesProcessor>(processor.Get())) return processor;
        const int score = processor->WeighDataSeries(DataSeries);
        // A negative score rules a processor out. On a tie the later registration wins, so the
        // order in InitDataSeries matters. If none qualifies, the result is null.
        if (score >= 0 && score >= best) {
            best = score;
            result = processor;
        }
    }
    return result;
}

void InitDataSeries() {
    // A second call keeps the manager and its registrations.
    if (Manager) return;
    Manager = std::make_unique<TDataSeriesProcessorManager>();
    Manager->RegisterSeriesProcessor(CreateProcessor<TSimpleCopySeriesProcessor>);
    Manager->RegisterSeriesProcessor(CreateProcessor<TNumberDataSeries>);
    Manager->RegisterSeriesProcessor(CreateProcessor<TOLSNumberDataSeries>);
    Manager->RegisterSeriesProcessor(CreateProcessor<TGPNumberDataSeries>);
}

void DoneDataSeries() { Manager.reset(); }

TDataSeriesProcessorManager* DataSeriesProcessorManager() { return Manager.get(); }
