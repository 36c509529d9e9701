/*
 * Scores source texts as a number series and computes the item at an offset before or after them.
 * In the number processors, WeighDataSeries parses the texts and the virtual AnalyseSeries sets
 * FAverage and FModifier, from which ItemValue derives each item. CalcDataSeriesItem weighs only
 * if that has not happened yet, and a negative score makes it return an empty string.
 */
#include "grid/series/SeriesProcessors.h"

#include <cmath>

#include "common/math/LinearMath.h"
#include "common/text/MathUtils.h"
#include "common/text/NumberText.h"
#include "runtime/NumText.h"
#include "runtime/Strings.h"

namespace {

// Absolute for arithmetic steps, but relative to the value in the geometric test.
constexpr double Tolerance = 0.0001;

// Squares the base once per exponent bit, so 3^5 is 3 * 81; a negative exponent inverts the
// result.
double IntPower(double base, int exponent) {
    double result = 1;
    for (long long e = std::llabs(exponent); e > 0; e >>= 1, base *= base)
        if (e & 1) result *= base;
    return exponent < 0 ? 1 / result : result;
}

} // namespace

int TSimpleCopySeriesProcessor::WeighDataSeries(TStrings&) { return 0; }

String TSimpleCopySeriesProcessor::CalcDataSeriesItem(TStrings& DataSeries, int Offset) {
    const int n = DataSeries.Count();
    if (n == 0) return {};
    // With three texts, offset 1 gives index 0; offset -1 stays -1 under %, so adding n gives 2,
    // the last text.
    int i = (Offset > 0 ? Offset - 1 : Offset) % n;
    if (i < 0) i += n;
    return DataSeries.Get(i);
}

int TNumberDataSeries::WeighDataSeries(TStrings& DataSeries) {
    FDataList.clear();
    FAnalysed = true;
    FScore = -1;
    for (int k = 0; k < DataSeries.Count(); ++k) {
        double value;
        if (!TryNumTextToFloat(DataSeries.Get(k), value)) {
            FDataList.clear();
            return FScore;
        }
        FDataList.push_back(value);
    }
    if (!FDataList.empty()) FScore = AnalyseSeries();
    return FScore;
}

String TNumberDataSeries::CalcDataSeriesItem(TStrings& DataSeries, int Offset) {
    if (!FAnalysed) WeighDataSeries(DataSeries);
    if (FScore < 0) return {};
    return FloatToStr(ItemValue(Offset));
}

int TNumberDataSeries::ItemPosition(int Offset) const {
    return Offset > 0 ? Offset + int(FDataList.size()) - 1 : Offset;
}

int TNumberDataSeries::AnalyseSeries() {
    const size_t n = FDataList.size();
    double sum = 0;
    for (double v : FDataList) sum += v;
    FAverage = sum / double(n);
    FModifier = n == 1 ? 1 : (FDataList[n - 1] - FDataList[0]) / double(n - 1);
    // 1, 3, 5 keeps its step of 2 and scores 100; 1, 2, 4 misses its mean step of 1.5 and scores
    // 1.
    for (size_t i = 1; i < n; ++i)
        if (std::fabs(FDataList[i] - FDataList[i - 1] - FModifier) >= Tolerance) return 1;
    return 100;
}

// For 1, 3, 5 (mean 3, step 2, half 1) offset 1 gives 3 + 2 * 2 = 7 and offset -1 gives 3 - 2 * 2
// = -1.
double TNumberDataSeries::ItemValue(int Offset) {
    const double half = double(FDataList.size() - 1) / 2;
    if (Offset < 0) return FAverage - FModifier * (half - Offset);
    return FAverage + FModifier * (Offset + half);
}

int TOLSNumberDataSeries::AnalyseSeries() {
    const size_t n = FDataList.size();
    if (n <= 1) return -1;
    const double half = double(n - 1) / 2;
    TMatrix x(n, TVector(1));
    // Positions are centred on zero, so the mean is the line's height there; ItemValue must
    // subtract the same half.
    for (size_t i = 0; i < n; ++i) x[i][0] = double(i) - half;
    double r;
    try {
        TVector coeffs;
        double mean, fitSS, totalSS;
        r = SolveLeastSquares(FDataList, x, coeffs, mean, fitSS, totalSS);
        FAverage = RoundDouble(mean, 4);
        FModifier = RoundDouble(coeffs.at(0), 4);
    } catch (const Exception&) {
        return -1;
    }
    const double miss = std::fabs(r - 1);
    // A NaN would fail each comparison below and pass as a weak fit with score 1.
    if (!std::isfinite(miss)) return -1;
    return miss < Tolerance ? 100 : miss < 0.1 ? 10 : miss < 1 ? 2 : 1;
}

double TOLSNumberDataSeries::ItemValue(int Offset) {
    const double half = double(FDataList.size() - 1) / 2;
    return RoundDouble((ItemPosition(Offset) - half) * FModifier + FAverage, 4);
}

// A zero among the values makes the series no geometric one: its ratio test would divide by it.
int TGPNumberDataSeries::AnalyseSeries() {
    const size_t n = FDataList.size();
    if (n <= 1 || FDataList[0] < Tolerance) return -1;
    for (double v : FDataList)
        if (v == 0) return -1;
    FAverage = FDataList[0];
    FModifier = FDataList[1] / FDataList[0];
    for (size_t i = 2; i < n; ++i)
        if (std::fabs(FDataList[i] - FDataList[i - 1] * FModifier) / std::fabs(FDataList[i]) > Tolerance) return -1;
    // Ranks above a rough trend's 10 but below an exact line's 100, so 2, 4 continues as 6, not 8.
    return 20;
}

double TGPNumberDataSeries::ItemValue(int Offset) {
    return RoundDouble(IntPower(FModifier, ItemPosition(Offset)) * FAverage, 4);
}
