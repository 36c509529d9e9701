// The four ways of continuing a run of source texts into new cells: cyclic copy, arithmetic series,
// least-squares trend and geometric series. A number processor keeps the values of its last
// WeighDataSeries call, so CalcDataSeriesItem must be given the same texts.
#pragma once

#include <vector>

#include "common/streams/NativeObject.h"
#include "grid/api/SeriesIntf.h"

// Score 0 for anything: after the last text the series starts again with the first.
class TSimpleCopySeriesProcessor : public TNativeIntfObject<IDataSeriesProcessor> {
public:
    int WeighDataSeries(TStrings& DataSeries) override;
    String CalcDataSeriesItem(TStrings& DataSeries, int Offset) override;
};

// Arithmetic series: FAverage is the mean and FModifier the mean step (1 for one value).
class TNumberDataSeries : public TNativeIntfObject<IDataSeriesProcessor> {
public:
    int WeighDataSeries(TStrings& DataSeries) override;
    String CalcDataSeriesItem(TStrings& DataSeries, int Offset) override;

protected:
    // Gives the score from FDataList and sets FAverage and FModifier.
    virtual int AnalyseSeries();
    virtual double ItemValue(int Offset);
    // The position of an item counted from the first source value.
    int ItemPosition(int Offset) const;

    std::vector<double> FDataList;
    double FAverage = 0;
    double FModifier = 0;

private:
    bool FAnalysed = false;
    int FScore = -1;
};

// A straight line fitted by least squares: FAverage is the mean, FModifier the slope.
class TOLSNumberDataSeries : public TNumberDataSeries {
protected:
    int AnalyseSeries() override;
    double ItemValue(int Offset) override;
};

// Geometric series: FAverage is the first value, FModifier the ratio.
class TGPNumberDataSeries : public TNumberDataSeries {
protected:
    int AnalyseSeries() override;
    double ItemValue(int Offset) override;
};
